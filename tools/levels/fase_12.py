"""Level 12, the magma forge: chains and crucibles, floors that give way under the astronaut.

The one-time draft of levels/Fase_12.tmj and of its route levels/routes/Fase_12.txt: the map has
been the level designer's since (edited in Tiled) and the route is tuned by playing it headless;
this script stays as the record of the sketch. python3 tools/levels/fase_12.py [MAP ROUTE]
writes both (without arguments it overwrites the level's files and every edit made since).

Beats: a collapsing ledge drops the astronaut into a harmless trough (ki); a collapsing stone
crossed in two hops, walkers on plateaus and a crucible slab with a spitter whose fire line runs
high over the walkway (sho); a lift down into the forge's underworks while a flyer closes in, a
star-plant gate and a plant throw back up, a second spitter, a shuttle over the slag trough
(ten); a jump plant in a low corridor whose chimney hides the secret room, then the portal.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402
from pista import Fase, Rota, measure_turns, seal  # noqa: E402

B = 10  # the main floor's height
W, H = 422, 36

m = Mapa(W, H, "lava")
r = Rota(14.0)
# The shuttle's measured turns (see pista.measure_turns); delete the file after moving anything
# before the shuttle, or the shuttle itself.
CACHE = os.path.join(os.environ.get("TMPDIR", "/tmp"), "fase_12_turns.json")
stars = []


def star(x, y, name=None):
    stars.append(name)
    m.add("estrela", x, y, name or f"estrela{len(stars)}")


grounds, fills = [], []


def ground(x0, x1, top):
    """The floor's profile; boxes (fill) and rooms go over it once it is all laid."""
    grounds.append((x0, x1, top))


def fill(x0, x1, y0, y1, solid=True):
    fills.append((x0, x1, y0, y1, solid))


def walker(name, x0, x1, top, **props):
    """A walker on a plateau x0..x1 bounded by troughs; its zone is the patrol plus 1 u."""
    m.add("inimigo1", (x0 + x1) / 2, top, name, vida=30.0, zonaLargura=float(x1 - x0 + 1),
          zonaAltura=3.0, **props)


def trough(x0, x1, top, depth=2):
    """A trough x0..x1 below a floor at `top`, with a 1-u step up at its right end."""
    ground(x0, x1 - 1, top - depth)
    ground(x1 - 1, x1, top - depth + 1)


# Ki: the calm start, a basalt rock with the first star.
ground(0, 12, H)
ground(12, 20, B)
ground(20, 23, B + 1)
ground(23, 34, B)
m.add("astronauta", 14, B + 0.76)
r.go(18.0, "x(t) = 14 + 5.5 (t - 1.00)").jump("2 u before the rock; star 1 over it")
star(21.5, B + 2.8)

# A collapsing ledge flush with the floor over a 2-deep trough: it drops 1.3 u under the
# astronaut, then a double jump out of the trough through star 2.
ground(34, 38, B - 2)
ground(38, 39, B - 1)
m.add("sliderJointControll", 35.6, B, "pedraCai1", massa=5.0, limiteInferior=-1.3)
r.go(35.6, "onto the ledge").stop("stand on it; it sinks 1.3 u")
r.wait(1.2)
r.go(35.7).double("out of the trough from the sunk ledge")
star(40.2, B + 3.6)
ground(39, 52, B)

# Sho: walker A on a plateau between two troughs, star 3 high over it.
trough(52, 55, B)
ground(55, 62, B)
walker("inimigoA", 55, 62, B)
trough(62, 64, B)
r.go(50.5).fire(6, "walker A patrols 55..62")
r.go(51.7).double("over the trough, star 3 at the top")
star(56.0, B + 5.1)
r.go(61.7).jump("over the trough")
ground(64, 74, B)

# A collapsing stone between two ledges, 2.5 u each side: hop on, hop off before it sinks.
ground(74, 80, B - 3)
ground(80, 81, B - 2)
ground(81, 82, B - 1)
m.add("sliderJointControll", 78.0, B, "pedraCai2", massa=5.0, limiteInferior=-2.3)
r.go(73.5).jump("onto the stone, star 4 on the way")
star(75.8, B + 2.9)
r.go(78.8).jump("off the stone before it sinks")
ground(82, 112, B)

# A crucible slab hangs 2 u over the walkway; its spitter's fire line runs high, 3.75 over the
# floor: walk under it. No jumps from 86 to 108.
fill(100, 108, B + 2, B + 3)
m.add("spawnAtackMonstro", 101.0, B + 3, "monstro1", timeInterval=2.0)

# Walker B on the next plateau.
trough(112, 114, B)
ground(114, 121, B)
walker("inimigoB", 114, 121, B)
trough(121, 123, B)
r.go(110.5).fire(6, "walker B patrols 114..121")
r.go(111.7).double("over the trough, star 8 at the top")
star(116.2, B + 5.1, "estrela8")
r.go(120.7).jump("over the trough")

# A star plant gates a 3-high tunnel; the helmet waits beyond it, before the lift.
ground(123, 146, B)
fill(130, 138, B + 3, H)
m.add("plantaComEstrelas", 134, B, "planta1")
r.go(127.0).fire(3, "the star plant 7 u ahead")
m.add("capacete", 141.0, B + 0.9, "capacete1")

# Ten: a lift down into the underworks (5.9 u), the flyer waiting in the hall below.
ground(146, 150, B - 7)
m.add("sliderJointControll", 148.4, B - 0.5, "elevador1", limiteInferior=-5.9)
ground(150, 188, B - 7)
fill(150, 176, B - 2, H)
r.go(151.4, "onto the lift and into the shaft's wall").stop("ride it down (2.4 s)")
r.x = 149.6
r.wait(3.0)
star(149.6, B - 3.0, "estrela6")  # in the lift's fall line
m.add("inimigoSegue", 165.0, B - 6.25, "voador1")
r.go(153.5).wait(0.2).fire(4, "the flyer, level, about 11 u ahead")

# A star-plant gate in the hall's low end, then a jump plant throws the astronaut back up.
fill(168, 176, B - 4, B - 2)
m.add("plantaComEstrelas", 172, B - 7, "planta2")
r.go(165.0).fire(3, "the star plant 7 u ahead")
fill(176, 190, B + 1, H)  # the cap over the plant shaft and its exit
ground(182, 214, B - 2)
m.add("pulaPlanta", 181.0, B - 7, "pulaPlanta1")
# Run into the pad's side and keep holding right: the throw comes 0.44 s after the touch and
# carries the astronaut up past the exit's face, under the cap and onto the ledge.
r.go(179.95, "into the jump plant's side: thrown 0.44 s later")
r.wait(0.46)
r.x = 179.95
r.wait(0.4)
star(184.5, B - 0.8)

# A second crucible slab, its spitter's fire line 3.75 over the walkway.
fill(200, 208, B, B + 1)
m.add("spawnAtackMonstro", 201.0, B + 1, "monstro2", timeInterval=2.0)

# A shuttle over the slag trough (top 1 u below the ledges, swinging 216.5..224.5), boarded
# and left as pista.Fase.shuttle does, whatever the frame rate; then a rock to stand against.
E = 214
ground(E + 13, 238, B - 2)
nave = Fase.__new__(Fase)  # the shuttle beat of the later levels, on this level's lists
nave.m, nave.r, nave.stars, nave.grounds, nave.to_measure, nave.turns = m, r, stars, grounds, [], {}
nave.load_turns(CACHE)
nave.shuttle("nave1", E, B - 2, "estrela7")
ground(231, 234, B - 1)  # a basalt rock to stand against
r.anchor(231)

# Walker C on a plateau.
trough(238, 240, B - 2)
ground(240, 247, B - 2)
walker("inimigoC", 240, 247, B - 2)
trough(247, 249, B - 2)
r.go(236.5).fire(6, "walker C patrols 240..247")
r.go(237.7).double("over the trough, star 9 at the top")
r.go(246.7).jump("over the trough")

ground(249, 290, B - 2)
ground(253, 256, B - 1)  # a basalt rock to stand against
r.anchor(253)
star(242.2, B + 3.2, "estrela9")  # off the path: a double jump off walker C's plateau

# A flyer waits in the open, level with the astronaut: shoot it before it wakes.
m.add("inimigoSegue", 271.0, B - 1.25, "voador2")
r.go(258.5).wait(0.2).fire(4, "the flyer, level, 12 u ahead")

# A third crucible slab with its spitter, then walker D just past it.
fill(276, 284, B, B + 1)
m.add("spawnAtackMonstro", 277.0, B + 1, "monstro3", timeInterval=2.0)
trough(290, 292, B - 2)
ground(292, 299, B - 2)
walker("inimigoD", 292, 299, B - 2)
trough(299, 301, B - 2)
r.go(288.5).fire(6, "walker D patrols 292..299")
r.go(289.7).double("over the trough, star 10 at the top")
star(294.0, B + 3.1, "estrela10")
r.go(298.7).jump("over the trough")

# Ketsu: a low corridor; the jump plant on its floor throws the astronaut up a chimney hidden
# behind cracked rock into the secret room, whose far hole drops back into the corridor.
ground(301, 340, B - 2)
F = B - 2
fill(305, 340, F + 4, H)
P = 314.0
m.add("pulaPlanta", P, F, "pulaPlanta2")
SALA = (312, 324, F + 5, F + 8)
HOLES = [(x, F + 4) for x in range(312, 315)] + [(x, F + 4) for x in range(321, 323)]
star(318.0, F + 5.9, "estrela11")
star(320.0, F + 5.9, "estrela12")
r.go(P - 1.05, "into the jump plant's side: thrown up the chimney 0.44 s later")
r.wait(0.46)
r.x = P - 1.05
r.wait(0.3)
r.go(330.0, "through the room and down its far hole")

ground(340, 414, F)
ground(344, 347, F + 1)  # a basalt rock to stand against
r.anchor(344)

# A last flyer and a star-plant gate on the way out.
m.add("inimigoSegue", 360.0, F + 0.75, "voador3")
r.go(347.5).wait(0.2).fire(4, "the flyer, level, 12 u ahead")
fill(363, 371, F + 3, H)
m.add("plantaComEstrelas", 367, F, "planta3")
r.go(360.0).fire(3, "the star plant 7 u ahead")

# The last crucible and its spitter, then the victory run to the portal.
fill(378, 386, F + 2, F + 3)
m.add("spawnAtackMonstro", 379.0, F + 3, "monstro4", timeInterval=2.0)
ground(404, 407, F + 1)
ground(407, 410, F)
r.go(402.0).jump("up onto the portal's plinth")
r.go(405.6).stop("inside the portal")
r.wait(2.5)

out_map = sys.argv[1] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "levels", "Fase_12.tmj")
out_route = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "..", "levels", "routes", "Fase_12.txt")
ground(410, 422, H)
m.add("portal", 405.5, F + 1, "portal")
for g in grounds:
    m.ground(*g)
# Dark back walls behind the underworks and the corridor, so they read as inside the rock.
for x0, x1, y0, y1 in [(150, 182, B - 7, B - 2), (305, 340, F, F + 4), (312, 324, F + 5, F + 8)]:
    for x in range(x0, x1):
        for y in range(y0, y1):
            m.deco[m._row(y)][x] = 24
# Decoration: basalt, dark crystals, smoke vents and dead trees on open floors.
for x, y, which in [(16, B, 1), (30, B, 3), (44, B, 2), (68, B, 4), (90, B, 1), (126, B, 3),
                    (143, B, 2), (196, B - 2, 1), (232, B - 2, 3), (262, B - 2, 4),
                    (352, F, 2), (390, F, 1), (398, F, 3)]:
    m.decorate(x, y, which)
for f in fills:
    m.fill(*f)
m.sala(*SALA, "salaChamine")
for x, y in HOLES:
    m.fill(x, x + 1, y, y + 1, False)
    m.salas[-1][1].add((x, m._row(y)))
m.write(os.path.normpath(out_map), nivel=12)
# No outline around the hidden room; the hint: cracked rock in the ceiling over the jump plant.
seal(m, os.path.normpath(out_map), {"salaChamine": (313, F + 5)})
with open(os.path.normpath(out_route), "w", encoding="utf-8") as f:
    f.write(r.text("Fase_12: wins the magma forge with all its stars and the helmet, without a hit."))
if nave.to_measure:
    name, _x0, t = nave.to_measure[0]
    with open(CACHE, "w", encoding="utf-8") as fh:
        json.dump({name: measure_turns(os.path.normpath(out_map), name, t - 0.5, t + 9.0)}, fh)
    os.execv(sys.executable, [sys.executable] + sys.argv)
print(f"route ends at t = {r.t:.2f}, x = {r.x:.2f}; {len(stars)} stars")
