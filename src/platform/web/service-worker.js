// The page's service worker: keeps the page's files in a cache named by the build, so that after
// one visit the game loads and plays without the network. A new build has a new name here, so
// the browser installs the new worker, which fetches the new files and removes the old cache.
"use strict";

const CACHE = "runeward-@RUNEWARD_BUILD@";
const FILES = [@RUNEWARD_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's own cache: the files of this build, whole, or no worker at all.
    await cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" })));
    await self.skipWaiting();
  })());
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
    return kept || fetch(request);
  })());
});
