// The web page in headless Chromium, played as a new player would through the DevTools
// protocol: Esc through the title, the options menu, F2, a move by two clicks, the computer's
// reply, a save under data/, its download, a reload of the page in the middle of the game (the
// browser asks first), the file uploaded again and loaded, the same board; then Quit, the end
// page, Start again, and Resume game gives the same board once more. The canvas is compared with
// the headless backend's golden screens where the two must be equal (the options menu, a new
// 13 x 13 board). Every wait polls a state the page exposes; none is a fixed sleep.
//   node --experimental-websocket browser_test.mjs --page DIR --golden DIR --work DIR
// Exit status 0 passed, 1 failed, 77 skipped (Chromium cannot start here).
import { copyFile, mkdir, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";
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
const { server, url } = await serve(pageDir, 0, { "/golden/": goldenDir });
// The classic mode: the golden screens are its screens (the test programs play it too).
const pageUrl = `${url}index.html?clock=${CLOCK}&classic`;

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
const page = browser.session;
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

const fileNamed = (name) => (s) => (s.files || []).includes(name) && !s.syncing;

async function run() {
  await page.send("Page.enable");
  await page.send("Runtime.enable");
  page.on("Runtime.exceptionThrown", (p) => {
    log(`the page threw: ${p.exceptionDetails.exception ? p.exceptionDetails.exception.description : p.exceptionDetails.text}`);
  });
  // The viewport itself (the window's size does not set it): 640 x 480 at 1x fits, with the
  // notes below.
  await page.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 720, deviceScaleFactor: 1, mobile: false });
  await page.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: join(work, "downloads") });
  let dialogs = [];
  page.on("Page.javascriptDialogOpening", async (p) => {
    dialogs.push(p.type);
    await page.send("Page.handleJavaScriptDialog", { accept: true });
  });

  await load(() => page.send("Page.navigate", { url: pageUrl }));
  await throughTheTitle();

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

  // A new game: the player is black on 13 x 13 against the computer, as the golden screen.
  await key("F2");
  await until("the new game", STATE, playersTurn(0));
  await expectGolden("game-13");

  // A move by two clicks, a4 to c4; the computer replies.
  await clickScreen(squareX(0), squareY(3));
  await until("the piece picked up", STATE, (s) => playersTurn(0)(s) && s.pick === "1");
  await clickScreen(squareX(2), squareY(3));
  await until("the computer's reply", STATE, playersTurn(2));
  log("a4-c4 played by two clicks, and the computer has replied");

  // Saved under data/ from the options menu, and copied into the browser's storage.
  await key("F3");
  await waitForInput("the options menu");
  await key("F6");
  await waitForInput("the file box");
  // A name outside data/ is refused: the browser would not keep it.
  for (let i = 0; i < 16; ++i) await key("Backspace");
  await type("/outside.rwg");
  await key("Enter");
  await waitForInput("the refusal");
  if (await page.evaluate("FS.analyzePath('/outside.rwg').exists")) {
    throw new Error("a game was saved outside data/, where the browser does not keep it");
  }
  await key("Enter");
  await waitForInput("the file box again");
  for (let i = 0; i < 16; ++i) await key("Backspace");
  await type("webgame.rwg");
  await key("Enter");
  await until("data/webgame.rwg in the browser's storage", STATE, fileNamed("webgame.rwg"));
  await waitForInput("the options menu after the save");
  log("saved as data/webgame.rwg; the page lists it");

  await key("F4");
  await until("the game again", STATE, playersTurn(2));
  await pointerAway();
  await until("the frame without the pointer", STATE, (s) => playersTurn(2)(s) && settled(s));
  const before = await pixels(BOARD);
  const board = before.pixels;
  await writeDataUrl("before-reload", before.png);

  // The saved game downloaded as a file, the same bytes.
  const saved = await page.evaluate("Array.from(FS.readFile('/data/webgame.rwg'))");
  await clickElement("#file-list li:last-child button");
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

  // A reload in the middle of the game: the browser asks before it leaves the page.
  dialogs = [];
  await load(() => page.send("Page.reload"));
  if (!dialogs.includes("beforeunload")) {
    throw new Error(`leaving a game in progress was not questioned (dialogs: ${dialogs})`);
  }
  await until("data/webgame.rwg kept in the browser's storage", STATE, fileNamed("webgame.rwg"));
  log("the reload was questioned; the page is back with data/webgame.rwg");
  await throughTheTitle();

  // The downloaded file uploaded under another name, then loaded as a person would.
  const upload = join(work, "Web Game Copy.rwg");
  await copyFile(downloaded, upload);
  const { root } = await page.send("DOM.getDocument");
  const { nodeId } = await page.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#upload" });
  await page.send("DOM.setFileInputFiles", { nodeId, files: [upload] });
  await until("data/webgamec.rwg uploaded", STATE, fileNamed("webgamec.rwg"));
  await page.evaluate("document.getElementById('file-message').textContent")
    .then((text) => log(`upload: ${text}`));
  await key("F7");
  await waitForInput("the file box");
  for (let i = 0; i < 16; ++i) await key("Backspace");
  await type("webgamec.rwg");
  await key("Enter");
  await until("the loaded game", STATE, playersTurn(2));
  await pointerAway();
  await until("the frame without the pointer", STATE, (s) => playersTurn(2)(s) && settled(s));
  await expectSameBoard(board, "after-upload");
  log("the uploaded game shows the same board");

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
  await throughTheTitle();
  await key("F4");
  await until("the resumed game", STATE, playersTurn(2));
  await pointerAway();
  await until("the frame without the pointer", STATE, (s) => playersTurn(2)(s) && settled(s));
  await expectSameBoard(board, "after-start-again");
  log("Start again, then Resume game: the same board");
}

async function expectSameBoard(board, name) {
  const deadline = Date.now() + 20000;
  for (;;) {
    const now = await pixels(BOARD);
    if (now.pixels === board) break;
    if (Date.now() > deadline) {
      await writeDataUrl(name + "-actual", now.png);
      throw new Error(`the board differs from the one before (see ${join(work, name + "-actual.png")}, before-reload.png)`);
    }
    await sleepTick();
  }
}

try {
  await run();
  log("passed");
} catch (error) {
  failed = true;
  console.log(`FAILED: ${error.message}`);
  try {
    const shot = await page.send("Page.captureScreenshot", { format: "png" });
    await writeFile(join(work, "failure.png"), Buffer.from(shot.data, "base64"));
    const lines = await page.evaluate("runewardPage.lines.join('\\n')");
    if (lines) console.log(`the program printed:\n${lines}`);
    console.log(`the page as it was: ${join(work, "failure.png")}`);
  } catch {
    // The page may be gone.
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
