"""One-time draft of level 1, the landing site: step off the lander and walk to the beacon.

Writes NEW_MAP.tmj (refusing a path that exists); the map is then the level designer's, saved in
Tiled. World units, y up; the ground is at y = 6.
usage: python3 tools/levels/drafts/fase_1.py NEW_MAP.tmj
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from mapa import Mapa  # noqa: E402

W, H = 138, 24


def fase_1():
    m = Mapa(W, H, "lua_pouso")
    m.ground(0, 1, H)                  # the wall behind the lander
    m.ground(1, 9, 8)                  # the lander's deck, 2 up: the first step off is a drop
    m.ground(9, 20, 6)
    m.ground(20, 23, 7)                # ki: the 1-u rock, star 1 over it (text 2: jump)
    m.ground(23, 27, 6)
    m.ground(27, 32, 4)                # the trough, 2 deep, and its step out
    m.ground(32, 37, 5)
    m.ground(37, 45, 6)
    m.ground(45, 55, 9)                # sho: the 3-u cliff, star 2 at the double jump's top
    m.ground(55, 57, 7)                # ten: gullies between the walkers' stretches
    m.ground(57, 64, 9)
    m.ground(64, 66, 7)
    m.ground(66, 74, 9)
    m.ground(74, 77, 4)                # ketsu: the gully and its pillar with the helmet
    m.ground(77, 81, 7)
    m.ground(81, 84, 4)
    m.ground(84, 109, 6)
    m.ground(89, 92, 7)                # boulders, a star high over each
    m.ground(99, 102, 7)
    m.ground(109, 117, 9)              # steps up to the beacon's ridge
    m.ground(117, 123, 12)
    m.ground(123, 136, 13)
    m.ground(130, 134, 14)             # the portal's plinth
    m.ground(136, W, H)                # the back wall

    m.add("astronauta", 4.5, 8.76)
    m.add("estrela", 21.5, 9.0, "estrela1")
    m.add("estrela", 43.8, 11.0, "estrela2")
    m.add("inimigo1", 60.5, 9, "inimigoA", zonaLargura=8.0, zonaAltura=3.0)
    m.add("inimigo1", 70, 9, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
    m.add("estrela", 71.5, 10.3, "estrela3")
    m.add("capacete", 79, 7.8, "capacete")
    m.add("estrela", 90.9, 10.4, "estrela4")
    m.add("estrela", 100.1, 10.4, "estrela5")
    m.add("luz", 127, 16, "farol", raio=5.0, intensidade=0.9)
    m.add("portal", 132, 14)
    return m


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.splitlines()[-1])
    if os.path.exists(sys.argv[1]):
        sys.exit(f"{sys.argv[1]}: exists; a draft never overwrites a map")
    fase_1().write(sys.argv[1], nivel=1, luz_global=1.1)
