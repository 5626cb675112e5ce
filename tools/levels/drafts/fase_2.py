"""One-time draft of level 2, the crater fields: down into the craters, up their rims.

Writes NEW_MAP.tmj (refusing a path that exists); the map is then the level designer's, saved in
Tiled. World units, y up; the rims are at y = 13.
usage: python3 tools/levels/drafts/fase_2.py NEW_MAP.tmj
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from mapa import Mapa, escreve_rascunho  # noqa: E402

W, H = 172, 28


def fase_2():
    m = Mapa(W, H, "lua_crateras")
    m.ground(0, 1, H)
    m.ground(1, 6, 6)                  # the start: a crater floor 7 under the rim
    m.ground(6, 11, 9)                 # its terraces out, star 1 over the second
    m.ground(11, 16, 12)
    o = 6                              # everything past the start's terraces

    def g(x0, x1, top):
        m.ground(x0 + o, x1 + o, top)

    def f(x0, x1, y0, y1, solid=True):
        m.fill(x0 + o, x1 + o, y0, y1, solid)

    g(10, 44, 13)               # the rim
    f(26, 34, 16, 18)             # ki: the hill over a 3-u tunnel, a star plant in it
    g(38, 42, 15)               # the mound on its right: the way up to the hill's star
    g(44, 96, 9)                # sho: the big crater's floor, 4 under the rim (it shows from the stones) ...
    f(45, 46, 8, 9, False)        # ... with turn notches round its walker's stretch
    f(63, 64, 8, 9, False)
    f(49, 53, 12, 13)             # rim stones over the crater: 5-u double jumps
    f(58, 62, 12, 13)
    f(66, 74, 11, 16)              # the central peak, the helmet and the dish on it
    f(78, 82, 12, 13)             # stones on to the far side
    f(87, 91, 12, 14)
    g(96, 100, 11)              # the far terrace out of the crater
    g(100, 106, 13)             # ten: the flat beyond, a walker on its own stretch
    g(106, 108, 11)
    g(108, 116, 13)
    g(116, 118, 11)
    g(118, 122, 13)
    g(122, 125, 11)             # ketsu: three craters, single, single, double
    g(125, 129, 13)
    g(129, 132, 11)
    g(132, 136, 13)
    g(136, 141, 11)
    g(141, 164, 13)
    g(158, 162, 14)             # the portal's plinth on the rim
    m.ground(164 + o, W, H)

    m.add("astronauta", 2.5, 6.76)
    m.add("estrela", 21.5, 14.5, "estrela1")
    m.add("plantaComEstrelas", 31 + o, 13, "planta1", zonaLargura=1.5, zonaAltura=2.8)
    m.add("estrela", 30 + o, 19.2, "estrela2")
    m.add("estrela", 46.8 + o, 17.0, "estrela3")
    m.add("estrela", 55.8 + o, 17.0, "estrela4")
    m.add("capacete", 70 + o, 17, "capacete")
    m.add("inimigo1", 57 + o, 9, "inimigoA", vida=30.0, zonaLargura=18.0, zonaAltura=3.0)
    m.add("estrela", 72.6 + o, 10.2, "estrela5")
    m.add("inimigo1", 112 + o, 13, "inimigoB", vida=30.0, zonaLargura=9.0, zonaAltura=3.0)
    m.add("estrela", 123.5 + o, 15.6, "estrela6")
    m.add("estrela", 130.5 + o, 15.6, "estrela7")
    m.add("estrela", 138.5 + o, 17.2, "estrela8")
    m.add("portal", 160.5 + o, 14)
    return m


if __name__ == "__main__":
    escreve_rascunho(fase_2, __doc__.splitlines()[-1], sys.argv, nivel=2, luz_global=0.85)
