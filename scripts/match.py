#!/usr/bin/env python3
"""Plays one match on the simulation server and prints its summary.

    python3 scripts/match.py [options]          (--help lists them)

Makes a fresh run folder (under the system's temporary folder unless --run-dir
names a new one; never inside the project folder), starts the server there on
free ports, connected to over loopback only, then our team as
scripts/start-team.sh does (the goalkeeper, players 2 to 11, the coach one
second later) and the opponent (by default the chasers). Every process runs in
the run folder with a copy of Configs/ whose main logs are switched on, so
everything it writes lands there. When the server has ended the game, our
processes must end by themselves (they stop after ten seconds without a word
from the server); whatever still runs is stopped. What the server printed is
judged only once its output has been read to its end (SERVER_OUTPUT_SECONDS at
most after the server's end; the summary says where that wait ran out). Then
one summary:

- the final score and the server's "connected" lines of our team;
- per process: its exit status, and whether it crashed (ended by a signal, a
  sanitizer report on its standard error, or the player's segmentation
  violation handler) or had to be stopped;
- per player: the commands the server recorded from it (its .rcl), the
  "(error ...)" and "(warning ...)" answers the server sent it (its main log),
  and the cycles after kick-off in which the server recorded nothing from it;
  the known refusal (KNOWN_REFUSAL: the coach's info message refused at the
  end of an opponents' set play, bounded by the server's record) is counted
  apart, not as an error; every other error and every warning counts;
- CPU time per cycle of our processes: each process's CPU time
  (/proc/PID/schedstat, nanoseconds on a CPU) is sampled every 100 ms of wall
  time, one cycle of the server in its normal mode; between kick-off and the
  end of the game each sample's difference to the one before, scaled to
  exactly 100 ms, is one cycle's CPU time; the mean and the 99th percentile
  (nearest rank) are over those.

The summary is also written as summary.json in the run folder. Exit status:
0 when every one of our processes ended by itself with status 0 and the game
ended, 1 when one of ours crashed, ended otherwise or had to be stopped, or the
game did not end in time, 2 when the match could not be set up.
"""
import argparse
import json
import math
import os
import random
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

PROJECT_DIR = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
DEFAULT_SERVER = os.path.join(PROJECT_DIR, '..', 'shared', 'tools', 'rcssserver', 'rcssserver')
DEFAULT_CHASERS = os.path.join(PROJECT_DIR, '..', 'shared', 'tools', 'chasers.py')
DEFAULT_PROGRAM = os.path.join(PROJECT_DIR, 'build', 'zuvek')
LOOPBACK = '127.0.0.1'

CYCLE_SECONDS = 0.1
# The server's waits, in cycles: connecting, kick-off after all connected, exit after the end.
CONNECT_WAIT_CYCLES = 300
KICK_OFF_WAIT_CYCLES = 20
GAME_OVER_WAIT_CYCLES = 50
# In synchronous mode the server waits up to this long for every client's "(done)" each cycle.
SYNCH_CYCLE_SECONDS = 1.3
# Our processes stop after ten seconds without a message; this is how long the
# runner gives them after the server's exit before it stops them.
END_GRACE_SECONDS = 25.0
STOP_GRACE_SECONDS = 5.0
SERVER_START_SECONDS = 20.0
# Nothing is judged from the server's standard output before it has been read
# to its end: the pipe closes once the server and whatever else holds it have
# ended, and a server writing to a pipe may hand over its last lines only as it
# ends. The runner waits at most this long after the server's end for that.
SERVER_OUTPUT_SECONDS = 10.0
# Exit statuses of the runner.
EXIT_FAULT = 1
EXIT_SETUP = 2

SANITIZER_REPORT = re.compile(r'(?:ERROR|WARNING): \w*Sanitizer|SUMMARY: \w*Sanitizer|runtime error:')
SEGV_HANDLER_TEXT = 'Segmentation Violation Handler.'
RCL_LINE = re.compile(r'^(\d+),(\d+)\t(.*)$')
RCL_RECV = re.compile(r'^Recv (.+)_(\d+|Coach): (.*)$')
RCL_REFEREE = re.compile(r'^\(referee (\w+)\)')
# A server answer in a main log: the player logs unknown heads, the coach every message.
LOG_ANSWER = re.compile(r'(?:RecStr|Skipping message with unknown header): \((error|warning)\b\s*(.*?)\)?\s*$')
# The server's answers to a coach's say: accepted, or refused (the server
# answers every command in the order it received them).
SAY_SENT = re.compile(r'SendStr: (\(say\b.*?)\s*$')
SAY_ACCEPTED = re.compile(r'RecStr: \(ok say\)')
SAY_REFUSED = 'said_too_many_'
# The one server answer that is known and harmless, to the coach only, counted
# apart from the errors where the server's record bounds it (see
# judge_info_refusals). The server takes one coach info message per 300 cycles
# in play on, judged by the play mode when the say arrives; the coach says its
# marking plan in every cycle of the opponents' set play, and the say of the
# kick cycle can arrive just after play on began. The players drop a plan
# older than 5 cycles, so nothing is lost. Anywhere else the refusal is an
# error: a coach that said its plan in play on.
KNOWN_REFUSAL = 'said_too_many_info_messages'
# The opponents' set plays, by the referee's words (the side at their end):
# the side that takes the kick, or, for a fault, the side that committed it.
# These are the modes in which our coach says its marking plan.
SET_PLAYS_TAKEN_BY = ('free_kick', 'indirect_free_kick', 'kick_in', 'goal_kick', 'corner_kick')
SET_PLAYS_AFTER_FAULT_OF = ('offside', 'catch_fault', 'free_kick_fault', 'back_pass', 'foul_charge')
# A known refusal's say arrived in the cycle in which play on began or in the next one.
KNOWN_REFUSAL_CYCLES = 2
RCG_TEAMS = re.compile(r'^\(team \d+ (\S+) (\S+) ')
SERVER_CONNECTED = re.compile(r'A new \(v\d+\) (player|online coach|coach) \((.+?)(?: (\d+))?\) connected')
SERVER_TEAMS = re.compile(r"^\s*'(.*)' vs '?(.*?)'?\s*$")
SERVER_SCORE = re.compile(r'^\s*Score: (\d+) - (\d+)')
PLAYER_CONNECTED = re.compile(r'^Player (\d+) connected\.')


# ---------------------------------------------------------------- analysis

def count_commands(text):
    """The number of top-level parenthesised commands in one received datagram;
    parentheses inside double-quoted text (a say message) do not count."""
    depth = 0
    count = 0
    quoted = False
    for c in text:
        if quoted:
            if c == '"':
                quoted = False
        elif c == '"':
            quoted = True
        elif c == '(':
            if depth == 0:
                count += 1
            depth += 1
        elif c == ')' and depth > 0:
            depth -= 1
    return count


def percentile(values, fraction):
    """Nearest-rank percentile of a list of numbers; None for an empty list."""
    if not values:
        return None
    ordered = sorted(values)
    rank = max(1, math.ceil(fraction * len(ordered)))
    return ordered[rank - 1]


def read_rcl(lines, team):
    """Reads the server's command record (.rcl lines) for team `team`.

    Returns a dict: commands and datagrams per uniform number (and 'Coach'),
    the steps (cycle, stop-cycle) at which each of our players was heard, the
    referee's play modes with their steps, the highest stop-cycle seen in
    each cycle, the steps in which any client (of either team) was heard, and
    our coach's says in the order received: (step, text, the number of
    referee lines before it)."""
    commands = {}
    datagrams = {}
    heard = {}
    referee = []
    max_stop = {}
    spoken = set()
    coach_says = []
    for line in lines:
        m = RCL_LINE.match(line.rstrip('\n'))
        if not m:
            continue
        step = (int(m.group(1)), int(m.group(2)))
        if max_stop.get(step[0], -1) < step[1]:
            max_stop[step[0]] = step[1]
        body = m.group(3)
        r = RCL_REFEREE.match(body)
        if r:
            referee.append((step, r.group(1)))
            continue
        recv = RCL_RECV.match(body)
        if recv:
            spoken.add(step)
        if not recv or recv.group(1) != team:
            continue
        who = recv.group(2)
        who = who if who == 'Coach' else int(who)
        commands[who] = commands.get(who, 0) + count_commands(recv.group(3))
        datagrams[who] = datagrams.get(who, 0) + 1
        if who != 'Coach':
            heard.setdefault(who, set()).add(step)
        elif recv.group(3).startswith('(say'):
            coach_says.append((step, recv.group(3).strip(), len(referee)))
    return {'commands': commands, 'datagrams': datagrams, 'heard': heard, 'referee': referee,
            'max_stop': max_stop, 'spoken': spoken, 'coach_says': coach_says}


def read_sides(lines):
    """The (left, right) team names of the server's game record (.rcg lines),
    from its first team line; None when there is none."""
    for line in lines:
        m = RCG_TEAMS.match(line)
        if m:
            return m.group(1), m.group(2)
    return None


def opponents_set_play(mode, side):
    """Whether the referee's play mode `mode` gives the opponents of side
    `side` ('l' or 'r') a set play."""
    name, _, at = mode.rpartition('_')
    other = {'l': 'r', 'r': 'l'}.get(side)
    return (name in SET_PLAYS_TAKEN_BY and at == other) or (name in SET_PLAYS_AFTER_FAULT_OF and at == side)


def judge_info_refusals(refused, record, side):
    """Which of the coach's refused info messages are the known refusal. The
    refused says are given in the order refused as [text, k]: the k-th say
    (from 0) of that text the coach sent (None where no say could be
    matched); `record` is read_rcl's, `side` ours ('l', 'r' or None). A
    refusal is known when the server's record holds its say, the say
    arrived in the cycle in which play on began after an opponents' set play
    (after the referee's "play_on" line: the server changes the mode as the
    kick arrives, within the cycle) or in the next one, and no other refusal
    fell in the same stretch of play on. Returns one verdict (True: known)
    per refusal."""
    says = record['coach_says']
    referee = record['referee']
    placed = []
    for refusal in refused:
        same = [say for say in says if refusal and say[1] == refusal[0]]
        if not refusal or refusal[1] >= len(same):
            placed.append(None)
            continue
        step, _, before = same[refusal[1]]
        mode = before - 1
        bounded = (mode >= 1 and referee[mode][1] == 'play_on' and opponents_set_play(referee[mode - 1][1], side)
                   and 0 <= step[0] - referee[mode][0][0] < KNOWN_REFUSAL_CYCLES)
        placed.append((mode, bounded))
    per_stretch = {}
    for p in placed:
        if p:
            per_stretch[p[0]] = per_stretch.get(p[0], 0) + 1
    return [bool(p and p[1] and per_stretch[p[0]] == 1) for p in placed]


def game_steps(record):
    """The steps of the game after kick-off: from the step after the first
    kick-off to the step before the end ("time_over"; the last step seen when
    there is none), the stopped steps of each cycle up to the highest one the
    record shows. The last stopped step of a cycle is left out when it holds
    the referee's word alone: the server announces the kick-off after a goal
    at such a step and starts the clock at once, so no client speaks in it.
    Empty when there was no kick-off."""
    kick_off = next((step for step, mode in record['referee'] if mode.startswith('kick_off_')), None)
    if kick_off is None:
        return []
    max_stop = record['max_stop']
    announced = set(step for step, mode in record['referee'])
    end = next((step for step, mode in record['referee'] if mode == 'time_over'), None)
    if end is None:
        last = max(max_stop)
        end = (last, max_stop[last] + 1)
    steps = []
    for cycle in range(kick_off[0], end[0] + 1):
        last_stop = max_stop.get(cycle, 0)
        for stop in range(0, last_stop + 1):
            step = (cycle, stop)
            if stop > 0 and stop == last_stop and step in announced and step not in record['spoken']:
                continue
            if kick_off < step < end:
                steps.append(step)
    return steps


def silent_steps(record, steps, players):
    """Per uniform number of `players`, the game steps in which the server
    recorded nothing from it."""
    return {unum: [s for s in steps if s not in record['heard'].get(unum, set())] for unum in players}


def format_steps(steps, game, limit=12):
    """Some of the game's steps as short text: runs of steps that follow each
    other in the game (`game`, the list of all its steps) as FIRST-LAST, a
    play cycle as CYCLE, a stopped step as CYCLE.STOP; at most `limit` runs,
    then the number of runs left out."""
    order = {step: k for k, step in enumerate(game)}
    runs = []
    for step in steps:
        if runs and step in order and runs[-1][1] in order and order[step] == order[runs[-1][1]] + 1:
            runs[-1][1] = step
        else:
            runs.append([step, step])

    def name(step):
        return '%d' % step[0] if step[1] == 0 else '%d.%d' % step

    texts = [name(a) if a == b else '%s-%s' % (name(a), name(b)) for a, b in runs]
    more = len(texts) - limit
    return ', '.join(texts[:limit]) + (' and %d more' % more if more > 0 else '')


def read_answers(lines, process='player'):
    """The server's "(error ...)" and "(warning ...)" answers in the main log of
    one process ('coach' or a player): {'error': {text: count}, 'warning':
    {text: count}, 'known': {answer: count}, 'info_refusals': [[say text,
    k]]}. Every answer counts here as an error or a warning; for the coach,
    'info_refusals' also lists the says refused with the known refusal's
    text, in order, each as its text and the number of says of the same text
    sent before it (the answers to its says are paired with the says in the
    order sent; None where no say was waiting for its answer), for
    apply_known_refusals to judge."""
    answers = {'error': {}, 'warning': {}, 'known': {}, 'info_refusals': []}
    waiting = []
    sent_before = {}
    for line in lines:
        if process == 'coach':
            sent = SAY_SENT.search(line)
            if sent:
                text = sent.group(1)
                waiting.append([text, sent_before.get(text, 0)])
                sent_before[text] = sent_before.get(text, 0) + 1
                continue
            if SAY_ACCEPTED.search(line):
                if waiting:
                    waiting.pop(0)
                continue
        m = LOG_ANSWER.search(line)
        if m:
            kind, text = m.group(1), m.group(2).strip() or '(none)'
            answers[kind][text] = answers[kind].get(text, 0) + 1
            if process == 'coach' and kind == 'error' and text.startswith(SAY_REFUSED):
                say = waiting.pop(0) if waiting else None
                if text == KNOWN_REFUSAL:
                    answers['info_refusals'].append(say)
    return answers


def apply_known_refusals(answers, record, side):
    """Moves the coach's refusals that judge_info_refusals finds known from
    its errors to 'known' (as the whole answer, "(error text)")."""
    verdicts = judge_info_refusals(answers['info_refusals'], record, side)
    known = sum(verdicts)
    if known:
        left = answers['error'][KNOWN_REFUSAL] - known
        if left:
            answers['error'][KNOWN_REFUSAL] = left
        else:
            del answers['error'][KNOWN_REFUSAL]
        whole = '(error %s)' % KNOWN_REFUSAL
        answers['known'][whole] = answers['known'].get(whole, 0) + known
    return answers


def read_server_output(text, team):
    """The score (ours, theirs), our side and the server's "connected" lines of
    our team from the server's standard output."""
    result = {'players_connected': [], 'coach_connected': False, 'score': None, 'side': None, 'teams': None}
    left = right = None
    for line in text.splitlines():
        c = SERVER_CONNECTED.search(line)
        if c and c.group(2) == team:
            if c.group(1) == 'player':
                result['players_connected'].append(int(c.group(3)))
            else:
                result['coach_connected'] = True
        t = SERVER_TEAMS.match(line)
        if t:
            left, right = t.group(1), t.group(2)
            result['teams'] = [left, right]
        s = SERVER_SCORE.match(line)
        if s and left is not None:
            score = (int(s.group(1)), int(s.group(2)))
            if left == team:
                result['side'], result['score'] = 'l', score
            elif right == team:
                result['side'], result['score'] = 'r', (score[1], score[0])
    return result


def cpu_per_cycle(samples, start, end, cycle_seconds=CYCLE_SECONDS):
    """One process's CPU time per cycle in milliseconds, from its samples
    [(wall seconds, CPU nanoseconds)]: each difference of two following
    samples that both lie in [start, end], scaled to one cycle of wall time.
    Returns (per-cycle values, mean); mean is None without any value."""
    values = []
    total_cpu = 0.0
    total_wall = 0.0
    inside = [s for s in samples if start <= s[0] <= end]
    for (t0, c0), (t1, c1) in zip(inside, inside[1:]):
        wall = t1 - t0
        if wall <= 0:
            continue
        cpu_ms = (c1 - c0) / 1e6
        values.append(cpu_ms * cycle_seconds / wall)
        total_cpu += cpu_ms
        total_wall += wall
    mean = total_cpu * cycle_seconds / total_wall if total_wall > 0 else None
    return values, mean


def process_verdict(process):
    """Whether one of our processes crashed, and whether it is a fault at all:
    (crashed, reasons). A fault is a crash, a status other than 0, or having
    had to be stopped by the runner."""
    reasons = []
    code = process.get('returncode')
    if code is None:
        reasons.append('did not end')
    elif code < 0:
        reasons.append('signal %s' % signal_name(-code))
    if process.get('sanitizer'):
        reasons.append('sanitizer report')
    if process.get('segv_handler'):
        reasons.append('segmentation violation handler')
    crashed = bool(reasons)
    if process.get('stopped_by_runner'):
        reasons.append('stopped by the runner')
    if code is not None and code > 0:
        reasons.append('status %d' % code)
    return crashed, reasons


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return str(number)


# ---------------------------------------------------------------- set-up

def find_free_ports(count=3, tries=200):
    """A base port P such that P .. P+count-1 are free for UDP on every
    interface (the server binds them so), checked by binding each. The ports
    are released again at once, so a race with another program is possible:
    the caller retries when the server cannot bind."""
    for _ in range(tries):
        base = random.randint(20000, 60000 - count)
        held = []
        try:
            for port in range(base, base + count):
                s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                held.append(s)
                s.bind(('', port))
            return base
        except OSError:
            continue
        finally:
            for s in held:
                s.close()
    raise RuntimeError('no free UDP ports found')


def set_config(text, section, values):
    """The text of a configuration file with the keys of `values` set in
    [section] (added at its end when missing)."""
    out = []
    current = None
    pending = dict(values)

    def flush():
        for key, value in pending.items():
            out.append('%s = %s' % (key, value))
        pending.clear()

    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith('[') and stripped.endswith(']'):
            if current == section:
                flush()
            current = stripped[1:-1]
        elif current == section and '=' in stripped and not stripped.startswith('#'):
            key = stripped.split('=', 1)[0].strip()
            if key in pending:
                out.append('%s = %s' % (key, pending.pop(key)))
                continue
            if key in values:
                continue
        out.append(line)
    if current == section:
        flush()
    elif pending:
        out.append('[%s]' % section)
        flush()
    return '\n'.join(out) + '\n'


def prepare_configs(run_dir, logs):
    """Copies Configs/ into the run folder; our processes' main logs go to
    logs/ there when `logs` is true, and no other log file is written."""
    target = os.path.join(run_dir, 'Configs')
    shutil.copytree(os.path.join(PROJECT_DIR, 'Configs'), target)
    os.makedirs(os.path.join(run_dir, 'logs'), exist_ok=True)
    flag = 'True' if logs else 'False'
    for name, values in (('Agent.conf', {'LogToFile': flag, 'OffLogToFile': 'False', 'DrawLogToFile': 'False',
                                         'OutputLogAddress': 'logs', 'DrawLogAddress': 'logs'}),
                         ('Coach.conf', {'LogToFile': flag, 'OffLogToFile': 'False', 'OutputLogAddress': 'logs'})):
        path = os.path.join(target, name)
        with open(path) as f:
            text = f.read()
        with open(path, 'w') as f:
            f.write(set_config(text, 'AgentLog', values))


class Process:
    """One started process: its command, output files and how it ended."""

    def __init__(self, name, argv, run_dir, env=None, ours=True, cwd=None):
        self.name = name
        self.ours = ours
        self.out_path = os.path.join(run_dir, 'out', name + '.out')
        self.err_path = os.path.join(run_dir, 'out', name + '.err')
        self.stopped_by_runner = False
        with open(self.out_path, 'wb') as out, open(self.err_path, 'wb') as err:
            # A session of its own: a Ctrl-C at the terminal reaches the runner
            # only, which then stops everything in order.
            self.popen = subprocess.Popen(argv, cwd=cwd or run_dir, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                          env=env, start_new_session=True)
        self.pid = self.popen.pid
        self.samples = []

    def running(self):
        return self.popen.poll() is None

    def stop(self, first_signal=signal.SIGINT, grace=STOP_GRACE_SECONDS):
        """Asks the process's group to end with `first_signal`, then kills it."""
        if not self.running():
            return
        self.stopped_by_runner = True
        for sig, wait in ((first_signal, grace), (signal.SIGKILL, grace)):
            try:
                os.killpg(self.pid, sig)
            except ProcessLookupError:
                return
            try:
                self.popen.wait(timeout=wait)
                return
            except subprocess.TimeoutExpired:
                continue

    def sample(self, now):
        try:
            with open('/proc/%d/schedstat' % self.pid) as f:
                self.samples.append((now, int(f.read().split()[0])))
        except (OSError, ValueError, IndexError):
            pass


class Sampler(threading.Thread):
    """Samples our processes' CPU time every cycle of wall time."""

    def __init__(self, processes):
        super().__init__(daemon=True)
        self.processes = processes
        self.done = threading.Event()

    def run(self):
        start = time.monotonic()
        k = 0
        while not self.done.is_set():
            now = time.monotonic()
            for p in self.processes:
                if p.running():
                    p.sample(now)
            k += 1
            delay = start + k * CYCLE_SECONDS - time.monotonic()
            if delay < 0:
                k = int((time.monotonic() - start) / CYCLE_SECONDS) + 1
                delay = start + k * CYCLE_SECONDS - time.monotonic()
            self.done.wait(max(0.0, delay))


class ServerWatcher(threading.Thread):
    """Copies the server's standard output to server.out and notes when the
    game kicked off and ended (monotonic time)."""

    def __init__(self, stream, path):
        super().__init__(daemon=True)
        self.stream = stream
        self.path = path
        self.kick_off = None
        self.game_end = None

    def run(self):
        with open(self.path, 'w') as out:
            for raw in self.stream:
                line = raw.decode(errors='replace')
                out.write(line)
                out.flush()
                now = time.monotonic()
                if self.kick_off is None and line.startswith('Kick_off_'):
                    self.kick_off = now
                if self.game_end is None and line.startswith('Waiting after end of match'):
                    self.game_end = now


def server_arguments(args, port, run_dir):
    half_seconds = args.half_cycles // 10
    params = {
        'port': port, 'coach_port': port + 1, 'olcoach_port': port + 2,
        'auto_mode': 'true', 'kick_off_wait': KICK_OFF_WAIT_CYCLES, 'connect_wait': CONNECT_WAIT_CYCLES,
        'game_over_wait': GAME_OVER_WAIT_CYCLES, 'nr_normal_halfs': args.halves, 'half_time': half_seconds,
        'nr_extra_halfs': 0, 'penalty_shoot_outs': 'true' if args.penalties else 'false',
        'synch_mode': 'true' if args.synch else 'false',
        'game_log_dir': run_dir, 'text_log_dir': run_dir,
    }
    argv = ['server::%s=%s' % item for item in params.items()]
    if args.seed is not None:
        argv.append('player::random_seed=%d' % args.seed)
    return argv


def start_server(args, run_dir):
    """Starts the server on free ports; returns (popen, watcher, port)."""
    conf = os.path.join(run_dir, 'server-conf')
    os.makedirs(conf, exist_ok=True)
    # The server reads and writes its configuration files in RCSS_CONF_DIR.
    env = dict(os.environ, RCSS_CONF_DIR=conf)
    for attempt in range(5):
        port = find_free_ports()
        err = open(os.path.join(run_dir, 'out', 'server.err'), 'ab')
        popen = subprocess.Popen([args.server] + server_arguments(args, port, run_dir), cwd=run_dir,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err, env=env,
                                 start_new_session=True)
        err.close()
        watcher = ServerWatcher(popen.stdout, os.path.join(run_dir, 'out', 'server.out'))
        watcher.start()
        # The server is ready once it holds its player port (its standard
        # output says so only with the first client).
        ready_by = time.monotonic() + SERVER_START_SECONDS
        while popen.poll() is None and time.monotonic() < ready_by and not port_taken(port):
            time.sleep(0.05)
        if popen.poll() is None and port_taken(port):
            return popen, watcher, port
        stop_popen(popen)
        watcher.join(5)
    raise RuntimeError('the server did not start; see %s' % os.path.join(run_dir, 'out'))


def port_taken(port):
    """Whether a UDP socket of this machine is bound to `port`, read from
    /proc/net/udp so that the check itself never holds the port."""
    try:
        with open('/proc/net/udp') as f:
            next(f)
            for line in f:
                local = line.split()[1]
                if int(local.rsplit(':', 1)[1], 16) == port:
                    return True
    except (OSError, IndexError, ValueError, StopIteration):
        pass
    return False


def stop_popen(popen, grace=STOP_GRACE_SECONDS):
    for sig in (signal.SIGINT, signal.SIGKILL):
        if popen.poll() is not None:
            return
        try:
            os.killpg(popen.pid, sig)
        except ProcessLookupError:
            return
        try:
            popen.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass


def start_team(args, run_dir, port):
    """Our team in the order of scripts/start-team.sh."""
    base = [args.program, '--host', LOOPBACK, '--team', args.team]
    team = [Process('player-1', base + ['--player-port', str(port), '--goalie'], run_dir)]
    for k in range(2, 12):
        time.sleep(0.1)
        team.append(Process('player-%d' % k, base + ['--player-port', str(port)], run_dir))
    time.sleep(1)
    team.append(Process('coach', base + ['--coach', '--coach-port', str(port + 2)], run_dir))
    return team


def start_opponent(args, run_dir, port, seconds):
    if args.opponent:
        words = {'host': LOOPBACK, 'port': str(port), 'team': args.opponent_team, 'seconds': str(int(seconds)),
                 'coach_port': str(port + 2)}
        # The command is split like a shell would, but no shell runs it: the
        # placeholders are replaced word by word. It runs in the project
        # folder, so that a relative path such as scripts/start-team.sh names
        # the project's file (its output still goes to the run folder).
        argv = [w.format(**words) for w in shlex.split(args.opponent)]
        return Process('opponent', argv, run_dir, ours=False, cwd=PROJECT_DIR)
    argv = [sys.executable, args.chasers, '--host', LOOPBACK, '--port', str(port), '--team', args.opponent_team,
            '--seconds', str(int(seconds))]
    return Process('opponent', argv, run_dir, ours=False)


# After a goal the server's clock stands still for this many steps before
# the kick-off; the time limit allows for this many goals in a game (a
# one-sided game against the chasers has brought 21).
GOAL_STOP_STEPS = 50
STOPPED_GOALS = 60

# The longest shoot-out the server's defaults allow: five kicks a side and
# five extra ones, each at most its waits (10 before the setup, 70 of setup,
# 10 ready, 150 taken).
PENALTY_SHOOT_OUT_CYCLES = 2 * (5 + 5) * (10 + 70 + 10 + 150)


def game_time_limit(args):
    cycles = args.halves * args.half_cycles + CONNECT_WAIT_CYCLES + KICK_OFF_WAIT_CYCLES * (args.halves + 1) \
        + GAME_OVER_WAIT_CYCLES
    if args.penalties:
        cycles += PENALTY_SHOOT_OUT_CYCLES
    per_cycle = SYNCH_CYCLE_SECONDS if args.synch else CYCLE_SECONDS
    # The clock stands still for 50 steps after every goal.
    cycles += STOPPED_GOALS * GOAL_STOP_STEPS
    return cycles * per_cycle * 1.2 + 30


# ---------------------------------------------------------------- the match

def play(args, run_dir):
    os.makedirs(os.path.join(run_dir, 'out'))
    prepare_configs(run_dir, not args.no_logs)
    limit = args.time_limit or game_time_limit(args)
    server = watcher = None
    team = []
    opponent = None
    sampler = None
    deadline = time.monotonic() + limit
    result = {'run_dir': run_dir, 'game_ended': False}
    try:
        server, watcher, port = start_server(args, run_dir)
        result['port'] = port
        team = start_team(args, run_dir, port)
        sampler = Sampler(team)
        sampler.start()
        opponent = start_opponent(args, run_dir, port, limit)
        game_seconds = args.halves * args.half_cycles * (SYNCH_CYCLE_SECONDS if args.synch else CYCLE_SECONDS)
        print('Server on loopback ports %d to %d; our team and the opponent started. The game takes about %.0f '
              'minutes of wall time (at most %.0f).' % (port, port + 2, game_seconds / 60 + 1, limit / 60),
              flush=True)
        in_time = False
        try:
            server.wait(timeout=max(1.0, deadline - time.monotonic()))
            in_time = True
        except subprocess.TimeoutExpired:
            print('The game did not end within %.0f s; stopping everything.' % limit, file=sys.stderr)
        stop_popen(server)
        server_end = time.monotonic()
        result['server_output_read'] = read_to_end(watcher, server_end + SERVER_OUTPUT_SECONDS)
        result['game_ended'] = in_time and watcher.game_end is not None
        # Our processes end by themselves once the server is silent.
        for p in team:
            try:
                p.popen.wait(timeout=max(0.1, server_end + END_GRACE_SECONDS - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
        for p in team:
            p.stop()
        try:
            opponent.popen.wait(timeout=max(0.1, server_end + END_GRACE_SECONDS - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
        opponent.stop(signal.SIGTERM)
    finally:
        if sampler:
            sampler.done.set()
            sampler.join(2)
        for p in team + ([opponent] if opponent else []):
            p.stop(signal.SIGKILL, 2)
        if server is not None:
            stop_popen(server)
        if watcher is not None and 'server_output_read' not in result:
            read_to_end(watcher, time.monotonic() + SERVER_OUTPUT_SECONDS)
    result['watch'] = {'kick_off': watcher.kick_off, 'game_end': watcher.game_end}
    return summarise(args, run_dir, team, opponent, watcher, result)


def read_to_end(watcher, until):
    """Waits, until the monotonic time `until` at most, for the watcher to
    read the server's output to its end; returns whether it did."""
    watcher.join(max(0.0, until - time.monotonic()))
    return not watcher.is_alive()


def summarise(args, run_dir, team, opponent, watcher, result):
    with open(os.path.join(run_dir, 'out', 'server.out'), errors='replace') as f:
        server_out = read_server_output(f.read(), args.team)
    result.update(server_out)

    rcl_files = sorted(f for f in os.listdir(run_dir) if f.endswith('.rcl'))
    record = read_rcl([], args.team)
    if rcl_files:
        with open(os.path.join(run_dir, rcl_files[-1]), errors='replace') as f:
            record = read_rcl(f, args.team)
    steps = game_steps(record)
    result['game_steps'] = len(steps)
    # Our side from the server's game record, else from its printed result.
    side = result.get('side')
    rcg_files = sorted(f for f in os.listdir(run_dir) if f.endswith('.rcg'))
    if rcg_files:
        with open(os.path.join(run_dir, rcg_files[-1]), errors='replace') as f:
            teams = read_sides(f)
        if teams and args.team in teams:
            side = 'l' if teams[0] == args.team else 'r'

    processes = []
    start = watcher.kick_off
    end = watcher.game_end
    pooled = []
    for p in team + ([opponent] if opponent else []):
        with open(p.out_path, errors='replace') as f:
            out = f.read()
        with open(p.err_path, errors='replace') as f:
            err = f.read()
        entry = {'name': p.name, 'ours': p.ours, 'pid': p.pid, 'returncode': p.popen.returncode,
                 'stopped_by_runner': p.stopped_by_runner, 'sanitizer': bool(SANITIZER_REPORT.search(err)),
                 'segv_handler': SEGV_HANDLER_TEXT in out}
        for line in out.splitlines():
            pm = PLAYER_CONNECTED.match(line)
            if pm:
                entry['unum'] = int(pm.group(1))
        entry['crashed'], entry['faults'] = process_verdict(entry)
        if p.ours:
            if start is not None and end is not None:
                values, mean = cpu_per_cycle(p.samples, start, end)
                entry['cpu_mean_ms'] = mean
                entry['cpu_p99_ms'] = percentile(values, 0.99)
                entry['cpu_cycles'] = len(values)
                if p.name != 'coach':
                    pooled.extend(values)
            log = log_name(args.team, entry.get('unum'), p.name == 'coach')
            entry['log'] = log
            path = os.path.join(run_dir, 'logs', log) if log else None
            if path and os.path.exists(path):
                with open(path, errors='replace') as f:
                    entry['answers'] = read_answers(f, 'coach' if p.name == 'coach' else 'player')
                if p.name == 'coach':
                    apply_known_refusals(entry['answers'], record, side)
            else:
                entry['answers'] = None
        processes.append(entry)
    result['processes'] = processes
    players = [e for e in processes if e['ours'] and e['name'] != 'coach']
    unums = [e['unum'] for e in players if 'unum' in e]
    silent = silent_steps(record, steps, unums)
    for e in players:
        if 'unum' in e:
            e['commands'] = record['commands'].get(e['unum'], 0)
            e['datagrams'] = record['datagrams'].get(e['unum'], 0)
            e['silent_steps'] = len(silent[e['unum']])
    coach = next((e for e in processes if e['name'] == 'coach'), None)
    if coach:
        coach['commands'] = record['commands'].get('Coach', 0)
        coach['datagrams'] = record['datagrams'].get('Coach', 0)
    any_silent = sorted(set(s for steps_of in silent.values() for s in steps_of))
    result['silent_any'] = [list(s) for s in any_silent]
    result['cpu_players_mean_ms'] = (sum(pooled) / len(pooled)) if pooled else None
    result['cpu_players_p99_ms'] = percentile(pooled, 0.99)
    ours = [e for e in processes if e['ours']]
    result['ours_failed'] = [e['name'] for e in ours if e['faults']]
    result.update(answer_totals(ours))
    result['ours_crashed'] = [e['name'] for e in ours if e['crashed']]
    return result, any_silent, steps


def answer_totals(processes):
    """The server's answers to the given processes, summed by kind:
    {'answers_error': n, 'answers_warning': n, 'answers_known': n}."""
    return {'answers_%s' % kind: sum(sum((e.get('answers') or {}).get(kind, {}).values()) for e in processes)
            for kind in ('error', 'warning', 'known')}


def log_name(team, unum, coach):
    if coach:
        return team + 'C.log'
    if unum is None:
        return None
    return '%s%s.log' % (team, str(unum) if unum < 10 else chr(unum + 55))


def print_summary(result, any_silent, steps, out=sys.stdout):
    w = out.write
    w('Match summary (run folder %s)\n' % result['run_dir'])
    teams = result.get('teams')
    if result.get('score'):
        ours, theirs = result['score']
        w('Score: %s %d - %d %s (we played %s)\n' % (teams[0], ours if result['side'] == 'l' else theirs,
                                                   theirs if result['side'] == 'l' else ours, teams[1],
                                                   'left' if result['side'] == 'l' else 'right'))
    else:
        w('Score: unknown (the server printed no result)\n')
    w('Game ended: %s; steps after kick-off: %d\n' % ('yes' if result['game_ended'] else 'NO', result['game_steps']))
    if not result.get('server_output_read', True):
        w('The server\'s output did not reach its end within %.0f s of the server\'s end (something still holds '
          'it): what the summary reads from it is what arrived until then\n' % SERVER_OUTPUT_SECONDS)
    w('Server saw connected: %d players%s, coach %s\n' % (
        len(result['players_connected']),
        ' (' + ' '.join(str(n) for n in sorted(result['players_connected'])) + ')' if result['players_connected'] else '',
        'yes' if result['coach_connected'] else 'NO'))
    w('\n%-9s %4s %6s %8s %9s %7s %7s %9s %8s  %s\n' % ('process', 'unum', 'status', 'commands', 'datagrams',
                                                       'errors', 'warns', 'silent', 'cpu ms', 'crash / faults'))
    for e in result['processes']:
        status = 'none' if e['returncode'] is None else (str(e['returncode']) if e['returncode'] >= 0
                                                         else signal_name(-e['returncode']))
        answers = e.get('answers')
        errors = sum(answers['error'].values()) if answers else None
        warns = sum(answers['warning'].values()) if answers else None
        cpu = ''
        if e.get('cpu_mean_ms') is not None:
            cpu = '%.2f/%.2f' % (e['cpu_mean_ms'], e['cpu_p99_ms'])
        crash = ('CRASH: ' if e['crashed'] else '') + ', '.join(e['faults']) if e['faults'] else ('no' if e['ours'] else '')
        w('%-9s %4s %6s %8s %9s %7s %7s %9s %8s  %s\n' % (
            e['name'], e.get('unum', ''), status, e.get('commands', ''), e.get('datagrams', ''),
            '' if not e['ours'] else ('?' if errors is None else errors),
            '' if not e['ours'] else ('?' if warns is None else warns),
            e.get('silent_steps', ''), cpu, crash))
    kinds = {}
    for e in result['processes']:
        for kind in ('error', 'warning'):
            for text, n in ((e.get('answers') or {}).get(kind, {})).items():
                kinds[(kind, text)] = kinds.get((kind, text), 0) + n
    if kinds:
        w('Server answers to us: %s\n' % ', '.join('(%s %s) x%d' % (k, t, n) for (k, t), n in sorted(kinds.items())))
    known = ['%s %s x%d' % (e['name'], text, n) for e in result['processes']
             for text, n in sorted(((e.get('answers') or {}).get('known', {})).items())]
    if known:
        w('Known refusals to us, not counted as errors: %s\n' % ', '.join(known))
    if 'answers_error' in result:
        w('Errors in the server\'s answers to us: %d; warnings: %d; known refusals: %d\n'
          % (result['answers_error'], result['answers_warning'], result['answers_known']))
    w('Cycles in which one of our players sent nothing: %d%s\n' % (
        len(any_silent), (': ' + format_steps(any_silent, steps)) if any_silent else ''))
    if result.get('cpu_players_mean_ms') is not None:
        w('Our players\' CPU time per cycle: mean %.3f ms, 99th percentile %.3f ms (cpu ms column: mean/p99)\n'
          % (result['cpu_players_mean_ms'], result['cpu_players_p99_ms']))
    crashed = result['ours_crashed']
    w('Crashes of our processes: %d%s\n' % (len(crashed), (' (' + ', '.join(crashed) + ')') if crashed else ''))
    failed = result['ours_failed']
    w('Our processes ended cleanly: %s\n' % ('yes' if not failed else 'NO: ' + ', '.join(failed)))


def parse_arguments(argv):
    ap = argparse.ArgumentParser(description='Plays one match of our team on the simulation server and prints its '
                                             'summary.')
    ap.add_argument('--halves', type=int, default=2, help='number of halves (default 2)')
    ap.add_argument('--half-cycles', type=int, default=3000,
                    help='cycles of one half, a multiple of 10 (default 3000)')
    ap.add_argument('--synch', action='store_true',
                    help="the server's synchronous mode (our players send no \"(done)\": every cycle then "
                         "waits for the server's limit)")
    ap.add_argument('--seed', type=int, help="seed of the server's heterogeneous player types")
    ap.add_argument('--penalties', action='store_true',
                    help='a penalty shoot-out after a drawn game (the server\'s penalty mode; a short game, '
                         'e.g. --halves 1 --half-cycles 10, is most likely drawn)')
    ap.add_argument('--program', default=DEFAULT_PROGRAM, help='our program (default build/zuvek)')
    ap.add_argument('--team', default='Zuvek', help='our team name (default Zuvek)')
    ap.add_argument('--opponent', help='command line of another opponent; {host}, {port}, {coach_port}, {team} '
                                       'and {seconds} are replaced (default: the chasers)')
    ap.add_argument('--opponent-team', default='Chasers', help='team name given to the opponent (default Chasers)')
    ap.add_argument('--server', default=os.environ.get('RCSSSERVER') or DEFAULT_SERVER,
                    help='the server program (default $RCSSSERVER or ../shared/tools/rcssserver/rcssserver)')
    ap.add_argument('--chasers', default=DEFAULT_CHASERS, help='the chasers script')
    ap.add_argument('--run-dir', help='a new folder for everything the match writes (default: a fresh one in the '
                                      'temporary folder)')
    ap.add_argument('--no-logs', action='store_true',
                    help="our processes write no main log (then the server's answers to them are not counted)")
    ap.add_argument('--time-limit', type=float, help='seconds before everything is stopped (default: from the '
                                                     'game length)')
    args = ap.parse_args(argv)
    if args.halves < 1 or args.half_cycles < 10 or args.half_cycles % 10 != 0:
        ap.error('--halves must be at least 1 and --half-cycles a positive multiple of 10')
    return args


def make_run_dir(requested):
    if requested is None:
        return tempfile.mkdtemp(prefix='zuvek-match-')
    path = os.path.realpath(requested)
    if path == PROJECT_DIR or path.startswith(PROJECT_DIR + os.sep):
        raise RuntimeError('the run folder must lie outside the project folder')
    if os.path.exists(path) and os.listdir(path):
        raise RuntimeError('the run folder %s is not empty' % path)
    os.makedirs(path, exist_ok=True)
    return path


def main(argv=None):
    args = parse_arguments(sys.argv[1:] if argv is None else argv)
    for path, what in ((args.server, 'server'), (args.program, 'program')):
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            print('No %s at %s.' % (what, path), file=sys.stderr)
            return EXIT_SETUP
    if not args.opponent and not os.path.isfile(args.chasers):
        print('No chasers at %s; give --chasers or --opponent.' % args.chasers, file=sys.stderr)
        return EXIT_SETUP
    args.server = os.path.realpath(args.server)
    args.program = os.path.realpath(args.program)
    args.chasers = os.path.realpath(args.chasers)

    # SIGTERM ends the runner like Ctrl-C, through the clean-up of play.
    def interrupted(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, interrupted)
    try:
        run_dir = make_run_dir(args.run_dir)
        print('Run folder: %s' % run_dir, flush=True)
        result, any_silent, steps = play(args, run_dir)
    except RuntimeError as e:
        print('Match not played: %s' % e, file=sys.stderr)
        return EXIT_SETUP
    except KeyboardInterrupt:
        print('Interrupted; everything started was stopped.', file=sys.stderr)
        return EXIT_FAULT
    with open(os.path.join(run_dir, 'summary.json'), 'w') as f:
        json.dump(result, f, indent=1, default=list)
    print_summary(result, any_silent, steps)
    return EXIT_FAULT if result['ours_failed'] or not result['game_ended'] else 0


if __name__ == '__main__':
    sys.exit(main())
