"""Interface art, sized for a 1920 x 1080 canvas: the logo, buttons and panels (nine-slice),
round icon buttons, toggles, language badges, level icons, the head-up display, the on-screen
controls, the transition overlay and the thanks screen's backdrop."""
import math

from paleta import C
from svg import (Clip, Frame, circle, ellipse, g, glow, lin, line, path, poly, rad, rect,
                 rounded_star, smooth_closed, still, text, tint, tr, n, Rng, uid, star_points)
import objetos


# --- glyphs: white shapes with the outline, drawn in a 96 x 96 box around the origin -----

def _glyph(d, sw=7):
    return path(d, C["uiTexto"], stroke=C["contorno"], sw=sw, extra='paint-order="stroke"')


def _stroke_glyph(d, w=12):
    return (path(d, stroke=C["contorno"], sw=w + 7) + path(d, stroke=C["uiTexto"], sw=w))


def gear(r_out=38, r_in=29, teeth=8):
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = r_out if (k % 4) in (1, 2) else r_in
        pts.append((r * math.cos(a), r * math.sin(a)))
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts) + " Z"
    return (path(d, C["uiTexto"], stroke=C["contorno"], sw=7, extra='paint-order="stroke"')
            + circle(0, 0, 11, C["ui1"], stroke=C["contorno"], sw=4))


GLYPHS = {
    "play": lambda: _glyph("M-18,-30 L32,0 L-18,30 Z"),
    "pause": lambda: _glyph("M-26,-30 h18 v60 h-18 Z M8,-30 h18 v60 h-18 Z"),
    "config": gear,
    "voltar": lambda: _stroke_glyph("M24,0 L-24,0 M-6,-22 L-26,0 L-6,22"),
    "home": lambda: _glyph("M0,-34 L36,0 L24,0 L24,30 L6,30 L6,10 L-6,10 L-6,30 L-24,30 L-24,0 L-36,0 Z"),
    "replay": lambda: _stroke_glyph("M26,6 A26,26 0 1 1 14,-22") + _glyph("M4,-36 L28,-26 L8,-8 Z", 5),
    "proximo": lambda: _glyph("M-30,-28 L6,0 L-30,28 Z M2,-28 L38,0 L2,28 Z"),
    "fechar": lambda: _stroke_glyph("M-22,-22 L22,22 M22,-22 L-22,22"),
    "conquistas": lambda: _glyph("M-24,-30 h48 v14 c0,22 -12,32 -24,34 c-12,-2 -24,-12 -24,-34 Z "
                                 "M-6,18 h12 v8 h10 v8 h-32 v-8 h10 Z")
                           + _stroke_glyph("M-24,-20 C-38,-20 -38,0 -18,2 M24,-20 C38,-20 38,0 18,2", 6),
    "ranking": lambda: _glyph("M-36,34 v-30 h22 v30 Z M-11,34 v-52 h22 v52 Z M14,34 v-20 h22 v20 Z")
                        + path(rounded_star(0, -30, 10, 4.5, 5, -90, 0.2), C["ouro"], stroke=C["contorno"], sw=3),
    "avaliar": lambda: path(rounded_star(0, 2, 36, 17, 5, -90, 0.2), C["ouro"], stroke=C["contorno"], sw=7,
                            extra='paint-order="stroke"'),
    "social": lambda: _glyph("M-32,-18 h14 l8,-10 h20 l8,10 h14 v44 h-64 Z")
                       + circle(0, 4, 14, C["ui1"], stroke=C["contorno"], sw=5) + circle(0, 4, 6, C["uiTexto"], stroke=None),
    "maisJogos": lambda: _glyph("M-36,-8 C-36,-22 -26,-24 -16,-24 L16,-24 C26,-24 36,-22 36,-8 L38,18 "
                                "C38,30 28,32 22,24 L14,14 L-14,14 L-22,24 C-28,32 -38,30 -38,18 Z")
                          + _stroke_glyph("M-20,-10 v12 M-26,-4 h12", 5)
                          + circle(16, -8, 4, C["ui1"], stroke=None) + circle(24, 0, 4, C["ui1"], stroke=None),
    "creditos": lambda: _glyph("M-8,-12 h16 v42 h-16 Z") + circle(0, -28, 9, C["uiTexto"], stroke=C["contorno"], sw=6,
                                                                  extra='paint-order="stroke"'),
    "niveis": lambda: "".join(_glyph(f"M{x},{y} h18 v18 h-18 Z", 6) for x in (-32, -9, 14) for y in (-24, 4)),
    "som": lambda: _glyph("M-34,-12 h16 l20,-18 v60 l-20,-18 h-16 Z")
                   + _stroke_glyph("M12,-14 C22,-6 22,6 12,14 M22,-26 C40,-10 40,10 22,26", 6),
    "semSom": lambda: _glyph("M-34,-12 h16 l20,-18 v60 l-20,-18 h-16 Z") + _stroke_glyph("M14,-12 L36,12 M36,-12 L14,12", 6),
    "musica": lambda: _glyph("M-20,-26 L30,-36 L30,14 A12,10 0 1 1 22,4 L22,-22 L-12,-16 L-12,22 A12,10 0 1 1 -20,12 Z"),
    "vibracao": lambda: _glyph("M-16,-36 h32 a6,6 0 0 1 6,6 v60 a6,6 0 0 1 -6,6 h-32 a6,6 0 0 1 -6,-6 v-60 a6,6 0 0 1 6,-6 Z")
                        + _stroke_glyph("M-34,-14 l-6,7 l6,7 l-6,7 M34,-14 l6,7 l-6,7 l6,7", 5),
    # Accessibility rows: a soft lightning bolt (fewer flashes), a steady camera (less shake) and
    # a large letter with a plus (larger text).
    "menosFlashes": lambda: _glyph("M8,-38 L-24,6 L-3,6 L-10,38 L24,-8 L3,-8 Z"),
    "menosTremor": lambda: _glyph("M-30,-16 h12 l6,-10 h24 l6,10 h12 a6,6 0 0 1 6,6 v34 a6,6 0 0 1 -6,6 "
                                  "h-60 a6,6 0 0 1 -6,-6 v-34 a6,6 0 0 1 6,-6 Z")
                           + circle(0, 6, 13, C["ui1"], stroke=C["contorno"], sw=5),
    "textoGrande": lambda: _stroke_glyph("M-34,32 L-12,-30 L10,32 M-25,10 h26", 9)
                           + _stroke_glyph("M28,-30 v26 M15,-17 h26", 7),
    "cadeado": lambda: _stroke_glyph("M-16,-4 v-14 a16,16 0 0 1 32,0 v14", 9)
                       + path("M-28,-6 h56 a6,6 0 0 1 6,6 v30 a6,6 0 0 1 -6,6 h-56 a6,6 0 0 1 -6,-6 v-30 a6,6 0 0 1 6,-6 Z",
                              C["ouro"], stroke=C["contorno"], sw=7, extra='paint-order="stroke"')
                       + circle(0, 10, 6, C["contorno"], stroke=None) + rect(-3, 12, 6, 12, 2, C["contorno"], stroke=None),
    "mais": lambda: _glyph("M-10,-34 h20 v24 h24 v20 h-24 v24 h-20 v-24 h-24 v-20 h24 Z"),
    "menos": lambda: _glyph("M-34,-10 h68 v20 h-68 Z"),
    "esquerda": lambda: _glyph("M22,-34 L-30,0 L22,34 Z"),
    "direita": lambda: _glyph("M-22,-34 L30,0 L-22,34 Z"),
    "pulo": lambda: _glyph("M0,-36 L34,4 L14,4 L14,34 L-14,34 L-14,4 L-34,4 Z"),
    "tiro": lambda: path(rounded_star(0, 0, 36, 14, 8, 0, 0.12), C["ciano"], stroke=C["contorno"], sw=7,
                         extra='paint-order="stroke"') + circle(0, 0, 12, C["branco"], stroke=None),
}


# --- buttons and panels --------------------------------------------------------------------

def pill(w, h, top, bottom, border, pressed):
    dy = 6 if pressed else 0
    d, p = lin([(0, top), (1, bottom)], 0, 0, 0, 1)
    r = h / 2
    out = ""
    if not pressed:
        out += rect(-w / 2, -h / 2 + 8, w, h, r, border, stroke=None)
    out += d + rect(-w / 2, -h / 2 + dy, w, h, r, p, stroke=C["contorno"], sw=5)
    out += rect(-w / 2 + 14, -h / 2 + dy + 8, w - 28, h * 0.32, h * 0.16, C["branco"], stroke=None,
                extra='opacity="0.28"')
    return out


def round_button(inner, pressed, col0=None, col1=None):
    col0, col1 = col0 or C["ui2"], col1 or C["ui1"]
    dy = 6 if pressed else 0
    d, p = lin([(0, col0), (1, col1)], 0, 0, 0, 1)
    out = ""
    if not pressed:
        out += circle(0, 8, 70, C["ui0"], stroke=None)
    out += (d + circle(0, dy, 70, p, stroke=C["contorno"], sw=5)
            + circle(0, dy, 62, "none", stroke=C["uiBorda"], sw=3, extra='opacity="0.6"')
            + ellipse(0, dy - 34, 40, 16, C["branco"], stroke=None, extra='opacity="0.18"')
            + g(inner, t=tr(0, dy, 0, 0.95)))
    return out


def panel(w, h):
    d, p = lin([(0, "#26306e"), (1, "#151a45")], 0, 0, 0, 1)  # opaque: nothing behind shows through
    return (rect(-w / 2, -h / 2 + 10, w, h, 48, "#0a0d24", stroke=None, extra='opacity="0.5"')
            + d + rect(-w / 2, -h / 2, w, h, 48, p, stroke=C["contorno"], sw=6)
            + rect(-w / 2 + 12, -h / 2 + 12, w - 24, h - 24, 38, "none", stroke=C["uiBorda"], sw=3,
                   extra='opacity="0.55"')
            + "".join(path(rounded_star(x, y, 6, 2, 4, 0, 0.05), C["uiBorda"], stroke=None, extra='opacity="0.6"')
                      for x, y in ((-w / 2 + 34, -h / 2 + 34), (w / 2 - 34, -h / 2 + 34),
                                   (-w / 2 + 34, h / 2 - 34), (w / 2 - 34, h / 2 - 34))))


def ribbon(w, h):
    d, p = lin([(0, C["botao0"]), (1, C["botao1"])], 0, 0, 0, 1)
    return (path(f"M{-w / 2},{-h / 2 + 14} L{-w / 2 - 40},{-h / 2 + 14} L{-w / 2 - 20},{h / 4} "
                 f"L{-w / 2 - 40},{h / 2 + 10} L{-w / 2},{h / 2 + 10} Z", C["botaoBorda"], sw=5)
            + path(f"M{w / 2},{-h / 2 + 14} L{w / 2 + 40},{-h / 2 + 14} L{w / 2 + 20},{h / 4} "
                   f"L{w / 2 + 40},{h / 2 + 10} L{w / 2},{h / 2 + 10} Z", C["botaoBorda"], sw=5)
            + d + rect(-w / 2, -h / 2, w, h, 18, p, stroke=C["contorno"], sw=5)
            + rect(-w / 2 + 12, -h / 2 + 8, w - 24, h * 0.3, 10, C["branco"], stroke=None, extra='opacity="0.3"'))


def toggle(on):
    w, h = 200, 96
    track = C["verde"] if on else "#4a507a"
    kx = 52 if on else -52
    return (rect(-w / 2, -h / 2 + 6, w, h, h / 2, C["ui0"], stroke=None)
            + rect(-w / 2, -h / 2, w, h, h / 2, track, stroke=C["contorno"], sw=5)
            + rect(-w / 2 + 10, -h / 2 + 8, w - 20, 20, 10, C["branco"], stroke=None, extra='opacity="0.2"')
            + (path("M-66,0 L-52,14 L-28,-14", stroke=C["branco"], sw=9) if on else
               path("M38,-12 L62,12 M62,-12 L38,12", stroke="#9aa0c8", sw=8))
            + circle(kx, 4, 38, C["ui0"], stroke=None, extra='opacity="0.5"')
            + circle(kx, 0, 38, C["traje"], stroke=C["contorno"], sw=5)
            + ellipse(kx - 8, -14, 18, 9, C["branco"], stroke=None, extra='opacity="0.9"'))


# --- flags for the three languages ---------------------------------------------------------

def _flag_clip(content):
    cid = uid("cl")
    return (f'<defs><clipPath id="{cid}"><circle cx="0" cy="0" r="64"/></clipPath></defs>'
            + g(content, clip=cid) + circle(0, 0, 64, "none", stroke=C["contorno"], sw=7)
            + circle(0, 0, 58, "none", stroke=C["branco"], sw=3, extra='opacity="0.5"')
            + ellipse(-14, -34, 32, 14, C["branco"], stroke=None, extra='opacity="0.25"'))


def flag_br():
    return _flag_clip(rect(-70, -70, 140, 140, 0, "#1f9e4a", stroke=None)
                      + poly([(0, -50), (60, 0), (0, 50), (-60, 0)], "#ffd23f", stroke=None)
                      + circle(0, 0, 26, "#1f3f9e", stroke=None)
                      + path("M-25,-6 C-8,-10 10,-6 25,6", stroke=C["branco"], sw=5))


def flag_us():
    out = rect(-70, -70, 140, 140, 0, C["branco"], stroke=None)
    for k in range(7):
        out += rect(-70, -70 + k * 20, 140, 10, 0, "#d9313b", stroke=None)
    out += rect(-70, -70, 72, 70, 0, "#27357a", stroke=None)
    for r in range(4):
        for c in range(4):
            out += path(rounded_star(-56 + c * 16 + (r % 2) * 8, -60 + r * 16, 4.5, 2, 5, -90, 0.1),
                        C["branco"], stroke=None)
    return _flag_clip(out)


def flag_es():
    return _flag_clip(rect(-70, -70, 140, 140, 0, "#c8202a", stroke=None)
                      + rect(-70, -32, 140, 64, 0, "#ffc400", stroke=None)
                      + rect(-36, -16, 22, 30, 5, "#c8202a", stroke="#8a4a12", sw=2))


# --- level icons and the display -----------------------------------------------------------

def level_tile(unlocked):
    w = h = 220
    if unlocked:
        d, p = lin([(0, "#5a6cff"), (1, "#2b3478")], 0, 0, 0, 1)
    else:
        d, p = lin([(0, "#3a3f66"), (1, "#23264a")], 0, 0, 0, 1)
    out = (rect(-w / 2, -h / 2 + 10, w, h, 40, "#0a0d24", stroke=None, extra='opacity="0.6"')
           + d + rect(-w / 2, -h / 2, w, h, 40, p, stroke=C["contorno"], sw=6)
           + rect(-w / 2 + 12, -h / 2 + 10, w - 24, 50, 24, C["branco"], stroke=None, extra='opacity="0.15"'))
    if unlocked:
        out += (rect(-80, 52, 160, 36, 18, "#151a45", stroke=C["contorno"], sw=4)
                + path(rounded_star(-62, 70, 15, 7, 5, -90, 0.2), C["ouro"], stroke=C["contorno"], sw=3))
    else:
        out += g(GLYPHS["cadeado"](), t=tr(0, 0, 0, 1.3))
    return out


def hud_star(scale=1.0, flash=0.0):
    d, f = tint(C["branco"], flash)
    return d + g(g(objetos.star_shape(40), t=tr(0, 0, 0, scale)), filt=f if flash > 0 else None)


def life_icon(empty=False):
    svg = g(objetos.helmet_item(), t=tr(0, 6, 0, 0.85))
    if empty:
        d, f = tint("#30365e", 0.85)
        return d + g(svg, filt=f, opacity=0.6)
    return svg


def control(glyph, pressed):
    """An on-screen control: a round pad with its glyph, drawn solid; the game sets how see-through
    it is (a setting). Pressed, it sinks and lights up in cyan."""
    dy = 5 if pressed else 0
    d, p = lin([(0, C["ui2"] if not pressed else C["cianoEscuro"]), (1, C["ui0"])], 0, 0, 0, 1)
    ring = C["ciano"] if pressed else C["uiBorda"]
    return (("" if pressed else circle(0, 7, 94, "#0a0d24", stroke=None, extra='opacity="0.55"'))
            + d + circle(0, dy, 94, p, stroke=C["contorno"], sw=6, extra='fill-opacity="0.88"')
            + circle(0, dy, 84, "none", stroke=ring, sw=4, extra='opacity="0.9"')
            + ellipse(0, dy - 48, 56, 20, C["branco"], stroke=None, extra='opacity="0.16"')
            + g(GLYPHS[glyph](), t=tr(0, dy, 0, 1.3)))


def selection_frame():
    """The ring drawn around the button the keyboard or gamepad would press: a bold warm gold
    frame with a soft halo outside and a light line inside, nine-sliced around any button."""
    w = h = 240
    m = 26  # the halo's room outside the frame
    out = ""
    for k, a in ((20, 0.12), (13, 0.2), (7, 0.32)):
        out += rect(-w / 2 + m - k, -h / 2 + m - k, w - 2 * m + 2 * k, h - 2 * m + 2 * k, 52 + k, "none",
                    stroke=C["ouro"], sw=10, extra=f'opacity="{n(a)}"')
    out += (rect(-w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m, 52, "none", stroke=C["contorno"], sw=26)
            + rect(-w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m, 52, "none", stroke=C["ouro"], sw=17)
            + rect(-w / 2 + m - 4, -h / 2 + m - 4, w - 2 * m + 8, h - 2 * m + 8, 56, "none", stroke=C["ouroClaro"],
                   sw=4, extra='opacity="0.9"'))
    return out


# --- logo, transition, thanks ----------------------------------------------------------------

def logo():
    d, p = lin([(0, C["ouroClaro"]), (0.45, C["ouro"]), (1, C["laranja"])], 0, 0, 0, 1)
    word = "ASTRONAUTA"
    size = 170
    orbit = (ellipse(0, 10, 560, 110, "none", stroke=C["ciano"], sw=10, extra='opacity="0.55" transform="rotate(-6)"')
             + ellipse(0, 10, 560, 110, "none", stroke=C["branco"], sw=3, extra='opacity="0.7" transform="rotate(-6)"'))
    txt = (text(0, 66, word, size, C["contorno"], extra='stroke="#1b1d3a" stroke-width="34" stroke-linejoin="round" letter-spacing="4"')
           + text(0, 58, word, size, "#ff7a1f", extra='stroke="#ff7a1f" stroke-width="16" stroke-linejoin="round" letter-spacing="4"')
           + d + text(0, 52, word, size, p, extra='letter-spacing="4"')
           + text(0, 52, word, size, "none", extra='stroke="#fff6cf" stroke-width="3" opacity="0.6" letter-spacing="4"'))
    sparkles = "".join(path(rounded_star(x, y, r, r * 0.28, 4, 0, 0.05), C["branco"], stroke=None)
                       for x, y, r in ((-520, -70, 22), (540, -90, 16), (470, 110, 12), (-420, 120, 10)))
    star = g(objetos.star_shape(48, face=False), t=tr(500, -46, 12))
    dg, pg = rad([(0, ("#4655b8", 0.45)), (0.6, ("#4655b8", 0.15)), (1, ("#4655b8", 0))])
    return orbit + dg + ellipse(0, 20, 620, 200, pg, stroke=None) + txt + sparkles + star


def starfield(w, h, count, seed):
    rng = Rng(seed)
    out = ""
    for _ in range(count):
        out += circle(rng.uni(0, w), rng.uni(0, h), rng.uni(0.8, 2.4), C["estrelaFundo"], stroke=None,
                      extra=f'opacity="{n(rng.uni(0.3, 1))}"')
    return out


def transition():
    w, h = 1024, 576
    d, p = rad([(0, "#27306e"), (0.6, "#141a40"), (1, "#070a1c")], 0.5, 0.5, 0.75)
    import astronauta
    helmet = g(astronauta.helmet("happy"), t=tr(w / 2, h / 2 - 10, 0, 1.6))
    ring = circle(w / 2, h / 2 - 10, 92, "none", stroke=C["ciano"], sw=6, extra='opacity="0.6"')
    return (d + rect(0, 0, w, h, 0, p, stroke=None) + starfield(w, h, 220, 99)
            + glow(w / 2, h / 2 - 10, 200, C["ciano"], 0.25) + ring + helmet)


def thanks_backdrop():
    w, h = 1920, 1080
    d, p = lin([(0, C["ceu0"]), (0.6, C["ceu2"]), (1, C["ceu3"])], 0, 0, 0, 1)
    out = d + rect(0, 0, w, h, 0, p, stroke=None) + starfield(w, h, 500, 123)
    import fundos
    out += glow(960, 1300, 900, "#7fd8ff", 0.35) + fundos.earth(960, 1500, 700)
    rng = Rng(5)
    cols = [C["ouro"], C["magenta"], C["ciano"], C["verde"], C["laranja"], C["roxoClaro"]]
    for _ in range(70):
        x, y = rng.uni(40, w - 40), rng.uni(40, h * 0.65)
        out += g(rect(-7, -3.5, 14, 7, 2, rng.pick(cols), stroke=None), t=tr(x, y, rng.uni(0, 180)),
                 opacity=rng.uni(0.6, 1))
    for _ in range(14):
        x, y, r = rng.uni(60, w - 60), rng.uni(60, h * 0.6), rng.uni(10, 22)
        out += path(rounded_star(x, y, r, r * 0.5, 5, -90, 0.2), C["ouro"], stroke=C["contorno"], sw=3)
    out += (ellipse(960, 860, 220, 44, "#2a3070", stroke=C["contorno"], sw=5)
            + rect(740, 860, 440, 60, 0, "#2a3070", stroke=None)
            + ellipse(960, 920, 220, 44, "#1d2152", stroke=C["contorno"], sw=5)
            + rect(740, 856, 440, 64, 0, "#2a3070", stroke=None)
            + ellipse(960, 856, 220, 44, "#4655b8", stroke=C["contorno"], sw=5)
            + ellipse(960, 850, 190, 30, C["ciano"], stroke=None, extra='opacity="0.25"'))
    return out


def app_icon():
    import astronauta
    d, p = rad([(0, "#3a4bd0"), (0.7, "#1d2152"), (1, "#0f1633")], 0.5, 0.35, 0.8)
    return (d + rect(-120, -120, 240, 240, 54, p, stroke=C["contorno"], sw=8)
            + starfield_at(-110, -110, 220, 220, 40, 31)
            + glow(0, 6, 110, C["ciano"], 0.35)
            + g(astronauta.helmet("happy"), t=tr(-4, 8, -8, 2.3))
            + g(objetos.star_shape(30, face=False), t=tr(72, -70, 14)))


def starfield_at(x, y, w, h, count, seed):
    return g(starfield(w, h, count, seed), t=tr(x, y))


def confetti():
    cols = [("ouro", C["ouro"]), ("magenta", C["magenta"]), ("ciano", C["ciano"]), ("verde", C["verde"])]
    return [still(f"ui/confete_{name}", 24, 16, 12, 8, rect(-10, -5, 20, 10, 2, col, stroke=None))
            for name, col in cols]


def clips():
    out = [still("ui/logo", 1280, 420, 640, 200, logo(),
                 note="title; the game's name in the round display face")]
    for name, top, bottom, border in (("botao", C["botao0"], C["botao1"], C["botaoBorda"]),
                                      ("botaoAzul", C["ui2"], C["ui1"], C["ui0"])):
        out.append(still(f"ui/{name}", 500, 160, 250, 76, pill(480, 132, top, bottom, border, False),
                         note="nine-slice: 66 px borders"))
        out.append(still(f"ui/{name}_pressionado", 500, 160, 250, 76, pill(480, 132, top, bottom, border, True)))
    out.append(still("ui/painel", 560, 560, 280, 276, panel(540, 540), note="nine-slice: 72 px borders"))
    out.append(still("ui/faixa", 720, 170, 360, 78, ribbon(600, 120), note="a panel's title ribbon"))
    for name in GLYPHS:
        out.append(still(f"ui/icone/{name}", 112, 112, 56, 56, GLYPHS[name]()))
    for name in ("play", "pause", "config", "voltar", "home", "replay", "proximo", "fechar", "conquistas",
                 "ranking", "avaliar", "social", "maisJogos", "creditos", "niveis"):
        out.append(still(f"ui/btn_{name}", 160, 168, 80, 78, round_button(GLYPHS[name](), False)))
        out.append(still(f"ui/btn_{name}_pressionado", 160, 168, 80, 78, round_button(GLYPHS[name](), True)))
    for name in ("mais", "menos"):
        out.append(still(f"ui/btn_{name}", 160, 168, 80, 78, round_button(GLYPHS[name](), False)))
        out.append(still(f"ui/btn_{name}_pressionado", 160, 168, 80, 78, round_button(GLYPHS[name](), True)))
    out.append(still("ui/selecao", 240, 240, 120, 120, selection_frame(),
                     note="nine-slice: 80 px borders; drawn around the selected button, outside its edge"))
    out.append(still("ui/botaoRedondo", 160, 168, 80, 78, round_button("", False)))
    out.append(still("ui/botaoRedondo_pressionado", 160, 168, 80, 78, round_button("", True)))
    out.append(still("ui/toggle_on", 216, 112, 108, 54, toggle(True)))
    out.append(still("ui/toggle_off", 216, 112, 108, 54, toggle(False)))
    for code, fn in (("pt-BR", flag_br), ("en-US", flag_us), ("es-ES", flag_es)):
        out.append(still(f"ui/idioma_{code}", 144, 144, 72, 72, fn()))
    out.append(still("ui/idioma_selecao", 176, 176, 88, 88,
                     circle(0, 0, 76, "none", stroke=C["ouro"], sw=8) + glow(0, 0, 88, C["ouro"], 0.35),
                     note="drawn over the selected language badge"))
    out.append(still("ui/nivel_desbloqueado", 232, 240, 116, 114, level_tile(True),
                     note="the number goes at the centre, the share of stars in the bar at the bottom"))
    out.append(still("ui/nivel_bloqueado", 232, 240, 116, 114, level_tile(False)))
    out.append(still("ui/hudFundo", 380, 120, 190, 60,
                     rect(-180, -50, 360, 100, 50, C["ui0"], stroke=C["contorno"], sw=5, extra='fill-opacity="0.75"')
                     + rect(-170, -42, 340, 30, 15, C["branco"], stroke=None, extra='opacity="0.1"'),
                     note="behind the star counter"))
    out.append(still("ui/vida", 112, 112, 56, 56, life_icon()))
    out.append(still("ui/vida_vazia", 112, 112, 56, 56, life_icon(True)))
    out.append(Clip("ui/estrelaHud/idle", [Frame(112, 112, 56, 56, hud_star())], fps=1, loop=True))
    catch = [Frame(112, 112, 56, 56, hud_star(s, f)) for s, f in
             ((1.25, 0.6), (1.35, 0.4), (1.15, 0.2), (0.92, 0.0), (1.05, 0.0), (1.0, 0.0))]
    out.append(Clip("ui/estrelaHud/catch", catch, fps=14, loop=False))
    for glyph, name in (("esquerda", "esquerda"), ("direita", "direita"), ("pulo", "pulo"), ("tiro", "tiro")):
        out.append(still(f"ui/controle_{name}", 208, 208, 104, 104, control(glyph, False)))
        out.append(still(f"ui/controle_{name}_pressionado", 208, 208, 104, 104, control(glyph, True)))
    out.append(still("ui/transicao", 1024, 576, 0, 0, transition(),
                     note="full-screen overlay of the scene changes, stretched to the screen"))
    out += confetti()
    out.append(still("ui/icone_app", 256, 256, 128, 128, app_icon(), note="the window and launcher icon"))
    return out


def thanks():
    c = still("fundo/agradecimentos", 1920, 1080, 0, 0, thanks_backdrop(),
              note="thanks screen: the astronaut dances on the stage at (960, 850)")
    c.ppu = 128
    return [c]
