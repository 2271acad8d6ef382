// The peer of the browser benchmark, a page script beside pixi.min.js: draws
// recorded frames of the game (the renderer's quads with their pictures,
// blending and sampling) as PixiJS sprites, as a careful PixiJS programmer
// would: every frame's scene built once and kept (its batches are built once
// too), pictures premultiplied, nearest sampling where the game samples
// nearest, blending off where the game draws opaque pieces (when asked), and
// as many pictures a batch as asked (its batch shader picks one per pixel; on
// a software rasterizer fewer can be faster), on a context without depth and
// stencil buffers when asked.
'use strict';
window.zbPeer = {
  // options: { units, webgl (1 or 2), opaqueNone, lean (a context without
  // depth and stencil buffers), pieces (our mesh pieces replayed one sprite
  // each instead of each picture once) }
  async setup(captures, assetUrl, options) {
    const getParameter = WebGLRenderingContext.prototype.getParameter;
    const limit = function (name) {
      const v = getParameter.call(this, name);
      return name === this.MAX_TEXTURE_IMAGE_UNITS ? Math.min(v, options.units) : v;
    };
    WebGLRenderingContext.prototype.getParameter = limit;
    if (window.WebGL2RenderingContext) {
      const getParameter2 = WebGL2RenderingContext.prototype.getParameter;
      WebGL2RenderingContext.prototype.getParameter = function (name) {
        const v = getParameter2.call(this, name);
        return name === this.MAX_TEXTURE_IMAGE_UNITS ? Math.min(v, options.units) : v;
      };
    }
    const frame = captures[0].frame;
    const app = new PIXI.Application();
    const settings = { width: frame[0], height: frame[1], preference: 'webgl', antialias: false,
                       background: 0x000000, autoStart: false, resolution: 1,
                       preferWebGLVersion: options.webgl };
    if (options.lean) {
      // A context of one's own without the depth and stencil buffers PixiJS
      // asks for (nothing here is masked): less to clear every frame.
      const canvas = document.createElement('canvas');
      canvas.width = frame[0];
      canvas.height = frame[1];
      settings.canvas = canvas;
      settings.context = canvas.getContext(options.webgl === 2 ? 'webgl2' : 'webgl',
        { alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: true });
    }
    await app.init(settings);
    document.body.appendChild(app.canvas);
    const paths = new Set();
    for (const c of captures) for (const b of c.batches) if (b.texture) paths.add(b.texture);
    const sources = {};
    for (const p of paths) sources[p] = (await PIXI.Assets.load(assetUrl + p)).source;
    for (const c of captures)
      for (const b of c.batches)
        if (b.texture && b.nearest) sources[b.texture].scaleMode = 'nearest';
    // One texture per picture rectangle, shared by every frame.
    const textures = new Map();
    const textureOf = (path, x, y, w, h) => {
      const key = `${path}|${x}|${y}|${w}|${h}`;
      let t = textures.get(key);
      if (!t) {
        t = new PIXI.Texture({ source: sources[path], frame: new PIXI.Rectangle(x, y, w, h) });
        textures.set(key, t);
      }
      return t;
    };
    const height = frame[1];
    const X = v => v[0], Y = v => height - v[1];
    // One copy a quad; with `pieces` off, the parts of one picture drawn in
    // one place (the game draws an upright picture as a mesh of its visible
    // texels, its opaque inside unblended) are joined back into one sprite,
    // its frame the box of the parts, blended when any part was: the picture
    // as a PixiJS programmer draws it, trimmed, as the native SDL peer does.
    const copiesOf = capture => {
      const copies = [];
      for (const b of capture.batches) {
        if (b.framebuffer !== 0 || b.culled) continue;
        const [tw, th] = b.texture ? b.textureSize : [1, 1];
        // GL_ONE as the destination factor adds; (GL_ONE, GL_ZERO) is an opaque piece.
        const blend = b.blend[1] === 1 ? 'add' : (b.blend[1] === 0 ? 'opaque' : 'normal');
        for (const q of b.quads) {
          const [bl, br, tl, tr] = q;
          const u0 = Math.min(bl[6], br[6], tl[6], tr[6]) * tw, u1 = Math.max(bl[6], br[6], tl[6], tr[6]) * tw;
          const v0 = Math.min(bl[7], br[7], tl[7], tr[7]) * th, v1 = Math.max(bl[7], br[7], tl[7], tr[7]) * th;
          const copy = { texture: b.texture, blend, colour: tl.slice(2, 6).join(','), quad: q, tw, th,
                         box: [u0, v0, u1, v1], parts: [[u0, v0, u1, v1]] };
          const upright = tl[1] === tr[1] && bl[1] === br[1] && tl[0] === bl[0] && tr[0] === br[0] &&
                          tl[6] !== tr[6] && tl[7] !== bl[7];
          if (b.texture && upright) {
            // Pixels per texel and where texel 0 falls, along each axis.
            const sx = (X(tr) - X(tl)) / ((tr[6] - tl[6]) * tw), sy = (Y(bl) - Y(tl)) / ((bl[7] - tl[7]) * th);
            copy.map = [sx, X(tl) - tl[6] * tw * sx, sy, Y(tl) - tl[7] * th * sy];
          }
          const last = copies[copies.length - 1];
          if (!options.pieces && last && join(last, copy)) continue;
          copies.push(copy);
        }
      }
      return copies;
    };
    // One texel-to-pixel map: the next part's corners land, by either map,
    // within a hundredth of a pixel of each other (a part one texel wide
    // tells its scale only roughly).
    const sameMap = (a, b, box) => {
      const [u0, v0, u1, v1] = box;
      return [u0, u1].every(u => Math.abs(a[0] * u + a[1] - (b[0] * u + b[1])) < 0.01) &&
             [v0, v1].every(v => Math.abs(a[2] * v + a[3] - (b[2] * v + b[3])) < 0.01);
    };
    const join = (last, next) => {
      if (!last.map || !next.map || last.texture !== next.texture || last.colour !== next.colour ||
          (last.blend === 'add') !== (next.blend === 'add') || !sameMap(last.map, next.map, next.box))
        return false;
      const [a0, b0, a1, b1] = next.box;
      if (last.parts.some(([p0, q0, p1, q1]) => p0 < a1 && a0 < p1 && q0 < b1 && b0 < q1))
        return false; // overlapping: two pictures
      last.parts.push(next.box);
      last.box = [Math.min(last.box[0], a0), Math.min(last.box[1], b0),
                  Math.max(last.box[2], a1), Math.max(last.box[3], b1)];
      if (next.blend !== last.blend) last.blend = 'normal';
      // Opaque parts that do not tile their box leave texels between them
      // that must not be copied over what is beneath.
      const area = ([p0, q0, p1, q1]) => (p1 - p0) * (q1 - q0);
      if (last.blend === 'opaque' && last.parts.reduce((n, p) => n + area(p), 0) < area(last.box) - 1e-3)
        last.blend = 'normal';
      return true;
    };
    let sprites = 0, skipped = 0;
    for (const c of captures)
      for (const b of c.batches)
        if (b.framebuffer !== 0 || b.culled) skipped += b.quads.length;
    this.scenes = captures.map(capture => {
      const scene = new PIXI.Container();
      for (const copy of copiesOf(capture)) {
        const { texture, quad, tw, th, box } = copy;
        const [bl, , tl, tr] = quad;
        const w = Math.max(1e-3, box[2] - box[0]), h = Math.max(1e-3, box[3] - box[1]);
        const sprite = new PIXI.Sprite(texture ? textureOf(texture, box[0], box[1], w, h) : PIXI.Texture.WHITE);
        if (copy.map) {
          const [sx, ox, sy, oy] = copy.map;
          sprite.setFromMatrix(new PIXI.Matrix(sx, 0, 0, sy, ox + box[0] * sx, oy + box[1] * sy));
        } else {
          const sw = texture ? w : 1, sh = texture ? h : 1;
          // Local (0,0) is the picture's top left: it goes to the quad's top left.
          sprite.setFromMatrix(new PIXI.Matrix((X(tr) - X(tl)) / sw, (Y(tr) - Y(tl)) / sw,
                                               (X(bl) - X(tl)) / sh, (Y(bl) - Y(tl)) / sh,
                                               X(tl), Y(tl)));
        }
        const a = tl[5];
        sprite.alpha = a / 255;
        if (a > 0)
          sprite.tint = (Math.round(tl[2] * 255 / a) << 16) | (Math.round(tl[3] * 255 / a) << 8) |
                        Math.round(tl[4] * 255 / a);
        sprite.blendMode = copy.blend === 'opaque' ? (options.opaqueNone ? 'none' : 'normal') : copy.blend;
        scene.addChild(sprite);
        ++sprites;
      }
      return scene;
    });
    this.app = app;
    this.gl = app.renderer.gl;
    this.next = 0;
    // A frame that shows what the one before it showed (the same quads
    // with the same pictures) need not be drawn by a program that renders
    // on demand; they are drawn in turn, the first after the last.
    const key = c => JSON.stringify(c.batches);
    this.unchanged = captures.map((c, i) => key(c) === key(captures[(i + captures.length - 1) % captures.length]));
    // Every scene drawn once: its batches are built before anything is timed.
    for (const scene of this.scenes) app.renderer.render(scene);
    return { sprites: sprites / captures.length, skipped: skipped / captures.length,
             version: this.gl instanceof WebGLRenderingContext ? 1 : 2 };
  },

  // Draws `count` frames, the recorded ones in turn, each waited for as the
  // game's are (a one-pixel read); per frame [until submitted, until drawn] ms.
  // `onDemand` leaves out a frame that shows what the one before it did, as
  // a program that renders on demand would (the canvas keeps the last one).
  frames(count, onDemand) {
    const gl = this.gl, pixel = new Uint8Array(4), times = [];
    for (let i = 0; i < count; ++i) {
      const index = this.next;
      const scene = this.scenes[index];
      this.next = (this.next + 1) % this.scenes.length;
      const t0 = performance.now();
      if (!(onDemand && this.unchanged[index] && this.drawn !== undefined)) this.app.renderer.render(scene);
      this.drawn = index;
      const submitted = performance.now();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push([submitted - t0, performance.now() - t0]);
    }
    return times;
  },

  // Draws recorded frame `index` and returns the whole framebuffer, rows from
  // the bottom, as base64.
  pixels(index) {
    const gl = this.gl;
    this.app.renderer.render(this.scenes[index]);
    return zbReadFramebuffer(gl);
  },
};
