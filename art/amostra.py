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
    out = [backdrop(tema, x0, y0, len(MAP[0]) * tile_px, len(MAP) * tile_px) if backdrop else ""]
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


def _put(indexes, cut, name, x, y, s):
    """Draws frame `name` with its pivot at (x, y), scaled by s."""
    for idx in indexes.values():
        fr = idx["frames"].get(name)
        if fr:
            return cut(idx["_id"], fr, x - fr["pivot"][0] * fr["w"] * s, y - fr["pivot"][1] * fr["h"] * s, s)
    raise KeyError(f"the mock screens use a frame no atlas holds: {name}")


def _label(x, y, txt, size, colour="#f4f6ff", anchor="middle", family="Comfortaa"):
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="{family}" font-weight="bold" font-size="{size:.1f}" '
            f'text-anchor="{anchor}" fill="{colour}" stroke="#1b1d3a" stroke-width="{size * 0.12:.1f}" '
            f'paint-order="stroke">{txt}</text>')


def screens(indexes, cut, width, backdrop):
    """The menus and the head-up display as the player sees them, on a 1920 x 1080 canvas."""
    cols, gap = 2, 20
    sw = (width - gap * (cols + 1)) / cols
    k = sw / 1920
    sh = 1080 * k
    out = []

    def screen(i, draw):
        x0 = gap + (i % cols) * (sw + gap)
        y0 = (i // cols) * (sh + gap)
        cid = f"screenclip{i}"
        P = lambda name, x, y, s=1.0: _put(indexes, cut, name, x0 + x * k, y0 + y * k, s * k)
        L = lambda x, y, t, size, **kw: _label(x0 + x * k, y0 + y * k, t, size * k, **kw)
        out.append(f'<defs><clipPath id="{cid}"><rect x="{x0:.1f}" y="{y0:.1f}" width="{sw:.1f}" '
                   f'height="{sh:.1f}" rx="10"/></clipPath></defs><g clip-path="url(#{cid})">'
                   + draw(x0, y0, P, L) + "</g>")

    def menu(x0, y0, P, L):
        s = backdrop("lua", x0, y0, sw, sh)
        s += P("ui/logo", 960, 300)
        s += P("ui/botao", 960, 640) + L(960, 662, "JOGAR", 60)
        for j, b in enumerate(("config", "conquistas", "ranking", "avaliar", "creditos")):
            s += P(f"ui/btn_{b}", 640 + j * 160, 840)
        s += P("astronauta/idle/0", 1560, 760, 2.2) + P("propulsor/flame/1", 1560 - 0.27 * 128 * 2.2,
                                                         760 + 0.19 * 128 * 2.2, 2.2)
        return s

    def selector(x0, y0, P, L):
        s = backdrop("selva", x0, y0, sw, sh)
        s += P("ui/faixa", 960, 110) + L(960, 130, "FASES", 56)
        for j in range(8):
            x, y = 540 + (j % 4) * 280, 380 + (j // 4) * 300
            if j < 5:
                s += P("ui/nivel_desbloqueado", x, y) + L(x - 2, y + 10, str(j + 1), 84)
                s += L(x + 14, y + 84, ["100%", "75%", "50%", "25%", "0%"][j], 26, family="DejaVu Sans")
            else:
                s += P("ui/nivel_bloqueado", x, y)
        s += P("ui/btn_voltar", 120, 110)
        return s

    def level(x0, y0, P, L):
        # the camera shows 11 units of height: the map's 9 rows sit under 2 rows of sky
        tile = sh / 11
        s = backdrop("gelo", x0, y0, sw, sh) + scene("gelo", indexes, cut, x0 - 0.5 * tile, y0 + 2 * tile, tile, None)
        s += P("ui/hudFundo", 250, 80) + P("ui/estrelaHud/idle/0", 110, 80) + L(270, 100, "3 / 11", 54)
        for j in range(4):
            s += P("ui/vida" if j < 3 else "ui/vida_vazia", 560 + j * 100, 80)
        s += P("ui/btn_pause", 1820, 90)
        s += P("ui/controle_esquerda", 150, 940) + P("ui/controle_direita", 380, 940)
        s += P("ui/controle_tiro", 1560, 950) + P("ui/controle_pulo_pressionado", 1780, 880)
        return s

    def pause(x0, y0, P, L):
        s = backdrop("estacao", x0, y0, sw, sh)
        s += f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{sw:.1f}" height="{sh:.1f}" fill="#070a1c" opacity="0.55"/>'
        s += P("ui/painel", 960, 560, 1.3) + P("ui/faixa", 960, 250) + L(960, 270, "SUCESSO", 56)
        for j in range(3):
            s += P("estrela/idle/0", 800 + j * 160, 480, 1.4)
        s += L(960, 640, "11 / 11", 64)
        for j, b in enumerate(("home", "replay", "proximo")):
            s += P(f"ui/btn_{b}", 760 + j * 200, 800)
        s += P("ui/toggle_on", 380, 300) + P("ui/toggle_off", 380, 420)
        s += P("ui/idioma_pt-BR", 1560, 300) + P("ui/idioma_selecao", 1560, 300)
        s += P("ui/idioma_en-US", 1560, 460) + P("ui/idioma_es-ES", 1560, 620)
        return s

    def thanks(x0, y0, P, L):
        s = P("fundo/agradecimentos", 0, 0, 1920 / 1920)
        s += P("astronauta/dance/2", 960, 850 - 0.75 * 128 * 2.4, 2.4)
        s += L(960, 200, "OBRIGADO POR JOGAR!", 84) + L(960, 300, "100% das estrelas", 48)
        return s

    def transition(x0, y0, P, L):
        return P("ui/transicao", 0, 0, 1920 / 1024)

    for i, draw in enumerate((menu, selector, level, pause, thanks, transition)):
        screen(i, draw)
    rows = 3
    return "".join(out), rows * (sh + gap)
