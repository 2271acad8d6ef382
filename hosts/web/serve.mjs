// Serves the browser build from a folder on 127.0.0.1, compressed where the
// browser accepts it (gzip, made once per file and kept in memory), and
// prints the address. Serves until stopped.
//
//   node hosts/web/serve.mjs FOLDER [PORT]     (PORT 0 or none: any free port)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json',
};

// Starts serving `folder` on 127.0.0.1:`port` (0: any free port); resolves
// to { server, url, bytesSent() }.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const compressed = new Map(); // path -> { mtimeMs, body }
  let sent = 0;
  const server = createServer(async (req, res) => {
  try {
    const url = new URL(req.url, 'http://127.0.0.1');
    let path = normalize(join(root, decodeURIComponent(url.pathname)));
    if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
    let info = await stat(path).catch(() => null);
    if (info && info.isDirectory()) { path = join(path, 'index.html'); info = await stat(path).catch(() => null); }
    if (!info || !info.isFile()) { res.writeHead(404).end('not found'); return; }
    const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream',
                      'Cache-Control': 'no-cache' };
    let body;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      let entry = compressed.get(path);
      if (!entry || entry.mtimeMs !== info.mtimeMs) {
        entry = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(path), { level: 6 }) };
        compressed.set(path, entry);
      }
      body = entry.body;
      headers['Content-Encoding'] = 'gzip';
    } else {
      body = await readFile(path);
    }
    headers['Content-Length'] = body.length;
    sent += body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(500).end(String(e));
  }
});
  return new Promise(done => server.listen(port, '127.0.0.1', () => done({
    server, url: `http://127.0.0.1:${server.address().port}/`, bytesSent: () => sent })));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { url } = await serve(process.argv[2] || '.', Number(process.argv[3] || 0));
  console.log(url);
}
