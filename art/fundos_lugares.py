"""The backdrops of the fourteen places: per place its planets (2048 x 1024 px, 16 x 8 units),
its horizon (the top 2048 x 512 px of a 16 x 6 unit picture; fundos.horizon carries its ground
further down) and its middle layer (2048 x 768 px, 16 x 6 units, the ground line at y = 704).

Backdrops are silhouettes without outlines, mixed toward the sky so they never read as ground;
everything that glows or looks dangerous in a place lives here, not in the walkable band."""
import math

from fundos import _mix, _ridge, earth, planet, wrap
from lugares import LUGARES
from paleta import C, TEMAS
from svg import circle, ellipse, g, glow, lin, path, poly, rect, smooth_closed, n, Rng

W = 2048
CHAO = 704  # the middle layer's ground line, in its pixels


def _far(tema, t=0.45):
    return _mix(TEMAS[tema]["fundo"], C["ceu2"], t)


def _near(tema, t=0.2):
    return _mix(TEMAS[tema]["fundo"], C["ceu1"], t)


def _fade(colour, y0=CHAO, y1=768):
    """Under the middle layer's ground line: nothing. The floor hides it, and a pit shows the
    horizon's ground through it (a band across the whole width would only cost blending)."""
    return ""


def _hills(base, amp, bumps, seed, colour, H=768):
    return _ridge(W, H, base, amp, bumps, Rng(seed), colour)


def _sun(cx, cy, r, colour="#fff3d0"):
    return glow(cx, cy, r * 4, colour, 0.45) + glow(cx, cy, r * 1.8, colour, 0.8) + circle(cx, cy, r, C["branco"],
                                                                                             stroke=None)


def _fireflies(rng, count, y0, y1, colour="#d8ff7a"):
    out = ""
    for _ in range(count):
        x, y = rng.uni(0, W), rng.uni(y0, y1)
        out += wrap(W, x, 12, lambda xx, y=y: glow(xx, y, 12, colour, 0.8) + circle(xx, y, 2.2, "#ffffe0", stroke=None))
    return out


# ---------------------------------------------------------------- planets

def planetas(lugar):
    rng = Rng(sum(map(ord, lugar)))
    if lugar == "lua_pouso":
        return earth(1250, 250, 190) + _sun(300, 140, 26)
    if lugar == "lua_crateras":
        # half-lit Earth low over the terminator, the sun low on the left
        shade = path("M1400,540 m-130,0 a130,130 0 0 0 260,0 a70,130 0 0 1 -260,0", "#000010", stroke=None,
                     extra='opacity="0.55"')
        return earth(1400, 540, 130) + shade + _sun(160, 760, 34, "#ffd8a0")
    if lugar == "asteroide_mina":
        out = planet(600, 300, 90, "#8a6a54", "#c8a080", "#3a2418", bands=[(0.1, 0.1, "#5a3a2a", 0.6)])
        for _ in range(18):
            x, y, r = rng.uni(0, W), rng.uni(80, 800), rng.uni(6, 22)
            pts = [(x + r * rng.uni(0.7, 1.1) * math.cos(a), y + r * rng.uni(0.7, 1.1) * math.sin(a))
                   for a in (j * 0.8976 for j in range(7))]
            out += path(smooth_closed(pts, 0.4), "#4a3a36", stroke="#221a20", sw=2)
        return out
    if lugar == "asteroide_doca":
        # the ringed giant filling the sky
        return planet(1000, 560, 430, "#e0a060", "#ffd8a0", "#7a3a20",
                      bands=[(-0.55, 0.08, "#b86a3a", 0.7), (-0.25, 0.12, "#ffe0b0", 0.5),
                             (0.05, 0.1, "#a0502a", 0.7), (0.4, 0.09, "#ffd0a0", 0.5)],
                      rings=("#ffe0b0", -8))
    if lugar == "selva_chao":
        d, pg = lin([(0, ("#ffe08a", 0.35)), (1, ("#ffe08a", 0))], 0, 0, 0, 1)
        out = d + rect(0, 0, W, 700, 0, pg, stroke=None)
        out += planet(1450, 330, 210, "#3fb59a", "#c8ffd8", "#1a3a5a",
                      bands=[(-0.3, 0.16, "#d8c04f", 0.45), (0.35, 0.2, "#2a7a8a", 0.5)], atmosphere="#e0ffb0")
        return out + _sun(420, 160, 30, "#fff0a0")
    if lugar == "selva_copa":
        d, pg = lin([(0, ("#d44f7a", 0)), (1, ("#ff8a5a", 0.4))], 0, 0, 0, 1)
        out = d + rect(0, 400, W, 624, 0, pg, stroke=None)
        out += planet(520, 230, 110, "#d44fb0", "#ffb0e8", "#5a1a4a")
        out += planet(1500, 180, 70, "#e8d9ff", "#ffffff", "#7a6aa0")
        return out + _fireflies(rng, 14, 500, 950)
    if lugar == "gelo_superficie":
        # the huge sun, the comet's coma and far gas plumes
        out = glow(1500, 420, 700, "#c8f4ff", 0.35) + _sun(1500, 420, 90)
        for k in range(4):
            x = 200 + k * 330
            dp, pp = lin([(0, ("#e8fbff", 0.0)), (1, ("#e8fbff", 0.45))], 0, 0, 0, 1)
            out += dp + path(f"M{x},1024 C{x - 20},700 {x + 60},500 {x + 10},{260 + 40 * k} "
                             f"C{x + 90},520 {x + 70},760 {x + 60},1024 Z", pp, stroke=None)
        return out
    if lugar == "gelo_nucleo":
        out = ""
        for _ in range(10):
            x, y = rng.uni(0, W), rng.uni(150, 850)
            out += wrap(W, x, 160, lambda xx, y=y: glow(xx, y, 160, "#3fa8e0", 0.35))
        return out
    if lugar == "estacao_anel":
        out = earth(1300, 520, 260)
        out += (ellipse(400, 300, 380, 70, "none", stroke="#6f7b98", sw=22)
                + ellipse(400, 300, 380, 70, "none", stroke="#c9d3e6", sw=6))
        return out + _sun(1900, 120, 20)
    if lugar == "estacao_reator":
        out = planet(1450, 400, 160, "#6a2a3a", "#c05a5a", "#1a0a14", atmosphere="#ff4d5e")
        return out + planet(400, 220, 50, "#4b5572", "#9aa6c0", "#1a1a2a")
    if lugar == "lava_planicie":
        out = planet(1300, 330, 240, "#c2261f", "#ff8a3d", "#3a0a14", atmosphere="#ff5d2a")
        for _ in range(40):  # ash in the sky
            x, y = rng.uni(0, W), rng.uni(0, 1000)
            out += circle(x, y, rng.uni(2, 5), "#5a4a50", stroke=None, extra=f'opacity="{n(rng.uni(0.3, 0.7))}"')
        return out
    if lugar == "lava_forja":
        out = ""
        for k in range(6):  # smoke from the forge's stacks
            x = 150 + k * 340
            out += wrap(W, x, 260, lambda xx, k=k: glow(xx, 500 - 60 * (k % 2), 260, "#4a3040", 0.6))
        return out + planet(1500, 260, 90, "#8a3a2a", "#ff8a3d", "#2a0a0a", atmosphere="#ff7a2a")
    if lugar == "nave_hangar":
        out = planet(500, 300, 120, "#8a6fc8", "#d8c8ff", "#2a1a5a", bands=[(0.1, 0.1, "#5fd6c4", 0.4)])
        return out + earth(1600, 200, 70)
    # nave_nucleo: Earth rising, large, beyond the open hangar door
    return earth(1100, 760, 360) + _sun(260, 200, 24)


# ---------------------------------------------------------------- horizons (2048 x 512 + base)

def horizonte(lugar):
    tema = TEMAS_DO[lugar]
    far, near = _far(tema), _near(tema)
    rng = Rng(sum(map(ord, lugar)) * 7)
    H = 512
    if lugar == "lua_pouso":
        out = _ridge(W, H, 260, 70, 5, rng, far) + _ridge(W, H, 350, 36, 8, rng, near)
        for _ in range(8):
            out += ellipse(rng.uni(80, W - 80), rng.uni(410, 480), rng.uni(40, 90), 10, TEMAS[tema]["fundo"],
                           stroke=None, extra='opacity="0.8"')
        return out, near
    if lugar == "lua_crateras":
        # crater rims in long shadow: each lit on its left, from the low sun
        out = _ridge(W, H, 300, 40, 6, rng, far)
        for k in range(6):
            x, w, h = 60 + k * 340 + rng.uni(-30, 30), rng.uni(220, 300), rng.uni(60, 110)
            out += path(f"M{n(x)},{H} L{n(x + 20)},{n(H - h)} Q{n(x + w / 2)},{n(H - h - 30)} {n(x + w - 20)},{n(H - h)} "
                        f"L{n(x + w)},{H} Z", near, stroke=None)
            out += path(f"M{n(x + 20)},{n(H - h)} Q{n(x + 40)},{n(H - h - 20)} {n(x + 80)},{n(H - h - 24)} L{n(x + 40)},{H} "
                        f"L{n(x)},{H} Z", "#8a8fa8", stroke=None, extra='opacity="0.6"')
        return out, near
    if lugar == "asteroide_mina":
        out = _ridge(W, H, 230, 80, 7, rng, far) + _ridge(W, H, 320, 50, 9, rng, near)
        for x in (420, 1400):  # headframes over shafts on the surface above
            out += (path(f"M{x},{H} L{x + 40},180 L{x + 80},{H} Z", "none", stroke=near, sw=10)
                    + rect(x + 20, 170, 40, 20, 4, near, stroke=None) + glow(x + 40, 172, 18, C["ouro"], 0.8))
        return out, near
    if lugar == "asteroide_doca":
        out = _ridge(W, H, 380, 20, 6, rng, far)
        for k in range(7):  # container stacks and dock towers
            x = 60 + k * 290 + rng.uni(-20, 20)
            for j in range(int(rng.uni(2, 5))):
                col = ["#6a4a3a", "#4a5a6a", "#6a3a3a"][(j + k) % 3]
                out += rect(x + (j % 2) * 30, H - 60 * (j + 1), 120, 56, 3, _mix(col, C["ceu1"], 0.4), stroke=None)
        return out, far
    if lugar == "selva_chao":
        out = _ridge(W, H, 340, 40, 8, rng, far)
        for _ in range(10):
            x, hgt, r = rng.uni(0, W), rng.uni(160, 300), rng.uni(60, 100)
            out += wrap(W, x, 110, lambda xx, hgt=hgt, r=r: rect(xx - 9, H - hgt, 18, hgt, 6, near, stroke=None)
                        + ellipse(xx, H - hgt, r, r * 0.5, near, stroke=None)
                        + ellipse(xx - r * 0.3, H - hgt - 20, r * 0.6, r * 0.3, _mix(near, "#d8c04f", 0.25), stroke=None))
        # soft light shafts
        for k in range(5):
            x = 200 + k * 400
            dp, pp = lin([(0, ("#fff0a0", 0.22)), (1, ("#fff0a0", 0))], 0, 0, 0, 1)
            out += dp + poly([(x, 0), (x + 70, 0), (x + 170, H), (x + 60, H)], pp, stroke=None)
        return out, near
    if lugar == "selva_copa":
        out = _ridge(W, H, 300, 60, 6, rng, far)
        for _ in range(12):  # the canopy's dark crowns
            x, y, r = rng.uni(0, W), rng.uni(300, 420), rng.uni(80, 150)
            out += wrap(W, x, r, lambda xx, y=y, r=r: ellipse(xx, y, r, r * 0.55, near, stroke=None))
        out += rect(0, 400, W, 112, 0, near, stroke=None)
        return out + _fireflies(rng, 18, 260, 480), near
    if lugar == "gelo_superficie":
        # rounded crust ridges, white against the black sky
        pts = [(W * k / 16, 320 + 50 * math.sin(k * 1.7) + rng.uni(-10, 10)) for k in range(16)]
        pts.append((W, pts[0][1]))
        d = f"M0,{H} L0,{n(pts[0][1])} "
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            mx = (x0 + x1) / 2
            d += f"C{n(mx)},{n(y0 - 40)} {n(mx)},{n(y1 - 40)} {n(x1)},{n(y1)} "
        light = _mix("#dfefff", C["ceu1"], 0.3)
        return _ridge(W, H, 260, 40, 5, rng, _mix("#a9d8f0", C["ceu1"], 0.5)) + path(d + f"L{W},{H} Z", light,
                                                                                       stroke=None), light
    if lugar == "gelo_nucleo":
        # the cave's far wall: rounded ice columns, blue glows inside
        out = rect(0, 0, W, H, 0, _mix("#1a2e5a", C["ceu0"], 0.3), stroke=None)
        for k in range(10):
            x = k * 205 + rng.uni(-20, 20)
            out += rect(x, 60 + rng.uni(0, 80), 120, H, 60, _mix("#2e4a78", C["ceu1"], 0.3), stroke=None)
            out += glow(x + 60, 300, 50, "#7fd8ff", 0.4)
        return out, _mix("#2e4a78", C["ceu1"], 0.3)
    if lugar == "estacao_anel":
        # the ring's inner floor curving up into the sky on both sides
        out = path(f"M0,{H} L0,120 Q{W / 2},520 {W},120 L{W},{H} Z", far, stroke=None)
        for k in range(16):
            x = k * 128 + 64
            y = 120 + 400 * (1 - ((x - W / 2) / (W / 2)) ** 2) * 0.95
            out += rect(x - 30, y - 40, 60, 30, 6, near, stroke=None) + circle(x, y - 26, 5, C["ciano"], stroke=None,
                                                                             extra='opacity="0.6"')
        return out + _ridge(W, H, 440, 10, 4, rng, near), near
    if lugar == "estacao_reator":
        out = _ridge(W, H, 400, 20, 6, rng, far)
        for k in range(8):
            x, hgt, wd = 80 + k * 250 + rng.uni(-30, 30), rng.uni(160, 320), rng.uni(80, 140)
            out += rect(x, H - hgt, wd, hgt, 4, near, stroke=None)
            out += glow(x + wd / 2, H - hgt - 8, 22, C["vermelho"], 0.9)
        return out, near
    if lugar == "lava_planicie":
        # an erupting volcano and lava falls
        out = glow(700, 200, 300, "#ff5d2a", 0.45)
        out += path(f"M350,{H} L640,190 L760,190 L1050,{H} Z", near, stroke=None)
        out += glow(700, 180, 90, "#ffb627", 0.9)
        for k in range(5):
            a = -1.2 + k * 0.6
            out += path(f"M700,185 q{n(60 * a)},-120 {n(140 * a)},-40", stroke="#ffb627", sw=8, extra='opacity="0.7"')
        for x in (1300, 1700):
            out += path(f"M{x - 160},{H} L{x - 40},300 L{x + 80},300 L{x + 200},{H} Z", near, stroke=None)
            out += path(f"M{x + 10},300 C{x - 10},380 {x + 30},430 {x + 10},{H}", stroke="#ff7a2a", sw=12,
                        extra='opacity="0.85"')
        bottom = _mix(near, "#000000", 0.3)
        return out + _ridge(W, H, 440, 24, 10, rng, bottom), bottom
    if lugar == "lava_forja":
        out = _ridge(W, H, 420, 16, 6, rng, far)
        for k in range(6):  # foundry halls with stacks and furnace light
            x = 40 + k * 340
            out += rect(x, 260, 240, 252, 6, near, stroke=None) + rect(x + 170, 120, 40, 160, 4, near, stroke=None)
            out += rect(x + 40, 330, 60, 40, 6, "#ff7a2a", stroke=None, extra='opacity="0.6"')
            out += glow(x + 70, 350, 60, "#ff7a2a", 0.4)
        return out, near
    # the mothership's hull ribs
    out = rect(0, 420, W, H - 420, 0, near, stroke=None)
    rib = _mix(near, "#5fd6c4", 0.12) if lugar == "nave_hangar" else _mix(near, "#c9a3ff", 0.12)
    for k in range(8):
        x = k * 256 + 40
        out += path(f"M{x},{H} L{x},300 Q{x + 88},190 {x + 176},300 L{x + 176},{H} L{x + 140},{H} "
                    f"L{x + 140},316 Q{x + 88},246 {x + 36},316 L{x + 36},{H} Z", rib, stroke=None)
        out += glow(x + 88, 240, 18, C["ciano"] if lugar == "nave_hangar" else C["magenta"], 0.7)
    out += "".join(rect(16 + 64 * k, 432, 30, 6, 3, "#7dffe0", stroke=None, extra='opacity="0.6"') for k in range(32))
    return out, near


# ---------------------------------------------------------------- middle layers (2048 x 768)

def meio(lugar):
    tema = TEMAS_DO[lugar]
    rng = Rng(sum(map(ord, lugar)) * 13)
    mid = _mix(TEMAS[tema]["escuro"], C["ceu1"], 0.45)
    out = ""
    if lugar == "lua_pouso":
        out += _hills(650, 24, 4, 3, mid)
        for _ in range(5):
            x = rng.uni(0, W)
            out += wrap(W, x, 60, lambda xx: ellipse(xx, 690, 60, 14, _mix(mid, "#000000", 0.2), stroke=None))
    elif lugar == "lua_crateras":
        for k in range(4):  # crater rims: lit edge on the left
            x = k * 512 + 80
            out += path(f"M{x},{CHAO} Q{x + 40},560 {x + 180},580 Q{x + 320},560 {x + 360},{CHAO} Z", mid, stroke=None)
            out += path(f"M{x},{CHAO} Q{x + 40},560 {x + 180},580 L{x + 150},600 Q{x + 60},610 {x + 30},{CHAO} Z",
                        _mix("#cfd3e6", C["ceu1"], 0.35), stroke=None)
    elif lugar == "asteroide_mina":
        for k in range(5):  # timber props of an old gallery
            x = k * 410 + 60
            wood = _mix("#6a4a2a", C["ceu1"], 0.45)
            out += rect(x, 300, 34, 404, 4, wood, stroke=None) + rect(x + 250, 300, 34, 404, 4, wood, stroke=None)
            out += rect(x - 20, 280, 324, 36, 4, wood, stroke=None)
            out += glow(x + 142, 330, 70, C["ouro"], 0.35)
        out += rect(0, 680, W, 10, 0, _mix("#8d99b8", C["ceu1"], 0.5), stroke=None)  # the rails
    elif lugar == "asteroide_doca":
        # the crane: tower, jib, cable and hook; containers at its feet
        steel = _mix("#d9612a", C["ceu1"], 0.5)
        out += rect(300, 140, 40, 564, 0, steel, stroke=None) + rect(180, 120, 900, 30, 0, steel, stroke=None)
        out += "".join(path(f"M{300 + 80 * k},150 l40,-30 l40,30", stroke=steel, sw=6) for k in range(9))
        out += path("M900,150 L900,420", stroke=_mix("#6b7591", C["ceu1"], 0.4), sw=4)
        out += path("M880,420 L920,420 L920,440 Q920,470 900,470 Q884,470 884,456", stroke=steel, sw=8)
        for k in range(4):
            col = ["#6a4a3a", "#3a5a7a", "#7a3a3a", "#4a6a4a"][k]
            out += rect(1300 + 150 * k, CHAO - 90 - 90 * (k % 2), 140, 90 + 90 * (k % 2), 4, _mix(col, C["ceu1"], 0.45),
                        stroke=None)
    elif lugar == "selva_chao":
        for _ in range(7):  # great fern fronds and mossy trunks
            x = rng.uni(0, W)
            leaf = _mix("#2fae7e", C["ceu1"], 0.45)
            out += wrap(W, x, 220, lambda xx: "".join(
                path(f"M{n(xx)},{CHAO} Q{n(xx + s * 90)},{n(CHAO - 260)} {n(xx + s * 200)},{n(CHAO - 200 + abs(s) * 40)}",
                     stroke=leaf, sw=14) for s in (-1, -0.6, 0.6, 1)))
        out += _hills(660, 20, 6, 5, _mix("#3d2c60", C["ceu1"], 0.3))
    elif lugar == "selva_copa":
        bark = _mix("#5a4185", C["ceu1"], 0.5)
        for k in range(3):  # branches across the layer
            y = 260 + 140 * k
            out += path(f"M0,{y} C500,{y - 60} 1000,{y + 60} 1500,{y} S{W},{y - 20} {W},{y}", stroke=bark, sw=34 - 6 * k)
        out += _fireflies(rng, 20, 150, 650)
    elif lugar == "gelo_superficie":
        out += _hills(620, 40, 5, 9, _mix("#f4fbff", C["ceu1"], 0.35))
        out += _hills(670, 20, 7, 11, _mix("#a9d8f0", C["ceu1"], 0.4))
    elif lugar == "gelo_nucleo":
        for k in range(6):  # ice pillars with crystals deep inside
            x = k * 340 + 60
            ice = _mix("#4a75a6", C["ceu1"], 0.45)
            out += rect(x, 80, 150, CHAO - 80, 70, ice, stroke=None)
            out += poly([(x + 60, 420), (x + 80, 340), (x + 100, 420), (x + 80, 470)], "#7fd8ff", stroke=None,
                        extra='opacity="0.45"')
            out += glow(x + 80, 410, 80, "#7fd8ff", 0.35)
    elif lugar == "estacao_anel":
        for k in range(4):  # glass lift shafts
            x = 200 + k * 512
            out += rect(x, 0, 120, CHAO, 0, "#7fd8ff", stroke=None, extra='opacity="0.12"')
            out += rect(x, 0, 10, CHAO, 0, _mix("#9aa6c0", C["ceu1"], 0.4), stroke=None)
            out += rect(x + 110, 0, 10, CHAO, 0, _mix("#9aa6c0", C["ceu1"], 0.4), stroke=None)
            out += rect(x + 20, 300, 80, 20, 4, _mix("#c9d3e6", C["ceu1"], 0.4), stroke=None)
    elif lugar == "estacao_reator":
        pipe = _mix("#4b5572", C["ceu1"], 0.4)
        for k in range(3):  # coolant pipes
            y = 360 + 110 * k
            out += rect(0, y, W, 40, 0, pipe, stroke=None) + rect(0, y + 8, W, 8, 0, _mix("#6f7b98", C["ceu1"], 0.4),
                                                                 stroke=None)
            out += "".join(rect(60 + 300 * j + 40 * k, y - 8, 30, 56, 4, pipe, stroke=None) for j in range(7))
        out += "".join(glow(150 + 512 * j, 320, 30, C["vermelho"], 0.7) for j in range(4))
    elif lugar == "lava_planicie":
        # the lava river seen past the troughs, between dark basalt banks
        # far off across the plain, dimmed by distance: a glowing band between dark banks,
        # never where the astronaut's own floor or troughs are
        d, pg = lin([(0, _mix("#ffb627", C["ceu1"], 0.35)), (1, _mix("#c2261f", C["ceu1"], 0.35))], 0, 0, 0, 1)
        out += glow(512, 560, 220, "#ff5d2a", 0.25) + glow(1536, 560, 220, "#ff5d2a", 0.25)
        out += _hills(540, 16, 8, 17, _mix("#2f2433", C["ceu1"], 0.35), H=580)
        out += d + rect(0, 578, W, 34, 0, pg, stroke=None)
        out += _hills(640, 20, 9, 19, _mix("#2f2433", C["ceu1"], 0.15), H=CHAO)
    elif lugar == "lava_forja":
        chain = _mix("#47394b", C["ceu1"], 0.3)
        for k in range(8):  # chains hanging from the hall's roof
            x = 120 + k * 256
            out += "".join(ellipse(x, 20 + 36 * j, 10, 18, "none", stroke=chain, sw=6) for j in range(9))
        out += rect(0, 560, W, 144, 0, _mix("#3a2a2a", C["ceu1"], 0.3), stroke=None)
        out += "".join(rect(200 + 512 * j, 590, 120, 80, 40, "#ff7a2a", stroke=None, extra='opacity="0.55"')
                       + glow(260 + 512 * j, 630, 110, "#ff7a2a", 0.35) for j in range(4))
    elif lugar == "nave_hangar":
        for k in range(3):  # parked alien fighters
            x = 300 + k * 680
            hull = _mix("#5e4a9a", C["ceu1"], 0.4)
            out += path(f"M{x - 180},600 Q{x},470 {x + 180},600 Q{x},640 {x - 180},600 Z", hull, stroke=None)
            out += ellipse(x, 560, 50, 24, _mix("#7dffe0", C["ceu1"], 0.4), stroke=None)
            out += path(f"M{x - 100},620 L{x - 130},{CHAO} M{x + 100},620 L{x + 130},{CHAO}", stroke=hull, sw=10)
        out += rect(0, 120, W, 12, 6, "#7dffe0", stroke=None, extra='opacity="0.5"')  # the spine's light strip
    else:  # nave_nucleo: energy conduits round the core
        for k in range(5):
            x = 100 + k * 410
            out += rect(x, 100, 70, 604, 30, _mix("#3d3070", C["ceu1"], 0.3), stroke=None)
            out += rect(x + 28, 120, 14, 560, 7, "#c9a3ff", stroke=None, extra='opacity="0.45"')
    return out + _fade(mid)


TEMAS_DO = {lugar: info["mundo"] for lugar, info in LUGARES.items()}
