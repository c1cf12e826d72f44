#!/usr/bin/env python3
"""The floors' check (scripts/check-layers.py) on a small tree of its own:
includes in quotes and in angle brackets, relative ones, and the two upward
arrows allowed by design, each with the verdict the layout asks for."""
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
    'check_layers', os.path.join(HERE, '..', '..', 'scripts', 'check-layers.py'))
check_layers = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(check_layers)

# (including file, include line, the file it names or None, whether it goes up
# a floor and is not allowed). The headers included exist in the tree.
CASES = [
    # Down or level: never reported.
    ('agent/Down.cpp', '#include "foundation/Base.h"', 'foundation/Base.h', False),
    ('agent/Down.cpp', '#include <foundation/Base.h>', 'foundation/Base.h', False),
    ('agent/Down.cpp', '#include "../foundation/Base.h"', 'foundation/Base.h', False),
    ('agent/Down.cpp', '#include "Own.h"', 'agent/Own.h', False),
    ('agent/Down.cpp', '#include <vector>', None, False),
    ('agent/Down.cpp', '#include <sys/time.h>', None, False),
    ('decision/Deciding.cpp', '#include "BodyDecision.h"', 'decision/BodyDecision.h', False),
    # Up, in every form.
    ('agent/Quoted.cpp', '#include "decision/Other.h"', 'decision/Other.h', True),
    ('agent/Angle.cpp', '#include <decision/Other.h>', 'decision/Other.h', True),
    ('agent/Angle.cpp', '#  include   <coach/Coach.h>  // spaced', 'coach/Coach.h', True),
    ('agent/Relative.cpp', '#include "../decision/Other.h"', 'decision/Other.h', True),
    ('agent/Relative.cpp', '#include "./../coach/Coach.h"', 'coach/Coach.h', True),
    ('agent/Relative.cpp', '#include "foundation/../decision/Other.h"', 'decision/Other.h', True),
    ('skills/Beside.cpp', '#include "../attack/Kick.h"', 'attack/Kick.h', True),
    # The body decision is the runtime's hook, from AdvancedAgent only.
    ('agent/AdvancedAgent.cpp', '#include "decision/BodyDecision.h"', 'decision/BodyDecision.h', False),
    ('agent/AdvancedAgent.h', '#include <decision/BodyDecision.h>', 'decision/BodyDecision.h', False),
    ('agent/AdvancedAgent.cpp', '#include "../decision/BodyDecision.h"', 'decision/BodyDecision.h', False),
    ('agent/AdvancedAgent.cpp', '#include "decision/Other.h"', 'decision/Other.h', True),
    ('agent/Relative.cpp', '#include "../decision/BodyDecision.h"', 'decision/BodyDecision.h', True),
    # The program's entry builds a player or a coach: coach/ and nothing else above.
    ('agent/main.cpp', '#include "coach/Coach.h"', 'coach/Coach.h', False),
    ('agent/main.cpp', '#include <coach/Coach.h>', 'coach/Coach.h', False),
    ('agent/main.cpp', '#include "../coach/Coach.h"', 'coach/Coach.h', False),
    ('agent/main.cpp', '#include "decision/Other.h"', 'decision/Other.h', True),
    ('agent/main.cpp', '#include <attack/Kick.h>', 'attack/Kick.h', True),
    ('skills/main.cpp', '#include "coach/Coach.h"', 'coach/Coach.h', True),
]

HEADERS = ['foundation/Base.h', 'agent/Own.h', 'attack/Kick.h', 'decision/BodyDecision.h', 'decision/Other.h',
           'coach/Coach.h']


def write_tree(root, cases):
    """Writes the cases' files under root, one include per line in the order
    given; returns {(file, line number): case}."""
    lines = {}
    for path in HEADERS:
        lines.setdefault(path, [])
    where = {}
    for case in cases:
        text = lines.setdefault(case[0], [])
        text.append(case[1])
        where[(case[0], len(text))] = case
    for path, text in lines.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), 'w') as f:
            f.write(''.join(line + '\n' for line in text) or '#pragma once\n')
    return where


def run_main(root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = check_layers.main(['check-layers.py', root])
    return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_every_form_of_include_gets_its_verdict(self):
        with tempfile.TemporaryDirectory() as root:
            where = write_tree(root, CASES)
            found = set(found[:2] for found in check_layers.upward_includes(root))
            for key, case in sorted(where.items()):
                with self.subTest(file=case[0], include=case[1]):
                    self.assertEqual(key in found, case[3], 'reported as upward' if key in found else 'not reported')
            self.assertEqual(found, set(key for key, case in where.items() if case[3]))

    def test_the_included_path_is_read_as_the_compiler_finds_it(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, [])
            for source, line, named, _ in CASES:
                with self.subTest(file=source, include=line):
                    match = check_layers.INCLUDE.match(line)
                    quoted = match.group(1) is not None
                    written = match.group(1) if quoted else match.group(2)
                    path = check_layers.resolve(root, source, written, quoted)
                    if named:
                        self.assertEqual(path, named)
                    else:
                        self.assertIsNone(check_layers.floor_of(path))
            # Beside the file first, then from the root; nothing outside the root.
            self.assertEqual(check_layers.resolve(root, 'decision/X.cpp', 'Other.h', True), 'decision/Other.h')
            self.assertEqual(check_layers.resolve(root, 'decision/X.cpp', 'Other.h', False), 'Other.h')
            self.assertEqual(check_layers.resolve(root, 'agent/X.cpp', '../../decision/Other.h', True), None)
            self.assertEqual(check_layers.resolve(root, 'agent/X.cpp', os.path.join(root, 'coach', 'Coach.h'), True),
                             'coach/Coach.h')

    def test_the_exit_status_and_the_lines_name_each_upward_include(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, [('agent/Relative.cpp', '#include <foundation/Base.h>', None, False),
                              ('agent/Relative.cpp', '#include "../decision/Other.h"', None, True),
                              ('agent/main.cpp', '#include <coach/Coach.h>', None, False)])
            status, out = run_main(root)
            self.assertEqual(status, 1)
            self.assertIn('agent/Relative.cpp:2: includes "../decision/Other.h" (decision/Other.h), '
                          'a floor above agent/', out)
            self.assertIn('1 upward include(s)', out)
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, [(source, line, named, up) for source, line, named, up in CASES if not up])
            status, out = run_main(root)
            self.assertEqual(status, 0, out)
            self.assertTrue(out.startswith('no upward include'), out)


if __name__ == '__main__':
    unittest.main()
