"""What each place changes in its world's tiles: the walkable top surface (so floors read as
floors), the rock or panel inside (so walls read as walls), and its own second back wall.

Tiles are 128 px with y down; the walkable surface is the tile's top edge (y = 0). A top is
drawn only on tiles open to the north; everything stays inside the tile (its 2 px bleed aside),
so nothing stands above the floor: props above the floor are decorations."""
import math

from paleta import C
from svg import circle, ellipse, g, glow, line, path, poly, rect, Rng, n

T = 128
B = 2


def _span(open_sides):
    x0 = 0 if "o" in open_sides else -B - 4
    x1 = T if "l" in open_sides else T + B + 4
    return x0, x1


def sides(p, open_sides):
    """The shade on a tile's open bottom and sides, as every world has it."""
    out = ""
    if "s" in open_sides:
        out += rect(-B - 4, T - 18, T + 2 * B + 8, 18, 0, p["escuro"], stroke=None, extra='opacity="0.8"')
    if "o" in open_sides:
        out += rect(0, -B - 4, 14, T + 2 * B + 8, 0, p["escuro"], stroke=None, extra='opacity="0.35"')
    if "l" in open_sides:
        out += rect(T - 16, -B - 4, 16, T + 2 * B + 8, 0, p["escuro"], stroke=None, extra='opacity="0.55"')
    return out


def _band(x0, x1, depth, colour, wobble=4.0, phase=1.3):
    """A surface layer from the top edge down to a gently waving line `depth` px deep."""
    steps = 8
    wave = [(x1 - (x1 - x0) * k / steps, depth + wobble * math.sin((x1 - (x1 - x0) * k / steps) * 0.11 + phase))
            for k in range(steps + 1)]
    d = (f"M{x0},{-B - 4} L{x1},{-B - 4} L{x1},0 " + " ".join(f"L{n(x)},{n(y)}" for x, y in wave) + f" L{x0},0 Z")
    return path(d, colour, stroke=None)


# ------------------------------------------------------------------ tops

def _top(draw):
    def top(p, open_sides, seed, variante):
        if "n" not in open_sides:
            return ""
        x0, x1 = _span(open_sides)
        return draw(p, x0, x1, seed, variante)
    return top


def _pegadas(p, x0, x1, seed, variante):
    out = _band(x0, x1, 18, p["topo"]) + line(x0 + 6, 6, x1 - 6, 6, C["branco"], 3, 'opacity="0.7"')
    rng = Rng(seed + 5)
    for k in range(4 if variante else 2):  # boot prints pressed into the regolith
        x = rng.uni(max(x0, 0) + 14, min(x1, T) - 14)
        out += (ellipse(x, 11, 7, 3.2, p["claro"], stroke=None, extra='opacity="0.8"')
                + ellipse(x + 12, 13, 7, 3.2, p["claro"], stroke=None, extra='opacity="0.8"'))
    return out


def _borda_lit(p, x0, x1, seed, variante):
    # a crater rim's top, lit from the low sun on one side and in shadow on the other
    d = (f"M{x0},{-B - 4} L{x1},{-B - 4} L{x1},16 L{x0},16 Z")
    lit, dark = ("#ffffff", p["claro"]) if not variante else (p["claro"], "#ffffff")
    from svg import lin
    dg, pg = lin([(0, lit), (1, dark)], 0, 0, 1, 0)
    return dg + path(d, pg, stroke=None) + line(x0, 17, x1, 17, p["escuro"], 3, 'opacity="0.6"')


def _tabuas(p, x0, x1, seed, variante):
    # old timber boards laid on the rock
    out = rect(x0, 0, x1 - x0, 20, 0, "#a0764a", stroke=None) + line(x0, 20, x1, 20, "#5e452c", 4)
    for x in (0, 64):
        if x0 <= x <= x1:
            out += line(x, 0, x, 20, "#5e452c", 3)
    out += "".join(circle(x, 10, 2.5, "#4a3420", stroke=None) for x in (10, 54, 74, 118) if x0 < x < x1)
    return out


def _chapa(p, x0, x1, seed, variante):
    # a girder-plated top: a steel plate on a truss
    out = rect(x0, 0, x1 - x0, 16, 0, C["metalClaro"], stroke=None) + line(x0, 16, x1, 16, C["metalEscuro"], 4)
    out += rect(x0, 18, x1 - x0, 10, 0, C["metal"], stroke=None)
    out += "".join(line(x, 28, x + 16, 18, C["metalEscuro"], 3) + line(x + 16, 18, x + 32, 28, C["metalEscuro"], 3)
                   for x in range(-16, 129, 32))
    out += "".join(circle(x, 8, 2.5, C["metalEscuro"], stroke=None) for x in (16, 48, 80, 112) if x0 < x < x1)
    return out


def _raizes(p, x0, x1, seed, variante):
    if variante:  # moss over mud, for trough floors
        return (_band(x0, x1, 14, "#6fae2a") + _band(x0, x1, 8, "#b8f25c", 2, 0.4)
                + "".join(circle(x, 22, 3, "#5a4030", stroke=None, extra='opacity="0.6"') for x in (20, 58, 96)))
    out = _band(x0, x1, 18, p["topo"])
    for k in range(5):
        x = x0 + 12 + (x1 - x0 - 24) * k / 4
        h = 10 + 6 * ((k * 7 + seed) % 3)
        out += path(f"M{n(x - 5)},2 Q{n(x)},{n(-h)} {n(x + 5)},2 Z", p["topo"], stroke=None)
    for k in range(2):  # roots curling down the edge
        x = x0 + 30 + 50 * k + (seed % 7)
        out += path(f"M{n(x)},16 C{n(x + 10)},34 {n(x - 14)},44 {n(x - 4)},62", stroke="#8a5a3a", sw=5)
    return out + line(x0, 20, x1, 20, "#2fae7e", 3, 'opacity="0.8"')


def _galho(p, x0, x1, seed, variante):
    # the top of a branch: bark with a few leaves
    out = rect(x0, 0, x1 - x0, 14, 0, "#8a6ab8", stroke=None) + line(x0, 14, x1, 14, "#3d2c60", 3)
    out += "".join(line(x, 3, x + 18, 6, "#5a4185", 2.5, 'opacity="0.8"') for x in (10, 50, 90) if x0 < x < x1)
    if variante:
        out += "".join(ellipse(x, 2, 9, 5, "#5ee08a") for x in (30, 86) if x0 < x < x1)
    return out


def _crosta(p, x0, x1, seed, variante):
    # rounded snow crust: soft bumps, nothing sharp
    out = _band(x0, x1, 22, p["topo"], 3)
    for k in range(3 if variante else 2):
        x = x0 + (x1 - x0) * (k + 0.5) / (3 if variante else 2)
        out += ellipse(x, 20, 22, 8, p["topo"], stroke=None)
    return out + ellipse(x0 + (x1 - x0) * 0.4, 7, 20, 3, C["branco"], stroke=None, extra='opacity="0.9"')


def _geada(p, x0, x1, seed, variante):
    return _band(x0, x1, 14, "#9fd8ff", 2) + line(x0 + 4, 5, x1 - 4, 5, "#e8fbff", 2.5, 'opacity="0.7"')


def _passarela(p, x0, x1, seed, variante, escura=False):
    # a walkway strip of grating with edge markers: plainly a floor
    top = "#5a6380" if escura else p["topo"]
    out = rect(x0, 0, x1 - x0, 22, 0, top, stroke=None) + line(x0, 22, x1, 22, p["escuro"], 4)
    out += "".join(line(x, 4, x, 18, p["escuro"] if not escura else "#2a3048", 2.5, 'opacity="0.7"')
                   for x in range(6, 128, 12) if x0 < x < x1)
    marker = "#3a4258" if escura else p["acento"]
    out += "".join(rect(x - 6, 24, 12, 6, 2, marker, stroke=None, extra='opacity="0.8"')
                   for x in (32, 96) if x0 < x < x1)
    return out


def _basalto(p, x0, x1, seed, variante):
    # hexagonal basalt caps
    out = _band(x0, x1, 18, p["topo"], 1)
    for k in range(4):
        cx = 16 + 32 * k + (8 if variante else 0)
        pts = [(cx + 15 * math.cos(a), 9 + 9 * math.sin(a)) for a in (math.radians(60 * j) for j in range(6))]
        out += poly(pts, p["claro"], stroke=p["escuro"], sw=2.5)
    return out


def _ferro(p, x0, x1, seed, variante):
    out = rect(x0, 0, x1 - x0, 18, 0, "#6a5a6a", stroke=None) + line(x0, 18, x1, 18, "#2a2030", 4)
    return out + "".join(circle(x, 9, 3, "#3a2f3e", stroke=None) for x in (12, 40, 88, 116) if x0 < x < x1)


def _convés(p, x0, x1, seed, variante, cor=None):
    out = (rect(x0, 0, x1 - x0, 16, 0, p["topo"], stroke=None) + line(x0, 16, x1, 16, p["escuro"], 4)
           + rect(x0, 6, x1 - x0, 3, 0, cor or p["acento"], stroke=None, extra='opacity="0.8"'))
    if variante:
        out += "".join(circle(x, 7.5, 3, C["branco"], stroke=None, extra='opacity="0.8"') for x in (24, 64, 104))
    return out


_TOPOS = {
    "lua_pouso": _top(_pegadas),
    "lua_crateras": _top(_borda_lit),
    "asteroide_mina": _top(_tabuas),
    "asteroide_doca": _top(_chapa),
    "selva_chao": _top(_raizes),
    "selva_copa": _top(_galho),
    "gelo_superficie": _top(_crosta),
    "gelo_nucleo": _top(_geada),
    "estacao_anel": _top(_passarela),
    "estacao_reator": _top(lambda p, x0, x1, s, v: _passarela(p, x0, x1, s, v, escura=True)),
    "lava_planicie": _top(_basalto),
    "lava_forja": _top(_ferro),
    "nave_hangar": _top(_convés),
    "nave_nucleo": _top(lambda p, x0, x1, s, v: _convés(p, x0, x1, s, v, "#c9a3ff")),
}


# ------------------------------------------------------------------ insides

def _escoras(p, rng, seed):
    # rock propped with timber: a post with a brace on some tiles, rock grain on the rest
    out = "".join(path(f"M10,{n(y)} C40,{n(y - 8)} 80,{n(y + 8)} 118,{n(y - 2)}", stroke=p["escuro"], sw=4,
                       extra='opacity="0.6"') for y in (40 + rng.uni(-6, 6), 86 + rng.uni(-6, 6)))
    if seed % 2:
        out += rect(50, 8, 28, 112, 3, "#7a5a3a", stroke="#4a3420", sw=3) + line(54, 30, 74, 30, "#4a3420", 3)
    return out


def _paineis(p, rng, seed, escuro=False):
    # a recessed wall panel: inset frame with its shadow, bolts in the corners
    face = "#3a4258" if escuro else p["medio"]
    out = rect(-6, -6, 140, 140, 0, face, stroke=None)
    out += rect(14, 14, 100, 100, 8, _shade(face), stroke=p["escuro"], sw=3)
    out += rect(18, 18, 92, 10, 4, "#000000", stroke=None, extra='opacity="0.25"')
    out += "".join(circle(x, y, 3.5, p["claro"] if not escuro else "#5a6380", stroke=None)
                   for x, y in ((7, 7), (121, 7), (7, 121), (121, 121)))
    if escuro and seed % 3 == 0:
        out += rect(40, 56, 48, 8, 3, "#ff4d5e", stroke=None, extra='opacity="0.35"')
    return out


def _shade(colour, t=0.25):
    ca = [int(colour[k:k + 2], 16) for k in (1, 3, 5)]
    return "#" + "".join(f"{int(round(x * (1 - t))):02x}" for x in ca)


def _casca(p, rng, seed):
    # bark: long vertical grain
    out = rect(-6, -6, 140, 140, 0, "#5a4185", stroke=None)
    for k in range(6):
        x = 10 + 22 * k + rng.uni(-4, 4)
        out += path(f"M{n(x)},-4 C{n(x + 6)},40 {n(x - 6)},80 {n(x + 2)},132", stroke="#3d2c60", sw=4)
    return out


def _gelo_fundo(p, rng, seed):
    out = rect(-6, -6, 140, 140, 0, "#3a5f94", stroke=None)
    for _ in range(2):
        x, y = rng.uni(24, 96), rng.uni(30, 96)
        out += poly([(x, y - 16), (x + 10, y), (x, y + 16), (x - 10, y)], "#6fa8d0", stroke=None,
                    extra='opacity="0.5"')
    return out


def _tijolo(p, rng, seed):
    # riveted iron on top of firebrick
    out = rect(-6, -6, 140, 140, 0, "#7a3a2a", stroke=None)
    for r in range(4):
        y = r * 32
        out += line(-6, y, 134, y, "#3a1a14", 3)
        off = 0 if r % 2 else 32
        out += "".join(line(x + off, y, x + off, y + 32, "#3a1a14", 3) for x in range(0, 128, 64))
    if seed % 2:
        out += rect(8, 8, 112, 40, 4, "#5a4a5a", stroke="#2a2030", sw=3) + "".join(
            circle(x, 28, 3, "#2a2030", stroke=None) for x in (20, 64, 108))
    return out


_TEXTURAS = {
    "asteroide_mina": _escoras,
    "selva_copa": _casca,
    "gelo_nucleo": _gelo_fundo,
    "estacao_anel": _paineis,
    "estacao_reator": lambda p, rng, seed: _paineis(p, rng, seed, True),
    "lava_forja": _tijolo,
}


# ------------------------------------------------------------------ second back walls

def _veio(p):
    return (path("M10,100 C40,80 60,90 80,60 S110,30 124,20", stroke="#ffcf5a", sw=6, extra='opacity="0.8"')
            + glow(80, 60, 40, "#ffcf5a", 0.5) + path("M30,120 C40,100 60,110 70,96", stroke="#ffcf5a", sw=4,
                                                      extra='opacity="0.7"'))


def _cristal(p):
    return (poly([(50, 100), (60, 40), (72, 100)], "#7fd8ff", stroke=None, extra='opacity="0.5"')
            + poly([(70, 104), (86, 56), (96, 104)], "#c8f4ff", stroke=None, extra='opacity="0.45"')
            + glow(70, 76, 50, "#7fd8ff", 0.45))


def _fenda(p):
    return path("M0,70 L30,60 L52,78 L80,58 L128,66", stroke="#ff7a2a", sw=5, extra='opacity="0.8"') + glow(
        52, 70, 40, "#ff5d2a", 0.45)


def _fornalha(p):
    return (rect(24, 40, 80, 88, 36, "#2a1a14", stroke=None) + rect(34, 60, 60, 68, 28, "#ff7a2a", stroke=None,
                                                                  extra='opacity="0.7"')
            + glow(64, 96, 60, "#ffb627", 0.5))


def _campo(p):
    return "".join(line(0, y, 128, y + 10, "#c9a3ff", 2, 'opacity="0.35"') for y in range(8, 128, 20)) + glow(
        64, 64, 60, "#c9a3ff", 0.3)


def _plain(draw):
    return lambda p: draw(p)


PAREDES = {
    "lua_pouso": ("parede_regolito", lambda p: "".join(
        circle(x, y, r, p["escuro"], stroke=None, extra='opacity="0.5"') for x, y, r in ((30, 90, 16), (84, 70, 22))),
        "neutral"),
    "lua_crateras": ("parede_sombra", lambda p: rect(-6, -6, 140, 140, 0, "#000010", stroke=None,
                                                     extra='opacity="0.35"'), "neutral"),
    "asteroide_mina": ("parede_veio", _veio, "hazard"),
    "asteroide_doca": ("parede_conteiner", lambda p: "".join(
        rect(x, -6, 14, 140, 0, "#000000", stroke=None, extra='opacity="0.2"') for x in (10, 42, 74, 106)), "neutral"),
    "selva_chao": ("parede_raizes", lambda p: path("M20,0 C30,40 10,80 30,128 M90,0 C80,50 110,90 96,128",
                                                   stroke="#5a3a2a", sw=8, extra='opacity="0.6"'), "neutral"),
    "selva_copa": ("selva_tronco", lambda p: "".join(
        path(f"M{x},-4 C{x + 6},40 {x - 6},80 {x + 2},132", stroke="#3d2c60", sw=5, extra='opacity="0.7"')
        for x in (14, 46, 78, 110)), "neutral"),
    "gelo_superficie": ("parede_neve", lambda p: ellipse(64, 40, 50, 16, p["claro"], stroke=None,
                                                         extra='opacity="0.35"'), "neutral"),
    "gelo_nucleo": ("parede_cristal", _cristal, "hazard"),
    "estacao_anel": ("parede_painel", lambda p: rect(20, 20, 88, 88, 8, "#000000", stroke=None, extra='opacity="0.2"'),
                     "neutral"),
    "estacao_reator": ("parede_painel", lambda p: rect(20, 20, 88, 88, 8, "#000000", stroke=None,
                                                       extra='opacity="0.25"') + glow(64, 40, 24, "#ff4d5e", 0.6),
                       "hazard"),
    "lava_planicie": ("parede_fenda", _fenda, "hazard"),
    "lava_forja": ("parede_fornalha", _fornalha, "hazard"),
    "nave_hangar": ("parede_casco", lambda p: "".join(
        rect(x, -6, 24, 140, 12, "#000000", stroke=None, extra='opacity="0.2"') for x in (14, 84)), "neutral"),
    "nave_nucleo": ("parede_campo", _campo, "hazard"),
}
