"""The monsters and their shots: the walking monster, the flying monster, the fire-spitting
monster with its fireball, and the astronaut's bullet.

Walker and flyer face right (the game mirrors them); the spitter faces left, the way it shoots.
Every pivot is the centre of the body's suggested collider.
"""
import math

from paleta import C
from svg import (Clip, Frame, circle, ellipse, g, glow, lin, line, path, rad, blob,
                 rounded_star, smooth_closed, tint, tr, n, lerp, Rng)


def eye(x, y, r, look=(1, 0), kind="open", brow=0):
    if kind == "x":
        k = r * 0.6
        return (circle(x, y, r, C["olho"]) + line(x - k, y - k, x + k, y + k, C["pupila"], 4)
                + line(x + k, y - k, x - k, y + k, C["pupila"], 4))
    if kind == "shut":
        return circle(x, y, r, C["olho"]) + path(
            f"M{n(x - r * 0.7)},{n(y)} Q{n(x)},{n(y + r * 0.5)} {n(x + r * 0.7)},{n(y)}",
            stroke=C["pupila"], sw=4)
    px, py = x + look[0] * r * 0.35, y + look[1] * r * 0.35
    out = (circle(x, y, r, C["olho"]) + circle(px, py, r * 0.5, C["pupila"], stroke=None)
           + circle(px - r * 0.18, py - r * 0.2, r * 0.16, C["branco"], stroke=None))
    if brow:
        out += path(f"M{n(x - r)},{n(y - r - 2 + brow * 4)} L{n(x + r)},{n(y - r + 4 - brow * 6)}",
                    stroke=C["contorno"], sw=5)
    return out


def poof(t, colour, seed=3, r0=22, spread=46):
    """A smoke puff that swells and fades: the shared death cloud."""
    rng = Rng(seed)
    out = ""
    for k in range(7):
        a = rng.uni(0, 2 * math.pi)
        d = spread * t * rng.uni(0.5, 1.0)
        r = r0 * (0.6 + t) * rng.uni(0.6, 1.0)
        out += circle(d * math.cos(a), d * math.sin(a) * 0.7, r, colour, stroke=None,
                      extra=f'opacity="{n(max(0.0, 0.85 - t * 0.8))}"')
    for k in range(4):
        a = rng.uni(0, 2 * math.pi)
        d = (spread + 10) * t
        out += path(rounded_star(d * math.cos(a), d * math.sin(a), 8 * (1 - t * 0.5), 3, 4, 0, 0.05),
                    C["ouroClaro"], stroke=None, extra=f'opacity="{n(max(0.0, 1 - t))}"')
    return out


def flashed(svg, colour, amount):
    if amount <= 0:
        return svg
    d, f = tint(colour, amount)
    return d + g(svg, filt=f)


# --- walking monster -----------------------------------------------------------------------

WW, WH = 208, 176


def walker_body(phase=0.0, squash=1.0, eye_kind="open", legs=True, mouth_open=0.0):
    s, c = math.sin(phase), math.cos(phase)
    out = ""
    if legs:
        for k, (lx, off) in enumerate(((-34, 0), (-10, math.pi), (14, 0), (36, math.pi))):
            a = 22 * math.sin(phase + off)
            lift = max(0.0, math.sin(phase + off)) * 8
            far = k % 2 == 1
            col = C["roxoEscuro"] if far else "#7446c2"
            fx = lx + a * 0.5
            out += path(f"M{lx},20 Q{n(lx + a * 0.3)},34 {n(fx)},{n(46 - lift)}",
                        stroke=C["contorno"], sw=14)
            out += path(f"M{lx},20 Q{n(lx + a * 0.3)},34 {n(fx)},{n(46 - lift)}", stroke=col, sw=8)
            out += ellipse(fx + 2, 47 - lift, 8, 5, col, sw=3)
    d, p = rad([(0, C["roxoClaro"]), (0.55, C["roxo"]), (1, C["roxoEscuro"])], 0.4, 0.3, 0.8)
    shell = blob(0, 0, 58, 38, 0.05, 9, phase=0.2, seed=2)
    spots = (ellipse(-28, -14, 9, 6, C["magenta"], stroke=None, extra='opacity="0.8"')
             + ellipse(-6, -26, 7, 5, C["magenta"], stroke=None, extra='opacity="0.8"')
             + ellipse(-40, 4, 6, 4, C["magenta"], stroke=None, extra='opacity="0.8"'))
    belly = path("M-46,14 C-30,30 30,32 52,12 C40,22 -30,24 -46,14 Z", C["magentaEscuro"],
                 stroke=None, extra='opacity="0.5"')
    ant = 6 * s
    antennae = (path(f"M18,-30 Q{n(22 + ant)},-52 {n(30 + ant)},-60", stroke=C["contorno"], sw=6)
                + path(f"M18,-30 Q{n(22 + ant)},-52 {n(30 + ant)},-60", stroke=C["roxo"], sw=3)
                + circle(30 + ant, -60, 6, C["lima"], sw=3)
                + path(f"M2,-34 Q{n(2 + ant)},-54 {n(8 + ant)},-62", stroke=C["contorno"], sw=6)
                + path(f"M2,-34 Q{n(2 + ant)},-54 {n(8 + ant)},-62", stroke=C["roxoEscuro"], sw=3)
                + circle(8 + ant, -62, 5, C["limaEscuro"], sw=3))
    mouth = path(f"M30,12 Q44,{n(18 + mouth_open * 10)} 54,6", C["contorno"], sw=3)
    fangs = (path("M36,13 L39,21 L42,14 Z", C["olho"], sw=2)
             + path("M46,11 L49,18 L51,10 Z", C["olho"], sw=2))
    core = (antennae + d + path(shell, p) + spots + belly
            + path("M-36,-26 C-20,-36 4,-38 18,-32", stroke=C["roxoClaro"], sw=5,
                   extra='opacity="0.8"')
            + eye(30, -12, 17, (1, 0.1), eye_kind, brow=1) + mouth + fangs)
    return out + g(core, t=f"translate(0 {n(14 * (1 - squash))}) scale({n(2 - squash)} {n(squash)})")


def walker_clips():
    walk = []
    for i in range(6):
        ph = 2 * math.pi * i / 6
        bob = 3 * abs(math.sin(ph))
        walk.append(Frame(WW, WH, WW / 2, WH / 2 + 8,
                          g(walker_body(ph, 1 - 0.03 * math.cos(2 * ph)), t=tr(0, -bob))))
    hurt = [Frame(WW, WH, WW / 2, WH / 2 + 8,
                  flashed(walker_body(0.5, 0.86, "shut", mouth_open=1), C["branco"], 0.75)),
            Frame(WW, WH, WW / 2, WH / 2 + 8,
                  flashed(walker_body(0.7, 0.93, "shut", mouth_open=1), C["vermelho"], 0.35))]
    dead = []
    for i in range(6):
        t = i / 5
        sq = lerp(0.8, 0.35, min(1, t * 1.6))
        bodysvg = g(walker_body(0.0, sq, "x", legs=i < 2), opacity=max(0.0, 1 - t * 1.1))
        dead.append(Frame(WW, WH, WW / 2, WH / 2 + 8,
                          bodysvg + g(poof(t, C["roxoClaro"], 5), t=tr(0, 20))))
    return [Clip("inimigo1/walk", walk, fps=10, loop=True,
                 body={"w": 1.0, "h": 0.8, "feetY": -0.41}),
            Clip("inimigo1/hurt", hurt, fps=12, loop=False),
            Clip("inimigo1/dead", dead, fps=10, loop=False, note="ends empty; the object goes 2 s later")]


# --- flying monster ------------------------------------------------------------------------

FWD, FHT = 208, 176


def wing(angle, near):
    col = C["limaEscuro"] if near else "#4f8a22"
    mem = "#8fd14a" if near else "#5f9a2c"
    d = "M0,0 C-10,-30 -46,-52 -70,-40 C-60,-30 -62,-20 -54,-12 C-48,-20 -40,-16 -36,-6 C-30,-12 -20,-10 -16,0 Z"
    return g(path(d, mem, sw=3.5), path("M0,0 C-14,-24 -42,-44 -68,-40", stroke=col, sw=4),
             t=tr(0, 0, angle))


def flyer_body(phase=0.0, eye_kind="open", mouth=1.0, tilt=0.0):
    flap = math.sin(phase)
    a = -10 + 40 * flap
    far_w = g(wing(a + 8, False), t=tr(-4, -6))
    near_w = g(wing(a, True), t=tr(-8, 0))
    d, p = rad([(0, "#e4ff9a"), (0.5, C["lima"]), (1, C["limaEscuro"])], 0.4, 0.3, 0.8)
    tail = path("M-30,16 C-50,28 -56,10 -66,20", stroke=C["contorno"], sw=8) + path(
        "M-30,16 C-50,28 -56,10 -66,20", stroke=C["limaEscuro"], sw=4)
    tail += path("M-66,20 L-76,14 L-72,26 Z", C["magenta"], sw=2.5)
    horns = (path("M-12,-30 L-20,-50 L-2,-34 Z", C["magenta"], sw=3)
             + path("M10,-34 L12,-54 L22,-32 Z", C["magenta"], sw=3))
    mouth_svg = path(f"M6,14 Q26,{n(24 + 10 * mouth)} 42,8 Q26,18 6,14 Z", C["magentaEscuro"], sw=3)
    teeth = "".join(path(f"M{x},{n(13 + (x - 6) * -0.12)} l3,6 l3,-6 Z", C["olho"], sw=1.5)
                    for x in (12, 22, 32))
    core = (far_w + tail + horns + d + circle(0, 0, 36, p)
            + path("M-24,-18 C-14,-30 4,-32 14,-28", stroke="#f4ffc8", sw=5, extra='opacity="0.8"')
            + eye(12, -6, 16, (1, 0.2), eye_kind, brow=1 if eye_kind == "open" else 0)
            + mouth_svg + teeth + near_w)
    return g(core, t=tr(0, 0, tilt))


def flyer_clips():
    fly = []
    for i in range(4):
        ph = 2 * math.pi * i / 4
        fly.append(Frame(FWD, FHT, FWD / 2, FHT / 2 + 10,
                         g(flyer_body(ph), t=tr(0, -4 * math.sin(ph + 1)))))
    hurt = [Frame(FWD, FHT, FWD / 2, FHT / 2 + 10,
                  flashed(flyer_body(1.2, "shut", 0.2, -12), C["branco"], 0.75)),
            Frame(FWD, FHT, FWD / 2, FHT / 2 + 10,
                  flashed(flyer_body(2.0, "shut", 0.2, -6), C["vermelho"], 0.35))]
    dead = []
    for i in range(6):
        t = i / 5
        dead.append(Frame(FWD, FHT, FWD / 2, FHT / 2 + 10,
                          g(flyer_body(0.3, "x", 0, 40 + 140 * t), t=tr(0, 30 * t, 0, 1 - t * 0.4),
                            opacity=max(0.0, 1 - t * 1.1))
                          + g(poof(t, "#d8f7a8", 8), t=tr(0, 20 * t))))
    return [Clip("inimigoSegue/fly", fly, fps=12, loop=True, body={"w": 0.9, "h": 0.7}),
            Clip("inimigoSegue/hurt", hurt, fps=12, loop=False),
            Clip("inimigoSegue/dead", dead, fps=10, loop=False, note="ends empty")]


# --- fire-spitting monster -----------------------------------------------------------------

SW, SH = 256, 256


def spitter_body(breath=0.0, mouth=0.3, glow_k=0.5, eye_kind="open", crack=0.0, sink=0.0):
    """Faces left: its mouth opens toward -x."""
    sx = 1 + 0.04 * breath
    sy = 1 - 0.03 * breath
    base = (path("M-62,96 C-64,70 -40,62 -10,66 C20,62 58,70 64,96 Z", "#5a4b58")
            + path("M-40,80 l10,-8 l8,6 M14,78 l12,-8 l6,8", stroke="#3a2f3e", sw=3))
    d, p = rad([(0, "#ffb46b"), (0.5, C["brasa"]), (1, C["brasaEscuro"])], 0.45, 0.35, 0.8)
    spikes = "".join(path(f"M{x},{y} l{w},-22 l{w * 1.4},{16} Z", "#ffcf6a", sw=3)
                     for x, y, w in ((8, -62, 8), (30, -50, 9), (46, -32, 9), (54, -8, 8)))
    shell = smooth_closed([(-40, 70), (-56, 30), (-54, -20), (-30, -58), (8, -68), (44, -46),
                           (58, -6), (54, 40), (36, 70)])
    jaw = 26 + 30 * mouth
    mouth_svg = (path(f"M-56,-4 C-40,-18 -10,-16 6,-6 C-6,{n(jaw * 0.6)} -30,{n(jaw)} -58,{n(jaw * 0.7)} Z",
                      "#4a1426", sw=3.5)
                 + glow(-30, 6 + jaw * 0.3, 18 + 20 * glow_k, C["fogo1"], 0.9 * glow_k)
                 + "".join(path(f"M{x},{n(-8 + (x + 56) * 0.02)} l5,9 l5,-9 Z", C["olho"], sw=2)
                           for x in (-48, -34, -20))
                 + "".join(path(f"M{x},{n(jaw * 0.75 + (x + 56) * -0.1)} l5,-8 l5,8 Z", C["olho"], sw=2)
                           for x in (-46, -32)))
    belly = path("M-30,40 C-20,58 20,62 40,44", stroke="#ffcf9a", sw=6, extra='opacity="0.5"')
    cracks = ""
    if crack > 0:
        cracks = (path("M-10,-60 L-2,-30 L-18,-6 L-6,20", stroke="#2a1418", sw=4,
                       extra=f'opacity="{n(crack)}"')
                  + path("M30,-40 L18,-10 L34,16", stroke="#2a1418", sw=4, extra=f'opacity="{n(crack)}"'))
    eyes_svg = (eye(-18, -40, 13, (-1, 0.1), eye_kind, brow=1 if eye_kind == "open" else 0)
                + eye(10, -46, 11, (-1, 0.1), eye_kind))
    body_svg = (spikes + d + path(shell, p) + belly + mouth_svg + eyes_svg + cracks
                + path("M-30,-48 C-14,-60 8,-62 24,-56", stroke="#ffe0b0", sw=5, extra='opacity="0.7"'))
    return base + g(body_svg, t=f"translate(0 {n(66 + sink)}) scale({n(sx)} {n(sy)}) translate(0 -66)")


def spitter_clips():
    piv = (SW / 2 + 8, SH / 2)
    idle = [Frame(SW, SH, *piv, spitter_body(b, 0.2 + 0.1 * b, 0.3 + 0.2 * b))
            for b in (0, 0.6, 1.0, 0.6)]
    shot = [Frame(SW, SH, *piv, spitter_body(1.6, 0.0, 0.6)),
            Frame(SW, SH, *piv, spitter_body(-0.8, 1.0, 1.0) + fire_puff(-70, 6, 1.0)),
            Frame(SW, SH, *piv, spitter_body(-0.4, 0.8, 0.8) + fire_puff(-76, 6, 0.5)),
            Frame(SW, SH, *piv, spitter_body(0.2, 0.4, 0.5))]
    hurt = [Frame(SW, SH, *piv, flashed(spitter_body(-1, 0.6, 0.2, "shut"), C["branco"], 0.75)),
            Frame(SW, SH, *piv, flashed(spitter_body(-0.5, 0.5, 0.2, "shut"), C["vermelho"], 0.35))]
    dead = []
    for i in range(6):
        t = i / 5
        dead.append(Frame(SW, SH, *piv,
                          g(spitter_body(0, 0.9, 0.0, "x", min(1, t * 2), sink=40 * t * t),
                            opacity=max(0.0, 1 - t * 1.05))
                          + g(poof(t, "#9a8898", 11, 30, 70), t=tr(0, 0))))
    return [Clip("monstro/idle", idle, fps=6, loop=True,
                 body={"w": 1.2, "h": 1.5, "feetY": -0.75, "mouthX": -0.55, "mouthY": -0.05},
                 note="faces -x; fireballs leave the mouth 0.55 units left of the pivot, 0.05 below it"),
            Clip("monstro/shot", shot, fps=12, loop=False),
            Clip("monstro/hurt", hurt, fps=12, loop=False),
            Clip("monstro/dead", dead, fps=10, loop=False, note="ends empty")]


def fire_puff(x, y, k):
    d, p = rad([(0, C["fogo0"]), (0.4, C["fogo1"]), (1, (C["fogo2"], 0))])
    return d + ellipse(x, y, 30 * k, 22 * k, p, stroke=None)


def fireball_clips():
    out = []
    for i in range(4):
        w = [0, 3, -2, 2][i]
        d0, p0 = lin([(0, (C["fogo1"], 0.95)), (0.5, (C["fogo2"], 0.7)), (1, (C["fogo3"], 0))],
                     0, 0, 1, 0)
        trail = path(f"M0,-22 C30,-26 60,{n(-14 + w)} 100,{n(w)} C60,{n(14 + w)} 30,24 0,22 Z",
                     p0, stroke=None)
        d1, p1 = rad([(0, C["branco"]), (0.3, C["fogo0"]), (0.7, C["fogo1"]), (1, C["fogo2"])],
                     0.4, 0.45, 0.6)
        flick = "".join(path(rounded_star(14 + 20 * j + w * j, (-1) ** j * 10, 5, 2, 4, 15 * i, 0.1),
                             C["fogo0"], stroke=None, extra='opacity="0.8"') for j in range(3))
        ball = circle(0, 0, 22, p1, stroke=C["fogo3"], sw=2.5)
        out.append(Frame(144, 80, 40, 40, glow(10, 0, 44, C["fogo2"], 0.5) + d0 + trail + flick + d1 + ball))
    return [Clip("bolaDeFogo/fly", out, fps=14, loop=True, body={"w": 0.35, "h": 0.35},
                 note="flies toward -x; pivot at the ball's centre")]


def bullet_clips():
    out = []
    for i in range(2):
        ln = [52, 46][i]
        d, p = lin([(0, (C["cianoEscuro"], 0)), (0.6, C["ciano"]), (1, C["branco"])], 0, 0, 1, 0)
        svg = (glow(8, 0, 24, C["ciano"], 0.6) + d
               + path(f"M{-ln + 20},-5 L16,-8 C22,-8 24,-4 24,0 C24,4 22,8 16,8 L{-ln + 20},5 Z",
                      p, stroke=None)
               + ellipse(14, 0, 10, 5, C["branco"], stroke=None))
        out.append(Frame(96, 48, 64, 24, svg))
    return [Clip("bala/fly", out, fps=16, loop=True, body={"w": 0.3, "h": 0.12},
                 note="flies toward +x; pivot at the bolt's head")]


def clips():
    return walker_clips() + flyer_clips() + spitter_clips() + fireball_clips() + bullet_clips()
