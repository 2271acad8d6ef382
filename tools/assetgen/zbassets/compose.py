"""A small compositor that assembles characters from the package files.

It reads the atlases, pictures and property lists exactly as the game
would use them (garment placement, frame registration, drawing order) and
draws a character with garments into a 768 x 1024 design picture. The
contact sheet and the tests use it to see that parts and garments line up.
"""

import os

import numpy as np
from PIL import Image

from . import gamedata, plist

DESIGN = (768, 1024)


def over(dst, src, x, y, opacity=1.0):
    """Composites straight-alpha src over dst with src's top-left at (x, y)."""
    x, y = int(round(x)), int(round(y))
    h, w = src.shape[:2]
    H, W = dst.shape[:2]
    x0, y0, x1, y1 = max(0, x), max(0, y), min(W, x + w), min(H, y + h)
    if x0 >= x1 or y0 >= y1:
        return
    s = src[y0 - y:y1 - y, x0 - x:x1 - x].astype(np.float32) / 255.0
    d = dst[y0:y1, x0:x1].astype(np.float32) / 255.0
    sa = s[:, :, 3:4] * opacity
    da = d[:, :, 3:4]
    oa = sa + da * (1 - sa)
    rgb = (s[:, :, :3] * sa + d[:, :, :3] * da * (1 - sa)) / np.maximum(oa, 1e-6)
    out = np.concatenate([rgb, oa], axis=2)
    dst[y0:y1, x0:x1] = np.clip(out * 255.0 + 0.5, 0, 255).astype(np.uint8)


class Package:
    """Read access to a generated package."""

    def __init__(self, root):
        self.root = root
        self._images = {}
        self._frames = {}

    def image(self, rel):
        if rel not in self._images:
            img = Image.open(os.path.join(self.root, rel)).convert("RGBA")
            self._images[rel] = np.array(img)
        return self._images[rel]

    def load_atlas(self, rel):
        doc = plist.load(os.path.join(self.root, rel))
        tex = self.image(os.path.join(os.path.dirname(rel), doc["texture"]))
        for name, f in doc["frames"].items():
            x, y, w, h = (int(f[k]) for k in ("x", "y", "w", "h"))
            self._frames[name] = (tex[y:y + h, x:x + w], float(f["offsetX"]),
                                  float(f["offsetY"]), int(f["sourceW"]), int(f["sourceH"]))

    def frame(self, name):
        return self._frames[name]

    def garments(self, character):
        doc = plist.load(os.path.join(self.root, gamedata.PROPERTY_LIST[character]))
        return [(k, doc[k]) for k in doc["displayIndex"]]


def _gaze_pose(character, node, point):
    """Gaze following of a dragged garment at `point`: (pupil shift, eye shift,
    rotation by factor) in design points and degrees clockwise."""
    import math
    dx, dy = point[0] - node[0], point[1] - node[1]
    a = math.asin(dx / math.hypot(dx, dy)) if (dx or dy) else 0.0
    t = a / 3.14
    return (dx / 50.0, dy / 50.0), (dx / 100.0, dy / 100.0), {22: -22 * t, 20: -20 * t, 12: -12 * t}


def draw_character(pkg, character, expression=None, n=1, worn=(), canvas=None,
                   node=None, hidden_underwear=(), gaze=None):
    """Draws a character (and worn garment dictionaries, in wearing order)
    into a design picture; returns it. `gaze` is the design point of a
    dragged garment the character looks at: the eyes shift and the head
    parts and the garments of the tilting slots turn as the game turns them."""
    if canvas is None:
        canvas = np.zeros((DESIGN[1], DESIGN[0], 4), dtype=np.uint8)
    nx, ny = node or gamedata.NODE_POSITION[character]
    H = canvas.shape[0]
    for a in gamedata.ATLASES[character]:
        pkg.load_atlas(a)
    expression = expression or gamedata.INITIAL_EXPRESSION[character]

    pupil, eye, rot = _gaze_pose(character, (nx, ny), gaze) if gaze else ((0, 0), (0, 0), {})
    tilt = gamedata.TILT_SLOTS[character]

    def put_centre(img, cx, cy, angle=0.0, pivot=(0.0, 0.0)):
        """Centre in node coordinates (y up); turned `angle` degrees
        clockwise about `pivot` (node coordinates)."""
        if not angle:
            over(canvas, img, nx + cx - img.shape[1] / 2.0, H - (ny + cy) - img.shape[0] / 2.0)
            return
        layer = np.zeros_like(canvas)
        over(layer, img, nx + cx - img.shape[1] / 2.0, H - (ny + cy) - img.shape[0] / 2.0)
        turned = Image.fromarray(layer).rotate(-angle, resample=Image.BICUBIC,
                                                center=(nx + pivot[0], H - (ny + pivot[1])))
        over(canvas, np.array(turned), 0, 0)

    def garment(d):
        img = pkg.image(d["kind"])
        pos = (float(d["pos"]["x"]), float(d["pos"]["y"]))
        m = int(d["mask"])
        angle = 0.0
        for s in sorted(tilt):
            if m & (1 << s) and rot:
                angle = rot[tilt[s]]
        put_centre(img, pos[0], pos[1] - 110, angle, pos)

    hide = set(hidden_underwear)
    for d in worn:
        m = int(d["mask"])
        if m & 0x20:
            hide.add(1)
        if m & 0x40:
            hide.add(2)
    behind = sorted([d for d in worn if int(d["layerIndex"]) < 0], key=lambda d: int(d["layerIndex"]))
    front = sorted([d for d in worn if int(d["layerIndex"]) >= 0], key=lambda d: int(d["layerIndex"]))
    for d in behind:
        garment(d)
    animated = gamedata.ANIMATED_PARTS[character]
    for item in gamedata.DRAWING_ORDER[character]:
        if item == "shadow":
            put_centre(pkg.image(gamedata.SHADOW_PICTURE), *gamedata.SHADOW_POSITION[character])
        elif item == "body":
            put_centre(pkg.image(gamedata.BODY_PICTURE[character]), *gamedata.BODY_POSITION[character])
        elif item == "base":
            put_centre(pkg.image(gamedata.BASE_PICTURE[character]), 0, -110, rot.get(20, 0.0))
        elif item == "underwear1":
            if 1 not in hide:
                put_centre(pkg.image(gamedata.UNDERWEAR1_PICTURE[character]),
                           *gamedata.UNDERWEAR1_POSITION[character])
        elif item == "underwear2":
            if 2 not in hide:
                put_centre(pkg.image(gamedata.UNDERWEAR2_PICTURE[character]),
                           *gamedata.UNDERWEAR2_POSITION[character])
        else:
            if item in animated:
                name = gamedata.ani_texture_name(expression, item, n)
            else:
                name = gamedata.ani_texture_name(gamedata.INITIAL_EXPRESSION[character], item, 1)
            img, ox, oy, _, _ = pkg.frame(name)
            # the sprite's position: the origin, or the gaze shift of the eyes
            shift = pupil if item.startswith("yanzhu") else eye if item[:5] in ("yanpi", "yanba") else (0, 0)
            f = gamedata.GAZE_ROTATION[character].get(item)
            put_centre(img, ox + shift[0], oy + shift[1], rot.get(f, 0.0) if f else 0.0, shift)
    for d in front:
        garment(d)
    return canvas


def draw_scene_file(pkg, rel):
    """Draws a scene file's pictures at their resting places (timelines not
    applied): a preview of a menu screen."""
    import xml.etree.ElementTree as ET
    root = ET.parse(os.path.join(pkg.root, rel)).getroot()
    canvas = np.zeros((DESIGN[1], DESIGN[0], 4), dtype=np.uint8)
    node = [c for c in root if c.tag != "timeline"][0]

    def walk(el, ox, oy):
        x, y = (float(v) for v in el.get("position", "0,0").split(","))
        x, y = ox + x, oy + y
        pic = el.get("picture") if el.tag == "sprite" else el.get("normal") if el.tag == "menuitem" else None
        if pic:
            img = pkg.image(pic)
            ax, ay = (float(v) for v in el.get("anchor", "0.5,0.5").split(","))
            over(canvas, img, x - ax * img.shape[1], DESIGN[1] - y - (1 - ay) * img.shape[0])
        for c in el:
            walk(c, x, y)
    walk(node, 0, 0)
    return canvas
