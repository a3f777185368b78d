"""The snack counter: its choice screen with the clerk, the popcorn machine and its ingredients, the
blender and its milk, sugar and fruit, and the ice-cream machine with cones and scoops."""

import math

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, LEAF, TEAL, SKY, BLUE, NAVY, PURPLE,
                     PINK, BROWN, WOOD, CHOCOLATE, GREY, STEEL, DARK, CURTAIN, SKIN, HAIR, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, radial, Scene
from parts import raised, raised_round, card, outlined, sparkle, contact_shadow
from people import head, eyes_shut
import icons
import things

H = Scene.height
put = Scene.put

CLERK = (548, 560)    # the clerk's face on the choice screen; the blink draws shut eyes there
CLERK_R = 62
CLERK_SKIN = SKIN[1]
SCOOPS = [PINK, "#8a5a3c", "#9ee0b5", "#fff0a0"]   # strawberry, chocolate, mint, vanilla
MILKSHAKE = "#f9b8d0"


def kitchen(wall="#ffe3c2", tiles="#ffd2a6", counter=WOOD, furniture="", on_counter=""):
    """The snack kitchen behind a sub-game: tiled wall, a shelf of snacks, what hangs on the wall
    (`furniture`, drawn over the tiles) and the counter top at the bottom."""
    out = rect(0, 0, 1096, 640, fill=wall)
    for i in range(0, 1096, 64):
        for j in range(0, 520, 64):
            if (i // 64 + j // 64) % 2 == 0:
                out += rect(i + 2, j + 2, 60, 60, 8, fill=tiles)
    out += furniture
    out += rect(0, H - 110, 1096, 110, fill=counter) + rect(0, H - 118, 1096, 16, fill=shade(counter, 0.7))
    out += rect(0, H - 102, 1096, 6, fill=WHITE, opacity=0.12)
    out += on_counter
    out += contact_shadow(770, 90, 220, 8, 0.35)
    out += rect(560, 70, 420, 18, 6, fill=shade(WOOD, 0.8))
    for x, thing in ((620, things.drink_cup(70, RED)), (720, things.popcorn_bucket(80)), (830, things.cone(70, SCOOPS[3])),
                     (920, things.drink_cup(60, TEAL))):
        out += at(x, 48, thing)
    return out


def pendant_lamp(x, drop, colour=ORANGE):
    """A lamp hanging from the ceiling at x on a cord `drop` long, with its warm glow on the wall."""
    out = circle(x, drop + 40, 70, fill="#fff3c0", opacity=0.18) + circle(x, drop + 36, 42, fill="#fff3c0", opacity=0.2)
    out += rect(x - 1.5, 0, 3, drop, fill=DARK)
    out += path(f"M{x-34} {drop+30} Q{x-30} {drop} {x} {drop} Q{x+30} {drop} {x+34} {drop+30} Z", **outlined(colour, 4))
    out += ellipse(x, drop + 31, 14, 6, fill="#fff7c8")
    return out


def menu_board(x, y, w, h, items):
    """The snack bar's menu on the wall: a dark board in a wooden frame, each snack drawn with a
    price tag of coins, no word on it. `items`: the pictures, drawn around (0, 0) about 60 high."""
    out = contact_shadow(x + w / 2, y + h + 6, w * 0.5, 8, 0.25)
    out += rect(x, y, w, h, 14, **outlined(WOOD, 6, shade(WOOD, 0.55)))
    out += rect(x + 12, y + 12, w - 24, h - 24, 8, fill="#2f3b3a")
    n = len(items)
    for i, item in enumerate(items):
        cx = x + 12 + (w - 24) * (i + 0.5) / n
        out += at(cx, y + h * 0.44, item)
        for k in range(i % 3 + 1):   # one, two or three coins
            out += circle(cx - 10 * (i % 3) + 20 * k, y + h - 30, 7, **outlined(GOLD, 2, shade(GOLD, 0.6)))
    out += rect(x + 16, y + 16, w - 32, 8, 4, fill=WHITE, opacity=0.08)
    return out


def poster(x, y, w, h, colour, picture):
    """A film poster in a thin frame: a picture on a coloured ground with a star above."""
    out = contact_shadow(x + w / 2, y + h + 4, w * 0.5, 5, 0.2)
    out += rect(x, y, w, h, 6, **outlined(GOLD, 4, shade(GOLD, 0.6)))
    out += rect(x + 8, y + 8, w - 16, h - 16, 4, fill=colour)
    out += rect(x + 8, y + h * 0.62, w - 16, h * 0.38 - 8, 4, fill=shade(colour, 0.75))
    out += at(x + w / 2, y + h * 0.45, picture)
    out += group(icons.star(w * 0.22, YELLOW), transform=f"translate({num(x + w / 2)} {num(y + h * 0.16)})")
    return out


def shelf(x1, x2, y, colour=WOOD):
    """A wall shelf whose top is at picture y `y`, on two brackets."""
    out = contact_shadow((x1 + x2) / 2, y + 18, (x2 - x1) / 2, 6, 0.3)
    for bx in (x1 + 18, x2 - 18):
        out += path(f"M{bx} {y+10} V{y+34} L{bx+12} {y+10} Z", fill=shade(colour, 0.6))
    out += rect(x1, y, x2 - x1, 12, 5, **outlined(colour, 3, shade(colour, 0.6)))
    return out


def popcorn_wall():
    """The popcorn kitchen's wall: a lamp over the machine, the menu with pictures and a poster."""
    out = pendant_lamp(520, 110)
    out += menu_board(600, 118, 380, 170, [things.popcorn_bucket(62), things.drink_cup(60, RED),
                                          things.cone(58, SCOOPS[0]), milkshake_glass(64)])
    out += poster(1004, 112, 78, 132, PURPLE, things.film_reel(42, DARK))
    return out


def popcorn_counter_shadows():
    """Where the salt (448, its foot at y 90), the oil (548, 109) and the flavour jar (648, 110)
    stand on the counter, their soft shadows."""
    return (contact_shadow(448, H - 90, 46, 7, 0.35) + contact_shadow(548, H - 108, 34, 6, 0.35) +
            contact_shadow(648, H - 109, 44, 7, 0.35))


def milkshake_wall():
    """The milkshake kitchen's wall: lamps, a fruit stand where the three fruits lie (strawberry and
    banana on its top shelf at y 468, the grapes on the lower at 386), shelves under the sugar (y 276)
    and the milk (y 324), a stand under the blender on the counter, and the menu of shakes."""
    out = pendant_lamp(470, 70, TEAL) + pendant_lamp(1000, 60, PINK)
    # the fruit stand: two shelves on a frame, fruit shadows where each lies
    out += rect(516, H - 468, 8, 108, 3, fill=shade(WOOD, 0.7)) + rect(654, H - 468, 8, 108, 3, fill=shade(WOOD, 0.7))
    out += shelf(500, 678, H - 468) + shelf(540, 638, H - 386)
    # the sugar's shelf and the milk's
    out += shelf(476, 620, H - 276) + shelf(724, 872, H - 324)
    # where each piece stands, its soft shadow on its shelf
    for x, y, rx in ((548, 469, 26), (628, 469, 30), (588, 387, 26), (548, 277, 40), (798, 325, 40)):
        out += contact_shadow(x, H - y, rx, 4, 0.35)
    # the blender's stand on the counter
    out += contact_shadow(298, H - 112, 112, 10, 0.4)
    out += rect(206, H - 176, 184, 66, 12, **outlined(shade(WOOD, 0.9), 4, shade(WOOD, 0.55)))
    out += rect(222, H - 164, 152, 10, 5, fill=WHITE, opacity=0.18)
    out += menu_board(892, 120, 184, 250, [milkshake_glass(70, MILKSHAKE), milkshake_glass(70, "#b98a5e")])
    return out


def choice_screen(w, h):
    """The counter with the clerk behind it; the three choice cards stand at x 248, 548 and 798."""
    out = rect(0, 0, w, h, fill="#ffe3c2")
    for i in range(12):
        out += rect(i * 96, 0, 48, H - 180, fill="#ffd2a6")
    # an awning over the counter
    for i in range(14):
        out += path(f"M{i*80} 0 h80 v26 a40 18 0 0 1 -80 0 Z", fill=RED if i % 2 == 0 else WHITE)
    # the clerk, whose eyes the blink closes
    x, y = CLERK[0], H - CLERK[1]
    out += path(f"M{x-110} {y+160} Q{x} {y+40} {x+110} {y+160} Z", **outlined(RED, 4))
    out += head(CLERK_R, CLERK_SKIN, HAIR[2], "short", at=(x, y))
    out += path(f"M{x-64} {y-44} H{x+64} L{x+50} {y-76} H{x-50} Z", **outlined(WHITE, 4, GREY))   # a paper hat
    out += rect(x - 66, y - 52, 132, 12, 6, fill=RED)
    # the counter the cards stand on
    out += rect(0, H - 240, w, 240, fill=WOOD) + rect(0, H - 250, w, 20, 8, fill=shade(WOOD, 0.7))
    for i in range(0, w, 137):
        out += rect(i + 10, H - 200, 117, 180, 16, fill=shade(WOOD, 1.12))
    # each card's soft shadow where it stands: cards 1 and 2 on the counter's edge, card 3 a
    # little forward, on its front (the cards end at y 235 and 218)
    for x, y in ((248, 235), (548, 235), (798, 218)):
        out += contact_shadow(x + 4, H - y, 84, 7, 0.4)
    # where each snack's trophy is put once it is made: a shelf under the popcorn bowl (x 98) and
    # the cone (x 378), their feet at y 316 and 315, and a low stand on the counter under the
    # milkshake (x 898, its foot at y 262)
    out += shelf(30, 166, H - 316) + shelf(340, 416, H - 315)
    out += rect(852, H - 262, 92, H - 250 - (H - 262) + 4, 5, **outlined(shade(WOOD, 1.1), 3, shade(WOOD, 0.6)))
    return out


def choice_card(colour, picture):
    return lambda w, h: card(w, h, colour, 28, shade(colour, 1.7)) + at(w / 2, h / 2, picture)


def highlight(w, h):
    """A glowing golden frame around a choice card: tap this one."""
    return (rect(4, 4, w - 8, h - 8, 30, fill="none", stroke=shade(YELLOW, 1.4), stroke_width=8, opacity=0.8) +
            rect(8, 8, w - 16, h - 16, 26, fill="none", stroke=YELLOW, stroke_width=8))


def milkshake_glass(s, colour=MILKSHAKE):
    """A tall glass of milkshake with cream, a straw and a cherry."""
    w = s * 0.26
    top, bottom = -s * 0.28, s * 0.45
    out = things.line_straw(s * 0.05, top - s * 0.25, s * 0.12, top + s * 0.1, s)
    out += poly([(-w, top), (w, top), (w * 0.7, bottom), (-w * 0.7, bottom)], **outlined("#e9f6ff", 4, STEEL))
    out += poly([(-w * 0.92, top + s * 0.06), (w * 0.92, top + s * 0.06), (w * 0.72, bottom - s * 0.04),
                 (-w * 0.72, bottom - s * 0.04)], fill=colour)
    out += "".join(circle(dx * w, top - s * 0.02, w * 0.42, **outlined(WHITE, 3, GREY)) for dx in (-0.5, 0, 0.5))
    out += circle(w * 0.15, top - s * 0.12, w * 0.22, **outlined(RED, 3))
    out += rect(-w * 0.5, top + s * 0.12, w * 0.18, s * 0.4, 4, fill=WHITE, opacity=0.35)
    return out


# --- popcorn ---------------------------------------------------------------------------------------

KETTLE = (263, 250)
# The oil's pour, as the counter plays it: the bottle flies to the pour point and tips to -80
# degrees there (counter-clockwise, its mouth to the kettle), where it stays; the stream and the
# drop at its mouth are drawn at the pour point, unturned.
POUR = (368, 350)
OIL_TILT = -80
OIL_SIZE = (90, 170)
# The bottle stands in the lower part of its picture, so that tipped about the picture's centre its
# mouth comes over the kettle's right end, where the stream's picture is (x 348 to 388).
OIL_MOUTH = 14          # the mouth, in points above the picture's centre
OIL_HALF_WIDTH = 31


def tipped(dx, dy, tilt=OIL_TILT, at=POUR):
    """Where a point of the oil bottle's picture (dx, dy from its centre, y up) is once tipped."""
    a = math.radians(-tilt)   # the game turns clockwise; y is up here
    return (at[0] + dx * math.cos(a) - dy * math.sin(a), at[1] + dx * math.sin(a) + dy * math.cos(a))


MACHINE_CASE = (122, 404)   # the glass case's outer edges, inside the cart's (120 to 410)
MACHINE_CART = (120, 410)


def popcorn_machine(w, h):
    """The popcorn cart on the left: a glass case from y 150 to 520 around the kettle at (263, 250),
    standing inside the width of its cart, a roof with a popcorn sign, wheels below; on the case's
    right wall, the holder the tipped oil bottle rests in with its mouth over the kettle."""
    out = ""
    x0, x1 = MACHINE_CASE
    cart = MACHINE_CART[1]
    out += contact_shadow((MACHINE_CART[0] + cart) / 2, H - 44, (cart - MACHINE_CART[0]) / 2 + 18, 10, 0.45)
    out += rect(MACHINE_CART[0], H - 150, cart - MACHINE_CART[0], 80, 14, **outlined(RED, 5))   # the cart
    out += rect(MACHINE_CART[0] + 20, H - 140, cart - MACHINE_CART[0] - 40, 50, 10, fill=shade(RED, 0.8))
    for x in (150, 380):
        out += circle(x, H - 62, 20, **outlined(DARK, 4)) + circle(x, H - 62, 7, fill=GREY)
    out += rect(x0 + 7, H - 520, x1 - x0 - 14, 372, 10, fill="#dff3ff", opacity=0.55)   # the glass
    out += rect(x0 + 7, H - 520, x1 - x0 - 14, 372, 10, fill="none", stroke=RED, stroke_width=14)
    out += rect(x0 + 30, H - 500, 24, 300, 10, fill=WHITE, opacity=0.5)
    out += path(f"M{x0 - 20} {H - 518} L{(x0 + x1) / 2} {H - 585} L{x1 + 20} {H - 518} Z", **outlined(RED, 5))
    out += put((x0 + x1) / 2, 546, things.popcorn_bucket(54))
    out += things.bulbs_row(x0 - 4, x1 + 4, H - 515, 9, 5)
    # the kettle hangs from a rod
    out += rect(KETTLE[0] - 4, H - 520, 8, 170, fill=STEEL)
    # the oil holder: a tray along the tipped bottle's lower side, on an arm clamped to the case's
    # right wall (the bottle's base rests outside the case)
    lo_neck = tipped(-OIL_HALF_WIDTH - 4, 2)
    lo_base = tipped(-OIL_HALF_WIDTH - 4, -OIL_SIZE[1] / 2 + 2)
    wall = x1 - 4
    out += path(f"M{num(lo_base[0])} {num(H - lo_base[1])} L{wall} {num(H - lo_base[1] + 40)}",
                stroke=STEEL, stroke_width=8, stroke_linecap="round", fill="none")
    out += path(f"M{num(lo_neck[0])} {num(H - lo_neck[1] - 12)} L{num(lo_neck[0])} {num(H - lo_neck[1])} "
                f"L{num(lo_base[0])} {num(H - lo_base[1])} L{num(lo_base[0])} {num(H - lo_base[1] - 14)}",
                fill="none", stroke=DARK, stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
    out += rect(wall - 6, H - lo_base[1] + 30, 12, 22, 4, **outlined(DARK, 3))
    return out


def kettle(w, h):
    """The kettle seen from the front and a little above, open at the top where the ingredients go.
    Its opening runs out to its right end, where the oil pours in from the bottle's holder; its deep
    body hides the kernels where they land after their hop (x 248 to 338, y 170)."""
    out = path(f"M14 64 H{w-8} L{w-14} {h-18} Q{w-16} {h-5} {w-30} {h-5} H34 Q20 {h-5} 18 {h-18} Z",
               **outlined(GREY, 5, STEEL))
    out += rect(6, 40, w - 9, 44, 22, **outlined(shade(GREY, 1.2), 5, STEEL))
    # the opening, deep enough to run out under the oil's stream (x 349 to 361 of the counter)
    out += rect(15, 50, w - 20, 26, 13, fill=shade(DARK, 0.9))
    out += rect(40, 96, 20, 64, 8, fill=WHITE, opacity=0.4)
    out += path(f"M14 92 q-12 16 4 36", fill="none", stroke=STEEL, stroke_width=8, stroke_linecap="round")
    return out


def bottle(w, h, colour=YELLOW, label=GOLD):
    """A bottle of oil standing in the lower part of its picture, as tall as the salt beside it: a
    cap, a neck, sloping shoulders and a label with a drop in the middle of its body, well clear of
    its bottom."""
    cx = w / 2
    top = h / 2 - OIL_MOUTH
    half = OIL_HALF_WIDTH
    bottom = h - 4
    out = rect(cx - 10, top, 20, 12, 4, **outlined(RED, 3))
    out += path(f"M{cx-9} {top+11} V{top+24} Q{cx-half} {top+32} {cx-half} {top+50} V{bottom-8} "
                f"Q{cx-half} {bottom} {cx-half+8} {bottom} H{cx+half-8} Q{cx+half} {bottom} {cx+half} {bottom-8} "
                f"V{top+50} Q{cx+half} {top+32} {cx+9} {top+24} V{top+11} Z", **outlined(colour, 4))
    label_top = top + 58
    out += rect(cx - half + 5, label_top, 2 * half - 10, 30, 8, fill=WHITE, opacity=0.88)
    out += path(f"M{cx} {label_top+4} q9 9 0 21 q-9 -11 0 -21 Z", fill=label)
    out += rect(cx - half + 6, top + 42, 7, 56, 3, fill=WHITE, opacity=0.45)
    return out


def oil_drop(w, h):
    """The drop at the tipped bottle's mouth: the first of the pour, and the last."""
    x, y = tipped(-2, OIL_MOUTH + 2)
    px, py = x - (POUR[0] - w / 2), (POUR[1] + h / 2) - y + 6   # this picture's pixels
    return (path(f"M{num(px)} {num(py - 9)} Q{num(px + 7)} {num(py + 1)} {num(px)} {num(py + 5)} "
                 f"Q{num(px - 7)} {num(py + 1)} {num(px)} {num(py - 9)} Z", **outlined(YELLOW, 2, GOLD)) +
            circle(px - 2, py, 1.5, fill=WHITE, opacity=0.8))


def salt_shaker(w, h):
    out = path(f"M{w*0.2} {h*0.22} Q{w/2} {h*0.02} {w*0.8} {h*0.22} Z", **outlined(GREY, 3, STEEL))
    for dx in (-0.12, 0, 0.12):
        out += circle(w * (0.5 + dx), h * 0.16, 2.5, fill=INK)
    out += rect(w * 0.12, h * 0.22, w * 0.76, h * 0.72, 12, **outlined(WHITE, 3, STEEL))
    out += rect(w * 0.2, h * 0.45, w * 0.6, h * 0.28, 6, fill=SKY)
    out += rect(w * 0.18, h * 0.28, w * 0.08, h * 0.5, 3, fill=SKY, opacity=0.3)
    return out


def falling(w, h, colour, grains=14, seed=3, drift=0.0):
    """Grains falling in a narrow stream from the top; with a drift, the stream starts that much of
    the width to the right (where a tipped jar's lid is) and falls back to the middle."""
    out = ""
    k = seed
    for i in range(grains):
        k = (k * 1103515245 + 12345) % 2147483648
        x = w * 0.3 + (k % 1000) / 1000 * w * 0.4 + w * drift * (1 - i / grains)
        y = 6 + i * (h - 12) / grains
        out += circle(x, y, 3 + (k % 3), fill=colour, stroke=shade(colour, 0.7), stroke_width=1)
    return out


def jar(w, h, colour=ORANGE):
    """A jar of flavour powder with a sprinkler lid and a star label: tipped over the kettle it
    shakes its powder out through the lid's holes."""
    out = rect(w * 0.12, 4, w * 0.76, h * 0.16, 6, **outlined(RED, 3))
    for dx in (-0.2, 0, 0.2):
        out += circle(w * (0.5 + dx), 4 + h * 0.08, 3, fill=shade(RED, 0.5))
    out += rect(6, h * 0.18, w - 12, h * 0.78, 16, **outlined("#eaf6ff", 3, STEEL))
    out += rect(12, h * 0.42, w - 24, h * 0.5, 12, fill=colour)
    out += group(icons.star(w * 0.36, YELLOW), transform=f"translate({w/2} {h*0.64})")
    out += rect(14, h * 0.24, w * 0.1, h * 0.5, 4, fill=WHITE, opacity=0.5)
    return out


def oil_stream(w, h):
    """The oil from the tipped bottle's mouth down into the kettle's right end, where it falls into
    the opening behind the kettle's front rim (the kettle is drawn over it); above the mouth the
    picture is clear. The counter shows it filling from the top and draining from the bottom."""
    mx, my = tipped(-2, OIL_MOUTH)
    px, py = mx - (POUR[0] - w / 2), (POUR[1] + h / 2) - my     # the mouth in this picture's pixels
    x = 7
    d = f"M{num(px + 2)} {num(py - 2)} Q{num(x)} {num(py - 2)} {num(x)} {num(py + 12)} V{h}"
    return (path(d, fill="none", stroke=GOLD, stroke_width=13, stroke_linecap="round") +
            path(d, fill="none", stroke=YELLOW, stroke_width=9, stroke_linecap="round") +
            path(f"M{num(x - 2)} {num(py + 14)} V{h}", fill="none", stroke=WHITE, stroke_width=2, opacity=0.6))


def kernel(w, h):
    c = w / 2
    return "".join(circle(c + dx * w, c + dy * w, w * 0.22, **outlined(CREAM, 2, GOLD))
                   for dx, dy in ((-0.14, 0.05), (0.14, 0.06), (0, -0.14), (0, 0.12)))


def heap(rx, ry, cy):
    """Popcorn heaped over the kettle at (263, cy)."""
    return things.popcorn_heap(KETTLE[0], H - cy, rx, ry, seed=int(rx))


def popcorn_bowl(w, h):
    out = contact_shadow(w / 2, h - 4, w * 0.34, 4, 0.4)   # on its shelf
    out += things.popcorn_heap(w / 2, h * 0.44, w * 0.38, h * 0.2)
    out += path(f"M8 {h*0.46} H{w-8} Q{w-14} {h-8} {w/2} {h-6} Q14 {h-8} 8 {h*0.46} Z", **outlined(RED, 4))
    out += rect(14, h * 0.5, w - 28, 8, 4, fill=WHITE, opacity=0.7)
    return out


# --- milkshake -------------------------------------------------------------------------------------

def blender(w, h, lid=False):
    """A blender filling its 200 x 300 picture: a glass jug on a base whose front holds the on and off
    buttons (at the base's bottom band)."""
    out = ""
    # the jug's glass, clear enough to show the milk, sugar and fruit behind it
    out += path(f"M36 56 H{w-36} L{w-52} {h-92} H52 Z", fill="#eaf6ff", opacity=0.4)
    out += path(f"M36 56 H{w-36} L{w-52} {h-92} H52 Z", fill="none", stroke=STEEL, stroke_width=5, stroke_linejoin="round")
    out += path(f"M{w-40} 90 h22 q12 0 12 12 v70 q0 12 -12 12 h-30", fill="none", stroke=STEEL, stroke_width=8)
    out += rect(50, 80, 14, 120, 6, fill=WHITE, opacity=0.7)
    for y in (120, 160, 200):
        out += rect(w - 70, y, 16, 4, 2, fill=STEEL)
    out += path(f"M{w/2-22} {h-100} L{w/2} {h-112} L{w/2+22} {h-100}", fill="none", stroke=STEEL, stroke_width=5)
    out += rect(26, h - 92, w - 52, 86, 22, **outlined(RED, 5))
    out += rect(40, h - 60, w - 80, 40, 14, fill=shade(RED, 0.75))
    return out


def blender_lid(w, h):
    """The lid: the top band of a blender-sized picture, so it sits on the jug when placed."""
    return (rect(30, 38, w - 60, 24, 10, **outlined(DARK, 4)) + rect(w / 2 - 18, 22, 36, 20, 8, **outlined(DARK, 4)))


def milk_carton(w, h):
    """A carton of milk with a cap on its gable; its sides are printed (a blue band, a cow's spots),
    so nothing in it reads as milk sloshing when it is tipped to pour."""
    out = poly([(8, h * 0.3), (w / 2, h * 0.12), (w - 8, h * 0.3)], **outlined(SKY, 3, BLUE))
    out += rect(w * 0.35, 4, w * 0.3, h * 0.12, 3, **outlined(BLUE, 3))
    out += rect(8, h * 0.3, w - 16, h * 0.66, 6, **outlined(WHITE, 3, BLUE))
    out += rect(10, h * 0.84, w - 20, h * 0.1, 3, fill=BLUE)
    out += ellipse(w / 2, h * 0.55, w * 0.24, h * 0.13, **outlined(WHITE, 3, BLUE))
    out += ellipse(w * 0.42, h * 0.5, 6, 4, fill=INK) + ellipse(w * 0.6, h * 0.6, 5, 3.5, fill=INK)
    out += ellipse(w * 0.5, h * 0.64, w * 0.1, h * 0.04, fill=PINK)
    return out


def blender_milk(w, h):
    """The milk in the blender's jug, up to its top mark: the counter shows it rising from the
    bottom as the carton pours."""
    jug = path(f"M44 96 H{w-44} L{w-54} {h-100} H54 Z", fill=WHITE, opacity=0.9)
    return jug + path(f"M44 96 H{w-44}", stroke=shade(SKY, 1.4), stroke_width=6, stroke_linecap="round") + \
        rect(58, 110, 10, 80, 5, fill=WHITE)


def sugar_bowl(w, h):
    out = things.popcorn_heap(w / 2, h * 0.46, w * 0.32, h * 0.14, colour=WHITE)
    out += path(f"M10 {h*0.45} H{w-10} Q{w-16} {h-10} {w/2} {h-8} Q16 {h-10} 10 {h*0.45} Z", **outlined(SKY, 4, BLUE))
    out += path(f"M{w*0.55} {h*0.1} L{w*0.85} {h*0.5}", stroke=STEEL, stroke_width=8, stroke_linecap="round", fill="none")
    out += ellipse(w * 0.5, h * 0.08 + 4, 12, 8, fill=STEEL)
    return out


def hint_ring(w, h):
    return circle(w / 2, h / 2, w / 2 - 6, fill="none", stroke=YELLOW, stroke_width=8, stroke_dasharray="16 10",
                  stroke_linecap="round") + circle(w / 2, h / 2, w / 2 - 6, fill=YELLOW, opacity=0.12)


def strawberry(w, h):
    c = w / 2
    out = path(f"M{c} {h-6} Q8 {h*0.55} 12 {h*0.35} Q{c} {h*0.2} {w-12} {h*0.35} Q{w-8} {h*0.55} {c} {h-6} Z", **outlined(RED, 3))
    for dx, dy in ((-0.18, 0.5), (0.15, 0.48), (0, 0.65), (-0.1, 0.8), (0.12, 0.78), (0.25, 0.6), (-0.26, 0.64)):
        out += ellipse(c + dx * w, dy * h, 2.2, 3, fill=YELLOW)
    out += poly([(c - 18, h * 0.3), (c - 6, h * 0.18), (c, h * 0.06), (c + 6, h * 0.18), (c + 18, h * 0.3), (c, h * 0.26)],
                **outlined(GREEN, 2))
    return out


def banana(w, h):
    out = path(f"M10 {h*0.3} Q{w*0.2} {h*0.9} {w-8} {h*0.62} Q{w*0.5} {h*0.7} {w*0.26} {h*0.22} Z", **outlined(YELLOW, 3, GOLD))
    out += path(f"M8 {h*0.32} l6 -12", stroke=CHOCOLATE, stroke_width=5, stroke_linecap="round", fill="none")
    return out


def grapes(w, h):
    out = path(f"M{w/2} {h*0.18} q6 -10 16 -12", stroke=LEAF, stroke_width=4, fill="none", stroke_linecap="round")
    out += ellipse(w * 0.66, h * 0.12, 10, 6, fill=GREEN)
    for row, n in enumerate((4, 3, 2, 1)):
        for i in range(n):
            x = w / 2 + (i - (n - 1) / 2) * 15
            out += circle(x, h * 0.28 + row * 13, 8.5, **outlined(PURPLE, 2))
    return out


def power_button(colour, live):
    def draw(w, h):
        sign = (path(f"M{-w*0.16} {-w*0.12} A{w*0.2} {w*0.2} 0 1 0 {w*0.16} {-w*0.12}", fill="none", stroke=WHITE,
                     stroke_width=w * 0.08, stroke_linecap="round") +
                path(f"M0 {-w*0.24} V{-w*0.02}", stroke=WHITE, stroke_width=w * 0.08, stroke_linecap="round"))
        return raised_round(w, colour if live else GREY, False, sign)
    return draw


# --- ice cream -------------------------------------------------------------------------------------

COLUMNS = [398, 518, 623, 728]


def ice_machine(w, h):
    """The ice-cream machine, 460 x 440 at the screen centre (318..778, 100..540): a sign, a window of
    four tubs above the four dispenser buttons (at y 295) and an open bay where the cones stand."""
    def p(x, y):  # design point to this picture's pixels
        return x - 318, 540 - y
    out = rect(4, 4, w - 8, h - 8, 40, **outlined(SKY, 6, BLUE))
    x, y = p(548, 500)
    out += rect(60, 14, w - 120, 66, 28, **outlined(PINK, 5))
    out += at(x, y, things.cone(64, SCOOPS[0])) + at(x - 110, y, icons.star(36, YELLOW)) + at(x + 110, y, icons.star(36, YELLOW))
    for k, cx in enumerate(COLUMNS):
        tx, ty = p(cx, 395)
        out += rect(tx - 46, ty - 50, 92, 100, 18, **outlined(WHITE, 4, BLUE))
        out += rect(tx - 38, ty - 20, 76, 62, 14, fill=SCOOPS[k])
        out += things.scoop(tx, ty - 18, 26, SCOOPS[k])
    bx, by = p(318, 262)
    out += rect(20, by, w - 40, p(0, 118)[1] - by, 24, fill=shade(BLUE, 0.55))
    out += rect(12, p(0, 130)[1], w - 24, 26, 10, **outlined(GREY, 4, STEEL))
    return out


def dispenser(w, h):
    """A nozzle with a big pink push button: put the cone here, then press."""
    out = poly([(w * 0.38, h * 0.62), (w * 0.62, h * 0.62), (w * 0.56, h - 4), (w * 0.44, h - 4)], **outlined(GREY, 3, STEEL))
    out += rect(6, 6, w - 12, h * 0.58, 18, **outlined(PINK, 4))
    out += ellipse(w / 2, h * 0.3, w * 0.26, h * 0.16, **outlined(WHITE, 3, PINK))
    return out


def scoop_picture(colour):
    """A scoop standing on its bottom edge (the game anchors it at its bottom centre)."""
    return lambda w, h: things.scoop(w / 2, h * 0.58, min(w * 0.44, h * 0.5), colour)


PICTURES = {
    "s2_bg.png": choice_screen,
    "s2_btn1.png": choice_card(PINK, things.cone(150, SCOOPS[0])),
    "s2_btn2.png": choice_card(RED, things.popcorn_bucket(130)),
    "s2_btn3.png": choice_card(TEAL, milkshake_glass(170)),
    "s2_btn_1.png": highlight, "s2_btn_2.png": highlight, "s2_btn_3.png": highlight,
    "s2_btn_4.png": lambda w, h: "",
    "s2_eyesclosed.PNG": lambda w, h: eyes_shut(CLERK_R, (CLERK[0], H - CLERK[1]), CLERK_SKIN),
    "p2_popcorn_bowl.png": popcorn_bowl,
    "s2_juice.PNG": lambda w, h: contact_shadow(w / 2, h - 7, w * 0.3, 4, 0.4) + at(w / 2, h / 2 + 8, milkshake_glass(h * 0.82)),
    "s2_cone_1.png": lambda w, h: contact_shadow(w / 2, h - 11, 16, 4, 0.4) + at(w / 2, h * 0.58, things.cone(h * 0.66, SCOOPS[0])),
    "p2_bg.png": lambda w, h: kitchen(furniture=popcorn_wall(), on_counter=popcorn_counter_shadows()),
    "p2_machine.png": popcorn_machine,
    "p2_machine_mid.png": kettle,
    "p2_oil.png": bottle,
    "p2_bottle.png": oil_drop,
    "p2_salt2.png": lambda w, h: falling(w, h, WHITE),
    "p2_salt.png": salt_shaker,
    "p2_flavor.png": jar,
    # The flavour jar tips to -60 at (368, 365), its lid up and to the left of this picture's top
    # right corner: the powder starts there.
    "p2_flavor fall.png": lambda w, h: falling(w, h, ORANGE, 16, 7, drift=0.3),
    "p2_filing.png": oil_stream,
    "p2_p1.png": kernel,
    # The heaps rise from the kettle's rim (y 290) as the popping goes on.
    "p2_popcorn3.png": lambda w, h: heap(70, 34, 305),
    "p2_popcorn2.png": lambda w, h: heap(100, 64, 318),
    "p2_popcorn1.png": lambda w, h: heap(125, 100, 330),
    # A deeper mint than the cups' shelf, so that the white milk shows as it pours.
    "p3_bg.png": lambda w, h: kitchen("#8fcfb6", "#7fc4a9", "#5f9e82", milkshake_wall()),
    "p3_blender_1.PNG": blender,
    "p3_blender_2.png": blender,
    "p3_blender_milk.png": blender_milk,
    "p3_milk.png": milk_carton,
    "p3_suger1.PNG": sugar_bowl,
    "p3_suger.PNG": hint_ring,
    "p3_blender_cover.png": blender_lid,
    "p3_fruit1.png": strawberry,
    "p3_fruit2.png": banana,
    "p3_fruit3.png": grapes,
    "p3_on.png": power_button(GREEN, True),
    "p3_off.png": power_button(RED, False),
    "s2_ice_machine.png": ice_machine,
    "s2_cone.png": lambda w, h: contact_shadow(w / 2, h - 5, 16, 3.5, 0.35) + at(w / 2, h * 0.44, things.cone(h * 0.95)),
    "s2_button.png": dispenser,
}
for k in range(4):
    PICTURES[f"s2_icecream_{k + 1}.png"] = scoop_picture(SCOOPS[k])
