#!/usr/bin/env python3
"""Writes the four positioning tables of Configs/.

    python3 scripts/make-positioning-tables.py [output folder, default Configs]

The output depends on nothing but this script: running it again gives the
same files byte for byte.

Each table is a list of samples: a ball position and where players 1 to 11
stand for it (tab-separated: ball x, ball y, then x and y of columns 1 to 11).
Coordinates are the program's: metres, our goal line at x = -52.5, the
opponents' at x = 52.5, touch lines at y = -34 and 34.

Ball samples form a grid over the whole field, corners and lines included:
x from -52.5 to 52.5 every 7.5 m and y from -34 to 34 every 8.5 m (135
samples), so no point of the field is more than 5.7 m from a sample.

The formation is a goalkeeper, a back line of five, a midfield pair and three
forwards. By post number, from the smaller y to the larger:
    goalkeeper      1
    back line       5  4  7  3  2    (7 is the centre of the line)
    midfield        8  6
    forwards        10 11 9          (11 is the centre forward)
With the default posts the uniform numbers 2 to 11 hold the posts
5, 4, 3, 2, 8, 7, 6, 10, 9, 11, so uniform number 9 (post 10) is the forward
on the smaller-y side and number 10 (post 9) the one on the larger-y side.

Columns: PlayOnPositioning, NonPlayOnPositioning and BeforeKickOffPositioning
are looked up by post number (column 1 is the goalkeeper).
OffensePositioning is looked up by post number for columns 2 to 8 and by
uniform number for the forwards, so its column 9 is the smaller-y forward and
column 10 the larger-y forward.

Rules every table keeps:
  - the team is compact (back line to forwards about 30 m) and follows the
    ball: the lines move up and down the field with the ball's x, and the
    whole team shifts sideways towards the ball's y;
  - every player stays inside the field, at least 1.5 m from the goal lines
    and 2 m from the touch lines.
The before-kick-off table holds the same kick-off formation in every row,
with everyone in our half (x < 0) and outside the centre circle (radius
9.15 m) but the kick-off taker (post 11), who stands next to the centre spot
within kicking distance of the ball: players cannot be moved once the
kick-off is announced, and the taker kicks off from where it stands (at the
opponents' kick-off the server itself puts it outside the circle). The ball
stands on the centre spot at every kick-off, and the program looks this
table up at a fixed reference point, not at the ball.
The script checks these rules before it writes anything.
"""

import math
import os
import sys

HALF_LENGTH = 52.5
HALF_WIDTH = 34.0
CENTRE_CIRCLE_RADIUS = 9.15
# The kick-off taker stands no farther than this from the centre spot, well
# inside every player type's kicking distance (about 1.1 m).
KICK_OFF_REACH = 0.6

# Players keep this far inside the goal lines and the touch lines.
MAX_X = HALF_LENGTH - 1.5
MAX_Y = HALF_WIDTH - 2.0

BALL_XS = [-HALF_LENGTH + 7.5 * i for i in range(15)]
BALL_YS = [-HALF_WIDTH + 8.5 * j for j in range(9)]

# Roles from the smaller y to the larger.
BACK_LINE = ["B0", "B1", "B2", "B3", "B4"]
MIDFIELD = ["M0", "M1"]
FORWARDS = ["F0", "F1", "F2"]

POST_COLUMNS = {1: "GK", 5: "B0", 4: "B1", 7: "B2", 3: "B3", 2: "B4",
                8: "M0", 6: "M1", 10: "F0", 11: "F1", 9: "F2"}
OFFENSE_COLUMNS = dict(POST_COLUMNS)
OFFENSE_COLUMNS.update({9: "F0", 10: "F2", 11: "F1"})


def clamp(value, low, high):
    return max(low, min(high, value))


class Shape:
    """One formation that follows the ball.

    defence line x = clamp(defence_base + defence_slope * ball x, ...);
    midfield and forward lines stand midfield_gap and forward_gap ahead of
    it; y = shift * ball y + spacing * the role's place in its line.
    """

    def __init__(self, defence_base, defence_slope, defence_min, defence_max,
                 midfield_gap, forward_gap, shift, back_spacing,
                 midfield_spacing, forward_spacing):
        self.defence_base = defence_base
        self.defence_slope = defence_slope
        self.defence_min = defence_min
        self.defence_max = defence_max
        self.midfield_gap = midfield_gap
        self.forward_gap = forward_gap
        self.shift = shift
        self.back_spacing = back_spacing
        self.midfield_spacing = midfield_spacing
        self.forward_spacing = forward_spacing

    def positions(self, bx, by):
        defence = clamp(self.defence_base + self.defence_slope * bx,
                        self.defence_min, self.defence_max)
        centre_y = self.shift * by
        result = {"GK": (-HALF_LENGTH + 2.5, clamp(0.12 * by, -4.0, 4.0))}
        lines = [(BACK_LINE, defence, self.back_spacing),
                 (MIDFIELD, defence + self.midfield_gap, self.midfield_spacing),
                 (FORWARDS, defence + self.forward_gap, self.forward_spacing)]
        for roles, x, spacing in lines:
            middle = (len(roles) - 1) / 2.0
            for place, role in enumerate(roles):
                y = centre_y + spacing * (place - middle)
                result[role] = (clamp(x, -MAX_X, MAX_X), clamp(y, -MAX_Y, MAX_Y))
        return result


# Open play: a deep, narrow block.
PLAY_ON = Shape(defence_base=-20, defence_slope=0.5, defence_min=-44, defence_max=4,
                midfield_gap=14, forward_gap=28, shift=0.45,
                back_spacing=8.5, midfield_spacing=18, forward_spacing=15)
# Set plays: as open play, a little deeper and a little more towards the ball.
NON_PLAY_ON = Shape(defence_base=-22, defence_slope=0.5, defence_min=-44, defence_max=2,
                    midfield_gap=14, forward_gap=28, shift=0.5,
                    back_spacing=8, midfield_spacing=16, forward_spacing=15)
# Attacking: higher lines and wider forwards.
OFFENSE = Shape(defence_base=-12, defence_slope=0.55, defence_min=-40, defence_max=15,
                midfield_gap=15, forward_gap=31, shift=0.35,
                back_spacing=9, midfield_spacing=20, forward_spacing=17)

KICK_OFF = {"GK": (-50.0, 0.0),
            "B0": (-36.0, -22.0), "B1": (-37.0, -11.0), "B2": (-38.0, 0.0),
            "B3": (-37.0, 11.0), "B4": (-36.0, 22.0),
            "M0": (-22.0, -10.0), "M1": (-22.0, 10.0),
            "F0": (-12.0, -16.0), "F1": (-0.5, 0.0), "F2": (-12.0, 16.0)}
# The kick-off taker's role, next to the ball.
KICK_OFF_TAKER = "F1"


def ball_samples():
    return [(bx, by) for bx in BALL_XS for by in BALL_YS]


def rows(formation, columns):
    result = []
    for bx, by in ball_samples():
        places = formation(bx, by)
        result.append((bx, by, [places[columns[c]] for c in range(1, 12)]))
    return result


def check(name, table, kick_off):
    taker_column = [c for c, role in POST_COLUMNS.items() if role == KICK_OFF_TAKER][0]
    for bx, by, players in table:
        for column, (x, y) in enumerate(players, start=1):
            where = "%s, ball (%.2f, %.2f), column %d at (%.2f, %.2f)" % (name, bx, by, column, x, y)
            if abs(x) > MAX_X or abs(y) > MAX_Y:
                raise SystemExit("outside the field: " + where)
            if kick_off and column == taker_column:
                if x >= 0 or math.hypot(x, y) > KICK_OFF_REACH:
                    raise SystemExit("kick-off taker not next to the ball in our half: " + where)
            elif kick_off and (x >= 0 or math.hypot(x, y) <= CENTRE_CIRCLE_RADIUS):
                raise SystemExit("not in our half outside the centre circle: " + where)


def number(value):
    text = "%.2f" % value
    return "0.00" if text == "-0.00" else text


def write(folder, name, title, columns_text, table):
    lines = ["# %s" % title,
             "# Written by scripts/make-positioning-tables.py; edit the script, not this file.",
             "# Columns (tab-separated): ball x, ball y, then x and y of columns 1 to 11.",
             "# %s" % columns_text,
             "# Metres; our goal line at x = -52.5, the opponents' at x = 52.5."]
    for bx, by, players in table:
        numbers = [bx, by] + [v for point in players for v in point]
        lines.append("\t".join(number(v) for v in numbers))
    with open(os.path.join(folder, name), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "Configs"
    by_post = "Column = post number: 1 goalkeeper; back line 5 4 7 3 2; midfield 8 6; forwards 10 11 9 (smaller y first)."
    offense = ("Column = post number for 1 to 8 (1 goalkeeper; back line 5 4 7 3 2; midfield 8 6), "
               "uniform number for the forwards 9 10 11 (9 smaller y, 11 centre, 10 larger y).")
    tables = [
        ("PlayOnPositioning.conf", "Open-play positions by ball position.", by_post,
         rows(PLAY_ON.positions, POST_COLUMNS), False),
        ("NonPlayOnPositioning.conf", "Set-play positions by ball position.", by_post,
         rows(NON_PLAY_ON.positions, POST_COLUMNS), False),
        ("BeforeKickOffPositioning.conf",
         "Kick-off positions: the same in every row, all in our half outside the centre circle but the taker (post 11) at the ball.", by_post,
         rows(lambda bx, by: KICK_OFF, POST_COLUMNS), True),
        ("OffensePositioning.conf", "Attacking positions by ball position.", offense,
         rows(OFFENSE.positions, OFFENSE_COLUMNS), False),
    ]
    for name, _, _, table, kick_off in tables:
        check(name, table, kick_off)
    os.makedirs(folder, exist_ok=True)
    for name, title, columns_text, table, _ in tables:
        write(folder, name, title, columns_text, table)


if __name__ == "__main__":
    main()
