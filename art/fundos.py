"""Parallax backdrops: the far star field (shared), and per world a nebula, its planets and a
horizon of silhouettes. Every layer tiles horizontally: whatever crosses one side is drawn
again across the other."""
import math

from lugares import LUGARES
from paleta import C, TEMAS
from svg import (Frame, Clip, circle, ellipse, g, glow, lin, path, rad, rect, poly,
                 rounded_star, smooth_closed, smooth_open, n, Rng, uid)

NEBULA = {
    "lua": ("#4b5bd6", "#8a4fd1"), "asteroide": ("#d9733a", "#7a44c9"),
    "selva": ("#d44fb0", "#2fb5a0"), "gelo": ("#3fa8e0", "#5f6fe8"),
    "lava": ("#e0462f", "#f08a2a"), "estacao": ("#7a4fe0", "#2fc0e0"),
    "nave": ("#8a3fd6", "#2fe0c0"),
}


def wrap(width, x, r, draw):
    """Draws at x and again one width over when the shape crosses an edge."""
    out = draw(x)
    if x - r < 0:
        out += draw(x + width)
    if x + r > width:
        out += draw(x - width)
    return out


BLEED = 2  # pixels of the picture drawn again past each edge, so a scaled copy has no dark joint


def layer(name, w, h, svg, ppu, note):
    """One backdrop picture. Its content is drawn again one width to each side, so the bleed past
    its left and right edges repeats the other side: side by side, copies join seamlessly."""
    wrapped = svg + g(svg, t=f"translate({-w} 0)") + g(svg, t=f"translate({w} 0)")
    f = Frame(w, h, 0, 0, wrapped)
    f.bleed = BLEED
    c = Clip(name, [f], still=True, note=note)
    c.ppu = ppu
    return c


def stars():
    W, H = 2048, 1024
    rng = Rng(2024)
    d, p = lin([(0, C["ceu0"]), (0.55, C["ceu1"]), (1, C["ceu2"])], 0, 0, 0, 1)
    out = d + rect(0, 0, W, H, 0, p, stroke=None)
    for _ in range(900):
        x, y, r = rng.uni(0, W), rng.uni(0, H), rng.uni(0.6, 1.7)
        a = rng.uni(0.35, 1.0)
        col = rng.pick([C["estrelaFundo"], C["estrelaFundo"], "#ffe8c0", "#c0d8ff"])
        out += wrap(W, x, r, lambda xx: circle(xx, y, r, col, stroke=None, extra=f'opacity="{n(a)}"'))
    for _ in range(26):
        x, y, r = rng.uni(0, W), rng.uni(0, H), rng.uni(6, 13)
        out += wrap(W, x, r * 2, lambda xx: glow(xx, y, r * 2, "#cfe0ff", 0.5)
                    + path(rounded_star(xx, y, r, r * 0.18, 4, 0, 0.05), C["branco"], stroke=None))
    return layer("fundo/estrelas", W, H, out, 64, "far stars, opaque; 32 x 16 units; tiles sideways")


def nebula(tema):
    W, H = 1024, 512
    c1, c2 = NEBULA[tema]
    rng = Rng(len(tema) * 31 + 7)
    out = ""
    for k in range(16):
        x, y = rng.uni(0, W), rng.uni(H * 0.15, H * 0.85)
        rx, ry = rng.uni(120, 260), rng.uni(60, 140)
        col = c1 if k % 2 else c2
        a = rng.uni(0.18, 0.4)
        def draw(xx, y=y, rx=rx, ry=ry, col=col, a=a):
            d, p = rad([(0, (col, a)), (0.5, (col, a * 0.45)), (1, (col, 0))])
            return d + ellipse(xx, y, rx, ry, p, stroke=None)
        out += wrap(W, x, rx, draw)
    for _ in range(60):
        x, y = rng.uni(0, W), rng.uni(H * 0.2, H * 0.8)
        out += circle(x, y, rng.uni(0.6, 1.4), C["branco"], stroke=None,
                      extra=f'opacity="{n(rng.uni(0.3, 0.8))}"')
    return layer(f"fundo/nebulosa_{tema}", W, H, out, 32,
                 "nebula clouds, transparent; 32 x 16 units; tiles sideways")


def planet(cx, cy, r, base, light, dark, bands=None, rings=None, extra="", atmosphere=None):
    cid = uid("cl")
    d, p = rad([(0, light), (0.55, base), (1, dark)], 0.35, 0.3, 0.85)
    body = d + circle(cx, cy, r, p, stroke=None)
    inner = ""
    if bands:
        for k, (dy, hgt, col, a) in enumerate(bands):
            inner += ellipse(cx, cy + dy * r, r * 1.2, hgt * r, col, stroke=None,
                             extra=f'opacity="{n(a)}"')
    inner += extra
    ds, ps = rad([(0, ("#000000", 0)), (0.6, ("#000000", 0.05)), (1, ("#000010", 0.6))], 0.32, 0.28, 0.9)
    shade = ds + circle(cx, cy, r, ps, stroke=None)
    out = ""
    if atmosphere:
        out += glow(cx, cy, r * 1.25, atmosphere, 0.45)
    back_ring = front_ring = ""
    if rings:
        col, tilt = rings
        rr = (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(r * 1.9)}" ry="{n(r * 0.42)}" fill="none" '
              f'stroke="{col}" stroke-width="{n(r * 0.22)}" opacity="0.75" transform="rotate({tilt} {n(cx)} {n(cy)})"/>')
        rr2 = (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(r * 1.6)}" ry="{n(r * 0.34)}" fill="none" '
               f'stroke="{col}" stroke-width="{n(r * 0.06)}" opacity="0.5" transform="rotate({tilt} {n(cx)} {n(cy)})"/>')
        back_ring = rr + rr2
        fid = uid("cl")
        front_ring = (f'<defs><clipPath id="{fid}"><rect x="{n(cx - r * 3)}" y="{n(cy)}" width="{n(r * 6)}" '
                      f'height="{n(r * 3)}" transform="rotate({tilt} {n(cx)} {n(cy)})"/></clipPath></defs>'
                      + g(rr + rr2, clip=fid))
    out += back_ring + body
    out += (f'<defs><clipPath id="{cid}"><circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"/></clipPath></defs>'
            + g(inner, clip=cid) + shade + front_ring)
    return out


def earth(cx, cy, r):
    rng = Rng(77)
    land = ""
    for _ in range(6):
        x, y = cx + rng.uni(-r * 0.8, r * 0.7), cy + rng.uni(-r * 0.7, r * 0.7)
        land += path(smooth_closed([(x + rng.uni(-r * 0.35, r * 0.35) * math.cos(a),
                                     y + rng.uni(-r * 0.25, r * 0.25) * math.sin(a))
                                    for a in (j * 1.0472 for j in range(6))]), "#4fb36a", stroke=None)
    clouds = "".join(ellipse(cx + rng.uni(-r, r), cy + rng.uni(-r, r), rng.uni(r * 0.2, r * 0.5),
                             rng.uni(r * 0.04, r * 0.09), C["branco"], stroke=None, extra='opacity="0.7"')
                     for _ in range(9))
    return planet(cx, cy, r, "#2f7fd6", "#7fd8ff", "#123a7a", extra=land + clouds, atmosphere="#7fd8ff")


def planets(tema, lugar=None):
    if lugar:
        import fundos_lugares
        return layer(f"fundo/planetas_{lugar}", 2048, 1024, fundos_lugares.planetas(lugar), 128,
                     "planets, transparent; 16 x 8 units; tiles sideways")
    W, H = 2048, 1024
    rng = Rng(len(tema) * 13)
    out = ""
    if tema == "lua":
        out += earth(1380, 330, 170)
        out += planet(420, 210, 46, "#c98a5a", "#f0c090", "#5a3020", bands=[(0.2, 0.12, "#8a5030", 0.5)])
    elif tema == "asteroide":
        out += planet(760, 380, 210, "#e0a060", "#ffd8a0", "#7a3a20",
                      bands=[(-0.5, 0.1, "#b86a3a", 0.7), (-0.15, 0.14, "#ffe0b0", 0.5),
                             (0.25, 0.1, "#a0502a", 0.7), (0.6, 0.08, "#ffd0a0", 0.5)],
                      rings=("#ffe0b0", -12))
        for _ in range(14):
            x, y, r = rng.uni(1200, 1950), rng.uni(120, 700), rng.uni(8, 30)
            pts = [(x + r * rng.uni(0.7, 1.1) * math.cos(a), y + r * rng.uni(0.7, 1.1) * math.sin(a))
                   for a in (j * 0.8976 for j in range(7))]
            out += path(smooth_closed(pts, 0.4), "#5a4640", stroke="#2a2028", sw=2)
    elif tema == "selva":
        out += planet(1300, 420, 240, "#3fb59a", "#9affd8", "#1a3a5a",
                      bands=[(-0.3, 0.16, "#7a4fd1", 0.45), (0.35, 0.2, "#2a7a8a", 0.5)],
                      atmosphere="#9affd8")
        out += planet(520, 190, 60, "#d44fb0", "#ffb0e8", "#5a1a4a")
        out += planet(700, 300, 26, "#e8d9ff", "#ffffff", "#7a6aa0")
    elif tema == "gelo":
        out += planet(560, 380, 190, "#a9d8f0", "#ffffff", "#3a5a9a",
                      bands=[(-0.2, 0.08, "#ffffff", 0.5), (0.3, 0.1, "#6fa8d0", 0.5)], atmosphere="#c8f4ff")
        dt, pt = lin([(0, ("#c8f4ff", 0)), (1, ("#ffffff", 0.8))], 0, 0, 1, 0)
        out += dt + path("M1100,160 L1620,300 L1640,284 Z", pt, stroke=None)
        out += glow(1630, 292, 40, "#c8f4ff", 0.9) + circle(1630, 292, 10, C["branco"], stroke=None)
    elif tema == "lava":
        veins = ""
        for k in range(6):
            y0 = 200 + k * 90 + rng.uni(-20, 20)
            pts = [(880 + j * 110, y0 + 30 * math.sin(j * 1.3 + k)) for j in range(6)]
            veins += path(smooth_open(pts), stroke="#ffb627", sw=rng.uni(5, 10), extra='opacity="0.55"')
        for _ in range(5):
            x, y = rng.uni(950, 1350), rng.uni(220, 620)
            veins += ellipse(x, y, rng.uni(20, 50), rng.uni(10, 20), "#ffd08a", stroke=None, extra='opacity="0.5"')
        out += planet(1150, 420, 270, "#c2261f", "#ff8a3d", "#3a0a14", extra=veins, atmosphere="#ff5d2a")
        out += planet(380, 200, 70, "#4a3a4a", "#8a7a8a", "#1a1020")
    elif tema == "nave":
        out += earth(1450, 360, 150)
        out += planet(480, 220, 80, "#8a6fc8", "#d8c8ff", "#2a1a5a", bands=[(0.1, 0.1, "#5fd6c4", 0.4)])
    else:
        out += earth(1500, 300, 120)
        cx, cy = 560, 300
        out += (ellipse(cx, cy, 230, 60, "none", stroke="#6f7b98", sw=18)
                + ellipse(cx, cy, 230, 60, "none", stroke="#9aa6c0", sw=6)
                + rect(cx - 20, cy - 120, 40, 240, 10, "#6f7b98", stroke="#323a54", sw=3)
                + "".join(rect(cx - 8, cy - 100 + 24 * k, 16, 8, 2, C["ciano"], stroke=None,
                               extra='opacity="0.8"') for k in range(8))
                + rect(cx - 160, cy - 10, 120, 20, 4, "#4b5572", stroke=None)
                + rect(cx + 40, cy - 10, 120, 20, 4, "#4b5572", stroke=None))
    return layer(f"fundo/planetas_{tema}", W, H, out, 128,
                 "planets, transparent; 16 x 8 units; tiles sideways")


def horizon(tema, lugar=None):
    """Near silhouettes in the top 4 units of a 6-unit picture; the 2 units below continue the
    ground's colour and fade out, so a deep pit never shows the band ending in a hard line."""
    if lugar:
        import fundos_lugares
        return layer(f"fundo/horizonte_{lugar}", 2048, 768, _base(fundos_lugares.horizonte(lugar)), 128,
                     "horizon silhouettes, transparent above; 16 x 6 units; tiles sideways")
    W, H = 2048, 512
    p = TEMAS[tema]
    rng = Rng(len(tema) * 101)
    far = _mix(p["fundo"], C["ceu2"], 0.45)
    near = _mix(p["fundo"], C["ceu1"], 0.2)
    out = ""
    if tema == "lava":
        out += glow(600, 380, 260, "#ff5d2a", 0.5) + glow(1600, 400, 300, "#ff5d2a", 0.45)
    out += _ridge(W, H, 250, 60, 9, rng, far)
    if tema == "lua":
        out += _ridge(W, H, 340, 40, 7, rng, near)
        for _ in range(6):
            x = rng.uni(80, W - 80)
            out += ellipse(x, rng.uni(400, 470), rng.uni(40, 80), 10, p["fundo"], stroke=None, extra='opacity="0.8"')
    elif tema == "asteroide":
        out += _ridge(W, H, 330, 70, 11, rng, near)
        for x in (300, 980, 1600):
            out += (rect(x, 150, 26, 300, 0, near, stroke=None)
                    + path(f"M{x + 13},150 L{x + 200},130 L{x + 200},150 Z", near)
                    + "".join(path(f"M{x},{y} L{x + 26},{y + 30} M{x + 26},{y} L{x},{y + 30}", stroke=far, sw=3)
                              for y in range(170, 430, 30))
                    + glow(x + 13, 150, 22, C["vermelho"], 0.9) + glow(x + 200, 136, 14, C["ouro"], 0.8))
    elif tema == "selva":
        out += _ridge(W, H, 360, 40, 8, rng, near)
        for _ in range(9):
            x, hgt = rng.uni(0, W), rng.uni(140, 260)
            r = rng.uni(50, 90)
            def tree(xx, hgt=hgt, r=r):
                return (path(f"M{n(xx - 10)},{H} C{n(xx - 6)},{n(H - hgt * 0.5)} {n(xx + 10)},{n(H - hgt * 0.7)} "
                             f"{n(xx)},{n(H - hgt)} L{n(xx + 14)},{n(H - hgt)} C{n(xx + 20)},{n(H - hgt * 0.6)} "
                             f"{n(xx + 14)},{n(H - hgt * 0.4)} {n(xx + 14)},{H} Z", near, stroke=None)
                        + ellipse(xx + 7, H - hgt, r, r * 0.45, near, stroke=None)
                        + "".join(circle(xx + 7 + r * 0.6 * math.cos(a), H - hgt + r * 0.2 * math.sin(a) + 10, 4,
                                         "#7dffcf", stroke=None, extra='opacity="0.7"') for a in (0.3, 1.9, 3.3, 4.4)))
            out += wrap(W, x, 100, tree)
    elif tema == "gelo":
        pts = []
        for k in range(33):
            x = W * k / 32
            pts.append((x, 300 + (k % 2) * 70 + rng.uni(-30, 30) if k not in (0, 32) else 330))
        d = f"M0,{H} " + " ".join(f"L{n(x)},{n(y)}" for x, y in pts) + f" L{W},{H} Z"
        out += path(d, near, stroke=None)
        out += "".join(path(f"M{n(x)},{n(y)} L{n(x + 6)},{n(y + 60)}", stroke="#c8f4ff", sw=3, extra='opacity="0.35"')
                       for x, y in pts[1:-1:2])
    elif tema == "lava":
        for x in (600, 1600):
            out += (path(f"M{x - 300},{H} L{x - 70},220 L{x + 70},220 L{x + 300},{H} Z", near, stroke=None)
                    + glow(x, 216, 80, "#ffb627", 0.8)
                    + path(f"M{x - 20},222 C{x - 40},300 {x + 10},380 {x - 10},{H}", stroke="#ff7a2a", sw=10,
                           extra='opacity="0.8"'))
        out += _ridge(W, H, 420, 30, 10, rng, _mix(near, "#000000", 0.3))
    elif tema == "nave":
        # the mothership's hull: ribs arching over a dark deck, teal lights along the spine
        out += rect(0, 420, W, H - 420, 0, near, stroke=None)
        for k in range(8):
            x = k * 256 + 40
            out += path(f"M{x},{H} L{x},300 Q{x + 88},190 {x + 176},300 L{x + 176},{H} L{x + 140},{H} "
                        f"L{x + 140},316 Q{x + 88},246 {x + 36},316 L{x + 36},{H} Z", near, stroke=None)
            out += glow(x + 88, 240, 18, C["ciano"], 0.7)
        out += "".join(rect(16 + 64 * k, 432, 30, 6, 3, "#7dffe0", stroke=None, extra='opacity="0.6"')
                       for k in range(32))
    else:
        out += _ridge(W, H, 380, 20, 6, rng, near)
        for k in range(8):
            x = 120 + k * 250 + rng.uni(-40, 40)
            hgt = rng.uni(120, 300)
            wd = rng.uni(60, 120)
            out += rect(x, H - hgt, wd, hgt, 6, near, stroke=None)
            for j in range(int(hgt // 36)):
                for i in range(int(wd // 30)):
                    if (i + j + k) % 3:
                        out += rect(x + 10 + i * 30, H - hgt + 16 + j * 36, 12, 8, 2, C["ciano"], stroke=None,
                                    extra='opacity="0.55"')
            out += path(f"M{n(x + wd / 2)},{n(H - hgt)} l0,-50", stroke=near, sw=5) + glow(
                x + wd / 2, H - hgt - 50, 14, C["vermelho"], 0.9)
    bottom = _mix(near, "#000000", 0.3) if tema == "lava" else (near if tema != "nave" else near)
    return layer(f"fundo/horizonte_{tema}", W, 768, _base((out, bottom)), 128,
                 "horizon silhouettes, transparent above; 16 x 6 units; tiles sideways")


def _base(drawn):
    """A horizon's drawing (svg, the colour at its bottom) with its ground carried 2 units
    further down, fading out over the last half unit."""
    svg, colour = drawn
    # opaque down to the last half unit (the renderer copies opaque blocks without blending)
    d, pg = lin([(0, (colour, 1)), (1, (colour, 0))], 0, 0, 0, 1)
    return svg + rect(0, 511, 2048, 193, 0, colour, stroke=None) + d + rect(0, 704, 2048, 64, 0, pg, stroke=None)


def _ridge(W, H, base, amp, bumps, rng, colour):
    pts = []
    count = bumps * 2
    offs = [rng.uni(-amp, amp) for _ in range(count)]
    for k in range(count + 1):
        x = W * k / count
        pts.append((x, base + offs[k % count]))
    d = f"M0,{H} L0,{n(pts[0][1])} "
    for k in range(count):
        x0, y0 = pts[k]
        x1, y1 = pts[k + 1]
        mx = (x0 + x1) / 2
        d += f"C{n(mx)},{n(y0)} {n(mx)},{n(y1)} {n(x1)},{n(y1)} "
    d += f"L{W},{H} Z"
    return path(d, colour, stroke=None)


def _mix(a, b, t):
    ca = [int(a[k:k + 2], 16) for k in (1, 3, 5)]
    cb = [int(b[k:k + 2], 16) for k in (1, 3, 5)]
    return "#" + "".join(f"{int(round(x + (y - x) * t)):02x}" for x, y in zip(ca, cb))


def atlases():
    """Every backdrop is an image of its own: name -> clip list builder."""
    out = {"fundo_estrelas": lambda: [stars()]}
    for tema in TEMAS:
        out[f"fundo_nebulosa_{tema}"] = (lambda t: lambda: [nebula(t)])(tema)
        out[f"fundo_planetas_{tema}"] = (lambda t: lambda: [planets(t)])(tema)
        out[f"fundo_horizonte_{tema}"] = (lambda t: lambda: [horizon(t)])(tema)
    for lugar, info in LUGARES.items():
        t = info["mundo"]
        out[f"fundo_planetas_{lugar}"] = (lambda t, lg: lambda: [planets(t, lg)])(t, lugar)
        out[f"fundo_horizonte_{lugar}"] = (lambda t, lg: lambda: [horizon(t, lg)])(t, lugar)
        out[f"fundo_meio_{lugar}"] = (lambda lg: lambda: [meio(lg)])(lugar)
    return out


def meio(lugar):
    """The nearest backdrop layer of a place: 16 x 6 units, its scenery standing on its bottom
    edge and fading out below, drawn at 128 pixels per unit."""
    import fundos_lugares
    return layer(f"fundo/meio_{lugar}", 2048, 768, fundos_lugares.meio(lugar), 128,
                 "middle layer, transparent above; 16 x 6 units; tiles sideways")
