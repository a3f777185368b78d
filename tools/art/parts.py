"""Shared parts of the pack: the flat, rounded look (outlines, raised buttons and their pressed
state), drawn once here and reused by every picture."""

from palette import INK, WHITE, shade
from svg import box, circle, group, at, rect


def outlined(fill, width=4, line=None):
    """Keyword arguments for a flat shape with a soft outline in a darker shade of its own colour."""
    return dict(fill=fill, stroke=line or shade(fill, 0.62), stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


def ink(width=4):
    return dict(fill="none", stroke=INK, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


LIP = 7     # how far a raised button stands up from its shadow
PRESS = 6   # how far a pressed button's face goes down


def raised(w, h, fill, pressed=False, radius=None, content=""):
    """A raised rounded button w x h filling its picture; `content` is drawn around (0, 0) at the face's
    centre. Pressed: the face sinks onto its shadow, darker, and the content sinks with it."""
    r = min(w, h) * 0.28 if radius is None else radius
    face_h = h - LIP - 4
    top = 2 + (PRESS if pressed else 0)
    colour = shade(fill, 0.82) if pressed else fill
    parts = [rect(2, 2 + LIP, w - 4, face_h, r, fill=shade(fill, 0.55))]
    parts.append(rect(2, top, w - 4, face_h, r, **outlined(colour, 3, shade(fill, 0.5))))
    if pressed:
        parts.append(rect(8, top + 4, w - 16, face_h * 0.22, r * 0.6, fill=shade(fill, 0.7), opacity=0.5))
    else:
        parts.append(rect(10, top + 6, w - 20, face_h * 0.24, r * 0.6, fill=WHITE, opacity=0.28))
    parts.append(at(w / 2, top + face_h / 2, content))
    return "".join(parts)


def raised_round(size, fill, pressed=False, content=""):
    """A raised round button filling a size x size picture; content around (0, 0) at the face's centre."""
    r = (size - 4 - LIP) / 2
    cx = size / 2
    cy = 2 + r + (PRESS if pressed else 0)
    colour = shade(fill, 0.82) if pressed else fill
    parts = [circle(cx, 2 + r + LIP, r, fill=shade(fill, 0.55)),
             circle(cx, cy, r, **outlined(colour, 3, shade(fill, 0.5)))]
    if not pressed:
        parts.append(group(circle(cx - r * 0.3, cy - r * 0.45, r * 0.32, fill=WHITE), opacity=0.28))
    parts.append(at(cx, cy, content))
    return "".join(parts)


def card(w, h, fill, radius=26, inner=None):
    """A flat framed card (the picker's activity cards, list strips): a thick rim and a lighter inside."""
    return (rect(3, 3, w - 6, h - 6, radius, **outlined(fill, 5)) +
            rect(14, 14, w - 28, h - 28, radius * 0.7, fill=inner or shade(fill, 1.55)))


def sparkle(x, y, size, colour="#fff3a8"):
    """A four-pointed twinkle."""
    s = size / 2
    d = (f"M{x} {y - s} Q{x + s * 0.18} {y - s * 0.18} {x + s} {y} Q{x + s * 0.18} {y + s * 0.18} {x} {y + s} "
         f"Q{x - s * 0.18} {y + s * 0.18} {x - s} {y} Q{x - s * 0.18} {y - s * 0.18} {x} {y - s} Z")
    return f'<path d="{d}" fill="{colour}"/>'


def shadow(cx, cy, w, h=None, opacity=0.22):
    """A soft oval shadow on the floor under a thing."""
    from svg import ellipse
    return ellipse(cx, cy, w / 2, (h or w * 0.18) / 2, fill=INK, opacity=opacity)


def contact_shadow(cx, cy, rx, ry, opacity=0.3):
    """The soft shadow a thing standing at (cx, cy) casts on what it stands on: darkest under its
    middle, fading out at the rim (one gradient, shared by every shadow of a picture)."""
    from svg import ellipse
    return ('<defs><radialGradient id="contact-shadow">'
            f'<stop offset="0" stop-color="{INK}" stop-opacity="1"/>'
            f'<stop offset="0.55" stop-color="{INK}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></radialGradient></defs>' +
            ellipse(cx, cy, rx, ry, fill="url(#contact-shadow)", opacity=opacity))


def round_shadow(cx, cy, r, opacity=0.45):
    """The shadow a round thing hanging on a wall casts just below itself: solid over most of its
    disc, so the rim left showing under the thing is dark enough to see, fading out at its edge."""
    from svg import circle as disc
    return ('<defs><radialGradient id="round-shadow">'
            f'<stop offset="0" stop-color="{INK}" stop-opacity="1"/>'
            f'<stop offset="0.82" stop-color="{INK}" stop-opacity="0.8"/>'
            f'<stop offset="1" stop-color="{INK}" stop-opacity="0"/></radialGradient></defs>' +
            disc(cx, cy, r, fill="url(#round-shadow)", opacity=opacity))


def centred(w, h, *parts, scale=None):
    """Parts drawn around (0, 0), put at the centre of a w x h picture."""
    return at(w / 2, h / 2, *parts, scale=scale)


__all__ = ["outlined", "ink", "raised", "raised_round", "card", "sparkle", "shadow", "contact_shadow", "round_shadow", "centred", "box"]
