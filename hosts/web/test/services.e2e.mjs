// The browser's own services, played in headless Chromium with real touches:
// sound after the first touch, a picture picked through the file picker and
// posed with a pinch and a turn, the camera screen over Chromium's fake
// camera and with the camera refused, a stage photo saved as a download and
// shared (through a share sheet and without one), mail, and the game
// loading and playing with the network cut after a first visit. Ends with
// "N passed, N failed".
//
//   node hosts/web/test/services.e2e.mjs [--out DIR]
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Game, webBuildDir } from './game.mjs';
import { decodePng, meanColour, pixelAt } from './png.mjs';
import { downloadsOf, encodePng, launchWith, traceOf } from './services.mjs';
import { Skip, expect, finish, step } from './steps.mjs';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const outIndex = process.argv.indexOf('--out');
const out = outIndex > 0 ? process.argv[outIndex + 1] : mkdtempSync(join(tmpdir(), 'zimbarelle-services-'));
mkdirSync(out, { recursive: true });

const sleep = ms => new Promise(done => setTimeout(done, ms));

// Waits until `dir` holds a finished download not in `known`; returns its path.
async function newDownload(dir, known, seconds = 10) {
  for (let i = 0; i < seconds * 10; ++i) {
    const fresh = readdirSync(dir).filter(n => !known.has(n) && !n.endsWith('.crdownload'));
    if (fresh.length) {
      const path = join(dir, fresh[0]);
      known.add(fresh[0]);
      await sleep(100); // the last bytes
      return path;
    }
    await sleep(100);
  }
  throw new Error('no download arrived');
}

// Evaluates in the page without counting as the player's gesture (the
// driver's own evaluate does, which would start the sound by itself).
async function quietEvaluate(game, expression) {
  const r = await game.client.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + ': ' + expression);
  return r.result.value;
}

// Opens the game, closes the promotion and chooses the girl.
async function toDressUp(game) {
  await until(game, s => s.screens.promotion && s.screens.promotion.touch, 'the promotion');
  await game.tap(692, 930);
  await game.wait(1);
  // Where the promotion's close asks a grown-up first, a child cancels.
  if ((await game.state()).screens.ParentalGate) {
    await game.tapItem('gateCancel');
    await game.wait(0.5);
  }
  await until(game, s => s.screens.MainMenu && s.screens.MainMenu.startmenuTouch,
              'the main menu without its promotion');
  await game.tapItem('startGame:');
  await until(game, s => s.scene === 'CharacterSelectView', 'the character selection');
  await game.wait(2);
  await game.tapItem('Botton1Click:');
  await until(game, s => s.screens.DressSelectViewScene, 'the dress-up stage');
  await game.wait(3);
}

// Closes the game's messages (drawn dialogs with an OK), as a player does.
async function dismissMessages(game) {
  for (let i = 0; i < 5; ++i) {
    await game.wait(0.3);
    const dialog = (await game.state()).screens.ConfirmDialog;
    if (!dialog || !JSON.stringify(dialog).includes('messageOK')) return;
    await game.tapItem('messageOK');
  }
}

// Waits (up to 20 s) for the state dump to satisfy `test`.
async function until(game, test, what) {
  let s;
  for (let i = 0; i < 80; ++i) {
    s = await game.state();
    if (test(s)) return s;
    await game.wait(0.25);
  }
  throw new Error(`never reached ${what}: ${s.scene}`);
}

// The grown-ups' question, when the game asks one: answered right, or with
// `typed` when given.
async function passGate(game, typed = null) {
  const s = await game.state();
  const gate = s.screens && s.screens.ParentalGate;
  if (!gate) return false;
  for (const digit of String(typed !== null ? typed : gate.answer)) await game.tapItem('gateDigit' + digit);
  await game.tapItem('gateOK');
  await game.wait(0.5);
  return true;
}

const known = new Set();
const dir = webBuildDir();
const { server, url } = await serve(dir);
let browser = await launchWith({ camera: 'fake' });
const downloads = await downloadsOf(browser);
let game;
try {
  await step('sound waits for the first touch, then runs; hiding the page suspends it', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    const client = await page.createCDPSession();
    game = new Game(page, client);
    game.url = url;
    await page.goto(url);
    for (let i = 0; i < 1200 && !(await quietEvaluate(game, '!!(window.zimbarelle && window.zimbarelle.ready)')); ++i)
      await sleep(50);
    await sleep(500);
    const before = await quietEvaluate(game, 'Module.zbAudio.state()');
    expect(before === 'suspended', `the sound runs before any touch: ${before}`);
    await game.tap(384, 512);
    await sleep(300);
    const after = await quietEvaluate(game, 'Module.zbAudio.state()');
    expect(after === 'running', `the sound did not start at the first touch: ${after}`);
    const music = await quietEvaluate(game, 'Module.zbAudio.music()');
    expect(music.path.endsWith('gfx/sound/background.mp3') && music.state === 'playing',
           `music ${JSON.stringify(music)}`);
    // The page hidden: the context stops with it, and comes back with it.
    await client.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(300);
    const hidden = await quietEvaluate(game, 'Module.zbAudio.state()');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await sleep(300);
    const shown = await quietEvaluate(game, 'Module.zbAudio.state()');
    expect(hidden === 'suspended' && shown === 'running', `hidden ${hidden}, shown again ${shown}`);
  });

  await step('a stage photo is saved as a 768 x 1024 PNG download with the watermark, and kept in the browser', async () => {
    await game.page.reload();
    await game.page.waitForFunction('window.zimbarelle && window.zimbarelle.ready', { timeout: 120000 });
    await toDressUp(game);
    await game.tapItem('photoWithBackground');
    await game.wait(1.5);
    await game.tapItem('saveToPhoto');
    const file = await newDownload(downloads, known);
    const png = decodePng(readFileSync(file));
    expect(png.width === 768 && png.height === 1024, `saved ${png.width} x ${png.height}`);
    // The watermark's opaque pixels stand in the bottom-right corner.
    const mark = decodePng(Buffer.from(await game.page.evaluate(
      () => Array.from(FS.readFile('/assets/gfx/Photo/photo_shuiyin.png')))));
    let checked = 0, wrong = 0;
    for (let y = 0; y < mark.height; y += 2)
      for (let x = 0; x < mark.width; x += 2) {
        const m = pixelAt(mark, x, y);
        if (m[3] !== 255) continue;
        const p = pixelAt(png, png.width - mark.width + x, png.height - mark.height + y);
        ++checked;
        if (Math.abs(p[0] - m[0]) + Math.abs(p[1] - m[1]) + Math.abs(p[2] - m[2]) > 24) ++wrong;
      }
    expect(checked > 50 && wrong < checked * 0.05, `watermark: ${wrong} of ${checked} pixels differ`);
    writeFileSync(join(out, '10-saved-photo.png'), readFileSync(file));
    await game.wait(1);
    const stored = await game.page.evaluate(() => Module.zbJava.storedPhotos());
    expect(stored.length === 1 && /^zimbarelle-.*\.png$/.test(stored[0]), `stored ${JSON.stringify(stored)}`);
    const s = await game.state();
    expect(/The photo is saved/.test(traceOf(s)), 'the saved message was not shown');
    await dismissMessages(game);
  });

  await step('a browser that cannot keep the photo (private browsing, no room) says so; the download still comes', async () => {
    await game.page.evaluate(() => {
      window.realOpen = indexedDB.open.bind(indexedDB);
      indexedDB.open = () => {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException('no room', 'QuotaExceededError');
          request.onerror && request.onerror();
        }, 0);
        return request;
      };
    });
    // A new photo: the one saved already is not saved twice.
    await game.tapItem('close');
    await game.wait(1);
    await game.tapItem('photoWithBackground');
    await game.wait(1.5);
    await game.tapItem('saveToPhoto');
    await newDownload(downloads, known);
    await game.wait(1);
    await game.page.evaluate(() => { indexedDB.open = window.realOpen; });
    const s = await game.state();
    expect(/no room left for photos/.test(traceOf(s)), 'the player was not told');
    await dismissMessages(game);
  });

  await step('without a share sheet a share is a download and completes; mail downloads and opens a mail link', async () => {
    expect(await game.page.evaluate(() => !navigator.share), 'this Chromium has a share sheet');
    await game.tapItem('shareFB');
    await game.wait(0.5);
    await passGate(game);
    await newDownload(downloads, known);
    await dismissMessages(game);
    let s = await game.state();
    expect(!s.screens.imagereview.loadingLayer && s.screens.imagereview.menuEnabled,
           `the review still waits: ${JSON.stringify(s.screens.imagereview)}`);
    await game.tapItem('sendEmail');
    await game.wait(0.5);
    await passGate(game);
    await newDownload(downloads, known);
    await dismissMessages(game);
    const links = await game.page.evaluate(() => window.zimbarelle.java.links);
    expect(links.some(l => l.startsWith('mailto:?subject=My%20Zimbarelle%20picture')), `links ${JSON.stringify(links)}`);
  });

  await step('the grown-ups\' question refuses a wrong answer: nothing is shared', async () => {
    const before = readdirSync(downloads).length;
    await game.tapItem('shareFB');
    await game.wait(0.5);
    let s = await game.state();
    const gate = s.screens.ParentalGate;
    const built = await game.page.evaluate(() => Module._zb_web_java_has_gate() === 1);
    expect(gate || !built, 'a share opened without the grown-ups\' question');
    if (!gate) {
      // This build's engine has no drawn question yet: the share went ahead.
      await game.wait(1);
      throw new Skip('this build has no grown-ups\' question');
    }
    expect(!s.screens.imagereview.menuEnabled, 'the review takes touches behind the question');
    await passGate(game, gate.answer + 1);
    await game.wait(1);
    s = await game.state();
    expect(!s.screens.ParentalGate, 'the question stays open after a wrong answer');
    expect(readdirSync(downloads).length === before, 'a refused share still downloaded the photo');
    expect(s.screens.imagereview.menuEnabled && !s.screens.imagereview.loadingLayer,
           `the review waits after the refusal: ${JSON.stringify(s.screens.imagereview)}`);
    expect(traceOf(s).includes('ShareContentCancelled'), 'the refusal was not a cancelled share');
  });

  await step('the share sheet\'s outcome reaches the review: shared, and closed', async () => {
    for (const [outcome, traceLine] of [['shared', 'ShareContentSucceeded'], ['closed', 'ShareContentCancelled']]) {
      await game.page.evaluate(outcome => {
        window.sheetFiles = null;
        navigator.canShare = data => !!(data && data.files && data.files.length);
        navigator.share = data => {
          window.sheetFiles = data.files.map(f => `${f.name} ${f.type} ${f.size}`);
          return outcome === 'shared' ? Promise.resolve()
                                      : Promise.reject(new DOMException('closed', 'AbortError'));
        };
      }, outcome);
      await game.tapItem('shareFB');
      await game.wait(0.5);
      await passGate(game);
      await game.wait(0.5);
      const files = await game.page.evaluate(() => window.sheetFiles);
      expect(files && /\.png image\/png \d+/.test(files[0]), `the sheet got ${JSON.stringify(files)}`);
      const s = await game.state();
      expect(traceOf(s).includes(traceLine), `${outcome}: no ${traceLine} in the trace`);
      expect(s.screens.imagereview.menuEnabled, `${outcome}: the review stays blocked`);
    }
    await game.tapItem('close');
    await game.wait(1);
  });

  await step('a picture picked through the file picker is posed with a pinch and a turn', async () => {
    const picture = join(out, 'picked.png');
    writeFileSync(picture, encodePng(400, 300, (x, y) => [x < 200 ? 250 : 20, y < 150 ? 40 : 200, 90, 255]));
    const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: 10000 }),
                                         game.tapItem('photographs')]);
    await chooser.accept([picture]);
    await game.wait(1.5);
    let s = await game.state();
    expect(s.screens.photograph, `no posing screen: ${s.scene}`);
    expect(/picked picked\.png \(400 x 300\)/.test(traceOf(s)), 'the picked picture was not traced');
    const shot = await game.shot();
    // 400 x 300 covering 768 x 1024: scaled 3.413, the red-left half meets the
    // blue-right half at the centre line.
    const left = meanColour(shot, 30, 380, 60, 60), right = meanColour(shot, 678, 380, 60, 60);
    expect(left[0] > 200 && right[0] < 60, `the backdrop is not the picture: ${left} / ${right}`);
    const pinch = async (d1, d2, a1, a2) => {
      const at = (d, a) => [{ id: 1, x: 384 - d / 2 * Math.cos(a), y: 500 - d / 2 * Math.sin(a) },
                            { id: 2, x: 384 + d / 2 * Math.cos(a), y: 500 + d / 2 * Math.sin(a) }];
      await game.touch('touchStart', at(d1, a1).slice(0, 1));
      await game.touch('touchStart', at(d1, a1));
      await game.frames(1);
      for (let i = 1; i <= 20; ++i) {
        await game.touch('touchMove', at(d1 + (d2 - d1) * i / 20, a1 + (a2 - a1) * i / 20));
        await game.frames(1);
      }
      await game.touch('touchEnd', at(d2, a2).slice(0, 1));
      await game.touch('touchEnd', []);
      await game.frames(2);
    };
    await pinch(150, 300, 0, 0);
    s = await game.state();
    const scaled = s.screens.PanZoomLayer.scale;
    expect(scaled > 1.5, `the pinch scaled to ${scaled}`);
    await pinch(200, 200, 0, Math.PI / 6);
    s = await game.state();
    const turned = Math.abs(s.screens.PanZoomLayer.rotation);
    expect(turned > 15 && turned < 45, `the turn rotated by ${s.screens.PanZoomLayer.rotation}`);
    writeFileSync(join(out, '11-picked-posed.png'), await game.page.screenshot());
    await game.tapItem('backButton');
    await game.wait(1);
  });

  await step('a picked file that is not a picture is told and cancels; a very large picture is scaled down', async () => {
    const text = join(out, 'notes.png');
    writeFileSync(text, 'not a picture at all');
    const wide = join(out, 'wide.png');
    writeFileSync(wide, encodePng(3000, 400, x => [x % 256, 120, 200, 255]));
    for (const [file, screen, traced] of [[text, false, /That file is not a picture/],
                                          [wide, true, /picked wide\.png \(3000 x 400, scaled down\)/]]) {
      const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: 10000 }),
                                           game.tapItem('photographs')]);
      await chooser.accept([file]);
      await game.wait(1.5);
      const s = await game.state();
      expect(!!s.screens.photograph === screen, `${file}: scene ${s.scene}`);
      expect(traced.test(traceOf(s)), `${file}: not traced as ${traced}`);
      await dismissMessages(game);
      if (screen) {
        await game.tapItem('backButton');
        await game.wait(1);
      }
    }
  });

  await step('the camera screen shows Chromium\'s fake camera, asked for when the screen opens', async () => {
    const asked = await game.page.evaluate(() => Module.zbJava.camera.state);
    expect(asked === 'off', `the camera was started before the camera screen: ${asked}`);
    await game.tapItem('photoWithCamera');
    await game.wait(2);
    const s = await game.state();
    const camera = s.screens.cameragraph;
    expect(camera && camera.framesShown > 5, `camera screen ${JSON.stringify(camera)}`);
    expect(/camera: started/.test(traceOf(s)) && !/test pattern/.test(traceOf(s)), 'not the browser\'s camera');
    writeFileSync(join(out, '12-fake-camera.png'), await game.page.screenshot());
    await game.tapItem('backButton');
    await game.wait(1);
    expect(await game.page.evaluate(() => Module.zbJava.camera.state) === 'off', 'the camera kept running');
  });

  await browser.close();
  browser = await launchWith({ camera: 'refused' });
  await step('with the camera refused the camera screen shows the test pattern, as a desktop without one', async () => {
    game = await Game.open(browser, url);
    await toDressUp(game);
    await game.tapItem('photoWithCamera');
    await game.wait(2);
    const s = await game.state();
    expect(/camera: the camera was refused; showing the test pattern/.test(traceOf(s)), 'no refusal traced');
    expect(s.screens.cameragraph.framesShown > 5, `frames ${s.screens.cameragraph.framesShown}`);
    // The pattern's colour bars, turned a quarter: one above the other.
    const shot = await game.shot();
    const a = meanColour(shot, 40, 150, 40, 40), b = meanColour(shot, 40, 300, 40, 40);
    writeFileSync(join(out, '13-refused-camera.png'), await game.page.screenshot());
    expect(Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 60, `no bars: ${a} / ${b}`);
  });
  await browser.close();

  // A fresh browser: the first visit, then the network cut.
  browser = await launchWith({ camera: 'none' });
  const offline = await serve(dir);
  await step('after a first visit the game loads and plays with the network cut', async () => {
    game = await Game.open(browser, offline.url);
    const load = await game.page.evaluate(() => window.zimbarelle.load);
    expect(load.fromWorker, 'the first visit was not under the service worker');
    const cached = await game.page.evaluate(async () => {
      const keys = await caches.keys();
      const cache = await caches.open(keys.find(k => k.startsWith('zimbarelle-')));
      return (await cache.keys()).map(r => new URL(r.url).pathname);
    });
    for (const name of ['/zimbarelle-web.wasm', '/zimbarelle-web.data.gz', '/zimbarelle-web.js', '/index.html'])
      expect(cached.includes(name), `${name} is not cached: ${cached}`);
    offline.server.closeAllConnections();
    await new Promise(done => offline.server.close(done));
    await game.page.setOfflineMode(true);
    await game.reload();
    await toDressUp(game);
    writeFileSync(join(out, '14-offline.png'), await game.page.screenshot());
  });

  await step('an update while a tab is open: the tab keeps the old version until reload; the saves serve both', async () => {
    // A copy of the build that a new version replaces while the tab runs.
    const site = mkdtempSync(join(tmpdir(), 'zimbarelle-site-'));
    cpSync(dir, site, { recursive: true });
    const live = await serve(site);
    await browser.close();
    browser = await launchWith({ camera: 'none' });
    game = await Game.open(browser, live.url);
    const old = (await game.page.evaluate(() => window.zimbarelle.load)).version;
    await toDressUp(game);
    await game.drag(693, 960, 420, 520, 0.3, 0.7); // a garment on
    await game.wait(1);
    await game.tapItem('backButtonClick'); // which saves
    await game.wait(1.5);
    await game.page.evaluate(() => window.zimbarelle.synced());
    const worn = JSON.stringify((await game.state()).globals.iconDisplay[0]);
    // The new version: another page, so another worker.
    writeFileSync(join(site, 'index.html'), readFileSync(join(site, 'index.html'), 'utf8') + '<!-- new -->\n');
    const made = spawnSync('node', [join(here, '..', 'offline', 'make-offline.js'), site], { encoding: 'utf8' });
    expect(made.status === 0, `make-offline: ${made.stderr}`);
    const fresh = JSON.parse(readFileSync(join(site, 'offline.json'), 'utf8')).version;
    await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      await new Promise(done => {
        const check = () => (registration.active && registration.active.scriptURL && !registration.installing &&
                             !registration.waiting ? done() : setTimeout(check, 100));
        setTimeout(check, 500);
      });
    });
    await game.wait(2);
    // The open tab plays on in the old version.
    await game.tapItem('Botton2Click:');
    await until(game, s => s.globals.currentCharacter === 1, 'the second character in the old tab');
    expect((await game.page.evaluate(() => window.zimbarelle.load)).version === old, 'the tab changed version');
    // A reload runs the new version, and finds the garment the old one saved.
    await game.reload();
    const now = (await game.page.evaluate(() => window.zimbarelle.load)).version;
    expect(now === fresh && now !== old, `after the reload: ${now} (old ${old}, new ${fresh})`);
    const again = JSON.stringify((await game.state()).globals.iconDisplay[0]);
    expect(again === worn, `the saves changed across the update: ${again} / ${worn}`);
    live.server.close();
  });

  await step('a lost network during the first load is told, with a way to try again', async () => {
    await browser.close();
    browser = await launchWith({ camera: 'none' });
    const page = await browser.newPage();
    // The page and its loader arrive; the connection drops on the game's large files.
    const half = createServer((req, res) => {
      const name = new URL(req.url, 'http://x').pathname.slice(1) || 'index.html';
      if (/\.(gz|wasm|data)$/.test(name) || !existsSync(join(dir, name))) { req.socket.destroy(); return; }
      res.writeHead(200, { 'Content-Type': name.endsWith('.html') ? 'text/html' : name.endsWith('.js')
        ? 'text/javascript' : 'application/octet-stream' });
      res.end(readFileSync(join(dir, name)));
    });
    await new Promise(done => half.listen(0, '127.0.0.1', done));
    await page.goto(`http://127.0.0.1:${half.address().port}/`);
    await page.waitForFunction('window.zimbarelle.load && window.zimbarelle.load.phase === "failed"',
                               { timeout: 30000 });
    const text = await page.evaluate(() => document.getElementById('message').textContent);
    expect(/could not be downloaded/.test(text), `message: ${text}`);
    half.close();
  });
} finally {
  await browser.close().catch(() => {});
  server.close();
}

finish('web services e2e', out);
