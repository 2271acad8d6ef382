#!/usr/bin/env node
// Makes the offline half of the browser build in the game's output folder:
// the compressed asset package, the service worker of this version, the
// loader, the app manifest and its icons, and offline.json (sizes and the
// version, for the loader's progress bar).
//
//   node make-offline.js OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const crypto = require('crypto');

const here = __dirname;
const out = process.argv[2];
if (!out) {
  console.error('usage: make-offline.js OUT_DIR');
  process.exit(2);
}
const game = 'zimbarelle-web';

// The icons as PNG files: the SVG icon's rounded square and dress, drawn
// with four samples a pixel.
function pngOf(size, paint) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; ++x) {
      const c = [0, 0, 0, 0];
      for (const [dx, dy] of [[0.25, 0.25], [0.75, 0.25], [0.25, 0.75], [0.75, 0.75]]) {
        const p = paint(((x + dx) / size) * 512, ((y + dy) / size) * 512);
        for (let i = 0; i < 4; ++i) c[i] += p[i] / 4;
      }
      for (let i = 0; i < 4; ++i) row[1 + x * 4 + i] = Math.round(c[i]);
    }
    rows.push(row);
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = buf => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const len = Buffer.alloc(4); len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const sum = Buffer.alloc(4); sum.writeUInt32BE(crc(body));
    return Buffer.concat([len, body, sum]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0); ihdr.writeUInt32BE(size, 4);
  ihdr[8] = 8; ihdr[9] = 6; // 8-bit RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
function iconPaint(x, y) {
  const r = 96; // the corner radius
  const cx = Math.min(Math.max(x, r), 512 - r), cy = Math.min(Math.max(y, r), 512 - r);
  if ((x - cx) ** 2 + (y - cy) ** 2 > r * r) return [0, 0, 0, 0];
  if ((x - 256) ** 2 + (y - 366) ** 2 < 22 * 22) return [224, 69, 143, 255];
  // the skirt: a trapezoid from (180..332, 300) to (140..372, 432)
  if (y >= 300 && y <= 432) {
    const t = (y - 300) / 132;
    if (x >= 180 - 40 * t && x <= 332 + 40 * t) return [255, 211, 77, 255];
  }
  // the hanger: a triangle from the hook down to the bar
  if (y >= 174 && y <= 300) {
    const t = (y - 174) / 126;
    if (Math.abs(x - 256) <= 10 + 150 * t && y >= 174) {
      if (y > 286 || Math.abs(x - 256) > 150 * t - 12) return [255, 255, 255, 255];
    }
  }
  if (Math.abs(x - 256) < 10 && y >= 120 && y <= 176) return [255, 255, 255, 255];
  if (y < 140 && y > 96 && Math.abs(Math.hypot(x - 256, y - 126) - 24) < 8 && !(x < 256 && y > 126))
    return [255, 255, 255, 255];
  return [224, 69, 143, 255];
}

// The asset package, compressed: pictures hardly shrink, the area maps and
// property lists do by far.
const dataPath = path.join(out, game + '.data');
const raw = fs.readFileSync(dataPath);
const gz = zlib.gzipSync(raw, { level: 9 });
fs.writeFileSync(dataPath + '.gz', gz);

for (const name of ['loader.js', 'manifest.webmanifest', 'icon.svg'])
  fs.copyFileSync(path.join(here, name), path.join(out, name));
fs.writeFileSync(path.join(out, 'icon-192.png'), pngOf(192, iconPaint));
fs.writeFileSync(path.join(out, 'icon-512.png'), pngOf(512, iconPaint));

const small = ['index.html', 'loader.js', 'offline.json', 'manifest.webmanifest', 'icon.svg',
               'icon-192.png', 'icon-512.png'];
const large = [game + '.js', game + '.wasm', game + '.data.gz'];
const hash = crypto.createHash('sha256');
for (const name of [...small.filter(n => n !== 'offline.json'), ...large])
  hash.update(name).update(fs.readFileSync(path.join(out, name)));
const version = hash.digest('hex').slice(0, 16);

const sizes = {};
for (const name of [...large, game + '.data']) sizes[name] = fs.statSync(path.join(out, name)).size;
fs.writeFileSync(path.join(out, 'offline.json'),
                 JSON.stringify({ version, sizes }, null, 1) + '\n');
const worker = fs.readFileSync(path.join(here, 'sw.js.in'), 'utf8')
  .replace('@VERSION@', version)
  .replace('@SMALL@', JSON.stringify(small))
  .replace('@LARGE@', JSON.stringify(large));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
console.log('offline: version ' + version + ', package ' + raw.length + ' -> ' + gz.length + ' bytes');
