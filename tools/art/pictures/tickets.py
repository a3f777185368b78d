"""The ticket desk: customers with blinking eyes, the desk, the printer and its ticket, the order
bubble, the TV button and the menu board with its four items."""

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, TEAL, SKY, BLUE, NAVY, PURPLE, PINK,
                     BROWN, WOOD, CHOCOLATE, GREY, STEEL, DARK, WALL, CURTAIN, SKIN, HAIR, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, Scene
from parts import raised, outlined, sparkle, contact_shadow
from people import head, body, eyes_open, eyes_shut, lips
import icons
import things

H = Scene.height
put = Scene.put

# Customers fill a 190 x 360 picture; the separate eye pictures draw their eyes at the same head.
# Customer 4 orders standing 70 points higher than the others (y 390, not 320), so she is drawn
# 70 points lower in her picture, her feet past its lower edge behind the desk: at the counter every face is then at
# y 422, under the order bubble (its box starts at y 445).
FACE_R = 50
FACES = [(95, 78), (95, 78), (95, 78), (95, 148)]
CUSTOMERS = [  # skin, hair, style, top, legs, pattern, skirt
    (SKIN[0], HAIR[2], "short", TEAL, NAVY, "stripes", False),
    (SKIN[3], HAIR[3], "bun", ORANGE, BROWN, "dots", True),
    (SKIN[1], HAIR[1], "cap", PURPLE, shade(GREY, 0.6), "star", False),
    (SKIN[2], HAIR[4], "long", GREEN, BLUE, "heart", True),
]
# The lips of the stored desk slot 1 (the game's default) are at (48, 260): they belong to the
# popcorn mascot standing at the left edge of the background.
MASCOT = (48, 278)
MASCOT_R = 42


def customer(k):
    skin, hair, style, top, legs, pattern, skirt = CUSTOMERS[k - 1]

    face = FACES[k - 1]

    def draw(w, h):
        # Everyone is as tall; customer 4's feet go past her picture's lower edge, behind the desk.
        out = body(FACE_R, skin, top, top if skirt else legs, at=face, height=h - FACES[0][1] - 4, skirt=skirt,
                   pattern=pattern, shoes=shade(top, 0.5) if skirt else INK)
        out += head(FACE_R, skin, hair, style, at=face, eyes=False, bow=PINK if skirt else None)
        return out
    return draw


def desk_room(w, h):
    """The foyer behind the desk: posters on the wall and the popcorn mascot at the left edge."""
    out = rect(0, 0, w, h, fill=shade(WALL, 1.1))
    for i in range(0, w, 96):
        out += rect(i + 10, 30, 76, H - 60, 20, fill=shade(WALL, 1.2))
    # film posters of pictures only
    for x, colour, thing in ((230, SKY, things.cone(90, PINK)), (910, PINK, things.film_reel(90, NAVY))):
        out += rect(x - 70, 70, 140, 190, 14, **outlined(GOLD, 6))
        out += rect(x - 58, 82, 116, 166, 8, fill=colour) + at(x, 165, thing)
    out += things.bulbs_row(0, w, 16, 28, 5)
    # the mascot: a popcorn bucket with a face, its lips are a separate picture
    mx, my = MASCOT[0], H - MASCOT[1]
    out += group(things.popcorn_bucket(230, badge=False), transform=f"translate({mx} {my - 12})")
    out += eyes_open(MASCOT_R * 0.9, (mx, my - 6))
    out += ellipse(mx - 28, my + 10, 9, 6, fill=PINK, opacity=0.7) + ellipse(mx + 28, my + 10, 9, 6, fill=PINK, opacity=0.7)
    return out


def desk(w, h):
    """The ticket desk across the bottom of the screen, in front of the customers (up to y 230)."""
    top = H - 230
    out = rect(0, top, w, 230, fill=WOOD)
    out += rect(0, top - 10, w, 26, 8, **outlined(shade(WOOD, 1.2), 4, shade(WOOD, 0.6)))
    for i in range(0, w, 182):
        out += rect(i + 14, top + 40, 154, 170, 20, fill=shade(WOOD, 0.9))
        out += at(i + 91, top + 125, icons.star(50, shade(WOOD, 1.25), shade(WOOD, 0.8)))
    return out


def printer(w, h):
    """The ticket printer; the ticket comes out of the slot at its left. It stands on the desk on
    its soft shadow."""
    out = contact_shadow(w / 2 + 6, h - 6, w / 2 - 16, 6, 0.45)
    out += rect(20, 30, w - 30, h - 40, 24, **outlined(GREY, 5, STEEL))
    out += rect(40, 10, w - 70, 40, 14, **outlined(shade(GREY, 0.85), 5, STEEL))
    out += rect(8, h * 0.8, 44, 14, 6, fill=INK)  # the slot just above the resting ticket
    out += rect(w * 0.45, h * 0.42, w * 0.38, h * 0.24, 10, fill=SKY, stroke=STEEL, stroke_width=3)
    out += at(w * 0.64, h * 0.54, things.ticket(40))
    out += circle(w * 0.82, h * 0.8, 8, fill=GREEN) + circle(w * 0.66, h * 0.8, 8, fill=RED)
    return out


def ticket(w, h):
    """The printed ticket as it lies on the desk, a little inside its picture so its shadow shows."""
    return contact_shadow(w / 2, h - 6, w / 2 - 12, 5, 0.4) + at(w / 2, h / 2 - 2, things.ticket(w - 20))


def tv_button(w, h):
    """A little screen showing a ringing bell: take the order."""
    screen = (rect(-w * 0.36, -h * 0.3, w * 0.72, h * 0.5, 10, **outlined(NAVY, 3, WHITE)) +
              path(f"M{-w*0.1} {h*0.2} L{-w*0.16} {h*0.3} M{w*0.1} {h*0.2} L{w*0.16} {h*0.3}", stroke=WHITE, stroke_width=4,
                   stroke_linecap="round"))
    bell = (path(f"M{-w*0.12} {h*0.02} Q{-w*0.12} {-h*0.2} 0 {-h*0.2} Q{w*0.12} {-h*0.2} {w*0.12} {h*0.02} Z", fill=YELLOW) +
            circle(0, h * 0.05, 4, fill=YELLOW) +
            path(f"M{-w*0.22} {-h*0.14} q-6 8 0 16 M{w*0.22} {-h*0.14} q6 8 0 16", fill="none", stroke=YELLOW, stroke_width=3))
    return raised(w, h, TEAL, False, content=at(0, -h * 0.02, screen, bell))


def bubble(w, h):
    """A speech bubble; the wanted item is drawn in it by the game."""
    out = path(f"M{w*0.3} {h*0.78} L{w*0.18} {h-4} L{w*0.46} {h*0.8} Z", **outlined(WHITE, 4, GREY))
    out += ellipse(w / 2, h * 0.42, w / 2 - 6, h * 0.4, **outlined(WHITE, 4, GREY))
    return out


def menu_board(w, h):
    out = rect(6, 6, w - 12, h - 12, 30, **outlined(CHOCOLATE, 8))
    out += rect(24, 24, w - 48, h - 48, 20, fill=shade(CHOCOLATE, 0.75))
    out += things.bulbs_row(30, w - 30, 22, 10, 4)
    return out


def nachos(s):
    out = path(f"M{-s*0.42} {-s*0.02} H{s*0.42} L{s*0.32} {s*0.3} H{-s*0.32} Z", **outlined(RED, 3))
    for dx, rot in ((-0.2, -20), (0.0, 5), (0.2, 25), (-0.08, -5)):
        out += group(poly([(-s * 0.12, s * 0.06), (0, -s * 0.24), (s * 0.12, s * 0.06)], **outlined(YELLOW, 3, GOLD)),
                     transform=f"translate({num(dx*s)} {num(-s*0.04)}) rotate({rot})")
    out += ellipse(s * 0.05, -s * 0.06, s * 0.12, s * 0.05, fill=ORANGE)
    return out


def combo(s):
    return at(-s * 0.2, 0, things.popcorn_bucket(s * 0.75)) + at(s * 0.25, s * 0.04, things.drink_cup(s * 0.65, BLUE))


MENU = [
    (ORANGE, lambda s: things.popcorn_bucket(s * 0.9)),
    (BLUE, lambda s: things.drink_cup(s * 0.9, RED)),
    (RED, nachos),
    (PURPLE, combo),
]

PICTURES = {
    "p1_bg.png": desk_room,
    "p1_desk.png": desk,
    "p1_printer.png": printer,
    "p1_printer_ticket.png": ticket,
    "p1_btn_tv.png": tv_button,
    "p1_notification.png": bubble,
    "p1_menu_bg.png": menu_board,
}
for k in range(1, 5):
    PICTURES[f"p1_chr_{k}.png"] = customer(k)
    PICTURES[f"p4_chr_{k}_eyes.png"] = (lambda k: lambda w, h: eyes_open(FACE_R, FACES[k - 1]))(k)
    PICTURES[f"p4_chr_{k}_eyesClosed.png"] = (lambda k: lambda w, h: eyes_shut(FACE_R, FACES[k - 1], CUSTOMERS[k - 1][0]))(k)
    PICTURES[f"p4_chr_{k}_lips.png"] = lips
    colour, draw = MENU[k - 1]
    PICTURES[f"p1_menu_1_btn_{k}.png"] = (lambda c, d: lambda w, h: raised(w, h, c, False, content=d(h * 0.9)))(colour, draw)
