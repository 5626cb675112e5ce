"""Writes a level as a Tiled map (.tmj) from a description in world units.

World units: one tile is one unit, x to the right from the map's left edge, y up from its
bottom edge (the game's own axes). The solid layer "chao" is tiled automatically: each solid
cell takes the tile whose sides meet air, and inner corners where only a diagonal is open.
Standard library only; Tiled re-exports the result unchanged (`tiled --export-map json`).

A one-time draft tool: it writes a first version of a new map, which then belongs to the level
designer and lives on in Tiled. Nothing checks a map against its script; running a script again
overwrites every edit made in Tiled since.
"""

import json
import os
import sys

TILE_PX = 64

# Tile ids of every world's tileset (levels/tilesets/tiles_<world>.tsj).
SOLO = {"": 0, "n": 1, "l": 2, "s": 3, "o": 4, "nl": 5, "no": 6, "ls": 7, "so": 8, "ns": 9,
        "lo": 10, "nlo": 11, "lso": 12, "nls": 13, "nso": 14, "nlso": 15}
INNER = {"no": 16, "nl": 17, "so": 18, "sl": 19}
VARIANTS = (20, 21)
DECO = {1: 26, 2: 27, 3: 28, 4: 29}
PAREDE, PAREDE_N = 24, 25
PAREDE_DO_LUGAR = 30  # a place's own second back wall (tiles_<place>.tsj only)
SOLO_N_2 = 31         # a place's second top surface


class Cor(str):
    """A colour property ("#AARRGGBB"), written with Tiled's type "color"."""


def _pixels(units):
    """World units as Tiled writes pixel positions: whole when they are, else to 1/1000."""
    px = round(units * TILE_PX, 3)
    return int(px) if px == int(px) else px


class Mapa:
    def __init__(self, width, height, mundo):
        self.width = width
        self.height = height
        self.mundo = mundo
        self.solid = [[False] * width for _ in range(height)]  # [row][col], row 0 at the top
        self.deco = [[0] * width for _ in range(height)]
        self.back = [[0] * width for _ in range(height)]  # the back wall, drawn at ordem -30
        self.objects = []
        self.salas = []  # (name, cells, trigger)

    def _row(self, y):
        return self.height - 1 - y

    def fill(self, x0, x1, y0, y1, solid=True):
        """Makes the cells x0 <= x < x1, y0 <= y < y1 solid (or empty)."""
        if not (0 <= x0 <= x1 <= self.width and 0 <= y0 <= y1 <= self.height):
            raise ValueError(f"cells x {x0}..{x1}, y {y0}..{y1} leave the {self.width} x {self.height} map")
        for x in range(x0, x1):
            for y in range(y0, y1):
                self.solid[self._row(y)][x] = solid

    def ground(self, x0, x1, top):
        """Solid from the map's bottom up to `top` for x0 <= x < x1 (and nothing above)."""
        top = min(top, self.height)
        self.fill(x0, x1, 0, top, True)
        self.fill(x0, x1, top, self.height, False)

    def decorate(self, x, y, which):
        """Puts decoration `which` (1 to 4) in the cell whose bottom-left corner is (x, y)."""
        self.deco[self._row(y)][x] = DECO[which]

    def top(self, x, y, tile=SOLO_N_2):
        """Marks the solid top cell whose bottom-left corner is (x, y) to take another top tile
        (a place's second surface) when its sides say it is a plain top (solo_n)."""
        self.tops = getattr(self, "tops", {})
        self.tops[(x, self._row(y))] = tile

    def parede(self, x0, x1, y0, y1, tile=PAREDE):
        """A back wall over the cells x0 <= x < x1, y0 <= y < y1 (never solid, drawn behind
        everything at ordem -30): `tile` inside, its top row fading out (parede_n)."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                top = y == y1 - 1 and tile == PAREDE
                self.back[self._row(y)][x] = PAREDE_N if top else tile

    def sala(self, x0, x1, y0, y1, name=None, gatilho=None):
        """A secret room: the cells x0 <= x < x1, y0 <= y < y1 become empty ground covered by a
        layer of class salaSecreta, drawn with the tiles the rock would have there. Its trigger is
        the covered cells unless `gatilho` = (x, y, width, height) gives another rectangle."""
        self.fill(x0, x1, y0, y1, False)
        cells = {(x, self._row(y)) for x in range(x0, x1) for y in range(y0, y1)}
        self.salas.append((name or f"sala_{len(self.salas) + 1}", cells, gatilho))

    def add(self, cls, x, y, name="", **properties):
        """A point object of a class at world (x, y), with custom properties."""
        self.objects.append((cls, x, y, name, properties))

    def _is_solid(self, col, row, covered=frozenset()):
        if col < 0 or col >= self.width or row < 0 or row >= self.height:
            return True  # the world goes on as rock beyond the map's edges
        return self.solid[row][col] or (col, row) in covered

    def _tile(self, col, row, covered=frozenset()):
        def solid(c, r):
            return self._is_solid(c, r, covered)
        air = {"n": not solid(col, row - 1), "l": not solid(col + 1, row),
               "s": not solid(col, row + 1), "o": not solid(col - 1, row)}
        sides = "".join(k for k in "nlso" if air[k])
        if sides:
            return SOLO[sides] + 1
        diagonals = {"no": (-1, -1), "nl": (1, -1), "so": (-1, 1), "sl": (1, 1)}
        for name, (dx, dy) in diagonals.items():
            if not solid(col + dx, row + dy):
                return INNER[name] + 1
        return (VARIANTS[(col * 7 + row * 3) % 5] if (col * 7 + row * 3) % 5 < 2 else SOLO[""]) + 1

    def _property(self, name, value):
        if isinstance(value, Cor):
            kind = "color"
        elif isinstance(value, bool):
            kind = "bool"
        elif isinstance(value, int):
            kind = "int"
        elif isinstance(value, float):
            kind = "float"
        else:
            kind = "string"
        return {"name": name, "type": kind, "value": value}

    def write(self, path, nivel, camera_size=5.5, luz_global=None, tilesets="tilesets"):
        tops = getattr(self, "tops", {})
        chao = [(tops[(c, r)] + 1 if (c, r) in tops and self._tile(c, r) == SOLO["n"] + 1 else self._tile(c, r))
                if self.solid[r][c] else 0 for r in range(self.height) for c in range(self.width)]
        fundo = [self.deco[r][c] + 1 if self.deco[r][c] else 0
                 for r in range(self.height) for c in range(self.width)]
        parede = [self.back[r][c] + 1 if self.back[r][c] else 0
                  for r in range(self.height) for c in range(self.width)]
        back = any(parede)
        objects = []
        for i, (cls, x, y, name, props) in enumerate(self.objects, start=1):
            o = {"id": i, "name": name, "type": cls, "rotation": 0, "visible": True,
                 "x": _pixels(x), "y": _pixels(self.height - y), "width": 0, "height": 0,
                 "point": True}
            if props:
                o["properties"] = [self._property(k, v) for k, v in sorted(props.items())]
            objects.append(o)

        def tile_layer(lid, name, data, props=None):
            layer = {"id": lid, "type": "tilelayer", "name": name, "width": self.width,
                     "height": self.height, "opacity": 1, "visible": True, "x": 0, "y": 0,
                     "data": data}
            if props:
                layer["properties"] = [self._property(k, v) for k, v in props.items()]
            return layer

        salas = []
        for i, (name, cells, gatilho) in enumerate(self.salas):
            data = [self._tile(c, r, cells) if (c, r) in cells else 0
                    for r in range(self.height) for c in range(self.width)]
            props = {"class": "salaSecreta"}
            if gatilho:
                props.update(zip(("gatilhoX", "gatilhoY", "gatilhoLargura", "gatilhoAltura"),
                                 (float(v) for v in gatilho)))
            salas.append(tile_layer(3 + i, name, data, dict(sorted(props.items()))))
        properties = [self._property("cameraSize", float(camera_size))]
        if luz_global is not None:
            properties.append(self._property("luzGlobal", float(luz_global)))
        properties += [self._property("mundo", self.mundo), self._property("nivel", nivel)]
        if nivel is None:
            properties.pop()

        doc = {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2",
            "orientation": "orthogonal", "renderorder": "right-down",
            "width": self.width, "height": self.height,
            "tilewidth": TILE_PX, "tileheight": TILE_PX, "infinite": False,
            "compressionlevel": -1, "nextlayerid": 4 + back + len(salas), "nextobjectid": len(objects) + 1,
            "properties": properties,
            "tilesets": [{"firstgid": 1, "source": f"{tilesets}/tiles_{self.mundo}.tsj"}],
            "layers": ([tile_layer(3 + len(salas), "parede", parede, {"ordem": -30})] if back else []) + [
                tile_layer(1, "fundo", fundo, {"ordem": -10}),
                tile_layer(2, "chao", chao),
            ] + salas + [
                {"id": 3 + back + len(salas), "type": "objectgroup", "name": "objetos", "draworder": "topdown",
                 "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": objects},
            ],
        }
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


def escreve_rascunho(desenha, usage, argv, **write_args):
    """The command line of a one-time draft: `usage` unless one new map path is given, a refusal
    when that path exists (a draft never overwrites a map), else the map `desenha()` returns,
    written there with `write_args`."""
    if len(argv) != 2:
        sys.exit(usage)
    if os.path.exists(argv[1]):
        sys.exit(f"{argv[1]}: exists; a draft never overwrites a map")
    desenha().write(argv[1], **write_args)

