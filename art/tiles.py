"""Ground tiles for the six worlds: the solid set with edges and corners, fill variants, the
cracked hint tiles that mark a secret room's cover, a dark back wall and a few decorations.

A solid tile is named after the sides where it meets open air: n (north, the top), l (east),
s (south), o (west). "solo" has none open, "solo_n" is a top surface, "solo_nlso" a lone block.
"solo_in_XY" are inner corners: solid on all four sides, open only across the XY diagonal.
Every tile is 128 x 128 pixels and bleeds 2 pixels past its edges so seams never show.
"""
import math

from lugares import LUGARES
from paleta import C, TEMAS
from tiles_lugares import PAREDES, _TEXTURAS, _TOPOS, sides as _sides
from svg import (Frame, Clip, circle, ellipse, g, glow, lin, line, path, rad, rect, poly,
                 rounded_star, smooth_closed, uid, n, Rng)

T = 128
B = 2  # bleed
R = 22  # radius of an outer corner

SIDES = "nlso"
MASKS = ["", "n", "l", "s", "o", "nl", "no", "ls", "so", "ns", "lo", "nlo", "lso", "nls", "nso",
         "nlso"]
INNER = ["no", "nl", "so", "sl"]


def _solid_path(open_sides):
    """The solid area of a tile: edges stop at the tile's border where air is, and bleed
    elsewhere; a corner between two open sides is rounded."""
    x0 = 0 if "o" in open_sides else -B - 4
    x1 = T if "l" in open_sides else T + B + 4
    y0 = 0 if "n" in open_sides else -B - 4
    y1 = T if "s" in open_sides else T + B + 4
    r_nw = R if ("n" in open_sides and "o" in open_sides) else 0
    r_ne = R if ("n" in open_sides and "l" in open_sides) else 0
    r_se = R if ("s" in open_sides and "l" in open_sides) else 0
    r_sw = R if ("s" in open_sides and "o" in open_sides) else 0
    d = f"M{x0 + r_nw},{y0} L{x1 - r_ne},{y0} "
    d += f"Q{x1},{y0} {x1},{y0 + r_ne} " if r_ne else ""
    d += f"L{x1},{y1 - r_se} "
    d += f"Q{x1},{y1} {x1 - r_se},{y1} " if r_se else ""
    d += f"L{x0 + r_sw},{y1} "
    d += f"Q{x0},{y1} {x0},{y1 - r_sw} " if r_sw else ""
    d += f"L{x0},{y0 + r_nw} "
    d += f"Q{x0},{y0} {x0 + r_nw},{y0} " if r_nw else ""
    return d + "Z"


def texture(tema, seed, dark=False, lugar=None):
    """The inside of the rock, kept clear of the tile's edges so neighbours join cleanly."""
    p = TEMAS[tema]
    rng = Rng(seed)
    out = ""
    if lugar in _TEXTURAS:
        out = _TEXTURAS[lugar](p, rng, seed)
    elif tema == "lua":
        for _ in range(3):
            x, y, r = rng.uni(24, 104), rng.uni(28, 100), rng.uni(7, 15)
            out += (ellipse(x, y, r, r * 0.7, p["escuro"], stroke=None, extra='opacity="0.55"')
                    + path(f"M{n(x - r)},{n(y)} A{n(r)},{n(r * 0.7)} 0 0 0 {n(x + r)},{n(y)}",
                           stroke=p["claro"], sw=2.5, extra='opacity="0.6"'))
        for _ in range(5):
            out += circle(rng.uni(12, 116), rng.uni(14, 116), rng.uni(1.5, 3.5), p["claro"],
                          stroke=None, extra='opacity="0.7"')
    elif tema == "asteroide":
        for k in range(2):
            y = 40 + 44 * k + rng.uni(-6, 6)
            out += path(f"M10,{n(y)} C40,{n(y - 8)} 80,{n(y + 8)} 118,{n(y - 2)}", stroke=p["escuro"],
                        sw=4, extra='opacity="0.6"')
        for _ in range(3):
            x, y = rng.uni(20, 108), rng.uni(24, 108)
            out += poly([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)], p["acento"], stroke=None,
                        extra='opacity="0.85"')
        for _ in range(4):
            out += circle(rng.uni(12, 116), rng.uni(14, 116), rng.uni(2, 4), p["claro"], stroke=None,
                          extra='opacity="0.5"')
    elif tema == "selva":
        for _ in range(2):
            x = rng.uni(20, 108)
            out += path(f"M{n(x)},14 C{n(x + 14)},40 {n(x - 14)},70 {n(x + 6)},110", stroke=p["escuro"],
                        sw=5, extra='opacity="0.7"')
        for _ in range(4):
            x, y = rng.uni(16, 112), rng.uni(24, 112)
            out += circle(x, y, rng.uni(2.5, 4.5), "#7dffcf" if rng.next() > 0.4 else p["acento"],
                          stroke=None, extra='opacity="0.75"')
    elif tema == "gelo":
        for _ in range(2):
            x, y = rng.uni(20, 90), rng.uni(30, 90)
            out += path(f"M{n(x)},{n(y)} l14,10 l-4,16 M{n(x + 14)},{n(y + 10)} l14,-6",
                        stroke=p["claro"], sw=2.5, extra='opacity="0.8"')
        for _ in range(5):
            out += circle(rng.uni(12, 116), rng.uni(20, 116), rng.uni(2, 5), "none", stroke=p["claro"],
                          sw=1.5, extra='opacity="0.7"')
    elif tema == "lava":
        for k in range(3):
            cx = 20 + 44 * k + rng.uni(-4, 4)
            cy = 40 + (k % 2) * 40 + rng.uni(-4, 4)
            pts = [(cx + 18 * math.cos(a), cy + 18 * math.sin(a))
                   for a in (math.radians(30 + 60 * j) for j in range(6))]
            out += poly(pts, p["claro"], stroke=p["escuro"], sw=3, extra='opacity="0.7"')
        for _ in range(2):
            out += circle(rng.uni(20, 108), rng.uni(30, 110), 2.5, p["acento"], stroke=None,
                          extra='opacity="0.35"')
    elif tema == "estacao":
        out += (rect(10, 10, 108, 108, 6, "none", stroke=p["escuro"], sw=3)
                + "".join(circle(x, y, 3.5, p["claro"], stroke=p["escuro"], sw=1.5)
                          for x, y in ((18, 18), (110, 18), (18, 110), (110, 110))))
        if seed % 3 == 0:
            out += rect(34, 54, 60, 10, 5, p["acento"], stroke=p["escuro"], sw=2, extra='opacity="0.8"')
        else:
            out += "".join(line(30 + 12 * k, 40, 30 + 12 * k, 88, p["escuro"], 4, 'opacity="0.6"')
                           for k in range(6))
    elif tema == "nave":
        # the hull: one broad rib per tile, softly lit, and a rivet here and there
        out += rect(22, 6, 84, 116, 30, p["claro"], stroke=None, extra='opacity="0.28"')
        out += line(40, 16, 40, 112, p["topo"], 3, 'opacity="0.18"')
        if seed % 3 == 0:
            out += circle(rng.uni(30, 98), rng.uni(30, 98), 4, p["escuro"], stroke=None, extra='opacity="0.7"')
    if dark:
        return g(out, opacity=0.45)
    return out


def _rim(tema, open_sides, seed, lugar=None, variante=False):
    """What sits on the open edges: the walkable cap on top, shade below and on the sides."""
    p = TEMAS[tema]
    rng = Rng(seed + 99)
    out = _sides(p, open_sides)
    if lugar in _TOPOS:
        return out + _TOPOS[lugar](p, open_sides, seed, variante)
    if "n" in open_sides:
        x0 = 0 if "o" in open_sides else -B - 4
        x1 = T if "l" in open_sides else T + B + 4
        if tema == "estacao":
            out += (rect(x0, 0, x1 - x0, 20, 0, p["topo"], stroke=None)
                    + rect(x0, 20, x1 - x0, 6, 0, p["acento"], stroke=None, extra='opacity="0.9"')
                    + line(x0, 26, x1, 26, p["escuro"], 3))
        elif tema == "nave":
            out += (rect(x0, 0, x1 - x0, 16, 0, p["topo"], stroke=None)
                    + line(x0, 16, x1, 16, p["escuro"], 4)
                    + rect(x0, 6, x1 - x0, 3, 0, p["acento"], stroke=None, extra='opacity="0.8"'))
        elif tema == "asteroide":
            out += (rect(x0, 0, x1 - x0, 18, 0, C["metal"], stroke=None)
                    + line(x0, 18, x1, 18, C["metalEscuro"], 4)
                    + "".join(circle(x, 9, 3, C["metalEscuro"], stroke=None) for x in (20, 64, 108)
                              if x0 < x < x1))
        else:
            depth = {"lua": 16, "selva": 20, "gelo": 24, "lava": 14}[tema]
            pts = [(x0, 0), (x1, 0)]
            wave = []
            steps = 8
            for k in range(steps + 1):
                x = x1 - (x1 - x0) * k / steps
                wave.append((x, depth + 4 * math.sin(x * 0.11 + 1.3)))
            d = (f"M{x0},{-B - 4} L{x1},{-B - 4} L{x1},0 "
                 + " ".join(f"L{n(x)},{n(y)}" for x, y in wave) + f" L{x0},0 Z")
            out += path(d, p["topo"], stroke=None)
            if tema == "selva":
                for k in range(5):
                    x = x0 + 12 + (x1 - x0 - 24) * k / 4
                    h = 10 + 6 * ((k * 7 + seed) % 3)
                    out += path(f"M{n(x - 5)},2 Q{n(x)},{n(-h)} {n(x + 5)},2 Z", p["topo"], stroke=None)
                out += line(x0, depth + 2, x1, depth + 2, "#2fae7e", 3, 'opacity="0.8"')
            if tema == "gelo":
                for k in range(4):
                    x = x0 + 16 + (x1 - x0 - 32) * k / 3
                    out += circle(x, 8, 3, C["branco"], stroke=None, extra='opacity="0.9"')
            if tema == "lua":
                out += line(x0 + 6, 6, x1 - 6, 6, C["branco"], 3, 'opacity="0.7"')
    return out


def _outline(open_sides):
    """Outline only where the rock meets air."""
    segs = []
    if "n" in open_sides:
        a = R if "o" in open_sides else -B - 4
        b = T - R if "l" in open_sides else T + B + 4
        segs.append(f"M{a},1.5 L{b},1.5")
    if "s" in open_sides:
        a = R if "o" in open_sides else -B - 4
        b = T - R if "l" in open_sides else T + B + 4
        segs.append(f"M{a},{T - 1.5} L{b},{T - 1.5}")
    if "o" in open_sides:
        a = R if "n" in open_sides else -B - 4
        b = T - R if "s" in open_sides else T + B + 4
        segs.append(f"M1.5,{a} L1.5,{b}")
    if "l" in open_sides:
        a = R if "n" in open_sides else -B - 4
        b = T - R if "s" in open_sides else T + B + 4
        segs.append(f"M{T - 1.5},{a} L{T - 1.5},{b}")
    k = 1.5
    if "n" in open_sides and "o" in open_sides:
        segs.append(f"M{k},{R} Q{k},{k} {R},{k}")
    if "n" in open_sides and "l" in open_sides:
        segs.append(f"M{T - R},{k} Q{T - k},{k} {T - k},{R}")
    if "s" in open_sides and "l" in open_sides:
        segs.append(f"M{T - k},{T - R} Q{T - k},{T - k} {T - R},{T - k}")
    if "s" in open_sides and "o" in open_sides:
        segs.append(f"M{R},{T - k} Q{k},{T - k} {k},{T - R}")
    return path(" ".join(segs), stroke=C["contorno"], sw=3) if segs else ""


def solid(tema, open_sides, seed, crack=False, lugar=None, variante=False):
    p = TEMAS[tema]
    cid = uid("cl")
    shape = _solid_path(open_sides)
    dg = ""
    inner = (rect(-B - 4, -B - 4, T + 2 * B + 8, T + 2 * B + 8, 0, p["medio"], stroke=None)
             + texture(tema, seed, lugar=lugar) + _rim(tema, open_sides, seed, lugar, variante))
    if crack:
        inner += (path("M30,20 L52,52 L40,76 L66,104 M52,52 L84,58 L96,40", stroke=C["contorno"], sw=4)
                  + path("M30,20 L52,52 L40,76 L66,104 M52,52 L84,58 L96,40", stroke=p["claro"], sw=1.5,
                         extra='opacity="0.6"')
                  + path(rounded_star(92, 36, 9, 3, 4, 0, 0.05), C["ouroClaro"], stroke=None))
    return (dg + f'<defs><clipPath id="{cid}"><path d="{shape}"/></clipPath></defs>'
            + g(inner, clip=cid) + _outline(open_sides))


def inner_corner(tema, diag, seed, lugar=None):
    """Solid everywhere, with a small notch of air across one diagonal corner."""
    p = TEMAS[tema]
    base = solid(tema, "", seed, lugar=lugar)
    x = 0 if "o" in diag else T
    y = 0 if "n" in diag else T
    sx = 1 if x == 0 else -1
    sy = 1 if y == 0 else -1
    notch = (f"M{x - sx * 6},{y - sy * 6} L{x + sx * R},{y - sy * 6} "
             f"Q{x},{y} {x - sx * 6},{y + sy * R} Z")
    cap = ""
    if "n" in diag:
        cap = path(f"M{x},{y} L{x + sx * 22},{y} Q{x + sx * 8},{y + 14} {x},{y + 16} Z", p["topo"], stroke=None)
    arc = path(f"M{x + sx * R},{y + sy * 1.5} Q{x + sx * 1.5},{y + sy * 1.5} {x + sx * 1.5},{y + sy * R}",
               stroke=C["contorno"], sw=3)
    cid = uid("cl")
    return (f'<defs><mask id="{cid}"><rect x="-10" y="-10" width="150" height="150" fill="#fff"/>'
            f'<path d="{notch}" fill="#000"/></mask></defs>'
            + f'<g mask="url(#{cid})">{base}{cap}</g>' + arc)


def back_wall(tema, seed, top=False, lugar=None, extra=""):
    p = TEMAS[tema]
    d, pg = lin([(0, p["fundo"]), (1, p["fundo"])], 0, 0, 0, 1)
    out = (d + rect(-B - 4, -B - 4, T + 2 * B + 8, T + 2 * B + 8, 0, pg, stroke=None)
           + texture(tema, seed, True, lugar) + extra)
    if top:
        dt, pt = lin([(0, (p["fundo"], 0)), (1, (p["fundo"], 1))], 0, 0, 0, 1)
        cid = uid("cl")
        return (dt + f'<defs><mask id="{cid}"><rect x="-10" y="0" width="150" height="40" fill="url(#{cid}g)"/>'
                f'<rect x="-10" y="40" width="150" height="100" fill="#fff"/></mask>'
                f'<linearGradient id="{cid}g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000"/>'
                f'<stop offset="1" stop-color="#fff"/></linearGradient></defs>'
                + f'<g mask="url(#{cid})">{out}</g>')
    return out


# How each world's decoration tiles look to a player: "neutral", "hazard" (reads as something that
# hurts: glowing, sharp, a vent, a warning) or "pickup" (reads as something to take: gold, a lit
# bloom). The level checker keeps the last two out of the walkable band.
LOOKS = {
    "lua": ("neutral", "neutral", "hazard", "neutral"),
    "asteroide": ("neutral", "neutral", "neutral", "pickup"),
    "selva": ("pickup", "neutral", "hazard", "neutral"),
    "gelo": ("neutral", "neutral", "neutral", "neutral"),
    "lava": ("neutral", "hazard", "hazard", "neutral"),
    "estacao": ("neutral", "neutral", "hazard", "hazard"),
    "nave": ("neutral", "neutral", "neutral", "neutral"),
}


def decorations(tema, lugar=None):
    """The four decoration tiles of a world, each with how it looks (LOOKS)."""
    return list(zip(_decorations(tema), LOOKS[tema]))


def _decorations(tema):
    p = TEMAS[tema]
    if tema == "lua":
        return [
            path(smooth_closed([(20, 128), (26, 96), (50, 84), (78, 90), (100, 108), (108, 128)]), p["medio"])
            + ellipse(56, 104, 12, 7, p["escuro"], stroke=None),
            line(40, 128, 40, 30, C["metal"], 5) + path("M42,32 L96,40 L42,56 Z", C["laranja"])
            + path(rounded_star(60, 44, 7, 3, 5, -90, 0.2), C["branco"], stroke=None),
            path("M64,128 L64,62", stroke=C["metal"], sw=6) + ellipse(64, 52, 34, 12, C["metalClaro"])
            + circle(64, 50, 5, C["vermelho"]) + glow(64, 50, 14, C["vermelho"], 0.6),
            circle(38, 116, 12, p["claro"]) + circle(76, 112, 16, p["medio"]) + circle(100, 120, 8, p["claro"]),
        ]
    if tema == "asteroide":
        truss = (rect(-4, 40, 136, 12, 0, C["laranjaEscuro"]) + rect(-4, 84, 136, 12, 0, C["laranjaEscuro"])
                 + "".join(line(x, 50, x + 32, 86, C["laranjaEscuro"], 7) for x in (0, 64))
                 + "".join(line(x + 32, 50, x, 86, C["laranjaEscuro"], 7) for x in (32, 96)))
        return [
            truss,
            g(truss, t="rotate(90 64 64)"),
            rect(22, 60, 84, 68, 6, "#8a6a44") + path("M22,60 L106,128 M106,60 L22,128", stroke="#5e452c", sw=6)
            + rect(22, 60, 84, 68, 6, "none"),
            line(64, 128, 64, 40, C["metalEscuro"], 6) + rect(44, 24, 40, 22, 6, C["metal"])
            + glow(64, 46, 40, C["ouro"], 0.6) + ellipse(64, 44, 14, 4, C["ouroClaro"], stroke=None),
        ]
    if tema == "selva":
        return [
            path("M64,128 C60,96 70,80 64,60", stroke="#2fae7e", sw=7)
            + "".join(path(f"M64,56 Q{n(64 + 30 * math.cos(a))},{n(56 + 30 * math.sin(a))} "
                           f"{n(64 + 34 * math.cos(a + 0.4))},{n(56 + 34 * math.sin(a + 0.4))} Z",
                           C["magenta"], sw=3) for a in (i * 1.2566 for i in range(5)))
            + circle(64, 56, 8, C["ouro"]),
            "".join(path(f"M64,128 Q{n(64 + s * 30)},90 {n(64 + s * 50)},{n(70 + abs(s) * 10)}",
                         stroke="#3fbf9a", sw=6) for s in (-1, -0.5, 0.5, 1)),
            path("M50,128 L54,80 L74,80 L78,128 Z", "#e8d9ff") + ellipse(64, 78, 34, 18, "#7dffcf")
            + glow(64, 74, 50, "#7dffcf", 0.5) + circle(54, 72, 4, C["branco"], stroke=None),
            path("M40,0 C30,40 56,70 44,128", stroke="#2fae7e", sw=6)
            + path("M84,0 C96,30 74,60 88,100", stroke="#3fbf9a", sw=5)
            + "".join(ellipse(x, y, 7, 4, "#5ee08a") for x, y in ((40, 40), (48, 84), (90, 40), (82, 70))),
        ]
    if tema == "gelo":
        # all round and matte: no spike, no jet, no icicle
        return [
            path(smooth_closed([(22, 128), (26, 100), (50, 86), (80, 90), (102, 108), (106, 128)]), p["claro"])
            + ellipse(58, 100, 16, 6, p["topo"], stroke=None, extra='opacity="0.8"'),
            path(smooth_closed([(8, 128), (30, 100), (70, 92), (110, 106), (122, 128)]), p["topo"]),
            line(64, 128, 64, 84, C["metalEscuro"], 6) + circle(64, 80, 10, C["laranja"])
            + ellipse(64, 126, 22, 5, p["topo"], stroke=None),
            circle(44, 112, 16, p["topo"]) + circle(76, 108, 20, p["topo"]) + circle(62, 92, 14, p["topo"])
            + ellipse(60, 100, 10, 4, p["claro"], stroke=None, extra='opacity="0.7"'),
        ]
    if tema == "lava":
        return [
            path(smooth_closed([(18, 128), (30, 88), (64, 70), (96, 84), (112, 128)]), p["claro"])
            + path("M40,100 L60,92 L84,104", stroke=p["escuro"], sw=3),
            "".join(poly([(x, 128), (x + 10, 128 - h), (x + 20, 128)], "#4a3a6a")
                    for x, h in ((30, 70), (50, 96), (72, 60)))
            + glow(62, 70, 40, C["roxo"], 0.4),
            rect(40, 104, 48, 24, 8, p["escuro"]) + circle(54, 70, 16, "#6a6070", stroke=None, extra='opacity="0.6"')
            + circle(70, 44, 20, "#6a6070", stroke=None, extra='opacity="0.45"')
            + circle(60, 16, 22, "#6a6070", stroke=None, extra='opacity="0.3"'),
            line(64, 128, 64, 50, "#3a2f3e", 8) + path("M64,50 L40,30 M64,60 L92,40", stroke="#3a2f3e", sw=6),
        ]
    if tema == "nave":
        return [
            rect(-4, 50, 136, 28, 14, p["medio"]) + line(-4, 58, 132, 58, p["claro"], 4)
            + rect(54, 44, 20, 40, 6, p["escuro"]),
            rect(50, -4, 28, 136, 14, p["medio"]) + line(58, -4, 58, 132, p["claro"], 4)
            + rect(44, 54, 40, 20, 6, p["escuro"]),
            path(smooth_closed([(26, 128), (30, 84), (64, 66), (98, 84), (102, 128)]), p["claro"])
            + ellipse(64, 92, 18, 10, p["escuro"], stroke=None, extra='opacity="0.6"'),
            rect(30, 70, 68, 58, 10, p["escuro"]) + rect(40, 80, 48, 22, 5, "#1a1440")
            + "".join(circle(46 + 12 * k, 114, 4, p["acento"] if k % 2 else p["claro"]) for k in range(4)),
        ]
    # estacao
    return [
        rect(-4, 44, 136, 24, 0, C["metal"]) + line(-4, 52, 132, 52, C["metalClaro"], 4)
        + rect(50, 38, 28, 36, 4, C["metalEscuro"]),
        rect(44, -4, 24, 136, 0, C["metal"]) + line(52, -4, 52, 132, C["metalClaro"], 4)
        + rect(38, 50, 36, 28, 4, C["metalEscuro"]),
        rect(30, 30, 68, 60, 8, C["ouro"]) + path("M64,42 L86,80 L42,80 Z", C["contorno"], stroke=None)
        + rect(61, 52, 6, 16, 2, C["ouro"], stroke=None) + circle(64, 73, 3, C["ouro"], stroke=None),
        rect(24, 56, 80, 72, 8, C["metalEscuro"]) + rect(34, 66, 60, 30, 4, "#0c2a3a")
        + "".join(circle(40 + 12 * k, 110, 4, [C["verde"], C["ciano"], C["vermelho"], C["ouro"], C["ciano"]][k])
                  for k in range(5)) + path("M38,86 L50,76 L62,82 L76,70 L90,76", stroke=C["ciano"], sw=3),
    ]


def tile_names():
    names = [f"solo_{m}" if m else "solo" for m in MASKS]
    names += [f"solo_in_{d}" for d in INNER]
    names += ["solo_2", "solo_3", "solo_rachado", "solo_n_rachado", "parede", "parede_n"]
    names += ["deco_1", "deco_2", "deco_3", "deco_4"]
    return names


def clips(tema, lugar=None):
    """The tiles of a world, or of one of its places (the world's rock under the place's name)."""
    prefixo = lugar or tema
    frames = []
    names = []
    seed0 = sum(ord(ch) for ch in tema)
    L = lugar if lugar in LUGARES else None
    for k, m in enumerate(MASKS):
        frames.append(solid(tema, m, seed0 + k, lugar=L))
        names.append(f"solo_{m}" if m else "solo")
    for k, d in enumerate(INNER):
        frames.append(inner_corner(tema, d, seed0 + 20 + k, lugar=L))
        names.append(f"solo_in_{d}")
    frames += [solid(tema, "", seed0 + 31, lugar=L), solid(tema, "", seed0 + 32, lugar=L),
               solid(tema, "", seed0 + 33, crack=True, lugar=L), solid(tema, "n", seed0 + 34, crack=True, lugar=L),
               back_wall(tema, seed0 + 35, lugar=L), back_wall(tema, seed0 + 36, top=True, lugar=L)]
    names += ["solo_2", "solo_3", "solo_rachado", "solo_n_rachado", "parede", "parede_n"]
    decos = decorations(tema, L)
    frames += [d for d, _ in decos]
    names += [f"deco_{k + 1}" for k in range(len(decos))]
    looks = {f"deco_{k + 1}": look for k, (_, look) in enumerate(decos)}
    if L:
        # the place's own tiles, after the shared ids: its second back wall and a second top
        nome, desenho, look = PAREDES[L]
        frames.append(back_wall(tema, seed0 + 37, lugar=L, extra=desenho(TEMAS[tema])))
        names.append(nome)
        looks[nome] = look
        frames.append(solid(tema, "n", seed0 + 38, lugar=L, variante=True))
        names.append("solo_n_2")
    out = []
    for name, svg in zip(names, frames):
        f = Frame(T, T, 0, 0, svg)
        f.bleed = B
        c = Clip(f"tiles/{prefixo}/{name}", [f], still=True)
        c.look = looks.get(name)
        out.append(c)
    return out
