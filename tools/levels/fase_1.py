"""Level 1, the Moon's landing site: run, jump, double jump, shoot, stars, a helmet, the portal.

The one-time draft of levels/Fase_1.tmj: the map has been the level designer's since (edited in
Tiled); this script stays as the record of the sketch. Running it writes a fresh draft to the
file given (python3 tools/levels/fase_1.py OUT); without OUT it overwrites levels/Fase_1.tmj and
every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map: thick rock
at both ends and below keeps the camera's view inside the map. The plain ground stands at
sketch height 4.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 133, 32
DX, DY = 11, 4  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "lua")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the wall behind the start
    (1, 10, 4),       # the landing pad
    (10, 14, 5),      # a 1-u rock: the first jump, star 1 over it
    (14, 18, 4),
    (18, 19, 2),      # first trough, 2 deep ...
    (19, 20, 3),      # ... with a step to walk out
    (20, 29, 4),
    (29, 36, 7),      # a 3-u cliff: the double jump, star 2 at its apex
    (36, 38, 5),      # trough
    (38, 44, 7),      # walker A patrols here (one shot)
    (44, 50, 5),      # a rest below
    (50, 52, 3),      # trough
    (52, 58, 5),      # walker B patrols here (three shots); star 3 behind it, star 5 high above
    (58, 67, 4),
    (67, 73, 6),      # a mesa with the helmet; star 4 at the top of a double jump off it
    (73, 84, 4),
    (84, 86, 2),      # trough
    (86, 92, 4),      # walker C patrols here (three shots)
    (92, 105, 3),     # the victory run ...
    (105, 108, 4),    # ... to the portal on its plinth
    (108, 110, 3),
    (110, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top + DY)

# Decoration on the surfaces (1 rocks, 2 a flag, 3 an antenna, 4 more rocks).
for x, y, which in [(2, 4, 2), (7, 4, 1), (16, 4, 4), (24, 4, 1), (33, 7, 4), (49, 5, 1),
                    (63, 4, 4), (76, 4, 1), (96, 3, 4), (101, 3, 1), (109, 3, 3)]:
    m.decorate(x + DX, y + DY, which)



def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
add("estrela", 11.5, 6.8, "estrela1")
add("estrela", 30.0, 9.5, "estrela2")
add("estrela", 57.4, 6.0, "estrela3")
add("estrela", 76.4, 11.3, "estrela4")
add("estrela", 53.7, 10.3, "estrela5")
add("capacete", 71.3, 6.45, "capacete")
add("inimigo1", 41, 7, "inimigoA", zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 55, 5, "inimigoB", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 89, 4, "inimigoC", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("portal", 106.5, 4, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_1.tmj")
m.write(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out), nivel=1)
