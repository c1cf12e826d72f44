#!/usr/bin/env python3
"""The match runner's reading of what a game left behind: the server's command
record, its standard output, our main logs, CPU samples, and its verdict on
how a process ended. Expected values are worked out by hand from the small
records below."""
import os
import sys
import unittest

# The runner is imported from the project folder, which must stay as it is.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import match  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import match_real_server_test  # noqa: E402

# A short game in the server's record format: kick-off at 0,5, a goal at cycle 2
# stops the clock for two steps (2,1 and 2,2) and the kick-off that ends the
# stoppage is announced at 2,3, a step in which nobody speaks; the game ends at
# 4,0. Player 1 of Zuvek is silent at 2,1 and at 3,0; player 2 is silent at
# 1,0; the other team's lines and those before the kick-off do not count for us.
RECORD = """\
0,3\tRecv Zuvek_1: (init Zuvek (version 13)(goalie))
0,4\tRecv Zuvek_2: (init Zuvek (version 13))
0,4\tRecv Zuvek_Coach: (init Zuvek (version 13))
0,5\t(referee kick_off_l)
0,5\tRecv Zuvek_1: (turn_neck 10.00)
1,0\tRecv Zuvek_1: (turn_neck 10.00)(change_view normal high)(attentionto off)
1,0\tRecv Zuvek_Other_2: (dash 100)
2,0\tRecv Zuvek_1: (say "a(b)")(attentionto off)
2,0\tRecv Zuvek_2: (dash 100)
2,0\t(referee goal_l_1)
2,1\tRecv Zuvek_2: (turn 30)
2,2\tRecv Zuvek_1: (turn 30)
2,2\tRecv Zuvek_2: (turn 30)
2,2\tRecv Zuvek_Coach: (change_player_type 2 1)(eye on)
2,3\t(referee kick_off_r)
3,0\tRecv Zuvek_2: (turn 30)
4,0\tRecv Zuvek_1: (turn 30)
4,0\t(referee time_up)
4,0\t(referee time_over)
"""


class CommandCountTest(unittest.TestCase):
    def test_counts_the_top_level_commands_of_one_datagram(self):
        cases = [
            ('(turn 30)', 1),
            ('(turn_neck 82.50)(change_view normal high)(attentionto off)', 3),
            ('(init Zuvek (version 13)(goalie))', 1),
            ('(say "x)(y")(attentionto off)', 2),  # parentheses inside a say text are its words
            ('', 0),
        ]
        for text, expected in cases:
            self.assertEqual(match.count_commands(text), expected, text)


class RecordTest(unittest.TestCase):
    def setUp(self):
        self.record = match.read_rcl(RECORD.splitlines(True), 'Zuvek')

    def test_counts_commands_and_datagrams_of_our_team_only(self):
        # Player 1: init, turn_neck, 3, 2, turn, turn = 9 commands in 6 datagrams;
        # "Zuvek_Other" is another team whose name merely starts like ours.
        self.assertEqual(self.record['commands'], {1: 9, 2: 5, 'Coach': 3})
        self.assertEqual(self.record['datagrams'], {1: 6, 2: 5, 'Coach': 2})

    def test_game_steps_run_from_after_the_kick_off_to_before_the_end(self):
        steps = match.game_steps(self.record)
        self.assertEqual(steps, [(1, 0), (2, 0), (2, 1), (2, 2), (3, 0)])

    def test_silent_steps_of_each_player(self):
        steps = match.game_steps(self.record)
        silent = match.silent_steps(self.record, steps, [1, 2, 3])
        self.assertEqual(silent[1], [(2, 1), (3, 0)])
        self.assertEqual(silent[2], [(1, 0)])
        self.assertEqual(silent[3], steps)  # never heard at all

    def test_a_stopped_step_in_which_a_client_speaks_counts_even_with_the_referee(self):
        lines = RECORD.replace('2,3\t(referee kick_off_r)\n',
                               '2,3\t(referee kick_off_r)\n2,3\tRecv Chasers_4: (turn 1)\n')
        steps = match.game_steps(match.read_rcl(lines.splitlines(True), 'Zuvek'))
        self.assertEqual(steps, [(1, 0), (2, 0), (2, 1), (2, 2), (2, 3), (3, 0)])

    def test_a_game_without_kick_off_has_no_steps(self):
        record = match.read_rcl(RECORD.splitlines(True)[:3], 'Zuvek')
        self.assertEqual(match.game_steps(record), [])

    def test_a_record_cut_short_ends_after_its_last_step(self):
        lines = [l for l in RECORD.splitlines(True) if 'time_' not in l]
        steps = match.game_steps(match.read_rcl(lines, 'Zuvek'))
        self.assertEqual(steps[-1], (4, 0))

    def test_steps_as_text_in_runs_of_the_game_order(self):
        game = [(1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (5, 1), (5, 2), (6, 0), (7, 0), (8, 0), (9, 0)]
        # 5.2 and 6 follow each other in this game; 3 and 5 do not.
        steps = [(1, 0), (2, 0), (3, 0), (5, 0), (5, 2), (6, 0), (7, 0), (9, 0)]
        self.assertEqual(match.format_steps(steps, game), '1-3, 5, 5.2-7, 9')
        self.assertEqual(match.format_steps(steps, game, limit=2), '1-3, 5 and 2 more')
        self.assertEqual(match.format_steps([], game), '')


class AnswersTest(unittest.TestCase):
    def test_counts_error_and_warning_answers_in_player_and_coach_logs(self):
        lines = [
            '  0012. Skipping message with unknown header: (error illegal_command_form)\n',
            '  0013. Skipping message with unknown header: (error illegal_command_form)\n',
            '  0020. Skipping message with unknown header: (warning max_of_that_type_on_field)\n',
            '  0021. RecStr: (error unknown_command)\n',
            # A teammate saying the word is no answer of the server.
            '  0022. RecStr: (hear 22 -30 our 5 "error")\n',
            '  0023. SendStr: (say "(error x)")\n',
        ]
        answers = match.read_answers(lines)
        self.assertEqual(answers['error'], {'illegal_command_form': 2, 'unknown_command': 1})
        self.assertEqual(answers['warning'], {'max_of_that_type_on_field': 1})
        self.assertEqual(answers['known'], {})

    # The coach's info message that arrived just after play on began, and
    # another refusal of the coach's says.
    COACH_LOG = [
        '  0612. SendStr: (say (info (611 (true) "6543210KKA")))\n',
        '  0612. RecStr: (error said_too_many_info_messages)\n',
        '  0613. RecStr: (error said_too_many_freeform_messages)\n',
    ]

    def test_the_coachs_refused_info_message_is_counted_apart_and_nothing_else(self):
        coach = match.read_answers(self.COACH_LOG, 'coach')
        self.assertEqual(coach['known'], {'(error said_too_many_info_messages)': 1})
        self.assertEqual(coach['error'], {'said_too_many_freeform_messages': 1})
        # A player sends no info message: the same answer to one is an error.
        player = match.read_answers(self.COACH_LOG, 'player')
        self.assertEqual(player['known'], {})
        self.assertEqual(player['error'], {'said_too_many_info_messages': 1, 'said_too_many_freeform_messages': 1})

    def test_the_real_game_check_passes_a_known_refusal_and_fails_every_other_error(self):
        def summary(coach_log):
            players = [{'name': 'player%d' % n, 'ours': True, 'unum': n, 'crashed': False, 'faults': [],
                        'sanitizer': False, 'silent_steps': 0, 'answers': match.read_answers([])}
                       for n in range(1, 12)]
            coach = {'name': 'coach', 'ours': True, 'crashed': False, 'faults': [], 'sanitizer': False,
                     'answers': match.read_answers(coach_log, 'coach')}
            return {'game_ended': True, 'players_connected': list(range(1, 12)), 'coach_connected': True,
                    'game_steps': 300, 'processes': players + [coach]}

        known_only = summary(self.COACH_LOG[:2])
        self.assertEqual(match_real_server_test.check(known_only), [])
        self.assertEqual(match_real_server_test.known_refusals(known_only),
                         ['coach: (error said_too_many_info_messages) x1'])
        failures = match_real_server_test.check(summary(self.COACH_LOG))
        self.assertEqual(len(failures), 1)
        self.assertIn('said_too_many_freeform_messages', failures[0])
        self.assertNotIn('said_too_many_info_messages', failures[0])


class ServerOutputTest(unittest.TestCase):
    OUTPUT = (
        "Waiting for players to connect\n"
        "A new (v13) player (Chasers 1) connected.\n"
        "A new (v13) player (Zuvek 1) connected.\n"
        "A new (v13) player (Zuvek 2) connected.\n"
        "A new (v13) online coach (Zuvek) connected.\n"
        "Game Results:\n"
        "\t2026-12-14 20:14:00\n"
        "\t'Chasers' vs 'Zuvek'\n"
        "\tScore: 3 - 1\n")

    def test_reads_our_connections_and_the_score_from_our_side(self):
        out = match.read_server_output(self.OUTPUT, 'Zuvek')
        self.assertEqual(out['players_connected'], [1, 2])
        self.assertTrue(out['coach_connected'])
        self.assertEqual(out['side'], 'r')
        self.assertEqual(out['score'], (1, 3))

    def test_a_team_the_server_never_saw(self):
        out = match.read_server_output(self.OUTPUT, 'Nobody')
        self.assertEqual(out['players_connected'], [])
        self.assertFalse(out['coach_connected'])
        self.assertIsNone(out['score'])


class CpuTest(unittest.TestCase):
    def test_per_cycle_values_are_scaled_to_one_cycle_and_bounded_by_the_game(self):
        # (wall seconds, CPU nanoseconds): 1 ms in the first 0.1 s, 4 ms in the
        # next 0.2 s (2 ms per cycle); the samples before 1.0 and after 1.3 lie
        # outside the game and do not count.
        samples = [(0.5, 0), (1.0, 10_000_000), (1.1, 11_000_000), (1.3, 15_000_000), (1.4, 90_000_000)]
        values, mean = match.cpu_per_cycle(samples, 1.0, 1.3)
        self.assertEqual(len(values), 2)
        self.assertAlmostEqual(values[0], 1.0)
        self.assertAlmostEqual(values[1], 2.0)
        self.assertAlmostEqual(mean, 5.0 / 3.0)  # 5 ms over 0.3 s

    def test_no_samples_no_value(self):
        self.assertEqual(match.cpu_per_cycle([(1.0, 5)], 0.0, 2.0), ([], None))

    def test_nearest_rank_percentile(self):
        self.assertEqual(match.percentile(list(range(100, 0, -1)), 0.99), 99)
        self.assertEqual(match.percentile([7.0], 0.99), 7.0)
        self.assertEqual(match.percentile(list(range(1, 201)), 0.99), 198)
        self.assertIsNone(match.percentile([], 0.99))


class VerdictTest(unittest.TestCase):
    def test_crashes_and_faults(self):
        base = {'returncode': 0, 'sanitizer': False, 'segv_handler': False, 'stopped_by_runner': False}
        cases = [
            ({}, False, []),
            ({'returncode': -11}, True, ['signal SIGSEGV']),
            ({'sanitizer': True}, True, ['sanitizer report']),
            ({'returncode': 1, 'segv_handler': True}, True, ['segmentation violation handler', 'status 1']),
            ({'returncode': 1}, False, ['status 1']),
            ({'returncode': -2, 'stopped_by_runner': True}, True, ['signal SIGINT', 'stopped by the runner']),
            ({'returncode': 0, 'stopped_by_runner': True}, False, ['stopped by the runner']),
            ({'returncode': None}, True, ['did not end']),
        ]
        for change, crashed, reasons in cases:
            process = dict(base, **change)
            self.assertEqual(match.process_verdict(process), (crashed, reasons), change)


class ServerArgumentsTest(unittest.TestCase):
    def test_the_shoot_out_is_off_unless_asked_for_and_lengthens_the_time_limit(self):
        plain = match.parse_arguments(['--halves', '1', '--half-cycles', '10'])
        shoot_out = match.parse_arguments(['--halves', '1', '--half-cycles', '10', '--penalties'])
        self.assertIn('server::penalty_shoot_outs=false', match.server_arguments(plain, 6000, '/tmp/x'))
        self.assertIn('server::penalty_shoot_outs=true', match.server_arguments(shoot_out, 6000, '/tmp/x'))
        # 20 kicks of at most 240 cycles each, at 0.1 s a cycle with the
        # limit's margin of a fifth.
        self.assertAlmostEqual(match.game_time_limit(shoot_out) - match.game_time_limit(plain), 4800 * 0.1 * 1.2)

    def test_the_time_limit_allows_for_the_stopped_clock_after_many_goals(self):
        # Two halves of 3000 cycles, the connect, kick-off and end waits
        # (300, 3 x 20, 50) and 60 goals of 50 stopped steps, at 0.1 s a
        # step with a fifth's margin and 30 s.
        full = match.parse_arguments([])
        self.assertAlmostEqual(match.game_time_limit(full), (6000 + 300 + 60 + 50 + 3000) * 0.1 * 1.2 + 30)


class OpponentTest(unittest.TestCase):
    def test_another_opponents_command_runs_in_the_project_folder(self):
        # The documented opponent "bash scripts/start-team.sh ..." names a file
        # of the project; the run folder holds none.
        import argparse
        import tempfile
        with tempfile.TemporaryDirectory() as run_dir:
            os.mkdir(os.path.join(run_dir, 'out'))
            args = argparse.Namespace(opponent='sh -c "pwd; test -f scripts/start-team.sh && echo {team}"',
                                      opponent_team='Mirror', chasers=None)
            process = match.start_opponent(args, run_dir, 6000, 10)
            self.assertEqual(process.popen.wait(timeout=10), 0)
            with open(process.out_path) as f:
                self.assertEqual(f.read().split(), [match.PROJECT_DIR, 'Mirror'])


class ConfigTest(unittest.TestCase):
    def test_sets_keys_of_one_section_only(self):
        text = ('[Server]\nLogToFile = False\n\n[AgentLog]\n# The main log.\nLogToFile = False\n'
                'OutputLogAddress = .\n[Other]\nX = 1\n')
        result = match.set_config(text, 'AgentLog', {'LogToFile': 'True', 'DrawLogToFile': 'False'})
        self.assertEqual(result, '[Server]\nLogToFile = False\n\n[AgentLog]\n# The main log.\nLogToFile = True\n'
                                 'OutputLogAddress = .\nDrawLogToFile = False\n[Other]\nX = 1\n')

    def test_adds_a_missing_section(self):
        self.assertEqual(match.set_config('[Server]\nA = 1\n', 'AgentLog', {'LogToFile': 'True'}),
                         '[Server]\nA = 1\n[AgentLog]\nLogToFile = True\n')


if __name__ == '__main__':
    unittest.main()
