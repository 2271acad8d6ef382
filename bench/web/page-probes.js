// Probes of the browser benchmark, a page script for the game's page and
// the peer's alike.
'use strict';

// Both pages: the bound framebuffer's pixels (bottom row first) as base64.
function zbReadFramebuffer(gl) {
  const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
  const data = new Uint8Array(w * h * 4);
  gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, data);
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000)
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  return { width: w, height: h, base64: btoa(text) };
}

// Both pages: runs `draw` once with every WebGL call counted, by name.
function zbCountWebGLCalls(draw) {
  const counts = {};
  const prototypes = [WebGLRenderingContext.prototype];
  if (window.WebGL2RenderingContext) prototypes.push(WebGL2RenderingContext.prototype);
  const saved = [];
  for (const P of prototypes)
    for (const name of Object.getOwnPropertyNames(P)) {
      const d = Object.getOwnPropertyDescriptor(P, name);
      if (typeof d.value !== 'function' || name === 'constructor') continue;
      const f = d.value;
      saved.push([P, name, f]);
      P[name] = function (...args) {
        counts[name] = (counts[name] || 0) + 1;
        return f.apply(this, args);
      };
    }
  try {
    draw();
  } finally {
    for (const [P, name, f] of saved) P[name] = f;
  }
  return counts;
}
