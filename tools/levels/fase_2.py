"""Level 2, the Moon's crater fields: star plants, craters crossed with the double jump, walkers
shot across them from the near rim.

The one-time draft of levels/Fase_2.tmj: the map is the level designer's (edited and saved in
Tiled); this script stays as the record of the sketch. Running it writes a fresh draft to the
file given (python3 tools/levels/fase_2.py OUT); without OUT it overwrites levels/Fase_2.tmj and
every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map. The plain
ground stands at sketch height 4 for the first screens and 3 from the star-plant roof on.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 188, 32
DX, DY = 11, 4  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "lua")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the wall behind the start
    (1, 40, 4),        # the landing pad, then a low roof over the path (below)
    (40, 43, 2),       # crater 1, 4 wide ...
    (43, 44, 3),       # ... with a step to walk out
    (44, 51, 4),       # rim: walker A
    (51, 54, 2),       # crater 2, 4 wide, a star on its floor
    (54, 55, 3),
    (55, 61, 4),       # rim: walker B
    (61, 63, 3),       # a dip where walker B's patrol turns
    (63, 87, 4),       # the plain, a second roof over it
    (87, 90, 2),       # crater 3, 4 wide
    (90, 91, 3),
    (91, 97, 4),       # rim: walker D, the helmet above crater 3
    (97, 103, 2),      # the wide crater: a landing ...
    (103, 104, 1),     # ... a notch where the patrol turns ...
    (104, 111, 2),     # ... walker C's floor ...
    (111, 112, 1),     # ... another notch ...
    (112, 114, 2),     # ... and the foot of the far wall, 2 high
    (114, 122, 4),
    (122, 124, 2),     # three small craters in a row: 3 wide ...
    (124, 125, 3),
    (125, 129, 4),
    (129, 131, 2),     # ... 3 wide ...
    (131, 132, 3),
    (132, 136, 4),
    (136, 140, 2),     # ... and 5 wide
    (140, 141, 3),
    (141, 160, 4),     # the victory run ...
    (160, 163, 5),     # ... to the portal on its plinth
    (163, 166, 4),
    (166, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top + DY)

# Roofs over the path, 3 above the floor: the first hides a star plant that must be shot, the
# second has one in front (a step up onto the roof and its star) and one inside.
m.fill(24 + DX, 34 + DX, 7 + DY, 9 + DY)
m.fill(71 + DX, 79 + DX, 7 + DY, 9 + DY)

# Decoration on the surfaces (1 rocks, 2 a flag, 3 an antenna, 4 more rocks).
for x, y, which in [(2, 4, 2), (6, 4, 1), (15, 4, 4), (36, 4, 1), (46, 4, 4), (60, 4, 1),
                    (65, 4, 4), (82, 4, 1), (92, 4, 4), (99, 2, 1), (116, 4, 4), (127, 4, 1),
                    (134, 4, 4), (145, 4, 1), (151, 4, 4), (156, 4, 1), (164, 4, 3), (29, 9, 4),
                    (75, 9, 1)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
add("estrela", 10.0, 6.6, "estrela1")           # path: the first hop
add("estrela", 48.6, 9.2, "estrela2")           # off path: a double jump straight up from rim A
add("estrela", 52.8, 3.0, "estrela3")           # off path: on the floor of crater 2
add("estrela", 76.5, 9.8, "estrela4")           # off path: on the second roof, up the plant
add("estrela", 106.0, 6.9, "estrela5")          # off path: over walker C's floor
add("estrela", 123.7, 6.9, "estrela6")          # path: the apex of each small crater's hop
add("estrela", 130.7, 6.9, "estrela7")
add("estrela", 139.8, 9.0, "estrela8")
add("capacete", 91.0, 9.0, "capacete")
add("plantaComEstrelas", 25.5, 4.0, "planta1")
add("plantaComEstrelas", 68.8, 4.0, "planta2")
add("plantaComEstrelas", 73.5, 4.0, "planta3")
add("inimigo1", 45.5, 4.0, "inimigoA", vida=30.0, isRight=True, zonaLargura=8.0, zonaAltura=3.0)
add("inimigo1", 59.5, 4.0, "inimigoB", vida=30.0, isRight=True, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 94.0, 4.0, "inimigoD", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 107.5, 2.0, "inimigoC", vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
add("portal", 161.5, 5.0, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_2.tmj")
m.write(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out), nivel=2)
