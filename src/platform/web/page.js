// The page's side of the web build, run before the game's own script: the command line from
// index.html?args=..., the data folder kept in the browser's storage, one tab at a time, the
// loading bar, sound from the first key or touch, and what a test reads back.
/* global Module, FS, IDBFS, addRunDependency, removeRunDependency */

var astronautaPage = (function () {
  var dataFolder = '/libsdl/kovani/astronauta';  // where SDL puts the game's files in the page

  function element(id) {
    return document.getElementById(id);
  }

  // A line over the game (or instead of it when it cannot run).
  function say(text, fatal) {
    var box = element(fatal ? 'fault' : 'notice');
    if (!box) return;
    box.textContent = text;
    box.style.display = 'block';
    if (fatal) {
      var bar = element('loading');
      if (bar) bar.style.display = 'none';
    }
  }

  // ?args=--scene,Fase_1,--input,levels%2Froutes%2FFase_1.txt: comma-separated, each part
  // URI-encoded (so an argument may hold a comma as %2C).
  function pageArguments() {
    var query = location.search.replace(/^\?/, '');
    var found = [];
    query.split('&').forEach(function (pair) {
      if (pair.indexOf('args=') !== 0) return;
      var raw = pair.substring(5);
      if (raw === '') return;
      raw.split(',').forEach(function (part) {
        try {
          found.push(decodeURIComponent(part.replace(/\+/g, ' ')));
        } catch (e) {
          found.push(part);
        }
      });
    });
    return found;
  }

  var syncing = false, again = false;
  // Copies the data folder to the browser's storage, one copy at a time.
  function keep() {
    if (Module.astronautaElsewhere || !Module.astronautaStored) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('astronauta: the browser did not keep the saved files: ' + error);
      if (again) {
        again = false;
        keep();
      }
    });
  }

  // A second tab of the game reads the saved files but never writes them back.
  function claimTheTab(then) {
    if (!navigator.locks || !navigator.locks.request) {
      then(false);
      return;
    }
    navigator.locks.request('astronauta-open', {ifAvailable: true}, function (lock) {
      if (!lock) {
        then(true);
        return undefined;
      }
      then(false);
      return new Promise(function () {});  // held while this tab lives
    }).catch(function () {
      then(false);
    });
  }

  function mountData() {
    addRunDependency('astronauta-data');
    claimTheTab(function (elsewhere) {
      Module.astronautaElsewhere = elsewhere;
      if (elsewhere) say('The game is open in another tab: progress made here is not saved.');
      try {
        FS.mkdirTree(dataFolder);
        FS.mount(IDBFS, {}, dataFolder);
      } catch (e) {
        console.warn('astronauta: no storage in this browser: ' + e);
        removeRunDependency('astronauta-data');
        return;
      }
      FS.syncfs(true, function (error) {
        if (error) {
          say('This browser does not keep saved games (storage is off): progress lasts until the page closes.');
        } else {
          Module.astronautaStored = true;
        }
        removeRunDependency('astronauta-data');
      });
    });
  }

  // Browsers keep sound off until the player presses something.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['keydown', 'pointerdown', 'touchstart', 'touchend', 'mousedown'].forEach(function (kind) {
    window.addEventListener(kind, resumeSound, {capture: true, passive: true});
  });

  // The loading bar follows the preloaded data ("Downloading data... (12/345)").
  function setStatus(text) {
    var bar = element('loading'), fill = element('loading-fill');
    if (!bar) return;
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && fill) fill.style.width = Math.min(100, (100 * Number(m[1])) / Math.max(1, Number(m[2]))) + '%';
    if (!text) bar.style.display = 'none';
  }

  // Each frame: the game's unscaled time and how long its step took (the check's figures).
  var steps = [], frameTimes = [];
  Module.astronautaFrame = function (seconds, stepMs) {
    var now = performance.now();
    if (window.astronautaFirstFrame === null) {
      window.astronautaFirstFrame = now;
      setStatus('');
    }
    window.astronautaClock = {time: seconds, at: now};
    steps.push(stepMs);
    frameTimes.push(now);
    if (steps.length > 3600) steps.shift();
    if (frameTimes.length > 600) frameTimes.shift();
  };
  window.astronautaSteps = steps;
  // Frames a second over the last ten seconds at most.
  window.astronautaRate = function () {
    var n = frameTimes.length;
    if (n < 2) return 0;
    var first = Math.max(0, n - 600);
    return (1000 * (n - 1 - first)) / (frameTimes[n - 1] - frameTimes[first]);
  };
  window.astronautaSaving = function () {
    return syncing || again;
  };
  window.astronautaState = function () {
    return UTF8ToString(Module['_astronauta_state']());
  };
  window.astronautaDone = false;
  // A file's text, or with 'base64' its bytes in base64 (for binary files); null when absent.
  window.astronautaReadFile = function (path, form) {
    try {
      if (form !== 'base64') return FS.readFile(path, {encoding: 'utf8'});
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return btoa(text);
    } catch (e) {
      return null;
    }
  };
  window.addEventListener('error', function (event) {
    say('The game stopped: ' + (event.message || event), true);
  });
  // The game's first frame hides the bar.
  window.astronautaFirstFrame = null;

  Module.astronautaKeep = keep;
  Module.arguments = pageArguments();
  Module.canvas = element('canvas');
  Module.print = function (text) {
    console.log(text);
  };
  Module.printErr = function (text) {
    console.log(text);
  };
  Module.setStatus = setStatus;
  Module.preRun = (Module.preRun || []).concat([mountData]);
  Module.onAbort = function (what) {
    say('The game stopped: ' + what, true);
  };
  if (typeof WebAssembly !== 'object') say('This browser cannot run the game: it has no WebAssembly.', true);
  return {say: say};
})();
