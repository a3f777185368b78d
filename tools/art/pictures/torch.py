"""Repairing the torch: the close-up of the broken torch with its mirrors, screw, fuse and cover;
then the darkened hall where four people wave for the torch's light."""

import math

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, TEAL, SKY, BLUE, NAVY, PURPLE, PINK,
                     BROWN, GREY, STEEL, DARK, SEAT, CARPET, WALL, SCREEN, SKIN, HAIR, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, Scene, radial
from parts import outlined, sparkle, contact_shadow, round_shadow
from people import head
import things

H = Scene.height
put = Scene.put

# The four people of the hall: each one's face is inside its target mark (character 1 behind mark 4
# at (548, 420), 2 behind mark 3 at (898, 220), 3 behind mark 2 at (398, 420), 4 behind mark 1 at
# (548, 220)); skin, hair, hair style, top.
PEOPLE = {
    1: ((548, 420), SKIN[0], HAIR[1], "bun", PINK),
    2: ((898, 220), SKIN[3], HAIR[3], "curly", GREEN),
    3: ((398, 420), SKIN[1], HAIR[4], "pigtails", YELLOW),
    4: ((548, 220), SKIN[2], HAIR[0], "spiky", BLUE),
}
R = 44   # head radius


def hall_from_screen(w, h):
    """The hall seen from the screen: two rows of seats facing us, the back row's backs behind y 420,
    the front row's behind y 220, lamps on the walls."""
    out = rect(0, 0, w, h, fill=shade(WALL, 0.9))
    out += rect(0, 0, w, 90, fill=shade(WALL, 0.7))
    for x in (80, 1016):
        out += rect(x - 30, 40, 60, 160, 20, fill=shade(WALL, 1.15))
        out += circle(x, 160, 20, fill=YELLOW, opacity=0.85)
    out += rect(0, H - 120, w, 120, fill=CARPET)
    for row_y, xs in ((400, (248, 398, 548, 698, 848)), (200, (248, 398, 548, 723, 898, 1048))):
        for x in xs:
            out += rect(x - 62, H - row_y - 90, 124, 150, 30, **outlined(SEAT, 5))
            out += rect(x - 48, H - row_y - 76, 96, 90, 20, fill=shade(SEAT, 1.15))
            out += rect(x - 70, H - row_y + 40, 140, 40, 14, **outlined(shade(SEAT, 0.85), 5))
    return out


def person(k):
    """Person k sitting in their seat, without the right arm (drawn as separate poses)."""
    (x, y), skin, hair, style, top = PEOPLE[k]
    y = H - y
    out = path(f"M{x-56} {y+104} Q{x-58} {y+50} {x} {y+46} Q{x+58} {y+50} {x+56} {y+104} Q{x} {y+124} {x-56} {y+104} Z",
               **outlined(top, 4))
    # the left arm rests on the lap
    out += path(f"M{x-48} {y+62} Q{x-62} {y+96} {x-20} {y+100}", fill="none", stroke=shade(top, 0.62), stroke_width=20,
                stroke_linecap="round")
    out += path(f"M{x-48} {y+62} Q{x-62} {y+96} {x-20} {y+100}", fill="none", stroke=top, stroke_width=13, stroke_linecap="round")
    out += circle(x - 18, y + 100, 9, **outlined(skin, 3))
    out += head(R, skin, hair, style, at=(x, y))
    if k == 1:  # the one person with no separate resting arm keeps hers on the lap too
        out += path(f"M{x+48} {y+62} Q{x+62} {y+96} {x+20} {y+100}", fill="none", stroke=shade(top, 0.62),
                    stroke_width=20, stroke_linecap="round")
        out += path(f"M{x+48} {y+62} Q{x+62} {y+96} {x+20} {y+100}", fill="none", stroke=top, stroke_width=13,
                    stroke_linecap="round")
        out += circle(x + 18, y + 100, 9, **outlined(skin, 3))
    return out


def arm(k, raised):
    """Person k's right arm: resting on the lap, or raised and waving for the light."""
    (x, y), skin, _, _, top = PEOPLE[k]
    y = H - y
    if raised:
        d = f"M{x+48} {y+62} Q{x+86} {y+40} {x+84} {y-30}"
        hand = (x + 84, y - 40)
    else:
        d = f"M{x+48} {y+62} Q{x+62} {y+96} {x+20} {y+100}"
        hand = (x + 18, y + 100)
    out = path(d, fill="none", stroke=shade(top, 0.62), stroke_width=20, stroke_linecap="round")
    out += path(d, fill="none", stroke=top, stroke_width=13, stroke_linecap="round")
    out += circle(*hand, 11 if raised else 9, **outlined(skin, 3))
    if raised:
        out += path(f"M{hand[0]+18} {hand[1]-16} q8 6 4 16 M{hand[0]-18} {hand[1]-16} q-8 6 -4 16", fill="none",
                    stroke=YELLOW, stroke_width=4, stroke_linecap="round")
    return out


def hand_torch(w, h):
    """The hand torch, pointing up to the right like its beam."""
    return at(w * 0.46, h * 0.55, things.torch_lamp(w * 0.95, ORANGE, lit=False), rotate=-24)


def beam(w, h):
    """The light, widening from the torch at the lower left to the upper right."""
    gid = "beam"
    out = (f'<defs><linearGradient id="{gid}" x1="0" y1="1" x2="1" y2="0">'
           f'<stop offset="0" stop-color="#fffbe0" stop-opacity="0.95"/>'
           f'<stop offset="1" stop-color="#fff59d" stop-opacity="0.25"/></linearGradient></defs>')
    out += path(f"M8 {h-22} L{w-20} 6 Q{w+4} {h*0.4} {w-40} {h*0.7} Z", fill=f"url(#{gid})")
    return out


def target_mark(w, h):
    """Golden corners around a face: shine the torch here. Only the corners are drawn, at the
    picture's edges, so nothing of the mark lies over the face inside it."""
    out = ""
    c = 26
    for x, y, sx, sy in ((4, 4, 1, 1), (w - 4, 4, -1, 1), (4, h - 4, 1, -1), (w - 4, h - 4, -1, -1)):
        out += path(f"M{x} {y + sy*c} V{y} H{x + sx*c}", fill="none", stroke=YELLOW, stroke_width=8, stroke_linecap="round")
    return out


def workbench(w, h):
    out = rect(0, 0, w, h, fill="#4f6d8a")
    for i in range(0, w, 120):
        out += rect(i, 0, 4, H - 130, fill=shade("#4f6d8a", 0.9))
    out += rect(0, H - 130, w, 130, fill=WOOD_BENCH) + rect(0, H - 140, w, 14, fill=shade(WOOD_BENCH, 0.7))
    out += sparkle(120, 90, 26) + sparkle(1000, 260, 20)
    return out


WOOD_BENCH = "#a8744a"


def torch_body(w, h):
    """The broken torch, 460 x 260 at the screen centre (318..778, 190..450): a long tube with an open
    compartment at (423, 250) under the cover, and its head at the right with the empty mirror
    place at (723, 352)."""
    def p(x, y):
        return x - 318, 450 - y
    out = contact_shadow(w / 2, h - 9, w / 2 - 20, 9, 0.45)   # on the bench's wall, under the torch
    out += rect(8, p(0, 370)[1], 360, 160, 40, **outlined(ORANGE, 6))
    for i in range(4):
        out += rect(200 + i * 34, p(0, 362)[1], 14, 144, 7, fill=shade(ORANGE, 0.8))
    cx, cy = p(423, 250)
    out += rect(cx - 70, cy - 50, 140, 100, 16, **outlined(DARK, 4))
    out += rect(cx - 50, cy - 14, 100, 28, 10, fill="none", stroke=GREY, stroke_width=4, stroke_dasharray="10 8")
    out += path(f"M{p(640, 0)[0]} {p(0, 385)[1]} L{w-6} 6 V{h-6} L{p(640, 0)[0]} {p(0, 215)[1]} Z", **outlined(shade(ORANGE, 0.9), 6))
    mx, my = p(*MIRROR_PLACE)
    out += circle(mx, my, SOCKET_RIM, **outlined(DARK, 5, INK))
    out += circle(mx, my, SOCKET_HOLE, fill=shade(DARK, 0.7))
    out += circle(mx, my, SOCKET_HOLE - 7, fill="none", stroke=GREY, stroke_width=4, stroke_dasharray="10 8")
    out += rect(p(320, 0)[0] + 30, p(0, 360)[1] + 8, 90, 12, 6, fill=WHITE, opacity=0.35)
    return out


def cover(w, h):
    out = contact_shadow(w / 2, h - 5, w / 2 - 12, 5, 0.45)   # on the wall, or on the torch once it is closed
    out += rect(6, 6, w - 12, h - 12, 18, **outlined(shade(ORANGE, 0.85), 5))
    out += rect(20, h * 0.62, w - 40, 10, 5, fill=shade(ORANGE, 0.7))
    return out


def nail(side):
    def draw(w, h):
        x = w * (0.3 if side == "left" else 0.7)
        return (contact_shadow(x + 1, h / 2 + 15, 13, 3, 0.45) + circle(x, h / 2, 15, **outlined(GREY, 3, STEEL)) +
                path(f"M{x-9} {h/2} H{x+9} M{x} {h/2-9} V{h/2+9}", stroke=DARK, stroke_width=4, stroke_linecap="round"))
    return draw


# The four mirrors all go to the torch head's round socket at (723, 352), one over the other, each
# keeping the size its pulse had when it was picked up (0.90 to 1.0 of its picture). So they share
# one round outline: at any of those sizes a mirror covers the socket's hole and ends on its dark
# rim, and the ones under it show at most as a thin ring of the same steel bezel.
MIRROR_PLACE = (723, 352)
MIRROR_R = 44
SOCKET_HOLE = 37        # under 0.90 x MIRROR_R
SOCKET_RIM = 50         # over MIRROR_R
MIRROR_GLASS = ["#d6ecff", "#d3f5ee", "#e8dcf5", "#fdf3cf"]


def mirror(kind):
    """A round mirror in a steel bezel; each has its own tint of glass and its own shine."""
    def draw(w, h):
        cx, cy, r = w / 2, h / 2, MIRROR_R
        # Its shadow on the wall shows just under the bezel, to the lower right, and ends inside the
        # socket's rim.
        out = round_shadow(cx + 3, cy + 1.5, r + 0.5, 0.5)
        out += circle(cx, cy, r - 3, fill=GREY, stroke=STEEL, stroke_width=5)
        out += circle(cx, cy, r - 10, fill=MIRROR_GLASS[kind - 1], stroke=shade(GREY, 0.8), stroke_width=2)
        a = 0.45 + 0.1 * kind
        out += path(f"M{num(cx - r*a)} {num(cy + r*0.15)} L{num(cx + r*0.1)} {num(cy - r*a)}", stroke=WHITE, stroke_width=7,
                    stroke_linecap="round", fill="none")
        out += path(f"M{num(cx - r*0.1)} {num(cy + r*0.4)} L{num(cx + r*0.35)} {num(cy - r*0.05)}", stroke=WHITE,
                    stroke_width=4, stroke_linecap="round", fill="none")
        return out
    return draw


def screwdriver(turned):
    """A screwdriver pointing down to the left (its tip works the nails); turned: its grip shows the
    other face."""
    def draw(w, h):
        grip = YELLOW if not turned else shade(YELLOW, 0.85)
        # Its shadow on the wall lies along it from the tip to the grip, a little lower.
        out = group(contact_shadow(0, 0, w * 0.46, 7, 0.4), transform=f"translate({w*0.52} {h*0.52}) rotate(-32)")
        out += path(f"M14 {h-12} L{w*0.55} {h*0.42}", stroke=STEEL, stroke_width=9, stroke_linecap="round", fill="none")
        out += path(f"M10 {h-8} l8 -6", stroke=DARK, stroke_width=6, stroke_linecap="round")
        out += group(rect(-26, -13, 52, 26, 12, **outlined(grip, 3, GOLD)),
                     *[rect(-16 + i * 12 + (4 if turned else 0), -13, 4, 26, 2, fill=shade(GOLD, 0.8)) for i in range(3)],
                     transform=f"translate({w*0.72} {h*0.3}) rotate(-33)")
        return out
    return draw


def fuse(w, h):
    return (contact_shadow(w / 2, h - 6, w / 2 - 8, 5, 0.45) + rect(20, 12, w - 40, h - 24, 12, **outlined("#e3f4ff", 3, STEEL)) +
            rect(4, 10, 22, h - 20, 6, **outlined(GREY, 3, STEEL)) + rect(w - 26, 10, 22, h - 20, 6, **outlined(GREY, 3, STEEL)) +
            path(f"M26 {h/2} q10 -10 20 0 t20 0 t20 0", fill="none", stroke=RED, stroke_width=4))


PICTURES = {
    "p6_bg.jpg": hall_from_screen,
    "p6_black.png": lambda w, h: rect(0, 0, w, h, fill="#000000", fill_opacity=0.72),
    "p6_torch_aud.png": hand_torch,
    "p6_torch_light.png": beam,
    "p6_rect.png": target_mark,
    "p6_popup.jpg": workbench,
    "p6_torch.png": torch_body,
    "p6_torch_cover.png": cover,
    "p6_nail.png": nail("left"),
    "p6_nail1.png": nail("right"),
    "p6_screw_1.png": screwdriver(False),
    "p6_screw_2.png": screwdriver(True),
    "p6_fuse.png": fuse,
}
for k in range(1, 5):
    PICTURES[f"p6_chr_move_{k}.png"] = (lambda k: lambda w, h: person(k))(k)
    PICTURES[f"p6_arm1_chr_{k}.png"] = (lambda k: lambda w, h: arm(k, True))(k)
    PICTURES[f"p6_mirror_{k}.png"] = mirror(k)
for k in range(2, 5):
    PICTURES[f"p6_arm_chr_{k}.png"] = (lambda k: lambda w, h: arm(k, False))(k)
