// Reads a PNG (8-bit greyscale, RGB or RGBA, not interlaced) into RGBA rows,
// for probing screenshots.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG files');
      colourType = body[9];
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 6: 4 }[colourType];
  if (!channels) throw new Error(`PNG colour type ${colourType} is not read here`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      if (channels === 1) pixels.set([row[x], row[x], row[x], 255], o);
      else if (channels === 3) pixels.set([row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255], o);
      else pixels.set(row.subarray(x * 4, x * 4 + 4), o);
    }
    previous = row;
  }
  return { width, height, pixels };
}

// The pixel at (x, y) from the top left, as [r, g, b, a].
export function pixelAt(image, x, y) {
  const o = (Math.round(y) * image.width + Math.round(x)) * 4;
  return Array.from(image.pixels.subarray(o, o + 4));
}

// Mean of |a - b| over the colour channels of two images of one size (0..255).
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('images differ in size');
  let sum = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    for (let c = 0; c < 3; ++c) sum += Math.abs(a.pixels[i + c] - b.pixels[i + c]);
  return sum / (a.width * a.height * 3);
}

// Mean colour of a rectangle (top-left origin).
export function meanColour(image, x, y, w, h) {
  const sum = [0, 0, 0];
  for (let j = y; j < y + h; ++j)
    for (let i = x; i < x + w; ++i) {
      const p = pixelAt(image, i, j);
      for (let c = 0; c < 3; ++c) sum[c] += p[c];
    }
  return sum.map(s => s / (w * h));
}
