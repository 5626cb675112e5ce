"""Level 4, the asteroid mining base: riding, boarding and hopping between cargo shuttles.

The one-time draft of levels/Fase_4.tmj: the map is the level designer's from then on (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_4.py OUT); without OUT it overwrites
levels/Fase_4.tmj and every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map: thick rock
at both ends and below keeps the camera's view inside the map. The base floor stands at sketch
height 4; the shuttles ride 1 below their boarding ledges.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 216, 32
DX, DY = 11, 6  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "asteroide")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT - DY),  # the wall behind the start
    (1, 20, 4),       # the landing pad; star 1 over a hop, a high star over the lamp
    (20, 33, 2),      # a harmless 2-deep trough under shuttle 1
    (33, 38, 4),      # the landing
    (38, 40, 2),      # a notch of a trough ...
    (40, 48, 4),      # ... and walker A's girder deck (three shots)
    (48, 49, 0),      # the deep trough: a turn notch,
    (49, 59, 1),      # walker B's floor, 3 below the decks, under shuttle 2,
    (59, 60, 0),      # another turn notch
    (60, 61, 2),      # and a step out
    (61, 84, 4),      # the rest deck: the helmet, a high star, the first star-plant gate
    (84, 109, 1),     # the wide trough of the shuttle pair
    (109, 124, 4),    # the landing and a rest
    (124, 126, 2),    # a notch
    (126, 136, 4),    # walker C's deck (three shots); a high star over it
    (136, 138, 2),    # a notch
    (138, 143, 5),    # the girder stairs, 1 up each ...
    (143, 152, 6),    # ... a high star over the middle one ...
    (152, 156, 7),
    (156, 158, 5),    # a notch
    (158, 166, 7),    # walker D's deck (three shots)
    (166, 168, 5),    # a notch
    (168, 189, 7),    # the gate, then the victory run ...
    (189, 193, 8),    # ... to the portal on its plinth
    (193, 194, 7),
    (194, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top + DY)

# Star-plant gates: 3-high tunnels (a plant stands in each).
for x0, x1, floor in [(70, 76, 4), (172, 178, 7)]:
    m.fill(x0 + DX, x1 + DX, floor + 3 + DY, HEIGHT)

# Decoration on the surfaces (1 a girder, 2 a girder tower, 3 a crate, 4 a lamp).
for x, y, which in [(2, 4, 2), (6, 4, 1), (14, 4, 4), (35, 4, 1), (44, 4, 4), (64, 4, 1),
                    (80, 4, 3), (112, 4, 1), (121, 4, 4), (131, 4, 1), (154, 7, 4),
                    (161, 7, 1), (170, 7, 4), (181, 7, 1), (186, 7, 4), (190, 8, 2)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
add("estrela", 7.5, 6.5, "estrela1")            # a hop on the pad
add("estrela", 42.0, 8.4, "estrela2")           # off path: a double jump over the notch
add("estrela", 28.5, 3.9, "estrela3")           # carried through it on shuttle 1
add("estrela", 60.3, 6.0, "estrela4")           # at shuttle 2's far swing, on the jump off
add("estrela", 65.6, 8.4, "estrela5")           # off path: a double jump on the rest deck
add("estrela", 97.0, 5.6, "estrela6")           # the hop between the shuttle pair
add("estrela", 128.0, 8.4, "estrela7")          # off path: over walker C's notch
add("estrela", 145.9, 9.4, "estrela8")          # off path: over the middle stair
add("estrela", 75.0, 4.8, "estrela9")           # behind the first gate's plant
add("capacete", 80.0, 4.7, "capacete")
add("inimigo1", 44, 4, "inimigoA", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 54, 1, "inimigoB", vida=30.0, zonaLargura=11.0, zonaAltura=3.0)
add("inimigo1", 131, 4, "inimigoC", vida=30.0, zonaLargura=11.0, zonaAltura=3.0)
add("inimigo1", 162, 7, "inimigoD", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("plantaComEstrelas", 73.5, 4, "planta1")
add("plantaComEstrelas", 175, 7, "planta2")
# Shuttles: tops 1 below the decks, ends 0.5 short of them. nave1 swings 22.5..30.5, nave2
# 50.5..58.5; the pair starts 12 apart toward each other and their inner ends meet at 96.5
# every 5.33 s (t = 1.33, 6.67, 12.0, ...).
add("movePlataformaHorizontal", 26.5, 3, "nave1")
add("movePlataformaHorizontal", 54.5, 3, "nave2", isRight=False)
add("movePlataformaHorizontal", 90.5, 3, "nave3", isRight=False)
add("movePlataformaHorizontal", 102.5, 3, "nave4")
add("portal", 191.0, 8, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_4.tmj")
m.write(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out), nivel=4)
