// The browser's Java side, page half: the picture picker, the camera, downloads,
// the browser's photo store, the share sheet, mail links and outside pages.
// The game's half (BrowserJavaSide.cpp) calls `Module.zbJava.*`; answers go
// back through the exported `zb_web_java_callback(name, argument)` and
// `zb_web_java_message(text)`, both queued to the game's next frame.
//
// Everything here runs on the page's one thread; nothing blocks. Each
// failure writes one trace line ("java: ...") and, where the player would
// otherwise wonder, a message drawn by the game.
'use strict';

Module.zbJava = (function () {
  // A picked picture larger than this on its long side is scaled down: the
  // game draws it as one texture, and phones' GPUs stop at 4096 or less.
  const kMaxPickedSide = 2048;
  // A picked file larger than this is refused before it is decoded.
  const kMaxPickedBytes = 64 * 1024 * 1024;
  // The camera frame's long side, pixels (the game uploads it 12 times a second).
  const kCameraSide = 640;
  // Where picked pictures go: a folder outside the saved one, so they are
  // not written to the browser's storage.
  const kPickedDir = '/picked';
  const kPhotoDb = 'zimbarelle-photos';

  // What tests see: the last outside link, download and share of this page.
  const seen = window.zimbarelle ? (window.zimbarelle.java = {}) : {};
  seen.downloads = [];
  seen.links = [];
  seen.shares = [];
  seen.messages = [];

  function trace(line) {
    if (Module._zb_web_trace) Module.ccall('zb_web_trace', null, ['string'], [line]);
    else console.warn(line);
  }
  function callback(name, argument) {
    Module.ccall('zb_web_java_callback', null, ['string', 'string'], [name, argument || '']);
  }
  function tell(text) {
    seen.messages.push(text);
    Module.ccall('zb_web_java_message', null, ['string'], [text]);
  }
  function readPicture(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      trace('java: cannot read the picture ' + path + ' (' + e + ')');
      return null;
    }
  }
  function stamp() {
    const d = new Date();
    const two = n => String(n).padStart(2, '0');
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
           two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
  }

  // ---- downloads and the browser's photo store ----------------------------

  // Offers `bytes` as a download named `name`. A browser that blocks
  // downloads says nothing to the page; the photo store keeps a copy anyway.
  function download(bytes, name, type) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      seen.downloads.push(name);
      return true;
    } catch (e) {
      trace('java: the download of ' + name + ' failed (' + e + ')');
      return false;
    }
  }

  function openPhotoDb() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) { reject(new Error('this browser has no storage for photos')); return; }
      const request = indexedDB.open(kPhotoDb, 1);
      request.onupgradeneeded = () => request.result.createObjectStore('photos');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error || new Error('the photo store cannot open'));
    });
  }

  // Keeps `bytes` under `name` in the browser's own photo store.
  function storePhoto(bytes, name) {
    return openPhotoDb().then(db => new Promise((resolve, reject) => {
      const tx = db.transaction('photos', 'readwrite');
      tx.objectStore('photos').put(new Blob([bytes], { type: 'image/png' }), name);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = tx.onerror = () => { db.close(); reject(tx.error || new Error('the photo store refused it')); };
    }));
  }

  function storeRefusal(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError')
      return 'This browser has no room left for photos.';
    return 'This browser cannot keep photos (private browsing?).';
  }

  function savePhoto(path) {
    const bytes = readPicture(path);
    if (!bytes) { tell('The photo could not be saved.'); return; }
    const name = 'zimbarelle-' + stamp() + '.png';
    download(bytes, name, 'image/png');
    storePhoto(bytes, name).then(
      () => trace('java: photo kept in the browser as ' + name),
      error => {
        trace('java: the browser did not keep the photo (' + error + ')');
        tell(storeRefusal(error) + '\nThe photo was downloaded.');
      });
  }

  // The photos kept so far, by name (for tests and a future album screen).
  function storedPhotos() {
    return openPhotoDb().then(db => new Promise((resolve, reject) => {
      const request = db.transaction('photos').objectStore('photos').getAllKeys();
      request.onsuccess = () => { db.close(); resolve(request.result); };
      request.onerror = () => { db.close(); reject(request.error); };
    }));
  }

  // ---- share sheet, mail and outside pages ---------------------------------

  function share(path, title) {
    const bytes = readPicture(path);
    if (!bytes) { callback('shareFailed'); return; }
    const name = 'zimbarelle-' + stamp() + '.png';
    let file = null;
    try {
      file = new File([bytes], name, { type: 'image/png' });
    } catch (e) { /* very old browsers: no File constructor */ }
    const data = { files: file ? [file] : [], title, text: title };
    if (navigator.share && file && (!navigator.canShare || navigator.canShare(data))) {
      seen.shares.push('sheet');
      navigator.share(data).then(
        () => callback('shareComplete'),
        error => {
          if (error && error.name === 'AbortError') {
            trace('java: the share sheet was closed');
            callback('shareCancel');
          } else {
            trace('java: the share sheet failed (' + error + '); the photo is downloaded instead');
            const ok = download(bytes, name, 'image/png');
            callback(ok ? 'shareComplete' : 'shareFailed');
          }
        });
      return;
    }
    // No share sheet here: the photo becomes a download the player can share.
    seen.shares.push('download');
    trace('java: no share sheet in this browser; the photo is downloaded');
    const ok = download(bytes, name, 'image/png');
    if (ok) tell('The photo is in your downloads, ready to share.');
    callback(ok ? 'shareComplete' : 'shareFailed');
  }

  function openLink(url) {
    seen.links.push(url);
    // A browser driven by a test has no one to show an outside page to (and
    // its driver waits on the new window): the link is only recorded.
    if (navigator.webdriver) {
      trace('java: outside page ' + url + ' (not opened: the browser is automated)');
      return;
    }
    // An outside page opens beside the game, which keeps running.
    const opened = window.open(url, '_blank', 'noopener');
    if (!opened && !url.startsWith('mailto:'))
      trace('java: the browser did not open ' + url);
  }

  function mail(path, subject) {
    const bytes = readPicture(path);
    const name = 'zimbarelle-' + stamp() + '.png';
    // A mail link cannot carry a picture: it is downloaded to be attached.
    if (bytes) download(bytes, name, 'image/png');
    const body = 'My Zimbarelle picture is attached (' + name + ').';
    const link = 'mailto:?subject=' + encodeURIComponent(subject) + '&body=' + encodeURIComponent(body);
    seen.links.push(link);
    const a = document.createElement('a');
    a.href = link;
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  // ---- the picture picker ----------------------------------------------------

  let pickCount = 0;
  let picker = null;

  function loadImage(file) {
    if (window.createImageBitmap)
      return createImageBitmap(file, { imageOrientation: 'from-image' });
    return new Promise((resolve, reject) => {
      const url = URL.createObjectURL(file);
      const img = new Image();
      img.onload = () => { URL.revokeObjectURL(url); resolve(img); };
      img.onerror = () => { URL.revokeObjectURL(url); reject(new Error('not a picture')); };
      img.src = url;
    });
  }

  // Draws the picture upright (as the browser shows it) at most
  // kMaxPickedSide on its long side, and encodes it as the engine reads:
  // PNG for pictures that may be transparent, JPEG for photos.
  function encodeUpright(image, type) {
    const w = image.width, h = image.height;
    const scale = Math.min(1, kMaxPickedSide / Math.max(w, h));
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(w * scale));
    canvas.height = Math.max(1, Math.round(h * scale));
    canvas.getContext('2d').drawImage(image, 0, 0, canvas.width, canvas.height);
    if (image.close) image.close();
    const png = type === 'image/png' || type === 'image/gif' || type === 'image/webp';
    return new Promise((resolve, reject) =>
      canvas.toBlob(blob => blob ? resolve({ blob, png, w, h, scaled: scale < 1 })
                                 : reject(new Error('cannot encode')),
                    png ? 'image/png' : 'image/jpeg', 0.92));
  }

  function picked(file) {
    if (!file) { callback('selectPhotoCancel'); return; }
    if (file.size > kMaxPickedBytes) {
      trace('java: the picked file ' + file.name + ' is too large (' + file.size + ' bytes)');
      tell('That picture is too large.');
      callback('selectPhotoCancel');
      return;
    }
    loadImage(file)
      .then(image => encodeUpright(image, file.type))
      .then(result => result.blob.arrayBuffer().then(buffer => {
        try { FS.mkdir(kPickedDir); } catch (e) { /* there already */ }
        const path = kPickedDir + '/pick-' + (++pickCount) + (result.png ? '.png' : '.jpg');
        FS.writeFile(path, new Uint8Array(buffer));
        trace('java: picked ' + file.name + ' (' + result.w + ' x ' + result.h +
              (result.scaled ? ', scaled down' : '') + ') as ' + path);
        callback('selectPhotoOk', path);
      }))
      .catch(error => {
        trace('java: the picked file ' + file.name + ' is not a picture (' + error + ')');
        tell('That file is not a picture.');
        callback('selectPhotoCancel');
      });
  }

  function openGallery() {
    if (picker) { // one picker at a time; the first one answers
      trace('java: the picture picker is already open');
      return;
    }
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.style.display = 'none';
    picker = input;
    let answered = false;
    const answer = file => {
      if (answered) return;
      answered = true;
      picker = null;
      input.remove();
      picked(file);
    };
    input.addEventListener('change', () => answer(input.files && input.files[0]));
    input.addEventListener('cancel', () => answer(null));
    document.body.appendChild(input);
    input.click();
  }

  // ---- the camera ------------------------------------------------------------

  // state: 'off'; 'asking' (waiting for the permission or the first frame);
  // 'live'; 'pattern' (no camera, refused, or stopped: the game's own
  // test pattern answers).
  const camera = {
    state: 'off', stream: null, video: null, canvas: null, ctx: null,
    facing: 'user', count: -1, width: 0, height: 0, generation: 0, refusal: '',
  };

  function countCameras() {
    if (!navigator.mediaDevices || !navigator.mediaDevices.enumerateDevices) {
      camera.count = 0;
      return Promise.resolve(0);
    }
    return navigator.mediaDevices.enumerateDevices().then(devices => {
      camera.count = devices.filter(d => d.kind === 'videoinput').length;
      return camera.count;
    }, () => (camera.count = 0));
  }
  countCameras();

  function stopStream() {
    if (camera.stream) camera.stream.getTracks().forEach(t => t.stop());
    camera.stream = null;
    if (camera.video) camera.video.srcObject = null;
  }

  function fallBackToPattern(reason) {
    stopStream();
    camera.state = 'pattern';
    camera.refusal = reason;
    trace('camera: ' + reason + '; showing the test pattern');
  }

  function cameraStart() {
    const generation = ++camera.generation;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      fallBackToPattern('this browser has no camera access');
      return;
    }
    camera.state = 'asking';
    const constraints = {
      audio: false,
      video: { facingMode: camera.facing, width: { ideal: kCameraSide }, height: { ideal: kCameraSide * 3 / 4 } },
    };
    navigator.mediaDevices.getUserMedia(constraints).then(stream => {
      if (generation !== camera.generation) { stream.getTracks().forEach(t => t.stop()); return; }
      camera.stream = stream;
      const track = stream.getVideoTracks()[0];
      track.addEventListener('ended', () => {
        if (generation === camera.generation) fallBackToPattern('the camera stopped');
      });
      if (!camera.video) {
        camera.video = document.createElement('video');
        camera.video.muted = true;
        camera.video.playsInline = true;
        camera.canvas = document.createElement('canvas');
        camera.ctx = camera.canvas.getContext('2d', { willReadFrequently: true });
      }
      camera.video.srcObject = stream;
      const played = camera.video.play();
      if (played && played.catch) played.catch(e => trace('java: the camera picture does not play (' + e + ')'));
      camera.state = 'live';
      camera.ready = null;
      pump(generation);
      countCameras(); // labels and devices show up once permission is given
      trace('camera: started (' + (track.label || 'a camera') + ')');
    }, error => {
      if (generation !== camera.generation) return;
      const name = error && error.name;
      fallBackToPattern(name === 'NotAllowedError' ? 'the camera was refused'
                        : name === 'NotFoundError' || name === 'OverconstrainedError' ? 'no camera here'
                        : 'the camera cannot start (' + error + ')');
    });
  }

  function cameraStop() {
    ++camera.generation;
    stopStream();
    camera.state = 'off';
    camera.ready = null;
    camera.width = camera.height = 0;
  }

  function cameraSwitch() {
    if (camera.state !== 'live' && camera.state !== 'asking') return false;
    camera.facing = camera.facing === 'user' ? 'environment' : 'user';
    stopStream();
    cameraStart();
    return true;
  }

  // The front camera is the one facing the player; a computer's camera that
  // says nothing faces the player too.
  function isFront() {
    const track = camera.stream && camera.stream.getVideoTracks()[0];
    const settings = track && track.getSettings ? track.getSettings() : {};
    if (settings.facingMode) return settings.facingMode === 'user';
    return camera.facing === 'user';
  }

  // The newest frame, turned a quarter so that the game's own quarter turn
  // (made for a phone's sensor) shows it upright: counter-clockwise for a
  // back camera, clockwise for a front one (whose picture the game also
  // mirrors, so the player sees themselves as in a mirror).
  //
  // Frames are read off the video beside the game's frames, at most as
  // often as the game polls, by an asynchronous copy (no wait for the GPU on
  // the page's thread) where the browser has one, else through a canvas.
  // `camera.ready` holds the latest turned frame for the game's poll.
  const kPollMs = 1000 / 12;
  function pump(generation) {
    if (generation !== camera.generation || camera.state !== 'live') return;
    const again = () => setTimeout(() => pump(generation), kPollMs);
    const v = camera.video;
    if (!v || v.readyState < 2 || !v.videoWidth) { again(); return; }
    const front = isFront();
    if (camera.copyWorks !== false && typeof VideoFrame === 'function') {
      let frame;
      try {
        frame = new VideoFrame(v);
      } catch (e) {
        camera.copyWorks = false;
        again();
        return;
      }
      const w = frame.displayWidth, h = frame.displayHeight;
      const bytes = new Uint8Array(w * h * 4);
      frame.copyTo(bytes, { format: 'RGBA', rect: { x: 0, y: 0, width: w, height: h } }).then(() => {
        frame.close();
        camera.copyWorks = true;
        if (generation === camera.generation) turn(new Uint32Array(bytes.buffer), w, h, front);
        again();
      }, () => {
        frame.close();
        camera.copyWorks = false; // e.g. no RGBA conversion: the canvas then
        again();
      });
      return;
    }
    const c = camera.canvas, ctx = camera.ctx;
    const scale = Math.min(1, kCameraSide / Math.max(v.videoWidth, v.videoHeight));
    const w = Math.max(1, Math.round(v.videoWidth * scale)), h = Math.max(1, Math.round(v.videoHeight * scale));
    if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
    ctx.drawImage(v, 0, 0, w, h);
    turn(new Uint32Array(ctx.getImageData(0, 0, w, h).data.buffer), w, h, front);
    again();
  }

  // Turns `pixels` (w x h) a quarter into camera.ready, sampling down to at
  // most kCameraSide on the long side.
  function turn(pixels, w, h, front) {
    const step = Math.max(1, Math.ceil(Math.max(w, h) / kCameraSide));
    const sw = Math.floor(w / step), sh = Math.floor(h / step);
    // The turned frame is sh wide and sw high.
    if (!camera.ready || camera.ready.length !== sw * sh) camera.ready = new Uint32Array(sw * sh);
    const out = camera.ready;
    for (let y = 0; y < sh; ++y) {
      const row = y * step * w;
      for (let x = 0; x < sw; ++x) {
        const p = pixels[row + x * step];
        // clockwise: (x, y) -> (sh - 1 - y, x); counter-clockwise: (y, sw - 1 - x)
        if (front) out[x * sh + (sh - 1 - y)] = p;
        else out[(sw - 1 - x) * sh + y] = p;
      }
    }
    camera.readyWidth = sh;
    camera.readyHeight = sw;
  }

  // The latest turned frame's size into camera.width and camera.height;
  // false while there is none.
  function cameraGrab() {
    if (camera.state !== 'live' || !camera.ready) return false;
    camera.width = camera.readyWidth;
    camera.height = camera.readyHeight;
    return true;
  }

  // Copies the frame grabbed last into the game's memory at `pointer`
  // (width x height RGBA pixels, 4-byte aligned).
  function cameraCopy(pointer) {
    HEAPU32.set(camera.ready, pointer >> 2);
  }

  // The saves (settings, paintings, the last photo) could not be written to
  // the browser's storage: the game keeps them and tries again at the next
  // change; the player hears of it once, not at every change.
  let toldRefusal = false;
  Module.zbStorageRefused = error => {
    if (toldRefusal) return;
    toldRefusal = true;
    tell(storeRefusal(error).replace('photos', 'your paintings and photos') +
         '\nThey stay until this page is closed.');
  };

  // The game ended at the player's wish: the page says goodbye.
  function left() {
    setTimeout(() => {
      const message = document.getElementById('message');
      if (!message) return;
      message.textContent = 'Bye! Tap to play again.';
      const again = () => location.reload();
      message.addEventListener('click', again, { once: true });
      document.addEventListener('touchend', again, { once: true });
    }, 300);
  }

  return {
    left,
    openGallery, savePhoto, share, mail, openLink, storedPhotos,
    cameraStart, cameraStop, cameraSwitch, cameraGrab, cameraCopy, camera,
    cameraIsFront: isFront,
  };
})();
