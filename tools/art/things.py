"""Things of the cinema drawn once and used on several screens (the picker's cards show the same
popcorn, broom, torch and ticket as the activities), each around (0, 0) and about `s` high."""

import math

from palette import (INK, WHITE, CREAM, RED, YELLOW, GOLD, ORANGE, BLUE, SKY, GREEN, TEAL, PURPLE, PINK,
                     BROWN, WOOD, CHOCOLATE, GREY, STEEL, DARK, SEAT, CURTAIN, shade)
from svg import rect, box, circle, ellipse, path, poly, num, group, at
from parts import outlined


def w_(s, k=0.035):
    return max(2, s * k)


def popcorn_heap(cx, cy, rx, ry, seed=1, colour=CREAM):
    """A dome of popcorn puffs, its base centred at (cx, cy + ry * 0.4), rx wide and ry high each way;
    the puffs in front are drawn last."""
    k = seed * 7919 + 17
    puffs = []
    n = max(6, int(rx * ry / (rx * 0.2) ** 2 * 1.6))
    for _ in range(n):
        k = (k * 1103515245 + 12345) % 2147483648
        u = (k % 10007) / 10007
        k = (k * 1103515245 + 12345) % 2147483648
        v = (k % 10007) / 10007
        x = (u * 2 - 1) * rx * 0.92
        top = ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))
        y = cy + ry * 0.4 - v * (top + ry * 0.4)
        puffs.append((y, x, 0.15 + 0.06 * ((k >> 8) % 100) / 100))
    out = ""
    for y, x, r in sorted(puffs):
        rr = rx * r if rx < 80 else 80 * r * (rx / 80) ** 0.5
        out += circle(cx + x, y, rr, **outlined(colour, w_(rr, 0.12), "#d9a441"))
        out += circle(cx + x - rr * 0.3, y - rr * 0.3, rr * 0.35, fill=WHITE, opacity=0.7)
    return out


def popcorn_bucket(s, badge=True):
    """A striped popcorn bucket heaped with popcorn, with a star on it unless `badge` is false."""
    h = s * 0.62
    top, bottom = -s * 0.12, -s * 0.12 + h
    tw, bw = s * 0.36, s * 0.27
    out = popcorn_heap(0, top - s * 0.08, tw * 1.05, s * 0.2)
    out += poly([(-tw, top), (tw, top), (bw, bottom), (-bw, bottom)], **outlined(WHITE, w_(s)))
    for i in range(-2, 3, 2):
        out += poly([(i * tw / 5 - tw / 5, top), (i * tw / 5 + tw / 5, top), (i * bw / 5 + bw / 5, bottom),
                     (i * bw / 5 - bw / 5, bottom)], fill=RED)
    out += poly([(-tw, top), (tw, top), (bw, bottom), (-bw, bottom)], fill="none", stroke=shade(RED, 0.6),
                stroke_width=w_(s), stroke_linejoin="round")
    if badge:
        from icons import star
        out += group(star(s * 0.2, YELLOW), transform=f"translate(0 {num((top + bottom) / 2)})")
    return out


def drink_cup(s, colour=BLUE):
    h = s * 0.7
    tw, bw = s * 0.2, s * 0.15
    top = -h / 2 + s * 0.08
    out = line_straw(s * 0.05, top - s * 0.22, s * 0.12, top + s * 0.05, s)
    out += box(0, top, tw * 2.3, s * 0.1, s * 0.04, **outlined(WHITE, w_(s)))
    out += poly([(-tw, top + s * 0.05), (tw, top + s * 0.05), (bw, h / 2), (-bw, h / 2)], **outlined(colour, w_(s)))
    out += rect(-tw * 0.8, top + h * 0.35, tw * 1.6, h * 0.15, fill=WHITE, opacity=0.7)
    return out


def line_straw(x1, y1, x2, y2, s):
    return path(f"M{num(x1)} {num(y1)} L{num(x2)} {num(y2)}", stroke=PINK, stroke_width=w_(s, 0.06),
                stroke_linecap="round", fill="none")


def scoop(cx, cy, r, colour):
    """A round scoop of ice cream with a wavy rim."""
    out = circle(cx, cy, r, **outlined(colour, w_(r, 0.06)))
    out += path(f"M{num(cx - r)} {num(cy + r*0.35)} " + " ".join(
        f"Q{num(cx - r + (i + 0.5) * r / 2.5)} {num(cy + r*0.7)} {num(cx - r + (i + 1) * r / 2.5)} {num(cy + r*0.35)}"
        for i in range(5)), **outlined(colour, w_(r, 0.06)))
    out += ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.15, fill=WHITE, opacity=0.55)
    return out


def cone(s, with_scoop=None):
    """A waffle cone, point down; optionally with a scoop on top."""
    w = s * 0.36
    top, tip = -s * 0.05, s * 0.5
    out = ""
    if with_scoop:
        out += scoop(0, top - w * 0.55, w * 0.95, with_scoop)
    out += poly([(-w, top), (w, top), (0, tip)], **outlined(GOLD, w_(s)))
    for i in range(1, 4):
        out += path(f"M{num(-w + i * w * 0.5)} {num(top)} L{num(-w*0.1 + i*w*0.12)} {num(tip - s*0.05)}",
                    stroke=shade(GOLD, 0.7), stroke_width=w_(s, 0.02), fill="none")
    out += path(f"M{num(-w*0.7)} {num(top + s*0.15)} L{num(w*0.7)} {num(top + s*0.15)} M{num(-w*0.4)} "
                f"{num(top + s*0.3)} L{num(w*0.4)} {num(top + s*0.3)}", stroke=shade(GOLD, 0.7),
                stroke_width=w_(s, 0.02), fill="none")
    out += box(0, top, w * 2.15, s * 0.08, s * 0.04, **outlined(shade(GOLD, 0.9), w_(s)))
    return out


def seat(s, colour=SEAT):
    """A cinema seat seen from the front."""
    w = s * 0.8
    out = box(0, -s * 0.15, w * 0.8, s * 0.6, s * 0.14, **outlined(colour, w_(s)))
    out += box(0, -s * 0.18, w * 0.55, s * 0.42, s * 0.1, fill=shade(colour, 1.18))
    out += box(0, s * 0.2, w * 0.9, s * 0.2, s * 0.08, **outlined(shade(colour, 0.9), w_(s)))
    for side in (-1, 1):
        out += box(side * w * 0.47, s * 0.05, s * 0.13, s * 0.45, s * 0.05, **outlined(DARK, w_(s)))
    out += box(0, s * 0.4, w * 0.6, s * 0.12, s * 0.03, fill=DARK)
    return out


def broom(s):
    """A broom leaning to the right."""
    out = path(f"M{num(-s*0.05)} {num(-s*0.5)} L{num(s*0.12)} {num(s*0.18)}", stroke=shade(WOOD, 0.6),
               stroke_width=w_(s, 0.09), stroke_linecap="round", fill="none")
    out += path(f"M{num(-s*0.05)} {num(-s*0.5)} L{num(s*0.12)} {num(s*0.18)}", stroke=WOOD,
                stroke_width=w_(s, 0.055), stroke_linecap="round", fill="none")
    out += group(poly([(-s * 0.1, 0), (s * 0.1, 0), (s * 0.22, s * 0.36), (-s * 0.22, s * 0.36)],
                      **outlined(YELLOW, w_(s))),
                 box(0, s * 0.02, s * 0.26, s * 0.08, s * 0.03, **outlined(RED, w_(s))),
                 *[path(f"M{num(i * s * 0.07)} {num(s*0.1)} L{num(i * s * 0.1)} {num(s*0.33)}",
                        stroke=shade(YELLOW, 0.65), stroke_width=w_(s, 0.02), fill="none") for i in (-1, 0, 1)],
                 transform=f"translate({num(s*0.13)} {num(s*0.14)}) rotate(-14)")
    return out


def torch_lamp(s, body=ORANGE, lit=True):
    """A hand torch pointing right, with its beam when lit."""
    out = ""
    if lit:
        out += poly([(s * 0.28, -s * 0.12), (s * 0.95, -s * 0.42), (s * 0.95, s * 0.42), (s * 0.28, s * 0.12)],
                    fill="#fff59d", opacity=0.85)
    out += box(-s * 0.15, 0, s * 0.55, s * 0.2, s * 0.08, **outlined(body, w_(s)))
    out += poly([(s * 0.1, -s * 0.1), (s * 0.3, -s * 0.18), (s * 0.3, s * 0.18), (s * 0.1, s * 0.1)],
                **outlined(shade(body, 0.85), w_(s)))
    out += box(s * 0.31, 0, s * 0.05, s * 0.34, s * 0.02, **outlined("#fff59d", w_(s, 0.02), GOLD))
    out += box(-s * 0.12, -s * 0.09, s * 0.1, s * 0.05, s * 0.02, **outlined(RED, w_(s, 0.02)))
    for i in range(3):
        out += rect(-s * 0.38 + i * s * 0.07, -s * 0.08, s * 0.03, s * 0.16, s * 0.01, fill=shade(body, 0.7))
    return out


def ticket(s, colour=YELLOW, star_colour=RED):
    """A cinema ticket with notched ends and a star."""
    w, h = s, s * 0.56
    n = h * 0.18
    d = (f"M{num(-w/2)} {num(-h/2)} H{num(w/2)} V{num(-n)} A{num(n)} {num(n)} 0 0 0 {num(w/2)} {num(n)} "
         f"V{num(h/2)} H{num(-w/2)} V{num(n)} A{num(n)} {num(n)} 0 0 0 {num(-w/2)} {num(-n)} Z")
    out = path(d, **outlined(colour, w_(s)))
    out += path(f"M{num(w*0.22)} {num(-h/2 + 4)} V{num(h/2 - 4)}", stroke=shade(colour, 0.6), stroke_width=w_(s, 0.02),
                stroke_dasharray=f"{num(s*0.04)} {num(s*0.035)}", fill="none")
    from icons import star
    out += group(star(h * 0.6, star_colour), transform=f"translate({num(-w*0.12)} 0)")
    out += circle(w * 0.36, 0, h * 0.12, fill=shade(colour, 0.7))
    return out


def board(s, frame=BROWN, inside=SKY):
    """A picture board on an easel, showing a little scene with a boy and a girl."""
    w, h = s * 0.9, s * 0.64
    top = -s * 0.48
    out = path(f"M{num(-w*0.35)} {num(top + h)} L{num(-w*0.5)} {num(s*0.5)} M{num(w*0.35)} {num(top + h)} "
               f"L{num(w*0.5)} {num(s*0.5)}", stroke=shade(frame, 0.7), stroke_width=w_(s, 0.06),
               stroke_linecap="round", fill="none")
    out += rect(-w / 2, top, w, h, s * 0.05, **outlined(frame, w_(s)))
    ix, iy, iw, ih = -w / 2 + s * 0.06, top + s * 0.06, w - s * 0.12, h - s * 0.12
    out += rect(ix, iy, iw, ih, s * 0.03, fill=inside)
    out += path(f"M{num(ix)} {num(iy + ih*0.7)} Q{num(0)} {num(iy + ih*0.5)} {num(ix + iw)} {num(iy + ih*0.72)} "
                f"V{num(iy + ih)} H{num(ix)} Z", fill=GREEN)
    out += circle(ix + iw * 0.82, iy + ih * 0.22, ih * 0.12, fill=YELLOW)
    from people import head
    out += head(ih * 0.16, "#f6c9a0", "#3b2418", "short", at=(-iw * 0.18, iy + ih * 0.55))
    out += head(ih * 0.16, "#e0a878", "#d9622b", "pigtails", at=(iw * 0.16, iy + ih * 0.55))
    return out


def film_reel(s, colour=DARK):
    r = s / 2
    out = circle(0, 0, r, **outlined(colour, w_(s)))
    for i in range(6):
        a = math.pi * i / 3
        out += circle(r * 0.55 * math.cos(a), r * 0.55 * math.sin(a), r * 0.2, fill=shade(colour, 1.5))
    out += circle(0, 0, r * 0.14, fill=shade(colour, 1.6))
    return out


def bulbs_row(x1, x2, y, n, r, colours=(YELLOW, "#fff3a8")):
    out = ""
    for i in range(n):
        x = x1 + (x2 - x1) * (i + 0.5) / n
        c = colours[i % len(colours)]
        out += circle(x, y, r * 1.8, fill=c, opacity=0.25) + circle(x, y, r, **outlined(c, max(1.5, r * 0.3)))
    return out


def curtain(x, y, w, h, colour=CURTAIN):
    """A stage curtain of soft folds hanging from (x, y) down to y + h, with a gold tie."""
    folds = 5
    out = ""
    for i in range(folds):
        fx = x + w * i / folds
        out += rect(fx, y, w / folds + 1, h, fill=colour if i % 2 == 0 else shade(colour, 0.85))
        out += rect(fx + w / folds * 0.15, y, w / folds * 0.12, h, fill=WHITE, opacity=0.08)
    out += rect(x, y, w, h * 0.05, fill=shade(colour, 0.7))
    out += box(x + w / 2, y + h * 0.62, w * 1.02, h * 0.035, h * 0.015, **outlined(GOLD, 3))
    return out


def mascot(s, waving=True):
    """The cinema's mascot: a popcorn bucket with a happy face, waving."""
    from people import eyes_open, smile
    out = ""
    if waving:
        out += path(f"M{num(s*0.3)} {num(s*0.1)} Q{num(s*0.55)} {num(-s*0.05)} {num(s*0.5)} {num(-s*0.3)}", fill="none",
                    stroke=shade(RED, 0.6), stroke_width=w_(s, 0.07), stroke_linecap="round")
        out += circle(s * 0.5, -s * 0.33, s * 0.07, **outlined(WHITE, w_(s, 0.02), GREY))
    out += path(f"M{num(-s*0.3)} {num(s*0.1)} Q{num(-s*0.45)} {num(s*0.25)} {num(-s*0.42)} {num(s*0.38)}", fill="none",
                stroke=shade(RED, 0.6), stroke_width=w_(s, 0.07), stroke_linecap="round")
    out += popcorn_bucket(s, badge=False)
    r = s * 0.3
    out += eyes_open(r, (0, s * 0.12)) + smile(r, (0, s * 0.08), open_mouth=True)
    out += ellipse(-r * 0.62, s * 0.12 + r * 0.34, r * 0.15, r * 0.09, fill=PINK, opacity=0.7)
    out += ellipse(r * 0.62, s * 0.12 + r * 0.34, r * 0.15, r * 0.09, fill=PINK, opacity=0.7)
    return out
