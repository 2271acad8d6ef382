"""The contact sheet: every character in every expression and every
garment worn, for review (not part of the package).

It reads the generated package with compose.py, so what it shows is what
the package holds, registered the way the game draws the characters.
"""

import multiprocessing

import cairo
import numpy as np
from PIL import Image

from . import canvas as cv, compose, gamedata

TILE = (240, 330)
FACE = (300, 330)
BG = (244, 246, 252, 255)


def _label(img, lines, colour=(60, 40, 60)):
    band = _background(img.shape[1], 8 + 16 * len(lines))
    img = np.concatenate([img, band], axis=0)
    h, w = img.shape[:2]
    s = cv.from_rgba(img)
    ctx = cairo.Context(s)
    y = h - 8 - 16 * (len(lines) - 1)
    for ln in lines:
        cv.text(ctx, ln, w / 2.0, y, 14, colour, bold=False)
        y += 16
    return cv.to_rgba(s)


def _background(w, h):
    out = np.zeros((h, w, 4), dtype=np.uint8)
    out[:] = BG
    return out


def _scaled(img, scale):
    pil = Image.fromarray(img).resize((int(img.shape[1] * scale), int(img.shape[0] * scale)), Image.LANCZOS)
    return np.array(pil)


def faces(root, character):
    pkg = compose.Package(root)
    tiles = []
    nx, ny = gamedata.NODE_POSITION[character]
    for e in gamedata.EXPRESSIONS:
        count = gamedata.FRAME_COUNTS[character][e]
        n = {"zhayan": 5, "zuoyoukan": max(2, count // 4)}.get(e, count // 2)
        img = compose.draw_character(pkg, character, e, n)
        crop = img[1024 - ny - 195:1024 - ny + 175, nx - 185:nx + 185]
        tile = _background(crop.shape[1], crop.shape[0])
        compose.over(tile, crop, 0, 0)
        tile = _scaled(tile, 0.8)
        tiles.append(_label(tile, ["%s %s frame %d/%d" % (character, e, n, count)]))
    return np.concatenate(tiles, axis=1)


def _cell_with_icon(pkg, d):
    """The garment's strip cell with its icon on it, as the strip shows it."""
    frame = pkg.image(d["iconBottomFrameIndex"])
    cell = _background(frame.shape[1], frame.shape[0])
    compose.over(cell, frame, 0, 0)
    icon = pkg.image(d["icon"])
    compose.over(cell, icon, (frame.shape[1] - icon.shape[1]) / 2.0, 0)
    return cell


def garments(root, character):
    """Every garment in the order the strip shows it (lowest cell first),
    worn by the character, with its strip cell and icon beside it."""
    pkg = compose.Package(root)
    entries = pkg.garments(character)
    nx, ny = gamedata.NODE_POSITION[character]
    tiles = []
    for p, gid in enumerate(gamedata.strip_order(character)):
        name, d = entries[gid]
        img = compose.draw_character(pkg, character, worn=[d])
        crop = img[:, nx - 240:nx + 240]
        tile = _background(crop.shape[1], crop.shape[0])
        compose.over(tile, crop, 0, 0)
        tile = _scaled(tile, 0.5)
        cell = _cell_with_icon(pkg, d)
        side = _background(cell.shape[1] + 8, tile.shape[0])
        compose.over(side, cell, 4, (tile.shape[0] - cell.shape[0]) / 2.0)
        tile = np.concatenate([tile, side], axis=1)
        flags = "paint" if d["canpaint"] == "true" else ""
        tiles.append(_label(tile, ["#%d: %d %s" % (p, gid, name[4:]),
                                   "mask 0x%x z %s act %s cell %s %s" % (int(d["mask"]), d["layerIndex"], d["actionindex"],
                                                                        d["iconBottomFrameLength"], flags)]))
    rows = [np.concatenate(tiles[i:i + 8], axis=1) for i in range(0, len(tiles), 8)]
    return np.concatenate(rows, axis=0)


def _job(args):
    kind, root, c = args
    if kind == "screens":
        return (kind, c, screens(root))
    return (kind, c, faces(root, c) if kind == "faces" else garments(root, c))


def write(root, path, jobs=None):
    """Writes the contact sheet of the package at `root` to `path`."""
    work = [("screens", root, None)] + [("faces", root, c) for c in gamedata.CHARACTERS] + \
        [("garments", root, c) for c in gamedata.CHARACTERS]
    with multiprocessing.Pool(jobs or min(8, multiprocessing.cpu_count())) as pool:
        parts = {(k, c): img for k, c, img in pool.map(_job, work)}
    blocks = [parts[("screens", None)]]
    for c in gamedata.CHARACTERS:
        blocks.append(parts[("faces", c)])
        blocks.append(parts[("garments", c)])
    width = max(b.shape[1] for b in blocks)
    height = sum(b.shape[0] for b in blocks) + 20 * len(blocks)
    sheet = _background(width, height)
    y = 0
    for b in blocks:
        compose.over(sheet, b, 0, y)
        y += b.shape[0] + 20
    Image.fromarray(sheet[:, :, :3]).save(path, optimize=False)
    return sheet.shape


# ---------------------------------------------------------------------------
# Screens: the pictures put together the way the game's screens place them
# ---------------------------------------------------------------------------

def _put(canvas, img, x, y, anchor=(0.5, 0.5)):
    """Places a picture at design point (x, y), origin bottom left."""
    compose.over(canvas, img, x - anchor[0] * img.shape[1], 1024 - y - (1 - anchor[1]) * img.shape[0])


def stage(pkg, character, worn_ids):
    canvas = np.array(Image.open(pkg.root + "/" + gamedata.BACKDROPS[character]).convert("RGBA"))
    g = pkg.garments(character)
    compose.draw_character(pkg, character, worn=[g[i][1] for i in worn_ids], canvas=canvas)
    bw, bh = pkg.image(gamedata.DRESS_BUTTONS[0]).shape[1], pkg.image(gamedata.DRESS_BUTTONS[0]).shape[0]
    for p, (x, y) in zip(gamedata.DRESS_BUTTONS, ((2 * bw / 3, 1024 - 2 * bh / 3), (2 * bw / 3, 0.5 * bh),
                                                  (2 * bw / 3, 3.5 * bh), (2 * bw / 3, 2 * bh))):
        _put(canvas, pkg.image(p), x, y)
    # the strip as the game stacks it: position p's top at the sum of the
    # cell heights of garments 0..p, its content ending at the window's top
    heights = [int(g[i][1]["iconBottomFrameLength"]) for i in range(len(g))]
    offset = 1024 - sum(heights)
    top = offset
    for p, gid in enumerate(gamedata.strip_order(character)):
        d = g[gid][1]
        top += heights[p]
        if top - int(d["iconBottomFrameLength"]) > 1024:
            break
        _put(canvas, pkg.image(d["iconBottomFrameIndex"]), 693, top, (0.5, 1))
        if gid not in worn_ids:
            _put(canvas, pkg.image(d["icon"]), 693, top, (0.5, 1))
    return canvas


def paint_screen(pkg, character, gid):
    from . import plist
    canvas = np.array(Image.open(pkg.root + "/" + gamedata.PAINT_BACKGROUND).convert("RGBA"))
    d = pkg.garments(character)[gid][1]
    _put(canvas, pkg.image("gfx/PaintDress/widget/pain_brush_di.png"), 384, 109)
    doc = plist.load(pkg.root + "/" + gamedata.PALETTE_ATLASES["brush"])
    tex = pkg.image("gfx/PaintDress/widget/" + doc["texture"])
    for i in range(20):
        f = doc["frames"][gamedata.brush_color_name("brush", i + 1)]
        x, y, w, h = (int(f[k]) for k in ("x", "y", "w", "h"))
        px, py = (36 + 72 * i, 114) if i < 10 else (36 + 72 * (i - 10), 38)
        if i == 0:
            _put(canvas, pkg.image("gfx/PaintDress/widget/btn_brush_selected.png"), px, py)
        _put(canvas, tex[y:y + h, x:x + w], px + float(f["offsetX"]), py + float(f["offsetY"]))
    _put(canvas, pkg.image("gfx/PaintDress/widget/btn_edit_bg.png"), 384, 1024 - 39)
    for name, x in (("btn_edit_undo_01", 384 - 97), ("btn_edit_redo_01", 384), ("btn_edit_clear_01", 384 + 97)):
        _put(canvas, pkg.image("gfx/PaintDress/widget/%s.png" % name), x, 1024 - 29)
    ok = pkg.image("gfx/PaintDress/widget/btn_ok.png")
    _put(canvas, ok, 768 - 2 * ok.shape[1] / 3, 1024 - 2 * ok.shape[0] / 3)
    _put(canvas, pkg.image("gfx/DressSelect/widget/btn_back_03.png"), 2 * ok.shape[1] / 3, 1024 - 2 * ok.shape[0] / 3)
    a = pkg.image("gfx/PaintDress/widget/brush_select_01_un.png")
    _put(canvas, a, 384 - a.shape[1] / 2, 152 + a.shape[0] / 2)
    _put(canvas, pkg.image("gfx/PaintDress/widget/brush_select_02.png"), 384 + a.shape[1] / 2, 152 + a.shape[0] / 2)
    _put(canvas, pkg.image(d["basemap"]), 384, 512 + 80)
    _put(canvas, pkg.image(d["lineart"]), 384, 512 + 80)
    return canvas


def review_screen(pkg, photo):
    canvas = np.array(Image.open(pkg.root + "/gfx/Photo/photo_bg_1024.jpg").convert("RGBA"))
    framed = photo.copy()
    wm = pkg.image("gfx/Photo/photo_shuiyin.png")
    _put(framed, wm, 768 - wm.shape[1] / 2, wm.shape[0] / 2)
    _put(canvas, _scaled(framed, 0.7), 384, (1024 + 100) / 2)
    for k, name in enumerate(("save", "email", "jiangbei", "facebook")):
        _put(canvas, pkg.image("gfx/Photo/05_btn_%s.png" % name), 153 * (k + 1), 72)
    _put(canvas, pkg.image("gfx/Photo/05_btn_close.png"), 768 - 768 / 8.5, 1024 - 1024 / 12.5)
    return canvas


def photo_screen(pkg, photo):
    canvas = photo.copy()
    b1, b2 = pkg.image("gfx/Photo/05_btn_bg_01.png"), pkg.image("gfx/Photo/05_btn_bg_02.png")
    _put(canvas, b1, 384, b1.shape[0] / 2)
    _put(canvas, b2, 384, 1024 - b2.shape[0] / 2)
    f = pkg.image("gfx/Photo/finger_2.png")
    for name, x in (("finger_2", 384), ("xuanzhuan", 192), ("suofang", 576)):
        _put(canvas, pkg.image("gfx/Photo/%s.png" % name), x, 1024 - f.shape[0] / 2)
    for name, x in (("05_btn_back", 192), ("05_btn_photo", 384), ("05_btn_return", 576)):
        _put(canvas, pkg.image("gfx/Photo/%s.png" % name), x, 52)
    return canvas


def screens(root):
    pkg = compose.Package(root)
    shots = [compose.draw_scene_file(pkg, p) for p in gamedata.MAIN_MENU_SCENES]
    shots.append(compose.draw_scene_file(pkg, gamedata.CHARACTER_SELECT_SCENE))
    for p in gamedata.PROMOTION_PICTURES:
        m = shots[0].copy()
        compose.over(m, pkg.image(p), 0, 0)
        shots.append(m)
    outfits = {"girl": (9, 14, 26, 0), "princess": (11, 1, 26, 29), "boy": (15, 20, 28, 8), "cat": (19, 2, 24, 30)}
    for c in gamedata.CHARACTERS:
        shots.append(stage(pkg, c, outfits[c]))
    shots.append(paint_screen(pkg, "girl", 20))
    photo = stage(pkg, "boy", outfits["boy"])
    shots.append(photo_screen(pkg, photo))
    shots.append(review_screen(pkg, photo))
    tiles = [_scaled(s, 0.4) for s in shots]
    rows = [np.concatenate(tiles[i:i + 7], axis=1) for i in range(0, len(tiles), 7)]
    return np.concatenate(rows, axis=0)
