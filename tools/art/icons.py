"""Pictograms that say what a button does without words, drawn around (0, 0) to fit a square of
side `s`, in white unless a colour is given."""

from palette import INK, WHITE, YELLOW, GOLD, RED, GREEN, BLUE, ORANGE, PURPLE, TEAL, shade
from svg import path, circle, poly, rect, box, num, at
from parts import outlined


def tick(s, colour=WHITE):
    w = s * 0.17
    return path(f"M{num(-s*0.34)} {num(s*0.02)} L{num(-s*0.1)} {num(s*0.26)} L{num(s*0.36)} {num(-s*0.24)}",
                fill="none", stroke=colour, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def cross(s, colour=WHITE):
    w = s * 0.17
    a = s * 0.27
    return path(f"M{num(-a)} {num(-a)} L{num(a)} {num(a)} M{num(a)} {num(-a)} L{num(-a)} {num(a)}",
                fill="none", stroke=colour, stroke_width=w, stroke_linecap="round")


def play(s, colour=WHITE):
    a = s * 0.34
    return poly([(-a * 0.75, -a), (a * 1.05, 0), (-a * 0.75, a)], fill=colour, stroke=colour,
                stroke_width=s * 0.1, stroke_linejoin="round")


def star(s, colour=YELLOW, line=None, points=5, inner=0.48):
    import math
    pts = []
    for i in range(points * 2):
        r = s / 2 if i % 2 == 0 else s / 2 * inner
        a = math.pi * i / points - math.pi / 2
        pts.append((r * math.cos(a), r * math.sin(a)))
    return poly(pts, fill=colour, stroke=line or shade(colour, 0.65), stroke_width=max(2, s * 0.06),
                stroke_linejoin="round")


def house(s, colour=WHITE):
    a = s * 0.36
    roof = poly([(-a * 1.15, -a * 0.05), (0, -a * 1.05), (a * 1.15, -a * 0.05)], closed=False, fill="none",
                stroke=colour, stroke_width=s * 0.13, stroke_linecap="round", stroke_linejoin="round")
    body = path(f"M{num(-a*0.75)} {num(-a*0.2)} V{num(a*0.9)} H{num(a*0.75)} V{num(-a*0.2)} L0 {num(-a*0.85)} Z",
                fill=colour)
    door = rect(-a * 0.22, a * 0.3, a * 0.44, a * 0.6, a * 0.12, fill=INK, opacity=0.45)
    return body + roof + door


def replay(s, colour=WHITE):
    """A round arrow: do it again."""
    r = s * 0.3
    w = s * 0.13
    arc = path(f"M{num(r)} 0 A{num(r)} {num(r)} 0 1 1 {num(r*0.3)} {num(-r*0.95)}", fill="none", stroke=colour,
               stroke_width=w, stroke_linecap="round")
    head = poly([(r * 0.05, -r * 1.45), (r * 0.75, -r * 0.9), (r * 0.0, -r * 0.45)], fill=colour, stroke=colour,
                stroke_width=w * 0.5, stroke_linejoin="round")
    return arc + head


def arrow_right(s, colour=WHITE):
    a = s * 0.34
    return path(f"M{num(-a)} {num(-a*0.32)} H{num(a*0.1)} V{num(-a*0.8)} L{num(a*1.05)} 0 L{num(a*0.1)} {num(a*0.8)} "
                f"V{num(a*0.32)} H{num(-a)} Z", fill=colour, stroke=colour, stroke_width=s * 0.06,
                stroke_linejoin="round")


def games(s):
    """Four little coloured tiles: more games."""
    g = s * 0.34
    out = ""
    for (dx, dy), c in zip([(-1, -1), (1, -1), (-1, 1), (1, 1)], [RED, YELLOW, GREEN, BLUE]):
        out += box(dx * g * 0.58, dy * g * 0.58, g, g, g * 0.25, **outlined(c, max(2, s * 0.04), WHITE))
    return out


def speaker(s, colour=WHITE, muted=False):
    a = s * 0.3
    body = poly([(-a * 1.1, -a * 0.35), (-a * 0.5, -a * 0.35), (a * 0.15, -a * 0.95), (a * 0.15, a * 0.95),
                 (-a * 0.5, a * 0.35), (-a * 1.1, a * 0.35)], fill=colour, stroke=colour, stroke_width=s * 0.05,
                stroke_linejoin="round")
    if muted:
        return body + at(a * 0.95, 0, cross(s * 0.5, colour))
    waves = "".join(path(f"M{num(a*(0.5+k*0.4))} {num(-a*(0.35+k*0.3))} Q{num(a*(0.85+k*0.45))} 0 "
                         f"{num(a*(0.5+k*0.4))} {num(a*(0.35+k*0.3))}", fill="none", stroke=colour,
                         stroke_width=s * 0.08, stroke_linecap="round") for k in (0, 1))
    return body + waves


def lock(s, colour=WHITE):
    a = s * 0.3
    shackle = path(f"M{num(-a*0.55)} {num(-a*0.1)} V{num(-a*0.55)} A{num(a*0.55)} {num(a*0.55)} 0 0 1 "
                   f"{num(a*0.55)} {num(-a*0.55)} V{num(-a*0.1)}", fill="none", stroke=colour,
                   stroke_width=s * 0.1, stroke_linecap="round")
    body = rect(-a * 0.95, -a * 0.15, a * 1.9, a * 1.3, a * 0.3, fill=colour)
    hole = circle(0, a * 0.45, a * 0.2, fill=INK, opacity=0.5)
    return shackle + body + hole


def door_out(s):
    """An open door with an arrow going out of it: leave the game."""
    a = s / 2
    frame = rect(-a * 0.7, -a * 0.9, a * 1.0, a * 1.8, a * 0.12, **outlined("#8a5a3a", max(2, s * 0.04)))
    dark = rect(-a * 0.58, -a * 0.78, a * 0.76, a * 1.56, a * 0.08, fill=INK)
    leaf = poly([(-a * 0.58, -a * 0.78), (-a * 0.05, -a * 0.6), (-a * 0.05, a * 0.95), (-a * 0.58, a * 0.78)],
                **outlined(ORANGE, max(2, s * 0.035)))
    knob = circle(-a * 0.18, a * 0.12, a * 0.07, fill=INK)
    arrow = at(a * 0.5, a * 0.05, arrow_right(a * 1.1, YELLOW))
    return frame + dark + leaf + knob + arrow


ACCENTS = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, GOLD]
