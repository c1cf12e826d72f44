#!/usr/bin/env python3
"""Counts what happened in a played match, from its run folder.

    python3 scripts/match-events.py RUN_DIR [--team Zuvek]

RUN_DIR is a folder written by scripts/match.py. Reads the server's record of
commands (*.rcl): the referee's play modes and goals, and per player of our
team how often it kicked, tackled, caught and moved; and the main logs of our
players 1 to 11 (logs/ZuvekN.log, ZuvekA and ZuvekB for players 10 and 11;
the coach's log is not read): how often the deciders' own log lines appear
(which choice was taken). Prints one table; writes nothing.
"""

import argparse
import collections
import glob
import os
import re
import sys

# Our commands that change the ball or the body's place.
COMMANDS = ("kick", "tackle", "catch", "move", "dash", "turn")

# Decider log lines, counted per player: label -> text in the main log.
DECISIONS = [
    ("shoot", "SHOOT selected!!!"),
    ("pass", "PASS selected!!!"),
    ("srp", "SRP selected!!!"),
    ("dribble", "Dribble::execute"),
    ("hold", "NOTHING selected!!!"),
    ("tackle shot", "TackleShoot selected"),
    ("intercept", "Intercept selected!"),
    ("receive pass", "Receiving Pass!"),
    ("clear", "chosen clear : direction"),
    ("tackle clear", "Executing Tackle Clear"),
    ("tackle", "Tackle Value is true, tackling"),
    ("opp kickable clear", "NewClear::oppKickableClear"),
    ("goalie intercept", "Goalie Intercepting!!!"),
    ("goalie block", "Goalie Blocking!!!"),
    ("block", "Entering Block::decide"),
    ("straight block", "StraightBlock value is true"),
    ("non-play-on", "NonPlayOn mode"),
    ("virtual pass", "Executing Virtual"),
    ("mark table said", "i want say about areas and markers"),
    ("marking", "mark value is true, marking"),
    ("set-play mark", "execute NonPlayOnMark"),
]

RCL_LINE = re.compile(r"^(\d+),(\d+)\s+Recv (\S+?)_(\d+): \((\w+)")
REFEREE = re.compile(r"\(referee (\w+)\)")


def read_rcl(path, team):
    commands = collections.defaultdict(collections.Counter)
    modes = collections.Counter()
    goals = collections.Counter()
    last_mode = None
    with open(path, errors="replace") as stream:
        for line in stream:
            match = RCL_LINE.match(line)
            if match:
                if match.group(3) == team:
                    commands[int(match.group(4))][match.group(5)] += 1
                continue
            referee = REFEREE.search(line)
            if referee:
                mode = referee.group(1)
                if mode != last_mode:
                    modes[re.sub(r"_\d+$", "", mode)] += 1
                    last_mode = mode
                if mode.startswith("goal_"):
                    goals[mode.split("_")[1]] += 1
    return commands, modes, goals


def log_files(run_dir, team):
    names = {}
    for unum in range(1, 12):
        suffix = str(unum) if unum < 10 else "AB"[unum - 10]
        names[unum] = os.path.join(run_dir, "logs", "%s%s.log" % (team, suffix))
    return names


def count_decisions(path):
    counts = collections.Counter()
    if not os.path.exists(path):
        return None
    with open(path, errors="replace") as stream:
        for line in stream:
            for label, text in DECISIONS:
                if text in line:
                    counts[label] += 1
    return counts


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("run_dir")
    parser.add_argument("--team", default="Zuvek")
    args = parser.parse_args(argv)
    records = glob.glob(os.path.join(args.run_dir, "*.rcl"))
    if not records:
        print("no server record (*.rcl) in %s" % args.run_dir, file=sys.stderr)
        return 1
    commands, modes, goals = read_rcl(records[0], args.team)
    print("goals: left %d, right %d" % (goals["l"], goals["r"]))
    if any(mode.startswith("penalty_") for mode in modes):
        print("penalty shoot-out: left scored %d, missed %d; right scored %d, missed %d; winner %s" % (
            modes["penalty_score_l"], modes["penalty_miss_l"], modes["penalty_score_r"], modes["penalty_miss_r"],
            "left" if modes["penalty_winner_l"] else "right" if modes["penalty_winner_r"] else "none"))
    print("play modes: " + ", ".join("%s %d" % item for item in sorted(modes.items())))
    print()
    print("%-6s" % "player" + "".join("%8s" % name for name in COMMANDS))
    totals = collections.Counter()
    for unum in sorted(commands):
        row = commands[unum]
        totals.update(row)
        print("%-6d" % unum + "".join("%8d" % row[name] for name in COMMANDS))
    print("%-6s" % "all" + "".join("%8d" % totals[name] for name in COMMANDS))
    print()
    decisions = {unum: count_decisions(path) for unum, path in log_files(args.run_dir, args.team).items()}
    labels = [label for label, _ in DECISIONS]
    present = [label for label in labels if any(c and c[label] for c in decisions.values())]
    if not present:
        print("no decision lines in the main logs")
        return 0
    print("decision log lines per player:")
    width = max(len(label) for label in present) + 2
    print("%-*s" % (width, "") + "".join("%6d" % unum for unum in range(1, 12)) + "   all")
    for label in present:
        values = [decisions[unum][label] if decisions[unum] else 0 for unum in range(1, 12)]
        print("%-*s" % (width, label) + "".join("%6d" % v for v in values) + "%6d" % sum(values))
    return 0


if __name__ == "__main__":
    sys.exit(main())
