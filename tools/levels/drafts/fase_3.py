"""One-time draft of level 3, the old mine: down the shaft, through the galleries, to what the
miners sealed off, and up the exit shaft into daylight.

Writes NEW_MAP.tmj (refusing a path that exists); the map is then the level designer's, saved in
Tiled. World units, y up; the shaft top is at y = 18, the ore cavern's floor at y = 1.
usage: python3 tools/levels/drafts/fase_3.py NEW_MAP.tmj
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from mapa import escreve_rascunho, PAREDE_DO_LUGAR, Cor, Mapa  # noqa: E402

W, H = 180, 26
LAMPADA = {"atlas": "sprites/enfeites_asteroide", "frame": "enfeite/lampada", "ordem": -25}


def fase_3():
    m = Mapa(W, H, "asteroide_mina")
    m.fill(0, W, 0, H)                       # the asteroid's rock; the mine is carved out of it
    m.fill(1, 7, 16, H, False)               # the old shaft's mouth, the headframe and its cage in it,
    m.fill(4, 7, 14, 16, False)              # stepped so it lets you out
    m.fill(7, 11, 18, H, False)              # the shaft top in daylight, the start
    m.fill(10, 18, 17, 21, False)            # a step down under the overhang ...
    m.fill(17, 22, 21, 22, False)
    m.fill(12, 16, 9, 17, False)             # ... to the new shaft, down into the dark
    m.fill(16, 66, 9, 14, False)             # ki: the upper gallery, a 5-u corridor ...
    for x in (25, 35, 43, 53):               # ... with turn notches round its two walkers
        m.fill(x, x + 1, 8, 9, False)
    m.fill(66, 70, 4, 14, False)             # sho: the drop, star 2 in its fall line
    m.fill(52, 90, 4, 7, False)              # the lower tube; left of the drop a dead end ...
    m.fill(70, 90, 7, 9, False)              # right of the drop the tube is higher: the helmet over a hop
    m.sala(44, 52, 4, 7)                     # ... the sealed room behind it, 2 stars
    m.decorate(52, 7, 3)                     # a cracked tile over the dead end
    m.fill(86, 90, 4, 13, False)             # ten: the ore cavern, 11 u high ...
    m.fill(90, 140, 1, 13, False)
    m.fill(92, 126, 5, 6)                    # ... a shelf over it: the upper way, star plants in the low way
    for i, top in enumerate((4, 7, 10, 13, 16)):  # ketsu: double-jump stairs up the exit shaft
        m.fill(140 + 6 * i, 146 + 6 * i, top, H, False)
    m.fill(170, W - 1, 18, H, False)         # the surface, the portal on it
    m.parede(12, 66, 9, 14)
    m.parede(44, 90, 4, 7)                   # the sealed room's timbers too
    m.parede(70, 90, 7, 9)
    m.parede(140, 170, 4, 18)                # the exit shaft's walls, up to daylight
    m.parede(90, 140, 1, 13, PAREDE_DO_LUGAR)  # ore veins glowing in the cavern

    m.add("astronauta", 8.5, 18.76)
    m.add("enfeite", 4.0, 15.0, "torre_mina", atlas="sprites/enfeites_asteroide",
          frame="enfeite/torre_mina", ordem=-25)
    m.add("estrela", 26.2, 12.0, "estrela1")
    m.add("inimigo1", 30.5, 9, "inimigoA", vida=30.0, zonaLargura=10.0, zonaAltura=3.0)
    m.add("inimigo1", 48.5, 9, "inimigoB", vida=30.0, zonaLargura=10.0, zonaAltura=3.0)
    m.add("estrela", 68.3, 6.2, "estrela2")
    m.add("estrela", 52.2, 4.8, "estrela3")
    m.add("estrela", 47.0, 4.8, "estrela4")
    m.add("capacete", 78, 6.6, "capacete")
    m.add("plantaComEstrelas", 96, 1, "planta1", zonaLargura=1.5, zonaAltura=2.8)
    m.add("estrela", 100, 1.8, "estrela5")
    m.add("plantaComEstrelas", 112, 1, "planta2", zonaLargura=1.5, zonaAltura=2.8)
    m.add("estrela", 116, 1.8, "estrela6")
    m.add("estrela", 131.7, 4.0, "estrela7")
    m.add("estrela", 151.0, 12.5, "estrela8")
    m.add("portal", 176, 18)
    for x, y in ((22, 11.5), (40, 11.5), (60, 11.5), (84, 7.0), (92, 8), (112, 8), (132, 8)):
        m.add("enfeite", x, y, f"lampada_{x}", **LAMPADA)
        m.add("luz", x, y + 1.0, f"luz_{x}", cor=Cor("#ffffd080"), intensidade=1.2, raio=4.5)
    return m


if __name__ == "__main__":
    escreve_rascunho(fase_3, __doc__.splitlines()[-1], sys.argv, nivel=3, luz_global=0.7)
