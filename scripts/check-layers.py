#!/usr/bin/env python3
"""Checks that every include of the source folders points down the house: a
file may include its own folder and the folders below it, never one above.
The floors, from the ground up:

    foundation/ sharedstate/ worldmodel/ agent/ skills/ attack/ defence/
    decision/ coach/

Every include line counts, "..." and <...> alike. An included path is read
as the compiler finds it: a quoted one first beside the including file (so
"../decision/BodyDecision.h" in agent/ names decision/BodyDecision.h, and so
does "BodyDecision.h" in decision/), then, like every <...> one, from the
source root (the project's include folder); an absolute path is read
against the source root. Paths that lead outside the source root or into no
floor (system and library headers) are not checked.

Two arrows go up by design and are the only ones allowed: AdvancedAgent
calls the body decision (agent/AdvancedAgent.* -> decision/BodyDecision.h),
and the program's entry, agent/main.cpp, builds a player or a coach
(agent/main.cpp -> coach/; of the floors above its own, coach/ only).

    python3 scripts/check-layers.py [SOURCE_ROOT]

Prints one line per upward include (file:line: the include as written and
the file it names) and exits with 1 when there is any, 0 otherwise.
SOURCE_ROOT defaults to the folder above this script.
"""
import os
import posixpath
import re
import sys

FLOORS = ['foundation', 'sharedstate', 'worldmodel', 'agent', 'skills',
          'attack', 'defence', 'decision', 'coach']

# (file, what it may include above its floor), both paths relative to the
# source root, matched whole.
ALLOWED_UPWARD = [
    (re.compile(r'agent/AdvancedAgent\.(h|cpp)'), re.compile(r'decision/BodyDecision\.h')),
    (re.compile(r'agent/main\.cpp'), re.compile(r'coach/.+')),
]

# The opening and closing delimiters must agree: "..." or <...>.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def floor_of(path):
    """The floor index of a path relative to the source root, or None."""
    top = path.split('/', 1)[0]
    return FLOORS.index(top) if top in FLOORS else None


def resolve(root, source, written, quoted):
    """The path relative to the source root of the file that `source` (a path
    relative to the root) includes as `written`; None when it lies outside
    the root. A quoted include is looked for beside the including file first;
    a path that starts with "./" or "../" can only mean that place."""
    written = written.strip()
    if os.path.isabs(written):
        path = os.path.relpath(os.path.normpath(written), root).replace(os.sep, '/')
    elif quoted and (written.startswith(('./', '../')) or
                     os.path.isfile(os.path.join(root, posixpath.dirname(source), written))):
        path = posixpath.normpath(posixpath.join(posixpath.dirname(source), written))
    else:
        path = posixpath.normpath(written)
    return None if path == '..' or path.startswith('../') else path


def allowed(source, included):
    return any(src.fullmatch(source) and inc.fullmatch(included) for src, inc in ALLOWED_UPWARD)


def upward_includes(root):
    """Yields (file, line number, include as written, included path) for
    every upward include."""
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
                        quoted = match.group(1) is not None
                        written = match.group(1) if quoted else match.group(2)
                        included = resolve(root, source, written, quoted)
                        target = floor_of(included) if included else None
                        if target is None or target <= own or allowed(source, included):
                            continue
                        shown = ('"%s"' if quoted else '<%s>') % written
                        yield source, number, shown, included


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = list(upward_includes(os.path.abspath(root)))
    for source, number, shown, included in found:
        named = '' if shown[1:-1] == included else ' (%s)' % included
        print('%s:%d: includes %s%s, a floor above %s/' % (source, number, shown, named, source.split('/', 1)[0]))
    if found:
        print('%d upward include(s); the floors from the ground up: %s' % (len(found), ' '.join(FLOORS)))
        return 1
    print('no upward include (floors from the ground up: %s)' % ' '.join(FLOORS))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
