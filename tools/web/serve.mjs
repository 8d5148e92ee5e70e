// Serves a folder of static files over HTTP on 127.0.0.1 (the web page, for a person or for the
// browser test), with the types browsers need for the page's files and the two headers that make
// the page cross-origin isolated (Cross-Origin-Opener-Policy: same-origin,
// Cross-Origin-Embedder-Policy: require-corp), with which the page runs the game in a thread of
// its own. Nothing is served from outside the folder, and nothing is written.
//   node serve.mjs FOLDER [PORT] [--plain]
// PORT 0 takes a free one; the address is printed. --plain leaves the two headers out, as a
// plain static host would: the page then runs the game on its own thread.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".gz": "application/gzip",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".rwg": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
};

// The headers that make a page cross-origin isolated (the page's files are all its own).
export const ISOLATION = {
  "Cross-Origin-Opener-Policy": "same-origin",
  "Cross-Origin-Embedder-Policy": "require-corp",
};

// Starts the server; resolves with it and its address once it listens. Extra folders are served
// under their own prefix (for example { "/golden/": DIR }). isolated: false leaves out the
// isolation headers.
export function serve(folder, port = 0, extra = {}, { isolated = true } = {}) {
  const roots = [["/", resolve(folder)], ...Object.entries(extra).map(([p, d]) => [p, resolve(d)])];
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      // The longest prefix that matches names the folder.
      const [prefix, root] = roots.filter(([p]) => path.startsWith(p))
                                  .sort((a, b) => b[0].length - a[0].length)[0];
      let file = normalize(join(root, path.slice(prefix.length)));
      if (file !== root && !file.startsWith(root + sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        ...(isolated ? ISOLATION : {}),
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("Not found\n");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const plain = process.argv.includes("--plain");
  const [folder, port] = process.argv.slice(2).filter((a) => a !== "--plain");
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT] [--plain]");
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port || 0), {}, { isolated: !plain });
  console.log(`Runeward is served at ${url} (Ctrl+C stops it)` +
              (plain ? ", without the isolation headers" : ""));
}
