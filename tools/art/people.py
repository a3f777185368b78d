"""The pack's people: one head, one pair of eyes, one body, drawn around the head's centre so that
separate eye and lip pictures line up with the face they belong to."""

from palette import INK, WHITE, PINK, RED, shade
from svg import circle, ellipse, path, rect, num, group
from parts import outlined

EYE_DX = 0.36   # eyes sit this far (in head radii) left and right of the head's centre
EYE_DY = -0.02  # and this far below it


def eyes_open(r, at=(0, 0)):
    x, y = at
    out = ""
    for side in (-1, 1):
        ex, ey = x + side * EYE_DX * r, y + EYE_DY * r
        out += ellipse(ex, ey, r * 0.17, r * 0.2, fill=WHITE, stroke=INK, stroke_width=max(1.5, r * 0.035))
        out += circle(ex + r * 0.03, ey + r * 0.03, r * 0.1, fill=INK)
        out += circle(ex + r * 0.06, ey - r * 0.02, r * 0.035, fill=WHITE)
    return out


def eyes_shut(r, at=(0, 0), skin=None):
    """Closed lids: a lid in skin colour over the eye and a lash line, so they cover the open eyes."""
    x, y = at
    out = ""
    for side in (-1, 1):
        ex, ey = x + side * EYE_DX * r, y + EYE_DY * r
        if skin:
            out += ellipse(ex, ey, r * 0.2, r * 0.23, fill=skin)
        out += path(f"M{num(ex - r*0.17)} {num(ey)} Q{num(ex)} {num(ey + r*0.16)} {num(ex + r*0.17)} {num(ey)}",
                    fill="none", stroke=INK, stroke_width=max(2, r * 0.06), stroke_linecap="round")
    return out


def smile(r, at=(0, 0), open_mouth=False):
    x, y = at
    my = y + r * 0.42
    if open_mouth:
        return path(f"M{num(x - r*0.26)} {num(my - r*0.04)} Q{num(x)} {num(my + r*0.34)} {num(x + r*0.26)} "
                    f"{num(my - r*0.04)} Z", fill="#8c2f39", stroke=INK, stroke_width=max(1.5, r * 0.04),
                    stroke_linejoin="round")
    return path(f"M{num(x - r*0.22)} {num(my)} Q{num(x)} {num(my + r*0.22)} {num(x + r*0.22)} {num(my)}",
                fill="none", stroke=INK, stroke_width=max(2, r * 0.06), stroke_linecap="round")


def lips(w, h, talking=False):
    """Friendly lips filling a w x h picture."""
    cx, cy = w / 2, h / 2
    a, b = w * 0.42, h * 0.36
    upper = path(f"M{num(cx - a)} {num(cy)} Q{num(cx - a*0.5)} {num(cy - b*1.2)} {num(cx)} {num(cy - b*0.55)} "
                 f"Q{num(cx + a*0.5)} {num(cy - b*1.2)} {num(cx + a)} {num(cy)} Z", **outlined(RED, 2))
    lower = path(f"M{num(cx - a)} {num(cy)} Q{num(cx)} {num(cy + b*1.9)} {num(cx + a)} {num(cy)} Z",
                 **outlined(shade(RED, 0.9), 2))
    shine = ellipse(cx + a * 0.25, cy + b * 0.6, a * 0.18, b * 0.2, fill=WHITE, opacity=0.5)
    return lower + upper + shine


def hair_back(r, colour, style, at=(0, 0)):
    x, y = at
    if style in ("long", "pigtails_long"):
        return path(f"M{num(x - r*1.05)} {num(y - r*0.2)} Q{num(x - r*1.2)} {num(y + r*1.5)} {num(x - r*0.6)} "
                    f"{num(y + r*1.55)} H{num(x + r*0.6)} Q{num(x + r*1.2)} {num(y + r*1.5)} {num(x + r*1.05)} "
                    f"{num(y - r*0.2)} Z", **outlined(colour, max(2, r * 0.05)))
    if style == "bob":
        return path(f"M{num(x - r*1.1)} {num(y - r*0.1)} Q{num(x - r*1.2)} {num(y + r*0.9)} {num(x - r*0.7)} "
                    f"{num(y + r*0.85)} H{num(x + r*0.7)} Q{num(x + r*1.2)} {num(y + r*0.9)} {num(x + r*1.1)} "
                    f"{num(y - r*0.1)} Z", **outlined(colour, max(2, r * 0.05)))
    if style == "pigtails":
        return "".join(ellipse(x + s * r * 1.1, y + r * 0.35, r * 0.32, r * 0.5, **outlined(colour, max(2, r * 0.05)))
                       for s in (-1, 1))
    if style == "bun":
        return circle(x, y - r * 1.05, r * 0.42, **outlined(colour, max(2, r * 0.05)))
    return ""


def hair_front(r, colour, style, at=(0, 0)):
    x, y = at
    w = max(2, r * 0.05)
    if style == "spiky":
        pts = [(-1.02, -0.05), (-0.95, -0.75), (-0.6, -0.7), (-0.45, -1.15), (-0.15, -0.85), (0.1, -1.2),
               (0.3, -0.85), (0.6, -1.1), (0.65, -0.7), (1.0, -0.7), (1.02, -0.05), (0.7, -0.45), (-0.7, -0.45)]
        d = "M" + " L".join(f"{num(x + px * r)} {num(y + py * r)}" for px, py in pts) + " Z"
        return path(d, **outlined(colour, w))
    if style == "curly":
        out = ""
        for i in range(7):
            px = -0.85 + i * 0.283
            py = -0.62 - 0.25 * (1 - abs(px))
            out += circle(x + px * r, y + py * r, r * 0.3, **outlined(colour, w))
        return out
    if style == "cap":
        return (path(f"M{num(x - r*1.0)} {num(y - r*0.3)} Q{num(x)} {num(y - r*1.55)} {num(x + r*1.0)} {num(y - r*0.3)} Z",
                     **outlined(colour, w)) +
                path(f"M{num(x + r*0.2)} {num(y - r*0.4)} Q{num(x + r*1.2)} {num(y - r*0.6)} {num(x + r*1.45)} "
                     f"{num(y - r*0.3)} L{num(x + r*0.3)} {num(y - r*0.25)} Z", **outlined(shade(colour, 0.8), w)))
    # a fringe over the forehead, the same for short, long, bob, pigtails and bun
    return path(f"M{num(x - r*1.02)} {num(y - r*0.05)} Q{num(x - r*1.0)} {num(y - r*1.12)} {num(x)} {num(y - r*1.05)} "
                f"Q{num(x + r*1.0)} {num(y - r*1.12)} {num(x + r*1.02)} {num(y - r*0.05)} "
                f"Q{num(x + r*0.7)} {num(y - r*0.7)} {num(x + r*0.15)} {num(y - r*0.55)} "
                f"Q{num(x - r*0.5)} {num(y - r*0.75)} {num(x - r*1.02)} {num(y - r*0.05)} Z", **outlined(colour, w))


def head(r, skin, hair, style, at=(0, 0), eyes=True, mouth=True, open_mouth=False, bow=None):
    """A round head with hair; its eyes and mouth may be left out when separate pictures draw them."""
    x, y = at
    out = hair_back(r, hair, style, at)
    out += ellipse(x - r * 0.98, y + r * 0.1, r * 0.18, r * 0.24, **outlined(skin, max(2, r * 0.05)))
    out += ellipse(x + r * 0.98, y + r * 0.1, r * 0.18, r * 0.24, **outlined(skin, max(2, r * 0.05)))
    out += circle(x, y, r, **outlined(skin, max(2, r * 0.05)))
    out += ellipse(x - r * 0.58, y + r * 0.32, r * 0.16, r * 0.1, fill=PINK, opacity=0.6)
    out += ellipse(x + r * 0.58, y + r * 0.32, r * 0.16, r * 0.1, fill=PINK, opacity=0.6)
    out += ellipse(x, y + r * 0.2, r * 0.09, r * 0.07, fill=shade(skin, 0.8))
    out += hair_front(r, hair, style, at)
    if bow:
        out += bow_tie(x + r * 0.65, y - r * 0.8, r * 0.45, bow)
    if eyes:
        out += eyes_open(r, at)
    if mouth:
        out += smile(r, at, open_mouth)
    return out


def bow_tie(x, y, s, colour):
    w = max(2, s * 0.08)
    return (path(f"M{num(x)} {num(y)} L{num(x - s)} {num(y - s*0.55)} L{num(x - s)} {num(y + s*0.55)} Z", **outlined(colour, w)) +
            path(f"M{num(x)} {num(y)} L{num(x + s)} {num(y - s*0.55)} L{num(x + s)} {num(y + s*0.55)} Z", **outlined(colour, w)) +
            circle(x, y, s * 0.25, **outlined(colour, w)))


def body(r, skin, shirt, legs, at=(0, 0), height=None, skirt=False, arms=True, shoes=INK, pattern=None):
    """A standing body under a head of radius r centred at `at`; `height` is from the head's centre to
    the soles (default 5.4 radii)."""
    x, y = at
    h = height or r * 5.4
    w = max(2, r * 0.05)
    neck_y = y + r * 0.9
    torso_top, torso_bottom = y + r * 1.15, y + h * 0.62
    feet = y + h
    out = rect(x - r * 0.2, neck_y - r * 0.1, r * 0.4, r * 0.4, fill=shade(skin, 0.9))
    # legs
    if skirt:
        out += rect(x - r * 0.45, torso_bottom, r * 0.28, feet - torso_bottom - r * 0.15, r * 0.1, **outlined(skin, w))
        out += rect(x + r * 0.17, torso_bottom, r * 0.28, feet - torso_bottom - r * 0.15, r * 0.1, **outlined(skin, w))
    else:
        out += rect(x - r * 0.55, torso_bottom - r * 0.2, r * 0.5, feet - torso_bottom + r * 0.05, r * 0.15,
                    **outlined(legs, w))
        out += rect(x + r * 0.05, torso_bottom - r * 0.2, r * 0.5, feet - torso_bottom + r * 0.05, r * 0.15,
                    **outlined(legs, w))
    out += ellipse(x - r * 0.35, feet - r * 0.05, r * 0.38, r * 0.2, **outlined(shoes, w))
    out += ellipse(x + r * 0.35, feet - r * 0.05, r * 0.38, r * 0.2, **outlined(shoes, w))
    # arms hang at the sides
    if arms:
        for side in (-1, 1):
            out += path(f"M{num(x + side * r*0.75)} {num(torso_top + r*0.25)} Q{num(x + side * r*1.25)} "
                        f"{num(torso_top + r*1.2)} {num(x + side * r*1.05)} {num(torso_bottom - r*0.1)}",
                        fill="none", stroke=shade(shirt, 0.62), stroke_width=r * 0.42, stroke_linecap="round")
            out += path(f"M{num(x + side * r*0.75)} {num(torso_top + r*0.25)} Q{num(x + side * r*1.25)} "
                        f"{num(torso_top + r*1.2)} {num(x + side * r*1.05)} {num(torso_bottom - r*0.1)}",
                        fill="none", stroke=shirt, stroke_width=r * 0.32, stroke_linecap="round")
            out += circle(x + side * r * 1.05, torso_bottom - r * 0.02, r * 0.2, **outlined(skin, w))
    # torso, or a dress that flares out
    if skirt:
        out += path(f"M{num(x - r*0.75)} {num(torso_top)} Q{num(x)} {num(torso_top - r*0.2)} {num(x + r*0.75)} "
                    f"{num(torso_top)} L{num(x + r*1.15)} {num(torso_bottom + r*0.5)} Q{num(x)} "
                    f"{num(torso_bottom + r*0.75)} {num(x - r*1.15)} {num(torso_bottom + r*0.5)} Z", **outlined(shirt, w))
    else:
        out += path(f"M{num(x - r*0.8)} {num(torso_top)} Q{num(x)} {num(torso_top - r*0.2)} {num(x + r*0.8)} "
                    f"{num(torso_top)} L{num(x + r*0.7)} {num(torso_bottom)} Q{num(x)} {num(torso_bottom + r*0.12)} "
                    f"{num(x - r*0.7)} {num(torso_bottom)} Z", **outlined(shirt, w))
    if pattern == "stripes":
        for k in range(3):
            yy = torso_top + (torso_bottom - torso_top) * (0.3 + k * 0.22)
            out += rect(x - r * 0.72, yy, r * 1.44, r * 0.14, fill=WHITE, opacity=0.55)
    elif pattern == "star":
        from icons import star
        out += group(star(r * 0.7, "#ffe26a"), transform=f"translate({num(x)} {num((torso_top + torso_bottom) / 2)})")
    elif pattern == "dots":
        for dx, dy in ((-0.35, 0.3), (0.3, 0.5), (-0.1, 0.75), (0.4, 0.95), (-0.45, 1.1)):
            out += circle(x + dx * r, torso_top + dy * r, r * 0.09, fill=WHITE, opacity=0.8)
    elif pattern == "heart":
        hx, hy, s = x, (torso_top + torso_bottom) / 2, r * 0.3
        out += path(f"M{num(hx)} {num(hy + s)} C{num(hx - s*2)} {num(hy - s*0.4)} {num(hx - s*0.7)} {num(hy - s*1.5)} "
                    f"{num(hx)} {num(hy - s*0.5)} C{num(hx + s*0.7)} {num(hy - s*1.5)} {num(hx + s*2)} {num(hy - s*0.4)} "
                    f"{num(hx)} {num(hy + s)} Z", fill="#ffe0ec")
    return out
