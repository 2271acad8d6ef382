// Benchmarks of the browser build's loading and camera screen, in headless
// Chromium (WebGL on SwiftShader):
// - a first visit (a new browser profile): bytes the server sent until the
//   first menu frame, and the time from the page's start to that frame;
// - a warm visit (the same profile, served by the service worker's cache):
//   the same two figures;
// - the camera screen over Chromium's fake camera: the frame interval and
//   the main thread's work per frame (the browser's own task time), beside
//   the dress-up stage's for comparison (renderer task time: the page's
//   thread and the work it waits for, WebGL's software rasterizer included).
// Each figure is the median of `runs` visits or of a few seconds of frames.
//
//   node bench/web/services.mjs [--out DIR] [--runs N]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { Game, webBuildDir } from '../../hosts/web/test/game.mjs';
import { launchWith } from '../../hosts/web/test/services.mjs';
import { serve } from '../../hosts/web/serve.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const out = arg('--out', null);
const runs = Number(arg('--runs', 3));
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const dir = webBuildDir();

async function firstFrameMs(page) {
  await page.waitForFunction('window.zimbarelle && window.zimbarelle.ready', { timeout: 120000, polling: 20 });
  return page.evaluate(() => window.zimbarelle.firstFrameMs);
}

// Cold and warm visits, each in a new profile.
const cold = [], warm = [];
for (let run = 0; run < runs; ++run) {
  const site = await serve(dir);
  const browser = await launchWith({ camera: 'none' });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
    let before = site.bytesSent();
    await page.goto(site.url);
    cold.push({ ms: await firstFrameMs(page), bytes: site.bytesSent() - before });
    // Let the worker finish keeping what the first visit fetched.
    await new Promise(done => setTimeout(done, 1000));
    before = site.bytesSent();
    await page.reload();
    warm.push({ ms: await firstFrameMs(page), bytes: site.bytesSent() - before });
  } finally {
    await browser.close();
    site.server.close();
  }
}

// Frames of the page for `seconds`: intervals and the main thread's task time.
async function frameTimes(game, seconds) {
  const metric = async () => {
    const { metrics } = await game.client.send('Performance.getMetrics');
    return metrics.find(m => m.name === 'TaskDuration').value;
  };
  await game.client.send('Performance.enable');
  const busy0 = await metric();
  const intervals = await game.page.evaluate(seconds => new Promise(done => {
    const times = [];
    const step = t => {
      times.push(t);
      if (t - times[0] < seconds * 1000) requestAnimationFrame(step);
      else done(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(step);
  }), seconds);
  const busy = (await metric()) - busy0;
  return { intervalMs: median(intervals), busyMsPerFrame: (busy * 1000) / intervals.length,
           frames: intervals.length };
}

const site = await serve(dir);
const browser = await launchWith({ camera: 'fake' });
let dressUp, camera;
try {
  const game = await Game.open(browser, site.url);
  await game.tap(692, 930);
  await game.wait(1.5);
  await game.tapItem('startGame:');
  await game.wait(3);
  await game.tapItem('Botton1Click:');
  await game.wait(4.5);
  dressUp = await frameTimes(game, 4);
  await game.tapItem('photoWithCamera');
  await game.wait(2);
  camera = await frameTimes(game, 4);
  const s = await game.state();
  camera.cameraFramesShown = s.screens.cameragraph.framesShown;
} finally {
  await browser.close();
  site.server.close();
}

const figures = {
  first_visit_bytes: median(cold.map(v => v.bytes)),
  first_menu_frame_cold_ms: median(cold.map(v => v.ms)),
  warm_visit_bytes: median(warm.map(v => v.bytes)),
  first_menu_frame_warm_ms: median(warm.map(v => v.ms)),
  camera_frame_interval_ms: camera.intervalMs,
  camera_frame_busy_ms: camera.busyMsPerFrame,
  dressup_frame_interval_ms: dressUp.intervalMs,
  dressup_frame_busy_ms: dressUp.busyMsPerFrame,
  runs, cold, warm, camera, dressUp,
};
for (const [k, v] of Object.entries(figures))
  if (typeof v === 'number') console.log(`${k.padEnd(28)} ${Number.isInteger(v) ? v : v.toFixed(2)}`);
if (out) {
  mkdirSync(out, { recursive: true });
  writeFileSync(join(out, 'services-bench.json'), JSON.stringify(figures, null, 1) + '\n');
}
