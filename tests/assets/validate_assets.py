#!/usr/bin/python3
"""Validates a generated asset package against what the game reads.

    /usr/bin/python3 tests/assets/validate_assets.py <build>/assets

Checks, each against the tables of tools/assetgen/zbassets/gamedata.py:
  - every path the game reads exists and decodes (pictures, property lists,
    scene files, MP3 and WAVE sounds, the brush program);
  - every expression frame and palette swatch the game loads is in an
    atlas, with its rectangle inside the texture and one registration size
    per character;
  - every garment property list has 40 garments with every key the game reads,
    the pictures they name, at least a third paintable, and for each
    paintable garment 641 x 641 painting pictures that, shown at "scanf",
    cover the worn picture, and an area map of 410,881 bytes with at least
    three areas;
  - every garment's touch rectangle (placed as the stage places it) lies
    over its worn picture: it holds a good piece of the garment, reaches past
    it by at most TOUCH_SLACK points and lies mostly over the garment, so a
    touch beside a garment never lifts it;
  - wherever two garments a player can wear together overlap on the stage,
    a touch on the one that shows never picks the hidden one (the stage
    picks the first worn garment in `slotHitOrder` whose rectangle holds
    the touch), and two overlapping garments never share a layer;
  - every strip icon, centred on its cell, stays inside the cell's frame;
  - every strip, stacked as the game stacks it (position p adds the cell
    height of garment p but shows garment order[p]), has no two cells
    overlapping;
  - the palette swatches show exactly `paletteColours` (probed pixels);
  - the promotion pictures' play and close buttons lie inside the touch
    areas the game tests;
  - the scene files hold the members, callbacks and timelines the main menu
    and the character selection bind; the particle files every key of
    docs/formats.md;
  - the dress-up additions' pictures and the plain selection cards have their designed sizes, an opaque
    middle and clear corners;
  - the package is smaller than 60 MB.
Exits non-zero and lists every failure.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "assetgen"))

from zbassets import gamedata, plist  # noqa: E402
from zbassets.figures import FIGURES  # noqa: E402
from zbassets.menus import PROMO_CLOSE_FILL, PROMO_PLAY_FILL  # noqa: E402

MAX_PACKAGE_BYTES = 60 * 1000 * 1000
#: The strip's cell pictures are this wide; an icon keeps this far from
#: their edges, inside the drawn frame.
CELL_WIDTH = 150
ICON_INSET = 6
#: How far a touch rectangle may reach past its picture's opaque bounds.
TOUCH_SLACK = 8
#: A touch rectangle holds at least this many of its garment's pixels (or
#: nearly half of a small garment's: one earring of two) ...
TOUCH_PIECE = 1000
#: ... and at most this share of it lies farther than NEAR from the garment
#: (a gown's skirt fills a triangle of its box; the face between earrings
#: fills nearly all of theirs).
TOUCH_EMPTY = 0.45
#: Alpha above which a pixel counts as part of a garment.
OPAQUE = 24
#: Alpha above which a garment hides what lies under it.
COVERS = 128
#: A touch this close to a garment's visible pixels may pick it.
NEAR = 10
#: A hit-order conflict is reported when it spans more than this many
#: pixels and this share of the visible garment it takes touches from
#: (the corners of a rectangle around a round garment stay below it).
HIT_SPECK = 40
HIT_SHARE = 0.10


class Report:
    def __init__(self):
        self.failures = []
        self.checks = 0

    def check(self, ok, message):
        self.checks += 1
        if not ok:
            self.failures.append(message)
        return ok


# ---------------------------------------------------------------------------
# Decoders
# ---------------------------------------------------------------------------

_images = {}


def image(root, rel):
    if rel not in _images:
        with Image.open(os.path.join(root, rel)) as im:
            im.load()
            _images[rel] = (im.format, np.array(im.convert("RGBA")))
    return _images[rel]


def mp3_frames(data):
    """Number of MPEG-1 Layer III 44.1 kHz frames; raises on anything else."""
    if data[:3] == b"ID3":
        raise ValueError("has an ID3 tag")
    bitrates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    i = frames = 0
    while i + 4 <= len(data):
        h = int.from_bytes(data[i:i + 4], "big")
        if h >> 21 != 0x7FF:
            raise ValueError("no frame sync at byte %d" % i)
        version, layer = (h >> 19) & 3, (h >> 17) & 3
        br, sr, pad = (h >> 12) & 15, (h >> 10) & 3, (h >> 9) & 1
        if version != 3 or layer != 1:
            raise ValueError("not MPEG-1 Layer III")
        if sr != 0:
            raise ValueError("not 44.1 kHz")
        if br == 0 or br == 15:
            raise ValueError("bad bitrate")
        i += 144000 * bitrates[br] // 44100 + pad
        frames += 1
    if frames == 0:
        raise ValueError("no frames")
    return frames


def decode(root, rel, rep):
    full = os.path.join(root, rel)
    if not rep.check(os.path.isfile(full), "missing: %s" % rel):
        return
    try:
        ext = os.path.splitext(rel)[1]
        if ext in (".png", ".jpg"):
            fmt, arr = image(root, rel)
            rep.check(fmt == ("PNG" if ext == ".png" else "JPEG"), "%s: is %s" % (rel, fmt))
            rep.check(arr.shape[0] > 0 and arr.shape[1] > 0, "%s: empty picture" % rel)
        elif ext == ".plist":
            plist.load(full)
        elif ext == ".ccbi":
            root_el = ET.parse(full).getroot()
            rep.check(root_el.tag == "scene" and root_el.get("version") == "1", "%s: not a version 1 scene" % rel)
        elif ext == ".mp3":
            with open(full, "rb") as f:
                mp3_frames(f.read())
        elif ext == ".wav":
            with wave.open(full, "rb") as w:
                rep.check(w.getsampwidth() == 2 and w.getnframes() > 0, "%s: not 16-bit PCM" % rel)
        elif ext == ".fsh":
            with open(full, encoding="utf-8") as f:
                f.read()
    except Exception as e:  # every decoder failure is a finding
        rep.check(False, "%s: does not decode (%s)" % (rel, e))


# ---------------------------------------------------------------------------
# Checks
# ---------------------------------------------------------------------------

def load_atlas(root, rel):
    doc = plist.load(os.path.join(root, rel))
    tex_rel = os.path.join(os.path.dirname(rel), doc["texture"])
    return doc, tex_rel


def check_atlases(root, rep):
    for c in gamedata.CHARACTERS:
        frames = {}
        for rel in gamedata.ATLASES[c]:
            if not os.path.isfile(os.path.join(root, rel)):
                continue
            doc, tex_rel = load_atlas(root, rel)
            decode(root, tex_rel, rep)
            if not os.path.isfile(os.path.join(root, tex_rel)):
                continue
            th, tw = image(root, tex_rel)[1].shape[:2]
            for name, f in doc["frames"].items():
                x, y, w, h = (int(f[k]) for k in ("x", "y", "w", "h"))
                rep.check(0 <= x and 0 <= y and x + w <= tw and y + h <= th and w > 0 and h > 0,
                          "%s: frame %s outside its texture" % (rel, name))
                sw, sh = int(f["sourceW"]), int(f["sourceH"])
                ox, oy = float(f["offsetX"]), float(f["offsetY"])
                rep.check(abs(ox) + w / 2.0 <= sw / 2.0 + 0.5 and abs(oy) + h / 2.0 <= sh / 2.0 + 0.5,
                          "%s: frame %s lies outside its source rectangle" % (rel, name))
                frames[name] = (sw, sh)
        missing = [n for n in gamedata.required_frames(c) if n not in frames]
        rep.check(not missing, "%s: %d frames missing, e.g. %s" % (c, len(missing), missing[:3]))
        sizes = {frames[n] for n in gamedata.required_frames(c) if n in frames}
        rep.check(len(sizes) <= 1, "%s: part frames are registered in %d different source sizes" % (c, len(sizes)))
    doc, tex = load_atlas(root, gamedata.PROMPT_ATLAS)
    missing = [n for n in gamedata.PROMPT_FRAMES if n not in doc["frames"]]
    rep.check(not missing, "%s: missing frames %s" % (gamedata.PROMPT_ATLAS, missing))
    decode(root, tex, rep)


def check_palette(root, rep):
    for kind, rel in gamedata.PALETTE_ATLASES.items():
        doc, tex_rel = load_atlas(root, rel)
        decode(root, tex_rel, rep)
        tex = image(root, tex_rel)[1]
        for i, colour in enumerate(gamedata.PALETTE_COLOURS):
            name = gamedata.brush_color_name(kind, i + 1)
            if not rep.check(name in doc["frames"], "%s: missing swatch %s" % (rel, name)):
                continue
            f = doc["frames"][name]
            x, y, w, h = (int(f[k]) for k in ("x", "y", "w", "h"))
            # the untrimmed centre, in texture pixels
            px = int(round(x + w / 2.0 - float(f["offsetX"])))
            py = int(round(y + h / 2.0 + float(f["offsetY"])))
            probe = tex[py - 1:py + 2, px - 1:px + 2]
            ok = probe.shape[:2] == (3, 3) and (probe[:, :, :3] == colour).all() and (probe[:, :, 3] == 255).all()
            rep.check(ok, "%s: swatch %s shows %s at its centre, palette colour is %s"
                      % (rel, name, probe[1, 1].tolist() if probe.size else None, colour))


def check_garments(root, rep):
    all_names = set()
    for c in gamedata.CHARACTERS:
        rel = gamedata.PROPERTY_LIST[c]
        if not os.path.isfile(os.path.join(root, rel)):
            continue
        doc = plist.load(os.path.join(root, rel))
        keys = doc.get("displayIndex")
        if not rep.check(isinstance(keys, list) and len(keys) == gamedata.GARMENTS_PER_CHARACTER,
                         "%s: displayIndex must list %d garments" % (rel, gamedata.GARMENTS_PER_CHARACTER)):
            continue
        rep.check(len(set(keys)) == len(keys), "%s: duplicate garment names" % rel)
        rep.check(not (set(keys) & all_names), "%s: garment names shared with another character" % rel)
        all_names.update(keys)
        paintable = 0
        masks, layers, kinds = [], [], set()
        for gid, name in enumerate(keys):
            d = doc.get(name)
            if not rep.check(isinstance(d, dict), "%s: no dictionary for %s" % (rel, name)):
                continue
            missing = [k for k in gamedata.GARMENT_KEYS if k not in d]
            rep.check(not missing, "%s %s: missing keys %s" % (rel, name, missing))
            if missing:
                continue
            mask, layer, act = int(d["mask"]), int(d["layerIndex"]), int(d["actionindex"])
            masks.append(mask)
            layers.append(layer)
            kinds.add(act)
            rep.check(0 < mask < (1 << 21), "%s %s: mask %d outside slots 0..20" % (rel, name, mask))
            rep.check(act in gamedata.REACTION_KINDS[c], "%s %s: actionindex %d is not a kind %s reacts to" % (rel, name, act, c))
            pos = d["pos"]
            rep.check(isinstance(pos, dict) and re.fullmatch(r"-?\d+", pos.get("x", "")) and re.fullmatch(r"-?\d+", pos.get("y", "")),
                      "%s %s: pos needs integer x and y" % (rel, name))
            for k in ("kind", "icon", "iconBottomFrameIndex"):
                decode(root, d[k], rep)
            for k in ("width", "height", "iconwidth", "iconheight", "iconBottomFrameLength"):
                rep.check(re.fullmatch(r"\d+", d[k]) and int(d[k]) > 0, "%s %s: %s must be a positive integer" % (rel, name, k))
            if os.path.isfile(os.path.join(root, d["kind"])) and re.fullmatch(r"\d+", d["width"]) \
                    and re.fullmatch(r"\d+", d["height"]):
                problem = touch_rect_problem(d, image(root, d["kind"])[1])
                rep.check(problem is None, "%s %s: %s" % (rel, name, problem))
            if os.path.isfile(os.path.join(root, d["iconBottomFrameIndex"])):
                fh = image(root, d["iconBottomFrameIndex"])[1].shape[0]
                rep.check(fh == int(d["iconBottomFrameLength"]), "%s %s: cell picture is %d high, cell length %s"
                          % (rel, name, fh, d["iconBottomFrameLength"]))
                if os.path.isfile(os.path.join(root, d["icon"])):
                    problem = icon_problem(image(root, d["icon"])[1], fh)
                    rep.check(problem is None, "%s %s: %s" % (rel, name, problem))
            rep.check(d["canpaint"] in ("true", "false"), "%s %s: canpaint must be a boolean" % (rel, name))
            if d["canpaint"] != "true":
                continue
            paintable += 1
            rep.check(float(d["scanf"]) > 0, "%s %s: scanf must be positive" % (rel, name))
            for k in ("basemap", "lineart", "shadow", "texture"):
                decode(root, d[k], rep)
                if os.path.isfile(os.path.join(root, d[k])):
                    shape = image(root, d[k])[1].shape[:2]
                    rep.check(shape == (gamedata.DRESS_SIZE, gamedata.DRESS_SIZE), "%s %s: %s is %s, not 641 x 641" % (rel, name, k, shape))
            check_paint_registration(root, rel, name, d, rep)
            area = os.path.join(root, d["area"])
            if rep.check(os.path.isfile(area), "missing: %s" % d["area"]):
                data = np.fromfile(area, dtype=np.uint8)
                rep.check(data.size == gamedata.AREA_MAP_BYTES, "%s: %d bytes, not %d" % (d["area"], data.size, gamedata.AREA_MAP_BYTES))
                areas = len(set(np.unique(data).tolist()) - {255})
                rep.check(areas >= 3, "%s: %d areas, at least 3 needed" % (d["area"], areas))
                rep.check(data[0] == 255 and data[-1] == 255, "%s: corners must be outside the garment" % d["area"])
        rep.check(3 * paintable >= len(keys), "%s: %d paintable garments, at least a third needed" % (c, paintable))
        rep.check(any(l < 0 for l in layers), "%s: needs garments behind the body (negative layerIndex)" % c)
        tilt = sum(1 << s for s in gamedata.TILT_SLOTS[c])
        rep.check(sum(1 for m in masks if m & tilt) >= 5, "%s: needs head garments in the slots that tilt" % c)
        rep.check(kinds == set(gamedata.REACTION_KINDS[c]), "%s: actionindex values %s do not cover %s" % (c, sorted(kinds), gamedata.REACTION_KINDS[c]))


class Worn:
    """One garment as the stage shows it at rest: its opaque pixels and its
    touch rectangle in the character node's space, x right and y DOWN
    (pixel columns and rows), with its drawing order and first hit rank."""

    def __init__(self, name, d, picture, body=None):
        self.name = name
        self.mask = int(d["mask"])
        self.layer = int(d["layerIndex"])
        h, w = picture.shape[:2]
        px, py = int(d["pos"]["x"]), int(d["pos"]["y"])
        # the picture is centred 110 points below the anchor (y up)
        self.x0 = int(round(px - w / 2.0))
        self.y0 = int(round(110 - py - h / 2.0))
        self.opaque = picture[:, :, 3] > COVERS
        if body is not None and self.layer < 0:
            # drawn behind the character: the body hides it
            self.opaque &= ~body.crop(self.bounds())
        rw, rh = int(d["width"]), int(d["height"])
        left = px - rw // 2
        bottom = py - rh // 2 - 110 if d["canpaint"] == "true" else py - 0.5 * h - 110
        self.rect = (left, int(round(-(bottom + rh))), left + rw, int(round(-bottom)))
        ranks = [gamedata.SLOT_HIT_ORDER.index(s) for s in range(21) if self.mask >> s & 1]
        self.rank = min(ranks) if ranks else 99

    def crop(self, box):
        """Opaque pixels inside box (x0, y0, x1, y1), zero outside the picture."""
        x0, y0, x1, y1 = box
        out = np.zeros((y1 - y0, x1 - x0), dtype=bool)
        h, w = self.opaque.shape
        ax0, ay0 = max(x0, self.x0), max(y0, self.y0)
        ax1, ay1 = min(x1, self.x0 + w), min(y1, self.y0 + h)
        if ax0 < ax1 and ay0 < ay1:
            out[ay0 - y0:ay1 - y0, ax0 - x0:ax1 - x0] = \
                self.opaque[ay0 - self.y0:ay1 - self.y0, ax0 - self.x0:ax1 - self.x0]
        return out

    def bounds(self):
        h, w = self.opaque.shape
        return (self.x0, self.y0, self.x0 + w, self.y0 + h)


def _dilate(mask, r):
    """`mask` grown by `r` pixels every way: a pixel is set when any pixel of
    the (2r + 1)-pixel square around it (within the mask) is. One running
    count along the rows and one down the columns, so its time does not grow
    with `r`."""
    out = np.asarray(mask, dtype=bool)
    for axis in (0, 1):
        n = out.shape[axis]
        counts = np.cumsum(out, axis=axis, dtype=np.int32)
        counts = np.concatenate([np.zeros_like(counts.take([0], axis=axis)), counts], axis=axis)
        index = np.arange(n)
        hi, lo = np.minimum(index + r + 1, n), np.maximum(index - r, 0)
        out = counts.take(hi, axis=axis) - counts.take(lo, axis=axis) > 0
    return out


def hit_conflict(first, other):
    """Pixels where a touch on `other`, visible there, picks `first` (found
    earlier in the hit order) although `first` is hidden there and not
    within NEAR points of where it shows. Both garments are worn together."""
    r, b = first.rect, other.bounds()
    box = (max(r[0], b[0]), max(r[1], b[1]), min(r[2], b[2]), min(r[3], b[3]))
    if box[0] >= box[2] or box[1] >= box[3]:
        return 0
    wide = (box[0] - NEAR, box[1] - NEAR, box[2] + NEAR, box[3] + NEAR)
    a, o = first.crop(wide), other.crop(wide)
    # equal layers draw in the order they were put on: neither is sure to show
    a_vis = a & ~(o & (other.layer >= first.layer))
    o_vis = o & ~(a & (first.layer > other.layer))
    near = _dilate(a_vis, NEAR)
    bad = (o_vis & ~near)[NEAR:-NEAR, NEAR:-NEAR]
    return int(bad.sum())


def visible_pixels(g, others):
    """Opaque pixels of `g` that no garment drawn in front of it covers."""
    vis = g.opaque.copy()
    box = g.bounds()
    for o in others:
        if o is not g and not (o.mask & g.mask) and o.layer > g.layer:
            vis &= ~o.crop(box)
    return int(vis.sum())


def hit_order_problems(worn):
    """Every pair of `worn` (Worn records of one character) that can be worn
    together and where a touch on the visible one lifts the hidden one."""
    problems = []
    for i, a in enumerate(worn):
        for b in worn[i + 1:]:
            if a.mask & b.mask:
                continue
            first, other = (a, b) if a.rank < b.rank else (b, a)
            n = hit_conflict(first, other)
            if n <= HIT_SPECK:
                continue
            seen = max(1, visible_pixels(other, [first]))
            if n > HIT_SHARE * seen:
                problems.append("a touch on %s (layer %d) picks %s (layer %d, found first) on %d pixels, %.0f%% of what shows"
                                % (other.name, other.layer, first.name, first.layer, n, 100.0 * n / seen))
    return problems


class Silhouette(Worn):
    """The character's own pictures (body and head) as one opaque shape."""

    def __init__(self, root, c):
        fig = FIGURES[c]
        self.x0, self.y0 = -400, -400
        self.opaque = np.zeros((1400, 800), dtype=bool)
        yy, xx = np.mgrid[-400:1000, -400:400] + 0.5
        cy, ry = (fig.face_top + fig.chin) / 2.0, (fig.chin - fig.face_top) / 2.0
        self.opaque |= (xx / fig.face_rx) ** 2 + ((yy - cy) / ry) ** 2 <= 1.0
        for rel, (x, y) in ((gamedata.BODY_PICTURE[c], gamedata.BODY_POSITION[c]),
                            (gamedata.BASE_PICTURE[c], (0, -110))):
            if os.path.isfile(os.path.join(root, rel)):
                pic = image(root, rel)[1]
                h, w = pic.shape[:2]
                x0, y0 = int(round(x - w / 2.0)) + 400, int(round(-y - h / 2.0)) + 400
                self.opaque[y0:y0 + h, x0:x0 + w] |= pic[:, :, 3] > COVERS


def check_hit_order(root, rep):
    for c in gamedata.CHARACTERS:
        rel = gamedata.PROPERTY_LIST[c]
        if not os.path.isfile(os.path.join(root, rel)):
            continue
        doc = plist.load(os.path.join(root, rel))
        body = Silhouette(root, c)
        worn = []
        for name in doc.get("displayIndex") or []:
            d = doc.get(name)
            try:
                worn.append(Worn(name, d, image(root, d["kind"])[1], body))
            except (KeyError, TypeError, ValueError, OSError):
                rep.check(False, "%s %s: cannot be placed on the stage" % (rel, name))
        problems = hit_order_problems(worn)
        for p in problems:
            rep.check(False, "%s: %s" % (c, p))
        rep.check(True, "")


def icon_problem(icon, cell_length, cell_width=CELL_WIDTH):
    """Why a strip `icon` (RGBA array), shown centred on its cell, runs out
    of the cell's frame, or None: its opaque pixels keep ICON_INSET points
    from every edge of the cell."""
    h, w = icon.shape[:2]
    bb = _bbox(icon[:, :, 3])
    if bb is None:
        return "icon is empty"
    dx, dy = (cell_width - w) / 2.0, (cell_length - h) / 2.0
    box = (bb[0] + dx, bb[1] + dy, bb[2] + dx, bb[3] + dy)
    inset = min(box[0], box[1], cell_width - box[2], cell_length - box[3])
    if inset < ICON_INSET:
        return "icon %s runs over its %d x %d cell's frame (%.0f points from its edge)" % (
            box, cell_width, cell_length, inset)
    return None


def touch_rect_problem(d, picture):
    """Why garment `d`'s touch rectangle does not lie over its worn
    `picture` (RGBA array), or None. The rectangle is placed as the stage
    places it: "width" wide, centred on the anchor, which lies on the
    picture's vertical centre line; "height" high from the picture's bottom
    edge, or centred on the picture for a paintable garment. It may cover
    only a part of the garment (one earring of two, a bag without its
    strap), but it must hold a good piece of it, never reach more than
    TOUCH_SLACK points past it, and never lie mostly over what is not the
    garment (the face between two earrings). Coordinates are the picture's,
    y down."""
    h, w = picture.shape[:2]
    rw, rh = int(d["width"]), int(d["height"])
    left = w / 2.0 - rw // 2
    if d["canpaint"] == "true":
        bottom = h / 2.0 + rh // 2
    else:
        bottom = float(h)
    rect = (left, bottom - rh, left + rw, bottom)
    opaque = picture[:, :, 3] > OPAQUE
    bb = _bbox(picture[:, :, 3])
    if bb is None:
        return "picture is empty"
    slack = max(bb[0] - rect[0], bb[1] - rect[1], rect[2] - bb[2], rect[3] - bb[3])
    if slack > TOUCH_SLACK:
        return "touch rectangle %s reaches %.0f points past the picture's opaque bounds %s" % (rect, slack, bb)
    x0, y0 = max(0, int(round(rect[0]))), max(0, int(round(rect[1])))
    x1, y1 = min(w, int(round(rect[2]))), min(h, int(round(rect[3])))
    inside = opaque[y0:y1, x0:x1]
    held, total = int(inside.sum()), int(opaque.sum())
    if held < min(TOUCH_PIECE, 0.45 * total):
        return "touch rectangle %s misses the garment: it holds %d of its %d pixels %s" % (rect, held, total, bb)
    empty = ~_dilate(opaque, NEAR)[y0:y1, x0:x1]
    if empty.size and empty.mean() > TOUCH_EMPTY:
        return "touch rectangle %s lies %.0f%% over what is not the garment" % (rect, 100.0 * empty.mean())
    return None


def strip_overlaps(heights, order):
    """Overlapping cells of a strip: `heights` are the cell heights by
    garment id, `order` the garment id shown at each position. Position p's
    top lies at the sum of heights[0..p] (the game adds the height of garment
    p, not of the one shown); its cell reaches down by the height of the
    garment it shows. Returns one message per overlap (or gap below 0)."""
    problems = []
    top = 0
    prev_top = 0
    for p, gid in enumerate(order):
        top += heights[p]
        bottom = top - heights[gid]
        if bottom < prev_top:
            problems.append("position %d (garment %d, %d high) reaches %d points into the cell below"
                            % (p, gid, heights[gid], prev_top - bottom))
        prev_top = top
    return problems


def check_strips(root, rep):
    for c in gamedata.CHARACTERS:
        rel = gamedata.PROPERTY_LIST[c]
        if not os.path.isfile(os.path.join(root, rel)):
            continue
        doc = plist.load(os.path.join(root, rel))
        keys = doc.get("displayIndex") or []
        try:
            heights = [int(doc[k]["iconBottomFrameLength"]) for k in keys]
        except (KeyError, TypeError, ValueError):
            rep.check(False, "%s: cell heights unreadable" % rel)
            continue
        order = gamedata.strip_order(c)
        if not rep.check(sorted(order) == list(range(len(heights))), "%s: strip order does not match %d garments" % (c, len(heights))):
            continue
        for problem in strip_overlaps(heights, order):
            rep.check(False, "%s strip: %s" % (c, problem))
        rep.check(True, "")


def _bbox(alpha):
    ys, xs = np.nonzero(alpha > OPAQUE)
    return (xs.min(), ys.min(), xs.max() + 1, ys.max() + 1) if xs.size else None


def check_paint_registration(root, rel, name, d, rep):
    """The painted picture (base picture under line art) shown at "scanf"
    must cover the worn picture: same centre and size within 3 points."""
    paths = [d["kind"], d["basemap"], d["lineart"]]
    if not all(os.path.isfile(os.path.join(root, p)) for p in paths):
        return
    kind = image(root, d["kind"])[1]
    base = Image.fromarray(image(root, d["basemap"])[1])
    base.alpha_composite(Image.fromarray(image(root, d["lineart"])[1]))
    f = float(d["scanf"])
    n = gamedata.DRESS_SIZE
    a = _bbox(kind[:, :, 3])
    b = _bbox(np.array(base)[:, :, 3])
    if not (rep.check(a is not None and b is not None, "%s %s: empty picture" % (rel, name))):
        return
    kc = ((a[0] + a[2]) / 2.0 - kind.shape[1] / 2.0, (a[1] + a[3]) / 2.0 - kind.shape[0] / 2.0)
    pc = (((b[0] + b[2]) / 2.0 - n / 2.0) * f, ((b[1] + b[3]) / 2.0 - n / 2.0) * f)
    ks = (a[2] - a[0], a[3] - a[1])
    ps = ((b[2] - b[0]) * f, (b[3] - b[1]) * f)
    ok = all(abs(x - y) <= 3.0 for x, y in zip(kc + ks, pc + ps))
    rep.check(ok, "%s %s: painted picture at scanf %.4f is off the worn picture (centre %s vs %s, size %s vs %s)"
              % (rel, name, f, kc, pc, ks, ps))


def _ccbi(root, rel, rep, root_class, members, callbacks, timelines, autoplay):
    full = os.path.join(root, rel)
    if not os.path.isfile(full):
        return
    scene = ET.parse(full).getroot()
    nodes = [e for e in scene if e.tag != "timeline"]
    if not rep.check(len(nodes) == 1, "%s: needs exactly one root node" % rel):
        return
    top = nodes[0]
    rep.check(top.get("class") == root_class, "%s: root class is %s, not %s" % (rel, top.get("class"), root_class))
    all_nodes = list(top.iter())
    bound = {e.get("member"): e.tag for e in all_nodes if e.get("member")}
    for m in members:
        rep.check(bound.get(m) == "menu", "%s: no menu bound to member %s" % (rel, m))
    found = {e.get("callback") for e in all_nodes if e.tag == "menuitem"}
    for cb in callbacks:
        rep.check(cb in found, "%s: no menu item with callback %s" % (rel, cb))
    for e in all_nodes:
        if e.tag == "menuitem":
            rep.check(e.get("callback") is not None, "%s: menu item %s without callback" % (rel, e.get("id")))
        for attr in ("picture", "normal", "selected", "disabled"):
            v = e.get(attr)
            if v and not v.startswith("frame:"):
                decode(root, v, rep)
    id_list = [e.get("id") for e in all_nodes if e.get("id")]
    ids = set(id_list)
    rep.check(len(ids) == len(id_list), "%s: repeated node ids" % rel)
    for e in all_nodes:
        rep.check(e.tag in ("layer", "colorlayer", "sprite", "label", "menu", "menuitem", "node"),
                  "%s: unknown element %s" % (rel, e.tag))
        if e.tag == "menuitem":
            parent = [p for p in all_nodes if e in list(p)]
            rep.check(parent and parent[0].tag == "menu", "%s: menu item %s outside a menu" % (rel, e.get("id")))
    names = [t.get("name") for t in scene if t.tag == "timeline"]
    rep.check(len(set(names)) == len(names), "%s: repeated timeline names" % rel)
    tls = {t.get("name"): t for t in scene if t.tag == "timeline"}
    for t in timelines:
        rep.check(t in tls, "%s: no timeline %s" % (rel, t))
    auto = [n for n, t in tls.items() if t.get("autoplay") == "true"]
    rep.check(len(auto) <= 1, "%s: more than one autoplay timeline" % rel)
    if autoplay:
        rep.check(auto == [autoplay], "%s: %s must be the autoplay timeline" % (rel, autoplay))
    for name, t in tls.items():
        rep.check(0 < float(t.get("duration")) <= 1.5, "%s: timeline %s lasts %s s" % (rel, name, t.get("duration")))
        for tr in t:
            rep.check(tr.get("node") in ids, "%s: timeline %s animates unknown node %s" % (rel, name, tr.get("node")))
            times = [float(k.get("time")) for k in tr]
            rep.check(times == sorted(times), "%s: timeline %s has decreasing key times" % (rel, name))
            for k in tr:
                rep.check(k.get("easing", "linear") in ("linear", "in", "out", "inout", "elasticout", "bounceout", "instant"),
                          "%s: timeline %s uses unknown easing %s" % (rel, name, k.get("easing")))
            rep.check(tr.get("property") in ("position", "scale", "rotation", "opacity", "visible"),
                      "%s: timeline %s animates %s" % (rel, name, tr.get("property")))


def check_scenes(root, rep):
    for rel in gamedata.MAIN_MENU_SCENES:
        _ccbi(root, rel, rep, gamedata.MAIN_MENU_ROOT_CLASS, gamedata.MAIN_MENU_MEMBERS, gamedata.MAIN_MENU_CALLBACKS,
              gamedata.MAIN_MENU_TIMELINES, None)
    _ccbi(root, gamedata.CHARACTER_SELECT_SCENE, rep, gamedata.SELECT_ROOT_CLASS, gamedata.SELECT_MEMBERS,
          gamedata.SELECT_CALLBACKS, gamedata.SELECT_TIMELINES, "Intro")


def check_extras(root, rep):
    """The additions' pictures: their designed sizes, and a visible shape
    that leaves the corners clear (every one is a rounded button or card)."""
    for rel, (w, h) in {**gamedata.EXTRA_PICTURES, **gamedata.PLAIN_CARDS}.items():
        if not os.path.exists(os.path.join(root, rel)):
            continue
        _, px = image(root, rel)
        if not rep.check(px.shape[:2] == (h, w), "%s: %d x %d, not %d x %d" % (rel, px.shape[1], px.shape[0], w, h)):
            continue
        alpha = px[:, :, 3]
        rep.check(alpha[h // 2, w // 2] == 255, "%s: the middle is not opaque" % rel)
        rep.check(alpha[0, 0] == 0 and alpha[-1, -1] == 0, "%s: a corner is not clear" % rel)


def check_promotion(root, rep):
    for rel in gamedata.PROMOTION_PICTURES:
        if not os.path.isfile(os.path.join(root, rel)):
            continue
        arr = image(root, rel)[1]
        if not rep.check(arr.shape[:2] == (1024, 768), "%s: must be 768 x 1024" % rel):
            continue
        for fill, ((x0, x1), (y0, y1)), what in ((PROMO_PLAY_FILL, gamedata.PROMOTION_PLAY_AREA, "play"),
                                                   (PROMO_CLOSE_FILL, gamedata.PROMOTION_CLOSE_AREA, "close")):
            hit = (arr[:, :, :3] == fill).all(axis=2) & (arr[:, :, 3] == 255)
            ys, xs = np.nonzero(hit)
            rep.check(xs.size >= 1500, "%s: %s button not found (%d pixels)" % (rel, what, xs.size))
            if xs.size:
                dx = xs + 0.5
                dy = 1024 - (ys + 0.5)
                inside = (dx > x0) & (dx < x1) & (dy > y0) & (dy < y1)
                rep.check(inside.all(), "%s: %d pixels of the %s button lie outside its touch area"
                          % (rel, int((~inside).sum()), what))


def check_shader(root, rep):
    full = os.path.join(root, gamedata.BRUSH_SHADER)
    if not os.path.isfile(full):
        return
    src = open(full, encoding="utf-8").read()
    for u in gamedata.BRUSH_UNIFORMS + ("u_texture",):
        rep.check(re.search(r"uniform\s+\w+\s+%s\s*;" % u, src), "brush.fsh: uniform %s not declared" % u)
    rep.check("v_texCoord" in src and "gl_FragColor" in src and "discard" in src, "brush.fsh: incomplete program")
    rep.check("* 255.0" in src, "brush.fsh: area must be read as alpha * 255")
    tool = shutil.which("glslangValidator")
    if tool:
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "brush.frag")
            with open(path, "w") as f:
                f.write("#version 100\n" + src)
            r = subprocess.run([tool, path], capture_output=True, text=True)
            rep.check(r.returncode == 0, "brush.fsh: does not compile as GLSL ES 1.00: %s" % r.stdout.strip())


def check_particles(root, rep):
    for rel in gamedata.PARTICLE_FILES:
        full = os.path.join(root, rel)
        if not os.path.isfile(full):
            continue
        d = plist.load(full)
        missing = [k for k in gamedata.PARTICLE_KEYS if k not in d]
        rep.check(not missing, "%s: missing keys %s" % (rel, missing))
        if "texture" in d:
            decode(root, d["texture"], rep)


def check_sizes(root, rep):
    for rel in list(gamedata.BACKDROPS.values()) + list(gamedata.PROMOTION_PICTURES) + [gamedata.PAINT_BACKGROUND, "gfx/Photo/photo_bg_1024.jpg"]:
        if os.path.isfile(os.path.join(root, rel)):
            rep.check(image(root, rel)[1].shape[:2] == (1024, 768), "%s: must be 768 x 1024" % rel)
    total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(root) for f in fs)
    rep.check(total < MAX_PACKAGE_BYTES, "package is %.1f MB, limit 60 MB" % (total / 1e6))
    return total


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: validate_assets.py PACKAGE_DIR")
    root = argv[1]
    rep = Report()
    if not rep.check(os.path.isdir(root), "no package at %s" % root):
        print("\n".join(rep.failures))
        return 1
    for rel in gamedata.all_named_paths():
        decode(root, rel, rep)
    check_atlases(root, rep)
    check_palette(root, rep)
    check_garments(root, rep)
    check_strips(root, rep)
    check_hit_order(root, rep)
    check_scenes(root, rep)
    check_promotion(root, rep)
    check_shader(root, rep)
    check_particles(root, rep)
    check_extras(root, rep)
    total = check_sizes(root, rep)
    if rep.failures:
        print("validate_assets: %d of %d checks failed" % (len(rep.failures), rep.checks))
        for f in rep.failures[:200]:
            print("  " + f)
        return 1
    print("validate_assets: %d checks passed; %d named paths; package %.1f MB"
          % (rep.checks, len(gamedata.all_named_paths()), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
