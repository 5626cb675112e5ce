"""Props and landmarks of the places, placed in Tiled as decorations (class "enfeite", atlas
"sprites/enfeites_<world>", frame "enfeite/<name>"). One atlas per world holds both its places'.

Every frame says how it looks to a player ("look"): "neutral" props are low, round and matte and
may stand anywhere; "hazard" ones (glowing, sharp, a vent, an arc, lava, a crystal, a mast) and
"pickup" ones belong on back walls (ordem -20 or lower), behind glass or far from the walkable
band; the level checker holds maps to that. Pivots sit at the middle of the prop's foot, so the
map's point goes on the floor under it (a hanging prop's pivot is its top)."""
import math

from paleta import C, TEMAS
from svg import Clip, Frame, circle, ellipse, g, glow, lin, line, path, poly, rect, smooth_closed, n, Rng

U = 128  # pixels per unit


def prop(name, w_u, h_u, svg, look, note="", top=False):
    """A prop w_u x h_u units, drawn with (0, 0) at its foot's middle (or its top's, hanging)."""
    w, h = int(w_u * U), int(h_u * U)
    f = Frame(w, h, w / 2, 0 if top else h, svg)
    c = Clip(f"enfeite/{name}", [f], still=True, note=note)
    c.look = look
    return c


def _grade(x0, y0, w, h, cols, colour, sw=4):
    return "".join(line(x0 + w * k / cols, y0, x0 + w * k / cols, y0 + h, colour, sw) for k in range(cols + 1))


# ------------------------------------------------------------------ Moon

def lua():
    p = TEMAS["lua"]
    # the lander: 6 x 5 units, a deck 2 units up between four legs
    lander = (
        "".join(path(f"M{x},-260 L{x + s * 170},-8", stroke=C["metalEscuro"], sw=14) +
                ellipse(x + s * 176, -8, 34, 8, C["metal"]) for x, s in ((-150, -1), (150, 1)))
        + rect(-230, -300, 460, 60, 10, C["metal"]) + rect(-200, -520, 400, 220, 24, C["ouro"])
        + "".join(line(-200, y, 200, y, C["ouroEscuro"], 4) for y in (-470, -420, -370, -320))
        + rect(-90, -610, 180, 100, 20, C["metalClaro"]) + circle(0, -560, 30, C["visor1"])
        + rect(-40, -240, 80, 200, 6, C["metalEscuro"]) + ellipse(0, -40, 70, 20, C["metal"]))
    beacon = (line(0, 0, 0, -440, C["metal"], 10) + "".join(
        line(-30, y, 30, y - 40, C["metalEscuro"], 5) for y in range(-40, -420, -60))
        + circle(0, -460, 22, C["vermelho"]) + glow(0, -460, 70, C["vermelho"], 0.6))
    dish = (path("M-40,0 L0,-110 L40,0 Z", C["metalEscuro"])
            + g(ellipse(0, 0, 170, 60, C["metalClaro"]) + ellipse(0, 0, 120, 40, C["metal"], stroke=None)
                + line(0, 0, 0, -90, C["metalEscuro"], 6) + circle(0, -96, 10, C["metalEscuro"]),
                t="translate(30 -150) rotate(-28)")
            + ellipse(0, -4, 200, 14, p["escuro"], stroke=None, extra='opacity="0.5"'))
    boulder = path(smooth_closed([(-110, 0), (-90, -70), (-20, -100), (60, -84), (110, -30), (104, 0)]), p["medio"]) \
        + ellipse(-10, -50, 26, 14, p["escuro"], stroke=None, extra='opacity="0.6"')
    return [prop("modulo_pouso", 6, 5, lander, "neutral", "the lander; its deck 2 u up; back layer"),
            prop("farol", 1, 4, beacon, "hazard", "beacon mast; put a blinking luz at its lamp; back wall"),
            prop("antena_caida", 3.4, 2.2, dish, "neutral", "the fallen satellite dish"),
            prop("pedra_lua", 1.8, 0.85, boulder, "neutral")]


# ------------------------------------------------------------------ asteroid base

def asteroide():
    wood, steel = "#8a6a44", C["laranjaEscuro"]
    head = (path("M-240,0 L-140,-880 L140,-880 L240,0", stroke=steel, sw=22)
            + "".join(line(-240 + 100 * (880 - y) / 880 * 0 + (y / 880) * 100, -y, 240 - (y / 880) * 100, -y, steel, 12)
                      for y in (200, 420, 640))
            + circle(0, -900, 80, C["metal"]) + circle(0, -900, 30, C["metalEscuro"])
            + line(0, -900, 0, -360, C["metalEscuro"], 5)
            + rect(-80, -360, 160, 200, 8, "none", stroke=C["metal"], sw=8) + _grade(-80, -360, 160, 200, 4, C["metal"]))
    lamp = (line(0, 0, 0, -120, C["metalEscuro"], 6) + rect(-30, -150, 60, 36, 8, C["metal"])
            + glow(0, -110, 70, C["ouro"], 0.6) + ellipse(0, -114, 22, 6, C["ouroClaro"], stroke=None))
    drill = (rect(-200, -150, 120, 120, 16, C["metal"])
             + poly([(-80, -180), (160, -90), (-80, 0)], C["metalClaro"])
             + "".join(line(-60 + 40 * k, -160 + 14 * k, -60 + 40 * k, -20 - 14 * k, C["metalEscuro"], 6)
                       for k in range(5)))
    stack = "".join(rect(-190 + (k % 2) * 20, -112 * (k + 1), 360, 108, 6, col)
                    + _grade(-170 + (k % 2) * 20, -112 * (k + 1) + 10, 320, 88, 8, _shade(col), 3)
                    for k, col in enumerate(("#8a4a3a", "#3a6a8a", "#6a8a4a")))
    crate = rect(-60, -110, 120, 110, 6, wood) + path("M-60,-110 L60,0 M60,-110 L-60,0", stroke="#5e452c", sw=6)
    return [prop("torre_mina", 4, 7.5, head, "neutral", "headframe with its cage; back layer"),
            prop("lampada", 0.6, 1.3, lamp, "hazard", "work lamp; put a warm luz at its head; back wall"),
            prop("broca", 3, 1.6, drill, "hazard", "the giant drill head; back layer"),
            prop("conteineres", 3.2, 2.8, stack, "neutral", "three stacked containers"),
            prop("caixote", 1, 0.9, crate, "neutral")]


def _shade(colour, t=0.3):
    ca = [int(colour[k:k + 2], 16) for k in (1, 3, 5)]
    return "#" + "".join(f"{int(round(x * (1 - t))):02x}" for x in ca)


# ------------------------------------------------------------------ jungle

def selva():
    stem = (rect(-40, -512, 80, 512, 0, "#2fae7e", stroke=None) + line(-40, -512, -40, 0, C["contorno"], 3.5)
            + line(40, -512, 40, 0, C["contorno"], 3.5) + line(-12, -512, -12, 0, "#5ee08a", 8, 'opacity="0.6"'))
    petals = "".join(
        path(f"M0,-300 Q{n(340 * math.cos(a))},{n(-300 + 340 * math.sin(a))} {n(330 * math.cos(a + 0.5))},"
             f"{n(-300 + 330 * math.sin(a + 0.5))} Z", C["magenta"] if k % 2 else "#ff7ad9")
        for k, a in enumerate(i * 0.785 + 0.2 for i in range(8)))
    bloom = (path("M-50,0 Q-60,-150 0,-170 Q60,-150 50,0 Z", "#2fae7e") + petals
             + circle(0, -300, 150, "#ffb0e8") + circle(0, -300, 110, "#f15bb5", stroke=None)
             + circle(-40, -340, 26, "#ffe0f4", stroke=None, extra='opacity="0.8"'))
    fungi = "".join(path(f"M{x},0 L{x},{-h} ", stroke="#e8d9ff", sw=10) + ellipse(x, -h, r, r * 0.55, "#7dffcf")
                    + glow(x, -h, r * 2.2, "#7dffcf", 0.5) for x, h, r in ((-50, 70, 34), (10, 110, 44), (60, 60, 28)))
    crown = "".join(ellipse(x, y, r, r * 0.6, c) for x, y, r, c in (
        (-420, -260, 260, "#2a7a5a"), (380, -280, 280, "#2a7a5a"), (0, -400, 330, "#2fae7e"),
        (-200, -480, 200, "#3fbf9a"), (220, -500, 210, "#3fbf9a")))
    fern = "".join(path(f"M0,0 Q{n(s * 60)},-90 {n(s * 120)},{n(-70 + abs(s) * 20)}", stroke="#3fbf9a", sw=10)
                   for s in (-1, -0.5, 0.5, 1))
    return [prop("flor_caule", 0.8, 4, stem, "neutral", "a 4-u piece of the great flower's stem; stack them"),
            prop("flor_botao", 6, 5.2, bloom, "neutral", "the great flower's bloom and bulb; on top of the stem"),
            prop("fungos", 1.4, 1.2, fungi, "hazard", "glowing fungi; back wall only"),
            prop("copa", 10, 5, crown, "neutral", "the great tree's crown; back layer"),
            prop("samambaia", 2, 0.8, fern, "neutral")]


# ------------------------------------------------------------------ comet

def gelo():
    p = TEMAS["gelo"]
    tower = (path("M-150,0 C-120,-300 -90,-600 -60,-900 Q0,-960 60,-900 C90,-600 120,-300 150,0 Z", p["claro"])
             + path("M-40,-880 C-20,-600 -60,-300 -30,0", stroke=C["branco"], sw=10, extra='opacity="0.7"')
             + "".join(ellipse(0, -y, 150 - y / 8, 26, p["topo"], stroke=None, extra='opacity="0.8"')
                       for y in (200, 450, 700))
             + ellipse(0, -930, 90, 40, C["branco"], extra='opacity="0.9"'))
    heart = (glow(0, -640, 560, "#7fd8ff", 0.55)
             + poly([(0, -1260), (220, -700), (120, -40), (-120, -40), (-220, -700)], "#7fd8ff")
             + poly([(0, -1260), (60, -700), (0, -40), (-60, -700)], "#c8f4ff", stroke=None)
             + rect(-300, -1280, 600, 1280, 40, "#c8f4ff", stroke="#a9d8f0", sw=6, extra='opacity="0.22"'))
    mound = path(smooth_closed([(-120, 0), (-80, -60), (0, -80), (90, -56), (120, 0)]), p["topo"])
    return [prop("geiser", 3, 7.6, tower, "hazard", "the frozen geyser tower; back layer"),
            prop("coracao", 5, 10, heart, "hazard", "the Heart, a 10-u crystal behind ice; back layer, with a blue luz"),
            prop("monte_neve", 2, 0.7, mound, "neutral")]


# ------------------------------------------------------------------ station

def estacao():
    frame = "#6f7b98"
    window = (rect(-380, -500, 760, 500, 30, frame)
              + rect(-340, -460, 680, 420, 20, "#0c1a3a")
              + circle(120, -200, 170, "#2f7fd6", stroke=None) + circle(60, -250, 60, "#4fb36a", stroke=None)
              + glow(120, -200, 230, "#7fd8ff", 0.35) + line(0, -460, 0, -40, frame, 16))
    shaft = (rect(-120, -760, 240, 760, 10, "#7fd8ff", stroke=frame, sw=8, extra='opacity="0.25"')
             + rect(-128, -770, 256, 30, 6, frame) + rect(-128, -30, 256, 30, 6, frame))
    reactor = (rect(-170, -1280, 340, 1280, 30, "#0c1a3a", stroke=frame, sw=10)
               + rect(-60, -1240, 120, 1200, 40, "#5ff2ff", stroke=None, extra='opacity="0.55"')
               + "".join(path(f"M{-50 + 100 * (k % 2)},{-200 - 180 * k} l40,-50 l-40,-30 l40,-50", stroke=C["branco"],
                              sw=5) for k in range(6))
               + glow(0, -640, 320, "#5ff2ff", 0.4)
               + rect(-170, -1280, 340, 1280, 30, "#c8f4ff", stroke=None, extra='opacity="0.12"'))
    beacon = rect(-30, -40, 60, 40, 6, frame) + circle(0, -56, 22, C["vermelho"]) + glow(0, -56, 70, C["vermelho"], 0.6)
    pipes = "".join(rect(-200, -40 - 50 * k, 400, 36, 18, c) for k, c in enumerate(("#4b5572", "#6f7b98")))
    rail = "".join(line(x, 0, x, -50, "#9aa6c0", 8) for x in (-50, 0, 50)) + line(-60, -50, 60, -50, "#c9d3e6", 8)
    return [prop("janela_terra", 6, 4, window, "neutral", "the Earth window wall; back layer"),
            prop("poco_elevador", 2, 6, shaft, "neutral", "a glass lift shaft; back layer"),
            prop("reator", 3, 10, reactor, "hazard", "the reactor column with arcs, behind glass; back layer"),
            prop("sinal_vermelho", 0.6, 0.8, beacon, "hazard", "a red beacon; put a red luz on it; back wall"),
            prop("canos", 3.2, 0.8, pipes, "neutral", "coolant pipes"),
            prop("corrimao", 1, 0.45, rail, "neutral", "rail posts under half a unit, for floors")]


# ------------------------------------------------------------------ lava

def lava():
    iron = "#5a4a5a"
    crucible = (glow(0, -300, 420, "#ff7a2a", 0.5)
                + path("M-260,-700 L260,-700 L200,-380 L-200,-380 Z", iron)
                + ellipse(0, -700, 260, 40, "#ffb627")
                + path("M200,-420 C260,-380 250,-200 240,0 L200,0 C210,-200 210,-330 170,-400 Z", "#ff7a2a",
                       extra='opacity="0.9"')
                + rect(-340, -760, 680, 760, 30, "#c8f4ff", stroke="#9aa6c0", sw=6, extra='opacity="0.14"'))
    chain = "".join(ellipse(0, 24 + 44 * j, 14, 24, "none", stroke="#3a2f3e", sw=8) for j in range(11))
    rock = path(smooth_closed([(-100, 0), (-80, -60), (0, -84), (80, -60), (100, 0)]), TEMAS["lava"]["claro"])
    return [prop("cadinho", 5.4, 6, crucible, "hazard", "the great crucible pouring, behind a glass wall; back layer"),
            prop("corrente", 0.4, 4, chain, "neutral", "a hanging chain; its pivot is its top", top=True),
            prop("basalto", 1.6, 0.7, rock, "neutral")]


# ------------------------------------------------------------------ mothership

def nave():
    p = TEMAS["nave"]
    beam = (path("M-60,-1280 L60,-1280 L150,0 L-150,0 Z", "#7dffe0", stroke=None, extra='opacity="0.3"')
            + path("M-20,-1280 L20,-1280 L50,0 L-50,0 Z", "#e0fff8", stroke=None, extra='opacity="0.35"')
            + ellipse(0, -1270, 90, 24, p["claro"]) + ellipse(0, 0, 160, 20, "#7dffe0", stroke=None,
                                                             extra='opacity="0.4"'))
    fighter = (path("M-250,-80 Q0,-260 250,-80 Q0,-30 -250,-80 Z", p["medio"])
               + ellipse(0, -140, 70, 34, "#7dffe0") + path("M-130,-60 L-160,0 M130,-60 L160,0", stroke=p["escuro"], sw=12))
    cell = (rect(-250, -380, 500, 380, 16, p["escuro"]) + _grade(-230, -360, 460, 340, 8, p["claro"], 10))
    orb = (glow(0, -260, 300, "#c9a3ff", 0.55) + circle(0, -260, 150, "#c9a3ff")
           + circle(-40, -300, 50, "#f4eaff", stroke=None, extra='opacity="0.8"')
           + circle(0, -260, 240, "none", stroke="#7dffe0", sw=6, extra='opacity="0.5"')
           + rect(-240, -40, 480, 40, 10, p["medio"]))
    door = (rect(-380, -640, 760, 640, 40, p["escuro"]) + rect(-320, -580, 640, 580, 20, C["ceu0"])
            + "".join(circle(x, y, 2.5, C["branco"], stroke=None) for x, y in ((-250, -500), (-100, -420), (200, -530),
                                                                               (260, -300), (-200, -250)))
            + g(circle(0, 0, 300, "#2f7fd6", stroke=None) + circle(-80, -120, 90, "#4fb36a", stroke=None),
                t="translate(60 -40)")
            + rect(-380, -640, 760, 640, 40, "none", stroke=p["claro"], sw=12))
    lamp = rect(-20, -30, 40, 30, 8, p["medio"]) + glow(0, -36, 50, "#7dffe0", 0.6) + circle(0, -36, 12, "#7dffe0")
    pod = path(smooth_closed([(-70, 0), (-60, -70), (0, -96), (60, -70), (70, 0)]), p["medio"]) \
        + ellipse(0, -56, 30, 14, p["escuro"], stroke=None)
    return [prop("raio_trator", 2.4, 10, beam, "hazard", "the tractor beam's light column; back layer"),
            prop("caca_alien", 4, 2.2, fighter, "neutral", "a parked alien fighter; back layer"),
            prop("cela", 4, 3, cell, "neutral", "the brig cell's bars; back layer"),
            prop("orbe", 4, 4.6, orb, "hazard", "the core orb behind its force field; back layer"),
            prop("porta_hangar", 6, 5, door, "neutral", "the open hangar door onto space, Earth rising; back layer"),
            prop("luz_casco", 0.5, 0.6, lamp, "hazard", "a hull lamp; put a teal luz on it; back wall"),
            prop("casulo", 1.2, 0.8, pod, "neutral")]


MUNDOS = {"lua": lua, "asteroide": asteroide, "selva": selva, "gelo": gelo, "estacao": estacao, "lava": lava,
          "nave": nave}
