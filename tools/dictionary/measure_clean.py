#!/usr/bin/env python3
"""Measures the clean share of board words: a random sample of the words the game's generator puts on
word-search levels 1 to 100, judged word by word.

How it judges. Not with the builder's filter (that would only confirm itself): every sampled word is looked up
in judged.tsv, a record of words judged by hand, one a line: word, "clean" or "unclean", and for an unclean
word the reason (inflection, function word, interjection, archaic, bookish, abbreviation, proper noun,
blocked). A word counts as clean when the judge would expect a casual adult to know it as a base word and a
family game to show it. A sampled word with no judgement yet is listed and the run fails (exit 1): judge it,
add its line, run again. Beside the figure the script prints two independent signals that decide nothing:
how many sampled words have an inflection-like ending (-s, -ed, -ing, -er, -est, -ly), and how many appear
in SCOWL only above size 35 (rarer words).

  tools/dictionary/measure_clean.py [--levels-binary build/dev/tools/level_words/level_words]
                                    [--sample 300] [--seed 21] [--runs 3] [--show 30]

The sample is drawn from the words of every level 1 to 100 generated --runs times (seeds 1 ..), a word
counted as often as it is put on a board. Goal: at least 95 % clean.
"""

import argparse
import pathlib
import random
import subprocess
import sys

from wordforms import HERE, SCOWL_DIR, scowl_words

ROOT = HERE.parent.parent
GOAL = 0.95
ENDINGS = ("s", "ed", "ing", "er", "est", "ly")


def board_words(binary, runs):
    words = []
    for seed in range(1, runs + 1):
        out = subprocess.run([str(binary), "--from", "1", "--to", "100", "--seed", str(seed)], check=True,
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            level, theme, mode, board, listed = line.split("\t")
            words.extend((w, int(level), theme) for w in listed.split())
    return words


def read_judged(path):
    judged = {}
    if path.exists():
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            word, verdict, *reason = line.split("\t")
            if verdict not in ("clean", "unclean"):
                sys.exit(f"{path}:{number}: verdict must be clean or unclean, not {verdict!r}")
            judged[word] = (verdict, reason[0] if reason else "")
    return judged


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels-binary", type=pathlib.Path,
                        default=ROOT / "build" / "dev" / "tools" / "level_words" / "level_words")
    parser.add_argument("--judged", type=pathlib.Path, default=HERE / "judged.tsv")
    parser.add_argument("--sample", type=int, default=300)
    parser.add_argument("--seed", type=int, default=21)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--show", type=int, default=30, help="random sampled words to list")
    args = parser.parse_args()
    if not args.levels_binary.exists():
        sys.exit(f"{args.levels_binary} is missing: cmake --build --preset dev --target level_words")

    pool = board_words(args.levels_binary, args.runs)
    rng = random.Random(args.seed)
    sample = rng.sample(pool, min(args.sample, len(pool)))
    judged = read_judged(args.judged)
    unjudged = sorted({w for w, _, _ in sample if w not in judged})
    if unjudged:
        print(f"{len(unjudged)} sampled words have no judgement in {args.judged.name}:")
        print(" ".join(unjudged))
        return 1

    unclean = [(w, level, theme, judged[w][1]) for w, level, theme in sample if judged[w][0] == "unclean"]
    clean_share = 1 - len(unclean) / len(sample)
    rare = scowl_words(SCOWL_DIR, ("english-words", "american-words"), lambda size: size <= 35)
    shaped = sum(1 for w, _, _ in sample if w.endswith(ENDINGS))
    beyond = sum(1 for w, _, _ in sample if w not in rare)
    print(f"board words of levels 1-100 ({args.runs} runs): {len(pool)}; sample of {len(sample)} "
          f"(seed {args.seed})")
    print(f"clean: {len(sample) - len(unclean)} of {len(sample)} = {clean_share:.1%} (goal {GOAL:.0%})")
    for w, level, theme, reason in unclean:
        print(f"  unclean: {w} (level {level}, {theme}): {reason}")
    print(f"signals: {shaped} with an inflection-like ending, {beyond} found in SCOWL only above size 35")
    shown = rng.sample(sample, min(args.show, len(sample)))
    print(f"{len(shown)} random sampled words: " + ", ".join(f"{w} ({level} {theme})" for w, level, theme in shown))
    return 0 if clean_share >= GOAL else 2


if __name__ == "__main__":
    sys.exit(main())
