"""The astronaut: a white suit, a round helmet with a glowing visor, an orange jet pack and a
small blaster. Drawn as parts (legs, arms, torso, helmet, jet pack) posed frame by frame.

Facing right. The pivot is the centre of the 0.8 x 1.5 unit body: the soles are 0.75 units
(96 px) below it, the gun's muzzle about level with it.
"""
import math

from paleta import C
from svg import (Clip, Frame, capsule, circle, ellipse, g, glow, lin, line, path, rect, rad,
                 rounded_star, tint, tr, n, lerp)

FW = FH = 256          # frame size in pixels
HIP = (0, 26)          # pelvis, relative to the pivot
THIGH = SHIN = 30.5
SHOULDER = (4, -14)
UPPER = 19
FORE = 18
HEAD = (6, -56)
HEAD_R = 37

NEUTRAL = dict(dx=0, dy=0, lean=0, head=0, lt=-6, lk=6, ft=8, fk=4, lfoot=None, ffoot=None,
               as_=-14, ae=-38, fs=18, fe=-30, gun=0, eyes="open", flash=0, tintc=None,
               tinta=0, rot=0, sx=1, sy=1, ox=0, oy=0, overlay="", under="", visor=1.0)


def rot_vec(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def leg(thigh, knee, foot, near):
    suit = C["traje"] if near else C["trajeSombra"]
    shade = C["trajeSombra"] if near else C["trajeEscuro"]
    kx, ky = rot_vec(0, THIGH, thigh)
    ax, ay = rot_vec(0, SHIN, thigh + knee)
    ax, ay = kx + ax, ky + ay
    foot = (thigh + knee) * 0.35 if foot is None else foot
    boot_c = C["metalEscuro"] if near else "#4f5773"
    boot = g(path("M-11,-9 C-11,-15 7,-15 10,-10 L18,-3 C22,1 21,9 15,9 L-12,9 C-15,9 -15,-4 -11,-9 Z",
                  boot_c),
             path("M-13,5 L18,5", stroke=C["laranja"] if near else C["laranjaEscuro"], sw=3),
             t=tr(ax, ay, foot))
    return (capsule(0, 0, kx, ky, 25, suit) + capsule(kx, ky, ax, ay, 23, suit)
            + line(kx - 2, ky - 1, ax - 2, ay - 2, shade, 5, 'opacity="0.6"')
            + circle(kx, ky, 6.5, C["laranja"] if near else C["laranjaEscuro"], sw=2.5) + boot)


def arm(shoulder, elbow, gun, near, flash):
    suit = C["traje"] if near else C["trajeSombra"]
    ex, ey = rot_vec(0, UPPER, shoulder)
    hx, hy = rot_vec(0, FORE, shoulder + elbow)
    hx, hy = ex + hx, ey + hy
    out = capsule(0, 0, ex, ey, 20, suit) + capsule(ex, ey, hx, hy, 19, suit)
    if near and gun is not None:
        out += blaster(hx, hy, gun, flash)
    out += circle(hx, hy, 8.5, C["laranja"] if near else C["laranjaEscuro"], sw=3)
    return out


def blaster(hx, hy, angle, flash):
    body = (path("M-3,4 L-3,-5 C-3,-9 0,-10 4,-10 L19,-10 C22,-10 23,-8 23,-5 L23,-1 "
                 "C23,2 21,3 18,3 L8,3 L6,10 L0,10 Z", C["metal"])
            + rect(4, -8, 10, 5, 2, C["ciano"], sw=1.5)
            + rect(22, -8.5, 6, 6, 2, C["metalEscuro"], sw=2))
    if flash:
        s = 1.0 if flash == 1 else 0.6
        d, p = rad([(0, C["branco"]), (0.35, C["ciano"]), (1, (C["cianoEscuro"], 0))])
        body += d + ellipse(36, -5.5, 16 * s, 11 * s, p, stroke=None)
        body += path(rounded_star(36, -5.5, 14 * s, 5 * s, 4, 0, 0.1), C["branco"], stroke=None)
    return g(body, t=tr(hx, hy, angle))


def jetpack():
    d, p = lin([(0, C["laranja"]), (1, C["laranjaEscuro"])], 0, 0, 1, 0)
    return (d + rect(-49, -36, 30, 50, 9, p)
            + rect(-45, -30, 8, 30, 4, C["fogo1"], stroke=None, extra='opacity="0.55"')
            + path("M-44,14 L-40,24 L-28,24 L-24,14 Z", C["metalEscuro"])
            + rect(-46, -42, 22, 9, 4, C["metal"], sw=3)
            + circle(-27, -22, 3.2, C["ciano"], sw=1.5))


def torso():
    d, p = lin([(0, C["traje"]), (0.75, C["traje"]), (1, C["trajeSombra"])], 0, 0, 1, 0)
    return (d + rect(-27, -32, 54, 66, 18, p)
            + rect(-2, -18, 20, 17, 5, C["metalClaro"], sw=2.5)
            + circle(4, -9.5, 2.6, C["vermelho"], stroke=None)
            + circle(11, -9.5, 2.6, C["verde"], stroke=None)
            + rect(-27, 16, 54, 8, 0, C["laranja"], sw=2.5)
            + rect(3, 15, 10, 10, 3, C["metal"], sw=2.5))


def eyes(kind):
    w = C["branco"]
    if kind == "open":
        return ellipse(17, -5, 4, 6, w, stroke=None) + ellipse(30, -5, 4, 6, w, stroke=None)
    if kind == "blink":
        return (line(13, -4, 21, -4, w, 3) + line(26, -4, 34, -4, w, 3))
    if kind == "happy":
        return (path("M12,-3 Q17,-11 22,-3", stroke=w, sw=3.2)
                + path("M25,-3 Q30,-11 35,-3", stroke=w, sw=3.2))
    if kind == "hurt":
        return (path("M12,-10 L21,-5 L12,0", stroke=w, sw=3.2)
                + path("M35,-10 L26,-5 L35,0", stroke=w, sw=3.2))
    if kind == "dead":
        return "".join(line(cx - 4, -9, cx + 4, -1, w, 3) + line(cx + 4, -9, cx - 4, -1, w, 3)
                       for cx in (17, 30))
    if kind == "wide":
        return ellipse(17, -5, 5, 7.5, w, stroke=None) + ellipse(30, -5, 5, 7.5, w, stroke=None)
    return ""


def helmet(kind, visor=1.0):
    d, p = rad([(0, C["branco"]), (0.7, C["traje"]), (1, C["trajeSombra"])], 0.38, 0.3, 0.75)
    dv, pv = lin([(0, C["visor0"]), (0.55, C["visor1"]), (1, C["visor2"])], 0, 0, 0.4, 1)
    glow_v = ""
    if visor > 1:
        glow_v = glow(22, -2, 34, C["ciano"], 0.5 * (visor - 1))
    return (d + circle(0, 0, HEAD_R, p)
            + circle(-15, 4, 9, C["laranja"], sw=3) + circle(-15, 4, 3.5, C["laranjaEscuro"], stroke=None)
            + dv + path("M-2,-18 C6,-26 30,-26 36,-14 C42,-2 40,12 30,18 C20,24 4,22 -1,12 "
                        "C-5,4 -7,-10 -2,-18 Z", pv, sw=3.5)
            + g(eyes(kind), t=tr(0, 0), opacity=min(1.0, visor))
            + path("M4,-16 C10,-21 22,-21 28,-17", stroke=C["branco"], sw=3.5,
                   extra='opacity="0.75"')
            + circle(33, -8, 2.2, C["branco"], stroke=None, extra='opacity="0.8"')
            + glow_v
            + path("M-26,26 C-12,36 14,36 26,26", stroke=C["metal"], sw=7)
            + path("M-26,26 C-12,36 14,36 26,26", stroke=C["contorno"], sw=2, extra='opacity="0.35"'))


def body(pose):
    p = dict(NEUTRAL)
    p.update(pose)
    hip = g(leg(p["ft"], p["fk"], p["ffoot"], False), t=tr(HIP[0] - 4, HIP[1]))
    near_leg = g(leg(p["lt"], p["lk"], p["lfoot"], True), t=tr(HIP[0] + 3, HIP[1]))
    far_arm = g(arm(p["fs"], p["fe"], None, False, 0), t=tr(SHOULDER[0] - 8, SHOULDER[1]))
    near_arm = g(arm(p["as_"], p["ae"], p["gun"], True, p["flash"]), t=tr(*SHOULDER))
    head = g(helmet(p["eyes"], p["visor"]), t=tr(HEAD[0], HEAD[1], p["head"]))
    upper = g(far_arm, jetpack(), torso(), head, t=f"rotate({n(p['lean'])} {HIP[0]} {HIP[1]})")
    upper_front = g(near_arm, t=f"rotate({n(p['lean'])} {HIP[0]} {HIP[1]})")
    fig = g(hip, upper, near_leg, upper_front, t=tr(p["dx"], p["dy"]))
    defs = ""
    filt = None
    if p["tintc"] and p["tinta"] > 0:
        defs, filt = tint(p["tintc"], p["tinta"])
    core = defs + g(fig, filt=filt)
    return p["under"] + g(core, t=tr(p["ox"], p["oy"], p["rot"], p["sx"], p["sy"])) + p["overlay"]


def frame(pose):
    return Frame(FW, FH, FW / 2, FH / 2, body(pose))


def sparkle(x, y, r, colour=None, alpha=1.0):
    colour = colour or C["ouroClaro"]
    return g(path(rounded_star(x, y, r, r * 0.3, 4, 0, 0.05), colour, stroke=None),
             opacity=alpha)


def dust(x, y, r, alpha):
    return circle(x, y, r, "#d9def0", stroke=None, extra=f'opacity="{n(alpha)}"')


def idle():
    out = []
    for i in range(4):
        b = [0, -1.5, -2.5, -1.5][i]
        out.append(frame(dict(dy=b * 0.6, lean=-1 + b * 0.3, head=[0, -1, -2, -1][i],
                              as_=-14 + b, ae=-38 - b * 2, fs=18 - b, lk=6 - b, fk=4 - b,
                              lt=-6 + b * 0.5, ft=8 + b * 0.5, dy_=0,
                              eyes="blink" if i == 2 else "open")))
    return Clip("astronauta/idle", out, fps=5, loop=True)


def run():
    out = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        c, s = math.cos(a), math.sin(a)
        near_thigh = -42 * c
        far_thigh = 42 * c
        near_knee = 12 + 66 * max(0.0, -s)
        far_knee = 12 + 66 * max(0.0, s)
        bob = -6 * (1 - abs(c))
        out.append(frame(dict(dy=bob + 3, dx=2, lean=12, head=-5,
                              lt=near_thigh, lk=near_knee, ft=far_thigh, fk=far_knee,
                              lfoot=near_thigh * 0.2 + (10 if s < 0 else -5),
                              ffoot=far_thigh * 0.2 + (10 if s > 0 else -5),
                              as_=44 * c - 24, ae=-72 + 10 * c, fs=-44 * c + 4, fe=-62,
                              gun=-12 + 12 * c)))
    return Clip("astronauta/run", out, fps=14, loop=True)


def jump():
    poses = [
        dict(dy=4, lean=4, lt=-60, lk=70, ft=10, fk=30, as_=-112, ae=-10, fs=-150, fe=10, gun=-20,
             head=-6, lfoot=10, ffoot=20),
        dict(dy=2, lean=3, lt=-64, lk=76, ft=14, fk=34, as_=-116, ae=-6, fs=-156, fe=14, gun=-24,
             head=-7, lfoot=12, ffoot=22),
    ]
    return Clip("astronauta/jump", [frame(p) for p in poses], fps=8, loop=True)


def airjump():
    ring = lambda r, a: g(ellipse(-30, 40, r * 1.4, r * 0.45, "none", stroke=C["ciano"], sw=4),
                          opacity=a)
    poses = [
        dict(dy=10, lean=8, lt=-80, lk=110, ft=-50, fk=110, as_=40, ae=-40, fs=50, fe=-30,
             gun=20, eyes="wide", sx=1.05, sy=0.92, under=ring(16, 0.9), lfoot=20, ffoot=20),
        dict(dy=0, lean=2, lt=-30, lk=40, ft=20, fk=30, as_=-112, ae=-8, fs=-165, fe=0, gun=-30,
             eyes="happy", sx=0.96, sy=1.06, under=ring(28, 0.55), lfoot=15, ffoot=25),
        dict(dy=0, lean=0, lt=-40, lk=60, ft=10, fk=40, as_=-104, ae=-10, fs=-140, fe=0, gun=-14,
             eyes="happy", under=ring(40, 0.25), lfoot=10, ffoot=20),
    ]
    return Clip("astronauta/airjump", [frame(p) for p in poses], fps=12, loop=False,
                note="plays once from the air jump, then hands over to fall")


def fall():
    poses = [
        dict(dy=-2, lean=-4, lt=-20, lk=30, ft=18, fk=20, as_=-98, ae=-24, fs=-150, fe=-30,
             gun=-20, eyes="wide", lfoot=0, ffoot=10),
        dict(dy=-1, lean=-3, lt=-24, lk=36, ft=22, fk=26, as_=-104, ae=-18, fs=-158, fe=-24,
             gun=-24, eyes="wide", lfoot=5, ffoot=15),
    ]
    return Clip("astronauta/fall", [frame(p) for p in poses], fps=8, loop=True)


def shoot():
    base = dict(lean=-3, as_=-90, ae=0, fs=30, fe=-50, gun=0, lt=-10, lk=8, ft=14, fk=6)
    poses = [dict(base, flash=1, dx=-1), dict(base, flash=2, dx=-3, as_=-94, gun=-4, lean=-5),
             dict(base, dx=-1, as_=-92, gun=-2)]
    return Clip("astronauta/shoot", [frame(p) for p in poses], fps=15, loop=False,
                note="muzzle 0.52 units ahead of the pivot and 0.18 above it")


def hurt():
    base = dict(lean=-16, head=-10, dx=-4, lt=12, lk=20, ft=24, fk=10, as_=-60, ae=-70,
                fs=-40, fe=-60, gun=-40, eyes="hurt")
    poses = [dict(base, tintc=C["vermelho"], tinta=0.55),
             dict(base, lean=-12, tintc=C["branco"], tinta=0.6),
             dict(base, lean=-8, dx=-2, tintc=C["vermelho"], tinta=0.3)]
    return Clip("astronauta/hurt", [frame(p) for p in poses], fps=12, loop=False)


def dead():
    stars = lambda k: "".join(sparkle(-84 + 22 * math.cos(k + j * 2.1), 2 + 8 * math.sin(k + j * 2.1),
                                      7) for j in range(3))
    seq = [
        dict(lean=-18, head=-10, dx=-4, lt=12, lk=20, ft=24, fk=10, as_=-60, ae=-70, fs=-40,
             fe=-60, gun=-40, eyes="hurt", tintc=C["vermelho"], tinta=0.5),
        dict(rot=-30, oy=14, ox=-6, as_=-140, ae=-20, fs=-120, fe=-20, gun=-50, eyes="hurt", lt=-30,
             lk=40, ft=-10, fk=30),
        dict(rot=-62, oy=32, ox=-8, as_=-160, ae=-10, fs=-150, fe=-10, gun=-60, eyes="dead",
             lt=-50, lk=50, ft=-30, fk=40),
        dict(rot=-86, oy=46, ox=-8, as_=-170, ae=-10, fs=-165, fe=-5, gun=-70, eyes="dead",
             lt=-20, lk=20, ft=-8, fk=14, visor=0.8),
        dict(rot=-82, oy=38, ox=-8, as_=-175, ae=-20, fs=-170, fe=-10, gun=-70, eyes="dead",
             lt=-40, lk=40, ft=-20, fk=30, visor=0.6),
        dict(rot=-88, oy=47, ox=-8, as_=-170, ae=-8, fs=-166, fe=-4, gun=-70, eyes="dead",
             lt=-16, lk=16, ft=-6, fk=12, visor=0.5, overlay=stars(0.0)),
        dict(rot=-88, oy=47, ox=-8, as_=-170, ae=-8, fs=-166, fe=-4, gun=-70, eyes="dead",
             lt=-16, lk=16, ft=-6, fk=12, visor=0.5, overlay=stars(1.05)),
    ]
    return Clip("astronauta/dead", [frame(p) for p in seq], fps=10, loop=False,
                note="ends lying on its back with the feet level with the soles' line")


def join():
    seq = []
    for i in range(7):
        t = i / 6
        sx = lerp(1, 0.05, t ** 1.3)
        sy = 1 + 0.35 * math.sin(t * math.pi) - 0.6 * t ** 3
        sparks = "".join(sparkle(60 * math.cos(j * 1.7 + t * 5) * (1 - t * 0.5),
                                 -20 + 60 * math.sin(j * 1.7 + t * 5) * (1 - t * 0.5),
                                 9 * (0.4 + t), C["ciano"] if j % 2 else C["ouroClaro"],
                                 alpha=min(1.0, 0.3 + t)) for j in range(5))
        seq.append(frame(dict(sx=max(sx, 0.05), sy=max(sy, 0.1), rot=t * 30, eyes="happy",
                              tintc=C["ciano"], tinta=min(0.9, t * 1.1), visor=1 + t,
                              as_=-150 * t - 14 * (1 - t), ae=-38 * (1 - t),
                              fs=-130 * t + 18 * (1 - t), under=glow(0, 0, 70 + 40 * t,
                                                                       C["ciano"], 0.2 + 0.5 * t),
                              overlay=sparks)))
    return Clip("astronauta/join", seq, fps=10, loop=False,
                note="shrinks into the portal; the last frame is almost empty")


def dance():
    seq = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        s, c = math.sin(a), math.cos(a)
        up_l = s > 0
        seq.append(frame(dict(
            lean=7 * s, dy=-10 * abs(s) + 2, dx=4 * s, head=6 * s,
            as_=-35 - 32 * (1 + s), ae=-60 + 25 * c, fs=135 + 25 * s, fe=30 + 20 * c, gun=None,
            lt=-50 if up_l else -6, lk=80 if up_l else 6, ft=8 if up_l else -40,
            fk=4 if up_l else 70, eyes="happy",
            overlay=sparkle(60 * (1 if i % 4 < 2 else -1), -90 + 10 * c, 8 + 3 * abs(s),
                            alpha=0.9))))
    return Clip("astronauta/dance", seq, fps=8, loop=True)


def propulsor():
    """The jet-pack flame, hung from the nozzle; shown for a moment on each jump press."""
    out = []
    for i in range(3):
        ln = [96, 84, 104][i]
        wd = [22, 19, 24][i]
        d0, p0 = lin([(0, C["branco"]), (0.25, C["fogo0"]), (0.6, C["fogo1"]),
                      (1, (C["fogo2"], 0))], 0, 0, 0, 1)
        d1, p1 = lin([(0, C["ciano"]), (0.5, (C["cianoEscuro"], 0.5)), (1, (C["cianoEscuro"], 0))],
                     0, 0, 0, 1)
        outer = (f"M{-wd},0 C{-wd},{ln * 0.3} {-wd * 0.4},{ln * 0.7} 0,{ln} "
                 f"C{wd * 0.4},{ln * 0.7} {wd},{ln * 0.3} {wd},0 Z")
        inner = (f"M{-wd * 0.5},0 C{-wd * 0.5},{ln * 0.2} -3,{ln * 0.45} 0,{ln * 0.55} "
                 f"C3,{ln * 0.45} {wd * 0.5},{ln * 0.2} {wd * 0.5},0 Z")
        svg = (glow(0, ln * 0.35, ln * 0.65, C["fogo1"], 0.45) + d1 + path(outer, p1, stroke=None)
               + d0 + path(outer, p0, stroke=None, extra='transform="scale(0.8 0.85)"')
               + path(inner, C["branco"], stroke=None, extra='opacity="0.9"'))
        out.append(Frame(64, 128, 32, 6, svg))
    return Clip("propulsor/flame", out, fps=20, loop=True,
                note="pivot at the nozzle; place it 0.27 units behind and 0.19 below the astronaut's pivot")


def clips():
    body_size = {"w": 0.8, "h": 1.5, "feetY": -0.75, "muzzleX": 0.52, "muzzleY": 0.18,
                 "nozzleX": -0.27, "nozzleY": -0.19}
    cl = [idle(), run(), jump(), airjump(), fall(), shoot(), hurt(), dead(), join(), dance()]
    cl[0].body = body_size
    return cl + [propulsor()]
