"""What every activity shares: the finish button, the completion panel and its buttons, the guide
arrow and the turning ring."""

from palette import INK, WHITE, CREAM, RED, ORANGE, YELLOW, GOLD, GREEN, BLUE, PURPLE, TEAL, BROWN, shade
from svg import rect, circle, path, poly, num, Scene, at
from parts import raised, raised_round, outlined, sparkle
import icons

H = Scene.height
put = Scene.put


def complete_panel(w, h):
    """The board behind the five panel buttons (home and rate at y 400, again and next at y 285, more
    games at y 165), crowned with three stars: well done."""
    out = rect(290, H - 480 + 10, 516, 390, 44, fill=INK, opacity=0.3)
    out += rect(290, H - 480, 516, 390, 44, **outlined(CREAM, 8, GOLD))
    out += rect(312, H - 458, 472, 346, 32, fill=shade(CREAM, 0.94))
    # a ribbon across the top of the board holding the stars
    out += poly([(270, H - 520), (826, H - 520), (806, H - 470), (826, H - 420), (270, H - 420), (290, H - 470)],
                **outlined(RED, 6))
    out += put(400, 505, icons.star(86, YELLOW, GOLD), rotate=-12)
    out += put(548, 530, icons.star(120, YELLOW, GOLD))
    out += put(696, 505, icons.star(86, YELLOW, GOLD), rotate=12)
    out += sparkle(320, H - 580, 30) + sparkle(780, H - 590, 26) + sparkle(548, H - 620, 22)
    return out


def panel_button(colour, icon):
    return (lambda w, h: raised(w, h, colour, False, content=icon(h)),
            lambda w, h: raised(w, h, colour, True, content=icon(h)))


PICTURES = {"c_complete.png": complete_panel}
for name, colour, icon in [
        ("c_home", BLUE, lambda s: icons.house(s * 0.8)),
        ("c_rate_us", ORANGE, lambda s: icons.star(s * 0.66, YELLOW, WHITE)),
        ("c_play_again", GREEN, lambda s: icons.replay(s * 0.85)),
        ("c_next", PURPLE, lambda s: icons.arrow_right(s * 0.85)),
        ("c_more_games", RED, lambda s: icons.games(s * 0.66))]:
    normal, pressed = panel_button(colour, icon)
    PICTURES[name + ".png"] = normal
    PICTURES[name + "_p.png"] = pressed

# The finish button of every activity: a big tick, "done". Its pressed picture sinks.
PICTURES["h_home.png"] = lambda w, h: raised_round(w, GREEN, False, icons.tick(w * 0.72))
PICTURES["h_home.PNG"] = lambda w, h: raised_round(w, GREEN, True, icons.tick(w * 0.72))


def turning_ring(w, h):
    """A dashed golden ring; its dashes show it turning."""
    r = w / 2 - 8
    return (circle(w / 2, h / 2, r, fill="none", stroke=shade(GOLD, 0.7), stroke_width=12) +
            circle(w / 2, h / 2, r, fill="none", stroke=YELLOW, stroke_width=8, stroke_dasharray="18 10",
                   stroke_linecap="round"))


def guide_arrow(w, h):
    """Three chevrons going down, "further down": the hall shows this arrow well above what it leads
    to (the basket lies 130 points under its tip, past the lost items). They stand left of the
    picture's middle (x 165 to 199 in the hall), so the lost item beside it (the mitten at x 228) is
    not what they point at."""
    cx, half = 14, 11
    out = ""
    for i, top in enumerate((6, 28, 50)):
        tip = top + 24
        d = f"M{num(cx - half)} {num(top)} L{num(cx)} {num(tip)} L{num(cx + half)} {num(top)}"
        out += path(d, fill="none", stroke=shade(ORANGE, 0.7), stroke_width=12, stroke_linecap="round",
                    stroke_linejoin="round", opacity=0.6 + 0.2 * i)
        out += path(d, fill="none", stroke=YELLOW, stroke_width=8, stroke_linecap="round", stroke_linejoin="round",
                    opacity=0.6 + 0.2 * i)
    return out


PICTURES["c_circle.png"] = turning_ring
PICTURES["arrow.png"] = guide_arrow
