"""One-time draft of the level checker's rule maps under levels/test/regras/.

limpa.tmj keeps every rule of a place; each other map breaks the one rule it is named after
(tests/levelcheck/regrasDoLugar_test.cpp checks both). Once drafted the maps are the reference,
saved in Tiled's layout; this script refuses to overwrite a map that exists.
usage: python3 tools/levels/drafts/regras.py [DIR]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from mapa import Mapa  # noqa: E402

W, H = 90, 20


def caixa(nivel_chao=2):
    m = Mapa(W, H, "lua")
    m.ground(0, 1, H)
    m.ground(1, W - 1, nivel_chao)
    m.ground(W - 1, W, H)
    return m


def base(split=True):
    """A floor with a hill (no flat strip), an upper shelf over 26 u of floor (the split) and a
    star over each way; the portal at the right."""
    m = caixa()
    m.add("astronauta", 4, 2.76)
    m.ground(30, 40, 4)       # a hill 2 up
    if split:
        m.fill(46, 74, 6, 7)  # the shelf, its top at 7: the upper way
        m.ground(42, 46, 4)   # the step up to it
    else:
        m.ground(46, 74, 3)
    m.add("estrela", 12, 3.5, "estrela1")
    m.add("estrela", 35, 5.5, "estrela2")
    m.add("estrela", 60, 8.5 if split else 4.5, "estrela3")
    m.add("portal", 86, 2)
    # The first flyer over 12 u of open air at its height.
    m.add("inimigoSegue", 66, 4.0, "voador", zonaLargura=0.9, zonaAltura=0.7)
    return m


def limpa():
    return base()


def star_reachable():
    m = base()
    m.add("estrela", 20, 9.0, "soDaPlanta")  # only standing on the plant under it reaches it
    m.add("plantaComEstrelas", 20, 2, "planta", zonaLargura=1.5, zonaAltura=2.8)
    return m


def star_fire_clear():
    m = base()
    m.add("spawnAtackMonstro", 24, 2, "cuspidor", timeInterval=2.5, zonaLargura=2.2, zonaAltura=2.5)
    m.add("estrela", 19, 2.8, "naLinha")
    return m


def star_hud_clear():
    m = base()
    m.add("estrela", 35.5, 8.8, "sobOPainel")  # under level 1's tutorial panel from the hill below
    return m


def opening_distinct():
    m = base()  # limpa's opening
    return m


def no_flat_strip():
    m = caixa()
    m.add("astronauta", 4, 2.76)
    m.add("portal", 86, 2)
    return m


def split_path():
    return base(split=False)


def intro_safe():
    m = base()
    m.fill(56, 58, 4, 6)  # a block under the shelf hides the first flyer until it is near
    return m


MAPAS = {"limpa": (limpa, 5), "star-reachable": (star_reachable, 5), "star-fire-clear": (star_fire_clear, 5),
         "star-hud-clear": (star_hud_clear, 1), "opening-distinct": (opening_distinct, 5),
         "no-flat-strip": (no_flat_strip, 5), "split-path": (split_path, 5), "intro-safe": (intro_safe, 5)}

if __name__ == "__main__":
    pasta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..",
                                                                  "levels", "test", "regras")
    for nome, (fazer, nivel) in MAPAS.items():
        caminho = os.path.join(pasta, f"{nome}.tmj")
        if os.path.exists(caminho):
            print(f"{caminho}: exists; a drafted map is the designer's now, not overwritten")
            continue
        fazer().write(caminho, nivel=nivel, tilesets="../../tilesets")
        print(f"{caminho}: drafted")
