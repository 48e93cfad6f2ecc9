#!/usr/bin/env python3
"""Writes a boards file for `bench_wordsearch --boards`: each line one board's words, space-separated.

Each board is made like a level with the largest letter budget: one word of each length from 10 down to 3,
then four more of random lengths, longest first, all different, from the shipped dictionaries. The same seed
always gives the same file.

    make_boards.py [--lines 10000] [--words 12] [--seed 1] [--content content] > boards.txt
"""
import argparse
import random
from pathlib import Path

parser = argparse.ArgumentParser()
parser.add_argument("--lines", type=int, default=10000)
parser.add_argument("--words", type=int, default=12)
parser.add_argument("--seed", type=int, default=1)
parser.add_argument("--content", default=str(Path(__file__).resolve().parents[2] / "content"))
args = parser.parse_args()

lists = {}
for n in range(3, 11):
    text = (Path(args.content) / "Dictionary" / f"EN_{n}.txt").read_text()
    lists[n] = [w for w in text.split() if w]

rng = random.Random(args.seed)
for _ in range(args.lines):
    lengths = list(range(10, 2, -1))[: args.words]
    lengths += [rng.randint(3, 10) for _ in range(args.words - len(lengths))]
    lengths.sort(reverse=True)
    words = []
    for n in lengths:
        while True:
            w = rng.choice(lists[n])
            if w not in words:
                words.append(w)
                break
    print(" ".join(words))
