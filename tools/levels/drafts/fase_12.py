"""Level 12, the Forge: a one-time draft of its map and route.

python3 tools/levels/drafts/fase_12.py NEW_MAP.tmj NEW_ROUTE.txt (refuses files that exist).

Trust no floor. The astronaut starts on a collapsing ledge that cracks and sinks into a shallow
trough (ki); three collapsing stones over a slag trough, hopped before each sinks; a capped
plant throw and two stairs up to the iron gallery (sho); on the gallery a walker and a high
spitter, then the lift down the crucible shaft as a flyer closes in, to a star-plant exit (ten).
Beside the lift's landing a plant throws the astronaut up the soot-cracked flue into the
chimney room (the secret). Ketsu: the yard, a shuttle over slag, a low spitter, the forge door.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rascunho  # noqa: E402
from pista import Fase  # noqa: E402

out, MAP, ROUTE, CACHE = rascunho.comeca("Fase_12")

W, H = 206, 36
F, G = 4, 15  # the forge floor, the iron gallery
f = Fase(W, H, "lava", 6.5, F)
m, r = f.m, f.r
f.load_turns(CACHE)
PEDRA = dict(massa=5.0)  # a collapsing ledge: holds until touched, then sinks and stays down

# --- Ki: standing on a collapsing ledge over a 2-u trough. It cracks and sinks; jump out. ---
f.ground(0, 1, H)
f.ground(1, 4, F)
f.ground(4, 9, F - 2)
f.ground(9, 10, F - 1)
f.ground(10, 14, F)
m.add("sliderJointControll", 6.5, F - 0.3, "pedra1", limiteInferior=-1.3, **PEDRA)
f.fill(1, 60, 30, H)             # the forge's vault
f.back_wall(1, 204, 0, 30)
r.t = 1.2
r.go(r.x).jump("off the sunk ledge, out of its trough")
f.star(9.0, F + 1.6, "estrela1")

# --- Sho (A): three collapsing stones over the slag trough, hopped before each sinks. ---
f.ground(14, 30, F - 3)
f.ground(30, 31, F - 2)
f.ground(31, 32, F - 1)
f.ground(32, 45, F)
for i, cx in enumerate((17.5, 23.0, 28.5)):
    m.add("sliderJointControll", cx, F - 0.3, f"pedra{i + 2}", limiteInferior=-2.3, **PEDRA)
r.go(13.8).jump("onto stone 1")
r.go(18.8).jump("onto stone 2 as stone 1 sinks")
f.star(21.0, F + 2.2, "estrela2")
r.go(24.3).jump("onto stone 3")
f.star(26.5, F + 2.2, "estrela3")
r.go(29.8).jump("onto the far floor")

# A capped plant throw to a ledge 5 up, then two 3-u stairs to the iron gallery.
f.ground(45, 56, F + 5)
f.plant_up("pulaPlanta1", 45, F, cap_from=38, cap_to=49, star_name="estrela4")
f.ground(56, 62, F + 8)
rascunho.stairs_from_face(f, 56, F + 5, apex_star="estrela5")
f.ground(62, 108, G)
rascunho.stairs_from_face(f, 62, F + 8)

# --- Ten (B): the gallery's walker, helmet, a high spitter on its slab (walk under). ---
f.walker_plateau("inimigoA", 70, G, "estrela6")
m.add("capacete", 84.0, G + 0.9, "capacete1")
f.slab_spitter("monstro1", 94, G)
f.star(99.0, G + 0.9, "estrela7")  # under the slab, behind the spitter

# The lift down the crucible shaft; a flyer closes in; a star plant gates the exit tunnel.
f.fill(104, 108, F, 12, solid=False)   # the flue beside the lift's landing, capped at 12
f.fill(112, 120, F + 3, H)             # the tunnel's roof and the shaft's far wall
f.ground(108, 120, F)
f.lift_down("elevador1", 108, G, G - F, "estrela8", wall=True)
r.wait(0.2)
r.x = 111.58
m.add("plantaComEstrelas", 116.0, F, "planta1")
m.add("inimigoSegue", 124.0, F + 0.75, "voador1")
r.fire(8, "the star plant 4.4 u ahead, then voador1 coming level through it")

# The secret: hop left onto the plant beside the landing; it throws up the flue into the chimney.
f.salas.append((100, 104, F + 5, F + 8, "salaChamine", []))
f.fill(100, 104, F + 5, F + 8)
f.cracks["salaChamine"] = (103, F + 6)
m.add("pulaPlanta", 104.9, F, "pulaPlanta2")
r._emit("hold     Horizontal  -1", "left for the plant against the chimney's face")
r.held = True
r.t += (111.58 - 108.6) / 5.5
r.jump("a hop: lands on the pad against the face; held left, the throw carries into the room")
r.t += 2.1
r.stop("against the chimney room's far wall, both stars taken")
f.star(102.6, F + 5.9, "estrela9")
f.star(100.9, F + 5.9, "estrela10")
r.wait(0.3)
r.x = 100.4
r.go(112.4, "out of the room, over the pad, across the landing")
r.go(121.0, "through the tunnel into the yard")

# --- Ketsu: the yard. A shuttle over slag, a low spitter, the forge door. ---
f.ground(120, 204, F)
f.shuttle("nave1", 126, F, "estrela11")
f.rock(143, F)
rascunho.spitter_awake_late(f, "monstro2", 150, 171.0, F, "estrela12")
f.ground(194, 198, F + 1)
m.add("portal", 196.0, F + 1, "portal")
r.go(192.0).jump("up onto the plinth at the forge door")
r.go(196.1).stop("inside the portal")
r.wait(2.5)
f.ground(204, W, H)

LUZES = [("luzPedra", 6.5, F + 2, "#ffff8040", 5.0, 0.8), ("luzEscoria", 23, F - 1, "#ffff6020", 9.0, 1.0),
         ("luzForno1", 40, 14, "#ffff9040", 7.0, 0.8), ("luzGaleria", 80, G + 6, "#ffffb060", 8.0, 0.8),
         ("luzCadinho", 110, 12, "#ffff7020", 10.0, 1.1), ("luzFuligem", 102, F + 7, "#ffffa050", 3.0, 0.6),
         ("luzPatio", 132, F, "#ffff6020", 9.0, 1.0), ("luzPorta", 196, F + 4, "#ffffd080", 6.0, 1.0)]
f.finish(MAP, ROUTE, 12, "Fase_12: trust no floor: every star, the helmet, no hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
rascunho.lugar(MAP, "lava_forja", 0.7, LUZES)
rascunho.deliver((MAP, ROUTE), out)
