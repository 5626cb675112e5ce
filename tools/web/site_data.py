#!/usr/bin/env python3
"""Gathers what the web page preloads, made smaller for a download: DATA/assets and DATA/levels.

  site_data.py --built BUILD/assets --tree . --audio BUILD/astro_audio --out DATA

- sprites: an atlas with a half-size image ships only that one (the web build draws every window
  from it); the nebula backdrops (one frame, drawn enlarged anyway) get one, drawn again at half
  size from their SVG; the others ship as they are;
- music: sequenced again from its score at a Vorbis quality a phone's speaker needs;
- fonts: cut down to the Latin letters, punctuation, arrows and shapes (fontTools' subsetter:
  the game's texts are in Portuguese, English and Spanish);
- sounds, the tree's assets/ (translations, animations) and levels/ as they are, but for
  the tilesets' pictures, which only Tiled shows (the game draws tiles from the sprite atlases).
Files are copied only when they changed, so the page is packed again only when it must be.
"""
import argparse
import filecmp
import json
import os
import shutil
import subprocess
import sys

MUSIC_QUALITY = "0.0"  # about 64 kbit/s for the stereo tracks (the desktop's are 0.4)
HALVED = "fundo_nebulosa_"  # backdrops that ship at half size only
# Basic Latin, Latin-1, Latin Extended-A, general punctuation, the euro, arrows, shapes.
FONT_CHARACTERS = "U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-21FF,U+25A0-25FF"


def subset_fonts(src, dst, wanted):
    from fontTools import subset  # python3-fonttools (tools/setup.sh --web)
    for name in sorted(os.listdir(src)):
        source, out = os.path.join(src, name), os.path.join(dst, name)
        if not name.endswith(".ttf"):
            copy(source, out, wanted)
            continue
        wanted.add(os.path.abspath(out))
        if os.path.exists(out) and os.path.getmtime(out) >= max(os.path.getmtime(source), os.path.getmtime(__file__)):
            continue
        os.makedirs(dst, exist_ok=True)
        subset.main([source, f"--unicodes={FONT_CHARACTERS}", "--layout-features=*", f"--output-file={out}"])


def halve_backdrop(name, index, sprites, art_work, out_dir, wanted):
    """Draws a one-frame backdrop again at half size and writes its index naming that picture."""
    svg = os.path.join(art_work, name + ".svg")
    if len(index.get("frames", {})) != 1 or index["width"] % 2 or index["height"] % 2 or not os.path.exists(svg):
        return False
    half = name + "-half.png"
    out_png = os.path.join(out_dir, half)
    wanted.add(os.path.abspath(out_png))
    if not os.path.exists(out_png) or os.path.getmtime(out_png) < os.path.getmtime(svg):
        os.makedirs(out_dir, exist_ok=True)
        res = subprocess.run(["rsvg-convert", "--zoom", "0.5", svg, "-o", out_png], capture_output=True, text=True)
        if res.returncode != 0:
            sys.exit(f"site_data: rsvg-convert could not draw {svg}: {res.stderr.strip()}")
    out_json = os.path.join(out_dir, name + ".json")
    wanted.add(os.path.abspath(out_json))
    text = json.dumps(dict(index, halfImage=half), indent=1, sort_keys=True) + "\n"
    if not os.path.exists(out_json) or open(out_json, encoding="utf-8").read() != text:
        with open(out_json, "w", encoding="utf-8") as fh:
            fh.write(text)
    return True


def copy(src, dst, wanted):
    wanted.add(os.path.abspath(dst))
    if os.path.exists(dst) and filecmp.cmp(src, dst, shallow=False):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def copy_tree(src, dst, wanted, skip=lambda rel: False):
    for folder, _, files in os.walk(src):
        for name in files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src)
            if not skip(rel):
                copy(path, os.path.join(dst, rel), wanted)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--built", required=True, help="a desktop build's assets folder")
    ap.add_argument("--tree", required=True, help="the source tree")
    ap.add_argument("--audio", required=True, help="the desktop build's astro_audio")
    ap.add_argument("--art-work", required=True, help="the desktop build's art-work folder (the atlases' SVG)")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    assets = os.path.join(a.out, "assets")
    wanted = set()

    sprites = os.path.join(a.built, "sprites")
    out_sprites = os.path.join(assets, "sprites")
    dropped = set()
    for name in os.listdir(sprites):
        if not name.endswith(".json") or name == "atlases.json":
            continue
        with open(os.path.join(sprites, name), encoding="utf-8") as fh:
            index = json.load(fh)
        if not index.get("image"):
            continue
        stem = name[:-len(".json")]
        if index.get("halfImage"):
            dropped.add(index["image"])
        elif stem.startswith(HALVED) and halve_backdrop(stem, index, sprites, a.art_work, out_sprites, wanted):
            dropped.update({index["image"], name})
    copy_tree(sprites, out_sprites, wanted, lambda rel: rel in dropped)
    copy_tree(os.path.join(a.built, "sounds"), os.path.join(assets, "sounds"), wanted)
    subset_fonts(os.path.join(a.built, "fonts"), os.path.join(assets, "fonts"), wanted)
    copy_tree(os.path.join(a.tree, "assets"), assets, wanted)
    copy_tree(os.path.join(a.tree, "levels"), os.path.join(a.out, "levels"), wanted,
              lambda rel: rel.startswith("tilesets" + os.sep) and rel.endswith(".png"))

    scores = os.path.join(a.tree, "art", "audio")
    for track in ("menu", "fase"):
        out = os.path.join(assets, "music", f"{track}.ogg")
        score = os.path.join(scores, f"musica_{track}.json")
        wanted.add(os.path.abspath(out))
        sources = [score, os.path.join(scores, "instrumentos.json"), a.audio, __file__]
        if os.path.exists(out) and all(os.path.getmtime(out) >= os.path.getmtime(s) for s in sources):
            continue
        os.makedirs(os.path.dirname(out), exist_ok=True)
        res = subprocess.run([a.audio, "music", score, out, MUSIC_QUALITY], capture_output=True, text=True)
        if res.returncode != 0:
            sys.exit(f"site_data: the {track} music cannot be made: {res.stderr.strip()}")

    for folder, _, files in os.walk(a.out):  # what an earlier run shipped and this one does not
        for name in files:
            path = os.path.abspath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)


if __name__ == "__main__":
    main()
