"""Which drawings go into which atlas. Each atlas becomes assets/sprites/<name>.png + .json."""
import svg  # noqa: F401 - the builder reads svg.PPU and resets ids through this module
import paleta

import astronauta
import enfeites
import fundos
import inimigos
import interface
import objetos
import tiles
from lugares import LUGARES
from paleta import TEMAS


# How the characters' and objects' frames look when a map shows one as a decoration: what is
# taken reads as a pickup, what hurts as a hazard (the level checker's decoration rule).
_LOOKS = (("estrela/", "pickup"), ("capacete/", "pickup"), ("ui/estrelaHud", "pickup"), ("meteoro", "hazard"),
          ("bolaDeFogo/", "hazard"), ("inimigo1/", "hazard"), ("inimigoSegue/", "hazard"), ("monstro/", "hazard"),
          ("bala/", "hazard"))


def _with_looks(make):
    def clips():
        out = make()
        for c in out:
            c.look = next((look for prefix, look in _LOOKS if c.name.startswith(prefix)), "neutral")
        return out
    return clips


def _personagens():
    return astronauta.clips() + inimigos.clips()


def _tiles(tema, lugar=None):
    return lambda: tiles.clips(tema, lugar)


ATLASES = {
    "personagens": {"kind": "pack", "clips": _with_looks(_personagens)},
    "objetos": {"kind": "pack", "clips": _with_looks(objetos.clips)},
    "interface": {"kind": "pack", "clips": interface.clips},
    # drawn for a full-HD screen and shown across the window: one size
    "fundo_agradecimentos": {"kind": "single", "clips": interface.thanks, "half": False},
}
for _name, _clips in fundos.atlases().items():
    ATLASES[_name] = {"kind": "single", "clips": _clips}
for _tema in TEMAS:
    ATLASES[f"tiles_{_tema}"] = {"kind": "grid", "columns": 8, "tile": tiles.T, "bleed": tiles.B,
                                 "clips": _tiles(_tema)}
for _mundo, _props in enfeites.MUNDOS.items():
    ATLASES[f"enfeites_{_mundo}"] = {"kind": "pack", "clips": _props}
for _lugar, _info in LUGARES.items():
    ATLASES[f"tiles_{_lugar}"] = {"kind": "grid", "columns": 8, "tile": tiles.T, "bleed": tiles.B,
                                  "clips": _tiles(_info["mundo"], _lugar)}


def sheet_scenes(indexes, cut, width):
    """The contact sheet's mock levels, one per world."""
    import amostra

    def backdrop(tema, x, y, w, h):
        layers = ["fundo_estrelas", f"fundo_nebulosa_{tema}", f"fundo_planetas_{tema}",
                  f"fundo_horizonte_{tema}"]
        out = (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" '
               f'fill="{paleta.C["ceu1"]}"/>')
        for name in layers:
            idx = indexes.get(name)
            if not idx:
                continue
            fr = next(iter(idx["frames"].values()))
            # a level is 9 tiles tall here: each layer keeps its size in world units
            s = (h / 9) / idx["pixelsPerUnit"]
            fh = fr["h"] * s
            yy = y + h - fh * 0.85 if "horizonte" in name else y - fh * 0.1
            xx = x
            while xx < x + w:
                out += cut(idx["_id"], fr, xx, yy, s)
                xx += fr["w"] * s
        return out

    levels, h1 = amostra.scenes(indexes, cut, width, backdrop, list(TEMAS))
    screens, h2 = amostra.screens(indexes, cut, width, backdrop)
    return levels + f'<g transform="translate(0 {h1 + 20:.1f})">{screens}</g>', h1 + 20 + h2
