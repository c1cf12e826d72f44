#!/usr/bin/env python3
"""Writes the seed inputs and the dictionaries of the two fuzz targets.

    python3 scripts/make-fuzz-seeds.py [seed folder, default build-fuzz/seeds]

Reads the three real transcripts of tests/fixtures/server-v13/ and writes:

- SEEDS/player/ and SEEDS/coach/: the seeds, in the fuzz targets' input form
  (one message per line; see tests/fuzz/FuzzInput.h). Every message of the
  player and goalkeeper transcripts is a player seed, every message of the
  coach transcript a coach seed, each alone in a file. Longer seeds hold two
  whole cycles of a transcript (every WINDOW_STEP-th cycle), so that the
  fuzzer starts from inputs that reach the cycle's decisions; as the player
  decides its neck from its fourth cycle and its body from its seventh, a
  player seed begins with the sense_body messages alone of the WARM_UP_CYCLES
  cycles before (a see costs far more than a sense_body, and the fuzzer's
  speed follows the length of its inputs). The seeds are not kept in the
  repository: they are merged into tests/fuzz/corpus/ROLE with libFuzzer's
  -merge=1, which keeps the ones that add coverage (README "Fuzzing").
- tests/fuzz/player.dict and tests/fuzz/coach.dict: libFuzzer dictionaries
  of the transcripts' tokens: every message head with its "(", every atom
  that is not a number, every list of atoms only (a see's object names such
  as "(f r t 30)", "(view_mode high normal)"), and a few numbers at the edges
  of what the program reads (cycles and the int range, a float overflow, not
  a number). Edit this script, not the dictionaries, and commit both.

The output depends on nothing but the transcripts and this script: running
it again gives the same files byte for byte.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRANSCRIPTS = os.path.join(ROOT, "tests", "fixtures", "server-v13")
DICTIONARY_DIR = os.path.join(ROOT, "tests", "fuzz")

PLAYER_TRANSCRIPTS = ["player-left-10.txt", "goalie-right-1.txt"]
COACH_TRANSCRIPTS = ["coach-left.txt"]
# The messages that open a cycle.
CYCLE_HEADS = ("(sense_body ", "(see_global ")

# Whole cycles per long seed, how many cycles apart two of them start, and
# the cycles before them whose sense_body a player seed holds.
WINDOW_CYCLES = 2
WINDOW_STEP = 8
WARM_UP_CYCLES = 7

# Numbers the fuzzer would take long to build digit by digit: the int limits
# and their neighbours, the last cycle the program accepts and the one after
# it, a float overflow, and words strtof reads as numbers.
EDGE_NUMBERS = ["-2147483648", "-2147483647", "2147483646", "2147483647", "2147483648",
                "10000000", "10000001", "-1", "1e30", "-1e30", "1e39", "nan", "inf", "0x7fffffff"]

NUMBER = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")
# An atom: a run of characters without blanks or parentheses, a double-quoted
# stretch kept whole.
ATOM = re.compile(r'"[^"]*"|[^\s()"]+')
FLAT_LIST = re.compile(r"\([^()]*\)")


def messages(name):
    """The messages of a transcript in order; lines without one are skipped."""
    result = []
    with open(os.path.join(TRANSCRIPTS, name), encoding="latin-1") as transcript:
        for line in transcript:
            line = line.rstrip("\n")
            blank = line.find(" ")
            if blank < 0 or blank + 1 == len(line):
                continue
            result.append(line[blank + 1:])
    return result


def windows(texts, warm_up):
    """WINDOW_CYCLES whole cycles from every WINDOW_STEP-th cycle on, after
    the cycle messages alone of the warm_up cycles before."""
    starts = [i for i, text in enumerate(texts) if text.startswith(CYCLE_HEADS)]
    result = []
    for k in range(0, len(starts), WINDOW_STEP):
        end = starts[k + WINDOW_CYCLES] if k + WINDOW_CYCLES < len(starts) else len(texts)
        before = [texts[starts[j]] for j in range(max(0, k - warm_up), k)]
        result.append(before + texts[starts[k]:end])
    return result


def write_seeds(folder, transcripts, warm_up):
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    count = 0
    for name in transcripts:
        stem = name[:-len(".txt")]
        texts = messages(name)
        for i, text in enumerate(texts):
            write(os.path.join(folder, "%s-message-%04d" % (stem, i)), [text])
            count += 1
        for i, run in enumerate(windows(texts, warm_up)):
            write(os.path.join(folder, "%s-cycles-%04d" % (stem, i)), run)
            count += 1
    return count


def write(path, texts):
    with open(path, "w", encoding="latin-1", newline="\n") as seed:
        seed.write("".join(text + "\n" for text in texts))


def tokens(transcripts):
    found = set()
    for name in transcripts:
        for text in messages(name):
            head = re.match(r"\(\S+", text)
            if head:
                found.add(head.group(0))
            for atom in ATOM.findall(text):
                if not NUMBER.match(atom):
                    found.add(atom)
            for flat in FLAT_LIST.findall(text):
                if not any(NUMBER.match(atom) for atom in ATOM.findall(flat)):
                    found.add(flat)
    return sorted(found)


def quoted(token):
    escaped = "".join("\\x%02x" % ord(c) if c in '"\\' or not 32 <= ord(c) < 127 else c for c in token)
    return '"' + escaped + '"'


def write_dictionary(path, transcripts):
    lines = ["# libFuzzer dictionary written by scripts/make-fuzz-seeds.py from " + ", ".join(transcripts),
             "# The transcripts' message heads, word atoms and lists of words:"]
    lines += [quoted(token) for token in tokens(transcripts)]
    lines.append("# Numbers at the edges of what the program reads:")
    lines += [quoted(number) for number in EDGE_NUMBERS]
    lines += ["# The separators of the input: a batch ends at a line end, a message at a NUL.",
              quoted("\n"), quoted("\0")]
    with open(path, "w", encoding="latin-1", newline="\n") as dictionary:
        dictionary.write("\n".join(lines) + "\n")
    return len(lines)


def main():
    seeds = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-fuzz", "seeds")
    for role, transcripts, warm_up in (("player", PLAYER_TRANSCRIPTS, WARM_UP_CYCLES),
                                       ("coach", COACH_TRANSCRIPTS, 0)):
        count = write_seeds(os.path.join(seeds, role), transcripts, warm_up)
        entries = write_dictionary(os.path.join(DICTIONARY_DIR, role + ".dict"), transcripts)
        print("%s: %d seeds in %s, dictionary of %d lines" % (role, count, os.path.join(seeds, role), entries))


if __name__ == "__main__":
    main()
