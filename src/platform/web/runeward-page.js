// The page around the game: the canvas at a whole-number scale with sharp pixels (or the
// largest that fits), the keys and the pointer queued for the program (it takes them when it
// looks for input; nothing here calls into it), full screen on Alt+Enter, the data folder kept
// in the browser's storage (the program waits for every copy), the files to download, load and
// upload, the service worker that keeps the page for visits without the network, and what the
// page shows once the program has ended. It loads one of the program's two builds: in a thread
// of its own where the page is cross-origin isolated (it then reads the page's events through a
// word of shared memory the page counts them in), else on the page's thread.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const loading = document.getElementById("loading");
  const endBox = document.getElementById("ended");
  const endReason = document.getElementById("ended-reason");
  const storageNote = document.getElementById("storage-note");
  const savedList = document.getElementById("saved-list");
  const otherList = document.getElementById("other-list");
  const upload = document.getElementById("upload");
  const fileMessage = document.getElementById("file-message");
  const uploadLoad = document.getElementById("upload-load");
  const keysNote = document.getElementById("keys");
  const bar = document.getElementById("bar");
  const turnNote = document.getElementById("turn");
  const output = document.getElementById("output");
  const params = new URLSearchParams(location.search);

  const SCREEN_W = 640;
  const SCREEN_H = 480;
  // Event kinds and modifier bits as the program reads them (web_backend.cpp, keys.h).
  const KEY = 1, MOVE = 2, PRESS = 3, RELEASE = 4, LEAVE = 5, ENTER = 6, WHEEL = 7;
  const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8;
  const QUEUE_LIMIT = 256;
  const UPLOAD_LIMIT = 1 << 20;
  const TEMPORARY_NAME = /^RW[0-9A-Z]{6}\.\$\$\$$/;
  // A copy of data/ into the browser's storage under way, noted where the browser keeps it at
  // once (localStorage): a tab closed before the copy ended finds the note at the next visit.
  const COPYING = "runeward-copying";
  // A copy that has not ended after this long lets the program go on (and the page says so).
  const SYNC_PATIENCE_MS = 10000;

  const page = {
    queue: [],
    wake: null,
    yielded: null,
    channel: new MessageChannel(),
    context: canvas.getContext("2d", { alpha: false }),
    image: null,
    frames: 0,
    firstFrameAt: 0,
    startedAt: 0,
    statusText: "",
    // The files in data/ the program writes and may hold open, by name: what each is ("record",
    // "settings", "kept"), as the program tells it when it starts (setOwnFiles).
    ownFiles: null,
    state: {},
    lines: [],
    running: false,
    hasEnded: false,
    syncing: false,
    syncAgain: false,
    syncs: 0,
    syncWaiters: [],
    storageError: null,
    // The time of day the page's clock starts at (seconds), or -1 for the real clock: ?clock=S
    // gives the screens a test compares the same players as the headless backend's.
    clockStart: params.has("clock") && Number(params.get("clock")) >= 0 ? Number(params.get("clock")) : -1,
  };
  page.image = page.context.createImageData(SCREEN_W, SCREEN_H);
  window.runewardPage = page;

  // ---- What the program calls (web_backend.cpp) ----

  page.show = function (rgba) {
    page.image.data.set(rgba);
    page.context.putImageData(page.image, 0, 0);
    if (page.frames++ === 0) {
      page.firstFrameAt = performance.now();
      loading.hidden = true;
    }
  };

  // Resolves after ms, or at once when the page queues an event.
  page.wait = function (ms) {
    return new Promise((resolve) => {
      if (page.queue.length > 0) {
        resolve();
        return;
      }
      const timer = setTimeout(done, ms);
      function done() {
        clearTimeout(timer);
        page.wake = null;
        resolve();
      }
      page.wake = done;
    });
  };

  // Resolves at the browser's next turn: a message the page sends itself comes back sooner
  // than any timer.
  page.channel.port1.onmessage = () => {
    const resolve = page.yielded;
    page.yielded = null;
    page.yieldMs += performance.now() - page.yieldedAt;
    if (resolve) resolve();
  };
  page.yields = 0;
  page.yieldMs = 0;  // time the program spent in these turns (the measures report it)
  page.yieldOnce = function () {
    return new Promise((resolve) => {
      page.yielded = resolve;
      page.yields++;
      page.yieldedAt = performance.now();
      page.channel.port2.postMessage(0);
    });
  };

  // The program has taken events: until it tells where it is, it is busy with them (it may run
  // beside the page, which would otherwise show the state from before the events meanwhile).
  page.taken = function () {
    page.state = Object.assign({}, page.state, { mode: "busy", quiet: "0" });
    ++page.takes;
  };
  page.takes = 0;

  // Where the program is: "mode=idle taken=1 frames=12 ..." (its tests poll this).
  page.publish = function (text) {
    page.statusText = text;
    const state = {};
    for (const pair of text.split(" ")) {
      const at = pair.indexOf("=");
      if (at > 0) state[pair.slice(0, at)] = pair.slice(at + 1);
    }
    page.state = state;
    if (holding && page.takes > holding.pressTakes &&
        (state.mode !== "idle" || Number(state.quiet) >= TOUCH_QUIET_POLLS)) {
      letGo();
    }
    if (state.asks !== undefined) showAskedKeys(state.asks);
    if (state.rules) showRulesInAddress(state.rules);
  };

  // The address carries the rule set of the game (?rules=copenhagen) so that a reload or a link
  // plays it; our own rules need none. The program tells it once its start-up is over.
  function showRulesInAddress(rules) {
    const address = new URL(location.href);
    const asked = address.searchParams.get("rules");
    if (rules === "runeward" ? asked === null : asked === rules) return;
    if (rules === "runeward") {
      address.searchParams.delete("rules");
    } else {
      address.searchParams.set("rules", rules);
    }
    history.replaceState(history.state, "", address.href);
  }

  // The files of data/ changed since the last copy began (their names, for the note).
  let lastCopyAt = 0;
  function changedFiles() {
    const names = [];
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === ".." || TEMPORARY_NAME.test(name)) continue;
      if (FS.stat("/data/" + name).mtime.getTime() >= lastCopyAt) names.push(name);
    }
    return names;
  }

  function noteCopying(names) {
    try {
      localStorage.setItem(COPYING, JSON.stringify({ names: names, at: Date.now() }));
    } catch {
      // No localStorage: the copy goes on without its note.
    }
  }

  page.syncData = function () {
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    const names = changedFiles();
    lastCopyAt = Date.now() - 1000;
    noteCopying(names);
    // The browser test holds a copy back to close the tab in the middle of it.
    if (page.holdCopies) return;
    FS.syncfs(false, (error) => {
      page.syncing = false;
      page.syncs++;
      noteStorage(error);
      if (page.syncAgain) {
        page.syncAgain = false;
        page.syncData();
        return;
      }
      try {
        localStorage.removeItem(COPYING);
      } catch {
        // As above.
      }
      listFiles();
      const waiters = page.syncWaiters;
      page.syncWaiters = [];
      waiters.forEach((resolve) => resolve());
    });
  };

  // Resolves once everything written so far is in the browser's storage.
  page.whenSynced = function () {
    if (!page.syncing) return Promise.resolve();
    return new Promise((resolve) => page.syncWaiters.push(resolve));
  };

  // Copies data/ into the browser's storage; resolves once a copy begun after this call has
  // ended (or after SYNC_PATIENCE_MS, with a note, so that a stuck storage never stops the game).
  page.syncNow = function () {
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        noteStorage("a copy into the browser's storage is taking very long");
        resolve();
      }, SYNC_PATIENCE_MS);
      page.syncWaiters.push(() => {
        clearTimeout(timer);
        resolve();
      });
      page.syncData();
    });
  };

  // Every folder but data/ read-only (the temporary folders /tmp and /dev/shm/tmp too, and the
  // files of rsys/): a name typed outside data/ is refused, never written where the browser does
  // not keep it. The program's temporary files go beside the file they are for, in data/.
  page.keepWritesInData = function () {
    const readOnly = (path) => {
      for (const name of FS.readdir(path)) {
        // (The developer's measures keep /tmp: the bench's short games write their lines there.)
        if (name === "." || name === ".." ||
            (path === "/" && (name === "data" || name === "proc" || (name === "tmp" && page.measuring)))) {
          continue;
        }
        const child = (path === "/" ? "" : path) + "/" + name;
        const lookup = FS.lookupPath(child, { follow: false });
        const mode = lookup.node.mode;
        if (FS.isDir(mode)) {
          readOnly(child);
        } else if (FS.isFile(mode)) {
          FS.chmod(child, 0o444);
        }
      }
      FS.chmod(path, 0o555);
    };
    readOnly("/");
  };

  // For the developer's measures: a key typed after ms, as a person would.
  // The key's time is when it was due: the page's timer fires only once the program gives the
  // browser its turn, which is the delay measured.
  page.typeLater = function (ms) {
    if (params.has("driven")) return;  // the driver presses the keys
    const due = performance.now() + ms;
    setTimeout(() => push({ kind: KEY, key: "x", code: "KeyX", time: due }), ms);
  };

  // For the measure of the input check's cost driven from outside (?bench-input-check&driven):
  // the program stops at each step of its measure until whoever drives the browser (having read
  // the program's processor time, which the page cannot) releases that step. The program in a
  // thread of its own sets the first of two words at each step and waits until the driver sets
  // the second to the same step; the program on the page's thread waits for a promise.
  page.driven = params.has("driven");
  page.stepAt = 0;
  page.stepsIn = function (heap, index) {
    page.steps = { heap: heap, index: index };
  };
  const stepNow = () => (page.steps ? Atomics.load(page.steps.heap, page.steps.index) : page.stepAt);
  // Resolves with the step the program has reached once it is at least step (or it has ended).
  page.stepReached = function (step) {
    return new Promise((resolve) => {
      const look = () => {
        if (stepNow() >= step || page.hasEnded) resolve(stepNow());
        else if (page.threaded) setTimeout(look, 1);  // nothing runs meanwhile on this thread
        else page.lookAtStep = look;  // the program on this thread calls it at its next step
      };
      look();
    });
  };
  const lookAgain = () => {
    const look = page.lookAtStep;
    page.lookAtStep = null;
    if (look) look();
  };
  // The program on the page's thread at a step: resolves once the driver has released it.
  page.reachStep = function (step) {
    page.stepAt = step;
    return new Promise((resolve) => {
      page.stepGoes = resolve;
      lookAgain();
    });
  };
  page.releaseStep = function (step) {
    if (page.steps) {
      Atomics.store(page.steps.heap, page.steps.index + 1, step);
      Atomics.notify(page.steps.heap, page.steps.index + 1);
    } else if (page.stepGoes && step >= page.stepAt) {
      const go = page.stepGoes;
      page.stepGoes = null;
      go();
    }
  };

  // The program's own files in data/: "kind=name/kind=name".
  page.setOwnFiles = function (list) {
    page.ownFiles = new Map(list.split("/").filter((pair) => pair.includes("="))
                                .map((pair) => pair.split("=").reverse()));
    listFiles();
  };

  page.ended = function (reason) {
    if (page.hasEnded) return;
    page.hasEnded = true;
    page.running = false;
    lookAgain();
    if (holding) clearTimeout(holding.timer);
    holding = null;
    page.queue.length = 0;
    endReason.textContent = reason || "";
    endReason.hidden = !reason;
    frame.classList.add("ended");
    endBox.hidden = false;
    document.getElementById("again").focus();
  };

  // ---- Keys ----

  // AltGr as the layout has it (Windows also sets Ctrl and Alt with it).
  const altGraph = (e) => Boolean(e.getModifierState && e.getModifierState("AltGraph"));

  function modsOf(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) |
           (altGraph(e) ? ALT_GRAPH : 0);
  }

  // Keys that keep the browser's meaning: with the system key (Windows, Command), Ctrl with
  // Shift, Ctrl with what is no letter (zoom, tabs), and Ctrl+R (reload). AltGr types.
  function browserKeeps(e) {
    if (e.metaKey) return true;
    if (altGraph(e)) return false;
    if (e.ctrlKey && !e.altKey) {
      const letter = /^[a-zA-Z]$/.test(e.key) || /^Key[A-Z]$/.test(e.code);
      if (e.shiftKey || !letter || e.code === "KeyR") return true;
    }
    return false;
  }

  // A finger's tap comes as a press and a release at once, and the program, which reads the
  // pointer more than once before it looks at the buttons (a menu follows the pointer to an item,
  // then takes the press there), could see the tap only as a move. So the release of a touch, and
  // every event after it, waits until the program has taken the press and polled on with the
  // finger down (as under a mouse's press), or TOUCH_HOLD_MS at most: a busy machine may keep the
  // program from its next poll for seconds, and a release let go before it would lose the tap, so
  // this is only the bound for a program that never takes events again.
  const TOUCH_HOLD_MS = 10000;
  // Polls that found nothing new after the press (a frame shown starts the count again) before
  // the release goes: a screen may poll the pointer and the keys a few times in places that do
  // not look at the button (the options menu's About button, its keys) before its menu does, and
  // a release that came before the menu looked lost the tap.
  const TOUCH_QUIET_POLLS = 8;
  let holding = null;  // { events, pressTakes, timer }
  let pressTakes = null;  // the count of takes when a touch's press was queued

  function holdFrom(event) {
    holding = { events: [event], pressTakes: pressTakes, timer: setTimeout(letGo, TOUCH_HOLD_MS) };
  }

  function letGo() {
    if (!holding) return;
    clearTimeout(holding.timer);
    const events = holding.events;
    holding = null;
    for (const event of events) queueEvent(event);
  }

  function push(event) {
    if (holding) {
      holding.events.push(event);
    } else {
      queueEvent(event);
    }
  }

  function queueEvent(event) {
    if (!page.running) return;
    const last = page.queue[page.queue.length - 1];
    if (event.kind === MOVE && last && last.kind === MOVE) {
      page.queue[page.queue.length - 1] = event;
    } else if (page.queue.length < QUEUE_LIMIT) {
      page.queue.push(event);
    }
    if (page.wake) page.wake();
    // The program in its own thread: the word it reads in its search, and its wait woken.
    if (page.signal) {
      Atomics.add(page.signal.heap, page.signal.index, 1);
      Atomics.notify(page.signal.heap, page.signal.index);
    }
  }

  // The program in its own thread counts the page's events in a word of its memory.
  page.countEventsIn = function (heap, index) {
    page.signal = { heap: heap, index: index };
  };

  function inPageControl(e) {
    return e.target instanceof Element && e.target.closest("input, button, select, textarea, a");
  }

  // The game takes the keys while the canvas has the focus (a click on the page gives it).
  window.addEventListener("keydown", (e) => {
    if (!page.running || inPageControl(e) || document.activeElement !== canvas) return;
    if (e.altKey && !altGraph(e) && e.key === "Enter") {
      // Full screen needs the user's gesture: it is asked for here, in the key's own event.
      e.preventDefault();
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (frame.requestFullscreen) {
        frame.requestFullscreen().catch(() => {});
      }
      return;
    }
    if (browserKeeps(e)) return;
    e.preventDefault();
    // The key's time is when the browser had it, which may be well before the page hears it.
    push({ kind: KEY, detail: modsOf(e), key: e.key, code: e.code, time: e.timeStamp || performance.now() });
  });
  // A lone Alt let go would open some browsers' menu bar.
  window.addEventListener("keyup", (e) => {
    if (page.running && e.key === "Alt" && !inPageControl(e)) e.preventDefault();
  });

  // ---- The pointer ----

  let buttons = 0;
  function pointer(e) {
    const rect = canvas.getBoundingClientRect();
    const at = {
      x: e.clientX, y: e.clientY,
      left: rect.left, top: rect.top, width: rect.width, height: rect.height,
      time: performance.now(),
    };
    push(Object.assign({ kind: MOVE }, at));
    // Buttons as the driver counts them: 1 left, 2 right, 4 middle (the page's own bits).
    const now = e.buttons & 7;
    const down = now & ~buttons;
    const up = buttons & ~now;
    buttons = now;
    if (down) {
      pressTakes = e.pointerType === "touch" && !holding ? page.takes : null;
      push(Object.assign({ kind: PRESS, detail: down }, at));
    }
    if (up) {
      const release = Object.assign({ kind: RELEASE, detail: up }, at);
      if (e.pointerType === "touch" && !holding && pressTakes !== null && page.running) {
        holdFrom(release);
      } else {
        push(release);
      }
      pressTakes = null;
    }
  }
  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "touch" && !page.touch) {
      page.touch = true;
      layout();
    }
    page.giveKeys();
    canvas.setPointerCapture(e.pointerId);
    e.preventDefault();
    pointer(e);
  });
  canvas.addEventListener("pointermove", pointer);
  canvas.addEventListener("pointerup", pointer);
  canvas.addEventListener("pointercancel", (e) => {
    if (buttons) push({ kind: RELEASE, detail: buttons, time: performance.now() });
    buttons = 0;
    pointer(e);
  });
  canvas.addEventListener("pointerenter", (e) => {
    const rect = canvas.getBoundingClientRect();
    push({ kind: ENTER, x: e.clientX, y: e.clientY, left: rect.left, top: rect.top,
           width: rect.width, height: rect.height, time: performance.now() });
  });
  canvas.addEventListener("pointerleave", () => push({ kind: LEAVE, time: performance.now() }));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // The wheel over the canvas turns the game's (whole notches, towards the player positive as
  // the program counts them; the page does not scroll under it).
  let wheelRest = 0;
  canvas.addEventListener("wheel", (e) => {
    if (!page.running) return;
    e.preventDefault();
    // A notch is about 100 pixels, or 3 lines, of the browser's scrolling; a page is one.
    const per = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
    wheelRest += e.deltaY / per;
    const notches = Math.trunc(wheelRest);
    if (notches === 0) return;
    wheelRest -= notches;
    push({ kind: WHEEL, detail: notches, time: performance.now() });
  }, { passive: false });

  // ---- The canvas's size ----

  // A touch screen: the buttons for the keys show, and the page is laid out for a phone. (A
  // first touch on the canvas counts too, where the browser does not tell.)
  const coarse = window.matchMedia("(any-pointer: coarse)");
  page.touch = coarse.matches || navigator.maxTouchPoints > 0;
  coarse.addEventListener("change", () => {
    page.touch = page.touch || coarse.matches;
    layout();
  });

  // On a mouse's screen the largest whole number of device pixels per screen pixel, as sharp as
  // it gets. On a touch screen the game at the full size it can have (a phone on its side: the
  // whole height, the heading hidden and the buttons beside it), at a whole number where that
  // gives up at most a tenth of the size. Any other scale is smooth rather than uneven.
  function layout() {
    const full = document.fullscreenElement === frame;
    const touch = page.touch && !full;
    const portrait = touch && window.innerHeight > document.documentElement.clientWidth;
    const side = touch && !portrait;
    document.body.classList.toggle("touch", touch);
    document.body.classList.toggle("side", side);
    bar.hidden = !touch;
    turnNote.hidden = !portrait;
    const ratio = window.devicePixelRatio || 1;
    // The heading above and the keys' line below stay in view with the whole canvas.
    const above = full || side ? 0 : frame.getBoundingClientRect().top + window.scrollY;
    const below = full || touch ? 0 : keysNote.offsetHeight + 8;
    // Upright on a touch screen the canvas's outline (3 pixels) stays inside the page's width
    // (on its side, the buttons' margin has room for it).
    const width = full ? frame.clientWidth
                       : document.documentElement.clientWidth - (side ? bar.offsetWidth + 4 : 0) -
                         (portrait ? 6 : 0);
    const height = full ? frame.clientHeight : window.innerHeight - above - below - 8;
    const fit = Math.min((width * ratio) / SCREEN_W, (height * ratio) / SCREEN_H);
    const whole = Math.floor(fit);
    const scale = touch ? (whole >= 1 && whole >= 0.9 * fit ? whole : fit)
                        : (fit >= 1 ? whole : Math.max(0.25, fit));
    const cssWidth = (SCREEN_W * scale) / ratio;
    canvas.style.width = cssWidth + "px";
    canvas.style.height = (cssWidth * 3) / 4 + "px";
    canvas.classList.toggle("smooth", scale !== Math.floor(scale));
    page.scale = scale;
  }
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);

  // ---- The keys the screen asks for, as buttons (on a touch screen) ----

  // The key each button sends, as the keyboard would: YES and NO with Ctrl, as every question
  // takes them (the default mode's also plain).
  const BAR_KEYS = {
    Escape: { key: "Escape", code: "Escape", label: "Esc" },
    Enter: { key: "Enter", code: "Enter", label: "Enter" },
    Left: { key: "ArrowLeft", code: "ArrowLeft", label: "\u2190" },
    Right: { key: "ArrowRight", code: "ArrowRight", label: "\u2192" },
    Home: { key: "Home", code: "Home", label: "Home" },
    End: { key: "End", code: "End", label: "End" },
    Y: { key: "y", code: "KeyY", detail: CTRL, label: "Y" },
    N: { key: "n", code: "KeyN", detail: CTRL, label: "N" },
    a: { key: "a", code: "KeyA", label: "A" },
  };
  function barKey(name) {
    if (BAR_KEYS[name]) return BAR_KEYS[name];
    if (/^F([1-9]|10)$/.test(name)) return { key: name, code: name, label: name };
    return null;
  }

  // The program's list, "KEY:words,KEY:words" (the words %-coded), after Esc and Enter.
  let barShows = null;
  function showAskedKeys(asks) {
    if (asks === barShows) return;
    barShows = asks;
    const keys = [["Escape", ""], ["Enter", ""]];
    for (const pair of asks.split(",")) {
      const at = pair.indexOf(":");
      if (at <= 0) continue;
      let words = "";
      try {
        words = decodeURIComponent(pair.slice(at + 1));
      } catch {
        continue;
      }
      keys.push([pair.slice(0, at), words]);
    }
    bar.textContent = "";
    for (const [name, words] of keys) {
      const key = barKey(name);
      if (!key) continue;
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.key = name;
      button.textContent = words || key.label;
      if (words) {
        const small = document.createElement("small");
        small.textContent = key.label;
        button.appendChild(small);
      }
      button.addEventListener("click", () => {
        push({ kind: KEY, detail: key.detail || 0, key: key.key, code: key.code, time: performance.now() });
        page.giveKeys();
      });
      bar.appendChild(button);
    }
  }
  layout();

  // ---- The keys: the game has them while the canvas has the focus ----

  function showKeys() {
    const has = document.hasFocus() && document.activeElement === canvas && !page.hasEnded;
    page.hasKeys = has;
    keysNote.className = has ? "has" : "lacks";
    keysNote.textContent = !page.running ? "" :
      has ? "The game has the keys." : "Click the game to give it the keys.";
  }
  page.giveKeys = function () {
    canvas.focus({ preventScroll: true });
    showKeys();
  };
  // A click anywhere on the page but a button, a field or a link gives the game the keys.
  document.addEventListener("pointerdown", (e) => {
    if (page.running && !(e.target instanceof Element &&
                          e.target.closest("input, button, select, textarea, a, label"))) {
      page.giveKeys();
    }
  });
  canvas.addEventListener("focus", showKeys);
  canvas.addEventListener("blur", showKeys);
  window.addEventListener("focus", showKeys);
  window.addEventListener("blur", showKeys);

  // ---- The data folder in the browser's storage ----

  function noteStorage(error) {
    if (!error) return;
    page.storageError = String(error && error.message ? error.message : error);
    storageNote.textContent =
      "This browser does not keep files for this page (" + page.storageError + "). " +
      "Saved games last only while the page is open: download the ones you want to keep.";
    storageNote.hidden = false;
  }

  // A copy into the storage that had not ended when the page last closed: its files may be
  // missing or older than they were left.
  function noteUnfinishedCopy() {
    let left = null;
    try {
      left = JSON.parse(localStorage.getItem(COPYING) || "null");
      localStorage.removeItem(COPYING);
    } catch {
      left = null;
    }
    if (!left || !Array.isArray(left.names)) return;
    const names = left.names.filter((n) => typeof n === "string" && !TEMPORARY_NAME.test(n));
    page.unfinishedCopy = names;
    storageNote.textContent =
      "The page was closed while it was still copying into this browser's storage" +
      (names.length ? " (" + names.map((n) => "data/" + n).join(", ") + ")" : "") +
      ": what was written last may be missing or older than you left it.";
    storageNote.hidden = false;
  }

  function mountDataFolder() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("data-folder");
    FS.syncfs(true, (error) => {
      noteStorage(error);
      noteUnfinishedCopy();
      lastCopyAt = Date.now();
      listFiles();
      removeRunDependency("data-folder");
    });
  }

  // The first bytes of a saved game: "V0.1" coded (every byte shifted by 0x2A).
  const SAVED_TAG = Array.from("V0.1", (c) => (c.charCodeAt(0) + 0x2a) & 0xff);
  function isSavedGame(path) {
    try {
      const stream = FS.open(path, "r");
      const head = new Uint8Array(4);
      const n = FS.read(stream, head, 0, 4, 0);
      FS.close(stream);
      return n === 4 && SAVED_TAG.every((b, i) => head[i] === b);
    } catch {
      return false;
    }
  }

  function dataFiles() {
    const files = [];
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === ".." || TEMPORARY_NAME.test(name)) continue;
      const path = "/data/" + name;
      const stat = FS.stat(path);
      if (!FS.isFile(stat.mode)) continue;
      const own = page.ownFiles && page.ownFiles.get(name);
      const kind = own || (isSavedGame(path) ? "saved" : "other");
      files.push({ name: name, size: stat.size, kind: kind });
    }
    return files.sort((a, b) => a.name.localeCompare(b.name));
  }

  const NOTES = {
    kept: "the game in progress, for Resume game (F4)",
    record: "the working record of the game",
    settings: "the game's settings",
    other: "a printed game or another file",
  };

  function fileItem(file, withLoad) {
    const item = document.createElement("li");
    const download = document.createElement("button");
    download.type = "button";
    download.textContent = "Download";
    download.className = "download";
    download.addEventListener("click", () => downloadFile(file.name));
    item.appendChild(download);
    if (withLoad) {
      const load = document.createElement("button");
      load.type = "button";
      load.textContent = "Load";
      load.className = "load";
      load.addEventListener("click", () => loadSavedGame(file.name));
      item.appendChild(load);
    }
    const name = document.createElement("span");
    name.className = "name";
    name.textContent = "data/" + file.name;
    item.appendChild(name);
    const size = document.createElement("span");
    size.className = "size";
    size.textContent = file.size + " bytes" + (NOTES[file.kind] ? ", " + NOTES[file.kind] : "");
    item.appendChild(size);
    item.dataset.name = file.name;
    return item;
  }

  function fillList(list, files, withLoad, none) {
    list.textContent = "";
    if (files.length === 0) {
      const item = document.createElement("li");
      item.textContent = none;
      list.appendChild(item);
    }
    for (const file of files) list.appendChild(fileItem(file, withLoad));
  }

  function listFiles() {
    const files = dataFiles();
    page.files = files.map((f) => f.name);
    page.savedGames = files.filter((f) => f.kind === "saved").map((f) => f.name);
    fillList(savedList, files.filter((f) => f.kind === "saved"), true, "None yet: Save game is F6.");
    // The record first, then printed games and the rest.
    const order = { record: 0, other: 1, kept: 2, settings: 3 };
    fillList(otherList, files.filter((f) => f.kind !== "saved")
                             .sort((a, b) => order[a.kind] - order[b.kind]), false, "None yet.");
  }

  // ---- Loading a saved game for the player: the keys a person would type ----

  const keyEvent = (key, code) => ({ kind: KEY, detail: 0, key: key, code: code, time: performance.now() });
  const quietFor = (s, n) => s.mode === "idle" && s.taken === "1" && Number(s.quiet) >= n &&
                             page.queue.length === 0;

  // Resolves with the program's state once test(state) holds, or null after ms.
  function whenState(test, ms) {
    return new Promise((resolve) => {
      const deadline = performance.now() + ms;
      const look = () => {
        if (!page.running) return resolve(null);
        if (test(page.state)) return resolve(page.state);
        if (performance.now() > deadline) return resolve(null);
        setTimeout(look, 20);
      };
      look();
    });
  }

  // Load saved game from the options menu (F3 first from the game screen), the name typed into
  // the file box and Enter: what a person would do, so every question of the game still comes.
  async function loadSavedGame(name) {
    if (!page.running || page.loading) return;
    const s = page.state;
    const atOptions = s.screen === "options" && quietFor(s, 2);
    // On the game screen the computer may be pondering: a key pauses its search.
    const atGame = s.screen === "game" && s.filebox === "0" && s.pick !== "1" && s.taken === "1" &&
                   page.queue.length === 0 && (quietFor(s, 2) || s.mode === "search");
    page.giveKeys();
    if (!atOptions && !atGame) {
      fileMessage.textContent = "The game is busy: go to the options menu (F3 on the game " +
                                "screen), then click Load again.";
      return;
    }
    page.loading = true;
    try {
      if (atGame) {
        push(keyEvent("F3", "F3"));
        if (!(await whenState((t) => t.screen === "options" && quietFor(t, 2), 10000))) return;
      }
      push(keyEvent("F7", "F7"));
      if (!(await whenState((t) => t.filebox === "1" && quietFor(t, 2), 10000))) return;
      // The field emptied, the name and Enter, a few keys at a time: the program's key buffer
      // holds only fifteen.
      const keys = [];
      for (let i = 0; i < 80; ++i) keys.push(keyEvent("Backspace", "Backspace"));
      for (const c of name) keys.push(keyEvent(c, ""));
      keys.push(keyEvent("Enter", "Enter"));
      for (let i = 0; i < keys.length; i += 8) {
        if (i > 0 && !(await whenState((t) => t.filebox === "1" && quietFor(t, 1), 10000))) return;
        for (const k of keys.slice(i, i + 8)) push(k);
      }
      fileMessage.textContent = "Loading data/" + name + ".";
      page.loadsTyped = (page.loadsTyped || 0) + 1;
    } finally {
      page.loading = false;
    }
  }
  page.loadSavedGame = loadSavedGame;

  function downloadFile(name) {
    const bytes = FS.readFile("/data/" + name);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    page.giveKeys();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // A name the file box takes: at most eight letters, digits, '-' or '_', a dot and three more,
  // in lower case.
  function shortName(name) {
    const base = name.replace(/^.*[\\/]/, "").toLowerCase();
    const dot = base.lastIndexOf(".");
    const clean = (s) => s.replace(/[^a-z0-9_-]/g, "");
    const stem = clean(dot > 0 ? base.slice(0, dot) : base).slice(0, 8) || "upload";
    const extension = dot > 0 ? clean(base.slice(dot + 1)).slice(0, 3) : "";
    return extension ? stem + "." + extension : stem;
  }

  upload.addEventListener("change", async () => {
    const file = upload.files[0];
    upload.value = "";
    page.giveKeys();
    if (!file || !page.running) return;
    if (file.size > UPLOAD_LIMIT) {
      fileMessage.textContent = file.name + " is too large for a saved game; nothing was uploaded.";
      return;
    }
    const name = shortName(file.name);
    const path = "/data/" + name;
    // The program's own files are never replaced: it may hold them open. (Its temporary files,
    // RW??????.$$$, are safe: an upload's name is in lower case and has no '$'.)
    if (!page.ownFiles) {
      fileMessage.textContent = "The game is still starting; nothing was uploaded. " +
                                "Try again in a moment.";
      return;
    }
    const own = page.ownFiles.get(name);
    if (own) {
      fileMessage.textContent = file.name + " would replace data/" + name + ", " +
        NOTES[own] + ", which the game keeps for itself; " +
        "nothing was uploaded. Rename the file and upload it again.";
      return;
    }
    if (FS.analyzePath(path).exists &&
        !window.confirm("data/" + name + " is there already. Replace it with " + file.name + "?")) {
      fileMessage.textContent = "Nothing was uploaded.";
      return;
    }
    try {
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      fileMessage.textContent = file.name + " could not be uploaded (" + error + ").";
      return;
    }
    await page.syncNow();
    listFiles();
    const saved = isSavedGame(path);
    fileMessage.textContent = "Uploaded " + file.name + " as data/" + name + "." +
      (saved ? " It is listed under Saved games." :
               " It does not look like a saved game of Runeward; the game will say why if you load it.");
    uploaded = name;
    uploadLoad.hidden = false;
  });
  let uploaded = null;
  document.getElementById("load-upload").addEventListener("click", () => {
    uploadLoad.hidden = true;
    if (uploaded) loadSavedGame(uploaded);
  });

  document.getElementById("again").addEventListener("click", async () => {
    await page.whenSynced();
    location.reload();
  });

  // Nothing is asked or done when the tab closes: the program keeps its game after every change
  // and waits until data/ is in the browser's storage before it takes more input.

  // The program's end (exit in the middle of an awaited call) reaches the page as an uncaught
  // ExitStatus: the end page is already up, and it is no error.
  const isExit = (what) => what && what.name === "ExitStatus";
  window.addEventListener("error", (e) => { if (isExit(e.error)) e.preventDefault(); });
  window.addEventListener("unhandledrejection", (e) => { if (isExit(e.reason)) e.preventDefault(); });

  // ---- The program ----

  function out(text) {
    page.lines.push(text);
    if (output) {
      output.hidden = false;
      output.textContent += text + "\n";
    }
    console.log(text);
  }

  // The developer's measures: runeward.html?bench, ?bench-input-check, ?pause-latency; the
  // classic mode: ?classic=1 (or a bare ?classic), the game as it first was (runeward --classic);
  // and ?rules=NAME, a game of that rule set against Mani Time-Reckoner (--rules NAME, which the
  // program refuses, saying why, for a name it does not know and in the classic mode).
  const measures = ["bench", "bench-input-check", "pause-latency"].filter((m) => params.has(m));
  const gameOptions = (params.has("classic") && params.get("classic") !== "0" ? ["--classic"] : [])
    .concat(params.has("rules") ? ["--rules", params.get("rules")] : []);
  page.measuring = measures.length > 0;

  // The service worker keeps the page's files for visits without the network (not for the
  // measures, which time real loads).
  if ("serviceWorker" in navigator && measures.length === 0 && !params.has("no-worker")) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service-worker.js").then(
        () => { page.worker = "registered"; },
        (error) => { page.worker = "refused: " + error; });
      // The worker keeps the program this page runs (of the two).
      navigator.serviceWorker.ready.then((registration) => {
        const files = page.threaded ? ["runeward-mt.js", "runeward-mt.wasm", "runeward-mt.worker.js"]
                                    : ["runeward.js", "runeward.wasm"];
        if (registration.active) registration.active.postMessage({ keep: files });
      });
    });
  }

  // The program in a thread of its own where the page is cross-origin isolated (its server sends
  // Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp):
  // its search then reads the page's input without ever stopping. Elsewhere (a plain static
  // host), or with ?one-thread, the program on the page's thread, which gives the browser its
  // turn now and then.
  page.threaded = window.crossOriginIsolated === true && typeof SharedArrayBuffer === "function" &&
                  !params.has("one-thread");
  const program = page.threaded ? "runeward-mt" : "runeward";

  window.Module = {
    rwPage: page,
    // The pack of data files both programs read, unpacked by the page before the program loads.
    getPreloadedPackage: (name, size) => {
      const data = page.dataPack;
      page.dataPack = null;
      if (!data || data.byteLength !== size) {
        page.ended("The game's data files (runeward.data.gz) are not the ones this page was built with: " +
                   "reload the page.");
        return null;
      }
      return data;
    },
    arguments: measures.length ? measures.map((m) => "--" + m) : gameOptions,
    preRun: [mountDataFolder],
    onRuntimeInitialized: () => {
      page.running = true;
      page.startedAt = performance.now();
      page.giveKeys();
    },
    print: out,
    printErr: out,
    setStatus: (text) => {
      if (!page.frames) loading.textContent = text || "Starting Runeward...";
    },
    onAbort: (what) => page.ended("Runeward stopped: " + what),
    onExit: (status) => page.ended(status ? "Runeward stopped with status " + status + "." : ""),
  };

  // The data files come compressed (gzip): unpacked here (a server that sent them unpacked
  // already is fine too), then the program loads and takes them.
  async function unpackData() {
    const response = await fetch("runeward.data.gz");
    if (!response.ok) throw new Error(`runeward.data.gz: ${response.status} ${response.statusText}`);
    const bytes = await response.arrayBuffer();
    const head = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
    if (head[0] !== 0x1f || head[1] !== 0x8b) return bytes;
    if (typeof DecompressionStream !== "function") {
      throw new Error("this browser cannot unpack the game's data files (it has no DecompressionStream)");
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
  }
  unpackData().then((data) => {
    page.dataPack = data;
    const script = document.createElement("script");
    script.src = program + ".js";
    script.async = true;
    document.body.appendChild(script);
  }, (error) => page.ended("The game could not load its data files: " + (error && error.message ? error.message : error)));
})();
