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

    def test_a_players_refused_say_is_an_error(self):
        # Only the coach's info messages can be the known refusal.
        lines = ['  0612. SendStr: (say "abc")\n', '  0612. Skipping message with unknown header: '
                 '(error said_too_many_info_messages)\n']
        answers = match.read_answers(lines, 'player')
        self.assertEqual(answers['error'], {'said_too_many_info_messages': 1})
        self.assertEqual(answers['info_refusals'], [])


def info_say(cycle):
    return '(say (info (%d (true) "6543" "210KKA")))' % cycle


def coach_game(referee, says, team='Zuvek', other=None):
    """A game of our coach's says, as the server's record (.rcl lines) and the
    coach's main log. `referee`: [(cycle, mode)]; `says`: [(cycle the coach
    said it, cycle it reached the server, the server's answer: 'ok' or an
    error text[, 'before'])]. The referee changes the play mode within a cycle,
    as the kick that ends a set play arrives: a say reaches the server after
    the change of its cycle unless marked 'before'. `other`: more main log
    lines, at the end."""
    events = [(cycle, 1, '(referee %s)' % mode) for cycle, mode in referee]
    events += [(say[1], 0 if say[3:] == ('before',) else 2, 'Recv %s_Coach: %s' % (team, info_say(say[0])))
               for say in says]
    record = ['%d,0\t%s\n' % (cycle, text) for cycle, _, text in sorted(events)]
    log = []
    for said, arrived, answer in (say[:3] for say in says):
        log.append('  %04d. SendStr: %s\n' % (said, info_say(said)))
        log.append('  %04d. RecStr: %s\n' % (arrived, '(ok say)' if answer == 'ok' else '(error %s)' % answer))
    return match.read_rcl(record, team), log + (other or [])


REFUSED = 'said_too_many_info_messages'


class KnownRefusalTest(unittest.TestCase):
    """The coach's refused info message is known only at the end of an
    opponents' set play: its say reached the server in the cycle in which
    play on began, or the next one, and it is the only refusal after that
    set play. Our side is left unless a case says otherwise."""

    def judge(self, referee, says, side='l', other=None):
        record, log = coach_game(referee, says, other=other)
        return match.apply_known_refusals(match.read_answers(log, 'coach'), record, side)

    def test_a_refusal_is_known_only_where_the_record_bounds_it(self):
        # (what the case shows, referee's play modes, says, side, known, errors)
        kick_in = [(100, 'kick_in_r'), (110, 'play_on')]
        cases = [
            ('reached the server just after the kick, in its cycle', kick_in,
             [(108, 108, 'ok'), (109, 109, 'ok'), (110, 110, REFUSED)], 'l', 1, 0),
            ('reached the server just before the kick: still the set play', kick_in,
             [(109, 109, 'ok'), (110, 110, 'ok', 'before')], 'l', 0, 0),
            ('said in the kick cycle, reached the server in the next one', kick_in,
             [(109, 109, 'ok'), (110, 111, REFUSED)], 'l', 1, 0),
            ('reached the server two cycles after', kick_in, [(110, 112, REFUSED)], 'l', 0, 1),
            ('refused before the kick, in the set play', kick_in, [(110, 110, REFUSED, 'before')], 'l', 0, 1),
            ('said in play on, long after the set play', kick_in + [(400, 'kick_in_l'), (405, 'play_on')],
             [(109, 109, 'ok'), (200, 200, REFUSED)], 'l', 0, 1),
            ('said in play on after our own set play', [(100, 'kick_in_l'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'l', 0, 1),
            ('said in play on after a drop ball', [(100, 'drop_ball'), (100, 'play_on')],
             [(100, 100, REFUSED)], 'l', 0, 1),
            ('said in play on after the opponents\' kick-off (the coach is quiet then)',
             [(0, 'kick_off_r'), (1, 'play_on')], [(1, 1, REFUSED)], 'l', 0, 1),
            ('two refusals after one set play: neither is the only one', kick_in,
             [(110, 110, REFUSED), (111, 111, REFUSED)], 'l', 0, 2),
            ('a second refusal later in the same play on', kick_in,
             [(110, 110, REFUSED), (250, 250, REFUSED)], 'l', 0, 2),
            ('our offside is the opponents\' free kick', [(100, 'offside_l'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'l', 1, 0),
            ('their offside is our free kick', [(100, 'offside_r'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'l', 0, 1),
            ('a foul of ours, then their free kick', [(90, 'foul_charge_l'), (100, 'free_kick_r'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'l', 1, 0),
            ('on the right the sides turn', [(100, 'goal_kick_l'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'r', 1, 0),
            ('on the right our goal kick', [(100, 'goal_kick_r'), (110, 'play_on')],
             [(110, 110, REFUSED)], 'r', 0, 1),
            ('without our side nothing is known', kick_in, [(110, 110, REFUSED)], None, 0, 1),
            ('refused in the set play itself', kick_in, [(105, 105, REFUSED)], 'l', 0, 1),
            ('three at three set plays\' ends',
             [(100, 'kick_in_r'), (110, 'play_on'), (300, 'corner_kick_r'), (320, 'play_on'),
              (500, 'free_kick_r'), (510, 'play_on')],
             [(109, 110, REFUSED), (320, 320, REFUSED), (510, 511, REFUSED)], 'l', 3, 0),
        ]
        for what, referee, says, side, known, errors in cases:
            with self.subTest(what):
                answers = self.judge(referee, says, side)
                self.assertEqual(answers['known'], {'(error %s)' % REFUSED: known} if known else {})
                self.assertEqual(answers['error'], {REFUSED: errors} if errors else {})

    def test_a_refusal_whose_say_the_record_does_not_hold_is_an_error(self):
        record, log = coach_game([(100, 'kick_in_r'), (110, 'play_on')], [(110, 110, REFUSED)])
        # The say's text is not the one the server recorded.
        log[0] = log[0].replace('6543', '6544')
        answers = match.apply_known_refusals(match.read_answers(log, 'coach'), record, 'l')
        self.assertEqual(answers['error'], {REFUSED: 1})
        # No say waiting for the answer at all.
        answers = match.apply_known_refusals(match.read_answers(log[1:], 'coach'), record, 'l')
        self.assertEqual(answers['error'], {REFUSED: 1})

    def test_answers_pair_with_the_says_in_the_order_sent(self):
        # Two says of the same text sent before the first answer was read:
        # the refusal answers the second, which reached the server after the
        # kick, the first was accepted before it.
        record, _ = coach_game([(100, 'kick_in_r'), (110, 'play_on')],
                               [(109, 110, 'ok', 'before'), (109, 110, REFUSED)])
        log = ['  0109. SendStr: %s\n' % info_say(109), '  0109. SendStr: %s\n' % info_say(109),
               '  0110. RecStr: (ok say)\n', '  0110. RecStr: (error %s)\n' % REFUSED]
        answers = match.apply_known_refusals(match.read_answers(log, 'coach'), record, 'l')
        self.assertEqual(answers['known'], {'(error %s)' % REFUSED: 1})
        self.assertEqual(answers['error'], {})

    def test_other_refusals_of_the_coachs_says_are_errors(self):
        freeform = ['  0111. SendStr: (say (freeform "T0123456789A"))\n',
                    '  0111. RecStr: (error said_too_many_freeform_messages)\n']
        answers = self.judge([(100, 'kick_in_r'), (110, 'play_on')], [(110, 110, REFUSED)], other=freeform)
        self.assertEqual(answers['known'], {'(error %s)' % REFUSED: 1})
        self.assertEqual(answers['error'], {'said_too_many_freeform_messages': 1})

    def test_our_side_from_the_game_record(self):
        rcg = ['ULG6\n', '(server_param (goal_width 14.02))\n', '(playmode 1 kick_off_l)\n',
               '(team 1 Zuvek Chasers 0 0)\n', '(team 78 Zuvek Chasers 1 0)\n']
        self.assertEqual(match.read_sides(rcg), ('Zuvek', 'Chasers'))
        self.assertIsNone(match.read_sides(rcg[:3]))


class RealGameCheckTest(unittest.TestCase):
    """The CI real-game test's check of the runner's summary."""

    @staticmethod
    def summary(coach_answers, player_log=()):
        players = [{'name': 'player-%d' % n, 'ours': True, 'unum': n, 'crashed': False, 'faults': [],
                    'sanitizer': False, 'silent_steps': 0,
                    'answers': match.read_answers(player_log if n == 7 else [])}
                   for n in range(1, 12)]
        coach = {'name': 'coach', 'ours': True, 'crashed': False, 'faults': [], 'sanitizer': False,
                 'answers': coach_answers}
        return {'game_ended': True, 'players_connected': list(range(1, 12)), 'coach_connected': True,
                'game_steps': 300, 'processes': players + [coach]}

    @staticmethod
    def coach_answers(referee, says, other=None):
        record, log = coach_game(referee, says, other=other)
        return match.apply_known_refusals(match.read_answers(log, 'coach'), record, 'l')

    def test_a_known_refusal_at_a_set_plays_end_passes_and_is_printed(self):
        summary = self.summary(self.coach_answers([(100, 'kick_in_r'), (110, 'play_on')], [(109, 110, REFUSED)]))
        self.assertEqual(match_real_server_test.check(summary), [])
        self.assertEqual(match_real_server_test.known_refusals(summary),
                         ['coach: (error said_too_many_info_messages) x1'])

    def test_three_known_refusals_at_three_set_plays_ends_pass(self):
        referee = [(100, 'kick_in_r'), (110, 'play_on'), (300, 'goal_kick_r'), (320, 'play_on'),
                   (500, 'offside_l'), (510, 'play_on')]
        summary = self.summary(self.coach_answers(referee, [(110, 110, REFUSED), (320, 321, REFUSED),
                                                            (510, 510, REFUSED)]))
        self.assertEqual(match_real_server_test.check(summary), [])
        self.assertEqual(match_real_server_test.known_refusals(summary),
                         ['coach: (error said_too_many_info_messages) x3'])

    def test_a_refusal_in_play_on_fails(self):
        summary = self.summary(self.coach_answers([(100, 'kick_in_r'), (110, 'play_on')],
                                                  [(109, 110, REFUSED), (150, 150, REFUSED)]))
        failures = match_real_server_test.check(summary)
        self.assertEqual(len(failures), 1)
        self.assertIn("coach: the server answered with errors {'said_too_many_info_messages': 2}", failures[0])

    def test_every_warning_fails(self):
        coach = self.coach_answers([], [], other=[
            '  0012. SendStr: (change_player_type 11 5)\n',
            '  0012. Skipping message with unknown header: (warning no_such_player)\n'])
        player = ['  0500. Skipping message with unknown header: (warning cannot_sub_while_playon)\n']
        summary = self.summary(coach, player)
        failures = match_real_server_test.check(summary)
        self.assertEqual(len(failures), 2, failures)
        self.assertIn("player-7: the server answered with warnings {'cannot_sub_while_playon': 1}", failures)
        self.assertIn("coach: the server answered with warnings {'no_such_player': 1}", failures)
        # The runner's summary counts them.
        self.assertEqual(match.answer_totals(summary['processes']),
                         {'answers_error': 0, 'answers_warning': 2, 'answers_known': 0})

    def test_every_other_error_fails(self):
        coach = self.coach_answers([(100, 'kick_in_r'), (110, 'play_on')], [(110, 110, REFUSED)], other=[
            '  0111. RecStr: (error said_too_many_freeform_messages)\n'])
        failures = match_real_server_test.check(self.summary(coach))
        self.assertEqual(failures, ["coach: the server answered with errors {'said_too_many_freeform_messages': 1}"])


class RealGameSetUpTest(unittest.TestCase):
    def test_without_the_chasers_beside_the_project_the_real_game_is_skipped_like_without_a_server(self):
        # A copy of the test and the runner in a project folder with nothing
        # beside it but a server (a stand-in: nothing may start it).
        import shutil
        import subprocess
        import tempfile
        here = os.path.dirname(os.path.abspath(__file__))
        with tempfile.TemporaryDirectory() as top:
            project = os.path.join(top, 'project')
            os.makedirs(os.path.join(project, 'tests', 'scripts'))
            os.makedirs(os.path.join(project, 'scripts'))
            shutil.copy(os.path.join(here, 'match_real_server_test.py'), os.path.join(project, 'tests', 'scripts'))
            shutil.copy(os.path.join(here, '..', '..', 'scripts', 'match.py'), os.path.join(project, 'scripts'))
            stand_in = os.path.join(top, 'stand-in')
            with open(stand_in, 'w') as f:
                f.write('#!/bin/sh\nexit 3\n')
            os.chmod(stand_in, 0o755)
            env = {k: v for k, v in os.environ.items() if k not in ('CI', 'RCSSSERVER')}
            command = [sys.executable, os.path.join(project, 'tests', 'scripts', 'match_real_server_test.py'),
                       stand_in, stand_in]
            for ci, status, words in ((None, 77, 'Skipped.'), ('1', 1, 'this is a failure of the set-up')):
                with self.subTest(CI=ci):
                    run = subprocess.run(command, env=dict(env, **({'CI': ci} if ci else {})), timeout=60,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                         universal_newlines=True)
                    self.assertEqual(run.returncode, status, run.stdout)
                    self.assertIn('No chasers at ../shared/tools/chasers.py', run.stdout)
                    self.assertIn(words, run.stdout)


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


# A stand-in for the server: it holds its player port, says the kick-off, and
# once the opponent has started (the last thing the runner starts before it
# waits for the server) it ends, leaving a child that holds its standard output
# and writes the game's last lines DELAY seconds later, as a server whose
# output is handed on by another process would. A child still waiting when the
# runner has ended dies on its write to the closed pipe.
LATE_SERVER = r"""#!/usr/bin/env python3
import os, socket, sys, time
DELAY = float(os.environ['LATE_SERVER_DELAY'])
port = next(int(a.split('=')[1]) for a in sys.argv[1:] if a.startswith('server::port='))
sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
sock.bind(('127.0.0.1', port))
sys.stdout.write('Kick_off_left\n')
sys.stdout.flush()
until = time.monotonic() + 60
while not os.path.exists('opponent-started') and time.monotonic() < until:
    time.sleep(0.02)
if os.fork() == 0:
    time.sleep(DELAY)
    os.write(1, b'Waiting after end of match\nGame Over\n')
os._exit(0)
"""


class ServerOutputEndTest(unittest.TestCase):
    def test_the_game_is_judged_once_the_servers_output_has_reached_its_end(self):
        # (the last lines' delay after the server's end, the runner's bound,
        # game ended, output read to its end, exit status)
        cases = [(0.5, 10.0, True, True, 0), (8.0, 1.0, False, False, 1)]
        import json
        import subprocess
        import tempfile
        for delay, bound, ended, read, status in cases:
            with self.subTest(delay=delay, bound=bound), tempfile.TemporaryDirectory() as top:
                server = os.path.join(top, 'server')
                program = os.path.join(top, 'program')
                run_dir = os.path.join(top, 'run')
                with open(server, 'w') as f:
                    f.write(LATE_SERVER)
                with open(program, 'w') as f:
                    f.write('#!/bin/sh\nexit 0\n')
                for path in (server, program):
                    os.chmod(path, 0o755)
                code = ('import sys; sys.path.insert(0, %r); import match; match.SERVER_OUTPUT_SECONDS = %r; '
                        'sys.exit(match.main(sys.argv[1:]))' % (os.path.dirname(match.__file__), bound))
                argv = [sys.executable, '-c', code, '--server', server, '--program', program,
                        '--opponent', 'touch %s' % os.path.join(run_dir, 'opponent-started'),
                        '--halves', '1', '--half-cycles', '10', '--run-dir', run_dir, '--no-logs']
                run = subprocess.run(argv, env=dict(os.environ, LATE_SERVER_DELAY=str(delay)), timeout=50,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     universal_newlines=True)
                self.assertEqual(run.returncode, status, run.stdout)
                self.assertIn('Game ended: %s;' % ('yes' if ended else 'NO'), run.stdout)
                self.assertEqual('did not reach its end within 1 s' in run.stdout, not read, run.stdout)
                with open(os.path.join(run_dir, 'summary.json')) as f:
                    summary = json.load(f)
                self.assertEqual((summary['game_ended'], summary['server_output_read']), (ended, read))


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
