"""Level 8, the jungle canopy at night: shuttles, jump plants, flyers and spitters together.

The one-time draft of levels/Fase_8.tmj: the map is the level designer's from then on (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_8.py OUT); without OUT it overwrites
levels/Fase_8.tmj and every edit made in Tiled since.
Positions are written as on the sketch and moved by (DX, DY) into the map, as in level 1. The
forest floor stands at sketch height 4; the canopy branches at 8.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 250, 32
DX, DY = 11, 4  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "selva")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the trunk behind the start
    (1, 10, 4),       # the landing glade
    (10, 14, 5),      # a root: the first jump, star 1 over it
    (14, 22, 4),
    (22, 33, 1),      # a trough under shuttle 1 ...
    (33, 35, 2),      # ... with a step out
    (35, 52, 4),      # star plant 1 closes the hollow log (42..50)
    (52, 55, 2),      # trough
    (55, 63, 4),      # walker A
    (63, 72, 3),      # the first jump plant's hollow, capped
    (72, 90, 8),      # branch A: flyer 1 comes over the gap; star plant 3 in its capped end
    (90, 93, 6),      # the canopy gap ...
    (93, 94, 7),      # ... with a step out
    (94, 112, 8),     # branch B under spitter 2's high perch; flyer 2 over its end
    (112, 120, 4),    # back down on the forest floor
    (120, 123, 2),    # trough
    (123, 131, 4),    # walker B
    (131, 134, 2),    # trough
    (134, 138, 4),    # jump plant 2 ...
    (138, 143, 9),    # ... up to the helmet's ledge
    (143, 160, 5),    # star plant 2 closes the second hollow log (154..160)
    (160, 161, 1),    # the trough under shuttle 2: a turn notch ...
    (161, 172, 2),    # ... walker D on its floor ...
    (172, 173, 1),    # ... a turn notch
    (173, 186, 3),    # spitter 1's perch over the far ledge
    (186, 189, 1),    # trough
    (189, 197, 3),    # walker C
    (197, 212, 2),    # a step down: flyer 3, then jump plant 3 under the portal tree
    (212, 223, 7),    # the portal tree: the victory run ...
    (223, 226, 8),    # ... to the portal's plinth
    (226, 227, 7),
    (227, WIDTH - DX, HEIGHT - DY),  # the trunk behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top + DY)


def fill(x0, x1, y0, y1):
    m.fill(x0 + DX, x1 + DX, y0 + DY, y1 + DY)


fill(42, 50, 7, 9)     # hollow log 1: a 3-high tunnel
fill(65, 77, 11, 13)   # the canopy over jump plant 1 and branch A's start
fill(108, 112, 10, 11)  # spitter 2's branch, 2 over branch B
fill(132, 142, 12, 14)  # the canopy over jump plant 2
fill(154, 160, 8, 10)  # hollow log 2
fill(175, 179, 6, 7)   # spitter 1's branch, 3 over the far ledge
fill(205, 216, 10, 12)  # the canopy over jump plant 3

# Decoration (1 flowers, 2 ferns, 3 a glowing mushroom, 4 vines).
for x, y, which in [(2, 4, 2), (5, 4, 3), (8, 4, 1), (16, 4, 3), (20, 4, 2), (36, 4, 3), (40, 4, 1),
                    (51, 4, 3), (57, 4, 2), (62, 4, 3), (64, 3, 1), (68, 3, 3), (79, 8, 3),
                    (84, 8, 2), (89, 8, 3), (95, 8, 3), (99, 8, 1), (104, 8, 2), (113, 4, 3),
                    (118, 4, 1), (124, 4, 2), (135, 4, 3), (139, 9, 3), (145, 5, 2), (149, 5, 3),
                    (152, 5, 1), (159, 5, 3), (174, 3, 3), (181, 3, 2), (185, 3, 3), (190, 3, 1),
                    (196, 3, 3), (201, 2, 2), (204, 2, 3), (214, 7, 3), (217, 7, 1),
                    (220, 7, 3), (226, 7, 2)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
add("estrela", 11.5, 6.8, "estrela1")
add("estrela", 30.5, 3.9, "estrela2")
add("estrela", 48.5, 5.0, "estrela3")
add("estrela", 56.0, 9.2, "estrela4")
add("estrela", 66.5, 8.6, "estrela5")
add("estrela", 92.0, 12.5, "estrela6")
add("estrela", 124.0, 9.4, "estrela7")
add("estrela", 137.0, 10.8, "estrela8")
add("estrela", 146.8, 14.1, "estrela9")
add("estrela", 177.0, 3.8, "estrela10")
add("estrela", 189.5, 8.1, "estrela11")
add("capacete", 140.5, 9.45, "capacete")
add("movePlataformaHorizontal", 28.5, 3, "nave1")
add("movePlataformaHorizontal", 166.5, 4, "nave2")
add("plantaComEstrelas", 46, 4, "plantaA")
add("plantaComEstrelas", 76, 8, "plantaB")
add("plantaComEstrelas", 157, 5, "plantaC")
add("pulaPlanta", 71, 3, "pulaPlantaA")
add("pulaPlanta", 137, 4, "pulaPlantaB")
add("pulaPlanta", 211, 2, "pulaPlantaC")
add("inimigo1", 59, 4, "inimigoA", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 127, 4, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 193, 3, "inimigoC", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 166.5, 2, "inimigoD", vida=30.0, zonaLargura=12.0, zonaAltura=3.0)
add("inimigoSegue", 99.5, 8.76, "voadorA")
add("inimigoSegue", 112.5, 8.76, "voadorB")
add("inimigoSegue", 209, 2.76, "voadorC")
add("spawnAtackMonstro", 177, 7, "cuspidorA", timeInterval=2.5)
add("spawnAtackMonstro", 110, 11, "cuspidorB", timeInterval=2.5)
add("portal", 224.5, 8, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_8.tmj")
m.write(sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out), nivel=8, luz_global=0.75)
