// Browser benchmarks in headless Chromium: page load to the first menu frame,
// what a first visit downloads, memory, the dress-up frame's time, and the
// same frame drawn by PixiJS from the same quads and pixels (x_pixi_peer:
// our frame time over PixiJS's; below 1 is faster).
//
//   node bench/web/run.mjs [FRAMES]
import { statSync } from 'node:fs';
import { join } from 'node:path';

import { Game, launchBrowser, repo, webBuildDir } from '../../hosts/web/test/game.mjs';
import { decodePng, meanDifference } from '../../hosts/web/test/png.mjs';
import { serve } from '../../hosts/web/serve.mjs';

const frames = Number(process.argv[2] || 300);
const pixiPath = join(repo, 'hosts', 'web', 'test', 'node_modules', 'pixi.js', 'dist', 'pixi.min.js');

const buildDir = webBuildDir(); // build/web/hosts/web
const webRoot = join(buildDir, '..', '..'); // build/web: the page and the asset package beside it
const { server, url: rootUrl, bytesSent } = await serve(webRoot);
const url = rootUrl + 'hosts/web/';
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.95)];
const mb = n => (n / 1e6).toFixed(1) + ' MB';

const raw = ['index.html', 'zimbarelle-web.js', 'zimbarelle-web.wasm', 'zimbarelle-web.data']
  .reduce((sum, f) => sum + statSync(join(buildDir, f)).size, 0);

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
  await game.tap(692, 930);
  await game.wait(1.5);
  await game.tapItem('startGame:');
  await game.wait(3);
  await game.tapItem('Botton1Click:');
  await game.wait(5);

  const ours = JSON.parse(await page.evaluate(n => Module.ccall('zb_web_bench_frames', 'string', ['number'], [n]), frames));
  const capture = JSON.parse(await page.evaluate(() => Module.ccall('zb_web_capture_frame', 'string', [], [])));
  await game.frames(2);
  const ourShot = await game.shot();
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const wasmHeap = await page.evaluate('Module.HEAPU8.length');
  // The game's page goes before the peer's is measured: one page draws at a time.
  await page.close();

  // The peer: PixiJS in the same browser, a page of its own, the same quads
  // with the same pictures, drawn as sprites (its batcher, premultiplied
  // pictures, nearest sampling where we sample nearest).
  let peerResult = null, peerShot = null;
  for (const units of [1, 2, 4, 16]) {
    const peer = await context.newPage();
    await peer.setViewport({ width: 768, height: 1024, deviceScaleFactor: 1 });
    await peer.goto(rootUrl + 'assets/'); // the pictures' origin
    await peer.setContent('<!doctype html><body style="margin:0;background:#000"></body>');
    await peer.addScriptTag({ path: pixiPath });
    const result = await peer.evaluate(async (capture, assetUrl, frames, units) => {
      // PixiJS batches as many pictures per draw call as the GPU samples at once
      // (a shader that picks one of them per pixel); on a software rasterizer
      // fewer can be faster, so the peer is measured at several limits.
      const getParameter = WebGLRenderingContext.prototype.getParameter;
      WebGLRenderingContext.prototype.getParameter = function (name) {
        const v = getParameter.call(this, name);
        return name === this.MAX_TEXTURE_IMAGE_UNITS ? Math.min(v, units) : v;
      };
      const app = new PIXI.Application();
      await app.init({ width: capture.frame[0], height: capture.frame[1], preference: 'webgl',
                       antialias: false, background: 0x000000, autoStart: false, resolution: 1,
                       preferWebGLVersion: Number(window.zbPeerWebGL || 1) });
      document.body.appendChild(app.canvas);
      const paths = [...new Set(capture.batches.map(b => b.texture).filter(Boolean))];
      const sources = {};
      for (const p of paths) sources[p] = await PIXI.Assets.load(assetUrl + p);
      for (const b of capture.batches)
        if (b.texture && b.nearest) sources[b.texture].source.scaleMode = 'nearest';
      const height = capture.frame[1];
      let skipped = 0, sprites = 0;
      for (const b of capture.batches) {
        if (b.framebuffer !== 0) { skipped += b.quads.length; continue; }
        const base = b.texture ? sources[b.texture] : PIXI.Texture.WHITE;
        const [tw, th] = b.texture ? b.textureSize : [1, 1];
        const blend = b.blend[1] === 1 ? 'add' : 'normal'; // GL_ONE as the destination factor: adding
        for (const q of b.quads) {
          const [bl, br, tl, tr] = q;
          const u0 = Math.min(bl[6], br[6], tl[6], tr[6]), u1 = Math.max(bl[6], br[6], tl[6], tr[6]);
          const v0 = Math.min(bl[7], br[7], tl[7], tr[7]), v1 = Math.max(bl[7], br[7], tl[7], tr[7]);
          const w = Math.max(1e-3, (u1 - u0) * tw), h = Math.max(1e-3, (v1 - v0) * th);
          const texture = b.texture
            ? new PIXI.Texture({ source: base.source, frame: new PIXI.Rectangle(u0 * tw, v0 * th, w, h) })
            : base;
          const sprite = new PIXI.Sprite(texture);
          const sw = b.texture ? w : 1, sh = b.texture ? h : 1;
          // Local (0,0) is the picture's top left: it goes to the quad's top left.
          const X = v => v[0], Y = v => height - v[1];
          sprite.setFromMatrix(new PIXI.Matrix((X(tr) - X(tl)) / sw, (Y(tr) - Y(tl)) / sw,
                                               (X(bl) - X(tl)) / sh, (Y(bl) - Y(tl)) / sh, X(tl), Y(tl)));
          const a = tl[5];
          sprite.alpha = a / 255;
          if (a > 0) sprite.tint = (Math.round(tl[2] * 255 / a) << 16) | (Math.round(tl[3] * 255 / a) << 8) | Math.round(tl[4] * 255 / a);
          sprite.blendMode = blend;
          app.stage.addChild(sprite);
          ++sprites;
        }
      }
      const gl = app.renderer.gl;
      const pixel = new Uint8Array(4);
      app.renderer.render(app.stage);
      let drawCalls = 0;
      const drawElements = gl.drawElements.bind(gl);
      gl.drawElements = (...args) => { ++drawCalls; return drawElements(...args); };
      app.renderer.render(app.stage);
      gl.drawElements = drawElements;
      const tn = performance.now();
      for (let i = 0; i < 20; ++i) app.renderer.render(app.stage);
      const noSync = (performance.now() - tn) / 20;
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      const times = [];
      for (let i = 0; i < frames; ++i) {
        const t0 = performance.now();
        app.renderer.render(app.stage);
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        times.push(performance.now() - t0);
      }
      return { times, sprites, skipped, drawCalls, noSync, version: gl instanceof WebGL2RenderingContext ? 2 : 1 };
    }, capture, rootUrl + 'assets/', frames, units);
    result.units = units;
    console.log(`web bench: PixiJS with ${units} picture(s) a batch: median ${median(result.times).toFixed(2)} ms, ${result.drawCalls} draw calls`);
    if (!peerResult || median(result.times) < median(peerResult.times)) {
      peerResult = result;
      peerShot = decodePng(Buffer.from(await peer.screenshot({ type: 'png' })));
    }
    await peer.close();
  }
  const pictureDifference = meanDifference(ourShot, peerShot);

  const ourMedian = median(ours), peerMedian = median(peerResult.times);
  console.log('web bench: page load to the first menu frame   ' + firstFrameMs.toFixed(0) + ' ms');
  console.log('web bench: first visit downloads                ' + mb(downloaded) + ' (gzip; ' + mb(raw) + ' raw)');
  console.log('web bench: memory                               wasm heap ' + mb(wasmHeap) + ', JS heap ' +
              mb(metrics.JSHeapUsedSize || 0));
  console.log(`web bench: dress-up frame                       median ${ourMedian.toFixed(2)} ms, p95 ${p95(ours).toFixed(2)} ms (${frames} frames, ${capture.batches.length} draw calls)`);
  console.log(`web bench: PixiJS, same quads                   median ${peerMedian.toFixed(2)} ms, p95 ${p95(peerResult.times).toFixed(2)} ms (${peerResult.sprites} sprites, ${peerResult.units} picture(s) a batch, ${peerResult.drawCalls} draw calls, WebGL ${peerResult.version}, ${peerResult.noSync.toFixed(1)} ms unsynced, ${peerResult.skipped} render-target quads left out)`);
  console.log(`web bench: x_pixi_peer                          ${(ourMedian / peerMedian).toFixed(2)} (target at most 0.8)`);
  console.log(`web bench: PixiJS frame against ours            mean difference ${pictureDifference.toFixed(2)} of 255`);
} finally {
  await browser.close();
  server.close();
}
