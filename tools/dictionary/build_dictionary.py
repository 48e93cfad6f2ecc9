#!/usr/bin/env python3
"""Builds the dictionaries content/Dictionary/EN_3.txt .. EN_10.txt and EN_Wide.txt from Debian's SCOWL lists.

EN_3 .. EN_10 are the words the generator puts on a board: english-words.* and american-words.* of SCOWL's
commonest sizes (10 and 20), so every word a board asks for is one a casual player knows. EN_Wide.txt holds
the further words of sizes up to 35: the word check accepts them too (word-stack bonus words), since the
commonest sizes miss plain nouns such as "ant", "owl" or "zebra". Both keep words of 3 to 10 letters a to z
only (no capitals, apostrophes or accents) and drop the words of blocklist.txt. Run it by hand after
changing the blocklist; the build uses the committed files.
"""

import argparse
import pathlib
import re
import sys

SCOWL_DIR = pathlib.Path("/usr/share/dict/scowl")
LIST_NAMES = ("english-words", "american-words")
BOARD_SIZES = (10, 20)
WIDE_MAX_SIZE = 35
WIDE_FILE = "EN_Wide.txt"
MIN_LENGTH, MAX_LENGTH = 3, 10
WORD = re.compile(r"[a-z]+")
HERE = pathlib.Path(__file__).resolve().parent


def source_files(scowl_dir, keep_size):
    files = []
    for path in sorted(scowl_dir.iterdir()):
        name, _, size = path.name.rpartition(".")
        if name in LIST_NAMES and size.isdigit() and keep_size(int(size)):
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


def write_list(path, words):
    path.write_text("".join(w + "\n" for w in sorted(words)), encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scowl", type=pathlib.Path, default=SCOWL_DIR, help="folder of the SCOWL lists")
    parser.add_argument("--out", type=pathlib.Path, default=HERE.parent.parent / "content" / "Dictionary")
    parser.add_argument("--blocklist", type=pathlib.Path, default=HERE / "blocklist.txt")
    args = parser.parse_args()

    board_files = source_files(args.scowl, lambda size: size in BOARD_SIZES)
    wide_files = source_files(args.scowl, lambda size: size <= WIDE_MAX_SIZE)
    if not board_files:
        sys.exit(f"no SCOWL lists of sizes {BOARD_SIZES} in {args.scowl} (install the scowl package)")
    blocked = read_blocklist(args.blocklist)
    board_words = collect_words(board_files, blocked)
    wide_words = collect_words(wide_files, blocked) - board_words

    args.out.mkdir(parents=True, exist_ok=True)
    for length in range(MIN_LENGTH, MAX_LENGTH + 1):
        of_length = [w for w in board_words if len(w) == length]
        write_list(args.out / f"EN_{length}.txt", of_length)
        print(f"EN_{length}.txt: {len(of_length)} words")
    write_list(args.out / WIDE_FILE, wide_words)
    print(f"{WIDE_FILE}: {len(wide_words)} words")


if __name__ == "__main__":
    main()
