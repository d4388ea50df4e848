// Serves the built page (build-web/site) on 127.0.0.1 only, for a person to open or for the
// browser test. Usage: node serve.mjs SITE-FOLDER [PORT]; port 0 picks a free one. Prints the
// address on its first line of output.
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";

const site = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

export function startServer(folder, wantedPort) {
  const root = path.resolve(folder);
  const server = http.createServer(async (request, response) => {
    let file;
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      file = path.resolve(root, "." + decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    // Only files inside the site, never a path that climbs out of it.
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await fs.stat(file);
      if (!info.isFile()) throw new Error("not a file");
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": info.size,
        "Cache-Control": "no-cache",
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(wantedPort, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer(site, port);
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
