"""Level 5, the asteroid outpost's open hangars: flying monsters met level, shot from the floor
and from a shuttle, and a hangar wall that hides a room.

The one-time draft of levels/Fase_5.tmj: the map is the level designer's from then on (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_5.py OUT); without OUT it overwrites
levels/Fase_5.tmj and every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map: thick rock
at both ends and below keeps the camera's view inside the map. The base floor stands at sketch
height 4.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 213, 32
DX, DY = 11, 6  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "asteroide")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT - DY),  # the wall behind the start
    (1, 50, 4),       # the landing pad and the first hangar: flyer A comes level
    (50, 52, 2),      # a notch
    (52, 62, 4),      # walker A's deck, flyer B over it
    (62, 64, 2),      # a notch
    (64, 84, 4),      # the first star-plant gate, star behind it, the helmet
    (84, 97, 1),      # a 3-deep trough under the shuttle; flyer C meets the ride
    (97, 112, 4),     # the landing and a rest
    (112, 114, 2),    # a notch
    (114, 124, 4),    # walker B's deck
    (124, 126, 2),    # a notch
    (126, 136, 4),    # walker C's deck
    (136, 138, 2),    # a notch
    (138, 186, 4),    # the second gate, the hangar wall with its room, the victory run ...
    (186, 190, 5),    # ... to the portal on its plinth
    (190, 191, 4),
    (191, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top + DY)

# A roof over the first hangar; the star-plant gates, 3-high tunnels.
for x0, x1, y0 in [(20, 48, 11), (74, 80, 7), (140, 146, 7)]:
    m.fill(x0 + DX, x1 + DX, y0 + DY, HEIGHT)
# The hangar wall: 3 high, with a room through it behind covers on both faces.
m.fill(150 + DX, 160 + DX, 4 + DY, 7 + DY)
m.sala(150 + DX, 160 + DX, 4 + DY, 6 + DY, "sala1")
# Dark back wall inside the room (parede, never solid), and a cracked top over it as the hint.
PAREDE, SOLO_N_RACHADO = 24, 23
for x in range(150, 160):
    for y in (4, 5):
        m.deco[m._row(y + DY)][x + DX] = PAREDE

# Decoration on the surfaces (1 a girder, 2 a girder tower, 3 a crate, 4 a lamp).
for x, y, which in [(2, 4, 1), (9, 4, 4), (15, 4, 2), (21, 4, 4), (30, 4, 1), (39, 4, 4),
                    (47, 4, 4), (58, 4, 2), (66, 4, 1), (83, 4, 4), (101, 4, 1), (108, 4, 4),
                    (119, 4, 2), (131, 4, 1), (148, 4, 4), (163, 4, 2), (170, 4, 1),
                    (176, 4, 4), (189, 5, 4)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
add("estrela", 8.5, 6.5, "estrela1")            # a hop on the pad
add("estrela", 24.5, 8.4, "estrela2")           # off path: a double jump under the hangar roof
add("estrela", 51.8, 6.5, "estrela3")           # the hop onto walker A's deck
add("estrela", 66.0, 8.4, "estrela4")           # off path: a double jump over the next notch
add("estrela", 79.0, 4.8, "estrela5")           # behind the first gate's plant
add("estrela", 92.0, 3.9, "estrela6")           # carried through it on the shuttle
add("estrela", 113.3, 6.5, "estrela7")          # the hop onto walker B's deck
add("estrela", 128.0, 8.4, "estrela8")          # off path: a double jump onto walker C's deck
add("estrela", 153.0, 4.8, "estrela9")          # in the room behind the hangar wall ...
add("estrela", 157.0, 4.8, "estrela10")         # ... two of them
add("capacete", 82.0, 4.7, "capacete")
add("inimigoSegue", 36, 4.76, "voadorA")
add("inimigoSegue", 60, 4.76, "voadorB")
add("inimigoSegue", 96, 3.9, "voadorC")
add("inimigo1", 57, 4, "inimigoA", vida=30.0, zonaLargura=11.0, zonaAltura=3.0)
add("inimigo1", 119, 4, "inimigoB", vida=30.0, zonaLargura=11.0, zonaAltura=3.0)
add("inimigo1", 131, 4, "inimigoC", vida=30.0, zonaLargura=11.0, zonaAltura=3.0)
add("plantaComEstrelas", 77, 4, "planta1")
add("plantaComEstrelas", 143, 4, "planta2")
# The shuttle: top 1 below the decks, swinging 86.5..94.5, its ends 0.5 short of them.
add("movePlataformaHorizontal", 90.5, 3, "nave1", isRight=False)
add("portal", 188.0, 5, "portal")


def rachar(path):
    """The hint: one cracked surface tile on the hangar wall's top, over the room."""
    import json
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    chao = next(layer for layer in doc["layers"] if layer["name"] == "chao")
    chao["data"][m._row(6 + DY) * WIDTH + 155 + DX] = SOLO_N_RACHADO + 1
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_5.tmj")
target = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out)
m.write(target, nivel=5, luz_global=1.0)
rachar(target)
