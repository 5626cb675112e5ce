"""Level 6, the asteroid's core: mining depths lit by work lamps, where the fire-spitting monster
teaches a rhythm (jump the fireball, shoot between two fireballs, pass behind a spitter).

The one-time draft of levels/Fase_6.tmj: the map is the level designer's once written (edited in
Tiled); this script stays as the record of the sketch. Running it writes a fresh draft to the
file given (python3 tools/levels/fase_6.py OUT); without OUT it overwrites levels/Fase_6.tmj and
every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map, as in level 1.
The plain ground stands at sketch height 4; the mine's roof closes the cave above.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 222, 32
DX, DY = 11, 4  # the sketch's origin in the map
PAREDE = 24  # the dark back-wall tile of the tileset (never solid)

m = Mapa(WIDTH, HEIGHT, "asteroide")


def ground(x0, x1, top):
    m.ground(x0 + DX, x1 + DX, top + DY)


def rock(x0, x1, y0, y1):
    """A solid box in sketch units (ceilings, shelves)."""
    m.fill(x0 + DX, x1 + DX, y0 + DY, y1 + DY)


# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the wall behind the start
    (1, 8, 4),         # the calm start
    (8, 11, 5),        # a 1-u rock, star 1 over it
    (11, 29, 4),       # the star-plant tunnel
    (29, 62, 5),       # a 1-u step (run into it: the route's first anchor), the spitter's corridor
    (62, 82, 6),       # a 1-u step under star 7 (the second anchor), the first hall
    (82, 83, 5),       # trough, with a step to walk out
    (83, 84, 4),
    (84, 90, 6),       # walker A patrols here, all of it in view from the rim
    (90, 93, 3),       # trough, and a step down
    (93, 122, 4),      # a rest, the helmet's tunnel, the second hall
    (122, 124, 5),     # a 1-u step (the third anchor) ...
    (124, 128, 7),     # ... and a pillar: star 8 on top
    (128, 134, 4),     # a rest
    (134, 135, 2),     # trough
    (135, 136, 3),
    (136, 142, 4),     # walker B patrols here
    (142, 145, 2),     # a 4-u trough: the double jump, star 6 at its top
    (145, 146, 3),
    (146, 152, 4),
    (152, 155, 5),     # a 1-u step (the fourth anchor): walker C is shot from it
    (155, 156, 3),     # trough
    (156, 157, 4),
    (157, 162, 5),     # the walkway: walker C patrols it under the high fire line
    (162, 186, 4),     # a step down, under the spitter's shelf
    (186, 188, 5),     # a 1-u step (the fifth anchor) ...
    (188, 203, 7),     # ... and the cliff, 2 more: the way on; the victory run ...
    (203, 206, 8),     # ... to the portal on its plinth
    (206, 208, 7),
    (208, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    ground(x0, x1, top)

# The mine's roof: low over the tunnels and the corridor, higher over the halls.
for x0, x1, y0 in [
    (-DX, 17, 13),
    (17, 26, 7),    # the star-plant tunnel, 3 high
    (26, 31, 13),
    (31, 57, 11),   # the spitter's corridor, 6 high
    (57, 101, 14),
    (101, 109, 7),  # the helmet's tunnel, 3 high, shut by the second star plant
    (109, 171, 14),
    (171, 210, 16),  # over the shelf and the cliff: room for the double jumps between them
]:
    rock(x0, x1, y0, HEIGHT - DY)
rock(171, 183, 7, 8)  # the spitter's shelf, 3 over the walkway, 3 over the floor below it
rock(176, 177, 8, 9)  # a lump on the shelf, between the spitter's back and its stars

# Lamps (4) and girder posts (2) along the floor, drawn over the cave's back wall.
for x, y, which in [(5, 4, 4), (14, 4, 4), (27, 4, 4), (36, 5, 4), (46, 5, 4), (59, 5, 4),
                    (68, 6, 2), (78, 6, 4), (97, 4, 4), (113, 4, 4), (119, 4, 2), (131, 4, 4),
                    (152, 5, 4), (168, 4, 4), (184, 4, 4), (192, 7, 4), (197, 7, 2), (201, 7, 4)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
# Stars on the path (six) ...
add("estrela", 9.5, 6.8, "estrela1")    # over the rock
add("estrela", 24.0, 5.2, "estrela2")   # in the tunnel, behind the star plant
add("estrela", 43.0, 8.0, "estrela3")   # over the first fireball jump
add("estrela", 55.5, 6.2, "estrela4")   # behind the first spitter
add("estrela", 91.5, 9.2, "estrela5")   # over the trough past walker A
add("estrela", 146.0, 9.2, "estrela6")  # at the top of the double jump past walker B
# ... and off it (four).
add("estrela", 61.5, 10.5, "estrela7")   # high over the step past the corridor: a double jump standing
add("estrela", 126.0, 7.9, "estrela8")  # on the pillar
add("estrela", 180.0, 8.8, "estrela9")  # behind the second spitter, on its shelf
add("estrela", 177.8, 8.8, "estrela10")
add("capacete", 106.5, 5.0, "capacete")  # in the helmet's tunnel, behind the second star plant

add("plantaComEstrelas", 21, 4, "planta1")
add("plantaComEstrelas", 104, 4, "planta2")
add("spawnAtackMonstro", 53, 5, "monstroA", timeInterval=2.5)
add("spawnAtackMonstro", 174.5, 8, "monstroB", timeInterval=2.5)
add("inimigoSegue", 76, 6.76, "inimigoSegueA")
add("inimigoSegue", 121, 4.76, "inimigoSegueB")
add("inimigo1", 87, 6, "inimigoA", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 139, 4, "inimigoB", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 159.5, 5, "inimigoC", vida=30.0, zonaLargura=6.0, zonaAltura=3.0)
add("portal", 204.5, 8, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_6.tmj")
path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out)
m.write(path, nivel=6)

# The cave's dark back wall fills every open cell, on a layer of its own behind the decorations.
with open(path, encoding="utf-8") as f:
    doc = json.load(f)
parede = [0 if m.solid[r][c] else PAREDE + 1 for r in range(HEIGHT) for c in range(WIDTH)]
doc["layers"].insert(0, {"id": doc["nextlayerid"], "type": "tilelayer", "name": "parede", "width": WIDTH,
                         "height": HEIGHT, "opacity": 1, "visible": True, "x": 0, "y": 0, "data": parede,
                         "properties": [{"name": "ordem", "type": "int", "value": -20}]})
doc["nextlayerid"] += 1
with open(path, "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
