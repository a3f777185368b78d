"""The one palette of the pack: every colour of every picture comes from here."""

INK = "#3b2d4f"          # outlines and dark details
WHITE = "#ffffff"
CREAM = "#fff4dc"
BLACK = "#1d1a26"

RED = "#e8505b"
ORANGE = "#f7a440"
YELLOW = "#ffd23f"
GOLD = "#f5b82e"
GREEN = "#5cc177"
LEAF = "#3f9e5a"
TEAL = "#2bb3a6"
SKY = "#8fd3f4"
BLUE = "#4a90e2"
NAVY = "#2d3a6b"
PURPLE = "#8e6bd1"
PINK = "#f78fb3"
BROWN = "#a8683c"
WOOD = "#c98b4f"
CHOCOLATE = "#6b4226"
GREY = "#b8bcc8"
STEEL = "#7d8597"
DARK = "#4a4e5c"

# The cinema itself
CURTAIN = "#c8344a"
SEAT = "#b8324a"
CARPET = "#7a2e4f"
WALL = "#4b3a72"
WALL_LIGHT = "#5e4a8a"
SCREEN = "#eef4ff"

SKIN = ["#f6c9a0", "#e0a878", "#b97a4f", "#8d5a3b"]
HAIR = ["#3b2418", "#f2c14e", "#8a4b22", "#1d1a26", "#d9622b"]


def shade(colour, factor):
    """The colour darker (factor < 1) or lighter (factor > 1, towards white)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
