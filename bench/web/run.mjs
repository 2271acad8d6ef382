// Browser benchmarks in headless Chromium: page load to the first menu frame,
// what a first visit downloads, memory, the dress-up frame's time, and the
// same frames drawn by PixiJS from the same quads and pixels (x_pixi_peer:
// our frame time over PixiJS's; below 1 is faster).
//
//   node bench/web/run.mjs [FRAMES [ROUNDS]]
//
// What is timed, on both sides alike: one frame from the start of its work
// to a one-pixel glReadPixels after it, which waits until the GPU process has
// drawn it. Ours is the game's frame (the director's update of the scene,
// its actions and animations, and the renderer's draw); the peer's is
// PixiJS's render of a recorded frame of ours (its update of the scene's
// transforms and its draw). Each frame is split at the end of its submission
// (the page's own work: wasm or JavaScript, and the WebGL calls) from the
// wait for the GPU process.
//
// PixiJS is tried at every setting that may be its best on a short run; the
// three fastest and ours are then measured in interleaved rounds (ours and
// each of them in turn, the order reversed every other round), FRAMES frames
// a turn, the pages not measured frozen; medians over every frame of every
// round, and the fastest of the three in the rounds is the peer. PixiJS
// replays the frames recorded from the game right before, in turn. Both draw
// one recorded frame once more and their whole framebuffers are compared.
import { statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Game, launchBrowser, repo, webBuildDir } from '../../hosts/web/test/game.mjs';
import { serve } from '../../hosts/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const frames = Number(process.argv[2] || 120);
const rounds = Number(process.argv[3] || 8);
const recorded = 16; // frames of ours the peer replays
const pixiPath = join(repo, 'hosts', 'web', 'test', 'node_modules', 'pixi.js', 'dist', 'pixi.min.js');

const buildDir = webBuildDir(); // build/web/hosts/web
const webRoot = join(buildDir, '..', '..'); // build/web: the page and the asset package beside it
const { server, url: rootUrl, bytesSent } = await serve(webRoot);
const url = rootUrl + 'hosts/web/';
const sorted = xs => [...xs].sort((a, b) => a - b);
const median = xs => sorted(xs)[Math.floor(xs.length / 2)];
const mean = xs => xs.reduce((a, b) => a + b, 0) / xs.length;
const p95 = xs => sorted(xs)[Math.floor(xs.length * 0.95)];
const mb = n => (n / 1e6).toFixed(1) + ' MB';
const ms = x => x.toFixed(2) + ' ms';
const callTotal = counts => Object.values(counts).reduce((a, b) => a + b, 0);
const callList = counts => Object.entries(counts).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v}`).join(', ');

const raw = ['index.html', 'zimbarelle-web.js', 'zimbarelle-web.wasm', 'zimbarelle-web.data']
  .reduce((sum, f) => sum + statSync(join(buildDir, f)).size, 0);

// Mean of |a - b| over the colour channels of two framebuffers (0..255).
function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('the framebuffers differ in size');
  const x = Buffer.from(a.base64, 'base64'), y = Buffer.from(b.base64, 'base64');
  let sum = 0;
  for (let i = 0; i < x.length; i += 4)
    for (let c = 0; c < 3; ++c) sum += Math.abs(x[i + c] - y[i + c]);
  return sum / (a.width * a.height * 3);
}

const browser = await launchBrowser();
try {
  // A first visit: a fresh profile; everything comes over the wire (gzip).
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1, hasTouch: true });
  const game = new Game(page, await page.createCDPSession());
  game.url = url;
  const sentBefore = bytesSent();
  await game.load();
  const firstFrameMs = await page.evaluate('window.zimbarelle.firstFrameMs');
  const downloaded = bytesSent() - sentBefore;

  await game.wait(1.5);
  await game.closePromotion();
  await game.wait(1.5);
  await game.tapItem('startGame:');
  await game.wait(3);
  await game.tapItem('Botton1Click:');
  await game.wait(5);
  // Memory in the stage, before the benchmark's own probes add to it.
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const wasmHeap = await page.evaluate('Module.HEAPU8.length');
  await page.addScriptTag({ path: join(here, 'page-probes.js') });
  const gameCdp = await page.createCDPSession();

  // A page that is not measured is frozen: the game's frame loop waits.
  const freeze = (session, frozen) =>
    session.send('Page.setWebLifecycleState', { state: frozen ? 'frozen' : 'active' });
  // Each picture drawn once as a sprite (trimmed to the box of what the
  // frame shows of it), as the native SDL peer copies it; ZB_PIXI_PIECES=1
  // replays our mesh pieces one sprite each instead (PixiJS given the
  // renderer's own cuts).
  const pieces = process.env.ZB_PIXI_PIECES === '1';
  const describe = p => `WebGL ${p.info.version}, ${p.options.units} picture(s) a batch, opaque pieces ${p.options.opaqueNone ? 'unblended' : 'blended'}${p.options.lean ? ', no depth or stencil buffer' : ''}${p.options.pieces ? ', our mesh pieces one sprite each' : ', each picture once (trimmed)'}`;
  // Ours: every frame drawn whole, or as the game draws them (a frame like
  // the last one kept, a changed one redrawn where it changed).
  const ourFrames = (n, whole) => page.evaluate((n, whole) =>
    JSON.parse(Module.ccall(whole ? 'zb_web_bench_frames' : 'zb_web_bench_game_frames', 'string', ['number'], [n])), n, whole);
  const peerFrames = (p, n, onDemand) => p.peer.evaluate((n, d) => zbPeer.frames(n, d), n, !!onDemand);

  // One scene measured: the stage as it stands, or a garment dragged round it.
  async function measure(scene) {
    await page.evaluate(on => Module.ccall('zb_web_bench_drag', null, ['number'], [on]), scene === 'drag' ? 1 : 0);
    // The frames the peer replays, and one more with its pixels.
    const captures = await page.evaluate(n => {
      const out = [];
      for (let i = 0; i < n; ++i) out.push(JSON.parse(Module.ccall('zb_web_capture_frame', 'string', [], [])));
      return out;
    }, recorded);
    const ourPixels = await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl');
      const capture = JSON.parse(Module.ccall('zb_web_capture_frame', 'string', [], []));
      return { capture, pixels: zbReadFramebuffer(gl) };
    });
    const ourCalls = await page.evaluate(() =>
      zbCountWebGLCalls(() => Module.ccall('zb_web_bench_frames', 'string', ['number'], [1])));
    const drawCalls = c => c.batches.filter(b => !b.culled).length;
    const quads = c => c.batches.reduce((n, b) => n + (b.culled ? 0 : b.quads.length), 0);
    const ourDrawCalls = captures.reduce((n, c) => n + drawCalls(c), 0) / recorded;
    const ourQuads = captures.reduce((n, c) => n + quads(c), 0) / recorded;

    async function openPeer(options) {
      const peer = await context.newPage();
      await peer.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
      await peer.goto(rootUrl + 'assets/'); // the pictures' origin
      await peer.setContent('<!doctype html><body style="margin:0;background:#000"></body>');
      await peer.addScriptTag({ path: pixiPath });
      await peer.addScriptTag({ path: join(here, 'page-probes.js') });
      await peer.addScriptTag({ path: join(here, 'pixi-peer.js') });
      const info = await peer.evaluate((c, a, o) => zbPeer.setup(c, a, o),
                                       [ourPixels.capture, ...captures], rootUrl + 'assets/', options);
      return { peer, info, session: await peer.createCDPSession(), options };
    }

    // PixiJS at its best for this frame: every setting tried on a short run
    // (ours is frozen meanwhile); the three fastest go on into the rounds,
    // and the fastest of them there is the peer.
    await freeze(gameCdp, true);
    const tried = [];
    // (16 pictures a batch was always by far the slowest: its shader's pick
    // of a picture costs every pixel.)
    for (const webgl of [1, 2])
      for (const units of [1, 2, 4])
        for (const opaqueNone of [false, true])
          for (const lean of [false, true]) {
            const p = await openPeer({ webgl, units, opaqueNone, lean, pieces });
            await peerFrames(p, 20);
            p.probe = median((await peerFrames(p, 60)).map(f => f[1]));
            await freeze(p.session, true);
            tried.push(p);
            tried.sort((a, b) => a.probe - b.probe);
            while (tried.length > 3) await tried.pop().peer.close();
          }
    const finalists = tried;

    // Interleaved rounds: ours (whole, then as the game draws) and each
    // finalist in turn, the order reversed every other round.
    const whole = [], drawn = [], ratios = [], drawnRatios = [];
    for (const p of finalists) { p.times = []; p.demand = []; }
    const sessions = [gameCdp, ...finalists.map(p => p.session)];
    const only = async session => {
      for (const s of sessions) if (s !== session) await freeze(s, true);
      await freeze(session, false);
    };
    await only(gameCdp);
    await ourFrames(30, true);
    for (const p of finalists) { await only(p.session); await peerFrames(p, 30); }
    for (let r = 0; r < rounds; ++r) {
      const turns = [async () => { await only(gameCdp); const t = await ourFrames(frames, true); whole.push(...t); return t; },
                     async () => { await only(gameCdp); const t = await ourFrames(frames, false); drawn.push(...t); return t; },
                     ...finalists.map(p => async () => {
                       await only(p.session);
                       const t = await peerFrames(p, frames);
                       p.times.push(...t);
                       const d = await peerFrames(p, frames, true);
                       p.demand.push(...d);
                       return [t, d];
                     })];
      if (r % 2) turns.reverse();
      const results = [];
      for (const turn of turns) results.push(await turn());
      if (r % 2) results.reverse();
      const fastest = Math.min(...results.slice(2).map(([t]) => median(t.map(f => f[1]))));
      const fastestOnDemand = Math.min(...results.slice(2).map(([, d]) => mean(d.map(f => f[1]))));
      ratios.push(median(results[0].map(f => f[1])) / fastest);
      drawnRatios.push(mean(results[1].map(f => f[1])) / fastestOnDemand);
    }
    for (const s of sessions) await freeze(s, false);
    for (const p of finalists) p.median = median(p.times.map(f => f[1]));
    finalists.sort((a, b) => a.median - b.median);
    const peer = finalists[0];
    const theirs = peer.times;
    const peerCalls = await peer.peer.evaluate(() => zbCountWebGLCalls(() => zbPeer.frames(1)));
    const peerPixels = await peer.peer.evaluate(() => zbPeer.pixels(0));
    const pictureDifference = meanDifference(ourPixels.pixels, peerPixels);
    for (const p of finalists) await p.peer.close();
    await page.evaluate(() => Module.ccall('zb_web_bench_drag', null, ['number'], [0]));

    const total = xs => xs.map(f => f[1]), submit = xs => xs.map(f => f[0]);
    const wholeMedian = median(total(whole)), peerMedian = median(total(theirs));
    const drawnMean = mean(total(drawn)), peerDemandMean = mean(total(peer.demand));
    const label = scene === 'drag' ? 'dress-up, a garment dragged' : 'dress-up, the stage idle';
    const range = xs => `from ${Math.min(...xs).toFixed(2)} to ${Math.max(...xs).toFixed(2)}`;
    console.log(`web bench: ${label}`);
    console.log(`web bench:   ours, drawn whole                 median ${ms(wholeMedian)} (submitted after ${ms(median(submit(whole)))}), p95 ${ms(p95(total(whole)))}; ${ourQuads.toFixed(0)} quads, ${ourDrawCalls.toFixed(1)} draw calls`);
    console.log(`web bench:   ours, as the game draws them      mean ${ms(drawnMean)}, median ${ms(median(total(drawn)))}, p95 ${ms(p95(total(drawn)))} (unchanged frames kept, changed ones redrawn where they changed)`);
    console.log(`web bench:   PixiJS, same frames               median ${ms(peerMedian)} (submitted after ${ms(median(submit(theirs)))}), p95 ${ms(p95(total(theirs)))}; ${peer.info.sprites.toFixed(0)} sprites, ${describe(peer)}, ${peerCalls.drawElements || 0} draw calls`);
    console.log(`web bench:   PixiJS, rendering on demand       mean ${ms(peerDemandMean)} (a frame like the one before it not drawn)`);
    console.log(`web bench:   WebGL calls a frame drawn whole   ours ${callTotal(ourCalls)} (${callList(ourCalls)})`);
    console.log(`web bench:                                     PixiJS ${callTotal(peerCalls)} (${callList(peerCalls)})`);
    console.log(`web bench:   x_pixi_peer                       ${(drawnMean / peerDemandMean).toFixed(2)} as the game draws (our mean frame over PixiJS's on demand), ${(wholeMedian / peerMedian).toFixed(2)} drawn whole (medians) (target at most 0.8; ${rounds} interleaved rounds of ${frames} frames a side; each round's ${range(drawnRatios)} as drawn, ${range(ratios)} whole)`);
    console.log(`web bench:   PixiJS frame against ours         mean difference ${pictureDifference.toFixed(2)} of 255`);
  }

  console.log('web bench: page load to the first menu frame   ' + firstFrameMs.toFixed(0) + ' ms');
  console.log('web bench: first visit downloads                ' + mb(downloaded) + ' (gzip; ' + mb(raw) + ' raw)');
  console.log('web bench: memory                               wasm heap ' + mb(wasmHeap) + ', JS heap ' +
              mb(metrics.JSHeapUsedSize || 0));
  const scenes = (process.env.ZB_WEB_BENCH_SCENES || 'idle,drag').split(',');
  for (const scene of scenes) await measure(scene);
} finally {
  await browser.close();
  server.close();
}
