"""Drafts one small showcase map per place under levels/test/: lugar_<place>.tmj, the place's
floor, ledge, trough, wall column and back walls (its own second wall too), its neutral
decorations, its landmark in view from the start and its lights, lit as the place is meant to
be. tools/art/galeria.sh photographs them into docs/lugares/.

The maps are the reference once drafted (open them in Tiled); run this only to start them
again: python3 tools/levels/vitrines.py [DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Cor, Mapa, PAREDE_DO_LUGAR  # noqa: E402

# place: its light, landmarks and props (frame, x, y, ordem), lights (x, y, colour, raio,
# intensidade), the neutral decoration tiles it shows on the floor
LUGARES = {
    "lua_pouso": (1.1, [("modulo_pouso", 8, 2, -25), ("farol", 22, 2, -25), ("pedra_lua", 14.5, 4, 5)],
                  [(22, 6.4, "#ffff4d5e", 2.5, 1.5)], (1, 4)),
    "lua_crateras": (0.85, [("antena_caida", 8, 2, -25), ("pedra_lua", 15, 2, 5)], [], (1, 4)),
    "asteroide_mina": (0.7, [("torre_mina", 8, 2, -25), ("lampada", 21, 4, -25), ("broca", 26, 2, -25)],
                       [(21, 5.2, "#ffffd080", 4.0, 1.4), (8, 5, "#ffffd080", 5.0, 0.8)], (1, 3)),
    "asteroide_doca": (1.05, [("conteineres", 8, 2, -25), ("caixote", 14.5, 4, 5)], [], (1, 3)),
    "selva_chao": (0.95, [("flor_caule", 9, 2, -25), ("flor_botao", 9, 6, -25), ("samambaia", 14.5, 4, 5)],
                   [], (2, 4)),
    "selva_copa": (0.75, [("copa", 9, 7, -25), ("fungos", 21, 2, -25), ("samambaia", 14.5, 4, 5)],
                   [(21, 3, "#ff7dffcf", 3.0, 1.2)], (2, 4)),
    "gelo_superficie": (1.15, [("geiser", 8, 2, -25), ("monte_neve", 14.5, 4, 5)], [], (1, 2)),
    "gelo_nucleo": (0.65, [("coracao", 8, 2, -25), ("monte_neve", 14.5, 4, 5)],
                    [(8, 7, "#ff7fd8ff", 7.0, 1.3)], (1, 2)),
    "estacao_anel": (1.0, [("janela_terra", 8, 2.5, -25), ("poco_elevador", 22, 2, -25), ("corrimao", 14, 4, 5),
                           ("corrimao", 16, 4, 5)], [], (1, 2)),
    "estacao_reator": (0.7, [("reator", 8, 2, -25), ("sinal_vermelho", 21, 5, -25), ("canos", 14.5, 4, 5)],
                       [(8, 7, "#ff5ff2ff", 5.0, 1.2), (21, 5.5, "#ffff4d5e", 3.0, 1.5)], (1, 2)),
    "lava_planicie": (0.85, [("basalto", 14.5, 4, 5)], [(24, 3, "#ffff7a2a", 5.0, 1.2)], (1, 4)),
    "lava_forja": (0.7, [("cadinho", 8, 2, -25), ("corrente", 15, 12, -25), ("corrente", 18, 12, -25)],
                   [(8, 4, "#ffff7a2a", 6.0, 1.3)], (1, 4)),
    "nave_hangar": (0.8, [("raio_trator", 8, 2, -25), ("caca_alien", 22, 2, -25), ("casulo", 14.5, 4, 5)],
                    [(8, 3, "#ff7dffe0", 4.0, 1.2)], (1, 3)),
    "nave_nucleo": (0.9, [("orbe", 8, 2, -25), ("porta_hangar", 22, 2, -25), ("casulo", 14.5, 4, 5)],
                    [(8, 4.6, "#ffc9a3ff", 5.0, 1.3)], (1, 3)),
}

MUNDO = {"lua": "lua", "asteroide": "asteroide", "selva": "selva", "gelo": "gelo", "estacao": "estacao",
         "lava": "lava", "nave": "nave"}


def vitrine(lugar):
    luz, props, luzes, decos = LUGARES[lugar]
    mundo = lugar.split("_")[0]
    m = Mapa(40, 16, lugar)
    m.ground(0, 1, 16)
    m.ground(39, 40, 16)
    m.ground(1, 39, 2)
    m.ground(4, 6, 1)            # a trough
    m.ground(13, 18, 4)          # a ledge two up
    m.ground(28, 33, 5)          # a block three up
    m.fill(30, 39, 11, 16)       # a ceiling, so walls, undersides and floors all show
    m.parede(18, 28, 2, 8)       # the back wall ...
    m.parede(21, 25, 2, 6, PAREDE_DO_LUGAR)  # ... with the place's own
    for x in range(1, 39, 3):
        if 13 <= x < 18 or 4 <= x < 6:
            continue
        m.top(x, 1)              # a few of the second top surface
    m.top(15, 3)
    m.decorate(11, 2, decos[0])
    m.decorate(33, 2, decos[1])
    m.add("astronauta", 3, 2.76)
    for i, (frame, x, y, ordem) in enumerate(props):
        m.add("enfeite", x, y, f"{frame}_{i}", atlas=f"sprites/enfeites_{MUNDO[mundo]}", frame=f"enfeite/{frame}",
              ordem=ordem)
    for i, (x, y, cor, raio, intensidade) in enumerate(luzes):
        m.add("luz", x, y, f"luz_{i}", cor=Cor(cor), raio=float(raio), intensidade=float(intensidade))
    m.add("portal", 36, 2, "portal")
    return m, luz


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "levels", "test"))
    for lugar in LUGARES:
        m, luz = vitrine(lugar)
        m.write(os.path.join(out, f"lugar_{lugar}.tmj"), nivel=None, camera_size=7.0, luz_global=luz,
                tilesets="../tilesets")
