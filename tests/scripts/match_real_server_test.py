#!/usr/bin/env python3
"""A short real game: our team with its coach against the chasers on the real
simulation server, played by scripts/match.py with the program given (the
sanitizer build in the test suite).

    match_real_server_test.py PROGRAM [SERVER]

SERVER defaults to $RCSSSERVER, then ../shared/tools/rcssserver/rcssserver
beside the project. The opponent is the chasers, ../shared/tools/chasers.py
beside the project. Without the server or the chasers the test says so and
exits with 77 (skipped); with CI set in the environment a missing one is a
failure of the set-up instead, since CI always has both.

The game must show: all eleven players and the coach connected (the server's
own "connected" lines), none of our processes crashed (signal, sanitizer
report, segmentation violation handler), each ended by itself with status 0
after the game, no "(error ...)" and no "(warning ...)" answer of the server
to any of our processes, and each player sent commands in at least 95 % of
the cycles after kick-off. The runner's known refusal (its KNOWN_REFUSAL:
the coach's info message refused as play on began after an opponents' set
play, once per set play at most, as the server's record shows) is counted
apart and printed, and fails nothing.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT_DIR = os.path.realpath(os.path.join(HERE, '..', '..'))
RUNNER = os.path.join(PROJECT_DIR, 'scripts', 'match.py')
CHASERS = os.path.join(PROJECT_DIR, '..', 'shared', 'tools', 'chasers.py')
SKIPPED = 77
HALF_CYCLES = 300
MIN_ACTIVE_SHARE = 0.95
# Everything is stopped by the runner after this long; a 300-cycle game takes about a minute.
TIME_LIMIT_SECONDS = 240


def find_server(argv):
    for candidate in (argv[2] if len(argv) > 2 else None, os.environ.get('RCSSSERVER'),
                      os.path.join(PROJECT_DIR, '..', 'shared', 'tools', 'rcssserver', 'rcssserver')):
        if candidate and os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return os.path.realpath(candidate)
    return None


def known_refusals(summary):
    """The known refusals the runner counted apart, as texts."""
    return ['%s: %s x%d' % (p['name'], text, n) for p in summary['processes'] if p['ours']
            for text, n in sorted(((p.get('answers') or {}).get('known', {})).items())]


def check(summary):
    """The failed conditions, as texts; empty when the game passed."""
    failures = []
    if not summary['game_ended']:
        failures.append('the game did not end')
    if sorted(summary['players_connected']) != list(range(1, 12)):
        failures.append('the server saw these players of ours connect: %s' % sorted(summary['players_connected']))
    if not summary['coach_connected']:
        failures.append('the server saw no coach of ours connect')
    steps = summary['game_steps']
    if steps < HALF_CYCLES * 0.9:
        failures.append('only %d cycles after kick-off in the record' % steps)
    ours = [p for p in summary['processes'] if p['ours']]
    if len(ours) != 12:
        failures.append('%d processes of ours instead of 12' % len(ours))
    for p in ours:
        if p['crashed']:
            failures.append('%s crashed: %s' % (p['name'], ', '.join(p['faults'])))
        elif p['faults']:
            failures.append('%s did not end cleanly: %s' % (p['name'], ', '.join(p['faults'])))
        if p['sanitizer']:
            failures.append('%s: sanitizer report on its standard error' % p['name'])
        answers = p.get('answers')
        if answers is None:
            failures.append('%s: no main log to read the server\'s answers from' % p['name'])
        else:
            if answers['error']:
                failures.append('%s: the server answered with errors %s' % (p['name'], answers['error']))
            if answers['warning']:
                failures.append('%s: the server answered with warnings %s' % (p['name'], answers['warning']))
        if p['name'] != 'coach':
            if 'unum' not in p:
                failures.append('%s never reported its uniform number' % p['name'])
            elif steps and 1 - p['silent_steps'] / steps < MIN_ACTIVE_SHARE:
                failures.append('player %d sent nothing in %d of %d cycles after kick-off'
                                % (p['unum'], p['silent_steps'], steps))
    return failures


def main(argv):
    if len(argv) < 2:
        print('usage: match_real_server_test.py PROGRAM [SERVER]', file=sys.stderr)
        return 2
    program = argv[1]
    server = find_server(argv)
    missing = None
    if server is None:
        missing = ('No simulation server found (no RCSSSERVER, no ../shared/tools/rcssserver/rcssserver): '
                   'the real game is not played.')
    elif not os.path.isfile(CHASERS):
        missing = 'No chasers at ../shared/tools/chasers.py: the real game is not played.'
    if missing:
        if os.environ.get('CI'):
            print(missing + ' CI always has the server and the chasers: this is a failure of the set-up.')
            return 1
        print(missing + ' Skipped.')
        return SKIPPED

    run_dir = tempfile.mkdtemp(prefix='zuvek-match-test-')
    command = [sys.executable, RUNNER, '--program', program, '--server', server, '--halves', '1',
               '--half-cycles', str(HALF_CYCLES), '--run-dir', run_dir, '--time-limit', str(TIME_LIMIT_SECONDS)]
    print(' '.join(command), flush=True)
    runner = subprocess.Popen(command, stdin=subprocess.DEVNULL)
    try:
        returncode = runner.wait(timeout=TIME_LIMIT_SECONDS + 120)
    except subprocess.TimeoutExpired:
        # SIGTERM lets the runner stop everything it started.
        runner.terminate()
        try:
            runner.wait(timeout=60)
        except subprocess.TimeoutExpired:
            runner.kill()
        print('FAIL: the runner did not end in time (run folder %s)' % run_dir)
        return 1
    summary_path = os.path.join(run_dir, 'summary.json')
    if not os.path.exists(summary_path):
        print('FAIL: the runner ended with status %d and wrote no summary (run folder %s)'
              % (returncode, run_dir))
        return 1
    with open(summary_path) as f:
        summary = json.load(f)
    failures = check(summary)
    for text in known_refusals(summary):
        print('Known refusal, not a failure: ' + text)
    if returncode != 0 and not failures:
        failures.append('the runner ended with status %d' % returncode)
    if failures:
        print('FAIL (run folder %s kept):' % run_dir)
        for text in failures:
            print('  ' + text)
        return 1
    shutil.rmtree(run_dir, ignore_errors=True)
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
