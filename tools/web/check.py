#!/usr/bin/python3
"""Plays the web build in headless Chromium over the DevTools protocol (what CI runs).

  check.py --site build/web --out build/web-check

1. the main menu's first frame comes within 5 s of the navigation, with no exception thrown;
2. level 1 is won by its route, given as the page's arguments; the frame step is timed there;
3. the progress that win saved survives a reload of the page;
4. on a 390x844 phone screen with touch only, level 1 is won by touches on the on-screen buttons,
   found by name in the game's state ("onScreen"), not at fixed pixels.
Screenshots of the menu, level 1 and the phone go to OUT; so does a summary (figures.json).
Needs Debian's chromium and python3-websocket (tools/setup.sh --web).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

import websocket

FIRST_FRAME_LIMIT = 5.0  # seconds from the navigation
DATA_FOLDER = "/libsdl/kovani/astronauta"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Fault(Exception):
    pass


# --- the page's server ------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- Chromium and the DevTools protocol -------------------------------------------------------

class Browser:
    def __init__(self, profile):
        self.profile = profile
        self.process = None
        self.ws = None
        self.next_id = 0
        self.events = queue.Queue()
        self.replies = {}
        self.lock = threading.Lock()
        self.arrived = threading.Condition(self.lock)

    def start(self, timeout=30):
        args = ["chromium", "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows", "--window-size=1280,720",
                "--mute-audio", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        found = queue.Queue()

        def read_stderr():
            for line in self.process.stderr:
                if "DevTools listening on " in line:
                    found.put(line.split("DevTools listening on ", 1)[1].strip())
        threading.Thread(target=read_stderr, daemon=True).start()
        try:
            url = found.get(timeout=timeout)
        except queue.Empty:
            self.stop()
            raise Fault(f"Chromium did not start within {timeout} s")
        self.ws = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.ws.settimeout(None)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:
                with self.lock:
                    self.arrived.notify_all()
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.arrived.notify_all()
            else:
                self.events.put(message)

    def send(self, method, params=None, session=None, timeout=30):
        with self.lock:
            self.next_id += 1
            mid = self.next_id
        message = {"id": mid, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self.lock:
            while mid not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Fault(f"no answer to {method} within {timeout} s")
                self.arrived.wait(left)
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise Fault(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def stop(self):
        if self.ws:
            try:
                self.send("Browser.close", timeout=5)
            except Exception:
                pass
            self.ws.close()
        if self.process:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Page:
    """One tab: its console exceptions are kept, JavaScript runs in it, input goes to it."""

    def __init__(self, browser, width=1280, height=720, phone=False):
        self.browser = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.exceptions = []
        self.console = []
        for domain in ("Page", "Runtime"):
            self.call(f"{domain}.enable")
        scale = 3 if phone else 1
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": phone})
        if phone:
            self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def call(self, method, params=None, timeout=30):
        return self.browser.send(method, params, self.session, timeout)

    def pump(self):
        """Takes the events that came, keeping exceptions and console lines of this tab."""
        while True:
            try:
                e = self.browser.events.get_nowait()
            except queue.Empty:
                return
            if e.get("sessionId") != self.session:
                continue
            if e["method"] == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                text = d.get("exception", {}).get("description") or d.get("text")
                self.exceptions.append(text)
            elif e["method"] == "Runtime.consoleAPICalled":
                args = e["params"]["args"]
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))

    def js(self, expression, timeout=30):
        r = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                           "awaitPromise": True}, timeout)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            raise Fault(f"{expression}: {d.get('exception', {}).get('description') or d.get('text')}")
        return r["result"].get("value")

    def go(self, url):
        self.call("Page.navigate", {"url": url})

    def wait(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump()
            if self.exceptions:
                raise Fault(f"{what}: exception in the page: {self.exceptions[0]}")
            try:
                value = self.js(expression)
            except Fault:
                value = None
            if value:
                return value
            time.sleep(0.05)
        raise Fault(f"{what}: not within {seconds} s (last console lines: {self.console[-5:]})")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as fh:
            fh.write(base64.b64decode(data))

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def start_browser(profile):
    """Chromium's first start can fail on a busy machine: it is tried once more."""
    for attempt in (1, 2):
        b = Browser(profile)
        try:
            b.start()
            return b
        except Exception as e:  # noqa: BLE001 - any fault of the first start is retried
            if attempt == 2:
                raise
            print(f"   Chromium's first start failed ({e}); trying again")
            shutil.rmtree(profile, ignore_errors=True)
            os.makedirs(profile)


# --- the checks -------------------------------------------------------------------------------

def url_of(base, args):
    if not args:
        return base
    return base + "?args=" + ",".join(urllib.parse.quote(a, safe="") for a in args)


def read_state(page, path):
    text = page.js(f"window.astronautaReadFile({json.dumps(path)})")
    if not text:
        raise Fault(f"the page has no state file {path}")
    return json.loads(text)


def won(state):
    player, panels, level = state.get("player", {}), state.get("panels", {}), state.get("level", {})
    return bool(player.get("passou")) and bool(panels.get("panelWin")) and \
        level.get("estrelasPegas") == level.get("estrelasNaFase")


def route_events(path):
    events = []
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            value = float(words[3]) if len(words) > 3 else 1.0
            events.append((float(words[0]), words[1], words[2], value))
    events.sort(key=lambda e: e[0])
    return events


def percentile(values, p):
    ordered = sorted(values)
    if not ordered:
        return None
    return ordered[min(len(ordered) - 1, int(round(p / 100.0 * (len(ordered) - 1))))]


def check_menu(browser, base, out, figures):
    page = Page(browser)
    page.go(base)
    page.wait("typeof window.astronautaFirstFrame === 'number'", FIRST_FRAME_LIMIT + 5, "the main menu's first frame")
    first = page.js("window.astronautaFirstFrame") / 1000.0
    figures["firstFrameSeconds"] = round(first, 3)
    if first > FIRST_FRAME_LIMIT:
        raise Fault(f"the first frame came {first:.2f} s after the navigation, over {FIRST_FRAME_LIMIT} s")
    time.sleep(1.5)
    page.pump()
    if page.exceptions:
        raise Fault(f"exception in the page: {page.exceptions[0]}")
    page.screenshot(os.path.join(out, "menu.png"))
    # Escape on the bare main menu: a page cannot close, so the game goes on.
    page.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Escape", "code": "Escape",
                                         "windowsVirtualKeyCode": 27})
    page.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Escape", "code": "Escape",
                                         "windowsVirtualKeyCode": 27})
    before = page.js("window.astronautaClock.time")
    time.sleep(0.5)
    if page.js("window.astronautaClock.time") <= before:
        raise Fault("Escape on the main menu stopped the game")
    print(f"   main menu: first frame {first:.2f} s after the navigation")
    page.call("Page.close")


def save_progress(page, base):
    """The page's own command line saves the progress a player has on reaching level 1."""
    page.go(url_of(base, ["progress", "save", DATA_FOLDER + "/fases.gd", "1", "1", "0", "1"]))
    page.wait(f"window.astronautaSaving && window.astronautaReadFile({json.dumps(DATA_FOLDER + '/fases.gd')}, 'base64') "
              "!== null && !window.astronautaSaving()", 15, "saving the progress with the page's command line")


def check_route(browser, base, out, figures):
    page = Page(browser)
    state = "/tmp/fase1.json"
    save_progress(page, base)
    page.go(url_of(base, ["--scene", "Fase_1", "--input", "levels/routes/Fase_1.txt",
                          "--seconds", "30", "--state", state]))
    page.wait("typeof window.astronautaFirstFrame === 'number'", 15, "level 1's first frame")
    time.sleep(20)
    page.screenshot(os.path.join(out, "level1.png"))
    page.wait("window.astronautaDone === true", 40, "the end of level 1's route")
    s = read_state(page, state)
    steps = page.js("window.astronautaSteps.slice()")
    rate = page.js("window.astronautaRate()")
    figures["frameStepP95Ms"] = round(percentile(steps, 95), 3)
    figures["frameStepMedianMs"] = round(percentile(steps, 50), 3)
    figures["framesPerSecond"] = round(rate, 1)
    if not won(s):
        raise Fault(f"level 1's route did not win it: player {s.get('player')}, level {s.get('level')}")
    page.wait("window.astronautaSaving() === false", 10, "the saved progress reaching the browser's storage")
    saved = page.js(f"window.astronautaReadFile({json.dumps(DATA_FOLDER + '/fases.gd')}, 'base64')")
    if not saved:
        raise Fault("level 1's win saved no progress file")
    print(f"   level 1: won by its route at {rate:.0f} frames a second, frame step p95 "
          f"{figures['frameStepP95Ms']} ms (median {figures['frameStepMedianMs']} ms)")
    # The reload: the same file comes back from the browser's storage.
    origin = page.js("performance.timeOrigin")
    page.call("Page.reload")
    page.wait(f"performance.timeOrigin !== {origin!r} && typeof window.astronautaFirstFrame === 'number'", 15,
              "the first frame after the reload")
    again = page.js(f"window.astronautaReadFile({json.dumps(DATA_FOLDER + '/fases.gd')}, 'base64')")
    if again != saved:
        raise Fault("the progress saved before the reload did not come back after it")
    print("   the saved progress survived a reload")
    page.pump()
    if page.exceptions:
        raise Fault(f"exception in the page: {page.exceptions[0]}")
    page.call("Page.close")


TOUCH_HELPER = """
window.checkTouch = function (kind, changed, down) {
  var canvas = document.getElementById('canvas');
  function touch(p) {
    return new Touch({identifier: p.id, target: canvas, clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y,
                      screenX: p.x, screenY: p.y, radiusX: 5, radiusY: 5, force: 1});
  }
  var all = down.map(touch);
  canvas.dispatchEvent(new TouchEvent(kind, {touches: all, targetTouches: all, changedTouches: [touch(changed)],
                                             bubbles: true, cancelable: true}));
  return true;
};
true
"""


def check_touch(browser, base, out, figures):
    page = Page(browser, 390, 844, phone=True)
    state = "/tmp/touch.json"
    save_progress(page, base)
    route = route_events(os.path.join(ROOT, "levels", "routes", "Fase_1.txt"))
    page.go(url_of(base, ["--scene", "Fase_1", "--seconds", "31", "--state", state]))
    page.wait("typeof window.astronautaFirstFrame === 'number'", 15, "the phone's first frame")
    # Fingers go down and up one at a time while others stay held: touch events made in the page
    # (the protocol's own touches are matched by their order, so one finger cannot be lifted
    # alone), sent to the canvas as the browser sends a phone's.
    page.js(TOUCH_HELPER)
    # The phone's touch screen shows the on-screen controls from the start.
    ratio = page.js("document.getElementById('canvas').width / document.getElementById('canvas').clientWidth")

    def buttons():
        found = {}
        for b in json.loads(page.js("window.astronautaState()")).get("onScreen", []):
            found.setdefault(b["name"], b)
        return found
    deadline = time.monotonic() + 5
    named = {}
    while time.monotonic() < deadline:
        named = buttons()
        if all(n in named for n in ("virtualRight", "virtualJump", "virtualFire")):
            break
        time.sleep(0.1)
    else:
        raise Fault(f"the on-screen controls did not show on a touch screen: {sorted(named)}")

    def centre(name):
        b = named[name]
        return {"x": (b["x"] + b["width"] / 2) / ratio, "y": (b["y"] + b["height"] / 2) / ratio}
    spots = {"Horizontal": ("virtualRight", 1), "Jump": ("virtualJump", 2), "Fire1": ("virtualFire", 3)}
    # A touch is sent when the game's own clock reaches its event: the clock is read again before
    # each one (a busy machine's frames fall behind the wall clock), and between two frames it is
    # taken to run on as the wall clock does.
    def game_time():
        c = page.js("[window.astronautaClock.time, window.astronautaClock.at, performance.now()]")
        return c[0] + max(0.0, (c[2] - c[1]) / 1000.0)

    def wait_until(t):
        while True:
            left = t - game_time()
            if left <= 0.004:
                return
            time.sleep(min(left - 0.002, 0.05) if left > 0.006 else 0.001)
    held = {}
    actions = []
    for t, action, name, value in route:
        if name not in spots or (action == "hold" and value < 0):
            raise Fault(f"the touch run cannot play \"{action} {name} {value}\"")
        if action == "hold":
            actions.append((t, "down", name))
        elif action == "release":
            actions.append((t, "up", name))
        elif action == "press":
            actions.append((t, "down", name))
            actions.append((t + 0.05, "up", name))  # a tap of a few frames
    actions.sort(key=lambda a: a[0])
    for t, kind, name in actions:
        wait_until(t)
        spot, touch_id = spots[name]
        if kind == "down":
            held[name] = dict(centre(spot), id=touch_id)
        else:
            held.pop(name, None)
        changed = dict(centre(spot), id=touch_id)
        page.js(f"window.checkTouch({json.dumps('touchstart' if kind == 'down' else 'touchend')}, "
                f"{json.dumps(changed)}, {json.dumps(list(held.values()))})")
    time.sleep(3)
    page.screenshot(os.path.join(out, "phone.png"))
    page.wait("window.astronautaDone === true", 30, "the end of the phone's run")
    s = read_state(page, state)
    if not won(s):
        raise Fault(f"touches alone did not win level 1: player {s.get('player')}, level {s.get('level')}")
    page.pump()
    if page.exceptions:
        raise Fault(f"exception in the page: {page.exceptions[0]}")
    print("   phone (390x844, touch only): level 1 won with the on-screen buttons")
    page.call("Page.close")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--site", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    started = time.monotonic()
    server = serve(os.path.abspath(a.site))
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="astronauta-chromium-")
    figures = {}
    browser = None
    try:
        browser = start_browser(profile)
        check_menu(browser, base, a.out, figures)
        check_route(browser, base, a.out, figures)
        check_touch(browser, base, a.out, figures)
    except Fault as e:
        print(f"web check: {e}", file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.stop()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        figures["checkSeconds"] = round(time.monotonic() - started, 1)
        with open(os.path.join(a.out, "figures.json"), "w", encoding="utf-8") as fh:
            json.dump(figures, fh, indent=1)
            fh.write("\n")
    print(f"   web check passed in {figures['checkSeconds']} s: {json.dumps(figures)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
