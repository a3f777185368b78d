"""Cleaning the hall and repairing a seat: the hall with its row of seats, trash and lost items, the
dustbin and basket, mud, puddles and dirt, the cloth, wiper and vacuum, the springs and the seat."""

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, LEAF, TEAL, SKY, BLUE, NAVY, PURPLE,
                     PINK, BROWN, WOOD, CHOCOLATE, GREY, STEEL, DARK, SEAT, CARPET, WALL, CURTAIN, SCREEN, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, Scene
from parts import outlined, sparkle, contact_shadow
import icons
import things

H = Scene.height
put = Scene.put

SEATS_X = [198, 348, 498, 648, 798, 948]   # the row of seats; the broken spring and the torn seat are on 498 and 648
ROW_Y = 325                                # the row's bar and seat cushions


def hall(w, h):
    """The hall seen from the aisle: the screen's lower edge at the top, the row of seats across the
    middle behind the bar at y 320, carpet all over the floor."""
    out = rect(0, 0, w, h, fill=CARPET)
    for i in range(0, w, 56):
        for j in range(140, h, 56):
            out += circle(i + (28 if (j // 56) % 2 else 0), j, 5, fill=shade(CARPET, 1.2))
    out += rect(0, 0, w, 110, fill=shade(WALL, 0.8))
    out += rect(180, 0, 736, 70, 0, fill=SCREEN) + rect(180, 62, 736, 12, fill=GOLD)
    out += rect(100, 0, 90, 110, fill=CURTAIN) + rect(906, 0, 90, 110, fill=CURTAIN)
    # the row of seats: backs above the bar, the cushions' fronts below it
    for x in SEATS_X:
        out += rect(x - 66, H - 470, 132, 150, 30, **outlined(SEAT, 5))
        out += rect(x - 50, H - 456, 100, 90, 22, fill=shade(SEAT, 1.15))
        out += rect(x - 70, H - 310, 140, 40, 14, **outlined(shade(SEAT, 0.85), 5))
    for x in SEATS_X + [SEATS_X[-1] + 150]:
        out += rect(x - 84, H - 360, 18, 110, 8, **outlined(DARK, 4))
    out += rect(0, H - 262, w, 16, fill=INK, opacity=0.2)
    return out


def bar(w, h):
    """The row's wooden armrest rail."""
    out = rect(2, 4, w - 4, h - 8, h / 2 - 4, **outlined("#6d4a35", 4))
    out += rect(14, 8, w - 28, 6, 3, fill=WHITE, opacity=0.2)
    for i in range(7):
        out += circle(40 + i * (w - 80) / 6, h / 2, 4, fill=GOLD)
    return out


# --- trash and lost items (56 x 48, shown at scale 1.5) --------------------------------------------

def paper_ball(w, h):
    return (path(f"M8 {h*0.55} L14 14 L{w*0.45} 8 L{w-10} 16 L{w-6} {h*0.6} L{w*0.6} {h-6} L14 {h-8} Z", **outlined(WHITE, 2.5, STEEL)) +
            path(f"M14 14 L{w*0.5} {h*0.5} L{w-6} {h*0.6} M{w*0.5} {h*0.5} L{w*0.45} 8", fill="none", stroke=GREY, stroke_width=2))


def banana_peel(w, h):
    c = w / 2
    return (path(f"M{c} {h*0.35} Q8 {h*0.5} 6 {h-6} Q{c*0.7} {h*0.7} {c} {h*0.5} Q{c*1.3} {h*0.7} {w-6} {h-6} Q{w-8} {h*0.5} {c} {h*0.35} Z",
                 **outlined(YELLOW, 2.5, GOLD)) + ellipse(c, h * 0.35, 9, 12, **outlined(YELLOW, 2.5, GOLD)) +
            rect(c - 3, 4, 6, 10, 2, fill=CHOCOLATE))


def soda_can(w, h):
    return group(rect(w * 0.22, 4, w * 0.56, h - 8, 8, **outlined(RED, 2.5)),
                 rect(w * 0.22, 8, w * 0.56, 6, 2, fill=GREY), rect(w * 0.3, h * 0.4, w * 0.4, h * 0.18, 4, fill=WHITE),
                 transform=f"rotate(70 {w/2} {h/2})")


def wrapper(w, h):
    c = h / 2
    return (poly([(4, c - 12), (14, c), (4, c + 12)], **outlined(PINK, 2)) +
            poly([(w - 4, c - 12), (w - 14, c), (w - 4, c + 12)], **outlined(PINK, 2)) +
            rect(13, c - 12, w - 26, 24, 10, **outlined(PURPLE, 2.5)) + rect(20, c - 8, w - 40, 5, 2, fill=WHITE, opacity=0.5))


def empty_box(w, h):
    return group(poly([(10, 8), (w - 10, 8), (w - 16, h - 4), (16, h - 4)], **outlined(WHITE, 2.5, shade(RED, 0.6))),
                 rect(18, 8, 6, h - 12, 1, fill=RED), rect(w / 2 - 3, 8, 6, h - 12, 1, fill=RED), rect(w - 24, 8, 6, h - 12, 1, fill=RED),
                 transform=f"rotate(-20 {w/2} {h/2})")


def apple_core(w, h):
    c = w / 2
    return (path(f"M{c-12} 8 Q{c-4} {h/2} {c-12} {h-6} H{c+12} Q{c+4} {h/2} {c+12} 8 Z", **outlined(CREAM, 2.5, shade(RED, 0.7))) +
            ellipse(c, 10, 14, 6, **outlined(RED, 2.5)) + ellipse(c, h - 8, 14, 6, **outlined(RED, 2.5)) +
            rect(c - 2, 0, 4, 8, 1, fill=CHOCOLATE))


def teddy(w, h):
    c = w / 2
    return (circle(c - 13, 12, 7, **outlined(BROWN, 2)) + circle(c + 13, 12, 7, **outlined(BROWN, 2)) +
            ellipse(c, h * 0.75, 14, 11, **outlined(BROWN, 2)) + circle(c, 22, 15, **outlined(BROWN, 2)) +
            ellipse(c, 27, 7, 5, fill=CREAM) + circle(c - 6, 19, 2.2, fill=INK) + circle(c + 6, 19, 2.2, fill=INK) +
            circle(c, 25, 2, fill=INK))


def cap(w, h):
    return (path(f"M8 {h*0.62} Q{w*0.4} 2 {w*0.74} {h*0.62} Z", **outlined(BLUE, 2.5)) +
            path(f"M{w*0.6} {h*0.56} Q{w-2} {h*0.6} {w-4} {h*0.74} H{w*0.55} Z", **outlined(shade(BLUE, 0.8), 2.5)) +
            circle(w * 0.4, 12, 3, fill=WHITE))


def glasses(w, h):
    c = h / 2
    return (circle(16, c, 11, **outlined(SKY, 3, INK)) + circle(w - 16, c, 11, **outlined(SKY, 3, INK)) +
            path(f"M27 {c-2} Q{w/2} {c-8} {w-27} {c-2}", fill="none", stroke=INK, stroke_width=3) +
            path(f"M5 {c-4} L1 {c-10} M{w-5} {c-4} L{w-1} {c-10}", fill="none", stroke=INK, stroke_width=3))


def toy_car(w, h):
    return (rect(4, h * 0.42, w - 8, h * 0.32, 8, **outlined(GREEN, 2.5)) + rect(w * 0.25, h * 0.2, w * 0.46, h * 0.26, 6, **outlined(GREEN, 2.5)) +
            rect(w * 0.3, h * 0.25, w * 0.36, h * 0.16, 3, fill=SKY) +
            circle(w * 0.26, h * 0.78, 7, **outlined(INK, 2)) + circle(w * 0.74, h * 0.78, 7, **outlined(INK, 2)))


def mitten(w, h):
    """The mitten lies at (228, 260), just right of the guide arrow over the basket: it keeps clear
    of the arrow's chevrons (x 170 to 196) even at its pulse's largest size."""
    x = 4
    return (path(f"M{w*0.3+x} {h-6} V{h*0.35} Q{w*0.3+x} 6 {w*0.55+x} 6 Q{w*0.8+x} 6 {w*0.8+x} {h*0.35} V{h-6} Z",
                 **outlined(ORANGE, 2.5)) +
            ellipse(w * 0.28 + x, h * 0.5, 7, 10, **outlined(ORANGE, 2.5)) + rect(w * 0.28 + x, h - 14, w * 0.54, 10, 3, fill=WHITE))


def ball(w, h):
    c, r = w / 2, h / 2 - 4
    return (circle(c, h / 2, r, **outlined(YELLOW, 2.5, GOLD)) +
            path(f"M{c-r} {h/2} Q{c} {h/2-12} {c+r} {h/2} M{c} {h/2-r} Q{c+10} {h/2} {c} {h/2+r}", fill="none", stroke=RED, stroke_width=3))


def lying(draw, middle=0.5, reach=0.42):
    """An item as it lies on a seat or the floor: its soft shadow under it (centred at `middle` of
    its width, `reach` of its width each way), then the item."""
    return lambda w, h: contact_shadow(w * middle, h - 4, w * reach, 4, 0.6) + draw(w, h)


TRASH = [lying(d) for d in (paper_ball, banana_peel, soda_can, wrapper, empty_box, apple_core)]
# The mitten's shadow keeps to its right, clear of the guide arrow's way down as the mitten is.
FOUND = [lying(teddy), lying(cap), lying(glasses), lying(toy_car), lying(mitten, 0.62, 0.24), lying(ball)]


# --- the dustbin and the basket: back halves behind the items, front halves over them -------------

def dustbin_back(w, h):
    out = path(f"M14 40 H{w-14} L{w-26} {h-6} H26 Z", **outlined(GREEN, 4))
    out += ellipse(w / 2, 40, w / 2 - 10, 16, **outlined(shade(GREEN, 0.8), 4)) + ellipse(w / 2, 42, w / 2 - 24, 9, fill=shade(GREEN, 0.4))
    return out


def dustbin_front(w, h):
    """The lower part of the bin's front wall; the item falling in disappears behind it."""
    top = h - 120
    out = contact_shadow(w / 2, h - 6, w / 2 - 8, 6, 0.6)
    out += path(f"M{14 + 12 * (top - 40) / (h - 46)} {top} H{w - 14 - 12 * (top - 40) / (h - 46)} L{w-26} {h-6} H26 Z", **outlined(GREEN, 4))
    for x in (0.32, 0.5, 0.68):
        out += rect(w * x - 5, top + 16, 10, 84, 5, fill=shade(GREEN, 0.8))
    out += group(icons.replay(50, WHITE), transform=f"translate({w/2} {top + 56})", opacity=0.9)
    return out


def basket_back(w, h):
    return (path(f"M8 30 H{w-8} L{w-24} {h-6} H24 Z", **outlined(WOOD, 4)) +
            ellipse(w / 2, 30, w / 2 - 8, 14, fill=shade(WOOD, 0.5)) +
            path(f"M30 30 Q{w/2} -30 {w-30} 30", fill="none", stroke=shade(WOOD, 0.7), stroke_width=10))


def basket_front(w, h):
    top = h - 90
    out = contact_shadow(w / 2, h - 6, w / 2 - 10, 6, 0.6)
    out += path(f"M{8 + 16 * (top - 30) / (h - 36)} {top} H{w - 8 - 16 * (top - 30) / (h - 36)} L{w-24} {h-6} H24 Z", **outlined(WOOD, 4))
    for j in range(3):
        out += rect(20, top + 14 + j * 24, w - 40, 8, 4, fill=shade(WOOD, 0.78))
    out += path(f"M{w/2} {top+60} c-18 -14 -20 -34 0 -30 c20 -4 18 16 0 30 Z", fill=PINK)
    return out


# --- marks to rub away -----------------------------------------------------------------------------

def splotch(w, h, colour, line, seed):
    """A soft, blobby stain filling most of its picture."""
    import math
    cx, cy = w / 2, h / 2
    k, pts = seed, []
    for i in range(12):
        k = (k * 1103515245 + 12345) % 2147483648
        r = 0.78 + (k % 100) / 450
        a = 2 * math.pi * i / 12
        pts.append((cx + math.cos(a) * (w / 2 - 6) * r, cy + math.sin(a) * (h / 2 - 6) * r))
    d = f"M{num(pts[0][0])} {num(pts[0][1])} "
    for i in range(12):
        p, q = pts[i], pts[(i + 1) % 12]
        d += f"Q{num(p[0])} {num(p[1])} {num((p[0] + q[0]) / 2)} {num((p[1] + q[1]) / 2)} "
    return path(d + "Z", fill=colour, stroke=line, stroke_width=3)


def splat(w, h, colour, line, seed, lobes=9):
    """A splash: a round middle with lobes reaching out, and drops around it."""
    import math
    cx, cy = w / 2, h / 2
    k, d = seed, ""
    n = lobes * 2
    for i in range(n + 1):
        k = (k * 1103515245 + 12345) % 2147483648
        r = (1.0 if i % 2 == 0 else 0.78) * (0.92 + (k % 100) / 1000)
        a = 2 * math.pi * i / n
        x, y = cx + math.cos(a) * (w / 2 - 10) * r, cy + math.sin(a) * (h / 2 - 9) * r
        d += (f"M{num(x)} {num(y)} " if i == 0 else
              f"Q{num(cx + math.cos(a - math.pi / n) * (w / 2 - 10) * 1.02)} "
              f"{num(cy + math.sin(a - math.pi / n) * (h / 2 - 9) * 1.02)} {num(x)} {num(y)} ")
    out = path(d + "Z", fill=colour, stroke=line, stroke_width=3, stroke_linejoin="round")
    for dx, dy, r in ((-0.44, -0.36, 5), (0.46, -0.3, 4), (0.42, 0.4, 6), (-0.4, 0.42, 4)):
        out += circle(cx + dx * w, cy + dy * h, r, fill=colour, stroke=line, stroke_width=2)
    return out


def mud(w, h):
    return splat(w, h, "#7a5233", "#553620", 5) + ellipse(w * 0.42, h * 0.4, 14, 7, fill="#a0714a", opacity=0.8)


def dust(seed):
    """A grey dust bunny with crumbs: fluff to vacuum up."""
    def draw(w, h):
        import math
        cx, cy = w / 2, h / 2 + 2
        out = ""
        k = seed
        for i in range(14):
            a = 2 * math.pi * i / 14
            k = (k * 1103515245 + 12345) % 2147483648
            r = 7 + (k % 5)
            out += circle(cx + math.cos(a) * (w / 2 - 16), cy + math.sin(a) * (h / 2 - 14), r, fill="#9c968a")
        out += ellipse(cx, cy, w / 2 - 14, h / 2 - 12, fill="#9c968a")
        out += ellipse(cx - 6, cy - 5, w * 0.2, h * 0.14, fill="#b9b3a6")
        for _ in range(6):
            k = (k * 1103515245 + 12345) % 2147483648
            out += circle(12 + (k % (w - 24)), 10 + ((k >> 9) % (h - 20)), 2 + (k % 2), fill="#5c574a")
        return out
    return draw


def puddle(seed):
    return lambda w, h: (splotch(w, h, "#7cc4f0", shade(BLUE, 0.85), seed) +
                         ellipse(w * 0.35, h * 0.38, w * 0.14, h * 0.09, fill=WHITE, opacity=0.6) +
                         ellipse(w * 0.6, h * 0.62, w * 0.08, h * 0.05, fill=WHITE, opacity=0.45))


# --- tools -----------------------------------------------------------------------------------------

def cloth(w, h):
    return (contact_shadow(w / 2, h - 5, w * 0.42, 4, 0.5) + path(f"M6 {h*0.3} Q{w*0.3} 4 {w*0.55} 10 T{w-4} {h*0.25} L{w-8} {h-8} Q{w*0.5} {h-2} 8 {h-10} Z", **outlined(TEAL, 3)) +
            path(f"M14 {h*0.45} H{w-16} M14 {h*0.65} H{w-16}", fill="none", stroke=WHITE, stroke_width=3, opacity=0.7))


def wiper(w, h):
    """A squeegee on a long handle; its blade is at the lower left, where it wipes, its shadow under it."""
    out = contact_shadow(w * 0.31, h - 14, 58, 7, 0.4)
    out += path(f"M{w*0.3} {h*0.72} L{w-18} 14", stroke=shade(WOOD, 0.6), stroke_width=16, stroke_linecap="round", fill="none")
    out += path(f"M{w*0.3} {h*0.72} L{w-18} 14", stroke=WOOD, stroke_width=10, stroke_linecap="round", fill="none")
    out += group(rect(-60, -14, 120, 26, 10, **outlined(TEAL, 4)), rect(-64, 10, 128, 12, 6, **outlined(DARK, 3)),
                 transform=f"translate({w*0.28} {h*0.75}) rotate(-20)")
    return out


def vacuum(w, h):
    """A hand vacuum: a round tank, a handle on top and a nozzle at the bottom, its shadow under it."""
    out = contact_shadow(w * 0.42, h - 5, w * 0.36, 4, 0.35)
    out += path(f"M{w*0.3} {h*0.3} Q{w*0.3} 8 {w*0.55} 8 H{w*0.8} Q{w-6} 8 {w-6} {h*0.3}", fill="none", stroke=DARK, stroke_width=10,
               stroke_linecap="round")
    out += rect(w * 0.18, h * 0.26, w * 0.7, h * 0.46, 22, **outlined(TEAL, 4))
    out += circle(w * 0.42, h * 0.49, h * 0.14, **outlined(SKY, 3, shade(TEAL, 0.6)))
    out += poly([(w * 0.2, h * 0.64), (w * 0.45, h * 0.64), (w * 0.3, h - 6), (6, h - 6)], **outlined(DARK, 3))
    out += circle(w * 0.75, h * 0.4, 5, fill=RED)
    return out


# --- springs, seat and needle ----------------------------------------------------------------------

def coil(x1, x2, cy, height, colour, turns=7):
    """A coiled spring lying from x1 to x2 at cy."""
    out = ""
    step = (x2 - x1) / turns
    for i in range(turns):
        x = x1 + i * step
        out += ellipse(x + step / 2, cy, step * 0.7, height / 2, fill="none", stroke=shade(colour, 0.65), stroke_width=9)
        out += ellipse(x + step / 2, cy, step * 0.7, height / 2, fill="none", stroke=colour, stroke_width=5)
    return out


def broken_spring(tapped):
    def draw(w, h):
        out = ellipse(w / 2, h - 18, w / 2 - 6, 14, **outlined(shade(SEAT, 1.1), 3))
        out += path(f"M{w*0.35} {h-22} Q{w*0.1} {h*0.5} {w*0.5} {h*0.45} T{w*0.6} 14", fill="none",
                    stroke=shade(GREY, 0.7), stroke_width=8, stroke_linecap="round")
        out += path(f"M{w*0.35} {h-22} Q{w*0.1} {h*0.5} {w*0.5} {h*0.45} T{w*0.6} 14", fill="none",
                    stroke=YELLOW if tapped else GREY, stroke_width=4, stroke_linecap="round")
        if tapped:
            out += sparkle(w * 0.78, 18, 20) + sparkle(w * 0.2, 26, 14)
        return out
    return draw


def spring_panel(w, h):
    """The close-up of the seat's frame: three rows, each with a hook bracket at the left (x 348) and
    the right (x 778) and a dashed place for the new spring between them (x 448 to 648)."""
    out = rect(0, 0, w, h, fill=shade(SEAT, 0.55))
    out += rect(170, H - 600, 756, 560, 40, **outlined("#d9c3a5", 8, BROWN))
    out += rect(200, H - 570, 696, 500, 28, fill="#f3e4cc")
    for y in (505, 370, 240):
        out += rect(440, H - y - 22, 220, 44, 20, fill="none", stroke=GREY, stroke_width=4, stroke_dasharray="14 10")
    out += sparkle(240, H - 120, 24) + sparkle(860, H - 560, 20)
    return out


def holder(side):
    """A metal bracket with a hook; the left ones hook at their right end, the right ones at their left."""
    def draw(w, h):
        body = rect(6, h * 0.3, w - 30, h * 0.4, 10, **outlined(STEEL, 4))
        bolt = circle(24, h / 2, 7, fill=GREY) + circle(w * 0.45, h / 2, 7, fill=GREY)
        hook = path(f"M{w-30} {h*0.5} H{w-14} Q{w-4} {h*0.5} {w-6} {h*0.3} Q{w-8} {h*0.16} {w-20} {h*0.2}",
                    fill="none", stroke=DARK, stroke_width=8, stroke_linecap="round")
        out = body + bolt + hook
        return out if side == "l" else group(out, transform=f"translate({w} 0) scale(-1 1)")
    return draw


def new_spring(colour):
    return lambda w, h: contact_shadow(w / 2, h - 8, w / 2 - 24, 5, 0.4) + coil(14, w - 14, h / 2, h * 0.62, colour, 8) + \
        circle(10, h / 2, 7, fill=shade(colour, 0.7)) + circle(w - 10, h / 2, 7, fill=shade(colour, 0.7))


def torn_seat(w, h):
    out = rect(4, 10, w - 8, h - 20, 20, **outlined(shade(SEAT, 1.08), 4))
    out += path(f"M{w*0.22} {h*0.3} L{w*0.4} {h*0.52} L{w*0.55} {h*0.4} L{w*0.78} {h*0.66}", fill="none", stroke=CREAM,
                stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    out += path(f"M{w*0.22} {h*0.3} L{w*0.4} {h*0.52} L{w*0.55} {h*0.4} L{w*0.78} {h*0.66}", fill="none", stroke=INK,
                stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
    return out


# The cut in the seat cover close-up runs along the needle's way, from the upper right down to the
# lower left; sewing closes it from the right, stage by stage (the needle's x at each stage).
CUT = [(800, 315), (743, 270), (698, 250), (608, 215), (518, 160), (472, 104), (452, 84)]
SEWN_TO = {1: 810, 2: 743, 3: 698, 4: 608, 5: 518, 6: 458, 7: 0}


def velvet(x, y, w, h, colour, cid):
    """A patch of seat velvet: the seams of its pile's channels running down, clipped to a rounded
    w x h (upright lines keep the picture small)."""
    channels = "".join(rect(x + i, y, 3, h, fill=shade(colour, 0.9)) for i in range(40, int(w), 40))
    return (f'<defs><clipPath id="{cid}"><rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
            f'rx="44"/></clipPath></defs>' + rect(x, y, w, h, 44, fill=colour) +
            f'<g clip-path="url(#{cid})">' + channels + "</g>")


def seat_cover(stage):
    def draw(w, h):
        def p(x, y):
            return x - 288, 590 - y
        out = rect(6, 6, w - 12, h - 12, 60, **outlined(SEAT, 8))
        out += velvet(40, 40, w - 80, h - 80, shade(SEAT, 1.12), "seat-velvet")
        # the cushion's piping round its edge and its tufts, each pulling the velvet in
        out += rect(40, 40, w - 80, h - 80, 44, fill="none", stroke=shade(SEAT, 0.78), stroke_width=6)
        out += rect(52, 52, w - 104, h - 104, 36, fill="none", stroke=GOLD, stroke_width=2, stroke_dasharray="10 8",
                    opacity=0.7)
        for i in range(1, 5):
            for j in ((1, 3) if i % 2 else (2,)):
                tx, ty = 40 + j * (w - 80) / 4, 40 + i * (h - 80) / 5
                out += circle(tx, ty, 7, fill=shade(SEAT, 0.7)) + circle(tx - 2, ty - 2, 3, fill=shade(SEAT, 1.3))
        pts = [p(x, y) for x, y in CUT]
        limit = SEWN_TO[stage]
        open_pts = [q for q, (x, _) in zip(pts, CUT) if x <= limit + 1] if stage < 7 else []
        if stage < 7:
            # the open part of the cut shows the cream stuffing
            od = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in open_pts)
            out += path(od, fill="none", stroke=CREAM, stroke_width=22, stroke_linecap="round", stroke_linejoin="round")
            out += path(od, fill="none", stroke=INK, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
        sewn = [(x, y) for x, y in CUT if x >= limit - 1]
        for (x1, y1), (x2, y2) in zip(sewn, sewn[1:]):
            for t in (0.25, 0.75):
                sx, sy = p(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)
                out += path(f"M{num(sx - 10)} {num(sy - 12)} L{num(sx + 10)} {num(sy + 12)}", stroke=YELLOW,
                            stroke_width=6, stroke_linecap="round", fill="none")
        if len(sewn) > 1:
            sd = "M" + " L".join(f"{num(p(x, y)[0])} {num(p(x, y)[1])}" for x, y in sewn)
            out += path(sd, fill="none", stroke=shade(SEAT, 0.7), stroke_width=3)
        return out
    return draw


def needle(w, h):
    """A shining steel needle pointing left, a golden thread through its eye trailing back in a
    loose loop, as the stitches are sewn with."""
    eye = (w - 34, h / 2)
    thread = (f"M{eye[0]} {eye[1]} C{w - 4} {h * 0.05} {w - 2} {h * 0.7} {w - 30} {h - 8} "
              f"S{w - 92} {h - 2} {w - 110} {h - 14}")
    out = contact_shadow(w * 0.5, h / 2 + 9, w * 0.42, 4, 0.35)   # on the fabric, just under the steel
    out += path(thread, fill="none", stroke=shade(GOLD, 0.7), stroke_width=6, stroke_linecap="round")
    out += path(thread, fill="none", stroke=YELLOW, stroke_width=3.5, stroke_linecap="round")
    out += path(f"M8 {h/2} L{w*0.3} {h/2-6} H{w-24} Q{w-12} {h/2} {w-24} {h/2+6} H{w*0.3} Z", **outlined(shade(GREY, 1.1), 3, STEEL))
    out += path(f"M8 {h/2} L{w*0.3} {h/2+2} H{w-24} Q{w-14} {h/2+1} {w-24} {h/2+6} H{w*0.3} Z", fill=shade(STEEL, 0.9), opacity=0.5)
    out += ellipse(eye[0], eye[1], 7, 3, fill=shade(STEEL, 0.5))
    out += path(f"M{eye[0] - 6} {eye[1]} H{eye[0] + 4}", stroke=YELLOW, stroke_width=3, stroke_linecap="round")
    out += rect(w * 0.35, h / 2 - 4, w * 0.4, 2, 1, fill=WHITE)
    out += sparkle(w * 0.3, h / 2 - 8, 9, WHITE)
    return out


def seat_close_up(w, h):
    """Behind the cover's close-up: the torn seat itself, seen close, its back rising behind the
    cushion (x 288 to 808), its armrests at both sides and the next seats dim beyond."""
    out = rect(0, 0, w, h, fill=shade(SEAT, 0.42))
    for x in (-40, 930):   # the neighbouring seats, in the dark
        out += rect(x, 40, 206, 560, 60, fill=shade(SEAT, 0.55))
        out += rect(x + 24, 70, 158, 300, 40, fill=shade(SEAT, 0.62))
    out += rect(236, 10, 624, 640, 90, **outlined(shade(SEAT, 0.8), 8, shade(SEAT, 0.5)))   # this seat's back
    out += rect(266, 30, 564, 200, 70, fill=shade(SEAT, 0.9))
    for x in (150, 860):   # the armrests
        out += contact_shadow(x + 43, 612, 70, 14, 0.5)
        out += rect(x, 330, 86, 300, 24, **outlined(DARK, 6, shade(DARK, 0.6)))
        out += rect(x - 8, 300, 102, 52, 22, **outlined("#6d4a35", 6))
        out += rect(x + 6, 308, 70, 10, 5, fill=WHITE, opacity=0.2)
    out += contact_shadow(548, 602, 270, 16, 0.5)
    out += sparkle(150, 120, 30) + sparkle(950, 520, 26)
    return out


PICTURES = {
    "p5_bg.png": hall,
    "p5_bar.png": bar,
    "p5_dustbin.png": dustbin_front,
    "p5_dustbin1.png": dustbin_back,
    "p5_baskit.png": basket_front,
    "p5_baskit1.png": basket_back,
    "p1_mud.png": mud,
    "p1_water1.png": puddle(11),
    "p1_water2.png": puddle(23),
    "p5_cloth.png": cloth,
    "p1_viper.png": wiper,
    "p5_vacume.png": vacuum,
    "p5_spring_1.png": broken_spring(False),
    "p5_spring_2.png": broken_spring(True),
    "p5_sp_bg.png": spring_panel,
    "p5_seat_cut1.png": torn_seat,
    "p5_seat_bg.png": seat_close_up,
    "p5_needle.png": needle,
    "p5_seat_cut.png": seat_cover(1),
}
for n in range(1, 7):
    PICTURES[f"p5_trash_{n}.png"] = TRASH[n - 1]
    PICTURES[f"p5_found_{n}.png"] = FOUND[n - 1]
    PICTURES[f"p5_dirt{n}.png"] = dust(n * 13)
for n in (1, 2, 3):
    PICTURES[f"p5_spring_l{n}.png"] = holder("l")
    PICTURES[f"p5_spring_r{n}.png"] = holder("r")
for n, colour in ((1, GOLD), (2, ORANGE), (3, YELLOW)):
    PICTURES[f"p5_spring_c{n}.png"] = new_spring(colour)
for k in range(2, 8):
    PICTURES[f"p5_seat_cut{k}.png"] = seat_cover(k)
