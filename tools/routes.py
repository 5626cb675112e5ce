#!/usr/bin/env python3
"""Plays every level's route headless and checks it wins as the level plan says.

For each levels/Fase_N.tmj with a levels/routes/Fase_N.txt, the route runs as written, with
every event shifted by -2, -1, +1 and +2 frames, with three seeded shuffles of +-1 frame per
event (at 60 frames per second), and as written at 30, 50, 75, 120, 144, 165 and 240 frames per
second, the rates players' displays run at. Every run must pass the level (player.passou and
panels.panelWin) within the plan's par time, with every star (estrelasPegas == estrelasNaFase ==
the plan's count) and every helmet and no hit (vidas == 3 + the plan's helmets); the runs at 30
and 240 frames per second must end where the 60 one does (within 0.1 u, the same lives and
stars): the game runs its own 60 steps a second whatever the display does. The plan is
levels/plano.json, which the level checker reads too.

A level whose plan row gives `alturaMin` is also measured along its path, from the astronaut's
trace (`--trace`) of the run as written: the route's height range (the highest minus the lowest
y) must be at least alturaMin, and at least 8 u from level 2 on; and no 60 u of the way (counted
along x, either way) may stay within 2 u of height.

usage: tools/routes.py [--binary build/ci/astronauta] [--jobs N] [--level N]...
Exit code 0 when every run passes, 1 otherwise.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FRAME = 1.0 / 60.0  # the shifts are frames of the default 60 fps run
OTHER_RATES = (30, 50, 75, 120, 144, 165, 240)  # display rates a route is tried at, as written
SAME_END_RATES = (30, 240)  # rates whose run must end where the 60 fps one does
SAME_END_DISTANCE = 0.1  # world units
SHUFFLE_SEEDS = (1, 2, 3)
MIN_RANGE_FROM_LEVEL_2 = 8.0  # u: every level after the tutorial climbs and drops this much
FLAT_STRETCH = 60.0           # u of the way ...
FLAT_VARIATION = 2.0          # ... that must change height by at least this much
MAX_ROUTE_BYTES = 1 << 20


def read_route(path):
    """The route's events as (time, rest of the line), comments and blank lines dropped."""
    if os.path.getsize(path) > MAX_ROUTE_BYTES:
        sys.exit(f"{path}: larger than a route can be ({MAX_ROUTE_BYTES} bytes)")
    events = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            first, _, rest = text.partition(" ")
            try:
                events.append((float(first), rest.strip()))
            except ValueError:
                sys.exit(f"{path}:{number}: the line does not start with a time in seconds")
    return events


def write_route(events, shift_of, path):
    with open(path, "w", encoding="utf-8") as f:
        for i, (t, rest) in enumerate(events):
            f.write(f"{max(0.0, t + shift_of(i)):.6f} {rest}\n")


def variants(events):
    """(name, fps, shift per event index) for every variant of a route."""
    out = [("as written", 60, lambda i: 0.0)]
    for frames in (-2, -1, 1, 2):
        out.append((f"{frames:+d} frames", 60, lambda i, d=frames * FRAME: d))
    for seed in SHUFFLE_SEEDS:
        rng = random.Random(seed)
        shifts = [rng.choice((-1, 0, 1)) * FRAME for _ in events]
        out.append((f"shuffle {seed}", 60, lambda i, s=shifts: s[i]))
    for fps in OTHER_RATES:
        out.append((f"at {fps} fps", fps, lambda i: 0.0))
    return out


def read_trace(path):
    """The trace's (time, x, y) rows."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                rows.append(tuple(float(p) for p in parts))
    return rows


def path_faults(level, plan, trace):
    """The route's height range and flat stretches against the plan (levels with alturaMin)."""
    if not trace:
        return ["the run left no trace"]
    faults = []
    ys = [y for _, _, y in trace]
    need = max(plan["alturaMin"], MIN_RANGE_FROM_LEVEL_2 if level >= 2 else 0.0)
    if max(ys) - min(ys) < need:
        faults.append(f"the route's height range is {max(ys) - min(ys):.1f} u (y {min(ys):.1f} to {max(ys):.1f}); "
                      f"the level asks for {need:g} u")
    # Distance along the way, counted in x either way, and the height it covers over each 60 u.
    along = [0.0]
    for (_, x0, _), (_, x1, _) in zip(trace, trace[1:]):
        along.append(along[-1] + abs(x1 - x0))
    end = 0
    for start in range(len(trace)):
        while end < len(trace) and along[end] - along[start] < FLAT_STRETCH:
            end += 1
        if end >= len(trace):
            break
        span = ys[start:end + 1]
        if max(span) - min(span) < FLAT_VARIATION:
            faults.append(f"the route runs {FLAT_STRETCH:g} u from x {trace[start][1]:.1f} within "
                          f"{max(span) - min(span):.1f} u of height; it must climb or drop {FLAT_VARIATION:g} u")
            break
    return faults


def run_one(binary, level, plan, events, variant):
    name, fps, shift_of = variant
    with tempfile.TemporaryDirectory() as work:
        route = os.path.join(work, "rota.txt")
        state = os.path.join(work, "estado.json")
        trace = os.path.join(work, "rastro.txt")
        measure = name == "as written" and "alturaMin" in plan
        write_route(events, shift_of, route)
        # As the level selector leaves the progress file when it opens this level.
        subprocess.run([binary, "progress", "save", os.path.join(work, "fases.gd"), str(level), "1", "0", "1"],
                       check=True, capture_output=True)
        cmd = [binary, "--headless", "--data-dir", work, "--level", os.path.join(ROOT, "levels", f"Fase_{level}.tmj"),
               "--input", route, "--fps", str(fps), "--seconds", str(plan["par"]), "--state", state]
        if measure:
            cmd += ["--trace", trace]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            return name, [f"exit code {done.returncode}: {done.stderr.strip()[-400:]}"], None
        with open(state, encoding="utf-8") as f:
            s = json.load(f)
        faults = path_faults(level, plan, read_trace(trace)) if measure else []
    player, panels, lvl = s.get("player", {}), s.get("panels", {}), s.get("level", {})
    if not player.get("passou") or not panels.get("panelWin"):
        faults.append(f"not passed within par ({plan['par']} s): passou {player.get('passou')}, "
                      f"panelWin {panels.get('panelWin')}, x {player.get('x')}")
    stars = (lvl.get("estrelasPegas"), lvl.get("estrelasNaFase"))
    if stars != (plan["estrelas"], plan["estrelas"]):
        faults.append(f"stars taken / in the level {stars[0]} / {stars[1]}, the plan has {plan['estrelas']}")
    if player.get("vidas") != 3 + plan["capacetes"]:
        faults.append(f"lives {player.get('vidas')}, every helmet and no hit gives {3 + plan['capacetes']}")
    end = (player.get("x"), player.get("y"), player.get("vidas"), lvl.get("estrelasPegas"))
    return name, faults, end


def end_faults(ends):
    """The runs at SAME_END_RATES against the 60 fps one: where they end, lives and stars."""
    base = ends.get("as written")
    faults = []
    for fps in SAME_END_RATES:
        other = ends.get(f"at {fps} fps")
        if base is None or other is None or None in base or None in other:
            continue
        far = ((other[0] - base[0]) ** 2 + (other[1] - base[1]) ** 2) ** 0.5
        if far > SAME_END_DISTANCE or other[2:] != base[2:]:
            faults.append(f"at {fps} fps the run ends at ({other[0]:.3f}, {other[1]:.3f}) with {other[2]} lives and "
                          f"{other[3]} stars; at 60 fps at ({base[0]:.3f}, {base[1]:.3f}) with {base[2]} and {base[3]}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "ci", "astronauta"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--level", type=int, action="append", help="only this level (repeatable)")
    args = parser.parse_args()

    with open(os.path.join(ROOT, "levels", "plano.json"), encoding="utf-8") as f:
        plans = {row["nivel"]: row for row in json.load(f)["fases"]}
    jobs = []
    for level in sorted(plans):
        if args.level and level not in args.level:
            continue
        route = os.path.join(ROOT, "levels", "routes", f"Fase_{level}.txt")
        if not os.path.exists(route):
            continue
        if not os.path.exists(os.path.join(ROOT, "levels", f"Fase_{level}.tmj")):
            print(f"Fase_{level}: a route without its level", file=sys.stderr)
            return 1
        events = read_route(route)
        for v in variants(events):
            jobs.append((level, plans[level], events, v))
    if not jobs:
        print("routes: no level has a route")
        return 0

    failed = 0
    ends = {}
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [(level, pool.submit(run_one, args.binary, level, plan, events, v))
                   for level, plan, events, v in jobs]
        for level, future in futures:
            name, faults, end = future.result()
            ends.setdefault(level, {})[name] = end
            for fault in faults:
                print(f"Fase_{level} ({name}): {fault}", file=sys.stderr)
            failed += bool(faults)
    levels = sorted({j[0] for j in jobs})
    for level in levels:
        for fault in end_faults(ends[level]):
            print(f"Fase_{level}: {fault}", file=sys.stderr)
            failed += 1
    print(f"routes: {len(jobs) - failed} of {len(jobs)} runs pass, levels {', '.join(map(str, levels))}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
