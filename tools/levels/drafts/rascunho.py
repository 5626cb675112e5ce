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


def spitter_awake_late(f, name, face, xs, top, star_name=None, stand_gap=3.5):
    """A low spitter at xs, with a 1-u rock at face..face+3 about 20 u before it, out of its
    waking range. The route stands against the rock while the spitter sleeps, sets off just after
    one of its ticks (it wakes on the way, too late for that tick), stops `stand_gap` u before it,
    jumps the next tick's fireball in place and shoots before the one after."""
    m, r = f.m, f.r
    f.ground(face, face + 3, top + 1)
    m.add("spawnAtackMonstro", xs, top, name, timeInterval=2.0)
    r.go(max(r.x, face - 0.86) + 1.5, f"into the rock's face at x = {face}").stop("stand against it")
    r.wait(0.3)
    r.x = face - 0.86
    x_rock = r.x
    stand = xs - stand_gap
    run = (stand - x_rock) / 5.5
    k = 0
    while 3.0 + 2.0 * k < r.t + run + 0.5:
        k += 1
    T = 3.0 + 2.0 * k          # the first fireball it fires at us: it wakes about 2 s before we stand
    t_set = T + 0.45 - run      # it wakes about 1.9 s before we stand, half a tick after a shot
    r.until(t_set)
    r.go(r.x, f"{name} wakes near {T - 1.45:.1f} s, after its {T - 2:.0f} s tick").wait(0.05)
    r.jump("up over the rock")
    r.go(stand).stop(f"stand {stand_gap} u before {name}")
    t_press = T + (stand_gap - 1.3) / 4.0 + 0.02  # measured: clear from -0.13 to +0.17 s of it
    r.until(t_press)
    r.jump(f"in place over its {T:.0f} s fireball")
    r.until(t_press + 0.87)
    r.fire(8, f"landed: eight bullets reach {name} before its {T + 2:.0f} s shot")
    if star_name:
        f.star(xs + 2.0, top + 0.9, star_name)
    r.wait(1.7)  # its body is gone 2 s after the last hit


def stairs_from_face(f, face, top, rise=3, apex_star=None):
    """After a throw (which leaves the astronaut's x uncertain): run into the step's face, stand,
    walk back 2.88 u to 3.3 u before it and double jump up from standing (against a face the
    astronaut stands at face - 0.42)."""
    r = f.r
    r.go(max(r.x, face - 0.42) + 1.0).stop(f"against the {rise}-u step's face at x = {face}")
    r.wait(0.3)
    r._emit("hold     Horizontal  -1", "back 2.88 u")
    r.t += 2.88 / 5.5
    r._emit("release  Horizontal")
    r.t += 0.25
    r.x = face - 3.3
    r.go(r.x).double(f"up the {rise}-u step from 3.3 u before it")
    if apex_star:
        f.star(face + 1.2, top + rise + 2.0, apex_star)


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


def comeca(name):
    """targets() for this draft, and a fresh measure of its shuttles on the first pass (the
    second pass, after the measure, runs with RASCUNHO_SEGUNDA set)."""
    found = targets(name)
    cache = found[3]
    if not os.environ.get("RASCUNHO_SEGUNDA") and os.path.exists(cache):
        os.remove(cache)
    os.environ["RASCUNHO_SEGUNDA"] = "1"
    return found


def deliver(drafts, out):
    for src, dst in zip(drafts, out):
        shutil.copyfile(src, dst)
        print(f"wrote {dst}")


def lugar(path, mundo, luz_global, luzes):
    """Puts a drafted map in its place: `mundo`, its tileset, its global light and its point
    lights (name, x, y, colour #aarrggbb, radius, intensity), which mapa.py cannot type as colours."""
    import json

    with open(path, encoding="utf-8") as f:
        d = json.load(f)
    props = [p for p in d["properties"] if p["name"] not in ("mundo", "luzGlobal")]
    props += [{"name": "mundo", "type": "string", "value": mundo},
              {"name": "luzGlobal", "type": "float", "value": luz_global}]
    d["properties"] = sorted(props, key=lambda p: p["name"])
    for ts in d["tilesets"]:
        ts["source"] = f"tilesets/tiles_{mundo}.tsj"
    layer = next(lay for lay in d["layers"] if lay["type"] == "objectgroup")
    nid = d["nextobjectid"]
    for name, x, y, cor, raio, intensidade in luzes:
        layer["objects"].append({
            "id": nid, "name": name, "type": "luz", "rotation": 0, "visible": True, "x": x * 64,
            "y": (d["height"] - y) * 64, "width": 0, "height": 0, "point": True,
            "properties": [{"name": "cor", "type": "color", "value": cor},
                           {"name": "intensidade", "type": "float", "value": intensidade},
                           {"name": "raio", "type": "float", "value": raio}]})
        nid += 1
    d["nextobjectid"] = nid
    with open(path, "w", encoding="utf-8") as f:
        json.dump(d, f, indent=1)
