#!/usr/bin/env python3
"""Checks that every #include "..." of the source folders points down the
house: a file may include its own folder and the folders below it, never one
above. The floors, from the ground up:

    foundation/ sharedstate/ worldmodel/ agent/ skills/ attack/ defence/
    decision/ coach/

Two arrows go up by design and are the only ones allowed: AdvancedAgent
calls the body decision (agent/AdvancedAgent.* -> decision/BodyDecision.h),
and the program's entry, agent/main.cpp, builds a player or a coach.

    python3 scripts/check-layers.py [SOURCE_ROOT]

Prints one line per upward include (file:line: the include) and exits with 1
when there is any, 0 otherwise. SOURCE_ROOT defaults to the folder above
this script.
"""
import os
import re
import sys

FLOORS = ['foundation', 'sharedstate', 'worldmodel', 'agent', 'skills',
          'attack', 'defence', 'decision', 'coach']

# (file, pattern of what it may include above its floor), paths relative to
# the source root.
ALLOWED_UPWARD = [
    (re.compile(r'agent/AdvancedAgent\.(h|cpp)$'), re.compile(r'decision/BodyDecision\.h$')),
    (re.compile(r'agent/main\.cpp$'), re.compile(r'.*')),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def floor_of(path):
    """The floor index of a path relative to the source root, or None."""
    top = path.split('/', 1)[0]
    return FLOORS.index(top) if top in FLOORS else None


def allowed(source, included):
    return any(src.match(source) and inc.match(included) for src, inc in ALLOWED_UPWARD)


def upward_includes(root):
    """Yields (file, line number, included path) for every upward include."""
    for floor in FLOORS:
        top = os.path.join(root, floor)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, name)
                source = os.path.relpath(full, root).replace(os.sep, '/')
                own = floor_of(source)
                with open(full, encoding='utf-8', errors='replace') as stream:
                    for number, line in enumerate(stream, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        included = match.group(1)
                        target = floor_of(included)
                        if target is None or target <= own or allowed(source, included):
                            continue
                        yield source, number, included


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = list(upward_includes(os.path.abspath(root)))
    for source, number, included in found:
        print('%s:%d: includes "%s", a floor above %s/' % (source, number, included, source.split('/', 1)[0]))
    if found:
        print('%d upward include(s); the floors from the ground up: %s' % (len(found), ' '.join(FLOORS)))
        return 1
    print('no upward include (floors from the ground up: %s)' % ' '.join(FLOORS))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
