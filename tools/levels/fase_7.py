"""Level 7, the alien jungle: giant flowers, and the jump plant that throws the astronaut up out
of a pit, onto a ledge and up a capped shaft into the canopy; a spitter on the treetops, a run
down to the glade and a secret room in a hollow stump by the portal.

The one-time draft of levels/Fase_7.tmj: the map is the level designer's once written (edited in
Tiled); this script stays as the record of the sketch. Running it writes a fresh draft to the
file given (python3 tools/levels/fase_7.py OUT); without OUT it overwrites levels/Fase_7.tmj and
every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map, as in level 1.
The plain ground stands at sketch height 4; the first pit's floor is at 0, the treetops at 21.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 260, 40
DX, DY = 11, 4  # the sketch's origin in the map
RACHADO = 22  # the cracked rock tile: the secret room's hint
PAREDE, PAREDE_N = 24, 25  # the dark back-wall tiles (never solid), the second fading out at its top

m = Mapa(WIDTH, HEIGHT, "selva")


def ground(x0, x1, top):
    m.ground(x0 + DX, x1 + DX, top + DY)


def rock(x0, x1, y0, y1):
    """A solid box in sketch units (the caps over the plants, tunnel roofs)."""
    m.fill(x0 + DX, x1 + DX, y0 + DY, y1 + DY)


# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (-DX, 1, HEIGHT),  # the wall behind the start
    (1, 6, 4),         # the calm start
    (6, 9, 5),         # a 1-u rock, star 1 over it
    (9, 22, 4),
    (22, 30, 0),       # a pit too wide to jump: jump plant 1 on its floor throws the astronaut out
    (30, 44, 4),
    (44, 62, 8),       # a ledge 4 up, reached from jump plant 2: star 3, the first star plant's tunnel
    (62, 78, 9),       # a 1-u step under star 6 (an anchor), flyer A
    (78, 79, 7),       # trough, with a step to walk out
    (79, 80, 8),
    (80, 85, 9),       # walker A patrols here; star 4 behind it
    (85, 86, 7),       # trough
    (86, 87, 8),
    (87, 100, 8),      # the helmet, then jump plant 3 under its capped shaft
    (100, 105, 13),    # the canopy: 5 u of clear landing ...
    (105, 106, 12),    # ... a turn notch (an anchor) ...
    (106, 112, 13),    # ... and walker B's branch
    (112, 114, 12),    # a 1-u dip where walker B turns
    (114, 120, 15),    # three 3-u stairs up the trunk, each climbed from against its face
    (120, 126, 18),
    (126, 160, 21),    # the treetops: the spitter, star 5 and the second star plant's tunnel behind it
    (160, 163, 18),    # the way down to the glade
    (163, 166, 15),
    (166, 169, 12),
    (169, 172, 9),
    (172, 175, 6),
    (175, 184, 4),     # the glade: flyer B
    (184, 185, 2),     # trough
    (185, 186, 3),
    (186, 192, 4),     # walker C patrols here
    (192, 193, 2),     # trough
    (193, 194, 3),
    (194, 206, 4),     # the third star plant's tunnel
    (206, 210, 5),     # a 1-u mound (an anchor), star 8 over its left foot
    (210, 214, 4),
    (214, 222, 7),     # the hollow stump: a secret passage through it, behind its faces
    (222, 240, 4),     # the victory run ...
    (240, 243, 5),     # ... to the portal on its plinth
    (243, 246, 4),
    (246, WIDTH - DX, HEIGHT - DY),  # the wall behind the portal
]:
    ground(x0, x1, top)

rock(25, 34, 7, 9)      # the cap over jump plant 1, 3 over the pit's rim
rock(40, 60, 11, 13)    # the cap over jump plant 2, 3 over its ledge, and the first tunnel's roof
rock(94, 102, 16, 18)   # the cap over jump plant 3, 3 over the canopy
rock(154, 160, 24, 26)  # the roof of the second star plant's tunnel, behind the spitter
rock(198, 204, 7, 9)    # the roof of the third star plant's tunnel
m.sala(214 + DX, 222 + DX, 4 + DY, 6 + DY, "salaSecreta")  # the stump's hollow, 2 high, right through it
for x in range(214, 222):  # dark wood inside the hollow, seen once the cover fades
    for y in (4, 5):
        m.deco[m._row(y + DY)][x + DX] = PAREDE

# Earth walls at the back of the pit and the troughs, fading out at the rim.
def top_of(col):
    """The floor's height in a column: its first open cell from the bottom."""
    return next((y for y in range(HEIGHT) if not m.solid[m._row(y)][col]), HEIGHT)


for col in range(9, WIDTH - 9):
    rim = min(max(top_of(c) for c in range(col - 9, col)), max(top_of(c) for c in range(col + 1, col + 10)))
    for y in range(top_of(col), rim):
        m.deco[m._row(y)][col] = PAREDE_N if y == rim - 1 else PAREDE

# Flowers (1), ferns (2) and glowing mushrooms (3) on the ground, vines (4) under the caps.
for x, y, which in [(2, 4, 1), (11, 4, 2), (16, 4, 3), (20, 4, 1), (32, 4, 2), (37, 4, 1),
                    (48, 8, 3), (62, 9, 2), (67, 9, 1), (73, 9, 3), (90, 8, 2), (96, 8, 1),
                    (101, 13, 3), (115, 15, 1), (122, 18, 2), (128, 21, 1), (135, 21, 3), (144, 21, 2),
                    (152, 21, 1), (177, 4, 3), (181, 4, 1), (196, 4, 2), (209, 5, 3), (216, 7, 1),
                    (219, 7, 2), (226, 4, 3), (231, 4, 1), (236, 4, 2), (244, 4, 3),
                    (26, 6, 4), (33, 6, 4), (41, 10, 4), (58, 10, 4), (95, 15, 4), (101, 15, 4),
                    (155, 23, 4), (199, 6, 4), (203, 6, 4)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


add("astronauta", 3, 4.76)
# Stars on the path (five) ...
add("estrela", 7.5, 6.8, "estrela1")     # over the rock
add("estrela", 29.0, 3.5, "estrela2")    # over jump plant 1, in its throw
add("estrela", 46.0, 9.0, "estrela3")    # on the ledge jump plant 2 throws onto
add("estrela", 83.5, 9.9, "estrela4")    # on walker A's plateau, behind it
add("estrela", 152.5, 21.9, "estrela5")  # behind the spitter
# ... off it (three) ...
add("estrela", 23.0, 0.9, "estrela6")    # in the pit's far corner
add("estrela", 61.6, 13.4, "estrela7")   # high over the step: a double jump standing
add("estrela", 205.6, 9.4, "estrela8")   # high over the mound's left foot
# ... and in the stump (two).
add("estrela", 216.0, 4.9, "estrela9")
add("estrela", 218.5, 4.9, "estrela10")
add("capacete", 94.0, 8.9, "capacete")   # before the shaft up into the canopy

add("pulaPlanta", 29, 0, "pulaPlanta1")
add("pulaPlanta", 43, 4, "pulaPlanta2")
add("pulaPlanta", 99, 8, "pulaPlanta3")
add("plantaComEstrelas", 56, 8, "planta1")
add("plantaComEstrelas", 157, 21, "planta2")
add("plantaComEstrelas", 201, 4, "planta3")
add("inimigoSegue", 75, 9.76, "inimigoSegueA")
add("inimigoSegue", 188, 4.76, "inimigoSegueB")
add("inimigo1", 82.5, 9, "inimigoA", vida=30.0, zonaLargura=6.0, zonaAltura=3.0)
add("inimigo1", 109, 13, "inimigoB", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("inimigo1", 189, 4, "inimigoC", vida=30.0, zonaLargura=7.0, zonaAltura=3.0)
add("spawnAtackMonstro", 150, 21, "monstro", timeInterval=2.5)
add("portal", 241.5, 5, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_7.tmj")
path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out)
m.write(path, nivel=7, luz_global=1.0)

# The rock around the hollow is drawn as if the cover were rock too, so the stump shows no seam
# where the cover meets it; the hint is a cracked tile in the middle of the cover, on its face.
with open(path, encoding="utf-8") as f:
    doc = json.load(f)
_, oco, _ = m.salas[0]
chao = next(layer for layer in doc["layers"] if layer["name"] == "chao")
for r in range(HEIGHT):
    for c in range(WIDTH):
        if m.solid[r][c]:
            chao["data"][r * WIDTH + c] = m._tile(c, r, oco)
sala = next(layer for layer in doc["layers"] if layer["name"] == "salaSecreta")
sala["data"][(HEIGHT - 1 - (5 + DY)) * WIDTH + 214 + DX] = RACHADO + 1
with open(path, "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
