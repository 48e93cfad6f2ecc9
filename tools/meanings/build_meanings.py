#!/usr/bin/env python3
"""Builds the meanings table the game packs in its bundle: for every word the game can show (the board
lists, the wide bonus-word list, the word-stack level words) its part of speech and one or two short senses
from WordNet (Debian's wordnet-base), as sorted lines "word<TAB>pos<TAB>lemma<TAB>sense[<TAB>sense]".
A word WordNet does not know is left out: the game says it has no meaning.

usage: build_meanings.py --wordnet DIR --dictionary DIR --levels Levels.tsv --out FILE
"""
import argparse
import json
import os
import sys

POS = [("noun", "n"), ("verb", "v"), ("adj", "a"), ("adv", "r")]
NAMES = {"n": "noun", "v": "verb", "a": "adjective", "r": "adverb"}
# WordNet's morphy suffix rules, per part of speech.
SUFFIXES = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"), ("men", "man"),
          ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"), ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}
MAX_SENSES = 2
MAX_SENSE_CHARS = 90


def read_index(wordnet, name):
    """lemma -> (tagged sense count, [synset offsets in frequency order])"""
    index = {}
    with open(os.path.join(wordnet, "index." + name), encoding="latin-1") as f:
        for line in f:
            if line.startswith(" "):
                continue
            parts = line.split()
            lemma, p_cnt = parts[0], int(parts[3])
            rest = parts[4 + p_cnt:]
            synsets, tagged = int(rest[0]), int(rest[1])
            index[lemma] = (tagged, rest[2:2 + synsets])
    return index


def read_exceptions(wordnet, name):
    exc = {}
    with open(os.path.join(wordnet, name + ".exc"), encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                exc.setdefault(parts[0], parts[1])
    return exc


def lemmas(word, pos, index, exc):
    if word in index:
        yield word
    if word in exc and exc[word] in index:
        yield exc[word]
    for suffix, ending in SUFFIXES[pos]:
        if word.endswith(suffix) and len(word) > len(suffix):
            base = word[: len(word) - len(suffix)] + ending
            if base in index:
                yield base


def short(gloss):
    sense = gloss.split(";")[0].strip().strip('"').strip()
    if len(sense) > MAX_SENSE_CHARS:
        cut = sense[:MAX_SENSE_CHARS].rsplit(" ", 1)[0].rstrip(",")
        sense = cut + "..."
    return sense.replace("\t", " ")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--wordnet", required=True)
    ap.add_argument("--dictionary", required=True)
    ap.add_argument("--levels", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    words = set()
    for n in list(range(3, 11)) + ["Wide"]:
        with open(os.path.join(args.dictionary, f"EN_{n}.txt"), encoding="utf-8") as f:
            words.update(w.strip().lower() for w in f if w.strip())
    with open(args.levels, encoding="utf-8") as f:
        next(f, None)
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) > 1 and cols[1].startswith("["):
                words.update(w.lower() for w in json.loads(cols[1]))

    indexes = {p: read_index(args.wordnet, name) for name, p in POS}
    exceptions = {p: read_exceptions(args.wordnet, name) for name, p in POS}
    data = {p: open(os.path.join(args.wordnet, "data." + name), "rb") for name, p in POS}

    def gloss(p, offset):
        data[p].seek(int(offset))
        line = data[p].readline().decode("latin-1")
        return line.split("|", 1)[1].strip() if "|" in line else ""

    lines = []
    for word in sorted(words):
        best = None
        for _, p in POS:
            for lemma in lemmas(word, p, indexes[p], exceptions[p]):
                tagged, offsets = indexes[p][lemma]
                # The part of speech used most in the tagged corpus; the word itself before a lemma.
                key = (tagged, lemma == word)
                if best is None or key > best[0]:
                    best = (key, p, lemma, offsets)
                break
        if not best:
            continue
        _, p, lemma, offsets = best
        senses = []
        for offset in offsets:
            s = short(gloss(p, offset))
            if s and s not in senses:
                senses.append(s)
            if len(senses) == MAX_SENSES:
                break
        if senses:
            lines.append("\t".join([word, NAMES[p], "" if lemma == word else lemma.replace("_", " ")] + senses))
    for f in data.values():
        f.close()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, args.out)
    print(f"meanings: {len(lines)} of {len(words)} words", file=sys.stderr)


if __name__ == "__main__":
    main()
