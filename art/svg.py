"""SVG building blocks shared by every drawing module: shapes, gradients, transforms, frames.

Every drawing works in pixels at 128 pixels per world unit, with y pointing down and the
origin at the sprite's pivot. Shapes carry the game's one outline colour and width.
"""
import math

from paleta import C

PPU = 128          # pixels per world unit in the atlases
OUT = C["contorno"]  # the dark navy outline every character and object shares
LW = 3.5           # outline width in pixels

_ids = [0]


def reset_ids():
    _ids[0] = 0


def uid(prefix="g"):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def n(x):
    """A number as short, stable SVG text."""
    v = round(float(x), 2)
    if v == int(v):
        return str(int(v))
    return f"{v:.2f}".rstrip("0").rstrip(".")


def tr(x=0.0, y=0.0, r=0.0, sx=1.0, sy=None):
    sy = sx if sy is None else sy
    parts = []
    if x or y:
        parts.append(f"translate({n(x)} {n(y)})")
    if r:
        parts.append(f"rotate({n(r)})")
    if sx != 1 or sy != 1:
        parts.append(f"scale({n(sx)} {n(sy)})")
    return " ".join(parts)


def g(*content, t="", opacity=None, filt=None, clip=None):
    attrs = ""
    if t:
        attrs += f' transform="{t}"'
    if opacity is not None and opacity < 1:
        attrs += f' opacity="{n(opacity)}"'
    if filt:
        attrs += f' filter="url(#{filt})"'
    if clip:
        attrs += f' clip-path="url(#{clip})"'
    return f"<g{attrs}>" + "".join(content) + "</g>"


def _paint(fill, stroke, sw, extra):
    s = f' fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{n(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    if extra:
        s += " " + extra
    return s


def path(d, fill="none", stroke=OUT, sw=LW, extra=""):
    return f'<path d="{d}"{_paint(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill, stroke=OUT, sw=LW, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{_paint(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=LW, extra=""):
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"'
            f'{_paint(fill, stroke, sw, extra)}/>')


def rect(x, y, w, h, rx=0, fill="#fff", stroke=OUT, sw=LW, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}'
            f'{_paint(fill, stroke, sw, extra)}/>')


def line(x1, y1, x2, y2, stroke, sw, extra=""):
    return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{stroke}" '
            f'stroke-width="{n(sw)}" stroke-linecap="round" {extra}/>')


def poly(points, fill, stroke=OUT, sw=LW, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return f'<polygon points="{pts}"{_paint(fill, stroke, sw, extra)}/>'


def polyline(points, stroke, sw, extra=""):
    pts = " ".join(f"{n(x)},{n(y)}" for x, y in points)
    return (f'<polyline points="{pts}" fill="none" stroke="{stroke}" stroke-width="{n(sw)}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def capsule(x1, y1, x2, y2, width, fill, stroke=OUT, sw=LW):
    """A limb: a stadium between two points, outlined."""
    out = line(x1, y1, x2, y2, stroke, width + 2 * sw) if stroke else ""
    return out + line(x1, y1, x2, y2, fill, width)


def text(x, y, s, size, fill, anchor="middle", weight="bold", family="Comfortaa", extra=""):
    return (f'<text x="{n(x)}" y="{n(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{n(size)}" text-anchor="{anchor}" fill="{fill}" {extra}>{s}</text>')


def lin(stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
    """A linear gradient: returns (defs, paint)."""
    i = uid("lg")
    st = "".join(_stop(o, c) for o, c in stops)
    d = (f'<defs><linearGradient id="{i}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" '
         f'gradientUnits="{units}">{st}</linearGradient></defs>')
    return d, f"url(#{i})"


def rad(stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
    """A radial gradient: returns (defs, paint)."""
    i = uid("rg")
    st = "".join(_stop(o, c) for o, c in stops)
    f = ""
    if fx is not None:
        f = f' fx="{n(fx)}" fy="{n(fy)}"'
    d = (f'<defs><radialGradient id="{i}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{f} '
         f'gradientUnits="{units}">{st}</radialGradient></defs>')
    return d, f"url(#{i})"


def _stop(offset, colour):
    if isinstance(colour, tuple):
        c, a = colour
        return f'<stop offset="{n(offset)}" stop-color="{c}" stop-opacity="{n(a)}"/>'
    return f'<stop offset="{n(offset)}" stop-color="{colour}"/>'


def glow(cx, cy, r, colour, alpha=0.8):
    """A soft round light: a radial gradient fading to nothing."""
    d, p = rad([(0, (colour, alpha)), (0.45, (colour, alpha * 0.35)), (1, (colour, 0))])
    return d + circle(cx, cy, r, p, stroke=None)


def tint(colour, amount):
    """A filter that pulls every pixel toward one colour (hurt flashes). Returns (defs, id)."""
    i = uid("ft")
    r, gg, b = (int(colour[k:k + 2], 16) / 255 for k in (1, 3, 5))
    a = 1 - amount
    m = (f"{n(a)} 0 0 0 {n(r * amount)} 0 {n(a)} 0 0 {n(gg * amount)} "
         f"0 0 {n(a)} 0 {n(b * amount)} 0 0 0 1 0")
    d = (f'<defs><filter id="{i}" x="-10%" y="-10%" width="120%" height="120%" '
         f'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{m}"/></filter></defs>')
    return d, i


def star_points(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, r_out, r_in, points=5, rot=-90.0, round_k=0.18):
    """A star with softened tips, as a path."""
    pts = star_points(cx, cy, r_out, r_in, points, rot)
    m = len(pts)
    d = ""
    for k in range(m):
        p0 = pts[k - 1]
        p1 = pts[k]
        p2 = pts[(k + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_k, p1[1] + (p0[1] - p1[1]) * round_k)
        b = (p1[0] + (p2[0] - p1[0]) * round_k, p1[1] + (p2[1] - p1[1]) * round_k)
        d += ("M" if k == 0 else "L") + f"{n(a[0])},{n(a[1])} Q{n(p1[0])},{n(p1[1])} {n(b[0])},{n(b[1])} "
    return d + "Z"


def blob(cx, cy, rx, ry, wobble, count, phase=0.0, seed=1):
    """A closed organic outline through `count` points around an ellipse, as a smooth path."""
    pts = []
    for k in range(count):
        a = 2 * math.pi * k / count + phase
        w = 1 + wobble * math.sin(k * 2.3 + seed * 1.7) * math.cos(k * 1.1 + seed)
        pts.append((cx + rx * w * math.cos(a), cy + ry * w * math.sin(a)))
    return smooth_closed(pts)


def smooth_closed(pts, k=0.5):
    """Catmull-Rom through the points, closed, as cubic Bezier path data."""
    m = len(pts)
    d = f"M{n(pts[0][0])},{n(pts[0][1])} "
    for i in range(m):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += f"C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])} "
    return d + "Z"


def smooth_open(pts, k=0.5):
    m = len(pts)
    d = f"M{n(pts[0][0])},{n(pts[0][1])} "
    for i in range(m - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, m - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += f"C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])} "
    return d


class Rng:
    """A small fixed-seed generator so every build draws the same scatter."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uni(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


class Frame:
    """One picture of a sprite: size and pivot in pixels, the drawing around the pivot."""

    def __init__(self, w, h, px, py, svg):
        self.w, self.h, self.px, self.py, self.svg = int(w), int(h), px, py, svg


class Clip:
    """A named run of frames. A still image is a clip with one frame and `still` set:
    its frame is named after the clip alone, without an index."""

    def __init__(self, name, frames, fps=0, loop=False, still=False, body=None, note=""):
        self.name, self.frames, self.fps, self.loop, self.still = name, frames, fps, loop, still
        self.body, self.note = body, note


def still(name, w, h, px, py, svg, note=""):
    return Clip(name, [Frame(w, h, px, py, svg)], still=True, note=note)


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    return t * t * (3 - 2 * t)
