#!/usr/bin/env python3
"""Builds the word-search dictionaries content/Dictionary/EN_3.txt .. EN_10.txt from Debian's SCOWL lists.

Takes english-words.* and american-words.* of size 35 and below, keeps words of 3 to 10 letters a to z only
(no capitals, apostrophes or accents), drops the words of blocklist.txt, and writes one sorted file per length.
Run it by hand after changing the blocklist; the build uses the committed files.
"""

import argparse
import pathlib
import re
import sys

SCOWL_DIR = pathlib.Path("/usr/share/dict/scowl")
LIST_NAMES = ("english-words", "american-words")
MAX_SIZE = 35
MIN_LENGTH, MAX_LENGTH = 3, 10
WORD = re.compile(r"[a-z]+")
HERE = pathlib.Path(__file__).resolve().parent


def source_files(scowl_dir):
    files = []
    for path in sorted(scowl_dir.iterdir()):
        name, _, size = path.name.rpartition(".")
        if name in LIST_NAMES and size.isdigit() and int(size) <= MAX_SIZE:
            files.append(path)
    return files


def read_blocklist(path):
    words = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            words.add(line)
    return words


def collect_words(files, blocked):
    words = set()
    for path in files:
        # SCOWL lists are Latin-1 in older releases and UTF-8 in newer ones; accented words are dropped anyway.
        for line in path.read_bytes().decode("latin-1").splitlines():
            word = line.strip()
            if MIN_LENGTH <= len(word) <= MAX_LENGTH and WORD.fullmatch(word) and word not in blocked:
                words.add(word)
    return words


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scowl", type=pathlib.Path, default=SCOWL_DIR, help="folder of the SCOWL lists")
    parser.add_argument("--out", type=pathlib.Path, default=HERE.parent.parent / "content" / "Dictionary")
    parser.add_argument("--blocklist", type=pathlib.Path, default=HERE / "blocklist.txt")
    args = parser.parse_args()

    files = source_files(args.scowl)
    if not files:
        sys.exit(f"no SCOWL lists of size {MAX_SIZE} or below in {args.scowl} (install the scowl package)")
    words = collect_words(files, read_blocklist(args.blocklist))

    args.out.mkdir(parents=True, exist_ok=True)
    for length in range(MIN_LENGTH, MAX_LENGTH + 1):
        of_length = sorted(w for w in words if len(w) == length)
        (args.out / f"EN_{length}.txt").write_text("".join(w + "\n" for w in of_length), encoding="ascii")
        print(f"EN_{length}.txt: {len(of_length)} words")


if __name__ == "__main__":
    main()
