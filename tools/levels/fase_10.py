"""Level 10, inside the comet: crystal caverns where the lift, the shuttles and the spitters meet.

The one-time draft of levels/Fase_10.tmj: the map is the level designer's once written (edited
and saved in Tiled); this script stays as the record of the sketch. Running it writes a fresh
draft to the file given (python3 tools/levels/fase_10.py OUT); without OUT it overwrites
levels/Fase_10.tmj and every edit made in Tiled since.

The loop: a lift takes the astronaut from the ice crust down into the cavern, two shuttles cross
its troughs under the high fire lines of spitters on crystal shelves, a star-plant wall hides a
third spitter, and two jump plants throw the astronaut back up to the crust and the portal.
Positions are world units (x from the map's left edge, y up from its bottom).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

WIDTH, HEIGHT = 308, 32
PAREDE, PAREDE_N = 24, 25  # dark back-wall tiles of the caves (never solid)
RACHADO = 22  # a cracked rock tile with a glint

m = Mapa(WIDTH, HEIGHT, "gelo")

# The floor, left to right: (from x, to x, top).
for x0, x1, top in [
    (0, 12, HEIGHT),   # the wall behind the start
    (12, 20, 16),      # the crust: a calm start
    (20, 24, 17),      # a 1-u crystal rock, star 1 over it
    (24, 36, 16),
    (36, 38, 14),      # trough
    (38, 46, 16),      # walker A patrols here; star 6 at a double jump's top over it
    (46, 48, 14),      # trough
    (48, 54, 16),
    (54, 58, 8),       # the lift shaft, down to the cavern
    (58, 84, 8),       # the cavern: flyer A comes level
    (84, 97, 5),       # trough 1, crossed on shuttle A under spitter A's high line
    (97, 124, 8),      # under spitter A's shelf, then walker B's troughs
    (124, 126, 6),
    (126, 134, 8),     # walker B patrols here; star 7 over it
    (134, 136, 6),
    (136, 144, 8),     # flyer B comes over trough 2
    (144, 157, 5),     # trough 2, crossed on shuttle B under spitter C's high line
    (157, 199, 8),     # the helmet, the star-plant wall hiding spitter B
    (199, 209, 11),    # a hill with the secret grotto inside, entered from the right; star 9 over it
    (209, 216, 8),
    (216, 218, 6),
    (218, 226, 8),     # walker C patrols here
    (226, 227, 7),     # a turn notch
    (227, 236, 8),     # jump plant 1 against the crust's face
    (236, 242, 13),    # back up on the crust
    (242, 244, 11),
    (244, 252, 13),    # walker D patrols here; star 8 over it
    (252, 254, 11),
    (254, 261, 13),    # jump plant 2 against the ridge's face
    (261, 291, 18),    # the ridge: flyer C, then the victory run
    (291, 294, 19),    # the portal's plinth
    (294, 296, 18),
    (296, WIDTH, HEIGHT),  # the wall behind the portal
]:
    m.ground(x0, x1, top)

# Ceilings and shelves.
m.fill(58, 228, 18, HEIGHT)     # the cavern's roof, 10 over its floor
m.fill(58, 60, 11, HEIGHT)      # the shaft's far wall, down to 3 over the cavern floor
m.fill(103, 110, 10, 12)        # spitter A's shelf, over a 2-high passage ...
m.fill(107, 110, 12, HEIGHT)    # ... jutting out of a wall
m.fill(163, 170, 10, 12)        # spitter C's shelf, the same
m.fill(167, 170, 12, HEIGHT)
m.fill(176, 180, 11, HEIGHT)    # the star-plant wall: a 3-high gap
m.fill(228, 240, 16, HEIGHT)    # the cap over jump plant 1's shaft, 3 over the crust
m.fill(240, 253, 21, HEIGHT)    # the roof goes on over the crust's ledges ...
m.fill(253, 265, 21, HEIGHT)    # ... to the cap over jump plant 2's shaft, 3 over the ridge
m.sala(200, 209, 8, 10, "grutaSecreta")   # entered from the right, a dead end

# The caverns' dark back wall, behind the air under the roof (its own layer, behind the
# decoration).
paredes = [[0] * WIDTH for _ in range(HEIGHT)]
for x in range(54, 265):
    for y in range(0, 18 if x < 240 else 21):
        if not m.solid[m._row(y)][x]:
            paredes[m._row(y)][x] = (PAREDE_N if y == 17 and x < 58 else PAREDE) + 1

# Decoration (1 crystals, 2 a snow mound, 3 a gas jet, 4 icicles hanging from a ceiling).
for x, y, which in [(14, 16, 2), (27, 16, 1), (33, 16, 3), (50, 16, 1), (52, 16, 2),
                    (63, 8, 1), (70, 8, 3), (79, 8, 1), (104, 9, 4), (106, 9, 4),
                    (99, 8, 1), (114, 8, 3), (120, 8, 1), (140, 8, 2), (164, 9, 4), (166, 9, 4),
                    (159, 8, 1), (174, 8, 1), (177, 10, 4), (179, 10, 4), (188, 8, 3),
                    (197, 8, 1), (203, 11, 1), (212, 8, 2), (230, 8, 1), (229, 15, 4),
                    (233, 15, 4), (238, 13, 1), (255, 13, 3), (263, 18, 2), (270, 18, 1),
                    (284, 18, 1), (295, 18, 3), (120, 17, 4), (140, 17, 4), (200, 17, 4),
                    (80, 17, 4), (66, 17, 4)]:
    m.decorate(x, y, which)

m.add("astronauta", 15, 16.76)
# Stars: on the path (1-5), off it (6-9), in the grotto (10-11).
m.add("estrela", 20.8, 19.6, "estrela1")
m.add("estrela", 55.8, 12.5, "estrela2")     # in the lift's fall line
m.add("estrela", 152.5, 8.0, "estrela3")     # over shuttle 2's ride
m.add("estrela", 235.3, 12.0, "estrela4")      # in jump plant 1's throw
m.add("estrela", 260.3, 16.5, "estrela5")      # in jump plant 2's throw
m.add("estrela", 40, 21.2, "estrela6")
m.add("estrela", 128, 13.2, "estrela7")
m.add("estrela", 245.8, 18.2, "estrela8")
m.add("estrela", 207.5, 16.2, "estrela9")    # a double jump over the grotto's hill
m.add("estrela", 202.5, 8.9, "estrela10")
m.add("estrela", 206, 8.9, "estrela11")
m.add("capacete", 173, 9.0, "capacete")

m.add("inimigo1", 42, 16, "inimigoA", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 130, 8, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 222, 8, "inimigoC", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigo1", 248, 13, "inimigoD", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
m.add("inimigoSegue", 78, 8.76, "voadorA")
m.add("inimigoSegue", 149, 8.76, "voadorB")
m.add("inimigoSegue", 281, 18.76, "voadorC")
m.add("spawnAtackMonstro", 104, 12, "cuspidorA", timeInterval=2.5)
m.add("spawnAtackMonstro", 194, 8, "cuspidorB", timeInterval=2.5)
m.add("spawnAtackMonstro", 164, 12, "cuspidorC", timeInterval=2.5)
m.add("plantaComEstrelas", 59, 8, "plantaA")        # under the shaft's far wall: shoot it from the lift
m.add("plantaComEstrelas", 178, 8, "plantaB")       # the wall hiding spitter B
m.add("pulaPlanta", 235, 8, "pulaPlantaA")
m.add("pulaPlanta", 260, 13, "pulaPlantaB")
m.add("sliderJointControll", 56.1, 15.5, "elevador", limiteInferior=-6.9)
m.add("movePlataformaHorizontal", 90.5, 7, "naveA")
m.add("movePlataformaHorizontal", 150.5, 7, "naveB")
m.add("portal", 292.5, 19, "portal")

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "levels", "Fase_10.tmj")
path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(out)
m.write(path, nivel=10)

with open(path, encoding="utf-8") as f:
    doc = json.load(f)
# The rock around the grotto is drawn as if the grotto were rock too, so no outline gives it
# away; one cracked tile with a glint on its face is the hint.
_, gruta, _ = m.salas[0]
for layer in doc["layers"]:
    if layer["name"] == "chao":
        layer["data"] = [m._tile(c, r, gruta) if m.solid[r][c] else 0
                         for r in range(HEIGHT) for c in range(WIDTH)]
    if layer["name"] == "grutaSecreta":
        layer["data"][m._row(9) * WIDTH + 208] = RACHADO + 1
doc["layers"].insert(0, {"id": doc["nextlayerid"], "type": "tilelayer", "name": "paredes",
                         "width": WIDTH, "height": HEIGHT, "opacity": 1, "visible": True, "x": 0, "y": 0,
                         "data": [c for row in paredes for c in row],
                         "properties": [{"name": "ordem", "type": "int", "value": -20}]})
doc["nextlayerid"] += 1
with open(path, "w", encoding="utf-8") as f:
    json.dump(doc, f, indent=1, ensure_ascii=False)
    f.write("\n")
