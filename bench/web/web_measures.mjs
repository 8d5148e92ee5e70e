// The web page's measures in headless Chromium: the page's weight, the time from loading the
// page to the title, the search's bench in the page against the native optimised build in the
// same run (their speed ratio, and the signature compared with the committed one), the
// processor time of the page while it waits at the options menu, and how soon a key pauses a
// search in the page; and what the input check costs the search (pairs of short rounds with and
// without it; in the threaded program by its thread's processor time, see thread_times.mjs). Each is measured for both of the page's programs: served with the headers
// that make the page cross-origin isolated (the game in a thread of its own), then served plain
// (the game on the page's thread).
//   node --experimental-websocket bench/web/web_measures.mjs --page DIR --tool RUNEWARD_TOOL
//        --signature tests/ai/bench_signature.txt
// Exits 1 when the page's signature differs from the committed one.
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, writeFileSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch } from "../../tools/web/chromium.mjs";
import { serve } from "../../tools/web/serve.mjs";
import { driveSteps, pairCosts } from "./thread_times.mjs";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => {
    if (arg.startsWith("--")) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []));
const pageDir = args.page;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The machine may be shared: its load when the measures begin and end.
const load = () => loadavg().map((l) => l.toFixed(2)).join(", ");
console.log(`Load average at the start (1, 5, 15 minutes): ${load()}\n`);

// ---- Weight ----
console.log("Page weight (bytes, and gzip -9 as a server would send them compressed):");
const COMMON = ["index.html", "runeward-page.js", "runeward.data.gz", "service-worker.js",
                "manifest.webmanifest", "runeward-32.png", "runeward-192.png", "runeward-512.png"];
const PROGRAMS = { threaded: ["runeward-mt.js", "runeward-mt.wasm", "runeward-mt.worker.js"],
                   plain: ["runeward.js", "runeward.wasm"] };
const sizes = {};
for (const name of [...COMMON, ...PROGRAMS.threaded, ...PROGRAMS.plain]) {
  const bytes = readFileSync(join(pageDir, name));
  sizes[name] = { raw: bytes.length, compressed: gzipSync(bytes, { level: 9 }).length };
  console.log(`  ${name.padEnd(22)} ${String(sizes[name].raw).padStart(9)}  ${String(sizes[name].compressed).padStart(8)}`);
}
const weigh = (names) => names.reduce((t, n) => ({ raw: t.raw + sizes[n].raw, compressed: t.compressed + sizes[n].compressed }),
                                      { raw: 0, compressed: 0 });
const weights = {};
for (const [what, names, key] of [["what an isolated page loads (threaded)", [...COMMON, ...PROGRAMS.threaded], "threaded"],
                                  ["what a plain page loads", [...COMMON, ...PROGRAMS.plain], "plain"]]) {
  const w = weigh(names);
  weights[key] = `${w.raw} / ${w.compressed}`;
  console.log(`  ${what.padEnd(40)} ${String(w.raw).padStart(9)}  ${String(w.compressed).padStart(8)}`);
}

let nativeText = "";
for (let round = 0; round < 3; ++round) {
  nativeText += execFileSync(args.tool, ["bench"], { stdio: ["ignore", "pipe", "ignore"] }).toString();
}
let allSame = true;
// The figures of each program side by side at the end.
const summary = { threaded: {}, plain: {} };
for (const isolated of [true, false]) {
  console.log(`\n==== Served ${isolated ? "with the isolation headers: the game in a thread of its own" :
                                      "plain: the game on the page's thread"} ====`);
  allSame = (await measureServed(isolated, summary[isolated ? "threaded" : "plain"])) && allSame;
}
console.log("\nSummary (threaded program served isolated | yield program served plain; the input check by " +
            "the processor time of the program's thread):");
for (const [what, key] of [["page weight, raw / gzip -9", "weight"], ["time to the title, first / warm (ms)", "title"],
                           ["idle at the options menu, main thread", "idle"],
                           ["key -> search paused, median (p95)", "latency"],
                           ["search in the page against native", "speed"],
                           ["input check: median of pairs (95 % interval)", "cost"],
                           ["input check: fastest rounds", "fastest"],
                           ["  the same by the page's clock: median", "costClock"],
                           ["  the same by the page's clock: fastest", "fastestClock"],
                           ["  the browser's turns in the check", "turns"], ["input check: its own time", "own"],
                           ["load average during the program's measures", "load"]]) {
  console.log(`  ${what.padEnd(46)} ${String(summary.threaded[key] ?? "-").padEnd(28)} | ${summary.plain[key] ?? "-"}`);
}
console.log(`\nLoad average at the end (1, 5, 15 minutes): ${load()}`);
process.exit(allSame ? 0 : 1);

async function measureServed(isolated, figures) {
figures.weight = weights[isolated ? "threaded" : "plain"];
const loadAtStart = loadavg()[0].toFixed(2);
const { server, url } = await serve(pageDir, 0, {}, { isolated });
const browser = await launch();
const page = browser.session;
await page.send("Page.enable");
await page.send("Runtime.enable");
await page.send("Performance.enable");
await page.send("Emulation.setDeviceMetricsOverride", { width: 1400, height: 1100, deviceScaleFactor: 1, mobile: false });

async function open(query) {
  const loaded = page.waitEvent("Page.loadEventFired", () => true, 60000);
  await page.send("Page.navigate", { url: `${url}index.html${query}` });
  await loaded;
}

async function until(expression, test, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(expression);
    if (test(value)) return value;
    if (Date.now() > deadline) throw new Error(`waited ${ms} ms: ${JSON.stringify(value)}`);
    await sleep(20);
  }
}

async function key(name, code, vk) {
  for (const type of ["keyDown", "keyUp"]) {
    await page.send("Input.dispatchKeyEvent", { type, key: name, code, windowsVirtualKeyCode: vk });
  }
}

const STATE = "({ ...runewardPage.state, queued: runewardPage.queue.length, frames: runewardPage.frames })";
const waiting = (s) => s.mode === "idle" && s.taken === "1" && s.shown === "1" &&
                       Number(s.quiet) >= 10 && s.queued === 0;

// ---- Time to the title ----
const firsts = [];
for (let i = 0; i < 5; ++i) {
  await open(i === 0 ? "" : `?load=${i}`);
  const at = await until("({ f: runewardPage.firstFrameAt, s: runewardPage.startedAt })", (v) => v.f > 0, 60000);
  // The title's picture is up once the splash's fade has brought its colours.
  firsts.push(at);
}
console.log("\nFrom the start of loading the page (ms; the first load, then the median of four more):");
console.log(`  program running     ${firsts[0].s.toFixed(0)}, ${median(firsts.slice(1).map((v) => v.s)).toFixed(0)}`);
console.log(`  first title frame   ${firsts[0].f.toFixed(0)}, ${median(firsts.slice(1).map((v) => v.f)).toFixed(0)}`);
figures.title = `${firsts[0].f.toFixed(0)} / ${median(firsts.slice(1).map((v) => v.f)).toFixed(0)}`;

// ---- Idle processor time at the options menu ----
await until(STATE, (s) => s.frames > 0, 60000);
await key("Escape", "Escape", 27);
await until(STATE, waiting, 60000);
await key("Escape", "Escape", 27);
await until(STATE, (s) => waiting(s) && Number(s.frames) > 0, 60000);
await sleep(500);
const metric = async () => {
  const { metrics } = await page.send("Performance.getMetrics");
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
};
// All of Chromium's processes, from /proc (clock ticks of user and system time).
const processTicks = () => {
  let ticks = 0;
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (command.includes("runeward-chromium-")) ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // A process that ended meanwhile.
    }
  }
  return ticks;
};
const seconds = 10;
const before = await metric();
const ticksBefore = processTicks();
await sleep(seconds * 1000);
const after = await metric();
const ticksAfter = processTicks();
const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim()) || 100;
console.log(`\nIdle at the options menu, over ${seconds} s:`);
console.log(`  the page's main thread busy  ${(100 * (after.TaskDuration - before.TaskDuration) / seconds).toFixed(2)} % ` +
            `(script ${(100 * (after.ScriptDuration - before.ScriptDuration) / seconds).toFixed(2)} %)`);
figures.idle = `${(100 * (after.TaskDuration - before.TaskDuration) / seconds).toFixed(2)} %`;
console.log(`  all of Chromium's processes  ${(100 * (ticksAfter - ticksBefore) / hz / seconds).toFixed(2)} % of one core`);

// ---- The bench: the page, then the native build, one after the other ----
async function measure(query, ms) {
  await open(query);
  const lines = await until("runewardPage.lines", (l) => l.some((t) => t.startsWith("Measure done")), ms);
  return lines;
}
// The fastest of the rounds in the text.
function benchFigures(text) {
  const nodes = [...text.matchAll(/Nodes searched: (\d+)/g)].map((m) => Number(m[1]));
  const times = [...text.matchAll(/Time: ([\d.]+) s/g)].map((m) => Number(m[1]));
  const time = Math.min(...times);
  return { nodes: nodes[times.indexOf(time)], time, rate: nodes[times.indexOf(time)] / time };
}
const pageLines = await measure("?bench", 900000);
console.log(`\n${pageLines.find((l) => l.startsWith("Program:"))}`);
const signatureOf = (lines) => {
  const text = lines.join("\n");
  return text.slice(text.indexOf("Signature:\n") + 11, text.indexOf("End of signature"));
};
const signature = signatureOf(pageLines);
const committed = readFileSync(args.signature, "utf8");
const inPage = benchFigures(pageLines.join("\n"));
// The input check's cost: short rounds of the bench with and without it in pairs, in turn, after
// warm-up rounds (see run_input_check_cost in page_measures.cpp).
// The measure is driven: this side reads the processor time of the program's thread at each
// step (see thread_times.mjs), which a busy machine sways far less than the page's clock.
await open("?bench-input-check&driven");
const stepNs = await driveSteps(page);
const checkLines = await until("runewardPage.lines", (l) => l.some((t) => t.startsWith("Measure done")), 900000);
const turns = await page.evaluate("({ yields: runewardPage.yields, ms: runewardPage.yieldMs })");
const line = (start) => checkLines.find((l) => l.startsWith(start)) || "";
const cost = /(\d+) pairs, median ([-\d.]+) % \(95 % interval ([-\d.]+) to ([-\d.]+) %\), fastest rounds ([-\d.]+) %/
  .exec(line("Input-check cost:"));
const fastest = /(\d+) nodes, with the check ([\d.]+) s, without ([\d.]+) s/.exec(line("Fastest rounds:"));
const all = /with the check ([\d.]+) s, without ([\d.]+) s; calls to the page's thread meanwhile (\d+)/
  .exec(line("All rounds:"));
const own = /(\d+) polls in the bench's ([\d.]+) s \(its fastest short rounds with it\), ([\d.]+) ns each \(([\d.]+) less the ([\d.]+) of the host that checks nothing; its parts alone: the pause ([\d.]+), the clock ([\d.]+)\), ([\d.]+) %/
  .exec(line("Input check:"));
const native = benchFigures(nativeText);
const rate = (nodes, seconds) => `${nodes} ${seconds.toFixed(3)} ${(nodes / seconds).toFixed(0)}` +
                                 `  = ${(nodes / seconds / native.rate).toFixed(2)} of native`;
console.log("\nThe search's bench, the fastest round (nodes, seconds, nodes per second):");
console.log(`  native (optimised)               ${native.nodes} ${native.time.toFixed(3)} ${native.rate.toFixed(0)}`);
console.log(`  in the page                      ${rate(inPage.nodes, inPage.time)}`);
figures.speed = (inPage.rate / native.rate).toFixed(2);
if (fastest) {
  console.log("  in the page, the fastest of each short round:");
  console.log(`    without the input check        ${rate(Number(fastest[1]), Number(fastest[3]))}`);
  console.log(`    with the input check           ${rate(Number(fastest[1]), Number(fastest[2]))}`);
}
for (const warm of checkLines.filter((l) => l.startsWith("Warm-up round"))) console.log(`  ${warm}`);
console.log(`  ${line("Short rounds:")}`);
const cpu = stepNs ? pairCosts(stepNs, line("Driven pairs:")) : null;
if (cost) {
  figures.cost = `${cost[2]} % (${cost[3]} to ${cost[4]} %)`;
  figures.fastest = `${cost[5]} %`;
  console.log(`\nThe input check's cost to the search in the page (at most 1 % is the aim), ` +
              `from ${cost[1]} pairs of short rounds with and without it:`);
  if (cpu) {
    const pct = (v) => v.toFixed(2);
    console.log(`  by the processor time of the program's thread (${cpu.pairs} pairs):`);
    console.log(`    median of the pairs  ${pct(cpu.median)} %  (95 % interval ${pct(cpu.low)} to ${pct(cpu.high)} %)`);
    console.log(`    fastest rounds       ${pct(cpu.fastest)} %  (${cpu.withSeconds.toFixed(4)} s with the check, ` +
                `${cpu.withoutSeconds.toFixed(4)} s without)`);
    console.log("  by the page's clock:");
    figures.costClock = figures.cost;
    figures.fastestClock = figures.fastest;
    figures.cost = `${pct(cpu.median)} % (${pct(cpu.low)} to ${pct(cpu.high)} %)`;
    figures.fastest = `${pct(cpu.fastest)} %`;
  }
  const indent = cpu ? "  " : "";
  console.log(`${indent}  median of the pairs  ${cost[2]} %  (95 % interval ${cost[3]} to ${cost[4]} %)`);
  console.log(`${indent}  fastest rounds       ${cost[5]} %`);
  for (const round of checkLines.filter((l) => l.startsWith("Short round "))) console.log(`${indent}    ${round}`);
} else {
  console.log("\nThe input check's cost: the page gave no figure");
}
if (all) {
  console.log(`  all the rounds: with the check ${all[1]} s, without ${all[2]} s; ` +
              `the search's calls to the page's thread meanwhile: ${all[3]}`);
}
if (own) {
  figures.own = `${own[8]} %`;
  const turnShare = all ? 100 * turns.ms / 1000 / Number(all[1]) : NaN;
  console.log(`  the check's own time: ${own[3]} ns a poll (${own[4]} ns, less the ${own[5]} ns of a host ` +
              `that checks nothing; the pause alone ${own[6]}, the clock alone ${own[7]}) ` +
              `x ${own[1]} polls a bench = ${own[8]} % of the search`);
  if (turns.yields > 0) figures.turns = `${turns.yields}, ${turnShare.toFixed(1)} % of the page's clock`;
  console.log(`  the browser's turns in the check: ${turns.yields}, ` +
              `${(turns.ms / Math.max(1, turns.yields)).toFixed(3)} ms each, ` +
              `${turnShare.toFixed(1)} % of the rounds with the check`);
}
const checkedSignature = signatureOf(checkLines);
const same = signature === committed && checkedSignature === committed;
if (!same) {
  writeFileSync("page-signature.txt", signature === committed ? checkedSignature : signature);
  console.log("  the page's signature is in page-signature.txt");
}
console.log(`  the page's signature, without and with the input check, ${same ? "is" : "is NOT"} ` +
            `the committed one (${args.signature})`);

// ---- How soon a key pauses the search ----
// Keys pressed through the browser's input, as a person would, at random moments until the
// measure ends; each key's time is when the browser had it.
let measuring = true;
const presses = (async () => {
  let state = 7;
  while (measuring) {
    state = (state * 1103515245 + 12345) % 2147483648;
    await sleep(40 + (state >> 16) % 100);
    if (!measuring) break;
    await key("x", "KeyX", 88).catch(() => {});
  }
})();
const latencyLines = await measure("?pause-latency&driven", 900000);
measuring = false;
await presses;
const latency = latencyLines.find((l) => l.startsWith("Pause latency"));
console.log(`\nIn the page, keys pressed through the browser's input: ${latency}`);
const pause = /median ([\d.]+) ms.*95th percentile ([\d.]+)/.exec(latency || "");
if (pause) figures.latency = `${pause[1]} ms (${pause[2]})`;
const timed = (await measure("?pause-latency", 900000)).find((l) => l.startsWith("Pause latency"));
console.log(`In the page, keys typed by the page's own timer: ${timed}`);
console.log(`Load average now (1, 5, 15 minutes): ${load()}`);
figures.load = `${loadAtStart} -> ${loadavg()[0].toFixed(2)}`;

await browser.close();
server.close();
return same;
}
