// The browser build's end-to-end suite: plays the game in headless Chromium
// with real touch events and checks the screens by the state dump and by
// probing pixels of screenshots. Ends with "N passed, N failed".
//
//   node hosts/web/test/e2e.mjs [--out DIR]
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { Game, launchBrowser, repo, webBuildDir } from './game.mjs';
import { decodePng, meanColour, meanDifference, pixelAt } from './png.mjs';
import { expect, finish, step } from './steps.mjs';
import { serve } from '../serve.mjs';

const outIndex = process.argv.indexOf('--out');
const out = outIndex > 0 ? process.argv[outIndex + 1] : mkdtempSync(join(tmpdir(), 'zimbarelle-web-'));
mkdirSync(out, { recursive: true });

const brightness = c => (c[0] + c[1] + c[2]) / 3;
const worn = (state, character) => state.globals.iconDisplay[character]
  .map((shown, id) => (shown ? -1 : id)).filter(id => id >= 0);

// The box of what the photo screen poses (the pan-and-zoom layer's content).
function posedBox(state) {
  let found = null;
  const walk = node => {
    if (!node || found) return;
    if (node.class === 'PanZoomLayer' && node.children && node.children.length) found = node.children[0].box;
    for (const c of node.children || []) walk(c);
  };
  walk(state.graph);
  if (!found) throw new Error('no posed character on the photo screen');
  return found;
}

const CAPE = 39; // the girl's paintable cape, the strip's last cell

const { server, url } = await serve(webBuildDir());
const browser = await launchBrowser();
let game;
try {
  await step('the main menu opens with its promotion, shown whole (show-all) on a wide page', async () => {
    game = await Game.open(browser, url, { width: 1024, height: 768 });
    await game.wait(1.5);
    const s = await game.state();
    expect(s.scene === 'MainMenu', `scene ${s.scene}`);
    const shot = await game.shot();
    writeFileSync(join(out, '01-main-menu.png'), await game.page.screenshot());
    // 768 x 1024 shown in 1024 x 768: 576 x 768 in the middle, bars beside.
    expect(brightness(meanColour(shot, 0, 0, 200, 768)) < 8, 'the left bar is not black');
    expect(brightness(meanColour(shot, 830, 0, 194, 768)) < 8, 'the right bar is not black');
    expect(brightness(meanColour(shot, 300, 200, 424, 368)) > 60, 'the game is not drawn');
  });

  await step('a narrow page shows the whole design area after a resize', async () => {
    await game.page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    game.view = null;
    await game.wait(0.5);
    const shot = await game.shot();
    expect(shot.width === 768, `screenshot ${shot.width} wide`);
    expect(brightness(meanColour(shot, 0, 0, 40, 1024)) > 20, 'bars are left on a page of the design shape');
  });

  await step('closing the promotion and playing opens the character selection', async () => {
    await game.closePromotion();
    await game.wait(1.5);
    await game.tapItem('startGame:');
    await game.wait(3);
    const s = await game.state();
    expect(s.scene === 'CharacterSelectView', `scene ${s.scene}`);
  });

  for (let character = 1; character <= 4; ++character) {
    await step(`character ${character} opens the dress-up stage and the back button returns`, async () => {
      await game.tapItem(`Botton${character}Click:`);
      await game.wait(4.5);
      let s = await game.state();
      expect(s.globals.currentCharacter === character - 1, `character ${s.globals.currentCharacter}`);
      expect(s.screens.DressSelectViewScene, `scene ${s.scene}`);
      if (character === 1) writeFileSync(join(out, '02-dress-up.png'), await game.page.screenshot());
      await game.tapItem('backButtonClick');
      await game.wait(1.5);
      s = await game.state();
      expect(s.scene === 'CharacterSelectView', `scene ${s.scene} after back`);
    });
  }

  await step('a garment dragged out of the strip is worn, and dragged off it is not', async () => {
    await game.tapItem('Botton1Click:');
    await game.wait(4.5);
    // Hold the strip's top garment to pull it out, then drag it onto her.
    await game.drag(693, 960, 420, 520, 0.3, 0.7);
    await game.wait(1);
    let s = await game.state();
    const on = worn(s, 0);
    expect(on.length === 1, `worn after the drag: ${JSON.stringify(on)}`);
    writeFileSync(join(out, '03-dressed.png'), await game.page.screenshot());
    // Off again: from the cape beside her hand back to the strip.
    await game.drag(468, 405, 700, 500, 0.4);
    await game.wait(1);
    s = await game.state();
    expect(worn(s, 0).length === 0, `still worn: ${JSON.stringify(worn(s, 0))}`);
  });

  await step('the painting screen paints a fill and a stroke, survives the page hidden mid-stroke, and finish keeps the painted cape', async () => {
    // The cape, pulled sideways out of the top cell.
    await game.touch('touchStart', [{ id: 1, x: 693, y: 949 }]);
    await game.frames(1);
    await game.touch('touchMove', [{ id: 1, x: 600, y: 949 }]);
    await game.frames(1);
    await game.touch('touchMove', [{ id: 1, x: 400, y: 600 }]);
    await game.frames(1);
    await game.touch('touchEnd', []);
    await game.wait(1);
    let s = await game.state();
    expect(worn(s, 0).includes(CAPE), `the cape is not worn: ${JSON.stringify(worn(s, 0))}`);
    await game.tap(468, 405); // on the cape, beside her hand
    await game.wait(1);
    await game.tapItem('beginAreaMode');
    await game.tap(384, 560);
    await game.tap(120, 60);
    await game.tapItem('beginLineMode');
    await game.drag(300, 700, 460, 700, 0.5);
    await game.wait(0.5);
    writeFileSync(join(out, '04-painting.png'), await game.page.screenshot());
    // The page hidden in the middle of a stroke: the stroke ends as a cancel
    // and the screen is still there, and usable, when the page comes back.
    await game.touch('touchStart', [{ id: 1, x: 300, y: 600 }]);
    await game.frames(1);
    await game.touch('touchMove', [{ id: 1, x: 340, y: 600 }]);
    await game.frames(1);
    const other = await browser.newPage();
    await other.bringToFront();
    await new Promise(done => setTimeout(done, 300));
    await other.close();
    await game.page.bringToFront();
    await game.touch('touchEnd', []);
    await game.wait(0.5);
    s = await game.state();
    expect(await game.itemCentre('finishPaint'), 'the painting screen is gone after the page was hidden');
    await game.tapItem('finishPaint');
    await game.wait(1.5);
    s = await game.state();
    expect(s.globals.paintedDress[0][CAPE] !== 'empty', `painted: ${s.globals.paintedDress[0][CAPE]}`);
    expect(s.screens.DressSelectViewScene, `scene ${s.scene}`);
  });

  await step('the stage photo reaches its review with the framed picture', async () => {
    await game.tapItem('photoWithBackground');
    await game.wait(1.5);
    const s = await game.state();
    expect(s.scene === 'imagereview' || s.screens.imagereview, `scene ${s.scene}`);
    writeFileSync(join(out, '05-photo-review.png'), await game.page.screenshot());
    await game.tapItem('close');
    await game.wait(1);
  });

  await step('on the camera screen one finger moves the character', async () => {
    await game.tapItem('photoWithCamera');
    await game.wait(1.5);
    let s = await game.state();
    expect(s.screens.cameragraph, `scene ${s.scene}`);
    const before = posedBox(s);
    await game.drag(384, 500, 250, 420, 0.4);
    await game.wait(0.5);
    s = await game.state();
    const after = posedBox(s);
    writeFileSync(join(out, '06-camera.png'), await game.page.screenshot());
    // Moved with the finger: 134 points left, 80 down.
    expect(Math.abs(after[0] - before[0] + 134) < 20 && Math.abs(after[1] - before[1] + 80) < 20,
           `the character went from ${before} to ${after}`);
  });

  await step('on the camera screen the wheel pinches the character larger and shift+wheel turns it', async () => {
    const idle = s => s.screens.PanZoomLayer && s.screens.PanZoomLayer.touches === 0;
    let s = await game.until(idle, 'the camera screen at rest');
    const before = { layer: s.screens.PanZoomLayer };
    // Three notches: the fingers part to 1.1 cubed of their distance.
    await game.wheel(384, 500, 3);
    s = await game.until(s => idle(s) && s.screens.PanZoomLayer.scale !== before.layer.scale,
                         'the wheel\'s fingers to pinch and lift', 5);
    const scale = s.screens.PanZoomLayer.scale / before.layer.scale;
    expect(Math.abs(scale - 1.331) < 0.02, `the wheel scaled the layer by ${scale.toFixed(3)}`);
    writeFileSync(join(out, '06-camera-wheel.png'), await game.page.screenshot());
    // Shift and two notches: a turn of 20 degrees, the scale kept.
    await game.wheel(384, 500, 2, true);
    s = await game.until(s => idle(s) && s.screens.PanZoomLayer.rotation !== before.layer.rotation,
                         'the turning fingers to lift', 5);
    const turned = Math.abs(s.screens.PanZoomLayer.rotation - before.layer.rotation);
    expect(Math.abs(turned - 20) < 1, `shift+wheel turned the layer by ${turned.toFixed(2)} degrees`);
    expect(Math.abs(s.screens.PanZoomLayer.scale / before.layer.scale - 1.331) < 0.02, 'the turn changed the scale');
  });

  await step('hiding the page saves, and a reload finds the outfit and the painted cape', async () => {
    // Another tab in front hides the game's page, as a phone's home button.
    const other = await browser.newPage();
    await other.bringToFront();
    await new Promise(done => setTimeout(done, 300));
    const hidden = await game.page.evaluate('document.visibilityState');
    await game.page.evaluate('window.zimbarelle.synced()');
    const saved = await game.page.evaluate(() => new Promise(done => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => {
        const db = r.result;
        const q = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        q.onsuccess = () => done(q.result);
        q.onerror = () => done([]);
      };
      r.onerror = () => done([]);
    }));
    await other.close();
    await game.page.bringToFront();
    expect(hidden === 'hidden', `the page was ${hidden} behind another tab`);
    expect(saved.length > 0, 'nothing in the browser\'s storage');
    console.log(`       in the browser's storage: ${saved.join(', ')}`);
    await game.reload();
    await game.wait(1.5);
    await game.closePromotion(); // the promotion again
    await game.wait(1.5);
    await game.tapItem('startGame:');
    await game.wait(3);
    await game.tapItem('Botton1Click:');
    await game.wait(4.5);
    const st = await game.state();
    expect(worn(st, 0).includes(CAPE), `after the reload she wears ${JSON.stringify(worn(st, 0))}`);
    expect(st.globals.paintedDress[0][CAPE] !== 'empty', 'the painted cape is gone after the reload');
    writeFileSync(join(out, '07-after-reload.png'), await game.page.screenshot());
  });

  await step('the game survives a lost WebGL context in the middle of the dress-up stage', async () => {
    const before = await game.shot();
    await game.loseContext(0.5);
    await game.wait(1.5);
    const s = await game.state();
    expect(s.screens.DressSelectViewScene, `scene ${s.scene} after the context came back`);
    expect(s.trace.some(l => l.includes('context is back')),
           'no trace of the restored context: ' + JSON.stringify(s.trace.filter(l => l.startsWith('web:'))));
    const after = await game.shot();
    writeFileSync(join(out, '08-after-context-loss.png'), await game.page.screenshot());
    const difference = meanDifference(before, after);
    console.log(`       mean difference before and after the loss: ${difference.toFixed(2)} of 255`);
    expect(brightness(meanColour(after, 100, 200, 400, 600)) > 60, 'the stage is not drawn again');
    expect(difference < 12, `the stage looks different after the loss (${difference.toFixed(2)})`);
    // Still playable: a garment goes on.
    const wornBefore = JSON.stringify(worn(s, 0));
    await game.drag(693, 820, 400, 600, 0.4); // the second cell, pulled sideways
    await game.wait(1);
    const wornAfter = JSON.stringify(worn(await game.state(), 0));
    expect(wornAfter !== wornBefore, `the outfit stays ${wornAfter} after a drag`);
  });

  await step('a full browser storage refuses a save: traced and told, nothing saved before is lost, play goes on', async () => {
    // Each saved file as its length and hash, straight from the browser's storage.
    const storedFiles = () => game.page.evaluate(() => new Promise((done, fail) => {
      const r = indexedDB.open('/data');
      r.onerror = () => fail(r.error);
      r.onsuccess = () => {
        const files = {};
        const cursor = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onerror = () => fail(cursor.error);
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) { r.result.close(); done(files); return; }
          let h = 2166136261;
          for (const b of c.value.contents || []) h = Math.imul(h ^ b, 16777619) >>> 0;
          files[c.key] = c.value.contents ? `${c.value.contents.length}:${h}` : 'folder';
          c.continue();
        };
      };
    }));
    const hideAndShow = async () => {
      const other = await browser.newPage();
      await other.bringToFront();
      await new Promise(done => setTimeout(done, 300));
      await other.close();
      await game.page.bringToFront();
    };
    const refusals = s => s.trace.filter(l => l.includes('storage refused the save')).length;
    await game.page.evaluate('window.zimbarelle.synced()');
    const before = await storedFiles();
    const outfit = JSON.stringify(worn(await game.state(), 0));
    const refusedBefore = refusals(await game.state());
    // No room left: the browser refuses every write to this origin's storage.
    const origin = new URL(url).origin;
    await game.client.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    // The browser applies the new quota in its own time: wait until a write
    // of the page's own is refused.
    const probeRefused = () => game.page.evaluate(() => new Promise(done => {
      const r = indexedDB.open('zb-quota-probe');
      r.onupgradeneeded = () => r.result.createObjectStore('s');
      r.onerror = () => done(true);
      r.onsuccess = () => {
        const t = r.result.transaction('s', 'readwrite');
        t.objectStore('s').put(new Uint8Array(4096), 'probe');
        t.oncomplete = () => { r.result.close(); done(false); };
        t.onabort = t.onerror = () => { r.result.close(); done(true); };
      };
    }));
    for (let i = 0; i < 50 && !(await probeRefused()); ++i) await new Promise(done => setTimeout(done, 100));
    try {
      await game.drag(693, 960, 420, 520, 0.3, 0.7); // the cape out of the strip again
      await game.until(s => JSON.stringify(worn(s, 0)) !== outfit, 'the cape to go on', 5);
      await hideAndShow(); // the game saves in the background
      const s = await game.until(s => refusals(s) > refusedBefore, 'the refused save\'s trace line', 10);
      console.log('       ' + s.trace.filter(l => l.includes('storage refused')).pop());
      expect(JSON.stringify(await storedFiles()) === JSON.stringify(before), 'the refused save changed what was stored');
    } finally {
      await game.client.send('Storage.overrideQuotaForOrigin', { origin });
      await game.page.evaluate(() => new Promise(done => {
        const r = indexedDB.deleteDatabase('zb-quota-probe');
        r.onsuccess = r.onerror = r.onblocked = () => done();
      }));
    }
    // The player is told once; the message closes and the stage plays on.
    let s = await game.until(s => s.screens.ConfirmDialog && JSON.stringify(s.screens.ConfirmDialog).includes('messageOK'),
                             'the message about the refused save', 5);
    await game.tapItem('messageOK');
    await game.wait(0.5);
    const changed = JSON.stringify(worn(await game.state(), 0));
    await game.drag(693, 820, 400, 600, 0.4); // the wings, which the cape sent back
    await game.wait(1);
    s = await game.state();
    expect(s.screens.DressSelectViewScene && JSON.stringify(worn(s, 0)) !== changed, 'the stage does not play on');
    // With room again the next save goes through, the refused change with it.
    await hideAndShow();
    await game.page.evaluate('window.zimbarelle.synced()');
    expect(JSON.stringify(await storedFiles()) !== JSON.stringify(before), 'the next save did not reach the storage');
  });

  await step('the dress-up frame matches the headless host\'s', async () => {
    const headless = process.env.ZB_HEADLESS || join(repo, 'build', 'dev', 'hosts', 'headless', 'zimbarelle-headless');
    const script = ['wait 1.5', 'tap 692 930', 'wait 1.5', 'tap-item startGame:', 'wait 3',
                    'tap-item Botton1Click:', 'wait 4.5', 'shot dress-up'].join('\n') + '\n';
    const r = spawnSync(headless, ['--script', '-', '--out', out], { input: script });
    expect(r.status === 0, `the headless host failed: ${r.stderr}`);
    const native = decodePng(readFileSync(join(out, 'dress-up.png')));
    // A fresh profile, so that nothing saved above is worn.
    // The page in front, alone: a page behind gets fewer frames.
    await game.page.close();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.bringToFront();
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    const fresh = new Game(page, await page.createCDPSession());
    fresh.url = url;
    await fresh.load();
    await fresh.wait(1.5);
    await fresh.closePromotion();
    await fresh.wait(1.5);
    await fresh.tapItem('startGame:');
    await fresh.wait(3);
    await fresh.tapItem('Botton1Click:');
    await fresh.wait(4.5);
    const web = await fresh.shot();
    writeFileSync(join(out, '09-web-dress-up.png'), await page.screenshot());
    await context.close();
    const difference = meanDifference(native, web);
    console.log(`       dress-up frame: mean difference to the headless host ${difference.toFixed(2)} of 255`);
    // The idle animations run on each host's own clock; the frames still agree closely.
    expect(difference < 8, `the frames differ by ${difference.toFixed(2)} on average`);
  });
} finally {
  await browser.close();
  server.close();
}

finish('web e2e', out);
