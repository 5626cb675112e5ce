"""Drafts a level and its route together, beat by beat, from left to right.

A one-time draft helper of levels 12 to 14 (tools/levels/fase_12.py and tools/levels/drafts/):
each beat puts its ground and objects into a `Mapa` and writes the route's events for it, with
times from the astronaut's running speed (x = x0 + 5.5 (t - t_hold) while Horizontal is held;
a jump press costs no running). The route re-anchors against rock faces and lift shafts' walls,
and boards shuttles by their turn times measured on the written map (measure_turns), which
differ by frame rate. The map then belongs to the level designer (edited in Tiled) and the
route is tuned by playing it headless; nothing compares either with this script again.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402

RUN = 5.5  # units per second


class Rota:
    """The route's events and the astronaut's predicted x while it is written."""

    def __init__(self, x, t=1.0):
        self.x = x
        self.t = t
        self.held = False
        self.events = []

    def _emit(self, what, note=""):
        self.events.append((round(self.t, 2), what, note))

    def go(self, x, note=""):
        """Runs (Horizontal held toward +x) until the astronaut's centre is at x."""
        if x < self.x - 1e-6:
            raise ValueError(f"go back from {self.x:.2f} to {x:.2f}")
        if not self.held:
            self._emit("hold     Horizontal   1", note)
            self.held = True
            note = ""
        self.t += (x - self.x) / RUN
        self.x = x
        return self

    def jump(self, note=""):
        self._emit("press    Jump", note or f"x = {self.x:.1f}")
        return self

    def double(self, note="", gap=0.40):
        """A ground jump here and the air jump `gap` seconds later, still running."""
        self.jump(note)
        self.go(self.x + RUN * gap)
        self.jump("air jump")
        return self

    def anchor(self, face, note=""):
        """Runs into the 1-u face at x = face, stands 0.3 s against it (wherever the astronaut
        was, it is now at face - 0.4), then jumps up over it, running on."""
        self.go(max(self.x, face - 0.4) + 0.5, note or f"into the rock's face at x = {face}")
        self.stop("stand against it")
        self.wait(0.3)
        self.x = face - 0.4
        self.go(self.x).wait(0.05)  # pressing against the face before the jump
        self.x = face - 0.4
        self.jump("up over the rock")
        self.x -= 0.5  # held against the face until the feet clear its top
        return self

    def stop(self, note=""):
        if self.held:
            self._emit("release  Horizontal", note or f"stand at x = {self.x:.1f}")
            self.held = False
        return self

    def wait(self, seconds):
        if self.held:
            self.x += RUN * seconds
        self.t += seconds
        return self

    def until(self, t):
        if t < self.t - 1e-6:
            raise ValueError(f"until {t:.2f} is before {self.t:.2f}")
        return self.wait(t - self.t)

    def fire(self, shots, note=""):
        """A burst, 0.08 s apart, standing still."""
        self.stop()
        self.t += 0.15
        for i in range(shots):
            self._emit("press    Fire1", note if i == 0 else "")
            self.t += 0.08
        self.t += 0.15
        return self

    def text(self, title):
        lines = [f"# {title}"]
        for t, what, note in self.events:
            line = f"{f'{t:.2f}':<6} {what}"
            if note:
                line = f"{line:<34}# {note}"
            lines.append(line)
        return "\n".join(lines) + "\n"


class Fase:
    """A level drafted left to right: the floor's profile, boxes over it, objects and the route.

    The beats below are the ones levels 12 to 14 repeat; each lays its ground and objects and
    writes the route's events for it, the astronaut running in from the left."""

    def __init__(self, width, height, mundo, x_start, floor):
        self.m = Mapa(width, height, mundo)
        self.r = Rota(x_start)
        self.stars = []
        self.grounds, self.fills, self.walls, self.decos = [], [], [], []
        self.salas = []  # (x0, x1, y0, y1, name, extra cells)
        self.turns = {}  # shuttle name -> {fps: [left-turn times]}, measured
        self.to_measure = []
        self.cracks = {}
        self.m.add("astronauta", x_start, floor + 0.76)

    def star(self, x, y, name=None):
        self.stars.append(name)
        self.m.add("estrela", x, y, name or f"estrela{len(self.stars)}")

    def ground(self, x0, x1, top):
        self.grounds.append((x0, x1, top))

    def fill(self, x0, x1, y0, y1, solid=True):
        self.fills.append((x0, x1, y0, y1, solid))

    def back_wall(self, x0, x1, y0, y1):
        """Dark back wall tiles (never solid) behind a hall, so it reads as indoors."""
        self.walls.append((x0, x1, y0, y1))

    def trough(self, x0, x1, top, depth=2):
        """A trough x0..x1 below a floor at `top`, with a 1-u step up at its right end."""
        self.ground(x0, x1 - 1, top - depth)
        self.ground(x1 - 1, x1, top - depth + 1)

    def walker_plateau(self, name, x0, top, high_star=None):
        """Walker `name` on a 7-u plateau x0..x0+7 between 2-u troughs: stop 1.5 u before the
        first trough, fire a burst of six, then jump both troughs (a double jump over the first
        through `high_star`, a star at its top, when asked)."""
        self.trough(x0 - 2, x0, top)
        self.ground(x0, x0 + 7, top)
        self.trough(x0 + 7, x0 + 9, top)
        self.m.add("inimigo1", x0 + 3.5, top, name, vida=30.0, zonaLargura=8.0, zonaAltura=3.0)
        r = self.r
        r.go(x0 - 3.5).fire(6, f"{name} patrols {x0}..{x0 + 7}")
        if high_star:
            r.go(x0 - 2.3).double(f"over the trough, {high_star} at the top")
            self.star(x0 + 2.2, top + 5.1, high_star)
        else:
            r.go(x0 - 2.3).jump("over the trough")
        r.go(x0 + 6.7).jump("over the trough")

    def rock(self, x0, top, high_star=None):
        """A 1-u rock 3 wide to stand against: the route runs into its face and re-anchors (and
        with `high_star`, jumps again in the air through a star high over the rock)."""
        self.ground(x0, x0 + 3, top + 1)
        self.r.anchor(x0)
        if high_star:
            self.r.go(self.r.x + RUN * 0.40).jump("air jump")
            self.star(x0 + 3.4, top + 5.3, high_star)

    def gate(self, name, x0, top, ceiling=None):
        """A star plant gates a 3-high tunnel x0..x0+8; shoot it from 7 u."""
        self.fill(x0, x0 + 8, top + 3, ceiling if ceiling is not None else self.m.height)
        self.m.add("plantaComEstrelas", x0 + 4, top, name)
        self.r.go(x0 - 3.0).fire(3, "the star plant 7 u ahead")

    def flyer(self, name, x, top):
        """A flyer waiting level with the astronaut's middle: stop 12.5 u short, shoot it."""
        self.m.add("inimigoSegue", x, top + 0.75, name)
        self.r.go(x - 12.7).wait(0.2).fire(4, f"{name}, level, 12 u ahead")

    def slab_spitter(self, name, x0, top):
        """A slab 2 u over the walkway x0..x0+8 with a spitter at its left end: its fire line runs
        3.75 over the floor (walk under it; the route must not jump within 15 u left of it)."""
        self.fill(x0, x0 + 8, top + 2, top + 3)
        self.m.add("spawnAtackMonstro", x0 + 1.0, top + 3, name, timeInterval=2.0)

    def plant_up(self, name, face, top, rise=5, cap_from=None, star_name=None, cap_to=None):
        """A jump plant against the face of an exit ledge `rise` u up, capped 3 u over the exit
        from cap_from to face + 8: run into the pad's side and keep holding right."""
        self.fill(cap_from if cap_from is not None else face - 7, cap_to or face + 8, top + rise + 3,
                  self.m.height)
        p = face - 1.0
        self.m.add("pulaPlanta", p, top, name)
        r = self.r
        r.go(p - 1.05, f"into {name}'s side: thrown 0.44 s later")
        r.wait(0.46)
        r.x = p - 1.05
        r.wait(0.3)
        if star_name:
            self.star(face + 3.0, top + rise + 1.2, star_name)

    def lift_down(self, name, edge, top, drop, star_name=None, wall=False):
        """A lift in a shaft beside a ledge ending at `edge` (floor `top`), down `drop` u. With a
        `wall` 4 u past the edge the lift stands 0.1 u from it and the route walks on into the
        wall, so the ride starts from a known place (star `star_name` in the fall line)."""
        cx = edge + (2.4 if wall else 2.1)
        travel = round(drop - 1.1, 2)  # its top from 0.5 below the ledge to 0.6 over the floor
        self.m.add("sliderJointControll", cx, top - 0.5, name, limiteInferior=-travel)
        r = self.r
        if wall:
            r.go(cx + 3.0, f"onto {name} and into the shaft's wall").stop("ride it down")
            r.x = edge + 3.6
        else:
            r.go(cx, f"onto {name}").stop("ride it down")
        r.wait(((2 * travel / 2.05) ** 0.5) + 0.6)
        if star_name:
            self.star(r.x, top - drop / 2, star_name)
        return cx

    def shuttle(self, name, edge, top, star_name=None):
        """A shuttle over a 3-deep trough edge..edge+13 (top 1 u below the ledges).

        A shuttle steps once a drawn frame and turns a frame early or late as its float position
        rounds, so its phase drifts apart at 50, 60 and 120 fps (by 0.6 s after 80 s). The route
        therefore never needs its exact place: it jumps from the ledge's edge to land 4.1 u out,
        just after the left turn at every frame rate (the shuttle spans the spot for 1 s after
        the turn), stands still, and jumps for the far ledge before the right turn at every frame
        rate. While the shuttle moves right the rider is at x = 4.1 + 3 (t - t_land) whatever
        its phase. The turn times are measured by playing the map headless (see measure_turns)."""
        e = edge
        self.ground(e, e + 12, top - 3)
        self.ground(e + 12, e + 13, top - 2)
        x0 = e + 6.5
        self.m.add("movePlataformaHorizontal", x0, top - 1, name)
        if star_name:
            self.star(x0, top - 0.2, star_name)
        r = self.r
        r.go(e - 4.0).stop(f"wait for {name}")
        lefts = self.turns.get(name)
        if lefts is None:  # not measured yet: the ideal wave, measured on the second pass
            self.to_measure.append((name, x0, r.t))
            lefts = {fps: [4.0 + 16.0 / 3.0 * k for k in range(60)] for fps in (50, 60, 120)}
        t_ready = r.t + 0.3 + 0.6 + 0.893
        t60 = min(t for t in lefts[60] if t >= t_ready)
        chosen = [min(ts, key=lambda t: abs(t - t60)) for ts in lefts.values()]
        late, early = max(chosen), min(chosen)
        spread = late - early
        if spread > 0.8:
            raise ValueError(f"{name}: the frame rates' phases spread {spread:.2f} s")
        t_land = late + 0.12
        t_press = t_land - 0.893
        r.until(t_press - 3.3 / RUN)
        r.go(e - 0.7, f"run for {name}").jump(f"from the edge, landing 4.1 u out just after {name}'s left turn")
        r.wait(0.87).stop("stand on it")
        r.until(t_land + 0.05)
        # Walk 0.5 u on along the shuttle (it spans 2 u either side of its middle, and the
        # astronaut lands at most 1 u right of it): the far ledge comes 0.5 u nearer.
        r._emit("hold     Horizontal   1", "walk 0.5 u on along the shuttle")
        r.t += 0.5 / RUN
        r._emit("release  Horizontal")
        x_land = e + 4.1 + 0.5 - 3.0 * (0.05 + 0.5 / RUN)  # as if it had landed there
        t_jump = early + 8.0 / 3.0 - 0.06
        r.x = x_land + 3.0 * (t_jump - 0.05 - t_land)
        r.t = t_jump - 0.05
        r.go(r.x).wait(0.05).jump(f"onto the far ledge before the right turn ({spread:.2f} s of phase spread)")

    def finish(self, map_path, route_path, nivel, title, cache):
        """Writes the map and the route; on a first pass measures the shuttles' turns on the
        written map, keeps them in `cache` and drafts the level again with them."""
        import json

        self.write(map_path, nivel)
        with open(route_path, "w", encoding="utf-8") as out:
            out.write(self.r.text(title))
        if self.to_measure:
            turns = {}
            for name, _x0, t in self.to_measure:
                turns[name] = measure_turns(map_path, name, t - 0.5, t + 9.0)
            with open(cache, "w", encoding="utf-8") as out:
                json.dump(turns, out)
            os.execv(sys.executable, [sys.executable] + sys.argv)

    def load_turns(self, cache):
        import json

        if os.path.exists(cache):
            with open(cache, encoding="utf-8") as f:
                self.turns = {k: {int(fps): ts for fps, ts in v.items()} for k, v in json.load(f).items()}

    def decorate(self, x, y, which):
        self.decos.append((x, y, which))

    def write(self, path, nivel):
        m = self.m
        for g in self.grounds:
            m.ground(*g)
        for x0, x1, y0, y1 in self.walls:
            for x in range(x0, x1):
                for y in range(y0, y1):
                    m.deco[m._row(y)][x] = 24
        for x, y, which in self.decos:
            if not m.deco[m._row(y)][x]:  # a decoration tile would cut a hole in a back wall
                m.decorate(x, y, which)
        for f in self.fills:
            m.fill(*f)
        for x0, x1, y0, y1, name, extra in self.salas:
            m.sala(x0, x1, y0, y1, name)
            for x, y in extra:
                m.fill(x, x + 1, y, y + 1, False)
                m.salas[-1][1].add((x, m._row(y)))
        m.write(path, nivel=nivel)
        seal(m, path, self.cracks)

    def finish(self, map_path, route_path, nivel, title, cache):
        """Writes the map and the route; on a first pass measures the shuttles' turns on the
        written map, keeps them in `cache` and drafts the level again with them."""
        import json

        self.write(map_path, nivel)
        with open(route_path, "w", encoding="utf-8") as out:
            out.write(self.r.text(title))
        if self.to_measure:
            turns = {}
            for name, _x0, t in self.to_measure:
                turns[name] = measure_turns(map_path, name, t - 0.5, t + 9.0)
            with open(cache, "w", encoding="utf-8") as out:
                json.dump(turns, out)
            os.execv(sys.executable, [sys.executable] + sys.argv)

    def load_turns(self, cache):
        import json

        if os.path.exists(cache):
            with open(cache, encoding="utf-8") as f:
                self.turns = {k: {int(fps): ts for fps, ts in v.items()} for k, v in json.load(f).items()}

    def decorate(self, x, y, which):
        self.decos.append((x, y, which))

    def write(self, path, nivel):
        m = self.m
        for g in self.grounds:
            m.ground(*g)
        for x0, x1, y0, y1 in self.walls:
            for x in range(x0, x1):
                for y in range(y0, y1):
                    m.deco[m._row(y)][x] = 24
        for x, y, which in self.decos:
            if not m.deco[m._row(y)][x]:  # a decoration tile would cut a hole in a back wall
                m.decorate(x, y, which)
        for f in self.fills:
            m.fill(*f)
        for x0, x1, y0, y1, name, extra in self.salas:
            m.sala(x0, x1, y0, y1, name)
            for x, y in extra:
                m.fill(x, x + 1, y, y + 1, False)
                m.salas[-1][1].add((x, m._row(y)))
        m.write(path, nivel=nivel)
        seal(m, path, self.cracks)

    def crack(self, path, cracks):
        """Draws the hint of each secret: the cracked rock tile in one inner cell of its cover
        (`cracks` maps a cover layer's name to the cell (x, y) in world units)."""
        import json

        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        for layer in doc["layers"]:
            if layer["name"] in cracks:
                x, y = cracks[layer["name"]]
                layer["data"][self.m._row(y) * self.m.width + x] = 22 + 1  # solo_rachado
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1, ensure_ascii=False)
            f.write("\n")


def measure_turns(level, name, t_from, t_to, binary="build/dev/astronauta"):
    """The times a shuttle turns at its left end between t_from and t_to, at 50, 60 and 120 fps,
    from the shuttle's place in the state file of headless runs (it moves whatever the input)."""
    import json
    import subprocess
    import tempfile

    out = {}
    d = tempfile.mkdtemp()
    for fps in (50, 60, 120):
        rows = []
        t = t_from
        while t <= t_to:
            frame = int(round(t * fps))
            subprocess.run([binary, "--headless", "--data-dir", d, "--level", level, "--frames",
                            str(frame), "--fps", str(fps), "--state", d + "/s.json"],
                           capture_output=True, check=True)
            with open(d + "/s.json", encoding="utf-8") as f:
                state = json.load(f)
            rows.append((frame / fps, [p["x"] for p in state["plataformas"] if p["name"] == name][0]))
            t += 0.2
        turns = []
        for i in range(2, len(rows) - 2):
            if rows[i][1] <= rows[i - 1][1] and rows[i][1] < rows[i + 1][1] and rows[i][1] < rows[i - 2][1] - 0.3:
                (ta, xa), (tb, xb) = rows[i - 2], rows[i + 2]
                turns.append((ta + tb) / 2 + (xa - xb) / 6)
        out[fps] = turns
    return out


def seal(m, path, cracks):
    """Redraws the solid layer as if each secret room were rock, so no outline around a hidden
    room gives it away, and draws the hint of each secret: the cracked tile in one inner cell of
    its cover (`cracks` maps a cover layer's name to the cell (x, y) in world units)."""
    import json

    covered = frozenset(c for _name, cells, _g in m.salas for c in cells)
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for layer in doc["layers"]:
        if layer["name"] == "chao":
            layer["data"] = [m._tile(c, r, covered) if m.solid[r][c] else 0
                             for r in range(m.height) for c in range(m.width)]
        if layer["name"] in cracks:
            x, y = cracks[layer["name"]]
            layer["data"][m._row(y) * m.width + x] = 22 + 1  # solo_rachado
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
