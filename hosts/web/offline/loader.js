// Loads the game into the page: registers the service worker (play offline
// after the first visit), downloads the game and its compressed asset
// package with a progress bar, unpacks the package in the browser, then
// starts the game's own script, which takes the package from here.
//
// A network lost during the first load is told to the player with a way to
// try again; nothing saved is touched by a load.
'use strict';
(function () {
  const game = 'zimbarelle-web';
  const page = window.zimbarelle || (window.zimbarelle = {});
  const load = page.load = { phase: 'starting', received: 0, total: 0, fromWorker: false, error: null };

  // ---- the progress bar ------------------------------------------------------
  const bar = document.createElement('div');
  bar.id = 'progress';
  bar.style.cssText = 'position:fixed;left:15%;right:15%;top:55%;height:14px;border-radius:7px;' +
                      'background:#333;overflow:hidden;';
  const fill = document.createElement('div');
  fill.style.cssText = 'height:100%;width:0;background:#e0458f;transition:width .1s;';
  bar.appendChild(fill);
  document.body.appendChild(bar);
  const message = document.getElementById('message');
  function show(received, total) {
    load.received = received;
    load.total = total;
    fill.style.width = total ? Math.min(100, (100 * received) / total).toFixed(1) + '%' : '0';
  }
  function fail(error) {
    load.phase = 'failed';
    load.error = String(error);
    console.warn('web: the game could not be downloaded: ' + error);
    bar.remove();
    if (message) {
      message.textContent = 'The game could not be downloaded. Check the connection, then tap to try again.';
      message.style.cursor = 'pointer';
      message.addEventListener('click', () => location.reload(), { once: true });
      document.addEventListener('touchend', () => location.reload(), { once: true });
    }
  }

  // ---- the service worker ------------------------------------------------------
  // The large files are fetched once the worker controls the page, so that it
  // keeps them as they arrive; a browser without one (or a worker that takes
  // too long) loads straight from the network.
  function worker() {
    if (!('serviceWorker' in navigator)) return Promise.resolve(false);
    return navigator.serviceWorker.register('sw.js').then(() => {
      if (navigator.serviceWorker.controller) return true;
      return new Promise(resolve => {
        const timer = setTimeout(() => resolve(false), 5000);
        navigator.serviceWorker.addEventListener('controllerchange', () => {
          clearTimeout(timer);
          resolve(true);
        }, { once: true });
      });
    }, error => {
      console.warn('web: no offline play here (' + error + ')');
      return false;
    });
  }

  // ---- downloads -------------------------------------------------------------
  // Reads `response`'s body through `transform` (or as it is), counting the
  // bytes that arrive towards the bar.
  let counted = 0;
  function readAll(response, transform) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    let body = response.body;
    const count = new TransformStream({
      transform(chunk, controller) {
        counted += chunk.byteLength;
        show(counted, load.total);
        controller.enqueue(chunk);
      },
    });
    body = body.pipeThrough(count);
    if (transform) body = body.pipeThrough(transform);
    return new Response(body).arrayBuffer();
  }

  function start() {
    load.phase = 'downloading';
    const gzip = typeof DecompressionStream === 'function';
    const dataName = gzip ? game + '.data.gz' : game + '.data';
    return fetch('offline.json', { cache: 'no-cache' })
      .then(r => (r.ok ? r.json() : { sizes: {} }), () => ({ sizes: {} }))
      .then(info => {
        load.version = info.version || '';
        load.total = (info.sizes[dataName] || 0) + (info.sizes[game + '.wasm'] || 0);
        show(0, load.total);
        return Promise.all([
          fetch(dataName).then(r => readAll(r, gzip ? new DecompressionStream('gzip') : null)),
          fetch(game + '.wasm').then(r => readAll(r, null)),
        ]);
      })
      .then(([data, wasm]) => {
        load.phase = 'starting the game';
        show(load.total, load.total);
        // The game's script asks for the package and the code by these hooks.
        Module.getPreloadedPackage = () => data;
        Module.wasmBinary = wasm;
        const script = document.createElement('script');
        script.src = game + '.js';
        script.onload = () => { load.phase = 'running'; bar.remove(); };
        script.onerror = () => fail('the game\'s script did not load');
        document.body.appendChild(script);
      });
  }

  worker()
    .then(controlled => { load.fromWorker = controlled; return start(); })
    .catch(fail);
})();
