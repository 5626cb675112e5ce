"""Level 3, the Moon's lava tubes: walkers in narrow tubes, the first secret room behind a
cracked dead end, a descending tube with stars in niches behind star plants, and double-jump
stairs up into the moonlight.

The one-time draft of levels/Fase_3.tmj: the map is the level designer's (edited and saved in
Tiled); this script stays as the record of the sketch. Running it writes a fresh draft to the
file given (python3 tools/levels/fase_3.py OUT); without OUT it overwrites levels/Fase_3.tmj and
every edit made in Tiled since.
Positions are written as on the level's sketch and moved by (DX, DY) into the map. The upper
tube's floor and the surface at the end stand at sketch height 6.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 203, 32
DX, DY = 11, 11  # the sketch's origin in the map
PAREDE, PAREDE_N, RACHADO = 24, 25, 22  # tile ids: cave back wall, its fading top, cracked rock

m = Mapa(WIDTH, HEIGHT, "lua")


def air(x0, x1, y0, y1):
    m.fill(x0 + DX, x1 + DX, y0 + DY, y1 + DY, solid=False)


def rock(x0, x1, y0, y1):
    m.fill(x0 + DX, x1 + DX, y0 + DY, y1 + DY, solid=True)


# Solid rock up to the Moon's surface over the tubes (sketch height 13), sky above it.
rock(-DX, WIDTH - DX, -DY, HEIGHT - DY)
air(1, 184, 13, HEIGHT - DY)

# The upper tube, 5 high, with notches where walkers turn.
air(1, 60, 6, 11)
for x in (22, 30, 36, 44):
    air(x, x + 1, 5, 6)
air(54, 57, 5, 6)          # a hole down into the lower tube
# The lower tube, 5 high, with a 3-high passage a star plant fills.
air(47, 106, 0, 5)
rock(94, 100, 3, 5)
for x in (78, 86):
    air(x, x + 1, -1, 0)
# The descending tube: two chambers, each reached by a 4-u drop, with a niche under each drop.
air(106, 128, -4, 5)
air(102, 106, -4, -1)      # niche 1, under the lower tube's floor
for x in (111, 119):
    air(x, x + 1, -5, -4)
air(124, 130, -8, 5)
air(120, 124, -8, -5)      # niche 2, under the first chamber's floor
# The stairs up into the open: +3, +3, +3, +3, +2, then the surface.
for x0, x1, top in [(128, 130, -8), (130, 139, -5), (139, 148, -2), (148, 157, 1),
                    (157, 166, 4), (166, 178, 6), (178, 181, 7), (181, 184, 6)]:
    air(x0, x1, top, HEIGHT - DY)
rock(128, 184, -DY, -8)

# The secret room behind the cracked dead end of the upper tube, and its way down into the
# lower tube.
m.sala(60 + DX, 70 + DX, 6 + DY, 10 + DY, "sala1")
sala_cells = m.salas[0][1]
m.fill(67 + DX, 70 + DX, 5 + DY, 6 + DY, False)
sala_cells |= {(x + DX, m._row(5 + DY)) for x in range(67, 70)}

# Back walls behind every cave, fading out at the top of the open pit.
for col in range(WIDTH):
    for row in range(HEIGHT):
        x, y = col - DX, HEIGHT - 1 - row - DY
        if m.solid[row][col] or x < 1:
            continue
        if y < 13 and x < 128 or y < 6:
            m.deco[row][col] = PAREDE_N if (y == 5 and x >= 128) else PAREDE

# Rocks on the surface at the end (1 rocks, 3 an antenna, 4 more rocks).
for x, y, which in [(167, 6, 4), (171, 6, 1), (175, 6, 4), (182, 6, 3)]:
    m.decorate(x + DX, y + DY, which)


def add(cls, x, y, name="", **properties):
    m.add(cls, x + DX, y + DY, name, **properties)


def lamp(x, y, name):
    """A work lamp standing on the floor at (x, y), with its glow behind it."""
    add("enfeite", x, y + 0.8, name + "Luz", atlas="sprites/objetos", frame="capacete/glow", ordem=-6)
    # A tile picture hangs from its top-left corner.
    add("enfeite", x - 0.5, y + 1, name, atlas="sprites/tiles_asteroide", frame="tiles/asteroide/deco_4",
        ordem=-5)


add("astronauta", 3, 6.76)
add("estrela", 10.0, 8.6, "estrela1")           # path: the first hop
add("estrela", 55.6, 8.6, "estrela2")           # path: over the hole
add("estrela", 60.0, 7.2, "estrela3")           # secret: peeking out of the dead end
add("estrela", 65.0, 7.2, "estrela4")           # secret: in the room
add("estrela", 79.4, 2.6, "estrela5")           # path: over walker C's first notch
add("estrela", 103.0, -3.2, "estrela6")         # off path: niche 1, behind star plant 2
add("estrela", 121.0, -7.2, "estrela7")         # off path: niche 2, behind star plant 3
add("estrela", 148.6, 3.0, "estrela8")          # path: the top of the third stair's jump
add("capacete", 86.5, 2.6, "capacete")
add("plantaComEstrelas", 95.0, 0, "planta1")
add("plantaComEstrelas", 105.5, -4, "planta2")
add("plantaComEstrelas", 123.5, -8, "planta3")
add("inimigo1", 26.5, 6, "inimigoA", vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
add("inimigo1", 40.5, 6, "inimigoB", vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
add("inimigo1", 82.5, 0, "inimigoC", vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
add("inimigo1", 115.5, -4, "inimigoD", vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
add("portal", 179.5, 7, "portal")
lamp(5, 6, "lampada1")
lamp(33, 6, "lampada2")
lamp(51, 6, "lampada3")
lamp(70.5, 0, "lampada4")       # lights the landing under the room's way down
lamp(56.5, 0, "lampada5")       # lights the landing under the hole
lamp(91, 0, "lampada6")
lamp(109, -4, "lampada7")
lamp(127, -8, "lampada8")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_3.tmj")
path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out)
m.write(path, nivel=3)

# The hint: one cracked tile in the dead end's face.
with open(path, encoding="utf-8") as f:
    doc = json.load(f)
cover = next(layer for layer in doc["layers"] if layer["name"] == "sala1")
cover["data"][m._row(7 + DY) * WIDTH + 60 + DX] = RACHADO + 1
with open(path, "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
