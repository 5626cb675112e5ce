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

W, H = 230, 40
P0, A, G, Y = 8, 12, 23, 11  # the start ledge's top, the upper hearth, the iron gallery, the yard
f = Fase(W, H, "lava", 14.9, P0)
m, r = f.m, f.r
f.load_turns(CACHE)
PEDRA = dict(massa=5.0)  # a collapsing ledge: holds until touched, then sinks and stays down

# --- Ki: at the furnace mouth, under its hood, standing on a collapsing ledge over a 2-u notch
# of the hearth; a slag pit behind (harmless: steps lead out). The ledge cracks and sinks; a hop
# lands on the jump plant against the forge wall, which throws up under the wall's cap. ---
f.ground(0, 1, H)
f.ground(1, 6, P0 - 1)
f.ground(6, 7, P0 - 2)
f.ground(7, 8, P0 - 3)
f.ground(8, 9, P0 - 4)
f.ground(9, 13, P0 - 5)          # the slag pit behind the start
f.ground(13, 17, P0 - 2)         # the notch the ledge sinks into
f.ground(17, 21, P0 - 1)         # the hearth
m.add("sliderJointControll", 14.9, P0 - 0.3, "pedra1", limiteInferior=-1.3, **PEDRA)
f.fill(6, 17, P0 + 4, P0 + 8)    # the furnace's hood ...
f.fill(11, 13, P0, P0 + 4)       # ... and its left jamb, over the slag pit
f.fill(18, 30, A + 3, A + 5)     # the wall's cap over the throw
f.fill(1, 90, 32, H)             # the forge's vault
f.back_wall(1, 228, 0, 32)
f.star(16.6, P0 + 0.9, "estrela1")
m.add("pulaPlanta", 20.0, P0 - 1, "pulaPlanta0")
r.t = 1.2
r.go(r.x).jump("off the sunk ledge onto the jump plant against the forge wall")
r.wait(0.6)
r.x = 20.6
r.wait(0.7)
f.ground(21, 38, A)
r.x = 21.5  # thrown and drifted onto the wall's top (the rock below re-anchors)
f.rock(32, A)

# --- Sho (A): three collapsing stones over the slag trough, hopped before each sinks. ---
f.ground(38, 54, A - 3)
f.ground(54, 55, A - 2)
f.ground(55, 56, A - 1)
f.ground(56, 69, A)
for i, cx in enumerate((41.5, 47.0, 52.5)):
    m.add("sliderJointControll", cx, A - 0.3, f"pedra{i + 2}", limiteInferior=-2.3, **PEDRA)
r.go(37.8).jump("onto stone 1")
r.go(42.8).jump("onto stone 2 as stone 1 sinks")
f.star(45.0, A + 2.2, "estrela2")
r.go(48.3).jump("onto stone 3")
f.star(50.5, A + 2.2, "estrela3")
r.go(53.8).jump("onto the far floor")

# A capped plant throw to a ledge 5 up, then two 3-u stairs to the iron gallery.
f.ground(69, 80, A + 5)
f.plant_up("pulaPlanta1", 69, A, cap_from=62, cap_to=73, star_name="estrela4")
f.ground(80, 86, A + 8)
rascunho.stairs_from_face(f, 80, A + 5, apex_star="estrela5")
f.ground(86, 132, G)
rascunho.stairs_from_face(f, 86, A + 8)

# --- Ten (B): the gallery's walker, helmet, a high spitter on its slab (walk under). ---
f.walker_plateau("inimigoA", 94, G, "estrela6")
m.add("capacete", 108.0, G + 0.9, "capacete1")
f.fill(119, 127, G + 2, G + 3)   # the spitter's slab; its body flush with the slab's end
m.add("spawnAtackMonstro", 119.0, G + 3, "monstro1", timeInterval=2.0)
f.star(123.0, G + 0.9, "estrela7")  # under the slab, behind the spitter

# The lift down the crucible shaft; a flyer closes in; a star plant gates the exit tunnel.
f.fill(128, 132, Y, Y + 8, solid=False)  # the flue beside the lift's landing, capped 8 over it
f.fill(136, 144, Y + 3, 32)              # the tunnel's roof and the shaft's far wall
f.ground(132, 144, Y)
f.lift_down("elevador1", 132, G, G - Y, "estrela8", wall=True)
r.wait(0.2)
r.x = 135.58
m.add("plantaComEstrelas", 140.0, Y, "planta1")
m.add("inimigoSegue", 148.0, Y + 0.75, "voador1")
r.fire(8, "the star plant 4.4 u ahead, then voador1 coming level through it")

# The secret: hop left onto the plant beside the landing; it throws up the flue into the chimney.
f.salas.append((124, 128, Y + 5, Y + 8, "salaChamine", []))
f.fill(124, 128, Y + 5, Y + 8)
f.cracks["salaChamine"] = (127, Y + 6)
m.add("pulaPlanta", 128.9, Y, "pulaPlanta2")
r._emit("hold     Horizontal  -1", "left for the plant against the chimney's face")
r.held = True
r.t += (135.58 - 132.6) / 5.5
r.jump("a hop: lands on the pad against the face; held left, the throw carries into the room")
r.t += 2.1
r.stop("against the chimney room's far wall, both stars taken")
f.star(126.6, Y + 5.9, "estrela9")
f.star(124.9, Y + 5.9, "estrela10")
r.wait(0.3)
r.x = 124.4
r.go(136.4, "out of the room, over the pad, across the landing")
r.go(145.0, "through the tunnel into the yard")

# --- Ketsu: the yard. A shuttle over slag, a low spitter, the forge door. ---
f.ground(144, 228, Y)
f.shuttle("nave1", 150, Y, "estrela11")
f.rock(167, Y)
rascunho.spitter_awake_late(f, "monstro2", 174, 195.0, Y, "estrela12")
f.ground(218, 222, Y + 1)
m.add("portal", 220.0, Y + 1, "portal")
r.go(216.0).jump("up onto the plinth at the forge door")
r.go(220.1).stop("inside the portal")
r.wait(2.5)
f.ground(228, W, H)

LUZES = [("luzBoca", 14.9, P0 + 2, "#ffff8040", 6.0, 0.9), ("luzPoco", 11, P0 - 4, "#ffff6020", 5.0, 0.9),
         ("luzEscoria", 47, A - 1, "#ffff6020", 9.0, 1.0), ("luzForno1", 64, A + 2, "#ffff9040", 7.0, 0.8),
         ("luzGaleria", 104, G + 6, "#ffffb060", 8.0, 0.8), ("luzCadinho", 134, Y + 8, "#ffff7020", 10.0, 1.1),
         ("luzFuligem", 126, Y + 7, "#ffffa050", 3.0, 0.6), ("luzPatio", 156, Y, "#ffff6020", 9.0, 1.0),
         ("luzPorta", 220, Y + 4, "#ffffd080", 6.0, 1.0)]
f.finish(MAP, ROUTE, 12, "Fase_12: trust no floor: every star, the helmet, no hit.", CACHE)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(f.stars)} stars")
rascunho.lugar(MAP, "lava_forja", 0.7, LUZES)
rascunho.deliver((MAP, ROUTE), out)
