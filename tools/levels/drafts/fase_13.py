"""Level 13, the Spine: a one-time draft of its map and route.

python3 tools/levels/drafts/fase_13.py NEW_MAP.tmj NEW_ROUTE.txt (refuses files that exist).

A tractor beam sets the astronaut down on the hangar deck (ki: a hangar walker). The climb up
the mothership's spine (sho): three capped plant throws and double-jump stairs, 27 u up; at the
top of the third throw a cracked duct mouth in the wall opposite the exit hides the secret. The
top deck (ten): helmet 1, a walker, a low spitter passed and shot from its left, then two lifts
down the far shaft. The engine hall (ketsu): helmet 2, two shuttles over the coolant troughs, a
low spitter, the portal at the core door.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rascunho  # noqa: E402
from pista import Fase  # noqa: E402

out, MAP, ROUTE, CACHE = rascunho.comeca("Fase_13")

W, H = 262, 44
F, T, E = 3, 30, 4  # the hangar deck, the top deck, the engine hall's floor
BEAM = 5.0          # the tractor beam sets the astronaut down from 5 u up
f = Fase(W, H, "estacao", 8.0, F)
m, r = f.m, f.r
f.load_turns(CACHE)
m.objects[0] = ("astronauta", 8.0, F + BEAM + 0.76, "", {})
f.star(8.0, F + 2.4, "estrela1")  # in the beam's fall line

# --- Ki: the hangar, 38 u tall under the spine. A walker on its plateau. ---
f.ground(0, 1, H)
f.ground(1, 36, F)
f.fill(1, 36, 40, H)             # the hangar's roof
f.fill(1, 25, F + 5, F + 9)      # the mezzanine deck: the beam lowers the astronaut through its hatch
f.fill(7, 10, F + 5, F + 9, solid=False)
f.fill(14, 24, F + 11, F + 13)   # a gantry over the mezzanine (the beam's crane)
f.back_wall(1, 36, 0, 40)
r.t = 1.2                        # set down by the beam
f.walker_plateau("inimigoA", 22, F)  # under the mezzanine: single jumps
f.star(21.9, F + 2.6, "estrela2")     # at the top of the jump over the first trough

# --- Sho: the spine. Throw 1 onto a 5-u ledge, stairs of 3 u, throw 2, stairs, throw 3. ---
f.ground(36, 46, F + 5)
f.plant_up("pulaPlanta1", 36, F, cap_from=29, cap_to=40, star_name="estrela3")
f.ground(46, 52, F + 8)
rascunho.stairs_from_face(f, 46, F + 5, apex_star="estrela4")
f.ground(52, 62, F + 13)
f.plant_up("pulaPlanta2", 52, F + 8, cap_from=45, cap_to=56, star_name="estrela5")
f.ground(62, 68, F + 16)
rascunho.stairs_from_face(f, 62, F + 13)
f.ground(68, 78, F + 21)
f.back_wall(36, 84, F, 40)
f.plant_up("pulaPlanta3", 68, F + 16, cap_from=61, cap_to=72)
f.ground(78, 84, F + 24)
rascunho.stairs_from_face(f, 78, F + 21)
f.ground(84, 132, T)
rascunho.stairs_from_face(f, 84, F + 24, apex_star="estrela8")

# --- Ten: the top deck. Helmet 1, a walker, a low spitter shot from its left. ---
f.fill(84, 132, T + 8, H)        # the top deck's ceiling
f.fill(36, 84, 40, H)
f.back_wall(84, 132, T - 3, T + 8)
m.add("capacete", 90.0, T + 0.9, "capacete1")
f.walker_plateau("inimigoB", 94, T, "estrela9")
rascunho.spitter_awake_late(f, "monstro1", 107, 128.0, T)

# --- Two lifts down the far shaft: to the mid ledge, then to the engine hall. ---
f.ground(132, 146, T - 12)
f.fill(136, 146, T - 8, H)
f.back_wall(132, 150, T - 12, T + 8)
f.lift_down("elevador1", 132, T, 12, wall=True)
r.wait(0.2)
r.x = 135.6
# The secret: a cracked panel at the foot of the first lift's shaft hides an air duct.
f.salas.append((125, 132, T - 12, T - 9, "salaDuto", []))
f.cracks["salaDuto"] = (131, T - 11)
f.star(129.0, T - 11.1, "estrela6")
f.star(126.5, T - 11.1, "estrela7")
r._emit("hold     Horizontal  -1", "left through the cracked panel into the duct")
r.held = True
r.t += (135.6 - 126.2) / 5.5
r.x = 126.2
r.stop("both of its stars taken")
r.wait(0.3)
f.ground(146, 150, E)
f.fill(150, 260, 20, H)          # the engine hall's roof
f.fill(150, 151, E + 4, 20)      # the shaft's far wall; the hall runs on under it
f.back_wall(146, 260, 0, 20)
f.lift_down("elevador2", 146, T - 12, T - 12 - E, wall=True)
r.wait(0.2)
r.x = 149.6

# --- Ketsu: the engine hall. Helmet 2, two shuttles, a low spitter, the core door. ---
f.ground(150, 260, E)
m.add("capacete", 156.0, E + 0.9, "capacete2")
f.shuttle("nave1", 162, E, "estrela10")
f.rock(178, E)
f.shuttle("nave2", 187, E)
rascunho.spitter_awake_late(f, "monstro2", 203, 224.0, E, "estrela11")
f.ground(248, 252, E + 1)
m.add("portal", 250.0, E + 1, "portal")
r.go(246.0).jump("up onto the portal's plinth at the core door")
r.go(250.1).stop("inside the portal")
r.wait(2.5)
f.ground(258, W, H)

LUZES = [(f"luzFeixe{i + 1}", 8, y, "#ff70ffd0", 4.0, 1.0) for i, y in enumerate((11, 8, 5))]  # the beam
LUZES += [(f"luzEspinha{i + 1}", x, y, "#ff60e0ff", 6.0, 0.8)  # the spine's light strip up the climb
          for i, (x, y) in enumerate(((40, 10), (50, 15), (58, 20), (66, 25), (76, 30), (84, 35)))]
LUZES += [("luzConves1", 110, 35, "#ffffe2b0", 7.0, 0.7), ("luzDuto", 128.5, 24, "#ffffc070", 3.0, 0.6),
          ("luzPoco", 141, 14, "#ff80e0ff", 6.0, 0.8)]
LUZES += [(f"luzMotor{i + 1}", x, 15, "#ffff9060", 8.0, 0.9) for i, x in enumerate((170, 200, 230))]
LUZES += [("luzPortaNucleo", 250, 9, "#ffb090ff", 6.0, 1.0)]
f.finish(MAP, ROUTE, 13, "Fase_13: up the spine and down the far shaft, every star, both helmets, no hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
rascunho.lugar(MAP, "nave_hangar", 0.8, LUZES)
rascunho.deliver((MAP, ROUTE), out)
