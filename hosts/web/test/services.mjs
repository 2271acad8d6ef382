// What the browser's own services' suites share: a Chromium with a fake
// camera (or a refused one) and downloads into a folder, the game's trace
// and Java-side record, and a PNG writer for the pictures a test picks.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

import puppeteer from 'puppeteer-core';

import { chromiumPath } from './game.mjs';

// camera: 'fake' (Chromium's fake capture, permission given), 'refused'
// (a camera there, the permission prompt refused), or 'none'.
// Sound is left to the browser's own rule: it starts after a touch.
export async function launchWith({ camera = 'fake', profile = null } = {}) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--no-sandbox', '--disable-dev-shm-usage', '--no-first-run',
                '--autoplay-policy=document-user-activation-required'];
  if (camera === 'fake') args.push('--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream');
  if (camera === 'refused') args.push('--use-fake-device-for-media-stream', '--deny-permission-prompts');
  const userDataDir = profile || mkdtempSync(join(tmpdir(), 'zimbarelle-profile-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir,
                                         protocolTimeout: 60000 });
  browser.userDataDir = userDataDir;
  return browser;
}

// Downloads of `browser` go to a new folder, which is returned.
export async function downloadsOf(browser) {
  const dir = mkdtempSync(join(tmpdir(), 'zimbarelle-downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  return dir;
}

// The trace lines the game wrote since the previous state dump, as one text.
export function traceOf(state) {
  return (state.trace || []).map(t => (typeof t === 'string' ? t : JSON.stringify(t))).join('\n');
}

// A PNG of `width` x `height` RGBA pixels from `paint(x, y)` -> [r, g, b, a].
export function encodePng(width, height, paint) {
  const rows = [];
  for (let y = 0; y < height; ++y) {
    const row = Buffer.alloc(1 + width * 4);
    for (let x = 0; x < width; ++x) row.set(paint(x, y), 1 + x * 4);
    rows.push(row);
  }
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = b => { let c = ~0; for (const x of b) c = table[(c ^ x) & 255] ^ (c >>> 8); return ~c >>> 0; };
  const chunk = (type, data) => {
    const head = Buffer.alloc(4); head.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const tail = Buffer.alloc(4); tail.writeUInt32BE(crc(body));
    return Buffer.concat([head, body, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0); ihdr.writeUInt32BE(height, 4); ihdr[8] = 8; ihdr[9] = 6;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
                        chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]);
}
