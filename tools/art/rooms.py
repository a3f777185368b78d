"""The cinema's rooms as full-scene backdrops (1096 x 640), shared by several screens."""

from palette import (INK, WHITE, WALL, WALL_LIGHT, CARPET, CURTAIN, GOLD, YELLOW, SCREEN, SEAT, NAVY, shade)
from svg import rect, circle, ellipse, path, num, radial
from things import curtain, bulbs_row

W, H = 1096, 640


def foyer(floor_top=130, wall=WALL, curtains=True, glow_at=None):
    """The foyer: a panelled wall, a patterned carpet from y `floor_top` (design points, from the bottom)
    down, curtains at both sides and, optionally, a soft spotlight at a design point."""
    fy = H - floor_top
    out = rect(0, 0, W, H, fill=wall)
    for i in range(12):
        out += rect(20 + i * 92, 40, 60, fy - 80, 18, fill=shade(wall, 1.08))
    out += rect(0, fy - 24, W, 24, fill=shade(wall, 0.75))
    out += rect(0, fy, W, floor_top, fill=CARPET)
    for i in range(24):
        for j in range(4):
            x = i * 48 + (24 if j % 2 else 0)
            y = fy + 16 + j * 34
            if y < H:
                out += circle(x, y, 6, fill=shade(CARPET, 1.25))
    if glow_at:
        gx, gy, gr = glow_at
        out += radial("spot", [(0, "#fff6c8", 0.55), (0.6, "#fff6c8", 0.18), (1, "#fff6c8", 0)])
        out += circle(gx, H - gy, gr, fill="url(#spot)")
    if curtains:
        out += curtain(0, 0, 130, fy + 10) + curtain(W - 130, 0, 130, fy + 10)
        out += rect(0, 0, W, 26, fill=shade(CURTAIN, 0.7)) + bulbs_row(20, W - 20, 13, 26, 5)
    return out


def hall(screen=True, rows=((160, 420), (250, 230), (340, 40)), lit=1.0):
    """The cinema hall seen from the back: the screen up front, rows of red seats (row y, top of the
    seat backs in design points), walls and soft lamps."""
    out = rect(0, 0, W, H, fill=shade(WALL, 0.75 * lit))
    out += rect(0, 470, W, 170, fill=shade(CARPET, 0.9 * lit))
    if screen:
        out += rect(248, 40, 600, 250, 14, fill=shade(SCREEN, lit), stroke=shade(GOLD, lit), stroke_width=8)
        out += rect(200, 30, 80, 300, fill=shade(CURTAIN, 0.9 * lit)) + rect(816, 30, 80, 300, fill=shade(CURTAIN, 0.9 * lit))
    for x in (70, 1026):
        for y in (120, 260):
            out += circle(x, y, 18, fill=shade(YELLOW, lit), opacity=0.8)
    return out


def seat_row(y_top, x1=60, x2=1036, width=76, height=120, colour=SEAT):
    """A row of seat backs whose tops are at picture y `y_top`."""
    out = ""
    n = int((x2 - x1) // (width + 8))
    for i in range(n):
        x = x1 + i * (width + 8)
        out += rect(x, y_top, width, height, 22, fill=colour, stroke=shade(colour, 0.6), stroke_width=4)
        out += rect(x + 12, y_top + 12, width - 24, height * 0.45, 14, fill=shade(colour, 1.15))
    return out
