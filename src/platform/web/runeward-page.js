// The page around the game: the canvas at a whole-number scale with sharp pixels, the keys and
// the pointer queued for the program (it takes them when it looks for input; nothing here calls
// into it), full screen on Alt+Enter, the data folder kept in the browser's storage, the files
// to download and to upload, and what the page shows once the program has ended.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const loading = document.getElementById("loading");
  const endBox = document.getElementById("ended");
  const endReason = document.getElementById("ended-reason");
  const storageNote = document.getElementById("storage-note");
  const fileList = document.getElementById("file-list");
  const upload = document.getElementById("upload");
  const fileMessage = document.getElementById("file-message");
  const output = document.getElementById("output");
  const params = new URLSearchParams(location.search);

  const SCREEN_W = 640;
  const SCREEN_H = 480;
  // Event kinds and modifier bits as the program reads them (web_backend.cpp, keys.h).
  const KEY = 1, MOVE = 2, PRESS = 3, RELEASE = 4, LEAVE = 5, ENTER = 6;
  const SHIFT = 1, CTRL = 2, ALT = 4;
  const QUEUE_LIMIT = 256;
  const UPLOAD_LIMIT = 1 << 20;
  const TEMPORARY_NAME = /^RW[0-9A-Z]{6}\.\$\$\$$/;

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

  // Where the program is: "mode=idle taken=1 frames=12 ..." (its tests poll this).
  page.publish = function (text) {
    page.statusText = text;
    const state = {};
    for (const pair of text.split(" ")) {
      const at = pair.indexOf("=");
      if (at > 0) state[pair.slice(0, at)] = pair.slice(at + 1);
    }
    page.state = state;
  };

  page.syncData = function () {
    if (page.syncing) {
      page.syncAgain = true;
      return;
    }
    page.syncing = true;
    FS.syncfs(false, (error) => {
      page.syncing = false;
      page.syncs++;
      noteStorage(error);
      if (page.syncAgain) {
        page.syncAgain = false;
        page.syncData();
        return;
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

  // Every folder but data/ and the folder for temporary files read-only: a name typed outside
  // them is refused, never written where the browser does not keep it.
  page.keepWritesInData = function () {
    const readOnly = (path) => {
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        FS.chmod(path, 0o555);
        if (path === "/rsys") {
          for (const name of FS.readdir(path)) {
            if (name !== "." && name !== "..") FS.chmod(path + "/" + name, 0o444);
          }
        }
      }
    };
    for (const name of FS.readdir("/")) {
      if (![".", "..", "data", "tmp", "dev", "proc"].includes(name)) {
        readOnly("/" + name);
      }
    }
    for (const path of ["/home/web_user"]) {
      if (FS.analyzePath(path).exists) FS.chmod(path, 0o555);
    }
    FS.chmod("/", 0o555);
  };

  // For the developer's measures: a key typed after ms, as a person would.
  page.typeLater = function (ms) {
    setTimeout(() => push({ kind: KEY, key: "x", code: "KeyX", time: performance.now() }), ms);
  };

  page.ended = function (reason) {
    if (page.hasEnded) return;
    page.hasEnded = true;
    page.running = false;
    page.queue.length = 0;
    endReason.textContent = reason || "";
    endReason.hidden = !reason;
    frame.classList.add("ended");
    endBox.hidden = false;
    document.getElementById("again").focus();
  };

  // ---- Keys ----

  function modsOf(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0);
  }

  // Keys that keep the browser's meaning: with the system key (Windows, Command), Ctrl with
  // Shift, Ctrl with what is no letter (zoom, tabs), and Ctrl+R (reload).
  function browserKeeps(e) {
    if (e.metaKey) return true;
    if (e.ctrlKey && !e.altKey) {
      const letter = /^[a-zA-Z]$/.test(e.key) || /^Key[A-Z]$/.test(e.code);
      if (e.shiftKey || !letter || e.code === "KeyR") return true;
    }
    return false;
  }

  function push(event) {
    if (!page.running) return;
    const last = page.queue[page.queue.length - 1];
    if (event.kind === MOVE && last && last.kind === MOVE) {
      page.queue[page.queue.length - 1] = event;
    } else if (page.queue.length < QUEUE_LIMIT) {
      page.queue.push(event);
    }
    if (page.wake) page.wake();
  }

  function inPageControl(e) {
    return e.target instanceof Element && e.target.closest("input, button, select, textarea, a");
  }

  window.addEventListener("keydown", (e) => {
    if (!page.running || inPageControl(e)) return;
    if (e.altKey && e.key === "Enter") {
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
    push({ kind: KEY, detail: modsOf(e), key: e.key, code: e.code, time: performance.now() });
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
    if (down) push(Object.assign({ kind: PRESS, detail: down }, at));
    if (up) push(Object.assign({ kind: RELEASE, detail: up }, at));
  }
  canvas.addEventListener("pointerdown", (e) => {
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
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

  // ---- The canvas's size: the largest whole number of device pixels per screen pixel ----

  function layout() {
    const full = document.fullscreenElement === frame;
    const ratio = window.devicePixelRatio || 1;
    const width = full ? frame.clientWidth : document.documentElement.clientWidth - 16;
    const height = full ? frame.clientHeight : window.innerHeight - 16;
    const scale = Math.floor(Math.min((width * ratio) / SCREEN_W, (height * ratio) / SCREEN_H));
    // Smaller than the screen: the largest size that keeps its shape.
    const cssWidth = scale >= 1 ? (SCREEN_W * scale) / ratio
                                : Math.max(SCREEN_W / 4, Math.min(width, (height * 4) / 3));
    canvas.style.width = cssWidth + "px";
    canvas.style.height = (cssWidth * 3) / 4 + "px";
  }
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  layout();

  // ---- The data folder in the browser's storage ----

  function noteStorage(error) {
    if (!error) return;
    page.storageError = String(error && error.message ? error.message : error);
    storageNote.textContent =
      "This browser does not keep files for this page (" + page.storageError + "). " +
      "Saved games last only while the page is open: download the ones you want to keep.";
    storageNote.hidden = false;
  }

  function mountDataFolder() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("data-folder");
    FS.syncfs(true, (error) => {
      noteStorage(error);
      listFiles();
      removeRunDependency("data-folder");
    });
  }

  function dataFiles() {
    const files = [];
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === ".." || TEMPORARY_NAME.test(name)) continue;
      const stat = FS.stat("/data/" + name);
      if (FS.isFile(stat.mode)) files.push({ name: name, size: stat.size });
    }
    return files.sort((a, b) => a.name.localeCompare(b.name));
  }

  function listFiles() {
    fileList.textContent = "";
    const files = dataFiles();
    page.files = files.map((f) => f.name);
    if (files.length === 0) {
      const item = document.createElement("li");
      item.textContent = "None yet.";
      fileList.appendChild(item);
    }
    for (const file of files) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = "Download";
      button.addEventListener("click", () => download(file.name));
      item.appendChild(button);
      item.appendChild(document.createTextNode(" data/" + file.name + " (" + file.size + " bytes)"));
      fileList.appendChild(item);
    }
  }

  function download(name) {
    const bytes = FS.readFile("/data/" + name);
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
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
    upload.blur();
    if (!file || !page.running) return;
    if (file.size > UPLOAD_LIMIT) {
      fileMessage.textContent = file.name + " is too large for a saved game; nothing was uploaded.";
      return;
    }
    const name = shortName(file.name);
    const path = "/data/" + name;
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
    page.syncData();
    listFiles();
    fileMessage.textContent = "Uploaded as data/" + name + ". Load it with Load saved game (F7): " +
                              "type " + name + " in the file box.";
  });

  document.getElementById("again").addEventListener("click", async () => {
    await page.whenSynced();
    location.reload();
  });

  // Closing the tab keeps what was written, but not a game since its last save: the browser
  // asks first while a game is on.
  window.addEventListener("beforeunload", (e) => {
    if (page.running && page.state.game === "1") {
      e.preventDefault();
      e.returnValue = "";
    }
  });
  // A tab put away may be closed without another look: whatever is not yet in the storage goes.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && page.running) page.syncData();
  });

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

  // The developer's measures: runeward.html?bench, ?bench-input-check, ?pause-latency; and
  // ?classic, the game as it first was (runeward --classic).
  const measures = ["bench", "bench-input-check", "pause-latency"].filter((m) => params.has(m));
  const programArguments = measures.length > 0 ? measures.map((m) => "--" + m)
    : params.has("classic") ? ["--classic"] : [];

  window.Module = {
    rwPage: page,
    arguments: programArguments,
    preRun: [mountDataFolder],
    onRuntimeInitialized: () => {
      page.running = true;
      page.startedAt = performance.now();
    },
    print: out,
    printErr: out,
    setStatus: (text) => {
      if (!page.frames) loading.textContent = text || "Starting Runeward...";
    },
    onAbort: (what) => page.ended("Runeward stopped: " + what),
    onExit: (status) => page.ended(status ? "Runeward stopped with status " + status + "." : ""),
  };
})();
