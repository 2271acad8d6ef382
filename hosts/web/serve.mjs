// Serves the browser build from a folder on 127.0.0.1, compressed where the
// browser accepts it (gzip, made once per file and kept in memory), and
// prints the address. Serves until stopped.
//
//   node hosts/web/serve.mjs FOLDER [PORT]     (PORT 0 or none: any free port)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json',
};
const compressed = new Map(); // path -> { mtimeMs, body }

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
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch (e) {
    res.writeHead(500).end(String(e));
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
