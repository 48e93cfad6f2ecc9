#!/usr/bin/env python3
"""Builds the dictionaries content/Dictionary/EN_3.txt .. EN_10.txt and EN_Wide.txt, and the theme file
content/GameData/Themes.json, from Debian's SCOWL lists and WordNet (wordnet-base).

Board words (EN_3 .. EN_10) are base forms a casual adult knows, in American spelling:
  1. SCOWL's commonest sizes (10 and 20) of english-words and american-words: no proper nouns (SCOWL keeps
     them apart), no British-only spellings;
  2. a WordNet lemma (noun, verb, adjective or adverb) that SemCor tagged at least once: this drops function
     words and interjections WordNet does not hold, most rare words and every inflected form WordNet does not
     list as a lemma of its own ("misplaces", "waked");
  3. not an irregular inflected form of WordNet's exception lists ("mice", "woke");
  4. not a regular inflection of another known word: plural, -ed, -ing, comparative, superlative, or an -ly
     adverb of a listed adjective, the base needing the right part of speech ("glasses", "slightest",
     "quickly" go; "news" stays, "new" being no noun);
  5. not a word WordNet knows only as an adverb ("again", "hence", "moreover");
  6. not an abbreviation of SCOWL's abbreviation lists, not in a drop section of curated.txt (function words,
     interjections, archaic and bookish words the filters above miss), not blocked by blocklist.txt.
A word in curated.txt's "keep" section skips rules 2 and 4 (a base noun that looks inflected: "ceiling").

EN_Wide.txt holds every further word the word check accepts (word-stack bonus words): SCOWL sizes up to 35
in American, British (-ise and -ize) and Canadian spellings, so "grey", "colour" and "gray", "color" all
count; minus the blocklist. Boards never use it.

Themes.json is themes.txt with each word checked: a board word or a SCOWL word (size up to 50, American
spelling) of 3 to 10 letters that is a WordNet lemma, no inflection, not blocked, and not the theme's name;
a word that fails is dropped and named. Run it by hand after changing any of the inputs; the build uses the
committed files and a test checks they match this script.
"""

import argparse
import json
import pathlib
import sys

from wordforms import (HERE, MAX_LENGTH, MIN_LENGTH, SCOWL_DIR, WORDNET_DIR, WordNet, blocked_by,
                       inflection_of, read_sections, scowl_words)

BOARD_LISTS = ("english-words", "american-words")
BOARD_SIZES = (10, 20)
WIDE_LISTS = ("english-words", "american-words", "british-words", "british_z-words", "canadian-words")
WIDE_MAX_SIZE = 35
THEME_MAX_SIZE = 50
ABBREVIATION_LISTS = ("english-abbreviations", "american-abbreviations", "british-abbreviations")
WIDE_FILE = "EN_Wide.txt"
MIN_TAG_COUNT = 1
# Levels ask for every length from 3 to 10; fewer base words than this in a length would repeat too often.
MIN_WORDS_PER_LENGTH = 150
ALLOWED_SECTION = "allowed"
KEEP_SECTION = "keep"


def read_blocklist(path):
    sections = read_sections(path)
    allowed = {w for w, s in sections.items() if s == ALLOWED_SECTION}
    blocked = {w: s for w, s in sections.items() if s != ALLOWED_SECTION}
    return blocked, allowed


def is_blocked(word, blocked, allowed):
    return word not in allowed and blocked_by(word, blocked) is not None


def board_words(scowl_dir, wordnet, blocked, allowed, curated):
    candidates = scowl_words(scowl_dir, BOARD_LISTS, lambda size: size in BOARD_SIZES)
    known = {w for w in scowl_words(scowl_dir, BOARD_LISTS, lambda size: size <= THEME_MAX_SIZE)
             if wordnet.is_lemma(w)}
    abbreviations = set(scowl_words(scowl_dir, ABBREVIATION_LISTS, lambda size: size <= THEME_MAX_SIZE))
    keep = {w for w, s in curated.items() if s == KEEP_SECTION}
    dropped = {w for w, s in curated.items() if s != KEEP_SECTION}
    words = set()
    for word in candidates:
        if word in dropped or word in abbreviations or is_blocked(word, blocked, allowed):
            continue
        if word in wordnet.irregular:
            continue
        if word not in keep:
            if not wordnet.is_lemma(word) or wordnet.count[word] < MIN_TAG_COUNT:
                continue
            if inflection_of(word, known, wordnet):
                continue
            if wordnet.pos[word] == {"adv"}:
                continue  # again, hence, moreover: adverbs only, read as function words on a board
        words.add(word)
    return words


def read_themes(path):
    """[(name, [words])] of a file of "# name" lines each followed by words, several to a line."""
    themes = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("# "):
            themes.append((line[2:].strip(), []))
        elif line and not line.startswith("//"):
            if not themes:
                raise SystemExit(f"{path}: words before the first theme")
            themes[-1][1].extend(line.split())
    return themes


def check_themes(themes, boards, scowl_dir, wordnet, blocked, allowed, keep):
    american = scowl_words(scowl_dir, BOARD_LISTS, lambda size: size <= THEME_MAX_SIZE)
    known = {w for w in american if wordnet.is_lemma(w)}
    checked, problems = [], []
    for name, words in themes:
        kept, seen = [], set()
        # "Tools" also names "toolbox": a name word counts without its plural s.
        name_words = {w.lower().removesuffix("s") for w in name.replace("&", " ").split() if len(w) > 2}
        for word in words:
            reason = None
            if word in seen:
                reason = "repeated"
            elif not (MIN_LENGTH <= len(word) <= MAX_LENGTH):
                reason = "length"
            elif is_blocked(word, blocked, allowed):
                reason = "blocked"
            elif word in name_words or any(word.startswith(n) or n.startswith(word) for n in name_words):
                reason = "names the theme"
            elif word not in boards and word not in keep:
                if word not in american:
                    reason = "not an American SCOWL word"
                elif not wordnet.is_lemma(word) or word in wordnet.irregular:
                    reason = "not a base form"
                # A hand-picked noun such as "cooler" or "opener" is no comparative.
                elif inflection_of(word, known, wordnet,
                                   ("comparison",) if "noun" in wordnet.pos[word] else ()):
                    reason = "inflection"
            if reason:
                problems.append(f"{name}: {word} ({reason})")
            else:
                kept.append(word)
            seen.add(word)
        checked.append({"name": name, "words": kept})
    return checked, problems


def write_list(path, words):
    path.write_text("".join(w + "\n" for w in sorted(words)), encoding="ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scowl", type=pathlib.Path, default=SCOWL_DIR, help="folder of the SCOWL lists")
    parser.add_argument("--wordnet", type=pathlib.Path, default=WORDNET_DIR, help="folder of WordNet")
    parser.add_argument("--out", type=pathlib.Path, default=HERE.parent.parent / "content" / "Dictionary")
    parser.add_argument("--themes-out", type=pathlib.Path,
                        default=HERE.parent.parent / "content" / "GameData" / "Themes.json")
    args = parser.parse_args()

    if not any(args.scowl.glob("english-words.*")):
        sys.exit(f"no SCOWL lists in {args.scowl} (install the scowl package)")
    wordnet = WordNet(args.wordnet)
    blocked, allowed = read_blocklist(HERE / "blocklist.txt")
    curated = read_sections(HERE / "curated.txt")
    boards = board_words(args.scowl, wordnet, blocked, allowed, curated)
    wide = {w for w in scowl_words(args.scowl, WIDE_LISTS, lambda size: size <= WIDE_MAX_SIZE)
            if not is_blocked(w, blocked, allowed)} - boards

    args.out.mkdir(parents=True, exist_ok=True)
    short = []
    for length in range(MIN_LENGTH, MAX_LENGTH + 1):
        of_length = [w for w in boards if len(w) == length]
        write_list(args.out / f"EN_{length}.txt", of_length)
        print(f"EN_{length}.txt: {len(of_length)} words")
        if len(of_length) < MIN_WORDS_PER_LENGTH:
            short.append(length)
    write_list(args.out / WIDE_FILE, wide)
    print(f"{WIDE_FILE}: {len(wide)} words")

    keep = {w for w, s in curated.items() if s == KEEP_SECTION}
    themes, problems = check_themes(read_themes(HERE / "themes.txt"), boards, args.scowl, wordnet, blocked,
                                    allowed, keep)
    args.themes_out.parent.mkdir(parents=True, exist_ok=True)
    args.themes_out.write_text(json.dumps({"items": themes}, indent=1) + "\n", encoding="ascii")
    print(f"{args.themes_out.name}: {len(themes)} themes, {sum(len(t['words']) for t in themes)} words")
    for problem in problems:
        print(f"  dropped {problem}")
    if short:
        sys.exit(f"fewer than {MIN_WORDS_PER_LENGTH} board words of length {short}")


if __name__ == "__main__":
    main()
