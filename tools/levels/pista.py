"""Drafts a level and its route together, beat by beat, from left to right.

A one-time draft helper of levels 12 to 14 (tools/levels/fase_12.py, fase_13.py, fase_14.py):
each beat puts its ground and objects into a `Mapa` and writes the route's events for it, with
times from the astronaut's running speed (x = x0 + 5.5 (t - t_hold) while Horizontal is held,
less one physics step of running at each jump press). The map then belongs to the level
designer (edited in Tiled) and the route is tuned by playing it headless; nothing compares
either with this script again.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mapa import Mapa  # noqa: E402,F401

RUN = 5.5  # units per second
JUMP_LOSS = 0.0  # measured: a jump press costs no running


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
        self.x -= JUMP_LOSS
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
        self.go(self.x).jump("up over the rock")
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

    def left_tap(self, note=""):
        """Turns to face -x (0.05 s of holding left moves 0.28 u back)."""
        self.stop()
        self._emit("hold     Horizontal  -1", note or "turn round")
        self.t += 0.05
        self._emit("release  Horizontal")
        self.x -= 0.28
        self.t += 0.15
        return self

    def text(self, title):
        lines = [f"# {title}"]
        for t, what, note in self.events:
            line = f"{t:<6.2f}{what}"
            if note:
                line = f"{line:<34}# {note}"
            lines.append(line)
        return "\n".join(lines) + "\n"


def shuttle_x(x0, t, speed=3.0, right=True, swing=4.0):
    """Where a shuttle's centre is at scene time t (a triangle wave from x0)."""
    period = 4 * swing / speed
    phase = (t * speed) % (4 * swing)
    if phase < swing:
        off = phase
    elif phase < 3 * swing:
        off = 2 * swing - phase
    else:
        off = phase - 4 * swing
    del period
    return x0 + off if right else x0 - off


def next_time(t_from, predicate, step=0.01, limit=30.0):
    t = t_from
    while t < t_from + limit:
        if predicate(t):
            return t
        t += step
    raise ValueError("no time found")
