"""Level objects: the star, the helmet and its glow, the exit portal, the two plants and the
star plant's particles, the moving platforms and the meteors."""
import math

from paleta import C, TEMAS
from svg import (Clip, Frame, circle, ellipse, g, glow, lin, line, path, rad, rect, blob,
                 rounded_star, smooth_closed, still, tint, tr, n, lerp, Rng, uid)


# --- star ----------------------------------------------------------------------------------

def star_shape(r=46, shine=0.0, rot=0.0, face=True):
    d, p = rad([(0, C["ouroClaro"]), (0.55, C["ouro"]), (1, C["ouroEscuro"])], 0.42, 0.36, 0.7)
    body = path(rounded_star(0, 0, r, r * 0.5, 5, -90 + rot, 0.22), p, sw=4)
    inner = path(rounded_star(0, -2, r * 0.62, r * 0.32, 5, -90 + rot, 0.2), C["ouroClaro"],
                 stroke=None, extra='opacity="0.55"')
    out = d + body + inner
    if face:
        out += (ellipse(-9, -4, 3.5, 5.5, C["contorno"], stroke=None)
                + ellipse(9, -4, 3.5, 5.5, C["contorno"], stroke=None)
                + path("M-6,6 Q0,11 6,6", stroke=C["contorno"], sw=3)
                + ellipse(-16, 5, 4, 2.5, "#ff9a6b", stroke=None, extra='opacity="0.6"')
                + ellipse(16, 5, 4, 2.5, "#ff9a6b", stroke=None, extra='opacity="0.6"'))
    if shine > 0:
        x = lerp(-50, 50, shine)
        cid = uid("cl")
        out += (f'<defs><clipPath id="{cid}"><path d="{rounded_star(0, 0, r, r * 0.5, 5, -90 + rot, 0.22)}"/>'
                f'</clipPath></defs>'
                + g(path(f"M{n(x - 8)},-60 L{n(x + 6)},-60 L{n(x - 14)},60 L{n(x - 28)},60 Z",
                         C["branco"], stroke=None, extra='opacity="0.7"'), clip=cid))
    return out


def twinkle(x, y, r, a=1.0, colour=None):
    return path(rounded_star(x, y, r, r * 0.28, 4, 0, 0.05), colour or C["branco"], stroke=None,
                extra=f'opacity="{n(a)}"')


def star_clips():
    idle = []
    for i in range(8):
        t = i / 8
        bob = -5 * math.sin(2 * math.pi * t)
        svg = (glow(0, 0, 64, C["ouro"], 0.45) + g(star_shape(44, shine=max(0.0, (t - 0.25) * 2.2)
                                                             if 0.25 <= t <= 0.7 else 0.0,
                                                             rot=4 * math.sin(2 * math.pi * t)),
                                                  t=tr(0, bob))
               + twinkle(34, -34 + bob, 8 * abs(math.sin(math.pi * t * 2)), 0.9))
        idle.append(Frame(144, 144, 72, 72, svg))
    taken = []
    for i in range(6):
        t = i / 5
        s = 1 + 0.6 * t
        ring = circle(0, 0, 30 + 60 * t, "none", stroke=C["ouroClaro"], sw=6 * (1 - t) + 0.5,
                      extra=f'opacity="{n(1 - t)}"')
        rays = "".join(twinkle(70 * t * math.cos(k * 1.2566 - 1.57), 70 * t * math.sin(k * 1.2566 - 1.57),
                               10 * (1 - t) + 2, 1 - t, C["ouroClaro"]) for k in range(5))
        d, f = tint(C["branco"], 0.7 * (1 - t))
        taken.append(Frame(208, 208, 104, 104,
                           glow(0, 0, 70 + 20 * t, C["ouro"], 0.6 * (1 - t)) + ring + rays
                           + d + g(g(star_shape(44, rot=40 * t), t=tr(0, 0, 0, s)), filt=f,
                                   opacity=max(0.0, 1 - t * t))))
    return [Clip("estrela/idle", idle, fps=10, loop=True, body={"w": 0.7, "h": 0.7}),
            Clip("estrela/taken", taken, fps=12, loop=False, note="ends empty")]


# --- helmet --------------------------------------------------------------------------------

def helmet_item(shine=0.0):
    d, p = rad([(0, C["branco"]), (0.7, C["traje"]), (1, C["trajeSombra"])], 0.38, 0.3, 0.75)
    dv, pv = lin([(0, C["visor0"]), (0.55, C["visor1"]), (1, C["visor2"])], 0, 0, 0.4, 1)
    out = (d + path("M-40,20 C-44,-24 -24,-44 0,-44 C24,-44 44,-24 40,20 Z", p, sw=4)
           + rect(-44, 16, 88, 16, 8, C["metal"], sw=4)
           + circle(-30, 0, 8, C["laranja"], sw=3)
           + dv + path("M-18,-26 C-4,-34 24,-32 30,-18 C36,-4 32,10 22,12 L-12,12 C-22,10 -26,-14 -18,-26 Z",
                       pv, sw=3.5)
           + path("M-10,-24 C-2,-29 12,-29 20,-25", stroke=C["branco"], sw=4, extra='opacity="0.8"')
           + path(rounded_star(2, -62, 10, 4, 4, 0, 0.05), C["verde"], stroke=None)
           + path("M-6,-50 h16 M2,-58 v16", stroke=C["verde"], sw=5)
           + circle(2, -50, 10, "none", stroke=C["verde"], sw=3))
    if shine:
        out += twinkle(26, -30, 10 * shine, shine)
    return out


def helmet_clips():
    idle = []
    for i in range(6):
        t = i / 6
        bob = -4 * math.sin(2 * math.pi * t)
        idle.append(Frame(144, 160, 72, 88,
                          g(helmet_item(max(0.0, math.sin(2 * math.pi * t))), t=tr(0, bob))))
    taken = []
    for i in range(5):
        t = i / 4
        d, f = tint(C["verde"], 0.6 * t)
        taken.append(Frame(208, 208, 104, 112,
                           glow(0, 0, 60 + 40 * t, C["verde"], 0.6 * (1 - t))
                           + d + g(g(helmet_item(1 - t), t=tr(0, -10 * t, 0, 1 + 0.5 * t)), filt=f,
                                   opacity=max(0.0, 1 - t))))
    d, p = rad([(0, ("#c8fff0", 0.55)), (0.4, ("#5fffc0", 0.25)), (1, ("#5fffc0", 0))])
    glow_svg = d + circle(0, 0, 128, p, stroke=None)
    return [Clip("capacete/idle", idle, fps=8, loop=True, body={"w": 0.8, "h": 0.8}),
            Clip("capacete/taken", taken, fps=10, loop=False, note="ends empty"),
            still("capacete/glow", 256, 256, 128, 128, glow_svg,
                  note="soft light drawn additively behind the helmet")]


# --- exit portal ---------------------------------------------------------------------------

PW, PH = 320, 400


def portal_frame(t, joined=0.0):
    """t in [0,1) turns the vortex; joined in [0,1] brightens it toward white."""
    rx, ry = 88, 136
    cy = -14
    mix = lambda a, b: a if joined < 0.5 else b
    d0, p0 = rad([(0, C["branco"]), (0.25, mix(C["ciano"], C["branco"])), (0.7, mix("#6a4cff", C["ciano"])),
                  (1, mix("#2a1670", "#2f7fd6"))], 0.5, 0.5, 0.55)
    vortex = d0 + ellipse(0, cy, rx, ry, p0, stroke=None)
    arms = ""
    cid = uid("cl")
    for k in range(5):
        a0 = k * 72 + t * 360
        pts = []
        for j in range(14):
            f = j / 13
            a = math.radians(a0 + f * 250)
            r = f
            pts.append((rx * 0.95 * r * math.cos(a), cy + ry * 0.95 * r * math.sin(a)))
        d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
        arms += path(d, stroke=C["branco"] if k % 2 == 0 else C["ciano"], sw=7 - 2 * (k % 2),
                     extra=f'opacity="{n(0.5 + 0.3 * joined)}"')
    clip = (f'<defs><clipPath id="{cid}"><ellipse cx="0" cy="{cy}" rx="{rx}" ry="{ry}"/></clipPath></defs>'
            + g(arms, clip=cid))
    core = glow(0, cy, 40 + 30 * joined, C["branco"], 0.9)
    dr, pr = lin([(0, C["metalClaro"]), (0.5, C["metal"]), (1, C["metalEscuro"])], 0, 0, 1, 1)
    ring = (dr + ellipse(0, cy, rx + 16, ry + 16, "none", stroke=C["contorno"], sw=34)
            + ellipse(0, cy, rx + 16, ry + 16, "none", stroke=pr, sw=26)
            + ellipse(0, cy, rx + 6, ry + 6, "none", stroke=C["contorno"], sw=3))
    lamps = ""
    for k in range(8):
        a = math.radians(-90 + k * 45 + 22.5)
        x, y = (rx + 16) * math.cos(a), cy + (ry + 16) * math.sin(a)
        on = joined > 0 or (k + int(t * 8)) % 4 == 0
        col = C["verde"] if joined > 0 else (C["ouro"] if on else "#8a6a2a")
        lamps += circle(x, y, 7, col, sw=3) + (glow(x, y, 16, col, 0.6) if on else "")
    feet = (path("M-84,120 L-112,176 L-56,176 L-46,134 Z", C["metalEscuro"])
            + path("M84,120 L112,176 L56,176 L46,134 Z", C["metalEscuro"])
            + rect(-120, 168, 240, 14, 6, C["metal"]))
    halo = glow(0, cy, 190, C["ciano"] if joined == 0 else C["branco"], 0.35 + 0.4 * joined)
    flash = ""
    if joined > 0:
        flash = ellipse(0, cy, rx * joined * 1.1, ry * joined * 1.1, C["branco"], stroke=None,
                        extra=f'opacity="{n(0.8 * math.sin(joined * math.pi))}"')
    return halo + feet + vortex + clip + core + flash + ring + lamps


def portal_clips():
    waiting = [Frame(PW, PH, PW / 2, PH / 2, portal_frame(i / 8)) for i in range(8)]
    joined = [Frame(PW, PH, PW / 2, PH / 2, portal_frame(i / 8 * 1.5, min(1.0, 0.15 + i / 7)))
              for i in range(8)]
    return [Clip("portal/waiting", waiting, fps=12, loop=True,
                 body={"w": 1.4, "h": 2.2, "feetY": -1.42},
                 note="stands on the ground with its feet 1.42 units below the pivot"),
            Clip("portal/joined", joined, fps=12, loop=True)]


# --- plants --------------------------------------------------------------------------------

def star_plant(sway=0.0):
    """A tall alien bloom: a ribbed stem, a closed flower bud on top and star fruits."""
    stem_d, stem_p = lin([(0, "#5fe0b0"), (0.5, "#2fae8e"), (1, "#1f6f6a")], 0, 0, 1, 0)
    bud_d, bud_p = rad([(0, "#ffb3ea"), (0.55, C["magenta"]), (1, C["roxoEscuro"])], 0.4, 0.35, 0.75)
    out = ""
    for sgn in (-1, 1):
        out += path(f"M0,146 C{sgn * 40},122 {sgn * 74},132 {sgn * 84},{n(104 + sway * sgn)} "
                    f"C{sgn * 52},{n(110 + sway * sgn)} {sgn * 30},140 0,152 Z", "#2fae7e")
    stem = smooth_closed([(-34, 150), (-38, 90), (-30, 20), (-24, -30), (24, -30), (30, 20),
                          (38, 90), (34, 150)], 0.4)
    rings = "".join(path(f"M{n(-33 + k * 1.5)},{y} Q0,{y + 9} {n(33 - k * 1.5)},{y}", stroke="#1f6f6a", sw=3.5,
                         extra='opacity="0.7"') for k, y in enumerate((118, 80, 42, 6)))
    petals = ""
    for k, a in enumerate((-150, -115, -90, -65, -30)):
        r = math.radians(a)
        tip = (62 * math.cos(r), -62 + 62 * math.sin(r))
        base_l = (30 * math.cos(r - 0.5), -62 + 30 * math.sin(r - 0.5))
        base_r = (30 * math.cos(r + 0.5), -62 + 30 * math.sin(r + 0.5))
        petals += path(f"M{n(base_l[0])},{n(base_l[1])} Q{n(tip[0] * 0.9 - 8)},{n(tip[1] * 0.9)} {n(tip[0])},{n(tip[1])} "
                       f"Q{n(tip[0] * 0.9 + 8)},{n(tip[1] * 0.9)} {n(base_r[0])},{n(base_r[1])} Z",
                       C["magentaEscuro"] if k % 2 else C["magenta"], sw=3.5)
    bud = (petals + bud_d + ellipse(0, -54, 44, 40, bud_p, sw=4)
           + glow(0, -60, 40, C["ouro"], 0.7)
           + path(rounded_star(0, -60, 16, 7, 5, -90, 0.2), C["ouroClaro"], sw=3)
           + path("M-30,-70 C-20,-86 6,-90 18,-84", stroke="#ffd6f3", sw=5, extra='opacity="0.7"'))
    fruits = ""
    for k, (x, y, r) in enumerate(((-58, 30, 19), (56, -6, 21), (-50, 100, 16), (52, 84, 17))):
        sx = 1 if x > 0 else -1
        fruits += (path(f"M{sx * 26},{y - 16} C{sx * 40},{y - 26} {n(x - sx * 6)},{y - 24} {n(x)},{n(y - r * 0.6)}",
                        stroke=C["contorno"], sw=8)
                   + path(f"M{sx * 26},{y - 16} C{sx * 40},{y - 26} {n(x - sx * 6)},{y - 24} {n(x)},{n(y - r * 0.6)}",
                          stroke="#2fae7e", sw=4)
                   + glow(x, y, r * 2.1, C["ouro"], 0.45)
                   + path(rounded_star(x, y, r, r * 0.5, 5, -90 + k * 12, 0.22), C["ouro"], sw=3)
                   + circle(x - r * 0.2, y - r * 0.25, r * 0.18, C["ouroClaro"], stroke=None))
    plant = (stem_d + path(stem, stem_p, sw=4) + rings
             + path("M-16,140 C-22,80 -18,20 -12,-24", stroke="#9fffe0", sw=5, extra='opacity="0.45"')
             + fruits + bud)
    return out + g(plant, t=f"rotate({n(sway)} 0 150)")


def particle_clips():
    leaf = path("M-14,0 C-8,-10 8,-10 14,0 C8,10 -8,10 -14,0 Z", "#2fae7e", sw=2.5) + path(
        "M-12,0 L12,0", stroke="#1f7d72", sw=2)
    star = (glow(0, 0, 22, C["ouro"], 0.7)
            + path(rounded_star(0, 0, 13, 6, 5, -90, 0.2), C["ouro"], sw=2.5))
    spark = twinkle(0, 0, 14, 1.0, C["ouroClaro"]) + glow(0, 0, 16, C["ouro"], 0.5)
    smoke = circle(0, 0, 28, "#c9d2e8", stroke=None, extra='opacity="0.7"') + circle(
        -8, -8, 14, C["branco"], stroke=None, extra='opacity="0.35"')
    return [still("particula/estrela", 48, 48, 24, 24, star, note="star plant burst"),
            still("particula/folha", 32, 24, 16, 12, leaf),
            still("particula/faisca", 40, 40, 20, 20, spark),
            still("particula/fumaca", 64, 64, 32, 32, smoke)]


def jump_plant(squash=1.0, open_k=0.0):
    """A springy alien flower pad. squash < 1 presses it down, > 1 stretches it up."""
    h = 44 * squash
    stem = (path(f"M-14,40 C-24,{n(40 - h * 0.4)} 24,{n(40 - h * 0.6)} 14,{n(40 - h * 0.9)}",
                 stroke=C["contorno"], sw=20)
            + path(f"M-14,40 C-24,{n(40 - h * 0.4)} 24,{n(40 - h * 0.6)} 14,{n(40 - h * 0.9)}",
                   stroke="#3fbf9a", sw=13)
            + path(f"M-14,40 C-24,{n(40 - h * 0.4)} 24,{n(40 - h * 0.6)} 14,{n(40 - h * 0.9)}",
                   stroke="#7ff0c4", sw=3, extra='opacity="0.6"'))
    leaves = (path("M0,44 C-30,20 -70,30 -86,44 Z", "#2fae7e")
              + path("M0,44 C30,20 70,30 86,44 Z", "#2fae7e"))
    top = 40 - h - 6
    w = 84 * (1 + (1 - squash) * 0.35)
    dc, pc = rad([(0, "#ffb3ea"), (0.6, C["magenta"]), (1, C["magentaEscuro"])], 0.5, 0.2, 0.8)
    cap = (dc + path(f"M{n(-w)},{n(top + 10)} C{n(-w)},{n(top - 34 * squash)} {n(w)},{n(top - 34 * squash)} "
                     f"{n(w)},{n(top + 10)} C{n(w * 0.5)},{n(top + 20)} {n(-w * 0.5)},{n(top + 20)} {n(-w)},{n(top + 10)} Z",
                     pc, sw=4)
           + "".join(ellipse(x * w / 84, top - 4 + abs(x) * 0.08, 7, 4.5, "#ffe6f7", stroke=None)
                     for x in (-52, -20, 14, 48))
           + path(f"M{n(-w * 0.7)},{n(top - 6)} C{n(-w * 0.4)},{n(top - 26 * squash)} {n(w * 0.2)},{n(top - 28 * squash)} "
                  f"{n(w * 0.5)},{n(top - 20 * squash)}", stroke="#ffe6f7", sw=4, extra='opacity="0.6"'))
    petals = ""
    if open_k > 0:
        for k in range(6):
            a = math.radians(-180 + k * 36)
            petals += twinkle(w * 1.1 * math.cos(a), top + 20 * math.sin(a) - 20 * open_k, 8 * open_k,
                              open_k, C["ouroClaro"])
    return leaves + stem + cap + petals


def plant_clips():
    sp = [Frame(192, 352, 96, 176 - 16, star_plant(s)) for s in (0, 2.5, 4, 2.5)]
    d, f = tint(C["branco"], 0.7)
    sp_hit = [Frame(192, 352, 96, 160, d + g(star_plant(-3), filt=f))]
    jp_idle = [Frame(256, 192, 128, 112, jump_plant(s)) for s in (1.0, 0.97, 0.95, 0.97)]
    jp_bounce = [Frame(256, 192, 128, 112, jump_plant(s, o))
                 for s, o in ((0.8, 0), (0.6, 0), (0.55, 0), (1.4, 1.0), (0.9, 0.6), (1.08, 0.3), (1.0, 0))]
    return [Clip("plantaComEstrelas/idle", sp, fps=5, loop=True,
                 body={"w": 0.9, "h": 2.3, "feetY": -1.17},
                 note="capsule collider; burst with the particula/* frames"),
            Clip("plantaComEstrelas/hit", sp_hit, fps=12, loop=False),
            Clip("pulaPlanta/idle", jp_idle, fps=5, loop=True,
                 body={"w": 1.3, "h": 0.66, "feetY": -0.34}),
            Clip("pulaPlanta/bounce", jp_bounce, fps=16, loop=False,
                 note="0.44 s; the throw belongs at its end")] + particle_clips()


# --- platforms -----------------------------------------------------------------------------

def hover_platform(w, frame_k, accent):
    hw = w / 2
    dm, pm = lin([(0, C["metalClaro"]), (0.45, C["metal"]), (1, C["metalEscuro"])], 0, 0, 0, 1)
    out = ""
    for x in (-hw * 0.6, hw * 0.6):
        ln = [34, 26][frame_k]
        dj, pj = lin([(0, C["branco"]), (0.3, C["ciano"]), (1, (C["cianoEscuro"], 0))], 0, 0, 0, 1)
        out += (glow(x, 48, 40, C["ciano"], 0.35) + dj
                + path(f"M{n(x - 14)},36 L{n(x + 14)},36 L{n(x)},{36 + ln} Z", pj, stroke=None))
        out += path(f"M{n(x - 20)},26 L{n(x + 20)},26 L{n(x + 14)},40 L{n(x - 14)},40 Z", C["metalEscuro"])
    out += dm + rect(-hw, -32, w, 60, 14, pm, sw=4)
    # hazard stripe along the top edge
    stripes = "".join(path(f"M{n(x)},-32 l14,0 l-14,14 l-14,0 Z", C["contorno"], stroke=None,
                           extra='opacity="0.85"') for x in range(int(-hw) + 24, int(hw) - 10, 28))
    cid = uid("cl")
    out += (f'<defs><clipPath id="{cid}"><rect x="{-hw + 2}" y="-30" width="{w - 4}" height="14" rx="10"/></clipPath></defs>'
            + rect(-hw + 2, -30, w - 4, 14, 8, accent, stroke=None) + g(stripes, clip=cid))
    out += rect(-hw, -32, w, 60, 14, "none", sw=4)
    for k, x in enumerate(range(int(-hw) + 30, int(hw) - 20, 44)):
        on = (k + frame_k) % 2 == 0
        out += circle(x, 6, 5, C["ciano"] if on else C["cianoEscuro"], sw=2.5)
        if on:
            out += glow(x, 6, 12, C["ciano"], 0.5)
    return out


def slab(w, cracked):
    hw = w / 2
    d, p = lin([(0, "#a69a9a"), (0.5, "#7d7074"), (1, "#54494f")], 0, 0, 0, 1)
    pts = [(-hw, -38), (-hw * 0.5, -41), (0, -38), (hw * 0.5, -41), (hw, -38), (hw + 4, 0),
           (hw - 10, 36), (hw * 0.3, 44), (-hw * 0.4, 40), (-hw + 8, 34), (-hw - 4, 0)]
    out = d + path(smooth_closed(pts, 0.3), p, sw=4)
    out += path(f"M{-hw + 10},-34 L{hw - 10},-34", stroke="#cfc4c4", sw=5, extra='opacity="0.6"')
    for x, y in ((-hw * 0.6, 4), (-hw * 0.1, 18), (hw * 0.4, 0), (hw * 0.75, 20)):
        out += ellipse(x, y, 9, 5, "#4a3f46", stroke=None, extra='opacity="0.6"')
    if cracked:
        out += path(f"M{n(-hw * 0.2)},-38 L{n(-hw * 0.1)},-10 L{n(-hw * 0.3)},12 L{n(-hw * 0.15)},40",
                    stroke=C["contorno"], sw=4)
        out += path(f"M{n(hw * 0.45)},-38 L{n(hw * 0.35)},-6 L{n(hw * 0.5)},30", stroke=C["contorno"], sw=3.5)
        out += path(f"M{n(-hw * 0.1)},-10 L{n(hw * 0.1)},-2", stroke=C["contorno"], sw=3)
    return out


def deck_plate(w, cracked):
    """The mothership's collapsing deck plate: a hull plate with a teal seam and rivets."""
    hw = w / 2
    p = TEMAS["nave"]
    d, pg = lin([(0, p["claro"]), (0.5, p["medio"]), (1, p["escuro"])], 0, 0, 0, 1)
    out = d + rect(-hw, -38, w, 76, 14, pg, sw=4)
    out += rect(-hw + 8, -34, w - 16, 8, 4, p["topo"], stroke=None)
    out += "".join(circle(x, 14, 5, p["escuro"], stroke=None) for x in (-hw + 24, -hw * 0.3, hw * 0.3, hw - 24))
    if cracked:
        out += path(f"M{n(-hw * 0.15)},-38 L{n(-hw * 0.05)},-8 L{n(-hw * 0.25)},16 L{n(-hw * 0.1)},38",
                    stroke=C["contorno"], sw=4)
        out += path(f"M{n(hw * 0.4)},-38 L{n(hw * 0.3)},0 L{n(hw * 0.45)},30", stroke=C["contorno"], sw=3.5)
    return out


def platform_clips():
    nave = [Frame(560, 144, 280, 48, hover_platform(512, k, C["ouro"])) for k in range(2)]
    elev = [Frame(432, 144, 216, 48, hover_platform(384, k, C["verde"])) for k in range(2)]
    return [Clip("plataforma/nave", nave, fps=4, loop=True, body={"sprite": "plataforma/nave", "w": 4.0, "h": 0.47, "topY": 0.25},
                 note="shuttle: 4 units wide, top surface 0.25 units above the pivot"),
            Clip("plataforma/elevador", elev, fps=4, loop=True, body={"sprite": "plataforma/elevador", "w": 3.0, "h": 0.47, "topY": 0.25},
                 note="slider lift: 3 units wide"),
            still("plataforma/desaba", 400, 112, 200, 56, slab(384, False),
                  note="collapsing ledge, 3 x 0.6 units, top 0.3 units above the pivot"),
            still("plataforma/desabaRachada", 400, 112, 200, 56, slab(384, True)),
            still("plataforma/desaba_nave", 400, 112, 200, 56, deck_plate(384, False),
                  note="the mothership's collapsing deck plate, the ledge's size; used in the nave places"),
            still("plataforma/desaba_naveRachada", 400, 112, 200, 56, deck_plate(384, True))]


# --- meteors -------------------------------------------------------------------------------

def meteor(r, k, seed):
    rng = Rng(seed)
    pts = [(r * rng.uni(0.82, 1.08) * math.cos(a), r * rng.uni(0.82, 1.08) * math.sin(a))
           for a in (2 * math.pi * j / 9 for j in range(9))]
    dt, pt = lin([(0, (C["fogo0"], 0.0)), (0.6, (C["fogo1"], 0.55)), (1, (C["fogo0"], 0.95))],
                 0, 0, 1, 1)
    ln = r * (3.2 + 0.3 * k)
    # the trail streams up and to the left: meteors fall right and down
    trail = path(f"M{n(-r * 0.7)},{n(r * 0.7)} L{n(-ln)},{n(-ln)} L{n(r * 0.7)},{n(-r * 0.7)} Z", pt,
                 stroke=None)
    dr, pr = rad([(0, "#a08c84"), (0.6, "#6e5c58"), (1, "#45383a")], 0.6, 0.6, 0.8)
    rock = (dr + path(smooth_closed(pts, 0.4), pr, sw=3)
            + "".join(circle(rng.uni(-r * 0.5, r * 0.4), rng.uni(-r * 0.5, r * 0.4), r * rng.uni(0.12, 0.22),
                             "#4e3f40", stroke=None, extra='opacity="0.7"') for _ in range(3))
            + path(smooth_closed([(x * 0.9, y * 0.9) for x, y in pts[6:9] + pts[0:1]], 0.4),
                   "none", stroke=C["fogo1"], sw=3, extra='opacity="0.8"'))
    return glow(0, 0, r * 2, C["fogo1"], 0.35) + dt + trail + rock


def meteor_clips():
    out = []
    for m, r in ((1, 22), (2, 32), (3, 44)):
        frames = [Frame(int(r * 5.4), int(r * 5.4), int(r * 5.4 * 0.75), int(r * 5.4 * 0.75),
                        meteor(r, k, m * 7)) for k in range(2)]
        out.append(Clip(f"meteoro{m}/fly", frames, fps=8, loop=True,
                        note="moves right and down; its trail points up-left"))
    return out


def clips():
    return (star_clips() + helmet_clips() + portal_clips() + plant_clips() + platform_clips()
            + meteor_clips())
