#!/usr/bin/env python3
"""The soak: plays every level's route and the menus in a loop, headless, under AddressSanitizer
and UndefinedBehaviorSanitizer, for an hour (--minutes), sampling the game's memory every minute.

    tools/soak.py [--minutes 60] [--binary build/asan/astronauta]

Build the binary first (see docs/reliability.md):
    cmake -S . -B build/asan -G Ninja -DASTRO_SANITIZE=ON -DASTRO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    cmake --build build/asan --target astronauta

Each run is a game of its own sharing one data folder, so progress and settings carry over as
they do for a player: every level with its route (levels/routes/Fase_N.txt), the main menu with
its panels and the level selector (tools/soak/menus.txt), and the thanks screen. A run that exits
with an error or a sanitizer report stops the soak. Every minute the resident memory of the run
in progress is sampled; at the end the samples of each kind of run must stay flat (the last
within a quarter of the first).
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import time


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def runs(root):
    for route in sorted(glob.glob(os.path.join(root, "levels/routes/Fase_*.txt")),
                        key=lambda p: int(re.findall(r"\d+", os.path.basename(p))[0])):
        name = os.path.basename(route)[:-4]
        level = os.path.join(root, "levels", name + ".tmj")
        if os.path.exists(level):
            yield name, ["--level", level, "--input", route, "--seconds", "70"]
    yield "menus", ["--scene", "MainMenu", "--input", os.path.join(root, "tools/soak/menus.txt"), "--seconds", "14"]
    yield "thanks", ["--scene", "Thanks", "--input", os.path.join(root, "tools/soak/thanks.txt"), "--seconds", "4"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--binary", default="build/asan/astronauta")
    args = ap.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    binary = os.path.abspath(args.binary)
    data = tempfile.mkdtemp(prefix="astro-soak-")
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:halt_on_error=1",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
    start = time.monotonic()
    end = start + args.minutes * 60
    next_sample = start + 60
    samples = []  # (minute, run name, KiB)
    count = 0
    while time.monotonic() < end:
        for name, extra in runs(root):
            log = os.path.join(data, "last-run.log")
            with open(log, "w") as out:
                p = subprocess.Popen([binary, "--headless", "--data-dir", data] + extra, stdout=out,
                                     stderr=subprocess.STDOUT, env=env)
                while p.poll() is None:
                    now = time.monotonic()
                    if now >= next_sample:
                        kib = rss_kib(p.pid)
                        if kib and kib > 8192:  # a run just starting has not loaded anything yet
                            minute = int((now - start) // 60)
                            samples.append((minute, name, kib))
                            print(f"soak: minute {minute}: {name} {kib / 1024:.1f} MiB", flush=True)
                        next_sample += 60
                    time.sleep(0.2)
            count += 1
            text = open(log, errors="replace").read()
            if p.returncode != 0 or "Sanitizer" in text or "runtime error" in text:
                print(text[-4000:], file=sys.stderr)
                print(f"soak: run {count} ({name}) failed with exit {p.returncode}; log in {log}", file=sys.stderr)
                return 1
            if time.monotonic() >= end:
                break
    flat = True
    for name in sorted({s[1] for s in samples}):
        kinds = [s[2] for s in samples if s[1] == name]
        if len(kinds) >= 2 and kinds[-1] > kinds[0] * 1.25:
            flat = False
            print(f"soak: {name} grew from {kinds[0] / 1024:.1f} to {kinds[-1] / 1024:.1f} MiB", file=sys.stderr)
    lo = min((s[2] for s in samples), default=0) / 1024
    hi = max((s[2] for s in samples), default=0) / 1024
    print(f"soak: {count} runs in {(time.monotonic() - start) / 60:.1f} min, no fault; "
          f"{len(samples)} memory samples from {lo:.1f} to {hi:.1f} MiB{'' if flat else ' (NOT FLAT)'}")
    subprocess.run(["rm", "-rf", data])
    return 0 if flat else 1


if __name__ == "__main__":
    sys.exit(main())
