"""Sprite-frame atlases (docs/formats.md, "Sprite-frame atlases").

A frame is a trimmed picture plus the untrimmed size and the offset of the
trimmed rectangle's centre from the untrimmed centre (points, y up).
Identical trimmed pictures are stored once; every frame name that shows
the same picture points at the same rectangle. Frames are never rotated.
"""

import hashlib
import os

import numpy as np

from . import canvas, plist

PAD = 2


class Frame:
    """One trimmed picture registered in an untrimmed source rectangle."""

    __slots__ = ("image", "offset", "source")

    def __init__(self, image, offset, source):
        self.image = image          # straight RGBA array, trimmed
        self.offset = offset        # (x, y) points, y up
        self.source = source        # (w, h) untrimmed size


def trim(rgba, origin_px, source):
    """Trims a picture drawn with the untrimmed centre at pixel `origin_px`
    (x, y in the picture, y down) to its alpha bounding box."""
    box = canvas.alpha_bbox(rgba)
    if box is None:
        box = (0, 0, 1, 1)
        rgba = np.zeros((1, 1, 4), dtype=np.uint8)
        return Frame(rgba, (0.0, 0.0), source)
    x0, y0, x1, y1 = box
    img = rgba[y0:y1, x0:x1].copy()
    cx = (x0 + x1) / 2.0 - origin_px[0]
    cy = origin_px[1] - (y0 + y1) / 2.0
    return Frame(img, (cx, cy), source)


def _pack(sizes, width):
    """Shelf packing: returns positions and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        w += PAD
        h += PAD
        if x + w > width:
            x = 0
            y += shelf
            shelf = 0
        pos[i] = (x, y)
        x += w
        shelf = max(shelf, h)
    return pos, y + shelf


def build(frames_by_name, texture_name):
    """Packs named frames. Returns (texture RGBA, plist text)."""
    unique = {}
    keys = []
    for name in sorted(frames_by_name):
        fr = frames_by_name[name]
        digest = hashlib.sha1(fr.image.tobytes() + repr(fr.image.shape).encode()).hexdigest()
        if digest not in unique:
            unique[digest] = fr.image
            keys.append(digest)
    sizes = [(unique[k].shape[1], unique[k].shape[0]) for k in keys]
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max(w for w, _ in sizes) + PAD
    width = 256
    while width * width < area * 1.15 or width < widest:
        width *= 2
    pos, height = _pack(sizes, width)
    # power-of-two textures suit every OpenGL ES 2.0 driver
    h2 = 4
    while h2 < height:
        h2 *= 2
    height = h2
    tex = np.zeros((height, width, 4), dtype=np.uint8)
    rects = {}
    for k, (x, y) in zip(keys, pos):
        img = unique[k]
        h, w = img.shape[:2]
        tex[y:y + h, x:x + w] = img
        rects[k] = (x, y, w, h)
    frames = {}
    for name in sorted(frames_by_name):
        fr = frames_by_name[name]
        digest = hashlib.sha1(fr.image.tobytes() + repr(fr.image.shape).encode()).hexdigest()
        x, y, w, h = rects[digest]
        frames[name] = {
            "x": x, "y": y, "w": w, "h": h,
            "offsetX": float(fr.offset[0]), "offsetY": float(fr.offset[1]),
            "sourceW": int(fr.source[0]), "sourceH": int(fr.source[1]),
        }
    doc = {"texture": os.path.basename(texture_name), "frames": frames}
    return tex, plist.dumps(doc), len(keys)


def write(pkg, plist_path, frames_by_name):
    """Writes `<name>.plist` and `<name>.png` beside it; returns the number of
    distinct rectangles."""
    png_path = plist_path[:-len(".plist")] + ".png"
    tex, text, count = build(frames_by_name, png_path)
    pkg.write_png(png_path, tex)
    pkg.write_text(plist_path, text)
    return count
