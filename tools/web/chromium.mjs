// Headless Chromium driven through the DevTools protocol, with Node's own WebSocket (run node
// with --experimental-websocket): start it, talk to its page, end it. The browser test and the
// page's measures use it.
import { spawn } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

// Chromium could not be started here at all (no binary, or it dies before it listens).
export class CannotStart extends Error {}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Starts Chromium headless with a fresh profile (or the given folder) and connects to its page.
// Resolves with { session, close }.
export async function launch({ binary = process.env.RUNEWARD_CHROMIUM || "chromium",
                               profile = null, timeoutMs = 30000 } = {}) {
  const folder = profile || (await mkdtemp(join(tmpdir(), "runeward-chromium-")));
  const args = [
    "--headless=new", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
    "--disable-extensions", "--disable-background-networking", "--disable-sync",
    "--disable-component-update", "--disable-default-apps", "--mute-audio",
    "--disable-dev-shm-usage", "--password-store=basic", "--use-mock-keychain",
    `--user-data-dir=${folder}`, "--remote-debugging-port=0", "about:blank",
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  let exited = null;
  let errors = "";
  const child = spawn(binary, args, { stdio: ["ignore", "ignore", "pipe"] });
  child.stderr.on("data", (chunk) => { errors = (errors + chunk).slice(-4000); });
  child.on("error", (error) => { exited = error.message; });
  child.on("exit", (code, signal) => { exited = exited || `exit status ${code ?? signal}`; });

  const removeProfile = async () => { if (!profile) await rm(folder, { recursive: true, force: true }); };
  const end = async () => {
    if (exited === null) {
      child.kill("SIGTERM");
      for (let i = 0; i < 50 && exited === null; ++i) await sleep(100);
      if (exited === null) child.kill("SIGKILL");
    }
    await removeProfile();
  };

  // The port Chromium chose, from the file it writes into its profile.
  let port = null;
  const deadline = Date.now() + timeoutMs;
  while (port === null) {
    if (exited !== null) {
      await removeProfile();
      throw new CannotStart(`${binary}: ${exited}\n${errors.trim()}`);
    }
    if (Date.now() > deadline) {
      await end();
      throw new CannotStart(`${binary} did not open its DevTools port within ${timeoutMs} ms\n${errors.trim()}`);
    }
    try {
      port = Number((await readFile(join(folder, "DevToolsActivePort"), "utf8")).split("\n")[0]);
    } catch {
      await sleep(50);
    }
  }
  let target = null;
  while (!target) {
    const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    target = list.find((t) => t.type === "page");
    if (!target) await sleep(50);
  }
  const session = await connect(target.webSocketDebuggerUrl);
  session.targetId = target.id;
  const sessions = [session];
  return {
    session,
    pid: child.pid,
    // A new tab at url, and a session on it.
    async openTab(url) {
      const made = await (await fetch(`http://127.0.0.1:${port}/json/new?${encodeURI(url)}`, { method: "PUT" })).json();
      const tab = await connect(made.webSocketDebuggerUrl);
      tab.targetId = made.id;
      sessions.push(tab);
      return tab;
    },
    // Closes a tab as a person closes it: nothing more runs in its page.
    async closeTab(tab) {
      tab.close();
      await fetch(`http://127.0.0.1:${port}/json/close/${tab.targetId}`);
    },
    close: async () => { for (const s of sessions) s.close(); await end(); },
  };
}

// A DevTools session on one WebSocket: send(method, params) resolves with the result; on(event,
// handler) hears events; waitEvent(event, test, ms) resolves with the first that passes.
async function connect(url) {
  const socket = new WebSocket(url);
  await new Promise((done, fail) => {
    socket.onopen = done;
    socket.onerror = () => fail(new Error(`cannot connect to ${url}`));
  });
  let next = 1;
  const pending = new Map();
  const handlers = new Map();
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && pending.has(data.id)) {
      const { done, fail, method } = pending.get(data.id);
      pending.delete(data.id);
      if (data.error) fail(new Error(`${method}: ${data.error.message}`));
      else done(data.result);
    } else if (data.method) {
      for (const handler of handlers.get(data.method) || []) handler(data.params);
    }
  };
  socket.onclose = () => {
    for (const { fail, method } of pending.values()) fail(new Error(`${method}: the browser went away`));
    pending.clear();
  };
  const session = {
    send(method, params = {}) {
      const id = next++;
      socket.send(JSON.stringify({ id, method, params }));
      return new Promise((done, fail) => pending.set(id, { done, fail, method }));
    },
    on(event, handler) {
      if (!handlers.has(event)) handlers.set(event, []);
      handlers.get(event).push(handler);
    },
    off(event, handler) {
      handlers.set(event, (handlers.get(event) || []).filter((h) => h !== handler));
    },
    waitEvent(event, test = () => true, ms = 30000) {
      return new Promise((done, fail) => {
        const timer = setTimeout(() => { session.off(event, hear); fail(new Error(`no ${event} within ${ms} ms`)); }, ms);
        const hear = (params) => {
          if (!test(params)) return;
          clearTimeout(timer);
          session.off(event, hear);
          done(params);
        };
        session.on(event, hear);
      });
    },
    // The value of an expression in the page (awaited when it is a promise).
    async evaluate(expression) {
      const result = await session.send("Runtime.evaluate", {
        expression, awaitPromise: true, returnByValue: true,
      });
      if (result.exceptionDetails) {
        const details = result.exceptionDetails;
        throw new Error(`in the page: ${details.exception ? details.exception.description : details.text}`);
      }
      return result.result.value;
    },
    close() { socket.close(); },
  };
  return session;
}
