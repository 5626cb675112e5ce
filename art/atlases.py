"""Which drawings go into which atlas. Each atlas becomes assets/sprites/<name>.png + .json."""
import svg  # noqa: F401 - the builder reads svg.PPU and resets ids through this module

import astronauta
import inimigos
import objetos


def _personagens():
    return astronauta.clips() + inimigos.clips()


ATLASES = {
    "personagens": {"kind": "pack", "clips": _personagens},
    "objetos": {"kind": "pack", "clips": objetos.clips},
}
