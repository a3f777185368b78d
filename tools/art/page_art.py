#!/usr/bin/env python3
"""Writes the web page's own pictures from our drawings: the phone turning that covers the game
while a phone is held upright (web/page/turn.svg), and the icons a home screen shows for the
installed game (web/page/icon.svg and icon-maskable.svg; the PNG sizes the web app manifest
names are rendered from them by librsvg: rsvg-convert -w 512 icon.svg -o icon-512.png, and 192).
With --check it only compares them with what the drawings make now."""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from palette import WHITE, GREEN, GOLD, CURTAIN, NAVY, INK, shade  # noqa: E402
from svg import rect, box, circle, path, group, document, num  # noqa: E402
from parts import raised_round, outlined, sparkle  # noqa: E402
import icons  # noqa: E402
import things  # noqa: E402


def phone(w, h, screen_content=""):
    """A phone centred on (0, 0), upright, its screen showing `screen_content`."""
    out = box(0, 0, w, h, w * 0.16, **outlined(shade(NAVY, 0.8), w * 0.05, INK))
    out += box(0, 0, w * 0.8, h * 0.8, w * 0.06, fill=shade(CURTAIN, 0.45))
    out += circle(0, h * 0.45, w * 0.05, fill=shade(NAVY, 0.5))
    return out + screen_content


def turn(size=400):
    """A phone that turns from upright to sideways and back, again and again, under a curved
    arrow that says which way; on its screen the game's play button, which turns with it so
    that it is upright once the phone lies sideways."""
    c = size / 2
    pw, ph = size * 0.3, size * 0.54
    screen = group(raised_round(pw * 0.5, GREEN, False, icons.play(pw * 0.3)),
                   transform=f"translate({num(-pw * 0.25)} {num(-pw * 0.25)}) rotate(90 {num(pw * 0.25)} {num(pw * 0.25)})")
    body = phone(pw, ph, screen)
    spin = ('<animateTransform attributeName="transform" type="rotate" dur="3s" repeatCount="indefinite" '
            'values="0;0;-90;-90;0" keyTimes="0;0.2;0.5;0.85;1" calcMode="spline" '
            'keySplines="0 0 1 1;0.45 0 0.35 1;0 0 1 1;0.45 0 0.35 1" additive="sum"/>')
    out = f'<g transform="translate({num(c)} {num(c * 1.08)})"><g>{body}{spin}</g></g>'
    # the arrow: a quarter circle over the phone's top, pointing the way it turns
    r = size * 0.36
    arrow = path(f"M{num(c + r * 0.5)} {num(c * 1.08 - r * 0.87)} A{num(r)} {num(r)} 0 0 0 {num(c - r * 0.87)} {num(c * 1.08 - r * 0.5)}",
                 fill="none", stroke=GOLD, stroke_width=num(size * 0.035), stroke_linecap="round")
    tip = (c - r * 0.87, c * 1.08 - r * 0.5)
    arrow += path(f"M{num(tip[0] - size * 0.06)} {num(tip[1] - size * 0.05)} L{num(tip[0])} {num(tip[1] + size * 0.02)} "
                  f"L{num(tip[0] + size * 0.06)} {num(tip[1] - size * 0.04)}", fill="none", stroke=GOLD,
                  stroke_width=num(size * 0.035), stroke_linecap="round", stroke_linejoin="round")
    out += arrow
    out += sparkle(size * 0.82, size * 0.2, size * 0.05) + sparkle(size * 0.16, size * 0.86, size * 0.04)
    return document(size, size, out)


def icon(size=512, maskable=False):
    """The installed game's icon: the play button on the cinema's curtain, with popcorn. A
    maskable icon keeps everything inside the middle 80 %, the rest is curtain."""
    out = rect(0, 0, size, size, 0 if maskable else size * 0.18, fill=shade(CURTAIN, 0.55))
    out += things.curtain(0, 0, size * 0.2, size) + things.curtain(size * 0.8, 0, size * 0.2, size)
    s = size * (0.5 if maskable else 0.6)
    out += group(raised_round(s, GREEN, False, icons.play(s * 0.6)),
                 transform=f"translate({num((size - s) / 2)} {num((size - s) / 2)})")
    out += sparkle(size * 0.74, size * 0.24, size * 0.06) + sparkle(size * 0.28, size * 0.76, size * 0.05)
    return document(size, size, out)


PAGE_PICTURES = {
    "turn.svg": lambda: turn(),
    "icon.svg": lambda: icon(),
    "icon-maskable.svg": lambda: icon(maskable=True),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the page's folder (web/page)")
    parser.add_argument("--check", action="store_true", help="compare only; write nothing")
    args = parser.parse_args()
    stale = []
    for name, draw in PAGE_PICTURES.items():
        text = draw()
        target = os.path.join(args.out, name)
        if args.check:
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        with open(target, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        sys.exit("page_art: stale: " + ", ".join(stale) + " (run tools/art/page_art.py --out web/page)")


if __name__ == "__main__":
    main()
