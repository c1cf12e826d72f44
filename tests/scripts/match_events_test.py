#!/usr/bin/env python3
"""The match-events counter's reading of a run folder: referee play modes and
goals, our players' commands from the server's record, and the deciders' log
lines from our main logs. Expected counts are worked out by hand from the
small folder built below."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
SPEC = importlib.util.spec_from_file_location(
    "match_events", os.path.join(HERE, "..", "..", "scripts", "match-events.py"))
match_events = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(match_events)

# Player 2 kicks twice and tackles once, player 11 moves before the kick-off;
# Zuvek_Other's kick and the coach's line are not ours. The kick-in is
# announced twice in a row (one change of mode), the goal is the left team's.
RECORD = """\
0,1\tRecv Zuvek_11: (move -10 0)
0,5\t(referee kick_off_l)
1,0\tRecv Zuvek_2: (kick 100 0)
1,0\tRecv Zuvek_Other_2: (kick 50 0)
1,0\tRecv Zuvek_Coach: (eye on)
2,0\t(referee kick_in_r)
2,1\t(referee kick_in_r)
3,0\tRecv Zuvek_2: (tackle 30)(turn_neck 10)
4,0\tRecv Zuvek_2: (kick 80 10)
4,0\t(referee goal_l_1)
5,0\t(referee play_on)
"""


class MatchEventsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        run = self.folder.name
        with open(os.path.join(run, "game.rcl"), "w") as out:
            out.write(RECORD)
        os.mkdir(os.path.join(run, "logs"))
        with open(os.path.join(run, "logs", "Zuvek2.log"), "w") as out:
            out.write("5: PASS selected!!!\n6: PASS selected!!!\n7: SHOOT selected!!!\n")
        with open(os.path.join(run, "logs", "ZuvekB.log"), "w") as out:
            out.write("9: Intercept selected!\n")

    def tearDown(self):
        self.folder.cleanup()

    def test_reads_modes_goals_and_our_commands(self):
        commands, modes, goals = match_events.read_rcl(os.path.join(self.folder.name, "game.rcl"), "Zuvek")
        self.assertEqual(goals["l"], 1)
        self.assertEqual(goals["r"], 0)
        self.assertEqual(modes["kick_in_r"], 1)
        self.assertEqual(modes["goal_l"], 1)
        self.assertEqual(commands[2]["kick"], 2)
        self.assertEqual(commands[2]["tackle"], 1)
        self.assertEqual(commands[11]["move"], 1)
        self.assertEqual(sorted(commands), [2, 11])

    def test_counts_decision_lines_per_player(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(match_events.main([self.folder.name]), 0)
        lines = out.getvalue().splitlines()
        passes = next(line for line in lines if line.startswith("pass"))
        self.assertEqual(passes.split()[1:], ["0", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2"])
        intercepts = next(line for line in lines if line.startswith("intercept"))
        self.assertEqual(intercepts.split()[-2:], ["1", "1"])

    def test_reports_a_penalty_shoot_out(self):
        with open(os.path.join(self.folder.name, "game.rcl"), "a") as out:
            out.write("6,0\t(referee penalty_setup_l)\n6,5\t(referee penalty_score_l)\n"
                      "7,0\t(referee penalty_setup_r)\n7,5\t(referee penalty_miss_r)\n"
                      "8,0\t(referee penalty_winner_l)\n")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            match_events.main([self.folder.name])
        self.assertIn("penalty shoot-out: left scored 1, missed 0; right scored 0, missed 1; winner left",
                      out.getvalue())

    def test_folder_without_record_is_an_error(self):
        with tempfile.TemporaryDirectory() as empty, contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(match_events.main([empty]), 1)


if __name__ == "__main__":
    unittest.main()
