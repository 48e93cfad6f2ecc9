#!/usr/bin/env python3
"""Mutation check: puts one small fault at a time into C++ sources, rebuilds, runs their tests, lists survivors.

A mutant is one operator change at one place (a comparison bound, ==/!=, &&/||, a dropped negation, a dropped
call statement, an off-by-one on an integer literal or on + 1 / - 1). Each is built incrementally and the
tests chosen for its file run with a time limit: a failing or hanging test kills it, a green suite lets it
survive, a build error makes it unviable (not counted). The file is restored after every mutant, also on
Ctrl-C or SIGTERM; a backup beside the build survives even a hard kill (--restore puts it back).

Commands are argument lists run without a shell; {target}, {label}, {regex} and {timeout} inside an
argument are filled in after splitting.
"""

from __future__ import annotations

import argparse
import dataclasses
import json
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

DEFAULT_BUILD = "cmake --build --preset dev --target {target}"
DEFAULT_TEST = "ctest --preset dev --output-on-failure --stop-on-failure -j 6 --timeout {timeout}"
# Logging and debug checks (assert is compiled out of the optimised builds the tests run).
LOG_CALL = re.compile(
    r"\b(Log::|spdlog::|LOG_|Crash\w*::|Breadcrumb|fmt::print|std::cerr|std::cout|printf\(|assert\()")
CALL_STATEMENT = re.compile(r"^(\s*)([A-Za-z_][\w:]*(?:(?:\.|->)[A-Za-z_]\w*)*(?:<[\w:, ]*>)?\s*\(.*\)\s*;)\s*$")
NOT_A_CALL = re.compile(r"^\s*(return|throw|co_return|co_await|co_yield|delete|case|goto|using|typedef)\b")
IDENT = re.compile(r"[A-Za-z_]\w*")


@dataclasses.dataclass(frozen=True)
class Mutant:
    path: str  # relative to the repository root
    line: int  # 1-based
    column: int  # 0-based, in the line
    operator: str
    original: str
    replacement: str

    def describe(self) -> str:
        return f"{self.path}:{self.line}: {self.operator}: '{self.original.strip()}' -> '{self.replacement.strip()}'"


# ---------------------------------------------------------------- finding the places


def mask_code(text: str) -> list[str]:
    """The file's lines with comments, string and character literals blanked to spaces (same lengths)."""
    out = []
    i, n = 0, len(text)
    state = "code"
    raw_end = ""
    buf = []
    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if state == "code":
            if c == "/" and nxt == "/":
                state = "line_comment"
                buf.append("  ")
                i += 2
                continue
            if c == "/" and nxt == "*":
                state = "block_comment"
                buf.append("  ")
                i += 2
                continue
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                state = "raw"
                raw_end = ")" + m.group(1) + '"'
                buf.append(" " * len(m.group(0)))
                i += len(m.group(0))
                continue
            if c == '"':
                state = "string"
                buf.append(" ")
                i += 1
                continue
            if c == "'" and not (i > 0 and text[i - 1].isalnum()):  # 1'000 digit separators stay code
                state = "char"
                buf.append(" ")
                i += 1
                continue
            buf.append(c)
            i += 1
        elif state == "line_comment":
            if c == "\n":
                state = "code"
                buf.append(c)
            else:
                buf.append(" ")
            i += 1
        elif state == "block_comment":
            if c == "*" and nxt == "/":
                state = "code"
                buf.append("  ")
                i += 2
                continue
            buf.append("\n" if c == "\n" else " ")
            i += 1
        elif state == "raw":
            if text.startswith(raw_end, i):
                state = "code"
                buf.append(" " * len(raw_end))
                i += len(raw_end)
                continue
            buf.append("\n" if c == "\n" else " ")
            i += 1
        else:  # string or char
            quote = '"' if state == "string" else "'"
            if c == "\\":
                buf.append("  " if nxt != "\n" else " \n")
                i += 2
                continue
            if c == quote:
                state = "code"
            buf.append("\n" if c == "\n" else " ")
            i += 1
    return "".join(buf).split("\n")


def skipped_line(code: str) -> bool:
    stripped = code.strip()
    return (
        not stripped
        or stripped.startswith("#")
        or bool(LOG_CALL.search(code))
        or stripped.startswith("static_assert")
        or stripped.startswith("template")
    )


def _binary(code: str, token: str):
    """Columns of `token` used as a binary operator: spaced on both sides, as the formatter writes them."""
    start = 0
    spaced = f" {token} "
    while True:
        at = code.find(spaced, start)
        if at < 0:
            return
        yield at + 1
        start = at + 1


def _operator_site(code: str, col: int) -> bool:
    return "operator" not in code[max(0, col - 12) : col]


def line_mutants(path: str, number: int, code: str, original: str) -> list[Mutant]:
    """Every mutant of one line; `code` is the masked line, `original` the text as written."""
    found: list[Mutant] = []
    if skipped_line(code):
        return found

    def add(col: int, operator: str, old: str, new: str) -> None:
        if original[col : col + len(old)] == old:
            found.append(Mutant(path, number, col, operator, old, new))

    swaps = [
        ("<", "<=", "bound"),
        ("<=", "<", "bound"),
        (">", ">=", "bound"),
        (">=", ">", "bound"),
        ("==", "!=", "equality"),
        ("!=", "==", "equality"),
        ("&&", "||", "boolean"),
        ("||", "&&", "boolean"),
    ]
    for old, new, operator in swaps:
        for col in _binary(code, old):
            if _operator_site(code, col):
                add(col, operator, old, new)

    # A negation dropped: "!x", "!(...)", never "!=".
    for m in re.finditer(r"!(?=[A-Za-z_(*])", code):
        if _operator_site(code, m.start()):
            add(m.start(), "negation", "!", "")

    # An off-by-one of "+ 1" and "- 1".
    for m in re.finditer(r"(?<=\s)([+-]) 1\b(?![.\w'])", code):
        sign = m.group(1)
        add(m.start(), "plus-minus-one", f"{sign} 1", f"{'-' if sign == '+' else '+'} 1")

    # Integer literals one up and one down (not inside names, floats, or the "1" of "+ 1" handled above).
    for m in re.finditer(r"(?<![\w.'])(\d+)(?![\w.'])", code):
        before = code[: m.start()].rstrip()
        if before.endswith(("+", "-")) and m.group(1) == "1":
            continue
        if before.endswith("[") and code[m.end() :].lstrip().startswith("]"):
            continue  # array extents
        value = int(m.group(1))
        add(m.start(), "literal", m.group(1), str(value + 1))
        if value > 0:
            add(m.start(), "literal", m.group(1), str(value - 1))

    # A dropped call statement, the whole line.
    m = CALL_STATEMENT.match(code)
    if m and not NOT_A_CALL.match(code) and code.count("(") == code.count(")") and "=" not in _outside_parens(m.group(2)):
        head = IDENT.match(m.group(2).strip())
        if head and head.group(0) not in {"if", "while", "for", "switch", "return", "sizeof", "static_cast"}:
            indent = m.group(1)
            found.append(Mutant(path, number, len(indent), "dropped-call", original[len(indent) :], "{}"))
    return found


def _outside_parens(text: str) -> str:
    depth, kept = 0, []
    for c in text:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif depth == 0:
            kept.append(c)
    return "".join(kept)


def file_mutants(root: Path, path: str) -> list[Mutant]:
    text = (root / path).read_text(encoding="utf-8")
    masked = mask_code(text)
    lines = text.split("\n")
    found = []
    for i, (code, original) in enumerate(zip(masked, lines), start=1):
        found.extend(line_mutants(path, i, code, original))
    return found


def apply(text: str, mutant: Mutant) -> str:
    lines = text.split("\n")
    line = lines[mutant.line - 1]
    col = mutant.column
    if line[col : col + len(mutant.original)] != mutant.original:
        raise ValueError(f"{mutant.describe()}: the line no longer reads as expected")
    lines[mutant.line - 1] = line[:col] + mutant.replacement + line[col + len(mutant.original) :]
    return "\n".join(lines)


# ---------------------------------------------------------------- choosing files and tests


def changed_files(root: Path, base: str) -> list[str]:
    out = subprocess.run(
        ["git", "diff", "--name-only", base, "--", "*.cpp"],
        cwd=root,
        check=True,
        capture_output=True,
        text=True,
    ).stdout
    return [line for line in out.splitlines() if line and (root / line).is_file()]


def load_map(path: Path) -> dict[str, list[str]]:
    """Source folder -> test labels (each label is also the test executable's build target)."""
    data = json.loads(path.read_text(encoding="utf-8"))
    result = {}
    for folder, labels in data.items():
        if folder.startswith("_"):
            continue  # comments
        result[folder.rstrip("/") + "/"] = [labels] if isinstance(labels, str) else list(labels)
    return result


def labels_for(path: str, mapping: dict[str, list[str]]) -> list[str] | None:
    best = None
    for folder, labels in mapping.items():
        if path.startswith(folder) and (best is None or len(folder) > len(best[0])):
            best = (folder, labels)
    return best[1] if best else None


@dataclasses.dataclass
class Plan:
    """What to build and which tests to run for the mutants of one file."""

    targets: list[str]
    label: str | None  # a ctest label expression (-L)
    regex: str | None  # a ctest name expression (-R)


def fill(template: list[str], plan: Plan, target: str, timeout: int) -> list[str]:
    values = {
        "{target}": target,
        "{label}": plan.label or "",
        "{regex}": plan.regex or "",
        "{timeout}": str(timeout),
    }
    out = []
    for arg in template:
        for key, value in values.items():
            arg = arg.replace(key, value)
        out.append(arg)
    return out


def test_command(template: list[str], plan: Plan, timeout: int, custom: bool) -> list[str]:
    cmd = fill(template, plan, plan.targets[0] if plan.targets else "", timeout)
    if not custom:
        if plan.label:
            cmd += ["-L", plan.label]
        if plan.regex:
            cmd += ["-R", plan.regex]
    return cmd


# ---------------------------------------------------------------- running


class Interrupted(Exception):
    pass


def _on_signal(signum, frame):  # noqa: ARG001
    raise Interrupted(signal.Signals(signum).name)


class Backup:
    """Keeps the pristine text of the file being mutated, in memory and on disk, until it is restored."""

    def __init__(self, root: Path, store: Path):
        self.root = root
        self.store = store
        self.manifest = store / "manifest.json"

    def restore_stale(self) -> list[str]:
        """Puts back any file a killed run left mutated; the paths restored."""
        if not self.manifest.exists():
            return []
        entries = json.loads(self.manifest.read_text(encoding="utf-8"))
        restored = []
        for rel, saved in entries.items():
            shutil.copy2(self.store / saved, self.root / rel)
            restored.append(rel)
        self.clear()
        return restored

    def save(self, rel: str) -> None:
        self.store.mkdir(parents=True, exist_ok=True)
        saved = rel.replace("/", "__")
        shutil.copy2(self.root / rel, self.store / saved)
        self.manifest.write_text(json.dumps({rel: saved}), encoding="utf-8")

    def restore(self, rel: str, text: str) -> None:
        target = self.root / rel
        target.write_text(text, encoding="utf-8")
        self.clear()

    def clear(self) -> None:
        if self.manifest.exists():
            self.manifest.unlink()


def run(cmd: list[str], cwd: Path, timeout: int, log) -> tuple[str, float]:
    """'ok', 'failed' or 'timeout', and the seconds taken. The command's whole process group is ended on a
    time-out, so a hanging test does not outlive it."""
    start = time.monotonic()
    log.write(f"$ {shlex.join(cmd)}\n")
    log.flush()
    proc = subprocess.Popen(cmd, cwd=cwd, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        rc = proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        return "timeout", time.monotonic() - start
    except BaseException:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        raise
    return ("ok" if rc == 0 else "failed"), time.monotonic() - start


def main(argv: list[str] | None = None) -> int:
    here = Path(__file__).resolve().parent
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("files", nargs="*", help="C++ files to mutate (relative to --root); default: --base's diff")
    p.add_argument("--root", type=Path, default=Path.cwd(), help="the repository (default: the current folder)")
    p.add_argument("--base", help="mutate the .cpp files `git diff --name-only BASE` names")
    p.add_argument("--include", action="append", default=[], help="keep only files under this folder (repeatable)")
    p.add_argument("--exclude", action="append", default=[], help="leave out paths containing this (repeatable)")
    p.add_argument("--sample", type=int, default=0, help="at most this many mutants, drawn at random (0: all)")
    p.add_argument("--seed", type=int, default=1, help="seed of the draw, so a run can be repeated")
    p.add_argument("--operators", default="", help="comma-separated operators to use (default: all)")
    p.add_argument("--map", type=Path, help="JSON: source folder -> test label(s); also the build targets")
    p.add_argument("--label", help="ctest label expression for every file (its target: --target)")
    p.add_argument("--regex", help="ctest name expression for every file")
    p.add_argument("--target", action="append", default=[], help="build target(s) when no map entry applies")
    p.add_argument("--build-cmd", default=DEFAULT_BUILD, help=f"build command (default: {DEFAULT_BUILD!r})")
    p.add_argument("--test-cmd", help="test command; default ctest with -L/-R from the map or options")
    p.add_argument("--build-timeout", type=int, default=900, help="seconds for one build")
    p.add_argument("--timeout", type=int, default=300, help="seconds for one mutant's tests")
    p.add_argument("--list", action="store_true", help="only list the chosen mutants")
    p.add_argument("--json", type=Path, help="write the results here")
    p.add_argument("--log", type=Path, help="build and test output (default: <backup dir>/mutation.log)")
    p.add_argument("--backup-dir", type=Path, help="where the pristine copy waits (default: <root>/build/mutation)")
    p.add_argument("--restore", action="store_true", help="only put back a file a killed run left mutated")
    p.add_argument("--no-baseline", action="store_true", help="skip the check that the tests pass unmutated")
    args = p.parse_args(argv)

    root = args.root.resolve()
    backup = Backup(root, (args.backup_dir or root / "build" / "mutation").resolve())
    stale = backup.restore_stale()
    for rel in stale:
        print(f"restored {rel} from an interrupted run")
    if args.restore:
        return 0

    files = list(args.files)
    if args.base:
        files += changed_files(root, args.base)
    files = sorted({f for f in files if f.endswith(".cpp")})
    if args.include:
        files = [f for f in files if any(f.startswith(i.rstrip("/") + "/") for i in args.include)]
    files = [f for f in files if not any(x in f for x in args.exclude)]
    mapping = load_map(args.map) if args.map else {}

    plans: dict[str, Plan] = {}
    for f in files:
        labels = labels_for(f, mapping)
        if labels:
            plans[f] = Plan(labels, "^(" + "|".join(re.escape(l) for l in labels) + ")$", args.regex)
        elif args.label or args.regex or args.test_cmd:
            plans[f] = Plan(list(args.target), args.label, args.regex)
        else:
            print(f"skipped {f}: no test for it (give --map, --label, --regex or --test-cmd)")
    files = [f for f in files if f in plans]
    if not files:
        print("no files to mutate", file=sys.stderr)
        return 2

    mutants = [m for f in files for m in file_mutants(root, f)]
    if args.operators:
        wanted = {o.strip() for o in args.operators.split(",")}
        mutants = [m for m in mutants if m.operator in wanted]
    total = len(mutants)
    if args.sample and args.sample < total:
        mutants = random.Random(args.seed).sample(mutants, args.sample)
    mutants.sort(key=lambda m: (m.path, m.line, m.column, m.replacement))
    print(f"{len(mutants)} of {total} mutants in {len(files)} files (seed {args.seed})")
    if args.list:
        for m in mutants:
            print("  " + m.describe())
        return 0

    build_template = shlex.split(args.build_cmd)
    test_template = shlex.split(args.test_cmd or DEFAULT_TEST)
    log_path = args.log or backup.store / "mutation.log"
    log_path.parent.mkdir(parents=True, exist_ok=True)
    signal.signal(signal.SIGTERM, _on_signal)
    signal.signal(signal.SIGHUP, _on_signal)

    def build(plan: Plan, log) -> tuple[str, float]:
        spent = 0.0
        for target in plan.targets or [""]:
            status, took = run(fill(build_template, plan, target, args.timeout), root, args.build_timeout, log)
            spent += took
            if status != "ok":
                return status, spent
        return "ok", spent

    results = []
    with open(log_path, "a", encoding="utf-8") as log:
        if not args.no_baseline:
            for plan in {json.dumps(dataclasses.asdict(pl), sort_keys=True): pl for pl in plans.values()}.values():
                status, _ = build(plan, log)
                if status == "ok":
                    status, _ = run(test_command(test_template, plan, args.timeout, bool(args.test_cmd)), root,
                                    args.timeout, log)
                if status != "ok":
                    print(f"the unmutated tree does not pass ({plan.targets}): {status}; see {log_path}",
                          file=sys.stderr)
                    return 2
        try:
            for i, m in enumerate(mutants, start=1):
                plan = plans[m.path]
                pristine = (root / m.path).read_text(encoding="utf-8")
                backup.save(m.path)
                try:
                    (root / m.path).write_text(apply(pristine, m), encoding="utf-8")
                    log.write(f"\n==== {m.describe()}\n")
                    status, took = build(plan, log)
                    if status != "ok":
                        outcome = "unviable"  # it does not build: no test can see it
                    else:
                        status, spent = run(test_command(test_template, plan, args.timeout, bool(args.test_cmd)),
                                            root, args.timeout, log)
                        took += spent
                        outcome = {"ok": "survived", "failed": "killed", "timeout": "killed (time-out)"}[status]
                finally:
                    backup.restore(m.path, pristine)
                results.append((m, outcome, took))
                print(f"[{i}/{len(mutants)}] {outcome:17} {m.describe()} ({took:.0f} s)", flush=True)
        except (KeyboardInterrupt, Interrupted) as e:
            print(f"stopped ({type(e).__name__}); the file is restored", file=sys.stderr)
        finally:
            # The build again matches the sources.
            for plan in {tuple(pl.targets): pl for pl in plans.values()}.values():
                try:
                    build(plan, log)
                except (KeyboardInterrupt, Interrupted):
                    break

    killed = [r for r in results if r[1].startswith("killed")]
    survived = [r for r in results if r[1] == "survived"]
    unviable = [r for r in results if r[1] == "unviable"]
    counted = len(killed) + len(survived)
    rate = 100.0 * len(killed) / counted if counted else 0.0
    print(f"\nkilled {len(killed)}, survived {len(survived)}, unviable {len(unviable)}; kill rate {rate:.1f} %")
    if survived:
        print("survivors:")
        for m, _, _ in survived:
            print("  " + m.describe())
    if args.json:
        args.json.write_text(
            json.dumps(
                {
                    "seed": args.seed,
                    "sample": args.sample,
                    "mutantsInFiles": total,
                    "files": files,
                    "killRate": rate,
                    "results": [dict(dataclasses.asdict(m), outcome=o, seconds=round(t, 1)) for m, o, t in results],
                },
                indent=2,
            ),
            encoding="utf-8",
        )
    if len(results) < len(mutants):
        return 130
    return 0 if not survived else 1


if __name__ == "__main__":
    sys.exit(main())
