// Drives the browser build in headless Chromium as a player would: real
// touch events through the DevTools protocol, at design points (768 x 1024,
// origin bottom left) mapped onto the page as the game's show-all does.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { decodePng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = join(here, '..', '..', '..');
export const design = { width: 768, height: 1024 };

// The Chromium that scripts/bootstrap installs.
export function chromiumPath() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-headless-shell'])
    if (existsSync(p)) return p;
  throw new Error('no Chromium (scripts/bootstrap installs chromium)');
}

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--no-sandbox', '--disable-dev-shm-usage', '--no-first-run',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

export class Game {
  constructor(page, client) {
    this.page = page;
    this.client = client;
    this.console = [];
    page.on('console', m => this.console.push(m.text()));
    page.on('pageerror', e => this.console.push('pageerror: ' + e.message));
  }

  static async open(browser, url, viewport = { width: 768, height: 1024 }) {
    const page = await browser.newPage();
    await page.setViewport({ ...viewport, deviceScaleFactor: 1, hasTouch: true });
    const client = await page.createCDPSession();
    const game = new Game(page, client);
    game.url = url;
    await game.load();
    return game;
  }

  async load() {
    const t0 = Date.now();
    await this.page.goto(this.url);
    await this.page.waitForFunction('window.zimbarelle && (window.zimbarelle.ready || window.zimbarelle.error)',
                                    { timeout: 120000, polling: 50 });
    const error = await this.page.evaluate('window.zimbarelle.error');
    if (error) throw new Error('the game did not start: ' + error);
    this.loadMs = Date.now() - t0;
  }

  async reload() {
    await this.page.reload();
    await this.page.waitForFunction('window.zimbarelle && (window.zimbarelle.ready || window.zimbarelle.error)',
                                    { timeout: 120000, polling: 50 });
  }

  // Design point -> CSS pixel of the page (show-all: scaled to fit, centred).
  async toPage(x, y) {
    if (!this.view) {
      this.view = await this.page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
    }
    const v = this.view;
    const scale = Math.min(v.width / design.width, v.height / design.height);
    const ox = v.left + (v.width - design.width * scale) / 2;
    const oy = v.top + (v.height - design.height * scale) / 2;
    return { x: ox + x * scale, y: oy + (design.height - y) * scale };
  }

  async state() {
    return JSON.parse(await this.page.evaluate('window.zimbarelle.state()'));
  }

  // Waits `n` animation frames of the page.
  async frames(n = 1) {
    await this.page.evaluate(n => new Promise(done => {
      let k = 0;
      const step = () => (++k >= n ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }), n);
  }

  async wait(seconds) {
    await new Promise(done => setTimeout(done, seconds * 1000));
    await this.frames(1);
  }

  // The state dump once `holds(state)` is true, checked every frame; fails
  // after `seconds` with `what` and the last state's scene.
  async until(holds, what, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.state();
      if (holds(s)) return s;
      if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what} (scene ${s.scene})`);
      await this.frames(1);
    }
  }

  // One touch event: `type` touchStart, touchMove or touchEnd; `points` are
  // the fingers on the screen after the event, {id, x, y} in design points.
  async touch(type, points) {
    const touchPoints = [];
    for (const p of points) {
      const q = await this.toPage(p.x, p.y);
      touchPoints.push({ x: q.x, y: q.y, id: p.id, radiusX: 1, radiusY: 1, force: 1 });
    }
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // Mouse wheel notches at a design point, through the DevTools protocol as
  // a mouse's: positive `notches` roll away from the player (one notch is
  // 100 CSS pixels of deltaY); with shift held when `shift`.
  async wheel(x, y, notches, shift = false) {
    const q = await this.toPage(x, y);
    const modifiers = shift ? 8 : 0;
    await this.client.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: q.x, y: q.y, modifiers });
    for (let i = 0; i < Math.abs(notches); ++i) {
      await this.client.send('Input.dispatchMouseEvent', {
        type: 'mouseWheel', x: q.x, y: q.y, deltaX: 0, deltaY: notches > 0 ? -100 : 100, modifiers });
      await this.frames(1);
    }
  }

  // Closes the promotion: its close area asks a grown-up first (it leads to
  // an outside page), and a child cancels the question, which closes it.
  async closePromotion() {
    await this.tap(692, 930);
    await this.wait(0.5);
    const s = await this.state();
    if (s.screens && s.screens.ParentalGate) await this.tapItem('gateCancel');
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ id: 1, x, y }]);
    await this.frames(2);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  // Down at the start, a move a frame for `seconds`, up at the end.
  async drag(x1, y1, x2, y2, seconds = 0.4, hold = 0) {
    await this.touch('touchStart', [{ id: 1, x: x1, y: y1 }]);
    await this.frames(1);
    if (hold > 0) await this.wait(hold);
    const steps = Math.max(2, Math.round(seconds * 60));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', [{ id: 1, x: x1 + (x2 - x1) * t, y: y1 + (y2 - y1) * t }]);
      await this.frames(1);
    }
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  // The centre of the visible menu item named `name`, from the state dump.
  async itemCentre(name) {
    const found = [];
    const walk = (node, visible) => {
      if (!node) return;
      const shown = visible && node.visible !== false;
      if (shown && node.name === name && /MenuItem/.test(node.class || '') && node.box) found.push(node.box);
      for (const c of node.children || []) walk(c, shown);
    };
    walk((await this.state()).graph, true);
    if (!found.length) throw new Error(`no visible menu item '${name}'`);
    const [x, y, w, h] = found[found.length - 1]; // the last drawn, as the headless host
    return { x: x + w / 2, y: y + h / 2 };
  }

  async tapItem(name) {
    const c = await this.itemCentre(name);
    await this.tap(c.x, c.y);
  }

  async shot() {
    return decodePng(Buffer.from(await this.page.screenshot({ type: 'png' })));
  }

  async loseContext(seconds) {
    await this.page.evaluate(() => {
      window.zbLoseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.zbLoseContext.loseContext();
    });
    await this.wait(seconds);
    await this.page.evaluate(() => window.zbLoseContext.restoreContext());
  }
}

// Builds the browser version when asked (ZB_WEB_BUILD=1) and returns the
// folder to serve.
export function webBuildDir() {
  const dir = process.env.ZB_WEB_DIR || join(repo, 'build', 'web', 'hosts', 'web');
  if (!existsSync(join(dir, 'zimbarelle-web.wasm'))) {
    const r = spawnSync('bash', ['-c', 'cmake --preset web >/dev/null && cmake --build --preset web -j4'],
                        { cwd: repo, stdio: 'inherit' });
    if (r.status !== 0) throw new Error('the browser build failed');
  }
  return dir;
}
