"""One-time draft of level 1, the landing site: step off the lander and walk to the beacon.

Writes NEW_MAP.tmj (refusing a path that exists); the map is then the level designer's, saved in
Tiled. World units, y up; the ground is at y = 6.
usage: python3 tools/levels/drafts/fase_1.py NEW_MAP.tmj
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from mapa import Mapa, escreve_rascunho  # noqa: E402

W, H = 141, 24


def fase_1():
    m = Mapa(W, H, "lua_pouso")
    m.ground(0, 1, H)                  # the wall behind the lander
    m.ground(1, 9, 9)                  # the lander's deck, 3 up: the first step off is a drop
    m.ground(9, 23, 6)
    m.ground(23, 26, 7)                # ki: the 1-u rock, star 1 over it (text 2: jump)
    m.ground(26, 30, 6)
    m.ground(30, 35, 4)                # the trough, 2 deep, and its step out
    m.ground(35, 40, 5)
    m.ground(40, 48, 6)
    m.ground(48, 58, 9)                # sho: the 3-u cliff, star 2 at the double jump's top
    m.ground(58, 60, 7)                # ten: gullies between the walkers' stretches
    m.ground(60, 67, 9)
    m.ground(67, 69, 7)
    m.ground(69, 77, 9)
    m.ground(77, 80, 4)                # ketsu: the gully and its pillar with the helmet
    m.ground(80, 84, 7)
    m.ground(84, 87, 4)
    m.ground(87, 112, 6)
    m.ground(92, 95, 7)                # boulders, a star high over each
    m.ground(102, 105, 7)
    m.ground(112, 120, 9)              # steps up to the beacon's ridge
    m.ground(120, 126, 12)
    m.ground(126, 139, 13)
    m.ground(133, 137, 14)             # the portal's plinth
    m.ground(139, W, H)                # the back wall

    m.add("astronauta", 8, 9.76)
    m.add("estrela", 24.5, 9.0, "estrela1")
    m.add("estrela", 46.6, 9.4, "estrela2")
    m.add("inimigo1", 63.5, 9, "inimigoA", zonaLargura=8.0, zonaAltura=3.0)
    m.add("inimigo1", 73, 9, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
    m.add("estrela", 74.5, 10.3, "estrela3")
    m.add("capacete", 82, 7.8, "capacete")
    m.add("estrela", 93.3, 9.5, "estrela4")
    m.add("estrela", 103.3, 9.5, "estrela5")
    m.add("luz", 130, 16, "farol", raio=5.0, intensidade=0.9)
    m.add("portal", 135, 14)
    return m


if __name__ == "__main__":
    escreve_rascunho(fase_1, __doc__.splitlines()[-1], sys.argv, nivel=1, luz_global=1.1)
