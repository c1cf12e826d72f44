#!/usr/bin/env python3
"""Writes coach/TeamGraphicLogo.cpp: the team's logo that the coach uploads,
a 256 x 64 XPM image in two colours (a blank for transparent, "." for black)
that shows the team's name in block letters inside a frame.

    python3 scripts/make-team-logo.py

Edit this script, not the generated file, and commit both.
"""
import os

WIDTH, HEIGHT = 256, 64
NAME = 'ZUVEK'
SCALE = 7           # pixels per font cell
GAP = 2             # font cells between letters
FRAME = 2           # frame thickness, pixels

# 5 x 7 block letters.
FONT = {
    'Z': ['#####', '....#', '...#.', '..#..', '.#...', '#....', '#####'],
    'U': ['#...#', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'V': ['#...#', '#...#', '#...#', '#...#', '.#.#.', '.#.#.', '..#..'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
}


def image():
    pixels = [[' '] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if x < FRAME or y < FRAME or x >= WIDTH - FRAME or y >= HEIGHT - FRAME:
                pixels[y][x] = '.'
    cells = len(NAME) * 5 + (len(NAME) - 1) * GAP
    left = (WIDTH - cells * SCALE) // 2
    top = (HEIGHT - 7 * SCALE) // 2
    for i, letter in enumerate(NAME):
        origin = left + i * (5 + GAP) * SCALE
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit != '#':
                    continue
                for dy in range(SCALE):
                    for dx in range(SCALE):
                        pixels[top + row * SCALE + dy][origin + col * SCALE + dx] = '.'
    rows = [''.join(r) for r in pixels]
    assert all(len(r) == WIDTH for r in rows) and len(rows) == HEIGHT
    return rows


def main():
    rows = image()
    lines = ['"%d %d 2 1"' % (WIDTH, HEIGHT), '"  c None"', '". c #000000"'] + ['"%s"' % r for r in rows]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'coach', 'TeamGraphicLogo.cpp')
    with open(path, 'w') as out:
        out.write('// TeamGraphic: our logo, written by scripts/make-team-logo.py (edit the script,\n')
        out.write('// not this file).\n')
        out.write('#include "coach/TeamGraphic.h"\n\n')
        out.write('namespace {\n\n')
        out.write('// The XPM lines: header, two colour lines, %d rows of %d pixels; null last.\n' % (HEIGHT, WIDTH))
        out.write('const char* const TEAM_LOGO[] = {\n')
        for line in lines:
            out.write('    %s,\n' % line)
        out.write('    nullptr,\n};\n\n}\n\n')
        out.write('const char* const* TeamGraphic::getTeamLogo()\n{\n    return TEAM_LOGO;\n}\n')


if __name__ == '__main__':
    main()
