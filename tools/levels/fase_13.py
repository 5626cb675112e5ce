"""Level 13, the derelict station: dark corridors, a climb up the reactor tower, lifts down the
reactor shaft and shuttles across the reactor hall.

The one-time draft of levels/Fase_13.tmj and of its route levels/routes/Fase_13.txt: the map has
been the level designer's since (edited in Tiled) and the route is tuned by playing it headless;
this script stays as the record of the sketch. python3 tools/levels/fase_13.py [MAP ROUTE]
writes both (without arguments it overwrites the level's files and every edit made since).

Beats: dark corridors with walkers and a star-plant gate (ki); a shaft of three plant throws and
a double-jump stair up to the station's roof, a flyer drifting over it (sho); two lifts down the
reactor shaft, a spitter covering the side corridor, shuttles across the reactor hall between
spitters and flyers (ten); the secret in an air duct through a bulkhead, then the escape-pod
bay and its portal (ketsu).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pista import Fase  # noqa: E402

B = 10  # the corridors' floor
W, H = 452, 48
f = Fase(W, H, "estacao", 14.0, B)
m, r = f.m, f.r
CACHE = os.path.join(os.environ.get("TMPDIR", "/tmp"), "fase_13_turns.json")
f.load_turns(CACHE)

# Ki: the dark corridors, 5 u high.
f.ground(0, 12, H)
f.ground(12, 84, B)
f.fill(12, 76, B + 5, H)
f.back_wall(12, 76, B, B + 5)
f.ground(20, 23, B + 1)
r.go(18.0, "x(t) = 14 + 5.5 (t - 1.00)").jump("2 u before the crate; star 1 over it")
f.star(21.5, B + 2.8, "estrela1")
f.walker_plateau("inimigoA", 30, B)
f.walker_plateau("inimigoB", 48, B)
f.rock(60, B)
f.gate("planta1", 66, B, ceiling=B + 5)

# Sho: up the reactor tower, three plant throws of 5 u (stars 2 and 3 on the first and last
# exits), a double-jump stair onto the roof (star 4 at its top), a flyer over the roof.
f.ground(84, 94, B + 5)
f.plant_up("pulaPlanta1", 84, B, cap_from=78, cap_to=90, star_name="estrela2")
f.ground(94, 104, B + 10)
f.plant_up("pulaPlanta2", 94, B + 5, cap_from=90, cap_to=100)
f.ground(104, 118, B + 15)
f.plant_up("pulaPlanta3", 104, B + 10, cap_from=100, cap_to=110, star_name="estrela3")
f.ground(118, 146, B + 18)
r.go(114.75).double("the stair onto the roof, star 4 at the top")
f.star(119.2, B + 20.2, "estrela4")
f.flyer("voador1", 137.0, B + 18)
m.add("capacete", 140.0, B + 18.9, "capacete1")

# Ten: the first lift down the reactor shaft (star 5 in its fall line) into the side corridor,
# a spitter covering it from its slab, walker C; the second lift down into the reactor hall.
f.ground(146, 186, B + 11)
f.lift_down("elevador1", 146, B + 18, 7, "estrela5", wall=True)
f.fill(150, 186, B + 16, H)
f.back_wall(150, 186, B + 11, B + 16)
f.slab_spitter("monstro1", 160, B + 11)
f.walker_plateau("inimigoC", 172, B + 11)
f.ground(186, 440, B + 4)
f.lift_down("elevador2", 186, B + 11, 7)
f.back_wall(190, 412, B + 1, B + 12)

# The reactor hall: a flyer, a shuttle, the second helmet, a crate (star 6 high over it), a
# spitter, a second shuttle, a crate (star 7), walker D (star 8), a flyer, a spitter, a gate,
# walker E (star 9).
f.flyer("voador2", 206.0, B + 4)
f.shuttle("nave1", 210, B + 4)
m.add("capacete", 226.5, B + 4.9, "capacete2")
f.rock(228, B + 4, "estrela6")
f.slab_spitter("monstro2", 252, B + 4)
f.shuttle("nave2", 266, B + 4)
f.rock(284, B + 4, "estrela7")
f.walker_plateau("inimigoD", 296, B + 4, "estrela8")
f.flyer("voador3", 322.0, B + 4)
f.slab_spitter("monstro3", 326, B + 4)
f.gate("planta2", 338, B + 4)
f.walker_plateau("inimigoE", 352, B + 4, "estrela9")

# Ketsu: a bulkhead 3 u high; the air duct through its foot is the secret (stars 10 and 11).
f.ground(363, 373, B + 7)
f.salas.append((363, 373, B + 4, B + 6, "salaDuto", []))
f.cracks["salaDuto"] = (364, B + 4)
f.star(366.0, B + 4.9, "estrela10")
f.star(370.0, B + 4.9, "estrela11")
r.go(374.5, "through the air duct")
f.flyer("voador4", 388.0, B + 4)
f.slab_spitter("monstro4", 392, B + 4)
f.gate("planta3", 404, B + 4)

# The escape-pod bay: the victory run to the portal.
f.ground(434, 437, B + 5)
f.ground(437, 440, B + 4)
f.ground(440, W, H)
m.add("portal", 435.5, B + 5, "portal")
r.go(432.0).jump("up onto the portal's plinth")
r.go(435.6).stop("inside the portal")
r.wait(2.5)

for x, y, which in [(16, B, 1), (26, B, 4), (44, B, 1), (58, B, 4), (88, B + 5, 1),
                    (124, B + 18, 4), (132, B + 18, 1), (156, B + 11, 4), (196, B + 4, 1),
                    (238, B + 4, 4), (246, B + 4, 1), (306, B + 4, 4), (318, B + 4, 1),
                    (378, B + 4, 4), (416, B + 4, 1), (424, B + 4, 4)]:
    f.decorate(x, y, which)

here = os.path.dirname(os.path.abspath(__file__))
out_map = sys.argv[1] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "levels", "Fase_13.tmj")
out_route = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "levels", "routes", "Fase_13.txt")
f.finish(os.path.normpath(out_map), os.path.normpath(out_route), 13,
         "Fase_13: wins the derelict station with all its stars and both helmets, without a hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
