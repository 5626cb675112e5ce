"""Level 14, the Core and the Way Home: a one-time draft of its map and route.

python3 tools/levels/drafts/fase_14.py NEW_MAP.tmj NEW_ROUTE.txt (refuses files that exist).

Break out of a locked cell (a star plant fills its vent), run the brig corridor (a step, a
walker, helmet 1, a shuttle, a flyer), ride a lift down the long shaft to the lower deck, a
capped plant throw up to the shelf over the core chamber (a low spitter, a flyer), a lift from
the shelf's end down into the chamber (the shelf's fall lands on the chamber floor, which goes
on), helmet 2, a shuttle, a walker, a low and a high spitter, a plant throw up to the captain's
cabin (the secret), a collapsing deck plate, and out of the open hangar door onto the victory run.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rascunho  # noqa: E402
from pista import Fase  # noqa: E402

out, MAP, ROUTE, CACHE = rascunho.comeca("Fase_14")

W, H = 298, 40
U, D, C = 28, 12, 4  # the brig deck, the lower deck, the core chamber's floor
f = Fase(W, H, "estacao", 4.0, U)
m, r = f.m, f.r
f.load_turns(CACHE)

# --- Ki: the cell. A 4-high cell, its vent a 3-high duct filled by a star plant. ---
f.ground(0, 1, H)
f.ground(1, 100, U)
f.fill(1, 12, U + 4, H)          # the cell's ceiling
f.fill(12, 18, U + 3, H)         # the vent
f.back_wall(1, 12, U, U + 4)
f.back_wall(12, 18, U, U + 3)
# The cell and its vent hang on a 1-u deck over the brig's dark hold (a locked cell, not a floor).
f.fill(1, 21, U - 6, U - 1, solid=False)
f.back_wall(1, 21, U - 6, U - 1)
m.add("plantaComEstrelas", 15.0, U, "planta1")
f.star(17.0, U + 0.9, "estrela1")  # behind the plant, in the vent
r.t = 0.5
r.fire(3, "planta1 fills the vent, 11 u ahead")
r.t += 0.3

# --- The brig corridor: a 3-u step (star 2 at the double jump's top), the walker. ---
f.fill(18, 100, 36, H)           # the deck's ceiling, 8 over it
f.back_wall(18, 100, U, 36)
f.ground(27, 35, U + 3)
r.go(23.7, "x(t) = 4 + 5.5 (t - t_hold)").double("3-u step at x = 27, star 2 at the top")
f.star(28.4, U + 5.0, "estrela2")
f.walker_plateau("inimigoA", 41, U, "estrela3")
# Helmet 1 where the trough jump lands.
m.add("capacete", 52.8, U + 1.0, "capacete1")

# --- The shuttle over the brig's trough (star 4 on the ride), a rock to re-anchor. ---
f.shuttle("nave1", 60, U, "estrela4")
f.rock(77, U)
# A flyer across the open corridor, 12 u of air.
f.flyer("voador1", 95.0, U)

# --- Lift 1 down the long shaft to the lower deck (star 5 in its fall line). ---
f.ground(100, 118, D)
f.fill(104, 108, D + 4, H)       # the shaft's far wall; the lower deck runs under it
f.fill(108, 132, 26, H)          # the lower deck's ceiling
f.back_wall(100, 132, D, 26)
f.back_wall(100, 104, D, U)
f.lift_down("elevador1", 100, U, U - D, "estrela5", wall=True)
r.wait(0.2)
r.x = 103.6

# --- Sho: a capped plant throw from the lower deck up onto the shelf (star 6 on its lip). ---
f.ground(118, 132, D + 5)
f.plant_up("pulaPlanta1", 118, D, rise=5, cap_from=111, star_name="estrela6", cap_to=121)
r.x = 119.5  # landed on the lip, held right


# The shelf over the core chamber: a rock to re-anchor on the lip, the low spitter, a flyer.
f.fill(132, 160, D + 3, D + 5)   # the shelf, open below: a fall lands on the chamber floor
f.ground(132, 276, C)
f.fill(132, 276, 36, H)          # the chamber's roof
f.back_wall(132, 276, 0, 36)
rascunho.spitter_awake_late(f, "monstro1", 124, 144.0, D + 5)
f.flyer("voador2", 159.0, D + 5)

# --- Ten: lift 2 from the shelf's end down beside the core's glass wall (star 7). ---
f.fill(164, 165, C + 3, 30)      # the glass wall; the floor runs on under it
f.lift_down("elevador2", 160, D + 5, D + 5 - C, "estrela7", wall=True)
r.wait(0.2)
r.x = 163.6
# The lower path's star under the shelf: a detour back left along the chamber floor.
r._emit("hold     Horizontal  -1", "back left under the shelf for star 8")
r.held = True
r.t += (163.6 - 150.0) / 5.5
r.x = 150.0
r.stop("stand at x = 150.0, star 8 taken")
r.wait(0.3)
f.star(150.0, C + 0.9, "estrela8")
m.add("capacete", 170.0, C + 0.9, "capacete2")
f.shuttle("nave2", 174, C, "estrela9")
f.walker_plateau("inimigoB", 194, C)
rascunho.spitter_awake_late(f, "monstro2", 206, 226.0, C, "estrela10")
# A high line over the walkway from a slab: walk under it to behind the spitter.
# (its body stands flush with the slab's left end, so nothing lands in front of its mouth)
f.fill(241, 249, C + 2, C + 3)
m.add("spawnAtackMonstro", 241.0, C + 3, "monstro3", timeInterval=2.0)

# --- The captain's cabin: a plant throw onto a shelf, the cabin behind a false wall. ---
f.fill(252, 262, C + 3, C + 5)   # the shelf the plant throws onto; the floor runs on below
f.fill(244, 266, C + 8, C + 10)  # the throw's cap, 3 over the shelf
f.salas.append((256, 263, C + 5, C + 8, "salaCapitao", []))
f.fill(256, 263, C + 5, C + 8)
f.cracks["salaCapitao"] = (256, C + 6)
m.add("pulaPlanta", 251.0, C, "pulaPlanta2")
r.go(251.0 - 1.05, "into pulaPlanta2's side: thrown 0.44 s later")
r.wait(0.46)
r.x = 251.0 - 1.05
r.wait(0.3)
r.x = 251.2  # measured: where the throw leaves the astronaut over the shelf
r.go(259.0, "across the shelf into the cabin")
f.star(258.5, C + 5.9, "estrela11")
f.star(261.0, C + 5.9, "estrela12")
r.go(263.3, "out of the cabin's far side ...")
r.stop("... and straight down to the deck at x = 263.3")
r.wait(0.8)

# --- Ketsu: the collapsing deck plate, the hangar door, the victory run under the Earth. ---
f.ground(266, 273, C - 3)
f.ground(273, 274, C - 2)
m.add("sliderJointControll", 270.0, C - 0.3, "placa1", massa=5.0, limiteInferior=-2.3)
r.go(265.7).jump("onto the deck plate")
r.go(271.2).jump("off it as it sinks")
f.fill(276, 278, C + 8, H)       # the hangar door's frame: open below, space beyond
f.ground(274, 296, C)
f.ground(296, W, H)
f.ground(288, 292, C + 1)
m.add("portal", 290.0, C + 1, "portal")
r.go(286.0).jump("up onto the portal's plinth")
r.go(290.1).stop("inside the portal")
r.wait(2.5)

for x, y, which in [(20, U, 4), (57, U, 2), (84, U, 4), (110, D, 1), (150, C, 4), (172, C, 2),
                    (226, C, 4), (276, C, 1), (282, C, 3)]:
    f.decorate(x, y, which)

LUZES = [("luzCela", 6, 31, "#ffff9a70", 5.0, 0.8)]
LUZES += [(f"luzBrig{i + 1}", x, 35, "#ffffe2b0", 6.0, 0.7) for i, x in enumerate((30, 50, 70, 90))]
LUZES += [("luzPoco1", 102, 20, "#ff80e0ff", 6.0, 0.9), ("luzConves", 120, 24, "#ffffe2b0", 6.0, 0.7),
          ("luzCampo", 164.5, 18, "#ff60f0ff", 10.0, 1.0), ("luzNucleo", 205, 20, "#ff9a7cff", 16.0, 1.2),
          ("luzCabine", 259, 11, "#ffffc070", 4.0, 0.8), ("luzTerra", 280, 10, "#ff80c0ff", 12.0, 0.9)]
f.finish(MAP, ROUTE, 14, "Fase_14: out of the cell to the way home, every star, both helmets, no hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
rascunho.lugar(MAP, "nave_nucleo", 0.9, LUZES)
rascunho.deliver((MAP, ROUTE), out)
