"""Mock levels for the contact sheet: each world's tiles laid out from a small map, with its
backdrop and a few of the game's objects, to judge the whole look as a player would see it."""

MAP = [
    "..............................",
    "..............................",
    "..................######......",
    "..........*.......######......",
    "......#####.......##..........",
    ".....######...........###.....",
    "############...##############.",
    "############...###############",
    "##############################",
]
WALL = [(r, c) for r in range(2, 6) for c in range(20, 26)]

# object, frame, tile column, tile row of its pivot (fractions allowed)
OBJECTS = [
    ("astronauta/run/2", 3.0, 5.25),
    ("propulsor/flame/0", 2.73, 5.44),
    ("estrela/idle/0", 10.5, 3.3),
    ("inimigo1/walk/1", 8.5, 3.61),
    ("inimigoSegue/fly/0", 16.0, 2.0),
    ("plantaComEstrelas/idle/0", 14.0, 5.8),
    ("monstro/idle/0", 27.0, 4.0),
    ("bolaDeFogo/fly/1", 24.5, 4.4),
    ("bala/fly/0", 5.0, 5.3),
    ("capacete/idle/0", 21.0, 1.4),
    ("portal/waiting/0", 28.2, 4.58),
    ("pulaPlanta/idle/0", 13.5, 7.7),
    ("plataforma/nave/0", 24.0, 1.0),
    ("meteoro2/fly/0", 6.0, 1.0),
]


def _solid(r, c):
    if r < 0 or r >= len(MAP) or c < 0 or c >= len(MAP[0]):
        return r >= 0
    return MAP[r][c] in "#*"


def tile_for(r, c):
    open_sides = "".join(s for s, (dr, dc) in zip("nlso", ((-1, 0), (0, 1), (1, 0), (0, -1)))
                         if not _solid(r + dr, c + dc))
    if MAP[r][c] == "*":
        return "solo_n_rachado" if open_sides == "n" else "solo_rachado"
    if not open_sides:
        for d, (dr, dc) in (("no", (-1, -1)), ("nl", (-1, 1)), ("so", (1, -1)), ("sl", (1, 1))):
            if not _solid(r + dr, c + dc):
                return f"solo_in_{d}"
        return ["solo", "solo_2", "solo", "solo_3"][(r * 7 + c * 3) % 4]
    order = "nlso"
    return "solo_" + "".join(s for s in order if s in open_sides)


def scene(tema, indexes, cut, x0, y0, tile_px, backdrop):
    out = [backdrop(tema, x0, y0, len(MAP[0]) * tile_px, len(MAP) * tile_px)]
    tiles_idx = indexes[f"tiles_{tema}"]
    s = tile_px / 128
    for r, c in WALL:
        if MAP[r][c] == ".":
            name = "parede_n" if r == WALL[0][0] else "parede"
            out.append(cut(tiles_idx["_id"], tiles_idx["frames"][f"tiles/{tema}/{name}"],
                           x0 + c * tile_px, y0 + r * tile_px, s))
    for r in range(len(MAP)):
        for c in range(len(MAP[0])):
            if MAP[r][c] in "#*":
                fr = tiles_idx["frames"][f"tiles/{tema}/{tile_for(r, c)}"]
                out.append(cut(tiles_idx["_id"], fr, x0 + c * tile_px, y0 + r * tile_px, s))
    for deco, c, r in (("deco_1", 1, 5), ("deco_3", 17, 1), ("deco_4", 26, 5)):
        fr = tiles_idx["frames"][f"tiles/{tema}/{deco}"]
        out.append(cut(tiles_idx["_id"], fr, x0 + c * tile_px, y0 + r * tile_px, s))
    for name, c, r in OBJECTS:
        for idx in indexes.values():
            fr = idx["frames"].get(name)
            if fr:
                px, py = fr["pivot"][0] * fr["w"] * s, fr["pivot"][1] * fr["h"] * s
                out.append(cut(idx["_id"], fr, x0 + c * tile_px - px, y0 + r * tile_px - py, s))
                break
    return "".join(out)


def scenes(indexes, cut, width, backdrop, temas):
    cols = 2
    gap = 20
    scene_w = (width - gap * (cols + 1)) / cols
    tile_px = scene_w / len(MAP[0])
    scene_h = tile_px * len(MAP)
    out = []
    for k, tema in enumerate(temas):
        x = gap + (k % cols) * (scene_w + gap)
        y = (k // cols) * (scene_h + gap)
        cid = f"sceneclip{k}"
        out.append(f'<defs><clipPath id="{cid}"><rect x="{x:.1f}" y="{y:.1f}" width="{scene_w:.1f}" '
                   f'height="{scene_h:.1f}" rx="10"/></clipPath></defs><g clip-path="url(#{cid})">'
                   + scene(tema, indexes, cut, x, y, tile_px, backdrop) + "</g>")
    rows = (len(temas) + cols - 1) // cols
    return "".join(out), rows * (scene_h + gap)
