"""The contact sheet: every frame of every atlas, cut from the rasterised atlases themselves,
laid out by clip on the game's night sky, with a mock level per world on top to judge the look."""
import shutil
import json
import os

SHEET_W = 2400
UNIT = 64          # sheet pixels per world unit
BG = "#0f1633"
LABEL = "#aab4ff"


def _local_copy(path, work_dir):
    """rsvg-convert reads images only beside or below the SVG: link the atlas in."""
    os.makedirs(os.path.join(work_dir, "sheet"), exist_ok=True)
    dest = os.path.join(work_dir, "sheet", os.path.basename(path))
    if os.path.exists(dest):
        os.remove(dest)
    try:
        os.link(path, dest)
    except OSError:
        shutil.copyfile(path, dest)
    return "sheet/" + os.path.basename(path)


def _cut(uri_id, fr, x, y, scale):
    w, h = fr["w"] * scale, fr["h"] * scale
    return (f'<svg x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'viewBox="{fr["x"]} {fr["y"]} {fr["w"]} {fr["h"]}"><use href="#{uri_id}"/></svg>')


def build(manifest, sprites_dir, out_png, work_dir, rasterise, only=None, unit=UNIT):
    os.makedirs(work_dir, exist_ok=True)
    body = []
    defs = []
    y = 20
    indexes = {}
    for k, name in enumerate(manifest.ATLASES):
        path = os.path.join(sprites_dir, f"{name}.json")
        with open(path, encoding="utf-8") as fh:
            idx = json.load(fh)
        indexes[name] = idx
        defs.append(f'<image id="atlas{k}" width="{idx["width"]}" height="{idx["height"]}" '
                    f'href="{_local_copy(os.path.join(sprites_dir, idx["image"]), work_dir)}"/>')
        idx["_id"] = f"atlas{k}"

    scenes = getattr(manifest, "sheet_scenes", None)
    if scenes and (not only or only == ["scenes"]):
        svg_scenes, h = scenes(indexes, _cut, SHEET_W)
        body.append(f'<g transform="translate(0 {y})">{svg_scenes}</g>')
        y += h + 30

    sections = []
    singles = []
    for name, idx in indexes.items():
        if only == ["scenes"]:
            break
        names_here = [f for f in idx["frames"] if not only or any(f.startswith(o) for o in only)]
        if not names_here:
            continue
        if len(idx["frames"]) == 1:
            singles.append((idx, names_here[0]))
            continue
        sections.append((f'{name}.png  {idx["width"]}x{idx["height"]}',
                         [(idx, f) for f in sorted(names_here, key=_natural)]))
    if singles:
        sections.append(("backdrops: one image each", singles))

    for title, items in sections:
        body.append(f'<text x="20" y="{y + 34}" font-family="Comfortaa" font-weight="bold" '
                    f'font-size="34" fill="#ffd23f">{title}</text>')
        y += 56
        groups = {}
        for idx, fname in items:
            last = fname.rsplit("/", 1)
            key = last[0] if last[-1].isdigit() or len(items) == len(singles) else last[0] + "/*"
            if items is singles:
                key = fname
            groups.setdefault(key, []).append((idx, fname))
        x = 20
        row_h = 0
        for key, members in groups.items():
            frames = [(idx, idx["frames"][f]) for idx, f in members]
            s = unit / frames[0][0]["pixelsPerUnit"]
            widest = max(fr["w"] for _, fr in frames) * s
            if len(frames) == 1 and widest > 740:
                s = 740 / frames[0][1]["w"]
            elif widest > SHEET_W - 60:
                s = (SHEET_W - 60) / max(fr["w"] for _, fr in frames)
            gw = sum(fr["w"] * s + 8 for _, fr in frames) + 10
            if gw > SHEET_W - 40:
                gw = SHEET_W - 40
            if x + gw > SHEET_W - 20:
                x = 20
                y += row_h + 12
                row_h = 0
            body.append(f'<text x="{x + 6}" y="{y + 18}" font-family="DejaVu Sans" '
                        f'font-size="14" fill="{LABEL}">{key} ({len(frames)})</text>')
            fx, fy = x + 6, y + 26
            line_h = 0
            cells = []
            for idx, fr in frames:
                fw, fh = fr["w"] * s, fr["h"] * s
                if fx + fw > x + gw:
                    fx = x + 6
                    fy += line_h + 6
                    line_h = 0
                cells.append(_cut(idx["_id"], fr, fx, fy, s))
                px, py = fx + fr["pivot"][0] * fw, fy + fr["pivot"][1] * fh
                cells.append(f'<path d="M{px - 4:.1f},{py:.1f} h8 M{px:.1f},{py - 4:.1f} v8" '
                             f'stroke="#ff4d5e" stroke-width="1" opacity="0.7"/>')
                fx += fw + 8
                line_h = max(line_h, fh)
            gh = fy + line_h + 6 - y
            body.append(f'<rect x="{x}" y="{y}" width="{gw:.0f}" height="{gh:.0f}" rx="8" '
                        f'fill="#1d2152" opacity="0.6"/>')
            body.append(f'<text x="{x + 6}" y="{y + 18}" font-family="DejaVu Sans" '
                        f'font-size="14" fill="{LABEL}">{key} ({len(frames)})</text>')
            body.extend(cells)
            x += gw + 12
            row_h = max(row_h, gh)
        y += row_h + 30
    height = int(y + 20)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET_W}" height="{height}" '
           f'viewBox="0 0 {SHEET_W} {height}"><defs>{"".join(defs)}</defs>'
           f'<rect width="100%" height="100%" fill="{BG}"/>{"".join(body)}</svg>')
    svg_path = os.path.join(work_dir, "art-sheet.svg")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(svg)
    rasterise(svg_path, out_png)


def _natural(s):
    parts = s.split("/")
    return [(0, int(p)) if p.isdigit() else (1, p) for p in parts]
