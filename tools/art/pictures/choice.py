"""The picture choice board: a poster made of four choices (a backdrop, a title banner, a boy and a
girl), each list with its five options."""

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, LEAF, TEAL, SKY, BLUE, NAVY, PURPLE,
                     PINK, BROWN, WOOD, GREY, WALL, SKIN, HAIR, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, Scene
from parts import raised, card, outlined, sparkle, contact_shadow
from people import head, body
import icons
import rooms
import things

H = Scene.height
put = Scene.put

# Where the chosen pictures put their content on the screen (design points): the poster behind,
# the banner on top of it, the boy on the left and the girl on the right.
POSTER = (548, 330, 600, 520)
BANNER = (548, 540, 360, 70)
BOY_AT, GIRL_AT, PERSON_HEIGHT = (430, 120), (666, 120), 300


def backdrop(k, w, h):
    """Backdrop k drawn into a w x h box at (0, 0)."""
    ground = h * 0.68
    if k == 1:    # a sunny meadow
        out = rect(0, 0, w, h, fill=SKY) + circle(w * 0.8, h * 0.2, h * 0.1, fill=YELLOW)
        out += ellipse(w * 0.25, h * 0.18, w * 0.09, h * 0.04, fill=WHITE) + ellipse(w * 0.55, h * 0.12, w * 0.07, h * 0.03, fill=WHITE)
        out += path(f"M0 {num(ground)} Q{num(w*0.3)} {num(ground - h*0.12)} {num(w*0.6)} {num(ground)} T{num(w)} "
                    f"{num(ground - h*0.05)} V{num(h)} H0 Z", fill=GREEN)
        for i in range(7):
            out += circle(w * (0.08 + i * 0.14), h * (0.85 + (i % 2) * 0.06), h * 0.018, fill=[PINK, YELLOW, WHITE][i % 3])
    elif k == 2:  # a starry night
        out = rect(0, 0, w, h, fill=NAVY) + circle(w * 0.78, h * 0.2, h * 0.09, fill="#fff3c4")
        out += circle(w * 0.81, h * 0.18, h * 0.08, fill=NAVY)
        for i, (x, y) in enumerate(((0.1, 0.1), (0.3, 0.22), (0.5, 0.08), (0.62, 0.3), (0.2, 0.42), (0.9, 0.45), (0.42, 0.4))):
            out += sparkle(w * x, h * y, h * (0.05 + (i % 3) * 0.015))
        out += path(f"M0 {num(ground)} Q{num(w*0.5)} {num(ground - h*0.1)} {num(w)} {num(ground)} V{num(h)} H0 Z",
                    fill=shade(LEAF, 0.5))
    elif k == 3:  # the seaside
        out = rect(0, 0, w, h, fill="#bfe8ff") + circle(w * 0.2, h * 0.2, h * 0.08, fill=YELLOW)
        out += rect(0, h * 0.45, w, h * 0.3, fill=BLUE)
        for i in range(6):
            out += path(f"M{num(w * i / 6)} {num(h*0.5)} q{num(w/24)} {num(-h*0.03)} {num(w/12)} 0", fill="none",
                        stroke=WHITE, stroke_width=max(1, h * 0.008))
        out += path(f"M0 {num(h*0.75)} Q{num(w*0.5)} {num(h*0.68)} {num(w)} {num(h*0.75)} V{num(h)} H0 Z", fill="#f6d79a")
        out += poly([(w * 0.7, h * 0.45), (w * 0.7, h * 0.25), (w * 0.8, h * 0.43)], fill=WHITE)
        out += path(f"M{num(w*0.64)} {num(h*0.45)} H{num(w*0.84)} L{num(w*0.8)} {num(h*0.5)} H{num(w*0.68)} Z", fill=RED)
    elif k == 4:  # outer space
        out = rect(0, 0, w, h, fill="#231d45")
        for i, (x, y) in enumerate(((0.1, 0.15), (0.35, 0.1), (0.9, 0.2), (0.15, 0.6), (0.55, 0.35), (0.85, 0.7))):
            out += sparkle(w * x, h * y, h * 0.05)
        out += circle(w * 0.72, h * 0.4, h * 0.16, fill=ORANGE) + ellipse(w * 0.72, h * 0.4, h * 0.28, h * 0.05,
                                                                          fill="none", stroke=YELLOW, stroke_width=max(1, h * 0.015))
        out += circle(w * 0.25, h * 0.32, h * 0.07, fill=PINK)
        out += path(f"M0 {num(ground + h*0.05)} Q{num(w*0.5)} {num(ground - h*0.08)} {num(w)} {num(ground + h*0.05)} V{num(h)} H0 Z",
                    fill=GREY) + circle(w * 0.3, h * 0.85, h * 0.04, fill=shade(GREY, 0.8)) + circle(w * 0.7, h * 0.9, h * 0.03, fill=shade(GREY, 0.8))
    else:         # snowy hills and a castle
        out = rect(0, 0, w, h, fill="#cfe3ff")
        out += poly([(w * 0.05, ground), (w * 0.3, h * 0.25), (w * 0.55, ground)], fill=shade(BLUE, 1.4))
        out += poly([(w * 0.4, ground), (w * 0.7, h * 0.2), (w, ground)], fill=shade(BLUE, 1.25))
        out += rect(w * 0.62, h * 0.42, w * 0.18, h * 0.28, fill=PINK) + rect(w * 0.58, h * 0.34, w * 0.07, h * 0.36, fill=PINK)
        out += rect(w * 0.77, h * 0.34, w * 0.07, h * 0.36, fill=PINK)
        out += poly([(w * 0.575, h * 0.34), (w * 0.615, h * 0.24), (w * 0.655, h * 0.34)], fill=PURPLE)
        out += poly([(w * 0.765, h * 0.34), (w * 0.805, h * 0.24), (w * 0.845, h * 0.34)], fill=PURPLE)
        out += path(f"M{num(w*0.68)} {num(h*0.7)} v{num(-h*0.1)} a{num(w*0.03)} {num(w*0.03)} 0 0 1 {num(w*0.06)} 0 v{num(h*0.1)} Z", fill=INK)
        out += path(f"M0 {num(ground)} Q{num(w*0.5)} {num(ground - h*0.06)} {num(w)} {num(ground)} V{num(h)} H0 Z", fill=WHITE)
    return out


def framed(k, x, y, w, h, cid, rim=8):
    clip = f'<defs><clipPath id="{cid}"><rect x="0" y="0" width="{num(w)}" height="{num(h)}" rx="{num(rim * 1.5)}"/></clipPath></defs>'
    inside = f'<g clip-path="url(#{cid})">{backdrop(k, w, h)}</g>'
    return group(clip + inside + rect(0, 0, w, h, rim * 1.5, fill="none", stroke=GOLD, stroke_width=rim),
                 transform=f"translate({num(x)} {num(y)})")


def banner(k, s):
    """Title banner k around (0, 0), s wide: the poster's name as a picture."""
    h = s * 0.2
    a = s / 2
    if k == 1:    # a red ribbon with stars
        out = poly([(-a, -h * 0.3), (-a * 0.85, 0), (-a, h * 0.3 + h * 0.2), (-a * 0.7, h * 0.5), (-a * 0.7, -h * 0.3)], **outlined(shade(RED, 0.8), 3))
        out += poly([(a, -h * 0.3), (a * 0.85, 0), (a, h * 0.5), (a * 0.7, h * 0.5), (a * 0.7, -h * 0.3)], **outlined(shade(RED, 0.8), 3))
        out += box(0, 0, s * 0.8, h, h * 0.2, **outlined(RED, 3))
        out += "".join(at(i * s * 0.16, 0, icons.star(h * 0.7, YELLOW)) for i in range(-2, 3))
    elif k == 2:  # a marquee of lights
        out = box(0, 0, s * 0.96, h * 1.1, h * 0.3, **outlined(GOLD, 3))
        out += box(0, 0, s * 0.84, h * 0.6, h * 0.2, fill=shade(RED, 0.75))
        out += things.bulbs_row(-a * 0.9, a * 0.9, 0, 14, h * 0.1, (YELLOW, WHITE))
    elif k == 3:  # a fluffy cloud with a rainbow
        # the rainbow's arc stays under the poster's gold rim (its top 0.9 of the banner's height up)
        out = "".join(path(f"M{num(-a*0.8)} {num(h*0.5)} A{num(a*0.8)} {num(h*0.9)} 0 0 1 {num(a*0.8)} {num(h*0.5)}",
                           fill="none", stroke=c, stroke_width=h * 0.18, transform=f"translate(0 {num(i * h * 0.18)})")
                      for i, c in enumerate((RED, ORANGE, YELLOW, GREEN, BLUE)))
        for x, r in ((-0.7, 0.5), (-0.35, 0.7), (0.05, 0.8), (0.4, 0.65), (0.72, 0.5)):
            out += circle(x * a, h * 0.25, r * h, **outlined(WHITE, 3, GREY))
    elif k == 4:  # a film strip
        out = box(0, 0, s * 0.96, h, h * 0.1, **outlined(INK, 3))
        for i in range(16):
            x = -a * 0.92 + i * s * 0.06
            out += rect(x, -h * 0.42, s * 0.03, h * 0.14, 2, fill=WHITE) + rect(x, h * 0.28, s * 0.03, h * 0.14, 2, fill=WHITE)
        for i, c in enumerate((SKY, PINK, YELLOW, GREEN, ORANGE)):
            out += box(-a * 0.72 + i * s * 0.18, 0, s * 0.14, h * 0.44, 3, fill=c)
    else:         # a golden crown with hearts
        out = box(0, h * 0.1, s * 0.9, h * 0.8, h * 0.4, **outlined(PURPLE, 3))
        # the crown's points stay under the poster's gold rim
        out += at(0, -h * 0.05, poly([(-h * 0.9, h * 0.3), (-h * 0.9, -h * 0.35), (-h * 0.45, -h * 0.05), (0, -h * 0.5),
                                      (h * 0.45, -h * 0.05), (h * 0.9, -h * 0.35), (h * 0.9, h * 0.3)], **outlined(GOLD, 3)))
        for side in (-1, 1):
            for i in (1, 2):
                hx, hs = side * (h * 0.9 + i * s * 0.12), h * 0.2
                out += path(f"M{num(hx)} {num(h*0.35)} C{num(hx - hs*2)} {num(-hs*0.4)} {num(hx - hs*0.7)} {num(-hs*1.8)} {num(hx)} "
                            f"{num(-hs*0.3)} C{num(hx + hs*0.7)} {num(-hs*1.8)} {num(hx + hs*2)} {num(-hs*0.4)} {num(hx)} {num(h*0.35)} Z",
                            fill=PINK)
    return out


BOYS = [  # skin, hair, style, shirt, trousers, pattern
    (SKIN[0], HAIR[0], "short", BLUE, NAVY, "stripes"),
    (SKIN[2], HAIR[3], "curly", GREEN, BROWN, "star"),
    (SKIN[1], HAIR[1], "spiky", ORANGE, BLUE, None),
    (SKIN[3], HAIR[3], "cap", RED, shade(GREY, 0.6), "dots"),
    (SKIN[0], HAIR[4], "short", TEAL, shade(NAVY, 1.2), "star"),
]
GIRLS = [  # skin, hair, style, dress, bow, pattern
    (SKIN[1], HAIR[4], "pigtails", PINK, YELLOW, "dots"),
    (SKIN[0], HAIR[1], "long", PURPLE, PINK, "star"),
    (SKIN[3], HAIR[3], "bun", YELLOW, RED, "heart"),
    (SKIN[2], HAIR[0], "bob", TEAL, ORANGE, "stripes"),
    (SKIN[0], HAIR[2], "long", RED, WHITE, "heart"),
]


def boy(k, feet, height):
    skin, hair, style, shirt, legs, pattern = BOYS[k - 1]
    r = height / 6.5
    x, y = feet[0], feet[1] - height + r * 1.1
    return (contact_shadow(x, feet[1] - 4, r * 1.3, r * 0.2, 0.4) + body(r, skin, shirt, legs, at=(x, y), pattern=pattern) +
            head(r, skin, hair, style, at=(x, y)))


def girl(k, feet, height):
    skin, hair, style, dress, bow, pattern = GIRLS[k - 1]
    r = height / 6.5
    x, y = feet[0], feet[1] - height + r * 1.1
    return (contact_shadow(x, feet[1] - 4, r * 1.3, r * 0.2, 0.4) +
            body(r, skin, dress, dress, at=(x, y), skirt=True, shoes=shade(dress, 0.5), pattern=pattern) +
            head(r, skin, hair, style, at=(x, y), bow=bow))


def face_of(list_, k, r):
    if list_ == "boy":
        skin, hair, style, shirt, _, _ = BOYS[k - 1]
        return ellipse(0, r * 1.5, r * 1.1, r * 0.6, **outlined(shirt, 3)) + head(r, skin, hair, style)
    skin, hair, style, dress, bow, _ = GIRLS[k - 1]
    return ellipse(0, r * 1.5, r * 1.1, r * 0.6, **outlined(dress, 3)) + head(r, skin, hair, style, bow=bow)


def face_button(list_, k, colour, cid):
    """An option of the boy or girl list: that child's face, cut to the button's face."""
    def draw(w, h):
        inner = (f'<defs><clipPath id="{cid}"><rect x="8" y="6" width="{w - 16}" height="{h - 22}" '
                 f'rx="{num(min(w, h) * 0.2)}"/></clipPath></defs>'
                 f'<g clip-path="url(#{cid})">{at(w / 2, h * 0.42, face_of(list_, k, h * 0.24))}</g>')
        return raised(w, h, colour, False, content=group(inner, transform=f"translate({num(-w/2)} {num(-h/2 + 3)})"))
    return draw


def list_bg(w, h):
    out = rooms.foyer(floor_top=70, curtains=False, wall=shade(WALL, 1.05))
    # the empty board waiting for its poster
    x, y, pw, ph = POSTER[0] - POSTER[2] / 2, H - POSTER[1] - POSTER[3] / 2, POSTER[2], POSTER[3]
    out += rect(x - 18, y - 18, pw + 36, ph + 36, 30, **outlined(WOOD, 8))
    out += rect(x, y, pw, ph, 18, fill=shade(CREAM, 0.95))
    out += rect(x + 30, y + 30, pw - 60, ph - 60, 14, fill="none", stroke=GREY, stroke_width=5, stroke_dasharray="22 14")
    return out


def strip(cx, cy, w, h, colour):
    return put(cx, cy, rect(-w / 2, -h / 2, w, h, 30, **outlined(colour, 6)),
               rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 22, fill=shade(colour, 1.3)))


PICTURES = {
    "p4_bg.png": list_bg,
    "p4_bar.png": lambda w, h: strip(98, 320, 180, 560, WOOD),
    "p4_bar1.png": lambda w, h: strip(1008, 318, 176, 600, PURPLE),
    "p4_btn1.png": lambda w, h: raised(w, h, TEAL, False, content=framed(1, -40, -24, 80, 46, "b1", 4)),
    "p4_btn2.png": lambda w, h: raised(w, h, PINK, False, content=banner(1, w * 0.75)),
    "p4_btn3.png": lambda w, h: raised(w, h, BLUE, False, content=face_of("boy", 1, h * 0.22)),
    "p4_btn4.png": lambda w, h: raised(w, h, PURPLE, False, content=face_of("girl", 1, h * 0.22)),
}

for k in range(1, 6):
    PICTURES[f"p4_pos_btn{k}.png"] = (lambda k: lambda w, h: raised(
        w, h, TEAL, False, content=framed(k, -(w - 28) / 2, -(h - 30) / 2, w - 28, h - 30, f"t{k}", max(3, w * 0.03))))(k)
    PICTURES[f"p4_pos_btn_{k}.png"] = (lambda k: lambda w, h: framed(
        k, POSTER[0] - POSTER[2] / 2, H - POSTER[1] - POSTER[3] / 2, POSTER[2], POSTER[3], f"p{k}", 10))(k)
    PICTURES[f"p4_name_btn{k}.png"] = (lambda k: lambda w, h: raised(w, h, PINK, False, content=banner(k, w * 0.82)))(k)
    PICTURES[f"p4_name_btn_{k}.png"] = (lambda k: lambda w, h: put(BANNER[0], BANNER[1], banner(k, BANNER[2])))(k)
    PICTURES[f"p4_boy_btn{k}.png"] = face_button("boy", k, BLUE, f"bc{k}")
    PICTURES[f"p4_girl_btn{k}.png"] = face_button("girl", k, PURPLE, f"gc{k}")
    PICTURES[f"p4_boy_btn_{k}.png"] = (lambda k: lambda w, h: boy(k, (BOY_AT[0], H - BOY_AT[1]), PERSON_HEIGHT))(k)
    PICTURES[f"p4_girl_btn_{k}.png"] = (lambda k: lambda w, h: girl(k, (GIRL_AT[0], H - GIRL_AT[1]), PERSON_HEIGHT))(k)
