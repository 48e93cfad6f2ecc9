"""Reads the word sources the dictionary builder and its checks share: SCOWL lists, WordNet, the sectioned
blocklist and the hand-curated lists, and knows the regular English inflections."""

import collections
import pathlib
import re

SCOWL_DIR = pathlib.Path("/usr/share/dict/scowl")
WORDNET_DIR = pathlib.Path("/usr/share/wordnet")
HERE = pathlib.Path(__file__).resolve().parent
MIN_LENGTH, MAX_LENGTH = 3, 10
WORD = re.compile(r"[a-z]+")
POS_NAMES = ("noun", "verb", "adj", "adv")


def scowl_words(scowl_dir, list_names, keep_size):
    """Word -> smallest SCOWL size it appears at, of the named lists (3 to 10 letters a to z only)."""
    words = {}
    for path in sorted(scowl_dir.iterdir()):
        name, _, size = path.name.rpartition(".")
        if name not in list_names or not size.isdigit() or not keep_size(int(size)):
            continue
        # SCOWL lists are Latin-1 in older releases and UTF-8 in newer ones; accented words are dropped anyway.
        for line in path.read_bytes().decode("latin-1").splitlines():
            word = line.strip()
            if MIN_LENGTH <= len(word) <= MAX_LENGTH and WORD.fullmatch(word):
                words[word] = min(words.get(word, int(size)), int(size))
    return words


class WordNet:
    """Lemmas with their parts of speech, sense tag counts (how often SemCor saw the word) and the irregular
    inflected forms of WordNet's exception lists."""

    def __init__(self, folder=WORDNET_DIR):
        if not (folder / "index.noun").exists():
            raise SystemExit(f"no WordNet in {folder} (install the wordnet-base package)")
        self.pos = collections.defaultdict(set)
        for pos in POS_NAMES:
            for line in (folder / f"index.{pos}").read_text(encoding="latin-1").splitlines():
                if line and not line.startswith(" "):
                    self.pos[line.split(" ", 1)[0]].add(pos)
        self.count = collections.Counter()
        for line in (folder / "cntlist.rev").read_text(encoding="latin-1").splitlines():
            key, _, tagged = line.split(" ")
            self.count[key.split("%", 1)[0]] += int(tagged)
        self.irregular = {}  # inflected form -> base
        for pos in POS_NAMES:
            for line in (folder / f"{pos}.exc").read_text(encoding="latin-1").splitlines():
                form, *bases = line.split()
                if bases and form not in bases:
                    self.irregular.setdefault(form, bases[0])

    def is_lemma(self, word):
        return word in self.pos


def read_sections(path):
    """Word -> section name of a list whose "## name" lines start sections."""
    words = {}
    section = ""
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("##"):
            section = line.lstrip("#").strip()
        elif line and not line.startswith("#"):
            words.setdefault(line, section)
    return words


def inflection_bases(word):
    """(base, parts of speech the base must have, kind) for every regular inflection the word could be; kind
    is "plural", "verb", "comparison" or "adverb"."""
    found = []

    def add(base, pos, kind):
        if len(base) >= 2:
            found.append((base, pos, kind))

    nominal = {"noun", "verb"}
    if word.endswith("ies"):
        add(word[:-3] + "y", nominal, "plural")
    if word.endswith("es"):
        add(word[:-2], nominal, "plural")
    if word.endswith("s") and not word.endswith("ss"):
        add(word[:-1], nominal, "plural")
    for suffix, pos, kind in (("ed", {"verb"}, "verb"), ("ing", {"verb"}, "verb"),
                              ("er", {"adj"}, "comparison"), ("est", {"adj"}, "comparison")):
        if not word.endswith(suffix):
            continue
        stem = word[: -len(suffix)]
        add(stem, pos, kind)
        add(stem + "e", pos, kind)
        if len(stem) > 2 and stem[-1] == stem[-2]:
            add(stem[:-1], pos, kind)  # running, bigger
        if stem.endswith("i"):
            add(stem[:-1] + "y", pos, kind)  # carried, happiest
        if stem.endswith("ck"):
            add(stem[:-1], pos, kind)  # picnicked
    # baked, wider, widest: the bare d, r and st follow a silent e only.
    if word.endswith("ed"):
        add(word[:-1], {"verb"}, "verb")
    if word.endswith("er"):
        add(word[:-1], {"adj"}, "comparison")
    if word.endswith("est"):
        add(word[:-2], {"adj"}, "comparison")
    if word.endswith("ly"):
        add(word[:-2], {"adj"}, "adverb")  # quickly: an adverb made from a listed adjective
        if word.endswith("ily"):
            add(word[:-3] + "y", {"adj"}, "adverb")
        if not word.endswith("lly"):
            add(word[:-2] + "le", {"adj"}, "adverb")  # gently
    return found


def inflection_of(word, known, wordnet, skip_kinds=()):
    """The base word of which `word` is a regular inflection, or None. `known` holds the words that count as
    bases; a base needs the right part of speech in WordNet (news is no plural of the adjective new), and an
    -ly word counts only when WordNet knows it as an adverb (lonely is an adjective)."""
    for base, pos, kind in inflection_bases(word):
        if kind in skip_kinds or (kind == "adverb" and "adv" not in wordnet.pos.get(word, set())):
            continue
        if base in known and wordnet.pos.get(base, set()) & pos:
            return base
    return None


def blocked_by(word, blocklist):
    """The blocklist entry that blocks `word` (itself, or the base of one of its regular forms), or None."""
    if word in blocklist:
        return word
    for base, _, _ in inflection_bases(word):
        if base in blocklist:
            return base
    return None
