// The page's service worker: keeps the page's files in a cache named by the build, so that after
// one visit the game loads and plays without the network. A new build has a new name here, so
// the browser installs the new worker, which fetches the new files and removes the old cache.
// Of the page's two programs it keeps the one the page runs (the page names it), not both.
"use strict";

const CACHE = "runeward-@RUNEWARD_BUILD@";
const FILES = [@RUNEWARD_FILES@];
const PROGRAMS = ["runeward.js", "runeward.wasm", "runeward-mt.js", "runeward-mt.wasm", "runeward-mt.worker.js"];

// Past the browser's own cache: the files of this build, whole.
const keep = async (names) => {
  const cache = await caches.open(CACHE);
  await cache.addAll(names.map((name) => new Request(name, { cache: "reload" })));
};

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // The files every page needs, or no worker at all.
    await keep(FILES.filter((name) => !PROGRAMS.includes(name)));
    await self.skipWaiting();
  })());
});

// The page names the files of the program it runs: they are kept too.
self.addEventListener("message", (event) => {
  const names = event.data && Array.isArray(event.data.keep) ? event.data.keep : [];
  const wanted = names.filter((name) => PROGRAMS.includes(name) && FILES.includes(name));
  if (wanted.length) event.waitUntil(keep(wanted));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("runeward-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's files from the cache (the page whatever its address's query), anything else from
// the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  const name = request.mode === "navigate" || path === "" ? "index.html" : path;
  if (name === null || !FILES.includes(name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    if (kept) return kept;
    const response = await fetch(request);
    // A program's file the page had not named yet is kept as it comes.
    if (response.ok && PROGRAMS.includes(name)) await cache.put(name, response.clone());
    return response;
  })());
});
