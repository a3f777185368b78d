"""Splash, home, exit dialog, activity picker and loading screen."""

from palette import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, TEAL, BLUE, SKY, NAVY, PURPLE, PINK,
                     GREY, STEEL, BROWN, CURTAIN, WALL, SEAT, shade)
from svg import rect, box, circle, ellipse, path, poly, group, at, num, Scene, gradient
from parts import raised, raised_round, card, sparkle, outlined, shadow
import icons
import things
import rooms

H = Scene.height
put = Scene.put


def title_sign():
    """The game's sign over the home screen: a marquee of lights with the film, popcorn and ticket
    of the cinema on it (a picture, not words)."""
    out = rect(278, 18, 540, 150, 40, **outlined(RED, 8, shade(RED, 0.55)))
    out += rect(298, 38, 500, 110, 28, fill=shade(RED, 0.75))
    out += things.bulbs_row(300, 796, 28, 22, 5) + things.bulbs_row(300, 796, 158, 22, 5)
    out += at(390, 92, things.film_reel(86, NAVY))
    out += at(548, 100, things.popcorn_bucket(118))
    out += at(706, 94, things.ticket(120), rotate=-12)
    out += sparkle(470, 62, 26) + sparkle(628, 128, 22) + sparkle(790, 64, 18)
    return out


def splash(w, h):
    out = rect(0, 0, w, h, fill=NAVY)
    for x, y, s in ((80, 70, 22), (210, 150, 14), (930, 90, 26), (1020, 200, 14), (150, 300, 12), (980, 330, 16),
                    (560, 40, 12), (330, 60, 16), (770, 50, 14)):
        out += sparkle(x, y, s)
    out += circle(960, 110, 46, fill="#fff3c4")
    # the cinema's front: a wide building, the sign and two doors
    out += rect(168, 200, 760, 440, 24, **outlined(WALL, 8))
    out += rect(168, 560, 760, 80, fill=shade(WALL, 0.75))
    out += group(title_sign(), transform="translate(0 150)")
    for x in (408, 688):
        out += rect(x - 70, 400, 140, 200, 70, **outlined("#ffe9a8", 6, GOLD))
        out += rect(x - 4, 410, 8, 190, fill=GOLD)
    out += at(548, 490, things.mascot(160))
    out += at(250, 520, things.cone(120, PINK)) + at(846, 520, things.drink_cup(130, BLUE))
    return out


def home_bg(w, h):
    out = rooms.foyer(floor_top=150, glow_at=(548, 370, 230))
    out += title_sign()  # it hangs from the top, above the play button's path at y 370
    # a little stage at the bottom right for the rate and more-games buttons
    out += rect(740, 580, 300, 40, 20, fill=shade(CURTAIN, 0.6), opacity=0.5)
    out += at(190, 470, things.mascot(190)) + at(930, 470, things.cone(110, PINK))
    return out


def edge_curtain(w, h):
    """The velvet that hangs beside (or above and below) the game where a window or a screen has
    another shape than the picture: deep, soft folds, darker than the stage's own curtains so the
    game stays what the eye finds. Drawn so that copies side by side join without a seam."""
    base = shade(CURTAIN, 0.45)
    folds = 2
    fw = w / folds
    out = rect(0, 0, w, h, fill=base)
    out += gradient("edge-fold", [(0, shade(base, 0.6)), (0.35, base), (0.55, shade(CURTAIN, 0.58)),
                                  (0.75, base), (1, shade(base, 0.6))], vertical=False)
    for i in range(folds):
        out += rect(fw * i, 0, fw, h, fill="url(#edge-fold)")
        out += rect(fw * i + fw * 0.5, 0, fw * 0.06, h, fill=WHITE, opacity=0.05)
    # the shadow of the pelmet at the top and the floor's at the bottom
    out += gradient("edge-shade", [(0, "#000000"), (1, base)])
    out += rect(0, 0, w, h * 0.08, fill="url(#edge-shade)", opacity=0.5)
    out += rect(0, h * 0.94, w, h * 0.06, fill=shade(base, 0.55), opacity=0.6)
    return out


PICTURES = {
    "edge_curtain.png": edge_curtain,
    "splash.jpg": splash,
    "h_bg.png": home_bg,
    "h_play.png": lambda w, h: raised_round(w, GREEN, False, icons.play(w * 0.6)),
    "h_play_p.png": lambda w, h: raised_round(w, GREEN, True, icons.play(w * 0.6)),
    "h_rate.png": lambda w, h: raised_round(w, ORANGE, False, icons.star(w * 0.6, YELLOW, WHITE)),
    "h_moreGames.png": lambda w, h: raised_round(w, BLUE, False, icons.games(w * 0.62)),
    "pos_privacyPolicy.png": lambda w, h: raised_round(w, TEAL, False, icons.lock(w * 0.6)),
    "h_sound.png": lambda w, h: raised_round(w, GREEN, False, icons.speaker(w * 0.6)),
    "h_mute.png": lambda w, h: raised_round(w, GREY, False, icons.speaker(w * 0.6, muted=True)),
    "e_btn_yes.png": lambda w, h: raised(w, h, GREEN, False, content=icons.tick(h * 0.85)),
    "e_btn_yes_p.png": lambda w, h: raised(w, h, GREEN, True, content=icons.tick(h * 0.85)),
    "e_btn_no.png": lambda w, h: raised(w, h, RED, False, content=icons.cross(h * 0.8)),
    "e_btn_no_p.png": lambda w, h: raised(w, h, RED, True, content=icons.cross(h * 0.8)),
}


# The exit dialog's tiles point to other games of the maker: each shows a game of its own.
def tile_balloons(w, h):
    return (at(-40, 0, path("M0 20 Q-6 40 4 54", **dict(fill="none", stroke=INK, stroke_width=3)),
               ellipse(0, 0, 24, 30, **outlined(RED, 3))) +
            at(10, -8, path("M0 20 Q6 40 -4 60", fill="none", stroke=INK, stroke_width=3),
               ellipse(0, 0, 24, 30, **outlined(YELLOW, 3))) +
            at(58, 2, path("M0 20 Q-4 40 2 50", fill="none", stroke=INK, stroke_width=3),
               ellipse(0, 0, 22, 28, **outlined(GREEN, 3))))


def tile_car(w, h):
    return (box(0, 0, 130, 40, 16, **outlined(RED, 3)) + box(-6, -28, 70, 32, 14, **outlined(RED, 3)) +
            box(-6, -28, 54, 20, 8, fill=SKY) + circle(-38, 22, 15, **outlined(INK, 3)) +
            circle(38, 22, 15, **outlined(INK, 3)) + circle(-38, 22, 6, fill=GREY) + circle(38, 22, 6, fill=GREY))


def tile_fish(w, h):
    return (ellipse(-8, 0, 48, 28, **outlined(ORANGE, 3)) +
            poly([(36, 0), (66, -24), (66, 24)], **outlined(ORANGE, 3)) + circle(-30, -6, 6, fill=INK) +
            path("M-4 -26 Q10 -44 24 -22", **outlined(shade(ORANGE, 0.85), 3)) +
            circle(-70, -30, 6, fill="none", stroke=WHITE, stroke_width=3) +
            circle(-82, -48, 4, fill="none", stroke=WHITE, stroke_width=3))


def tile_rocket(w, h):
    return group(path("M0 -50 Q26 -20 20 30 H-20 Q-26 -20 0 -50 Z", **outlined(WHITE, 3, STEEL)),
                 circle(0, -8, 10, **outlined(SKY, 3, STEEL)),
                 poly([(-20, 10), (-36, 38), (-20, 30)], **outlined(RED, 3)),
                 poly([(20, 10), (36, 38), (20, 30)], **outlined(RED, 3)),
                 poly([(-12, 32), (0, 58), (12, 32)], **outlined(ORANGE, 3)),
                 transform="rotate(30)") + sparkle(-70, -30, 18) + sparkle(66, 36, 14)


for number, (colour, draw) in enumerate([(ORANGE, tile_balloons), (TEAL, tile_car), (PURPLE, tile_fish),
                                          (BLUE, tile_rocket)], start=1):
    PICTURES[f"sh_moreGames{number}.png"] = (lambda c, d: lambda w, h: raised(w, h, c, False, content=d(w, h)))(colour, draw)


def exit_panel(w, h):
    """The exit dialog's board behind yes (350, 515), no (680, 515) and the four tiles at y 360 and 200:
    between yes and no an open door with an arrow asks "leave?"."""
    left, top, pw, ph = 184, H - 630, 660, 610
    out = rect(left, top + 10, pw, ph, 40, fill=INK, opacity=0.35)
    out += rect(left, top, pw, ph, 40, **outlined(CREAM, 8, BROWN))
    out += rect(left + 24, H - 585, pw - 48, 140, 30, fill=shade(CREAM, 0.92))
    out += put(515, 515, icons.door_out(110))
    out += rect(left + 24, H - 440, pw - 48, 400, 30, fill=shade(CREAM, 0.92))
    return out


PICTURES["e_overlay.png"] = exit_panel
PICTURES["e_overlay_black.png"] = lambda w, h: rect(0, 0, w, h, fill="#000000")


# The picker: five cards, each standing at its bottom centre and showing its activity.
def picker_bg(w, h):
    out = rooms.foyer(floor_top=110, curtains=True)
    for x, y in ((560, 300), (560, 560), (120, 330), (980, 600), (470, 170), (1000, 60)):
        out += sparkle(x, H - y, 22)
    return out


def activity_card(fill, inside, *picture):
    def draw(w, h):
        return card(w, h, fill, 30, inside) + at(w / 2, h / 2 + 4, *picture)
    return draw


def snack_card_picture():
    return (at(-70, 6, things.cone(110, PINK)) + at(0, 0, things.popcorn_bucket(150)) +
            at(76, 10, things.drink_cup(110, BLUE)))


def cleaning_card_picture():
    return (at(-40, 10, things.seat(120)) + at(62, 0, things.broom(150)) + sparkle(-100, -50, 22) +
            sparkle(20, -60, 16))


def torch_card_picture():
    return at(-50, 0, things.torch_lamp(170)) + sparkle(90, -40, 20) + sparkle(100, 30, 14)


def choice_card_picture():
    return at(0, 0, things.board(160))


def tickets_card_picture():
    return at(-16, 0, things.ticket(150), rotate=-8) + at(70, -28, things.ticket(80, PINK, PURPLE), rotate=14)


PICTURES.update({
    "s1_bg.png": picker_bg,
    "s1_btn1.png": activity_card(RED, "#ffe3d6", snack_card_picture()),
    "s1_btn2.png": activity_card(NAVY, "#dce6ff", cleaning_card_picture()),
    "s1_btn3.png": activity_card(ORANGE, "#3a3458", torch_card_picture()),
    "s1_btn4.png": activity_card(GREEN, "#e4f6dc", choice_card_picture()),
    "s1_btn5.png": activity_card(BLUE, "#dff1ff", tickets_card_picture()),
})


def loading_frame(w, h):
    """Opaque everywhere but the bar's window, a 600 x 36 slot at the screen centre."""
    out = rooms.foyer(floor_top=120, curtains=True)
    win = (248, H - 338, 600, 36)
    out += rect(win[0] - 22, win[1] - 22, win[2] + 44, win[3] + 44, 36, **outlined(GOLD, 6))
    out += at(548, 190, things.film_reel(130, NAVY))
    out += at(380, 470, things.popcorn_bucket(120)) + at(716, 470, things.ticket(120), rotate=-10)
    # the see-through window: punched out with a mask so the bar behind shows through
    return ('<defs><mask id="slot"><rect x="0" y="0" width="1096" height="640" fill="white"/>'
            f'<rect x="{win[0]}" y="{win[1]}" width="{win[2]}" height="{win[3]}" rx="16" fill="black"/></mask></defs>'
            f'<g mask="url(#slot)">{out}</g>')


def loading_bar(w, h):
    out = rect(0, 0, w, h, 18, fill=GREEN)
    for i in range(-1, w // 40 + 2):
        out += poly([(i * 40, h), (i * 40 + 20, h), (i * 40 + 40, 0), (i * 40 + 20, 0)], fill=shade(GREEN, 1.3))
    out += rect(0, 4, w, h * 0.3, 10, fill=WHITE, opacity=0.3)
    return f'<defs><clipPath id="bar"><rect x="0" y="0" width="{w}" height="{h}" rx="18"/></clipPath></defs>' \
           f'<g clip-path="url(#bar)">{out}</g>'


PICTURES["s_bg.png"] = loading_frame
PICTURES["s_load_bar.png"] = loading_bar
