"""What every one-time draft here shares: refuse to overwrite, draft in a scratch folder."""

import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import pista  # noqa: E402

# The shuttles' turns are measured on the drafted map with the build in the worktree.
pista.measure_turns.__defaults__ = (os.path.join(HERE, "..", "..", "..", "build", "astronauta"),)


def targets(name):
    """The map and route paths from the command line; refuses paths that exist."""
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} NEW_MAP.tmj NEW_ROUTE.txt (files that do not exist yet)")
    out = [os.path.abspath(p) for p in sys.argv[1:3]]
    for p in out:
        if os.path.exists(p):
            sys.exit(f"{p}: exists; a draft never overwrites a map or a route")
    scratch = os.path.join(tempfile.gettempdir(), f"rascunho_{name}")
    os.makedirs(scratch, exist_ok=True)
    tilesets = os.path.join(scratch, "tilesets")
    if not os.path.exists(tilesets):  # the map names its tileset relative to itself
        os.symlink(os.path.join(HERE, "..", "..", "..", "levels", "tilesets"), tilesets)
    return out, os.path.join(scratch, f"{name}.tmj"), os.path.join(scratch, f"{name}.txt"), \
        os.path.join(scratch, "turns.json")


def deliver(drafts, out):
    for src, dst in zip(drafts, out):
        shutil.copyfile(src, dst)
        print(f"wrote {dst}")
