"""Level 11, the lava planet's basalt flats: reading fire lines, low ones to jump, high ones to
walk under.

The one-time draft of levels/Fase_11.tmj: the map is the level designer's once written (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_11.py OUT); without OUT it overwrites
levels/Fase_11.tmj and every edit made in Tiled since.

A low spitter on the flats; a high one on a basalt mesa, walked under through the mesa's tunnel
and then shut down from behind, with a low one after it; three shuttles across the troughs under
the gauntlet's two high lines; the climb behind the gauntlet; a jump plant up to the portal.
Lava is only in the sky and the background. Positions are world units (x from the map's left
edge, y up from its bottom).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 310, 32

m = Mapa(WIDTH, HEIGHT, "lava")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (0, 12, HEIGHT),   # the wall behind the start
    (12, 20, 6),       # the flats: a calm start
    (20, 24, 7),       # a basalt rock, star 1 over it
    (24, 56, 6),       # spitter A's low line
    (56, 58, 4),       # trough
    (58, 66, 6),       # walker A patrols here
    (66, 68, 4),       # trough
    (68, 78, 6),       # flyer A, under spitter B's high line
    (78, 88, 10),      # the mesa, spitter B on its edge, star 9 behind it ...
    (88, 94, 9),       # ... and its back step; a tunnel runs under both
    (94, 100, 6),
    (100, 103, 7),     # a basalt boulder that stops spitter C's fireballs
    (103, 120, 6),     # spitter C's low line
    (120, 122, 4),
    (122, 130, 6),     # walker B patrols here; star 8 over it
    (130, 132, 4),
    (132, 137, 6),     # the near bank, helmet 1 ...
    (137, 140, 7),     # ... and the step the shuttles are boarded from
    (140, 153, 3),     # trough 1, shuttle A
    (153, 156, 6),     # island 1
    (156, 159, 7),
    (159, 172, 3),     # trough 2, shuttle B
    (172, 175, 6),     # island 2, helmet 2
    (175, 178, 7),
    (178, 191, 3),     # trough 3, shuttle C, under the gauntlet's high lines
    (191, 197, 6),     # the far bank
    (197, 215, 10),    # the gauntlet's ridge, spitters D and E on it ...
    (215, 221, 9),     # ... and its back step; a tunnel runs under both
    (221, 234, 6),
    (234, 236, 4),
    (236, 244, 6),     # walker C patrols here
    (244, 246, 4),
    (246, 264, 6),     # flyer B
    (264, 266, 4),
    (266, 274, 6),     # walker D patrols here; star 11 over it
    (274, 276, 4),
    (276, 284, 6),     # the jump plant against the portal mesa's face
    (284, 299, 11),    # the portal mesa
    (299, WIDTH, HEIGHT),  # the wall behind the portal
]:
    m.ground(x0, x1, top)

m.fill(78, 94, 6, 8, solid=False)     # the tunnel under the mesa, 2 high
m.fill(197, 221, 6, 8, solid=False)   # the tunnel under the gauntlet
m.fill(278, 299, 14, HEIGHT)          # a basalt overhang out of the end wall, capping the plant's throw 3 over the mesa

# Dark basalt behind the air of the troughs (fading out at the flats' level) and the tunnels, so
# they read as pits and passages in the rock, not holes into the sky.
PAREDE, PAREDE_N = 24, 25
for x in range(WIDTH):
    for y in range(0, 8):
        if m.solid[m._row(y)][x]:
            continue
        tunel = 78 <= x < 94 or 197 <= x < 221
        if tunel or y < 6:
            m.deco[m._row(y)][x] = PAREDE if tunel or y < 5 else PAREDE_N

# Decoration (1 basalt, 2 dark crystals, 3 a smoke vent, 4 a dead tree), never on a path's
# hazard: nothing here hurts.
for x, y, which in [(14, 6, 4), (28, 6, 1), (35, 6, 3), (41, 6, 2), (61, 6, 1), (70, 6, 4),
                    (81, 10, 2), (86, 10, 1), (97, 6, 3), (106, 6, 1), (117, 6, 2), (126, 6, 1),
                    (133, 6, 3), (154, 6, 2), (173, 6, 1), (192, 6, 3), (206, 10, 2), (212, 10, 1),
                    (224, 6, 4), (230, 6, 1), (240, 6, 2), (250, 6, 3), (255, 6, 1), (262, 6, 4),
                    (270, 6, 1), (279, 6, 2), (287, 11, 1), (292, 11, 3), (298, 11, 4)]:
    m.decorate(x, y, which)

m.add("astronauta", 15, 6.76)
# Stars: on the path (1-3, 5, 7, 10), off it (4, 6, 8, 9, 11, 12: the double jumps, the
# mesa and the gauntlet's ridge, both climbed from behind).
m.add("estrela", 20.8, 9.6, "estrela1")
m.add("estrela", 155.2, 6.9, "estrela2")       # island 1
m.add("estrela", 174.2, 6.9, "estrela3")     # island 2
m.add("estrela", 220, 11.0, "estrela4")      # on the climb behind the gauntlet
m.add("estrela", 193.5, 6.9, "estrela5")     # the far bank
m.add("estrela", 211, 10.9, "estrela6")      # on the gauntlet's ridge
m.add("estrela", 57.6, 9.0, "estrela7")      # over the first trough's jump
m.add("estrela", 123.8, 11.2, "estrela8")
m.add("estrela", 84, 10.9, "estrela9")       # behind spitter B
m.add("estrela", 235.6, 9.0, "estrela10")    # over the trough's jump
m.add("estrela", 267.8, 11.2, "estrela11")
m.add("estrela", 200.5, 10.9, "estrela12")   # behind spitter D
m.add("capacete", 135, 7.0, "capacete1")     # before the shuttles
m.add("capacete", 176.5, 9.0, "capacete2")     # before the gauntlet, over the boarding step

m.add("spawnAtackMonstro", 52, 6, "cuspidorA", timeInterval=2.0)   # low
m.add("spawnAtackMonstro", 79, 10, "cuspidorB", timeInterval=2.0)  # high, over the walkway
m.add("spawnAtackMonstro", 114, 6, "cuspidorC", timeInterval=2.0)  # low
m.add("spawnAtackMonstro", 198, 10, "cuspidorD", timeInterval=2.0)  # the gauntlet: high over
m.add("spawnAtackMonstro", 203, 10, "cuspidorE", timeInterval=2.0)  # the shuttles
m.add("inimigo1", 62, 6, "inimigoA", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 126, 6, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 240, 6, "inimigoC", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 270, 6, "inimigoD", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigoSegue", 76, 6.76, "voadorA")
m.add("inimigoSegue", 258, 6.76, "voadorB")
m.add("movePlataformaHorizontal", 146.5, 6, "naveA")
m.add("movePlataformaHorizontal", 165.5, 6, "naveB")
m.add("movePlataformaHorizontal", 184.5, 6, "naveC")
m.add("pulaPlanta", 283, 6, "pulaPlanta")
m.add("portal", 295, 11, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_11.tmj")
m.write(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out), nivel=11)
