#!/usr/bin/env python3
"""Kills the game with SIGKILL at random points of a save, COUNT times (1,000 by default), and
checks after each kill that the progress file reads back as the old list or the new one, never
as anything else; then starts the game on the level selector and checks that it removed every
temporary file the killed saves left and that the file still reads.

    tools/kill_saves.py [--count N] [--binary build/dev/astronauta] [--seed S]

Each save is `astronauta progress save`, the game's own writer (temporary file, flush, rename);
the kill lands at a uniformly random time between the end of its start-up and a little past its
whole run, both measured beforehand.
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time


def show(binary, path):
    r = subprocess.run([binary, "progress", "show", path], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def save_command(binary, path, pegas):
    return [binary, "progress", "save", path, "1", "5", str(pegas), "1"]


def temporaries(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("fases.gd.tmp-"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--binary", default="build/dev/astronauta")
    ap.add_argument("--seed", type=int, default=None)
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rnd = random.Random(seed)
    binary = os.path.abspath(args.binary)
    folder = tempfile.mkdtemp(prefix="astro-kill-")
    path = os.path.join(folder, "fases.gd")

    # A first save, then the time a whole save takes, from start to exit.
    subprocess.run(save_command(binary, path, 0), check=True)
    spans = []
    for i in range(10):
        t = time.perf_counter()
        subprocess.run(save_command(binary, path, 0), check=True)
        spans.append(time.perf_counter() - t)
    span = sorted(spans)[len(spans) // 2]
    # Most of a save's run is the program starting and reading the file; `progress show` does
    # just that, so the kills aim past it, at the write, the flush and the rename.
    reads = []
    for i in range(10):
        t = time.perf_counter()
        show(binary, path)
        reads.append(time.perf_counter() - t)
    lead = min(sorted(reads)[len(reads) // 2], span) * 0.8
    old = show(binary, path)[1]

    killed = finished = 0
    for k in range(1, args.count + 1):
        pegas = k % 6
        process = subprocess.Popen(save_command(binary, path, pegas), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(rnd.uniform(lead, span * 1.05))
        try:
            process.send_signal(signal.SIGKILL)
        except ProcessLookupError:
            pass
        code = process.wait()
        if code == -signal.SIGKILL:
            killed += 1
        else:
            finished += 1
        new = "1 5 %d 1\n" % pegas
        rc, now, err = show(binary, path)
        if rc != 0 or now not in (old, new):
            print(f"kill {k}: the file reads as {now!r} ({err.strip()}), neither the old {old!r} nor the new {new!r}"
                  f" (seed {seed}, folder {folder})", file=sys.stderr)
            return 1
        old = now

    left = temporaries(folder)
    # The next start: the level selector loads the progress file, which clears what the kills left.
    start = subprocess.run([binary, "--headless", "--scene", "Fases", "--frames", "2", "--data-dir", folder],
                           capture_output=True, text=True)
    after = temporaries(folder)
    rc, now, err = show(binary, path)
    if start.returncode != 0 or after or rc != 0 or now != old:
        print(f"after the next start: exit {start.returncode}, temporaries {after}, file {now!r} {err.strip()}"
              f" (seed {seed}, folder {folder})", file=sys.stderr)
        return 1
    print(f"kill_saves: {args.count} saves, {killed} killed mid-run and {finished} finished first "
          f"(a save takes {span * 1000:.1f} ms); every read gave the old or the new list; "
          f"{len(left)} temporary files left by the kills, none after the next start (seed {seed})")
    subprocess.run(["rm", "-rf", folder])
    return 0


if __name__ == "__main__":
    sys.exit(main())
