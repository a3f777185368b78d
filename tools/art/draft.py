"""A plain stand-in, without any words, for a picture whose drawing is not made yet."""

from palette import shade
from svg import rect, ellipse


def draft(shape, colour, w, h):
    colour = colour[:7]
    if shape in ("clear",):
        return ""
    if shape == "veil":
        return rect(0, 0, w, h, fill=colour)
    if shape == "layer":
        return rect(0, 0, w, h, fill=colour) + rect(0, h * 0.8, w, h * 0.2, fill=shade(colour, 1.15))
    if shape in ("round", "glow"):
        return ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, fill=colour, stroke=shade(colour, 0.6), stroke_width=3)
    if w == 1096 and h == 640:
        return rect(w * 0.35, h * 0.3, w * 0.3, h * 0.4, 30, fill=colour, stroke=shade(colour, 0.6), stroke_width=4)
    return rect(3, 3, w - 6, h - 6, min(w, h) * 0.2, fill=colour, stroke=shade(colour, 0.6), stroke_width=4)
