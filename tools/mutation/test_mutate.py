#!/usr/bin/env python3
"""Tests of the mutation tool on a tiny C++ file with fake build and test commands."""

import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import mutate  # noqa: E402

FIXTURE = HERE / "fixture"
FAKE = FIXTURE / "fake_tool.py"

# Every place of the fixture and its change; nothing from the include, the log line, the comments or the
# string literal.
EXPECTED = {
    (5, "bound", "<", "<="),
    (7, "bound", ">=", ">"),
    (7, "boolean", "&&", "||"),
    (7, "equality", "!=", "=="),
    (7, "literal", "0", "1"),
    (8, "plus-minus-one", "- 1", "+ 1"),
    (13, "dropped-call", "out.push_back(3);", "{}"),
    (13, "literal", "3", "2"),
    (13, "literal", "3", "4"),
    (18, "negation", "!", ""),
    (18, "boolean", "||", "&&"),
    (18, "equality", "==", "!="),
    (22, "bound", ">", ">="),
    (22, "literal", "2", "1"),
    (22, "literal", "2", "3"),
    (22, "boolean", "&&", "||"),
    (22, "bound", "<=", "<"),
    (22, "literal", "9", "10"),
    (22, "literal", "9", "8"),
}


class Workspace:
    """A copy of the fixture in a temporary folder, with the pristine text kept for comparison."""

    def __init__(self):
        self.dir = Path(tempfile.mkdtemp(prefix="mutation-test-"))
        shutil.copy(FIXTURE / "tiny.cpp", self.dir / "tiny.cpp")
        self.pristine = self.dir / "pristine.cpp"
        shutil.copy(FIXTURE / "tiny.cpp", self.pristine)
        self.backups = self.dir / "backups"

    def args(self, kills="", hangs="", *extra):
        test = [sys.executable, str(FAKE), "test", "tiny.cpp", str(self.pristine), kills or "-", hangs or "-"]
        return [
            "--root",
            str(self.dir),
            "--backup-dir",
            str(self.backups),
            "--build-cmd",
            f"{sys.executable} {FAKE} build tiny.cpp",
            "--test-cmd",
            " ".join(test),
            "--json",
            str(self.dir / "result.json"),
            *extra,
            "tiny.cpp",
        ]

    def result(self):
        return json.loads((self.dir / "result.json").read_text())

    def unchanged(self):
        return (self.dir / "tiny.cpp").read_bytes() == self.pristine.read_bytes()

    def cleanup(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class FindingPlaces(unittest.TestCase):
    def test_each_operator_at_its_places_and_nothing_in_comments_strings_includes_or_logging(self):
        found = {(m.line, m.operator, m.original, m.replacement) for m in mutate.file_mutants(FIXTURE, "tiny.cpp")}
        self.assertEqual(found, EXPECTED)

    def test_applying_changes_only_that_place(self):
        text = (FIXTURE / "tiny.cpp").read_text()
        for m in mutate.file_mutants(FIXTURE, "tiny.cpp"):
            changed = mutate.apply(text, m).split("\n")
            original = text.split("\n")
            self.assertEqual(len(changed), len(original))
            diff = [i + 1 for i, (a, b) in enumerate(zip(changed, original)) if a != b]
            self.assertEqual(diff, [m.line], m.describe())
        line7 = [m for m in mutate.file_mutants(FIXTURE, "tiny.cpp") if m.line == 7 and m.operator == "boolean"][0]
        self.assertIn("if (v >= hi || hi != 0)", mutate.apply(text, line7))

    def test_masking_keeps_code_and_blanks_the_rest(self):
        masked = mutate.mask_code('a < b; // c < d\ns = "x && y"; c = \'<\';\n/* p\n|| q */ z')
        self.assertEqual(masked[0], "a < b;         ")
        self.assertNotIn("&&", masked[1])
        self.assertNotIn("<", masked[1])
        self.assertNotIn("||", masked[3])
        self.assertTrue(masked[3].endswith("z"))

    def test_templates_arrows_and_shifts_are_not_comparisons(self):
        code = "    std::vector<int> v = f<3>(x) >> 2; auto g = [](int a) -> bool { return a; }; os << y;"
        ops = {m.operator for m in mutate.line_mutants("f.cpp", 1, code, code)}
        self.assertNotIn("bound", ops)

    def test_a_sample_is_the_same_for_the_same_seed(self):
        def chosen(seed):
            out = subprocess.run(
                [sys.executable, str(HERE / "mutate.py"), "--root", str(FIXTURE), "--label", "x", "--list",
                 "--sample", "5", "--seed", str(seed), "--backup-dir", tempfile.gettempdir() + "/mutation-list",
                 "tiny.cpp"],
                check=True, capture_output=True, text=True).stdout
            return [line for line in out.splitlines() if line.startswith("  ")]

        self.assertEqual(len(chosen(7)), 5)
        self.assertEqual(chosen(7), chosen(7))
        self.assertNotEqual(chosen(7), chosen(8))


class Running(unittest.TestCase):
    def setUp(self):
        self.ws = Workspace()

    def tearDown(self):
        self.ws.cleanup()

    def test_counts_killed_survived_and_unviable_and_restores_the_file(self):
        # Tests that see lines 5, 7 and 8; the dropped call does not build; line 22 hangs past the limit.
        code = mutate.main(self.ws.args("5,7,8", "22", "--timeout", "2"))
        self.assertEqual(code, 1)  # survivors
        self.assertTrue(self.ws.unchanged())
        outcomes = {}
        for r in self.ws.result()["results"]:
            outcomes.setdefault(r["outcome"], []).append(r["line"])
        self.assertEqual(sorted(outcomes["killed"]), [5, 7, 7, 7, 7, 8])
        self.assertEqual(sorted(outcomes["killed (time-out)"]), [22] * 7)
        self.assertEqual(outcomes["unviable"], [13])
        self.assertEqual(sorted(outcomes["survived"]), [13, 13, 18, 18, 18])
        self.assertAlmostEqual(self.ws.result()["killRate"], 100 * 13 / 18)
        self.assertFalse((self.ws.backups / "manifest.json").exists())

    def test_every_mutant_killed_is_a_full_kill_rate(self):
        self.assertEqual(mutate.main(self.ws.args("5,7,8,13,18,22", "")), 0)
        self.assertEqual(self.ws.result()["killRate"], 100.0)
        self.assertTrue(self.ws.unchanged())

    def test_a_sample_runs_only_that_many(self):
        mutate.main(self.ws.args("5", "", "--sample", "4", "--seed", "3"))
        self.assertEqual(len(self.ws.result()["results"]), 4)
        self.assertTrue(self.ws.unchanged())

    def test_an_interrupted_run_restores_the_file(self):
        for signal_name in ("parent-term", "parent-int"):
            with self.subTest(signal_name):
                proc = subprocess.run(
                    [sys.executable, str(HERE / "mutate.py"), *self.ws.args(signal_name, "", "--no-baseline")],
                    capture_output=True, text=True, timeout=60)
                self.assertEqual(proc.returncode, 130, proc.stdout + proc.stderr)
                self.assertIn("the file is restored", proc.stderr)
                self.assertTrue(self.ws.unchanged())

    def test_a_file_left_mutated_by_a_killed_run_is_put_back(self):
        backup = mutate.Backup(self.ws.dir, self.ws.backups)
        backup.save("tiny.cpp")
        (self.ws.dir / "tiny.cpp").write_text("mutated")
        self.assertEqual(mutate.main(self.ws.args("", "", "--restore")), 0)
        self.assertTrue(self.ws.unchanged())

    def test_a_failing_unmutated_tree_stops_before_any_mutant(self):
        (self.ws.dir / "tiny.cpp").write_text((self.ws.dir / "tiny.cpp").read_text().replace("push_back", "add"))
        self.assertEqual(mutate.main(self.ws.args("", "")), 2)
        self.assertIn("out.add(3)", (self.ws.dir / "tiny.cpp").read_text())  # left as it was found


if __name__ == "__main__":
    unittest.main()
