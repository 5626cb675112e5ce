"""Drafts the test levels of the plants, platforms and secret rooms under levels/test/.

Each is a small closed box around one object, played headless from levels/test/routes/<name>.txt
by tests/objects/fasesDosObjetos_test.cpp. The maps are the reference once drafted (open them in
Tiled); run this only to start them again: python3 tools/levels/testes_objetos.py [DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402


def caixa(width, height):
    m = Mapa(width, height, "lua")
    m.ground(0, 1, height)
    m.ground(width - 1, width, height)
    return m


def plataforma():
    """Ride a shuttle across a 3-deep trough: board from the left ledge, leave with a jump."""
    m = caixa(44, 16)
    m.ground(1, 14, 4)
    m.ground(14, 27, 1)
    m.ground(27, 43, 4)
    m.add("astronauta", 3, 4.76)
    # Top 1 below the ledges; it swings 16.5..24.5, its ends stopping 0.5 short of them.
    m.add("movePlataformaHorizontal", 20.5, 3, "nave")
    return m


def elevador():
    """Ride a lift down a shaft from a high ledge to the floor, then walk out under the wall."""
    m = caixa(40, 16)
    m.ground(1, 10, 10)
    m.ground(10, 39, 2)
    m.fill(14, 15, 4, 16)
    m.add("astronauta", 3, 10.76)
    # 3 wide: 0.6 clear of the ledge and 0.4 of the shaft's wall; stops 0.1 above the floor.
    m.add("sliderJointControll", 12.1, 9.5, "elevador", limiteInferior=-6.9)
    return m


def pula_planta():
    """Hop onto a jump plant by a ledge 5 up and ride its throw up to the cap and onto it."""
    m = caixa(30, 16)
    m.ground(1, 10, 2)
    m.ground(10, 29, 7)
    m.fill(1, 29, 10, 16)
    m.add("astronauta", 3, 2.76)
    m.add("pulaPlanta", 9, 2, "pulaPlanta")
    return m


def planta_com_estrelas():
    """A star plant fills a 3-high tunnel: shoot it, walk through."""
    m = caixa(36, 12)
    m.ground(1, 35, 2)
    m.fill(12, 22, 5, 12)
    m.add("astronauta", 3, 2.76)
    m.add("plantaComEstrelas", 17, 2, "plantaComEstrelas")
    return m


def sala_secreta():
    """A hill with a room hidden behind its left face: walk in, take the star, walk out."""
    m = caixa(36, 12)
    m.ground(1, 35, 2)
    m.ground(14, 26, 6)
    m.sala(14, 21, 2, 5, "salaSecreta")
    m.add("astronauta", 3, 2.76)
    m.add("estrela", 18.5, 3.2, "estrela")
    return m


def jogo_justo():
    """Where bullets, walkers and landings must play fair: a 1-u step to shoot at from any
    distance, a walker's ledge ending at a 1-deep trough the astronaut can stand in, and a
    tall wall to land against."""
    m = caixa(64, 12)
    m.ground(1, 20, 2)
    m.ground(20, 30, 3)   # the 1-u step, its face at x = 20
    m.ground(30, 31, 2)
    m.ground(31, 32, 1)   # a turn notch for the walker
    m.ground(32, 40, 2)   # the walker's ledge
    m.ground(40, 43, 1)   # the trough, 1 deep
    m.ground(43, 63, 2)   # up to the box's right wall, its face at x = 63
    m.add("astronauta", 3, 2.76)
    m.add("inimigo1", 36, 2, "inimigo1", zonaLargura=60.0, zonaAltura=20.0)
    return m


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "levels", "test"))
    for name, make in [("plataforma", plataforma), ("elevador", elevador), ("pulaPlanta", pula_planta),
                       ("plantaComEstrelas", planta_com_estrelas), ("salaSecreta", sala_secreta),
                       ("jogoJusto", jogo_justo)]:
        make().write(os.path.join(out, name + ".tmj"), nivel=None, tilesets="../tilesets")
