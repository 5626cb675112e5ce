#!/usr/bin/env python3
"""Builds the game's texture atlases from the drawings under art/: lays the frames out, writes
one SVG per atlas, rasterises it with rsvg-convert and writes the JSON index beside the PNG.

  build_art.py atlas NAME --art DIR --out ASSETS --work DIR   one atlas (PNG + JSON)
  build_art.py index --art DIR --out ASSETS                   sprites/atlases.json
  build_art.py sheet --art DIR --out ASSETS --sheet FILE.png  contact sheet of every frame
  build_art.py list --art DIR                                 atlas names, one a line
  build_art.py icon NAME --art DIR --out DIR                  the launcher icon NAME.svg and
                                                              hicolor/<size>/apps/NAME.png
  build_art.py list --art DIR [--halves]                      atlas names, one a line
                                                              (--halves: those with a half-size image)

Atlases drawn at the game's 128 pixels per unit also get a half-size image (NAME-half.png,
"halfImage" in the index; tile atlases use their 64-pixel tileset image) for windows that need
no more: frames sit on even pixels, so at half size each one's rectangle is exactly half.
An atlas entry with "half": False keeps one size (a picture already made for the window).
"""
import argparse
import base64
import importlib
import json
import os
import subprocess
import sys
import traceback

sys.dont_write_bytecode = True  # the build never writes into the source tree

PAD = 2  # transparent pixels around every packed frame


def fail(msg):
    print(f"art: error: {msg}", file=sys.stderr)
    sys.exit(1)


def _rel(filename, art_dir):
    """A source file named from the repository's root: art/inimigos.py."""
    return os.path.relpath(filename, os.path.dirname(os.path.abspath(art_dir)))


def load_manifest(art_dir):
    sys.path.insert(0, art_dir)
    try:
        return importlib.import_module("atlases")
    except Exception as e:  # noqa: BLE001 - any fault in a source is reported with its place
        tb = traceback.extract_tb(e.__traceback__)
        where = next((f"{_rel(f.filename, art_dir)}:{f.lineno}" for f in reversed(tb)
                      if f.filename.startswith(os.path.abspath(art_dir))), "art/atlases.py")
        fail(f"{where}: {type(e).__name__}: {e}")


def draw_atlas(manifest, name, art_dir):
    entry = manifest.ATLASES.get(name)
    if entry is None:
        fail(f"art/atlases.py: no atlas named '{name}'")
    manifest.svg.reset_ids()
    try:
        clips = entry["clips"]()
    except Exception as e:  # noqa: BLE001
        tb = traceback.extract_tb(e.__traceback__)
        where = next((f"{_rel(f.filename, art_dir)}:{f.lineno}" for f in reversed(tb)
                      if f.filename.startswith(os.path.abspath(art_dir))), f"atlas {name}")
        fail(f"{where}: while drawing atlas '{name}': {type(e).__name__}: {e}")
    seen = set()
    for c in clips:
        if not c.frames:
            fail(f"atlas '{name}': clip '{c.name}' has no frames")
        for i, f in enumerate(c.frames):
            fname = frame_name(c, i)
            if fname in seen:
                fail(f"atlas '{name}': frame '{fname}' is drawn twice")
            seen.add(fname)
            if f.w <= 0 or f.h <= 0:
                fail(f"atlas '{name}': frame '{fname}' has an empty size {f.w}x{f.h}")
    return entry, clips


def frame_name(clip, i):
    return clip.name if clip.still else f"{clip.name}/{i}"


def pack(items, width):
    """Shelf packing, tallest first; returns (placements, height) or None if too tall."""
    order = sorted(items, key=lambda it: (-it[2], -it[1], it[0]))
    x = y = shelf = 0
    placed = {}
    for key, w, h in order:
        # even cells keep every frame on even pixels, so the half-size image halves exactly
        cw, ch = w + 2 * PAD + w % 2, h + 2 * PAD + h % 2
        if cw > width:
            return None
        if x + cw > width:
            y += shelf
            x = shelf = 0
        placed[key] = (x + PAD, y + PAD)
        x += cw
        shelf = max(shelf, ch)
    return placed, (y + shelf + 3) // 4 * 4


def layout(entry, clips):
    kind = entry.get("kind", "pack")
    frames = [(frame_name(c, i), c, f) for c in clips for i, f in enumerate(c.frames)]
    if kind == "single":
        _, _, f = frames[0]
        b = getattr(f, "bleed", 0)
        return {frames[0][0]: (b, b)}, f.w + 2 * b, f.h + 2 * b, frames, None
    if kind == "grid":
        cols = entry["columns"]
        cell = entry["tile"] + 2 * entry["bleed"]
        placed = {}
        for k, (fname, _, _) in enumerate(frames):
            placed[fname] = ((k % cols) * cell + entry["bleed"], (k // cols) * cell + entry["bleed"])
        rows = (len(frames) + cols - 1) // cols
        grid = dict(tile=entry["tile"], margin=entry["bleed"], spacing=2 * entry["bleed"],
                    columns=cols, rows=rows)
        return placed, cols * cell, rows * cell, frames, grid
    items = [(fname, f.w + 2 * getattr(f, "bleed", 0), f.h + 2 * getattr(f, "bleed", 0))
             for fname, _, f in frames]
    best = None
    for width in (1024, 2048, 4096):
        res = pack(items, width)
        if res is None or res[1] > 4096:
            continue
        area = width * res[1]
        if best is None or area < best[0]:
            best = (area, width, res)
    if best is None:
        fail(f"atlas '{entry['name']}' does not fit in 4096 x 4096; split it")
    _, width, (placed, height) = best
    placed = {k: (x + getattr(f, "bleed", 0), y + getattr(f, "bleed", 0))
              for (k, _, f), (x, y) in ((fr, placed[fr[0]]) for fr in frames)}
    return placed, width, height, frames, None


def atlas_svg(width, height, frames, placed):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">']
    for fname, _, f in frames:
        x, y = placed[fname]
        b = getattr(f, "bleed", 0)
        out.append(f'<!-- {fname} --><svg x="{x - b}" y="{y - b}" width="{f.w + 2 * b}" '
                   f'height="{f.h + 2 * b}" viewBox="{-f.px - b:g} {-f.py - b:g} {f.w + 2 * b} '
                   f'{f.h + 2 * b}" overflow="hidden">{f.svg}</svg>')
    out.append("</svg>\n")
    return "\n".join(out)


def rasterise(svg_path, png_path, zoom=None):
    cmd = ["rsvg-convert", svg_path, "-o", png_path]
    if zoom:
        cmd[1:1] = ["--zoom", str(zoom)]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        fail(f"rsvg-convert could not draw {svg_path}: {res.stderr.strip()}")


def has_half(manifest, entry, clips):
    if entry.get("half", True) is False or entry.get("kind") == "grid":
        return False
    ppu = getattr(clips[0], "ppu", manifest.svg.PPU) if entry.get("kind") == "single" else manifest.svg.PPU
    return ppu == manifest.svg.PPU


def build_atlas(args):
    manifest = load_manifest(args.art)
    entry, clips = draw_atlas(manifest, args.name, args.art)
    entry = dict(entry, name=args.name)
    placed, width, height, frames, grid = layout(entry, clips)
    sprites_dir = os.path.join(args.out, "sprites")
    os.makedirs(sprites_dir, exist_ok=True)
    os.makedirs(args.work, exist_ok=True)
    svg_path = os.path.join(args.work, f"{args.name}.svg")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(atlas_svg(width, height, frames, placed))
    png = f"{args.name}.png"
    rasterise(svg_path, os.path.join(sprites_dir, png))

    ppu = getattr(clips[0], "ppu", manifest.svg.PPU) if entry.get("kind") == "single" else manifest.svg.PPU
    index = {"image": png, "width": width, "height": height, "pixelsPerUnit": ppu,
             "frames": {}, "clips": {}}
    if has_half(manifest, entry, clips):
        if width % 2 or height % 2 or any(placed[f][0] % 2 or placed[f][1] % 2 for f, _, _ in frames):
            fail(f"atlas '{args.name}': a frame or the image is not on even pixels; it cannot be halved")
        index["halfImage"] = f"{args.name}-half.png"
        rasterise(svg_path, os.path.join(sprites_dir, index["halfImage"]), zoom=0.5)
    for fname, c, f in frames:
        x, y = placed[fname]
        index["frames"][fname] = {"x": x, "y": y, "w": f.w, "h": f.h,
                                  "pivot": [round(f.px / f.w, 4), round(f.py / f.h, 4)]}
    for c in clips:
        if c.still:
            continue
        clip_info = {"frames": len(c.frames), "fps": c.fps, "loop": c.loop}
        if c.note:
            clip_info["note"] = c.note
        index["clips"][c.name] = clip_info
    # how decoration frames look to a player: "neutral", "hazard" or "pickup" (the level checker
    # keeps the last two out of the walkable band)
    looks = {frame_name(c, i): c.look for c in clips if getattr(c, "look", None) for i in range(len(c.frames))}
    for look in looks.values():
        if look not in ("neutral", "hazard", "pickup"):
            fail(f"atlas '{args.name}': look '{look}' is none of neutral, hazard, pickup")
    if looks:
        index["looks"] = looks
    bodies = {}
    for c in clips:
        if c.body:
            body = dict(c.body)
            bodies[body.pop("sprite", c.name.rsplit("/", 1)[0])] = body
    if bodies:
        index["bodies"] = bodies
    if grid:
        index["grid"] = grid
        index["tiles"] = [fname for fname, _, _ in frames]
        small = f"{args.name}-64.png"
        rasterise(svg_path, os.path.join(sprites_dir, small), zoom=0.5)
        index["halfImage"] = small
        write_tileset(sprites_dir, args.name, small, grid, index["tiles"], width, height, looks)
    with open(os.path.join(sprites_dir, f"{args.name}.json"), "w", encoding="utf-8") as fh:
        json.dump(index, fh, indent=1, sort_keys=True)
        fh.write("\n")


def write_tileset(sprites_dir, name, image, grid, tiles, width, height, looks=None):
    """A Tiled tileset at the map's 64-pixel grid, over the half-size copy of the tile atlas.
    Each tile names its frame; a decoration tile also says how it looks ("look")."""
    looks = looks or {}

    def props(t):
        out = [{"name": "frame", "type": "string", "value": t}]
        if t in looks:
            out.append({"name": "look", "type": "string", "value": looks[t]})
        return out

    tsj = {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": name,
        "image": image, "imagewidth": width // 2, "imageheight": height // 2,
        "tilewidth": grid["tile"] // 2, "tileheight": grid["tile"] // 2,
        "margin": grid["margin"] // 2, "spacing": grid["spacing"] // 2,
        "columns": grid["columns"], "tilecount": len(tiles),
        "tiles": [{"id": i, "properties": props(t)} for i, t in enumerate(tiles)],
    }
    with open(os.path.join(sprites_dir, f"{name}.tsj"), "w", encoding="utf-8") as fh:
        json.dump(tsj, fh, indent=1)
        fh.write("\n")


def build_index(args):
    manifest = load_manifest(args.art)
    sprites_dir = os.path.join(args.out, "sprites")
    os.makedirs(sprites_dir, exist_ok=True)
    index = {"pixelsPerUnit": manifest.svg.PPU,
             "atlases": [f"{name}.json" for name in manifest.ATLASES]}
    with open(os.path.join(sprites_dir, "atlases.json"), "w", encoding="utf-8") as fh:
        json.dump(index, fh, indent=1)
        fh.write("\n")


def build_sheet(args):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import sheet  # noqa: E402 - the contact sheet lives beside this tool
    manifest = load_manifest(args.art)
    only = args.only.split(",") if args.only else None
    sheet.build(manifest, os.path.join(args.out, "sprites"), args.sheet, args.work, rasterise,
                only, args.unit)


ICON_FRAME = ("interface", "ui/icone_app")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)  # the sizes desktops look for in hicolor


def build_icon(args):
    """The launcher icon: the interface atlas's app icon on its own, as SVG and at every size."""
    manifest = load_manifest(args.art)
    atlas, clip_name = ICON_FRAME
    _, clips = draw_atlas(manifest, atlas, args.art)
    clip = next((c for c in clips if c.name == clip_name), None)
    if clip is None:
        fail(f"atlas '{atlas}' has no clip '{clip_name}' for the icon")
    f = clip.frames[0]
    os.makedirs(args.out, exist_ok=True)
    svg_path = os.path.join(args.out, f"{args.name}.svg")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 f'width="{f.w}" height="{f.h}" viewBox="{-f.px:g} {-f.py:g} {f.w} {f.h}">{f.svg}</svg>\n')
    for size in ICON_SIZES:
        folder = os.path.join(args.out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        res = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg_path, "-o",
                              os.path.join(folder, f"{args.name}.png")], capture_output=True, text=True)
        if res.returncode != 0:
            fail(f"rsvg-convert could not draw the {size} px icon: {res.stderr.strip()}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["atlas", "index", "sheet", "list", "icon"])
    ap.add_argument("name", nargs="?")
    ap.add_argument("--art", required=True)
    ap.add_argument("--out")
    ap.add_argument("--work", default=".")
    ap.add_argument("--sheet")
    ap.add_argument("--halves", action="store_true", help="list only atlases with a half-size image")
    ap.add_argument("--only", help="comma-separated frame-name prefixes to show")
    ap.add_argument("--unit", type=int, default=64, help="sheet pixels per world unit")
    args = ap.parse_args()
    args.art = os.path.abspath(args.art)
    if args.mode == "list":
        manifest = load_manifest(args.art)
        for name, entry in manifest.ATLASES.items():
            if not args.halves or has_half(manifest, entry, entry["clips"]()):
                print(name)
    elif args.mode == "atlas":
        build_atlas(args)
    elif args.mode == "index":
        build_index(args)
    elif args.mode == "icon":
        build_icon(args)
    else:
        build_sheet(args)


if __name__ == "__main__":
    main()
