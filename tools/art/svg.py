"""Small builders for SVG text. Every builder returns a string; numbers are rounded so that the
same drawing always gives the same bytes (the pack's staleness check hashes them)."""


def num(v):
    r = round(float(v), 1)
    return str(int(r)) if r == int(r) else str(r)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(value) if isinstance(value, (int, float)) else value}"')
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, **kw)}/>'


def box(cx, cy, w, h, r=0, **kw):
    """A rectangle given by its centre."""
    return rect(cx - w / 2, cy - h / 2, w, h, r, **kw)


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def poly(points, closed=True, **kw):
    """A polygon (or polyline) through [(x, y), ...]."""
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, **kw)


def line(x1, y1, x2, y2, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>'


def group(*parts, transform=None, **kw):
    head = attrs(transform=transform, **kw)
    return f"<g {head}>" + "".join(parts) + "</g>" if head else "<g>" + "".join(parts) + "</g>"


def at(x, y, *parts, scale=None, rotate=None):
    """Parts drawn around (0, 0), moved to (x, y) of the picture (y down)."""
    t = f"translate({num(x)} {num(y)})"
    if rotate:
        t += f" rotate({num(rotate)})"
    if scale is not None:
        t += f" scale({num(scale)})" if not isinstance(scale, tuple) else f" scale({num(scale[0])} {num(scale[1])})"
    return group(*parts, transform=t)


class Scene:
    """A full-scene layer: the game's design points, origin bottom-left, y up. `put` places parts
    drawn around (0, 0) at a design point, so a picture's content sits where the scene's boxes are."""

    width, height = 1096, 640

    @staticmethod
    def put(x, y, *parts, scale=None, rotate=None):
        return at(x, Scene.height - y, *parts, scale=scale, rotate=rotate)

    @staticmethod
    def y(y):
        return Scene.height - y


def document(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def gradient(gid, stops, vertical=True):
    """A linear gradient definition, stops as [(offset 0..1, colour), ...]."""
    dirs = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
    return f'<defs><linearGradient id="{gid}" {dirs}>{s}</linearGradient></defs>'


def radial(gid, stops):
    s = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops)
    return f'<defs><radialGradient id="{gid}">{s}</radialGradient></defs>'
