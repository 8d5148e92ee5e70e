// The web page in headless Chromium, played as a new player would through the DevTools protocol:
// Esc through the title, the options menu, F2, a move by two clicks, the computer's reply; a reload
// of the page in the middle of the game, then a crashed renderer, each with nothing asked and
// nothing saved by hand: Resume game gives the same board and move list. Names outside data/
// refused by the file box (the root, /tmp, /dev/shm/tmp); a save under data/, the tab closed right
// after it and the save found in a new tab; a copy into the storage held back while the tab closes,
// which the next visit reports; the download, the upload loaded on request, uploads named like the
// game's own files refused (the settings, the record it holds open), a saved game loaded from the
// page's list; Quit, the end page, Start again and Resume game; the manifest and its icons, the
// service worker's cache; the page at 1280 x 800 and 600 x 400 showing the whole canvas
// (screenshots in the work folder); the page on a phone, by touch alone (at 640 x 360, 360 x 640
// and 390 x 844: the layout, the buttons for the keys, a menu item, moves by taps and a drag, a
// question, and Ask Mani on a finished game that --tool plays); with the server stopped and the network off, the page
// loads again and a game is played; and at a fresh address, a link with ?rules=copenhagen starts a
// Copenhagen game against Mani, played by clicks and brought back by a reload (the refusals of
// ?rules=chess and of ?rules with ?classic=1 first). The canvas is compared with the headless backend's golden
// screens where the two must be equal. Every wait polls a state the page exposes; none is a fixed
// sleep. The page is played in the classic mode (?classic=1), and once in the default mode, whose
// board after the same two half-moves differs (the last move marked); the wheel over the canvas
// reaches the game, and the page does not scroll under it.
// The server sends the headers that make the page cross-origin isolated, and the page runs the
// game in a thread of its own; with --plain it sends none, as a plain static host, and the page
// runs the game on its own thread.
//   node --experimental-websocket browser_test.mjs --page DIR --golden DIR --work DIR [--plain 1]
//        [--tool RUNEWARD-TOOL] [--part phone|rules]
// Exit status 0 passed, 1 failed, 77 skipped (Chromium cannot start here).
import { copyFile, mkdir, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { CannotStart, launch } from "../../tools/web/chromium.mjs";
import { serve } from "../../tools/web/serve.mjs";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => {
    if (arg.startsWith("--")) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []));
const pageDir = args.page;
const goldenDir = args.golden;
const work = args.work;
if (!pageDir || !goldenDir || !work) {
  console.error("usage: browser_test.mjs --page DIR --golden DIR --work DIR");
  process.exit(2);
}
if (!existsSync(join(pageDir, "runeward.wasm"))) {
  console.error(`FAILED: no web page in ${pageDir}: build it first (make web, or make test)`);
  process.exit(1);
}

// The headless backend's clock starts at this time of day: with it the page draws the same
// opponent by lot, so a new game's screen is the golden one.
const CLOCK = 36000;
const N = 13;
const square = 380 / N | 0;
const squareX = (column) => 24 + 2 + square * column + ((square - 1) >> 1);
const squareY = (row) => 30 + 2 + square * (N - 1 - row) + ((square - 1) >> 1);
const BOARD = { x: 24, y: 30, w: 386, h: 386 };

const started = Date.now();
const log = (text) => console.log(`${((Date.now() - started) / 1000).toFixed(1).padStart(6)} s  ${text}`);

await rm(work, { recursive: true, force: true });
await mkdir(join(work, "downloads"), { recursive: true });
const plain = Boolean(args.plain);
// The tool that plays a finished game to load (its folder holds rsys/), and the part to run
// alone while working on it ("phone", "rules").
const tool = args.tool;
const part = args.part || "all";
const { server, url } = await serve(pageDir, 0, { "/golden/": goldenDir }, { isolated: !plain });
// The classic mode: the golden screens are its screens (the test programs play it too).
const pageUrl = `${url}index.html?clock=${CLOCK}&classic=1`;
const defaultUrl = `${url}index.html?clock=${CLOCK}`;

let browser;
try {
  browser = await launch();
} catch (error) {
  server.close();
  if (error instanceof CannotStart) {
    console.log(`SKIPPED: Chromium cannot start here: ${error.message}`);
    process.exit(77);
  }
  throw error;
}
let page = browser.session;
let failed = false;

// ---- Looking at the page ----

const sleepTick = () => new Promise((done) => setTimeout(done, 20));

// Polls the page until test(value of expression) holds; the value.
async function until(what, expression, test = (v) => v, ms = 30000) {
  const deadline = Date.now() + ms;
  let value;
  for (;;) {
    value = await page.evaluate(expression);
    if (test(value)) return value;
    if (Date.now() > deadline) {
      throw new Error(`waited ${ms} ms for ${what}; the page has ${JSON.stringify(value)}`);
    }
    await sleepTick();
  }
}

const STATE = "({ ...runewardPage.state, queued: runewardPage.queue.length, " +
              "running: runewardPage.running, ended: runewardPage.hasEnded, " +
              "syncing: runewardPage.syncing || runewardPage.syncAgain, files: runewardPage.files })";

// The program waits for the player: every key and click taken, everything drawn shown, and
// polls that found nothing counting up (a poll on the way to the next screen does not count).
function waiting(s) {
  return s.running && s.mode === "idle" && s.taken === "1" && s.shown === "1" &&
         Number(s.quiet) >= 10 && s.queued === 0;
}
const waitForInput = (what) => until(what, STATE, waiting);

// Every event taken, the program's pointer not drawn, and the last drawing shown on the canvas.
function settled(s) {
  return s.queued === 0 && s.pointer === "0" && s.shown === "1";
}

// A person's turn on the game screen, the computer's reply (if any) played: the search
// ponders, or has finished and the program waits.
function playersTurn(moves) {
  return (s) => s.running && s.game === "1" && s.screen === "game" && s.turn === "midgard" &&
                s.taken === "1" && s.queued === 0 && Number(s.moves) === moves &&
                (s.mode === "search" || (s.mode === "idle" && Number(s.quiet) >= 10));
}

// Installs the page-side comparison of the canvas with a golden screen (served under /golden/).
const COMPARE = `(async (name) => {
  const image = new Image();
  image.src = "/golden/" + name + ".png";
  await image.decode();
  const canvas = document.createElement("canvas");
  canvas.width = 640; canvas.height = 480;
  const context = canvas.getContext("2d");
  context.drawImage(image, 0, 0);
  const want = context.getImageData(0, 0, 640, 480).data;
  const got = runewardPage.context.getImageData(0, 0, 640, 480).data;
  let differ = 0;
  for (let i = 0; i < want.length; i += 4) {
    if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++differ;
  }
  return differ;
})`;

async function saveCanvas(name) {
  const data = await page.evaluate("runewardPage.context.canvas.toDataURL('image/png')");
  await writeFile(join(work, name + ".png"), Buffer.from(data.split(",")[1], "base64"));
}

// Polls until the canvas shows the golden screen exactly.
async function expectGolden(name, ms = 20000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const differ = await page.evaluate(`${COMPARE}(${JSON.stringify(name)})`);
    if (differ === 0) {
      log(`the canvas is the golden screen ${name}`);
      return;
    }
    if (Date.now() > deadline) {
      await saveCanvas(name + "-actual");
      throw new Error(`the canvas differs from the golden screen ${name} in ${differ} pixels ` +
                      `(see ${join(work, name + "-actual.png")})`);
    }
    await sleepTick();
  }
}

// The canvas's pixels in a rectangle, as a string to compare, and the whole canvas as a PNG
// (a data URL) at the same moment.
function pixels(r) {
  return page.evaluate(
    `({ pixels: Array.from(runewardPage.context.getImageData(${r.x}, ${r.y}, ${r.w}, ${r.h}).data).join(","), ` +
    "png: runewardPage.context.canvas.toDataURL('image/png') })");
}

async function writeDataUrl(name, url) {
  await writeFile(join(work, name + ".png"), Buffer.from(url.split(",")[1], "base64"));
}

// ---- Acting as a person ----

const KEYS = {
  Escape: { code: "Escape", vk: 27 }, Enter: { code: "Enter", vk: 13 },
  Backspace: { code: "Backspace", vk: 8 },
  F2: { code: "F2", vk: 113 }, F3: { code: "F3", vk: 114 }, F4: { code: "F4", vk: 115 },
  F6: { code: "F6", vk: 117 }, F7: { code: "F7", vk: 118 }, F9: { code: "F9", vk: 120 },
};

// One key: a named one, or a character; alt presses Alt with it.
async function key(name, { alt = false } = {}) {
  const named = KEYS[name];
  const letter = !named && /^[a-z]$/i.test(name);
  const description = named ? { key: name, code: named.code, windowsVirtualKeyCode: named.vk }
    : { key: name, text: alt ? undefined : name,
        code: letter ? "Key" + name.toUpperCase() : /\d/.test(name) ? "Digit" + name
            : name === "/" ? "Slash" : "Period",
        windowsVirtualKeyCode: letter ? name.toUpperCase().charCodeAt(0) : name.charCodeAt(0) };
  const modifiers = alt ? 1 : 0;
  if (named && alt) delete description.text;
  await page.send("Input.dispatchKeyEvent", { type: "keyDown", modifiers, ...description });
  await page.send("Input.dispatchKeyEvent", { type: "keyUp", modifiers, ...description });
}

async function type(text) {
  for (const c of text) await key(c);
}

async function canvasRect() {
  return page.evaluate("(() => { const r = runewardPage.context.canvas.getBoundingClientRect(); " +
                       "return { left: r.left, top: r.top, width: r.width, height: r.height }; })()");
}

// A click on a screen pixel, through where the canvas stands on the page.
async function clickScreen(sx, sy) {
  const r = await canvasRect();
  const x = r.left + (sx + 0.5) * r.width / 640;
  const y = r.top + (sy + 0.5) * r.height / 480;
  await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
  await page.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", buttons: 1, clickCount: 1 });
  await page.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", buttons: 0, clickCount: 1 });
}

// The system pointer goes off the canvas: the program's pointer is no longer drawn.
async function pointerAway() {
  const r = await canvasRect();
  await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: 2, y: r.top + r.height + 40 });
}

async function clickElement(selector) {
  const box = await page.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)}); ` +
                                  "if (!e) return null; e.scrollIntoView(); const r = e.getBoundingClientRect(); " +
                                  "return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()");
  if (!box) throw new Error(`the page has no ${selector}`);
  await page.send("Input.dispatchMouseEvent", { type: "mouseMoved", ...box });
  await page.send("Input.dispatchMouseEvent", { type: "mousePressed", ...box, button: "left", buttons: 1, clickCount: 1 });
  await page.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...box, button: "left", buttons: 0, clickCount: 1 });
}

// Loads the page and waits until the program runs and has shown its first frame.
async function load(how) {
  const loaded = page.waitEvent("Page.loadEventFired", () => true, 60000);
  await how();
  await loaded;
  const s = await until("the program's first frame", "({ running: runewardPage.running, " +
                        "frames: runewardPage.frames, first: runewardPage.firstFrameAt })",
                        (v) => v.running && v.frames > 0, 60000);
  log(`the page shows the program's first frame ${s.first.toFixed(0)} ms after it began to load`);
}

// The title sequence cut short: Esc in the splash and on the first introduction page, then the
// options menu.
async function throughTheTitle() {
  await key("Escape");
  await waitForInput("the first introduction page");
  await key("Escape");
  await pointerAway();
  await expectGolden("options");
  await waitForInput("the options menu");
}

// Esc in the splash and on the first introduction page, then the options menu, known from the
// page's state alone (no golden screen).
async function toTheOptionsMenu(what) {
  await key("Escape");
  await waitForInput("the first introduction page");
  await key("Escape");
  await until(what, STATE, (s) => waiting(s) && s.screen === "options");
}

// The player's move a4-c4 by two clicks; then waits until the state passes replied.
async function playA4ToC4(what, replied = playersTurn(2)) {
  await clickScreen(squareX(0), squareY(3));
  await until("the piece picked up", STATE, (s) => playersTurn(0)(s) && s.pick === "1");
  await clickScreen(squareX(2), squareY(3));
  await until(what, STATE, replied);
}

const fileNamed = (name) => (s) => (s.files || []).includes(name) && !s.syncing;

const MOVES = { x: 415, y: 211, w: 218, h: 154 };

// The board and the move list as the canvas shows them, the pointer off the canvas.
async function boardAndMoves(name) {
  await pointerAway();
  // The program runs beside the page (in its own thread) or on it: either way the pointer's
  // leaving is seen once the program has taken it and shown the frame without the pointer.
  await until("the frame without the pointer", STATE, (s) => settled(s) && s.taken === "1");
  const board = await pixels(BOARD);
  const moves = await pixels(MOVES);
  await writeDataUrl(name, board.png);
  return { board: board.pixels, moves: moves.pixels };
}

async function expectSameGame(before, name) {
  await expectSameBoard(before.board, name);
  await expectSameBoard(before.moves, name + "-moves", MOVES);
}

// Watches the page's dialogs: none is expected (the page asks nothing when it is left).
let dialogs = [];
async function watch(session) {
  await session.send("Page.enable");
  await session.send("Runtime.enable");
  session.on("Runtime.exceptionThrown", (p) => {
    log(`the page threw: ${p.exceptionDetails.exception ? p.exceptionDetails.exception.description : p.exceptionDetails.text}`);
  });
  session.on("Page.javascriptDialogOpening", async (p) => {
    dialogs.push(p.type);
    await session.send("Page.handleJavaScriptDialog", { accept: true });
  });
  // The viewport itself (the window's size does not set it): 640 x 480 at 1x fits, with the
  // heading above.
  await session.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 720, deviceScaleFactor: 1, mobile: false });
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: join(work, "downloads") });
}

// Resume game from the options menu, the same game as before.
async function resumeSameGame(before, moves, name) {
  await throughTheTitle();
  await key("F4");
  await until("the resumed game", STATE, playersTurn(moves));
  await until("the frame without the pointer", STATE, (s) => { return playersTurn(moves)(s) && settled(s); });
  await expectSameGame(before, name);
}

// A game kept for the next start since the page loaded (the program's count).
const keptSince = (count) => (s) => Number(s.kept) > count && !s.syncing;

// A load over the game in progress asks first: YES (Alt+Y), then the loaded game.
async function yesIfAsked(moves) {
  const s = await until("the loaded game or the question", STATE,
                        (t) => playersTurn(moves)(t) || (waiting(t) && t.screen === "other" && t.filebox === "0"));
  if (!playersTurn(moves)(s)) {
    await key("y", { alt: true });
    await until("the loaded game", STATE, playersTurn(moves));
  }
}

async function typeName(name) {
  for (let i = 0; i < 24; ++i) await key("Backspace");
  await type(name);
  await key("Enter");
}

async function run() {
  await watch(page);
  await load(() => page.send("Page.navigate", { url: pageUrl }));
  const how = await page.evaluate("({ threaded: runewardPage.threaded, isolated: self.crossOriginIsolated })");
  if (how.threaded === plain || how.isolated === plain) {
    throw new Error(`served ${plain ? "without" : "with"} the isolation headers, the page is ` +
                    `${how.isolated ? "" : "not "}isolated and runs the game ${how.threaded ? "in its own thread" : "on its thread"}`);
  }
  log(`the page is ${how.isolated ? "" : "not "}cross-origin isolated and runs the game ` +
      `${how.threaded ? "in a thread of its own" : "on its own thread"}`);
  await throughTheTitle();
  if ((await page.evaluate(STATE)).classic !== "1") throw new Error("?classic=1 does not play the classic mode");

  // Alt+Enter: full screen and back, asked for from the key's own event; the program never
  // sees the key.
  const fullScreen = "document.fullscreenElement ? document.fullscreenElement.id : ''";
  await key("Enter", { alt: true });
  await until("full screen", fullScreen, (id) => id === "frame");
  await key("Enter", { alt: true });
  await until("the page again", fullScreen, (id) => id === "");
  await expectGolden("options");
  await waitForInput("the options menu");
  log("Alt+Enter switched full screen on and off");
  if (!(await page.evaluate("runewardPage.hasKeys === true || document.activeElement.id === 'screen'"))) {
    throw new Error("the game does not have the keys after its page loaded");
  }

  // A new game: the player is black on 13 x 13 against the computer, as the golden screen.
  await key("F2");
  await until("the new game", STATE, playersTurn(0));
  await expectGolden("game-13");

  // A move by two clicks, a4 to c4; the computer replies.
  await playA4ToC4("the computer's reply, kept", (s) => playersTurn(2)(s) &&
                   (s.files || []).includes("closed-window.rwg"));
  let before = await boardAndMoves("before-reload");
  const classicBoard = before.board;
  log("a4-c4 played by two clicks, the computer has replied, and the game is kept");

  // A reload in the middle of the game, nothing saved by hand: nothing is asked, and Resume game
  // gives the same board and move list.
  dialogs = [];
  await load(() => page.send("Page.reload"));
  if (dialogs.length) throw new Error(`leaving the page asked something (${dialogs})`);
  await resumeSameGame(before, 2, "after-reload");
  log("reloaded in the middle of the game: nothing asked, Resume game gives the same game");

  // Another half-move by two clicks (m4 to k4), the reply, then the renderer crashes.
  const kept = Number((await page.evaluate(STATE)).kept);
  await clickScreen(squareX(12), squareY(3));
  await until("the piece picked up", STATE, (s) => playersTurn(2)(s) && s.pick === "1");
  await clickScreen(squareX(10), squareY(3));
  await until("the computer's second reply, kept", STATE, (s) => playersTurn(4)(s) && keptSince(kept)(s));
  before = await boardAndMoves("before-crash");
  const crashed = page.waitEvent("Inspector.targetCrashed", () => true, 30000);
  await page.send("Inspector.enable");
  page.send("Page.crash").catch(() => {});
  await crashed;
  log("the renderer crashed");
  await load(() => page.send("Page.navigate", { url: pageUrl }));
  await resumeSameGame(before, 4, "after-crash");
  log("after the crash, Resume game gives the same game");

  // Names outside data/ are refused by the file box: the browser would not keep them.
  await key("F3");
  await waitForInput("the options menu");
  await key("F6");
  await until("the file box", STATE, (s) => waiting(s) && s.filebox === "1");
  for (const outside of ["/outside.rwg", "/tmp/outside.rwg", "/dev/shm/tmp/outside.rwg",
                         "../outside.rwg", "/rsys/outside.rwg"]) {
    await typeName(outside);
    await waitForInput(`the refusal of ${outside}`);
    const path = outside.startsWith("/") ? outside : "/outside.rwg";
    if (await page.evaluate(`FS.analyzePath(${JSON.stringify(path)}).exists`)) {
      throw new Error(`a game was saved as ${path}, outside data/, where the browser does not keep it`);
    }
    await key("Enter");
    await until("the file box again", STATE, (s) => waiting(s) && s.filebox === "1");
  }
  log("names outside data/ refused: /, /tmp, /dev/shm/tmp, .., /rsys");

  // A save under data/, and the tab closed as soon as the program goes on: a new tab finds it.
  await typeName("webgame.rwg");
  await waitForInput("the options menu after the save");
  await browser.closeTab(page);
  page = await browser.openTab("about:blank");
  await watch(page);
  await load(() => page.send("Page.navigate", { url: pageUrl }));
  await until("data/webgame.rwg in a new tab", STATE, fileNamed("webgame.rwg"));
  const note = await page.evaluate("document.getElementById('storage-note').hidden");
  if (!note) throw new Error("the page reports an unfinished copy after a save that had ended");
  log("the tab closed right after the save: a new tab has data/webgame.rwg");

  // A copy into the storage held back while the tab closes: the next visit says which file.
  await throughTheTitle();
  await key("F6");
  await until("the file box", STATE, (s) => waiting(s) && s.filebox === "1");
  await page.evaluate("runewardPage.holdCopies = true");
  await typeName("heldcopy.rwg");
  await until("the save in memory", "FS.analyzePath('/data/heldcopy.rwg').exists", (v) => v);
  await browser.closeTab(page);
  page = await browser.openTab("about:blank");
  await watch(page);
  await load(() => page.send("Page.navigate", { url: pageUrl }));
  const told = await page.evaluate("document.getElementById('storage-note').textContent");
  if (!told.includes("data/heldcopy.rwg")) {
    throw new Error(`a copy cut short by the tab's closing was not reported (the note: "${told}")`);
  }
  log(`a copy cut short is reported: ${told}`);

  // The saved game downloaded as a file, the same bytes.
  await throughTheTitle();
  const saved = await page.evaluate("Array.from(FS.readFile('/data/webgame.rwg'))");
  await clickElement("#saved-list li[data-name='webgame.rwg'] button.download");
  const downloaded = join(work, "downloads", "webgame.rwg");
  const deadline = Date.now() + 20000;
  while (!existsSync(downloaded)) {
    if (Date.now() > deadline) throw new Error("the download of webgame.rwg never came");
    await sleepTick();
  }
  let bytes;
  for (;;) {
    bytes = await readFile(downloaded);
    if (bytes.length === saved.length || Date.now() > deadline) break;
    await sleepTick();
  }
  if (!Buffer.from(saved).equals(bytes)) throw new Error("the downloaded file is not the saved game");
  log(`downloaded webgame.rwg, ${bytes.length} bytes as saved`);

  // The downloaded file uploaded under another name, then loaded on request.
  const upload = join(work, "Web Game Copy.rwg");
  await copyFile(downloaded, upload);
  const { root } = await page.send("DOM.getDocument");
  const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#upload" });
  await page.send("DOM.setFileInputFiles", { nodeId, files: [upload] });
  await until("data/webgamec.rwg uploaded", STATE, fileNamed("webgamec.rwg"));
  const message = await until("the upload's message", "document.getElementById('file-message').textContent",
                              (text) => text.includes("data/webgamec.rwg"));
  log(`upload: ${message}`);
  const typedBefore = await page.evaluate("runewardPage.loadsTyped || 0");
  await clickElement("#load-upload");
  await until("the name typed into the file box", "runewardPage.loadsTyped || 0", (n) => n > typedBefore);
  await yesIfAsked(4);
  await until("the frame without the pointer", STATE, (s) => playersTurn(4)(s) && settled(s));
  await expectSameGame(before, "after-upload");
  log("the uploaded game, loaded on request, shows the same board and move list");

  // An upload named like one of the program's own files (the settings, the working record it
  // holds open) is refused with a message, and the file stays as it was (or absent).
  const ownLabel = await page.evaluate(
    "(document.querySelector(\"#other-list li[data-name='runeward.txt'] .size\") || {}).textContent");
  if (!String(ownLabel).includes("the working record of the game")) {
    throw new Error(`the page's list does not name data/runeward.txt as the record: "${ownLabel}"`);
  }
  for (const [uploadName, own] of [["Settings.txt", "settings.txt"], ["RUNEWARD.TXT", "runeward.txt"]]) {
    const contents = `classic=0\n# ${uploadName}, uploaded over the game's own file\n`;
    const bytesOf = `(FS.analyzePath('/data/${own}').exists ? Array.from(FS.readFile('/data/${own}')) : null)`;
    const ownBefore = await page.evaluate(bytesOf);
    const file = join(work, uploadName);
    await writeFile(file, contents);
    await page.send("DOM.setFileInputFiles", { nodeId, files: [file] });
    const refusal = await until(`the refusal of ${uploadName}`,
                                "document.getElementById('file-message').textContent",
                                (text) => text.includes(`would replace data/${own}`));
    if (!refusal.includes("nothing was uploaded")) {
      throw new Error(`the refusal of ${uploadName} does not say that nothing was uploaded: "${refusal}"`);
    }
    await until("every copy into the storage ended", STATE, (s) => !s.syncing);
    if (JSON.stringify(await page.evaluate(bytesOf)) !== JSON.stringify(ownBefore)) {
      throw new Error(`the upload of ${uploadName} changed data/${own}`);
    }
    log(`upload refused: ${refusal}`);
  }

  // A saved game loaded from the page's list, from the game screen: the page types for the player.
  const typed = await page.evaluate("runewardPage.loadsTyped || 0");
  await clickElement("#saved-list li[data-name='webgame.rwg'] button.load");
  await until("the name typed into the file box", "runewardPage.loadsTyped || 0", (n) => n > typed);
  await yesIfAsked(4);
  await until("the frame without the pointer", STATE, (s) => playersTurn(4)(s) && settled(s));
  await expectSameGame(before, "after-list-load");
  log("Load in the list of saved games loads it");

  // Quit: NO (Alt+N, the browser keeps Ctrl+N) stays, YES (Alt+Y) keeps the game and ends.
  await key("F3");
  await waitForInput("the options menu");
  await key("F9");
  await expectGolden("quit-question");
  await waitForInput("the quit question");
  await key("n", { alt: true });
  await expectGolden("options");
  await waitForInput("the options menu after NO");
  await key("F9");
  await expectGolden("quit-question");
  await waitForInput("the quit question");
  await key("y", { alt: true });
  await until("the end page", STATE, (s) => s.ended && !s.syncing && (s.files || []).includes("closed-window.rwg"));
  log("quit: the game is kept as data/closed-window.rwg and the page offers to start again");

  await load(() => clickElement("#again"));
  await resumeSameGame(before, 4, "after-start-again");
  log("Start again, then Resume game: the same game");

  // The default mode (no classic in the address): the same first move against the same opponent
  // (the same clock), and the board marks the last move in a colour the classic mode's board
  // never shows.
  await load(() => page.send("Page.navigate", { url: defaultUrl }));
  await toTheOptionsMenu("the options menu");
  if ((await page.evaluate(STATE)).classic !== "0") throw new Error("without ?classic the page plays the classic mode");
  await key("F2");
  await yesIfAsked(0);
  await playA4ToC4("the computer's reply");
  const marked = await boardAndMoves("default-mode");
  const colours = (text) => {
    const v = text.split(",");
    const set = new Set();
    for (let i = 0; i < v.length; i += 4) set.add(`${v[i]},${v[i + 1]},${v[i + 2]}`);
    return set;
  };
  const classicColours = colours(classicBoard);
  const markColours = [...colours(marked.board)].filter((c) => !classicColours.has(c));
  if (markColours.length === 0) {
    throw new Error("the default mode's board after a4-c4 and the reply has no colour the classic board lacks (no move marked)");
  }
  log(`the default mode marks the last move (in ${markColours.join(" ")}), the classic mode does not ` +
      "(default-mode.png, before-reload.png)");

  // The wheel over the canvas: notches towards the player positive, as the game counts them,
  // and the page stays where it is; elsewhere on the page the wheel scrolls the page.
  const r = await canvasRect();
  const over = { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  const wheelState = "({ wheel: Number(runewardPage.state.wheel), scroll: scrollY, queued: runewardPage.queue.length })";
  const startWheel = await page.evaluate(wheelState);
  for (const deltaY of [100, 100, -300]) {
    await page.send("Input.dispatchMouseEvent", { type: "mouseWheel", ...over, deltaX: 0, deltaY });
  }
  const turned = await until("the wheel's notches taken", wheelState, (w) => w.wheel === startWheel.wheel - 1 && w.queued === 0);
  if (turned.scroll !== startWheel.scroll) throw new Error("the page scrolled under the game's wheel");
  await page.send("Input.dispatchMouseEvent", { type: "mouseWheel", x: 4, y: r.top + r.height + 30, deltaX: 0, deltaY: 200 });
  const scrolled = await until("the page scrolled by the wheel beside the game", wheelState, (w) => w.scroll > startWheel.scroll);
  if (scrolled.wheel !== turned.wheel) throw new Error("the wheel beside the canvas reached the game");
  await page.evaluate("scrollTo(0, 0)");
  log("the wheel over the canvas reaches the game (2 notches down, 3 up); beside it, it scrolls the page");

  // The manifest: it parses, the browser finds no fault in it, and its icons are there at their
  // sizes; the page is installable.
  const manifest = await page.evaluate(`(async () => {
    const text = await (await fetch("manifest.webmanifest")).text();
    const m = JSON.parse(text);
    const icons = [];
    for (const icon of m.icons) {
      const image = new Image();
      image.src = icon.src;
      let size = "missing";
      try { await image.decode(); size = image.naturalWidth + "x" + image.naturalHeight; } catch {}
      icons.push({ src: icon.src, sizes: icon.sizes, found: size });
    }
    return { name: m.name, display: m.display, theme: m.theme_color, icons };
  })()`);
  if (manifest.name !== "Runeward" || manifest.display !== "standalone" || !/^#[0-9a-f]{6}$/i.test(manifest.theme)) {
    throw new Error(`the manifest is not as it should be: ${JSON.stringify(manifest)}`);
  }
  for (const icon of manifest.icons) {
    if (icon.found !== icon.sizes) throw new Error(`the manifest's icon ${icon.src} is ${icon.found}, not ${icon.sizes}`);
  }
  if (!manifest.icons.some((i) => i.sizes === "192x192") || !manifest.icons.some((i) => i.sizes === "512x512")) {
    throw new Error("the manifest lacks the 192 and 512 pixel icons browsers ask for");
  }
  const parsed = await page.send("Page.getAppManifest");
  if (parsed.errors.length) throw new Error(`the browser finds faults in the manifest: ${JSON.stringify(parsed.errors)}`);
  const installable = await page.send("Page.getInstallabilityErrors");
  if (installable.installabilityErrors.length) {
    throw new Error(`the page is not installable: ${JSON.stringify(installable.installabilityErrors)}`);
  }
  log(`the manifest parses, its icons are there (${manifest.icons.map((i) => i.sizes).join(", ")}), the page is installable`);

  // The service worker controls the page, with one cache named by this build.
  const worker = await readFile(join(pageDir, "service-worker.js"), "utf8");
  const cacheName = /const CACHE = "([^"]+)"/.exec(worker)[1];
  const caches = await until("the service worker's cache", "(async () => ({ controlled: !!navigator.serviceWorker.controller, " +
                             "caches: await caches.keys() }))()", (v) => v.controlled && v.caches.length > 0);
  if (caches.caches.join() !== cacheName) {
    throw new Error(`the caches are ${caches.caches}, not this build's ${cacheName}`);
  }
  // It keeps the program this page runs, and not the other one.
  const [mine, other] = plain ? ["runeward.wasm", "runeward-mt.wasm"] : ["runeward-mt.wasm", "runeward.wasm"];
  const cached = await until(`the service worker's copy of ${mine}`,
    `(async () => (await (await caches.open(${JSON.stringify(cacheName)})).keys()).map((r) => new URL(r.url).pathname.slice(1)))()`,
    (names) => names.includes(mine));
  if (cached.includes(other)) throw new Error(`the service worker keeps ${other}, which this page does not run`);
  log(`the service worker controls the page with the cache ${cacheName}, which keeps ${mine} and not ${other}`);

  // The whole canvas in view on a laptop's screen and in a small window, at a whole number
  // where 640 x 480 fits (the phone's sizes, with touch, follow).
  for (const [width, height] of [[1280, 800], [600, 400]]) {
    await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: width < 700 });
    const shown = await until(`the canvas laid out for ${width} x ${height}`,
      "(() => { scrollTo(0, 0); const r = runewardPage.context.canvas.getBoundingClientRect(); " +
      "return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, " +
      "vw: document.documentElement.clientWidth, vh: innerHeight, scroll: document.documentElement.scrollWidth }; })()",
      // Inside the viewport, nothing wider than it, and a whole-number scale where 640 x 480 fits.
      (r) => r.left >= 0 && r.top >= 0 && r.right <= r.vw + 0.5 && r.bottom <= r.vh + 0.5 &&
             r.scroll <= r.vw && (width < 640 || height < 480 || r.width % 640 === 0));
    const shot = await page.send("Page.captureScreenshot", { format: "png" });
    await writeFile(join(work, `page-${width}x${height}.png`), Buffer.from(shot.data, "base64"));
    log(`at ${width} x ${height} the whole canvas shows at ${shown.width.toFixed(0)} pixels wide (page-${width}x${height}.png)`);
    const bar = await page.evaluate("!document.getElementById('bar').hidden");
    if (bar) throw new Error(`at ${width} x ${height} with a mouse the page shows the buttons for a touch screen`);
  }
  await page.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 720, deviceScaleFactor: 1, mobile: false });


  // Offline: the server stopped and the network off, the page loads from the service worker's
  // cache and a game is played.
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  await page.send("Network.enable");
  await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await load(() => page.send("Page.reload"));
  // The golden screens come from the server: the state alone says where the program is.
  await toTheOptionsMenu("the options menu offline");
  await key("F2");
  await yesIfAsked(0);
  await playA4ToC4("the computer's reply offline");
  log("offline, with the server stopped: the page loads and a game is played");

  await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await atAnotherAddress(rulesByLink);

  // On a phone, served again at another address (the browser keeps nothing for it yet).
  await atAnotherAddress((base) => onAPhone(`${base}index.html?clock=${CLOCK}`));
}

// ---- A link to a rule set: ?rules=NAME ----

// The page at a fresh address (its storage empty): ?rules=copenhagen starts a Copenhagen game
// against Mani Time-Reckoner after the title, with the player taking the attackers, who move
// first; two half-moves by clicks, each answered by Mani and kept; a reload in the middle of
// the game brings the same Copenhagen game back on its screen (the kept game carries its rule
// set), and the plain address with that game kept takes ?rules=copenhagen into the address and
// resumes the game. A name the game does not know, and the classic mode, are refused with the
// reason on the page.
async function rulesByLink(base) {
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: false });
  await page.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 720, deviceScaleFactor: 1, mobile: false });
  for (const [query, reason] of [
    ["rules=chess", "no rule set is named 'chess'; the rule sets are Runeward, Brandubh, Tablut, " +
                    "Sea_Battle, Fetlar, Copenhagen or Tawlbwrdd"],
    ["rules=copenhagen&classic=1", "the classic mode plays only the game's own rules"]]) {
    const loaded = page.waitEvent("Page.loadEventFired", () => true, 60000);
    await page.send("Page.navigate", { url: `${base}index.html?${query}` });
    await loaded;
    const end = await until(`the refusal of ?${query}`, "({ ended: runewardPage.hasEnded, " +
                            "reason: document.getElementById('ended-reason').textContent, " +
                            "lines: runewardPage.lines.join('\\n') })", (v) => v.ended, 60000);
    if (!end.lines.includes(reason) || !end.reason.startsWith("Runeward cannot start: ") ||
        !end.reason.includes(reason)) {
      throw new Error(`?${query} was not refused with its reason: the page says "${end.reason}", ` +
                      `the program printed "${end.lines}"`);
    }
    log(`?${query} refused: ${end.reason}`);
  }

  const n = 11;
  const size = 380 / n | 0;
  const at = (column, row) => [24 + 2 + size * column + ((size - 1) >> 1),
                               30 + 2 + size * (n - 1 - row) + ((size - 1) >> 1)];
  const copenhagen = (s) => s.rules === "copenhagen" && s.strong === "1";
  const link = `${base}index.html?clock=${CLOCK}&rules=copenhagen`;
  await load(() => page.send("Page.navigate", { url: link }));
  await key("Escape");
  await waitForInput("the first introduction page");
  await key("Escape");
  await until("a new Copenhagen game against Mani, the player's turn", STATE,
              (s) => playersTurn(0)(s) && copenhagen(s));
  await boardAndMoves("copenhagen-new");
  log("?rules=copenhagen: after the title, a new Copenhagen game against Mani Time-Reckoner (copenhagen-new.png)");

  // Attackers' moves along the edge that no reply of the defenders can block or take: a4-a3,
  // then k4-k3, each by two clicks.
  let moves = 0;
  for (const [from, to] of [[[0, 3], [0, 2]], [[10, 3], [10, 2]]]) {
    const kept = Number((await page.evaluate(STATE)).kept);
    await clickScreen(...at(...from));
    await until("the attacker picked up", STATE, (s) => playersTurn(moves)(s) && s.pick === "1");
    await clickScreen(...at(...to));
    moves += 2;
    await until(`Mani's reply to half-move ${moves - 1}, kept`, STATE,
                (s) => playersTurn(moves)(s) && copenhagen(s) && keptSince(kept)(s), 120000);
  }
  const before = await boardAndMoves("copenhagen-before-reload");
  log("a4-a3 and k4-k3 played by clicks, Mani has replied to each, and the game is kept");

  // The reload: the address still asks for Copenhagen, and the game in progress comes back.
  await load(() => page.send("Page.reload"));
  if (!(await page.evaluate("location.search")).includes("rules=copenhagen")) {
    throw new Error("the page's address lost ?rules=copenhagen");
  }
  await key("Escape");
  await waitForInput("the first introduction page");
  await key("Escape");
  const back = await until("the Copenhagen game back, or another screen", STATE,
                           (s) => (playersTurn(moves)(s) && settled(s)) || (waiting(s) && s.screen !== "game"));
  if (!playersTurn(moves)(back) || !copenhagen(back)) {
    throw new Error(`after the reload the page does not show the Copenhagen game against Mani at ` +
                    `half-move ${moves}: screen=${back.screen} moves=${back.moves} rules=${back.rules} ` +
                    `strong=${back.strong} (the kept game must carry its rule set)`);
  }
  await expectSameGame(before, "copenhagen-after-reload");
  log("reloaded in the middle of the game: the same Copenhagen game against Mani, on its screen");

  // The plain address: the kept game is taken up at the options menu, the address gains its rule
  // set, and Resume game gives the same game.
  await load(() => page.send("Page.navigate", { url: `${base}index.html?clock=${CLOCK}` }));
  await toTheOptionsMenu("the options menu");
  await until("?rules=copenhagen in the address", "location.search", (q) => q.includes("rules=copenhagen"));
  await key("F4");
  await until("the resumed Copenhagen game", STATE, (s) => playersTurn(moves)(s) && copenhagen(s));
  await until("the frame without the pointer", STATE, (s) => playersTurn(moves)(s) && settled(s));
  await expectSameGame(before, "copenhagen-resumed");
  log("the plain address: the kept Copenhagen game puts ?rules=copenhagen in the address and resumes");
}

// ---- On a phone: touch, the buttons for the keys, the sizes ----

async function touchPoint(type, x, y) {
  await page.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
}

// A tap: the finger down and up at once (the quickest a person taps).
async function tap(x, y) {
  await touchPoint("touchStart", x, y);
  await touchPoint("touchEnd", x, y);
}

async function onCanvas(sx, sy) {
  const r = await canvasRect();
  return { x: r.left + (sx + 0.5) * r.width / 640, y: r.top + (sy + 0.5) * r.height / 480 };
}

async function tapScreen(sx, sy) {
  const p = await onCanvas(sx, sy);
  await tap(p.x, p.y);
}

// A piece dragged by a finger from one screen pixel to another, in steps.
async function dragScreen(from, to) {
  const a = await onCanvas(from.x, from.y);
  const b = await onCanvas(to.x, to.y);
  await touchPoint("touchStart", a.x, a.y);
  for (let i = 1; i <= 8; ++i) {
    await touchPoint("touchMove", a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8);
  }
  await touchPoint("touchEnd", b.x, b.y);
}

// The buttons for the keys as the page shows them: key, words and place.
const BAR = "Array.from(document.querySelectorAll('#bar button')).map((b) => { const r = b.getBoundingClientRect(); " +
            "return { key: b.dataset.key, words: b.firstChild.textContent, x: r.left + r.width / 2, y: r.top + r.height / 2, " +
            "left: r.left, top: r.top, right: r.right, bottom: r.bottom }; })";
const barWords = (buttons) => Object.fromEntries(buttons.map((b) => [b.key, b.words]));

// Waits for the button of the key (in view: the page is scrolled to it) and taps it.
async function tapKey(keyName, what = `the button ${keyName}`) {
  const buttons = await until(what, `(() => { const b = document.querySelector("#bar button[data-key='${keyName}']"); ` +
                              `if (b) b.scrollIntoView({ block: "nearest" }); return ${BAR}; })()`,
                              (list) => list.some((b) => b.key === keyName));
  const button = buttons.find((b) => b.key === keyName);
  await tap(button.x, button.y);
}

// A question, if one comes, answered YES by its button; then the state test holds.
async function yesByTouchIfAsked(test) {
  const s = await until("the next screen or the question", STATE,
                        (t) => test(t) || (waiting(t) && (t.asks || "").includes("Y:")));
  if (!test(s)) {
    await tapKey("Y");
    await until("the screen after YES", STATE, test);
  }
}

// The title passed by the button Esc, twice, to the options menu of the mode ("1" classic).
async function titleByTouch(classic) {
  await tapKey("Escape");
  await waitForInput("the first introduction page");
  await tapKey("Escape");
  await until("the options menu", STATE, (s) => waiting(s) && s.screen === "options" && s.classic === classic);
}

// Where the canvas, the buttons and the notes stand, and how the canvas is scaled.
const LAYOUT = "(() => { scrollTo(0, 0); const r = (e) => { const b = e.getBoundingClientRect(); " +
  "return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height }; }; " +
  "const canvas = runewardPage.context.canvas; return { canvas: r(canvas), bar: r(document.getElementById('bar')), " +
  "barShown: !document.getElementById('bar').hidden, turn: !document.getElementById('turn').hidden, " +
  "header: getComputedStyle(document.querySelector('header')).display, smooth: canvas.classList.contains('smooth'), " +
  "scale: runewardPage.scale, vw: document.documentElement.clientWidth, vh: innerHeight, " +
  "wide: document.documentElement.scrollWidth, zoom: visualViewport.scale }; })()";

async function phoneSize(width, height, ratio, test) {
  await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: ratio, mobile: true });
  const laid = await until(`the page laid out for a phone at ${width} x ${height}`, LAYOUT,
                           (l) => l.vw === width && l.vh === height && test(l));
  log(`at ${width} x ${height} (${ratio} device pixels a pixel) the canvas is ${laid.canvas.width.toFixed(0)} x ` +
      `${laid.canvas.height.toFixed(0)} at ${laid.canvas.left.toFixed(0)},${laid.canvas.top.toFixed(0)} ` +
      `(${laid.smooth ? "smooth" : "whole"} scale ${laid.scale.toFixed(2)}), the buttons at ` +
      `${laid.bar.left.toFixed(0)},${laid.bar.top.toFixed(0)} to ${laid.bar.right.toFixed(0)},${laid.bar.bottom.toFixed(0)}`);
  return laid;
}

async function screenshot(name) {
  await page.evaluate("scrollTo(0, 0)");
  const shot = await page.send("Page.captureScreenshot", { format: "png" });
  await writeFile(join(work, name + ".png"), Buffer.from(shot.data, "base64"));
}

// The whole canvas in the viewport, nothing wider than it.
const inView = (l) => l.canvas.left >= 0 && l.canvas.top >= 0 && l.canvas.right <= l.vw + 0.5 &&
                      l.canvas.bottom <= l.vh + 0.5 && l.wide <= l.vw;

async function onAPhone(address) {
  // A phone on its side (640 x 360), touch only, the default mode: the heading gone, the canvas
  // the viewport's whole height but its margins, smoothly scaled (no whole number fits), the
  // buttons beside it.
  await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await page.send("Emulation.setDeviceMetricsOverride", { width: 640, height: 360, deviceScaleFactor: 1, mobile: true });
  await load(() => page.send("Page.navigate", { url: address }));
  await phoneSize(640, 360, 1, (l) => inView(l) && l.barShown && l.header === "none" && !l.turn &&
                  l.canvas.height >= 360 - 12 && l.smooth && l.bar.left >= l.canvas.right && l.bar.right <= l.vw);

  // The title passed by the button Esc, twice; on the options screen the buttons are its
  // menu's function keys by their words.
  await titleByTouch("0");
  let words = barWords(await until("the options menu's buttons", BAR, (b) => b.length > 2 && b.some((k) => k.key === "F9")));
  const wanted = { Escape: "Esc", Enter: "Enter", F1: "Help", F2: "New game", F3: "Change settings",
                   F4: "Resume game", F7: "Load saved game", F9: "Quit" };
  for (const [k, w] of Object.entries(wanted)) {
    if (words[k] !== w) throw new Error(`the button of ${k} on the options screen says "${words[k]}", not "${w}"`);
  }
  log(`the options screen's buttons: ${Object.entries(words).map(([k, w]) => `${k} ${w}`).join(", ")}`);

  // One tap on the menu item New game chooses it (the options menu at 118, 245; item 2).
  await tapScreen(118 + 60, 245 + 24 + 11 + 5);
  await yesByTouchIfAsked(playersTurn(0));
  log("one tap on New game in the options menu started a new game");
  const gameWords = { F3: "Back to Options menu", F5: "Hint", F8: "Type in move", F9: "Quit" };
  words = barWords(await until("the game menu's buttons", BAR,
                               (b) => Object.entries(gameWords).every(([k, w]) => barWords(b)[k] === w)));
  if (words.Left || words.a) throw new Error("a game with nothing played offers to look back or to ask Mani");

  // a4-c4 by two taps; the reply; m4-k4 dragged by a finger; the reply.
  await tapScreen(squareX(0), squareY(3));
  await until("the piece picked up by a tap", STATE, (s) => playersTurn(0)(s) && s.pick === "1");
  await tapScreen(squareX(2), squareY(3));
  await until("the computer's reply to the tapped move", STATE, playersTurn(2));
  await dragScreen({ x: squareX(12), y: squareY(3) }, { x: squareX(10), y: squareY(3) });
  await until("the computer's reply to the dragged move", STATE, playersTurn(4));
  await screenshot("phone-640x360");
  log("a4-c4 by two taps and m4-k4 by a drag, each answered (phone-640x360.png)");

  // One tap on a game menu item chooses it (the game menu at 415, 44: Back to Options menu is
  // its third item), and one on the options menu's Resume game (its fourth).
  await tapScreen(415 + 60, 44 + 24 + 22 + 5);
  await until("the options menu by one tap on the game menu", STATE, (s) => waiting(s) && s.screen === "options");
  await tapScreen(118 + 60, 245 + 24 + 33 + 5);
  await until("the game resumed by one tap", STATE, playersTurn(4));
  log("one tap on Back to Options menu, then one on Resume game, chose each");

  // A double tap over the canvas does not zoom the page.
  const middle = await onCanvas(520, 420);
  await tap(middle.x, middle.y);
  await tap(middle.x, middle.y);
  await until("the double tap taken", STATE, playersTurn(4));
  // The buttons stay those of the player's turn while the computer thinks on the player's time
  // (its search plays its lines on the game's state): Look back among them at every reading.
  for (let reading = 0; reading < 40; ++reading) {
    const asks = (await page.evaluate(STATE)).asks || "";
    if (!asks.includes("Left:")) throw new Error(`the buttons of the player's turn lack Look back: ${asks}`);
    await sleepTick();
  }
  const zoom = await page.evaluate("visualViewport.scale");
  if (zoom !== 1) throw new Error(`a double tap over the canvas zoomed the page (scale ${zoom})`);

  // Upright (360 x 640, two device pixels a pixel): the canvas at one whole step (320 pixels,
  // a tenth less than the width), the buttons under it, a note to turn the phone; the game goes
  // on. Back to the options by the button, New game asks (a game is on),
  // NO by its button keeps it, Resume game by its button.
  await phoneSize(360, 640, 2, (l) => inView(l) && l.barShown && l.turn && !l.smooth && l.scale === 1 &&
                  l.canvas.width >= 0.9 * (360 - 6) && l.bar.top >= l.canvas.bottom && l.bar.bottom <= l.vh);
  await screenshot("phone-360x640");
  // The whole page upright, to read.
  const tall = await page.evaluate("document.documentElement.scrollHeight");
  const whole = await page.send("Page.captureScreenshot", { format: "png", captureBeyondViewport: true,
                                                            clip: { x: 0, y: 0, width: 360, height: tall, scale: 1 } });
  await writeFile(join(work, "page-360-whole.png"), Buffer.from(whole.data, "base64"));
  await tapKey("F3");
  await until("the options menu by its button", STATE, (s) => waiting(s) && s.screen === "options");
  await tapKey("F2");
  await until("the question with its buttons", STATE, (s) => waiting(s) && (s.asks || "").startsWith("Y:Yes,N:No"));
  await screenshot("phone-360x640-question");
  await tapKey("N");
  await until("the options menu after NO", STATE, (s) => waiting(s) && s.screen === "options");
  await tapKey("F4");
  await until("the game resumed by its button", STATE, playersTurn(4));
  log("upright: F3, F2, NO and F4 by their buttons (phone-360x640.png, phone-360x640-question.png)");

  // The classic mode by touch, on its side again: the same buttons for its menus, none for looking back or Mani.
  await page.send("Emulation.setDeviceMetricsOverride", { width: 640, height: 360, deviceScaleFactor: 1, mobile: true });
  await load(() => page.send("Page.navigate", { url: address + "&classic=1" }));
  await titleByTouch("1");
  await tapKey("F2");
  await yesByTouchIfAsked(playersTurn(0));
  await tapScreen(squareX(0), squareY(3));
  await until("the piece picked up by a tap", STATE, (s) => playersTurn(0)(s) && s.pick === "1");
  await tapScreen(squareX(2), squareY(3));
  await until("the computer's reply in the classic mode", STATE, playersTurn(2));
  words = barWords(await until("the classic game menu's buttons", BAR,
                               (b) => Object.entries(gameWords).every(([k, w]) => barWords(b)[k] === w)));
  if (words.Left || words.a) throw new Error("the classic mode's buttons offer to look back or to ask Mani");
  await screenshot("phone-640x360-classic");
  log("the classic mode by touch: its menus' buttons, a move by two taps (phone-640x360-classic.png)");
  await load(() => page.send("Page.navigate", { url: address }));
  await titleByTouch("0");

  // 390 x 844 at three device pixels a pixel (no whole step comes within a tenth: the whole
  // width but the outline, smoothly): a finished game uploaded and loaded, Ask Mani by his
  // button, his notes looked back over by the arrows' buttons.
  await phoneSize(390, 844, 3, (l) => inView(l) && l.barShown && l.turn && l.smooth && l.canvas.width >= 390 - 7);
  if (!tool) {
    log("no --tool: Ask Mani in the page not played");
    return;
  }
  const finished = join(work, "finished.rwg");
  execFileSync(tool, ["selfplay", "--size", "7", "--level", "1", "--seed", "3", "--save", finished],
               { cwd: dirname(tool), stdio: "ignore" });
  const { root } = await page.send("DOM.getDocument");
  const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#upload" });
  await page.send("DOM.setFileInputFiles", { nodeId, files: [finished] });
  await until("data/finished.rwg uploaded", STATE, fileNamed("finished.rwg"));
  const loadButton = await until("the button Load it now", "(() => { const b = document.getElementById('load-upload'); " +
                           "if (b.hidden) return null; b.scrollIntoView({ block: 'center' }); const r = b.getBoundingClientRect(); " +
                           "return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; })()", (v) => v);
  await tap(loadButton.x, loadButton.y);
  await yesByTouchIfAsked((s) => waiting(s) && s.screen === "game" && s.over === "1");
  const over = await page.evaluate(STATE);
  log(`a finished game of ${over.moves} half-moves loaded (${over.ending})`);
  // The box that says how it ended takes Enter; then the game screen offers Ask Mani.
  await tapKey("Enter");
  await tapKey("a", "the button Ask Mani");
  await until("Mani's notes, looked back at", STATE, (s) => waiting(s) && s.notes === "1" && Number(s.review) >= 0,
              180000);
  const before = Number((await page.evaluate(STATE)).review);
  await tapKey("Left");
  await until("a half-move back by the button", STATE, (s) => waiting(s) && Number(s.review) === before - 1);
  await tapKey("Home");
  await until("the first position by the button", STATE, (s) => waiting(s) && s.review === "0");
  await tapKey("Right");
  await until("a half-move on by the button", STATE, (s) => waiting(s) && s.review === "1");
  await screenshot("phone-390x844-mani");
  await saveCanvas("phone-mani-canvas");
  log("Ask Mani by his button went over the game; Left, Home and Right by theirs (phone-390x844-mani.png)");
  // The same phone on its side: the whole height again, every button of looking back beside it.
  await phoneSize(844, 390, 3, (l) => inView(l) && l.barShown && !l.turn && l.header === "none" &&
                  l.canvas.height >= 390 - 12 && l.bar.left >= l.canvas.right);
  await screenshot("phone-844x390-mani");
}

async function expectSameBoard(board, name, rect = BOARD) {
  const deadline = Date.now() + 20000;
  for (;;) {
    const now = await pixels(rect);
    if (now.pixels === board) break;
    if (Date.now() > deadline) {
      await writeDataUrl(name + "-actual", now.png);
      throw new Error(`the board differs from the one before (see ${join(work, name + "-actual.png")}, before-reload.png)`);
    }
    await sleepTick();
  }
}

// The part run with the page served again at another address, whose storage the browser has not
// seen (base: the address, ending in '/').
async function atAnotherAddress(part) {
  const again = await serve(pageDir, 0, {}, { isolated: !plain });
  try {
    await part(again.url);
  } finally {
    again.server.closeAllConnections();
    again.server.close();
  }
}

try {
  if (part === "phone") {
    await watch(page);
    await onAPhone(defaultUrl);
  } else if (part === "rules") {
    await watch(page);
    await rulesByLink(url);
  } else {
    await run();
  }
  log("passed");
} catch (error) {
  failed = true;
  console.log(`FAILED: ${error.message}`);
  try {
    const shot = await page.send("Page.captureScreenshot", { format: "png" });
    await writeFile(join(work, "failure.png"), Buffer.from(shot.data, "base64"));
    await saveCanvas("failure-canvas");
    const lines = await page.evaluate("runewardPage.lines.join('\\n')");
    if (lines) console.log(`the program printed:\n${lines}`);
    console.log(`the page as it was: ${join(work, "failure.png")}`);
  } catch {
    // The page may be gone.
  }
} finally {
  await browser.close();
  if (server.listening) server.close();
}
process.exit(failed ? 1 : 0);
