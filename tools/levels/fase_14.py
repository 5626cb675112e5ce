"""Level 14, the finale: through the alien mothership, then out on the way home.

The one-time draft of levels/Fase_14.tmj and of its route levels/routes/Fase_14.txt: the map has
been the level designer's since (edited in Tiled) and the route is tuned by playing it headless;
this script stays as the record of the sketch. python3 tools/levels/fase_14.py [MAP ROUTE]
writes both (without arguments it overwrites the level's files and every edit made since).

Beats: a calm hangar whose back wall is false: the secret lies behind the start (ki). Then every
element in the order the campaign taught it: the rock and the cliff, a walker, a star-plant
gate, a shuttle, a flyer, a spitter's high fire line, a jump plant, walker and flyer together, a
lift, a second plant out of the lower deck (sho). A second lift drops into the core chamber:
two spitters, a flyer, walkers and a shuttle (ten). Two last gates and a spitter, then a 20-u
victory run out of the ship to the portal under the rising Earth (ketsu).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pista import Fase  # noqa: E402

B = 12  # the hangar floor's height
W, H = 508, 44
f = Fase(W, H, "estacao", 14.0, B)
m, r = f.m, f.r
# The shuttles' measured turns (see pista.measure_turns); delete the file after moving anything
# before a shuttle, or the shuttle itself.
CACHE = os.path.join(os.environ.get("TMPDIR", "/tmp"), "fase_14_turns.json")
f.load_turns(CACHE)

# Ki: the hangar. The wall behind the start is false: a room x 5..12 behind it holds two stars.
f.ground(0, 12, H)
f.ground(12, 30, B)
f.salas.append((5, 12, B, B + 3, "salaHangar", []))
f.cracks["salaHangar"] = (10, B + 1)
f.star(9.5, B + 0.9, "estrela11")
f.star(7.0, B + 0.9, "estrela12")
r.t = 0.5
r._emit("hold     Horizontal  -1", "back through the false wall, into the room")
r.t = 0.5 + 7.5 / 5.5
r._emit("release  Horizontal", "x = 6.5, both stars taken")
r.t += 0.3
r.x = 6.5
f.back_wall(5, 12, B, B + 3)

# Sho, in the order learnt: the rock (star 1) and the 3-u cliff (star 2 at the double jump's top).
f.ground(20, 23, B + 1)
r.go(18.0, "x(t) = 6.5 + 5.5 (t - t_hold)").jump("2 u before the rock; star 1 over it")
f.star(21.5, B + 2.8, "estrela1")
f.ground(30, 40, B + 3)
r.go(26.75).double("the cliff, star 2 at the top")
f.star(31.2, B + 5.2, "estrela2")
f.ground(40, 300, B)

# A walker (star 3 over its plateau), a rock to stand against, a star-plant gate.
f.walker_plateau("inimigoA", 48, B, "estrela3")
f.rock(60, B)
f.gate("planta1", 70, B)

# A shuttle over a trough, star 4 on the ride; a rock to re-anchor after it.
f.shuttle("nave1", 86, B, "estrela4")
f.rock(104, B)

# A flyer in the hangar; a spitter's high fire line; a walker (star 5 over it).
f.flyer("voador1", 124.0, B)
f.slab_spitter("monstro1", 130, B)
f.walker_plateau("inimigoB", 144, B, "estrela5")

# A jump plant up to the upper deck (star 6 on its exit), then walker and flyer together.
f.ground(162, 206, B + 5)
f.plant_up("pulaPlanta1", 162, B, cap_from=155, star_name="estrela6")
f.rock(172, B + 5)
f.walker_plateau("inimigoC", 181, B + 5)
f.flyer("voador2", 205.5, B + 5)
m.add("capacete", 202.0, B + 5.9, "capacete1")

# A lift down to the lower deck (star 7 in its fall line).
f.ground(206, 300, B - 2)
f.lift_down("elevador1", 206, B + 5, 7, "estrela7", wall=True)
f.fill(210, 244, B + 3, H)
f.back_wall(210, 258, B - 4, B + 3)
f.walker_plateau("inimigoD", 222, B - 2)
f.gate("planta2", 236, B - 2, ceiling=B + 3)

# A second jump plant out of the lower deck, a rock, the second helmet before the twist.
f.ground(252, 272, B + 3)
f.plant_up("pulaPlanta2", 252, B - 2, cap_from=244)
f.rock(262, B + 3)
m.add("capacete", 268.0, B + 3.9, "capacete2")

# Ten: a second lift drops into the core chamber: a flyer, a spitter, a walker (star 8), a
# shuttle (star 9 on the ride), a rock, a second spitter, a walker (star 10).
f.ground(272, 496, B - 4)
cx = f.lift_down("elevador2", 272, B + 3, 7)
f.back_wall(276, 470, B - 7, B + 6)
f.flyer("voador3", 292.0, B - 4)
f.slab_spitter("monstro2", 296, B - 4)
f.walker_plateau("inimigoE", 310, B - 4, "estrela8")
f.shuttle("nave2", 328, B - 4, "estrela9")
f.rock(346, B - 4)
f.flyer("voador4", 364.0, B - 4)
f.slab_spitter("monstro3", 370, B - 4)
f.walker_plateau("inimigoF", 384, B - 4, "estrela10")

# Ketsu: the last gates and spitters on the way out, then the victory run.
f.gate("planta3", 400, B - 4)
f.slab_spitter("monstro4", 416, B - 4)
f.gate("planta4", 430, B - 4)
f.rock(440, B - 4)
f.slab_spitter("monstro5", 460, B - 4)
f.ground(490, 493, B - 3)
f.ground(493, 496, B - 4)
f.ground(496, W, H)
m.add("portal", 491.5, B - 3, "portal")
r.go(488.0).jump("up onto the portal's plinth")
r.go(491.6).stop("inside the portal")
r.wait(2.5)

for x, y, which in [(16, B, 2), (26, B, 4), (44, B, 1), (66, B, 4), (82, B, 2), (110, B, 4),
                    (140, B, 1), (158, B, 4), (180, B + 5, 2), (198, B + 5, 4), (216, B - 2, 1),
                    (232, B - 2, 4), (266, B + 3, 2), (286, B - 4, 4), (306, B - 4, 1),
                    (346, B - 4, 4), (372, B - 4, 2), (404, B - 4, 4), (440, B - 4, 1),
                    (466, B - 4, 2), (478, B - 4, 4)]:
    f.decorate(x, y, which)

here = os.path.dirname(os.path.abspath(__file__))
out_map = sys.argv[1] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "levels", "Fase_14.tmj")
out_route = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "levels", "routes", "Fase_14.txt")
f.finish(os.path.normpath(out_map), os.path.normpath(out_route), 14,
         "Fase_14: wins the finale with all its stars and both helmets, without a hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
