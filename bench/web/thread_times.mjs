// The input check's cost in the page by the processor time of the program's thread, which the
// page cannot read but /proc can: the program stops at every step of its measure
// (?bench-input-check&driven) until this side has read the time of every thread of the page's
// renderer and released the step. The search's thread is the one that ran most in the first
// search (the program's own thread, or the page's where the program gives the browser its turns,
// whose work then counts too); a busy machine takes it off the processor often, which its
// processor time does not count.
import { readFileSync, readdirSync } from "node:fs";

// Nanoseconds on the processor of each thread of Chromium's renderers (of the profile
// runeward-chromium-*), by thread id.
function threadTimes() {
  const times = new Map();
  for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (!command.includes("runeward-chromium-") || !command.includes("--type=renderer")) continue;
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const stat = readFileSync(`/proc/${pid}/task/${tid}/schedstat`, "utf8");
        times.set(tid, Number(stat.split(" ")[0]));
      }
    } catch {
      // A process or thread that ended meanwhile.
    }
  }
  return times;
}

// One thread's nanoseconds on the processor (/proc has every thread's directory by its id).
const threadTime = (tid) => Number(readFileSync(`/proc/${tid}/schedstat`, "utf8").split(" ")[0]);

// Drives the page's steps (it has been opened with ?bench-input-check&driven) until the program's
// measure ends; the nanoseconds of each step to the next, of the search's thread.
export async function driveSteps(page) {
  const times = [];
  let tid = null;
  let first = null;
  let last = 0;
  for (let step = 1; ; ++step) {
    const reached = await page.evaluate(`runewardPage.stepReached(${step})`);
    if (reached < step) break;  // the program ended
    if (step === 1) {
      first = threadTimes();
    } else {
      if (tid === null) {
        // The thread that ran most in the first search.
        let most = -1;
        for (const [t, ns] of threadTimes()) {
          if (ns - (first.get(t) ?? ns) > most) {
            most = ns - (first.get(t) ?? ns);
            tid = t;
          }
        }
        last = first.get(tid);
      }
      const now = threadTime(tid);
      times.push(now - last);
      last = now;
    }
    await page.evaluate(`runewardPage.releaseStep(${step})`);
  }
  return times;
}

// The i-th smallest (from 0).
const nth = (values, i) => [...values].sort((a, b) => a - b)[i];

// The number of values below the lower end of a distribution-free 95 % interval of the median of
// n values (as the program's own figure has it).
function intervalRank(n) {
  let p = Math.pow(2, -n);
  let below = 0;
  let k = 0;
  while (k < n && below + p <= 0.025) {
    below += p;
    ++k;
    p = p * (n - k + 1) / k;
  }
  return k;
}

// The pairs' costs from the step times and the program's line "Driven pairs: R short rounds in
// turn; with the check first: 1010...": each pair is three steps, its first search from the
// first to the second, its second from there to the third.
export function pairCosts(stepNs, pairsLine) {
  const m = /(\d+) short rounds in turn; with the check first: ([01]*)/.exec(pairsLine || "");
  if (!m) return null;
  const rounds = Number(m[1]);
  const orders = m[2];
  const costs = [];
  const fastest = Array.from({ length: rounds }, () => ({ with: Infinity, without: Infinity }));
  // stepNs[i] is the time from step i + 1 to step i + 2 (the first reading is at step 2).
  for (let pair = 0; pair < orders.length; ++pair) {
    const first = stepNs[3 * pair];
    const second = stepNs[3 * pair + 1];
    if (first === undefined || second === undefined) break;
    const [withNs, withoutNs] = orders[pair] === "1" ? [first, second] : [second, first];
    costs.push(100 * (withNs / withoutNs - 1));
    const f = fastest[pair % rounds];
    f.with = Math.min(f.with, withNs);
    f.without = Math.min(f.without, withoutNs);
  }
  const n = costs.length;
  const k = Math.max(intervalRank(n), 1);
  const sum = (key) => fastest.reduce((t, f) => t + f[key], 0);
  return {
    pairs: n,
    median: nth(costs, n >> 1),
    low: nth(costs, k - 1),
    high: nth(costs, n - k),
    fastest: 100 * (sum("with") / sum("without") - 1),
    withSeconds: sum("with") / 1e9,
    withoutSeconds: sum("without") / 1e9,
  };
}
