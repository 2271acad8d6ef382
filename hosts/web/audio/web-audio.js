// The engine's audio, page half: one music channel and any number of
// effects on a Web Audio context. The browser decodes the package's MP3 and
// WAV files (read from the page's file system) once per file.
//
// Browsers keep a new audio context suspended until the player first
// touches the page; the first touch, click or key resumes it. Music asked
// for before then starts then; effects asked for before then are dropped.
// The context is suspended while the page is hidden.
'use strict';

Module.zbAudio = (function () {
  const Context = window.AudioContext || window.webkitAudioContext;
  let ctx = null, musicGain = null, effectsGain = null;
  let unlocked = false;
  const buffers = new Map(); // path -> Promise of an AudioBuffer (null when it cannot decode)

  function trace(line) {
    if (Module._zb_web_trace) Module.ccall('zb_web_trace', null, ['string'], [line]);
    else console.warn(line);
  }

  function context() {
    if (ctx || !Context) return ctx;
    try {
      ctx = new Context();
    } catch (e) {
      trace('audio: the browser gives no audio context (' + e + '); the game is silent');
      return null;
    }
    musicGain = ctx.createGain();
    musicGain.connect(ctx.destination);
    effectsGain = ctx.createGain();
    effectsGain.connect(ctx.destination);
    return ctx;
  }

  function unlock() {
    const c = context();
    if (!c || unlocked) return;
    if (document.hidden) return;
    c.resume().then(() => {
      if (unlocked) return;
      unlocked = true;
      for (const type of unlockEvents) document.removeEventListener(type, unlock, true);
      trace('audio: started by the first touch');
    }, e => trace('audio: the browser keeps the sound off (' + e + ')'));
  }
  const unlockEvents = ['pointerdown', 'touchend', 'mousedown', 'keydown'];
  for (const type of unlockEvents) document.addEventListener(type, unlock, true);

  document.addEventListener('visibilitychange', () => {
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (unlocked) ctx.resume();
  });

  function decode(path) {
    if (buffers.has(path)) return buffers.get(path);
    const c = context();
    let promise;
    if (!c) {
      promise = Promise.resolve(null);
    } else {
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        trace('audio: cannot load \'' + path + '\': ' + e);
        promise = Promise.resolve(null);
      }
      if (bytes) {
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        promise = new Promise(resolve => c.decodeAudioData(copy, resolve, e => {
          trace('audio: cannot decode \'' + path + '\': ' + (e && e.message || e));
          resolve(null);
        }));
      }
    }
    buffers.set(path, promise);
    return promise;
  }

  // A source for `buffer` into `gain`, started at `offset` seconds.
  function start(buffer, gain, loop, offset) {
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(gain);
    source.start(0, loop ? offset % buffer.duration : Math.min(offset, buffer.duration));
    return source;
  }

  // ---- music ----------------------------------------------------------------
  // state: 'stopped', 'playing', 'paused'. `generation` tells a decode that
  // finished late whether its request still stands.
  const music = { path: '', loop: false, state: 'stopped', source: null, buffer: null,
                  startedAt: 0, offset: 0, generation: 0 };

  function musicStop() {
    if (music.source) {
      music.source.onended = null;
      try { music.source.stop(); } catch (e) { /* not started */ }
    }
    music.source = null;
  }
  function musicStart() {
    if (!music.buffer || music.state !== 'playing') return;
    musicStop();
    music.source = start(music.buffer, musicGain, music.loop, music.offset);
    music.startedAt = ctx.currentTime - music.offset;
    const source = music.source;
    source.onended = () => {
      if (music.source === source && !music.loop) { music.source = null; music.state = 'stopped'; }
    };
  }
  function musicPosition() {
    return music.source ? ctx.currentTime - music.startedAt : music.offset;
  }

  function playMusic(path, loop) {
    musicStop();
    const generation = ++music.generation;
    Object.assign(music, { path, loop, state: 'playing', buffer: null, offset: 0 });
    decode(path).then(buffer => {
      if (generation !== music.generation || !buffer) return;
      music.buffer = buffer;
      musicStart();
    });
  }
  function stopMusic(release) {
    musicStop();
    ++music.generation;
    music.state = 'stopped';
    music.offset = 0;
    if (release && music.path) { buffers.delete(music.path); music.buffer = null; }
  }
  function pauseMusic() {
    if (music.state !== 'playing') return;
    music.offset = musicPosition();
    musicStop();
    music.state = 'paused';
  }
  function resumeMusic() {
    if (music.state !== 'paused') return;
    music.state = 'playing';
    musicStart();
  }
  function rewindMusic() {
    music.offset = 0;
    if (music.state === 'playing') musicStart();
  }
  function setMusicVolume(v) { if (context()) musicGain.gain.value = v; }

  // ---- effects ------------------------------------------------------------
  const effects = new Map(); // id -> { path, source, buffer, loop, startedAt, offset, paused }

  function playEffect(id, path, loop, volume) {
    const c = context();
    if (!c || !unlocked || c.state !== 'running') return; // before the first touch
    effectsGain.gain.value = volume;
    const effect = { path, source: null, buffer: null, loop, startedAt: 0, offset: 0, paused: false };
    effects.set(id, effect);
    decode(path).then(buffer => {
      if (effects.get(id) !== effect || !buffer) return;
      effect.buffer = buffer;
      if (!effect.paused) effectStart(id, effect);
    });
  }
  function effectStart(id, effect) {
    effect.source = start(effect.buffer, effectsGain, effect.loop, effect.offset);
    effect.startedAt = ctx.currentTime - effect.offset;
    const source = effect.source;
    source.onended = () => { if (effect.source === source) effects.delete(id); };
  }
  function effectHalt(effect) {
    if (!effect.source) return;
    effect.source.onended = null;
    try { effect.source.stop(); } catch (e) { /* not started */ }
    effect.source = null;
  }
  function stopEffect(id) {
    const effect = effects.get(id);
    if (!effect) return;
    effectHalt(effect);
    effects.delete(id);
  }
  function pauseEffect(id) {
    const effect = effects.get(id);
    if (!effect || effect.paused) return;
    effect.paused = true;
    if (effect.source) effect.offset = ctx.currentTime - effect.startedAt;
    effectHalt(effect);
  }
  function resumeEffect(id) {
    const effect = effects.get(id);
    if (!effect || !effect.paused) return;
    effect.paused = false;
    if (effect.buffer) effectStart(id, effect);
  }
  function stopAllEffects() { for (const id of [...effects.keys()]) stopEffect(id); }
  function setEffectsVolume(v) { if (context()) effectsGain.gain.value = v; }

  function preload(path) { decode(path); }
  function unload(path) {
    // (no destructuring in for-of: the build's minifier drops it)
    effects.forEach((effect, id) => { if (effect.path === path) stopEffect(id); });
    buffers.delete(path);
  }

  context();
  return {
    playMusic, stopMusic, pauseMusic, resumeMusic, rewindMusic, setMusicVolume,
    playEffect, stopEffect, pauseEffect, resumeEffect, stopAllEffects, setEffectsVolume,
    preload, unload,
    // For tests: the context's state ('suspended', 'running', ...), the music.
    state: () => (ctx ? ctx.state : 'none'),
    music: () => ({ path: music.path, state: music.state, sounding: !!music.source }),
    effectsPlaying: () => [...effects.values()].filter(e => e.source).length,
  };
})();
