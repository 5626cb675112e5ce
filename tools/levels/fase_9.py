"""Level 9, the ice comet's surface: weighted lifts down crevasses into the ice caves and back up.

The one-time draft of levels/Fase_9.tmj: the map is the level designer's from then on (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_9.py OUT); without OUT it overwrites
levels/Fase_9.tmj and every edit made in Tiled since.
Positions are written as on the sketch and moved by DX into the map (heights are the map's):
the comet's surface stands at 18, the ice cave's floor at 9, the ridge at 18.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 241, 32
DX = 11  # the sketch's origin in the map

m = Mapa(WIDTH, HEIGHT, "gelo")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the ice wall behind the start
    (1, 10, 18),      # the landing site
    (10, 13, 19),     # a snow mound: the first jump, star 1 over it
    (13, 22, 18),
    (22, 30, 14),     # a 4-deep crevasse: lift 1 down to star 2 ...
    (30, 42, 17),     # ... and a double jump out
    (42, 45, 15),     # trough
    (45, 53, 17),     # walker A
    (53, 56, 15),     # trough
    (56, 62, 17),     # star plant A closes an ice arch (58..62)
    (62, 74, 9),      # lift 2's shaft, 8 down into the ice cave; flyer A waits in the cave
    (74, 77, 7),      # trough
    (77, 85, 9),      # walker B
    (85, 88, 7),      # trough
    (88, 112, 9),     # the cave, under spitter A's high shelf; the helmet
    (112, 122, 12),   # the cave's first stair
    (122, 132, 15),   # the second stair
    (132, 142, 18),   # the ridge
    (142, 145, 16),   # trough
    (145, 153, 18),   # walker C
    (153, 156, 16),   # trough
    (156, 180, 18),   # flyer B; star plant B closes an ice arch (171..177)
    (180, 183, 16),   # trough
    (183, 191, 18),   # walker D
    (191, 214, 17),   # a step down under spitter B's branch: the victory run ...
    (214, 217, 18),   # ... to the portal's plinth
    (217, 219, 17),
    (219, WIDTH - DX, HEIGHT),  # the ice wall behind the portal
]:
    m.ground(x0 + DX, x1 + DX, top)


def fill(x0, x1, y0, y1):
    m.fill(x0 + DX, x1 + DX, y0, y1)


fill(58, 62, 20, 22)    # ice arch A: a 3-high tunnel
fill(62, 112, 21, HEIGHT)  # the ice cave's roof
fill(100, 104, 11, 12)  # spitter A's shelf, 2 over the cave's floor
fill(171, 177, 21, 23)  # ice arch B
fill(195, 199, 20, 21)  # spitter B's branch of ice, 3 over the run
m.sala(-5 + DX, 1 + DX, 18, 20, "salaSecreta")  # a room in the ice wall behind the start

# Decoration (1 crystals, 2 a snow mound, 3 a gas jet, 4 icicles).
for x, y, which in [(2, 18, 2), (6, 18, 1), (16, 18, 3), (20, 18, 1), (27, 14, 1), (33, 17, 2),
                    (38, 17, 1), (47, 17, 2), (52, 17, 1), (66, 9, 1), (70, 9, 3), (79, 9, 2),
                    (90, 9, 1), (96, 9, 3), (107, 9, 2), (110, 9, 1), (124, 15, 1), (135, 18, 3),
                    (139, 18, 1), (148, 18, 2), (159, 18, 1), (164, 18, 3), (179, 18, 1),
                    (186, 18, 2), (193, 17, 1), (203, 17, 3), (208, 17, 1), (212, 17, 2),
                    (218, 17, 1)]:
    m.decorate(x + DX, y, which)
for x in (68, 76, 84, 92, 98, 106):  # icicles under the cave's roof
    m.decorate(x + DX, 20, 4)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y, name, **properties)


add("astronauta", 3, 18.76)
add("estrela", 11.5, 20.8, "estrela1")
add("estrela", 25.3, 14.8, "estrela2")
add("estrela", 29.3, 19.3, "estrela3")
add("estrela", 61.0, 17.8, "estrela4")
add("estrela", 77.9, 14.4, "estrela5")
add("estrela", -3.5, 18.8, "estrela6")
add("estrela", -1.5, 18.8, "estrela7")
add("estrela", 113.2, 14.4, "estrela8")
add("estrela", 123.2, 17.4, "estrela9")
add("estrela", 146.0, 22.4, "estrela10")
add("estrela", 184.0, 22.4, "estrela11")
add("capacete", 94, 9.6, "capacete")
add("sliderJointControll", 24.1, 17.5, "elevador1", limiteInferior=-3.4)
add("sliderJointControll", 64.1, 16.5, "elevador2", limiteInferior=-7.4)
add("plantaComEstrelas", 60, 17, "plantaA")
add("plantaComEstrelas", 174, 18, "plantaB")
add("inimigo1", 49, 17, "inimigoA", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 81, 9, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 149, 18, "inimigoC", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigo1", 187, 18, "inimigoD", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
add("inimigoSegue", 76.5, 9.76, "voadorA")
add("inimigoSegue", 168, 18.76, "voadorB")
add("spawnAtackMonstro", 102, 12, "cuspidorA", timeInterval=2.5)
add("spawnAtackMonstro", 197, 21, "cuspidorB", timeInterval=2.5)
add("portal", 215.5, 18, "portal")

out = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_9.tmj"))
m.write(out, nivel=9)

# The hint: the cover's tile at the room's entrance shows a crack with a glint.
with open(out, encoding="utf-8") as f:
    doc = json.load(f)
sala = next(layer for layer in doc["layers"] if layer["name"] == "salaSecreta")
row = HEIGHT - 1 - 19
sala["data"][row * WIDTH + DX] = 22 + 1  # solo_rachado, by the start
with open(out, "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
