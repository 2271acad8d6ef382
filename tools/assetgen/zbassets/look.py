"""A garment drawing as a list of regions, drawn four ways.

A garment is recorded once as regions (closed paths with a flat colour and
an optional pattern) and detail lines. From that one description come the
picture worn on the character (fills, shading, outlines), the painting
screen's base picture (flat fills only), line art (patterns, outlines,
details and the shading, so that paint stays patterned and shaded), shading
picture, and the area map
(one area per region, 255 outside and on every outline).
"""

import math

import cairo
import numpy as np

from . import canvas as cv
from .canvas import INK, LINE


class Region:
    __slots__ = ("path", "colour", "pattern", "shade", "alpha", "line")

    def __init__(self, path, colour, pattern, shade, alpha, line):
        self.path, self.colour, self.pattern = path, colour, pattern
        self.shade, self.alpha, self.line = shade, alpha, line


class Look:
    """The recorded drawing of one garment, in head coordinates (y down)."""

    def __init__(self):
        self.items = []          # ("region", Region) or ("detail", ...)
        # the part a touch should find, (x0, y0, x1, y1), when the whole
        # garment's box would hold much that is not the garment (a second
        # earring across the face, a strap across the chest); None: all of it
        self.touch = None

    def region(self, path, colour, pattern=None, shade=True, alpha=1.0, line=LINE):
        self.items.append(("region", Region(path, colour, pattern, shade, alpha, line)))

    def detail(self, path, width=3.0, colour=INK, alpha=1.0):
        self.items.append(("detail", (path, width, colour, alpha)))

    def regions(self):
        return [r for kind, r in self.items if kind == "region"]


def _pattern(ctx, pat, box):
    kind = pat[0]
    x0, y0, x1, y1 = box
    col = pat[1]
    if kind == "stripes":
        w, gap = pat[2], pat[3]
        vertical = len(pat) > 4 and pat[4] == "v"
        if vertical:
            x = x0 - w
            while x < x1 + w:
                ctx.rectangle(x, y0 - 5, w, y1 - y0 + 10)
                x += w + gap
        else:
            y = y0 - w
            while y < y1 + w:
                ctx.rectangle(x0 - 5, y, x1 - x0 + 10, w)
                y += w + gap
        cv.fill(ctx, col, preserve=False)
    elif kind == "dots":
        r, step = pat[2], pat[3]
        j = 0
        y = y0
        while y < y1 + step:
            x = x0 + (step / 2.0 if j % 2 else 0)
            while x < x1 + step:
                cv.circle(ctx, x, y, r)
                x += step
            y += step * 0.87
            j += 1
        cv.fill(ctx, col, preserve=False)
    elif kind == "check":
        step = pat[2]
        x = x0
        while x < x1:
            ctx.rectangle(x, y0, step / 2.0, y1 - y0)
            x += step
        y = y0
        while y < y1:
            ctx.rectangle(x0, y, x1 - x0, step / 2.0)
            y += step
        cv.fill(ctx, col, 0.45, preserve=False)
    elif kind in ("stars", "hearts", "flowers"):
        s, step = pat[2], pat[3]
        j = 0
        y = y0 + step / 2.0
        while y < y1 + step:
            x = x0 + (step / 2.0 if j % 2 else 0)
            while x < x1 + step:
                if kind == "stars":
                    cv.star(ctx, x, y, s, s * 0.45)
                elif kind == "hearts":
                    cv.heart(ctx, x, y, s * 0.8)
                else:
                    cv.flower(ctx, x, y, s)
                x += step
            y += step * 0.9
            j += 1
        cv.fill(ctx, col, preserve=False)
    elif kind == "zigzag":
        h, step = pat[2], pat[3]
        y = y0 + step / 2.0
        while y < y1:
            x = x0 - step
            ctx.move_to(x, y)
            k = 0
            while x < x1 + step:
                x += step / 2.0
                ctx.line_to(x, y + (h if k % 2 == 0 else 0))
                k += 1
            y += step * 1.6
        cv.stroke(ctx, pat[4] if len(pat) > 4 else 5, col)


def _extents(ctx, path):
    ctx.new_path()
    path(ctx)
    box = ctx.fill_extents()
    ctx.new_path()
    return box


def draw(ctx, look, mode="full", line_scale=1.0):
    """Draws a look. mode: "full" (worn picture), "base" (flat colours),
    "line" (patterns, outlines, details, shading), "shadow" (shading)."""
    for kind, item in look.items:
        if kind == "region":
            r = item
            box = _extents(ctx, r.path)
            if mode in ("full", "base"):
                r.path(ctx)
                cv.fill(ctx, r.colour, r.alpha, preserve=False)
            if mode in ("line", "shadow"):
                # a region hides the outlines and shading of those under it
                ctx.save()
                r.path(ctx)
                ctx.set_operator(cairo.OPERATOR_CLEAR)
                ctx.fill()
                ctx.restore()
            # the pattern lies in the line art, over the paint, so a fill
            # recolours the garment and keeps its stripes, checks or dots
            if r.pattern is not None and mode in ("full", "line"):
                ctx.save()
                r.path(ctx)
                ctx.clip()
                ctx.new_path()
                _pattern(ctx, r.pattern, box)
                ctx.restore()
            if r.shade and mode in ("full", "line", "shadow"):
                ctx.save()
                r.path(ctx)
                cv.shade(ctx, box, 0.24, 0.22 if mode != "shadow" else 0.0)
                ctx.new_path()
                ctx.restore()
            if mode in ("full", "line") and r.line:
                r.path(ctx)
                cv.stroke(ctx, r.line * line_scale)
        else:
            path, width, colour, alpha = item
            if mode in ("full", "line"):
                ctx.new_path()
                path(ctx)
                cv.stroke(ctx, width * line_scale, colour, alpha)


def _a8(size, transform):
    s = cairo.ImageSurface(cairo.FORMAT_A8, size, size)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    transform(ctx)
    return s, ctx


def _mask(s, size):
    s.flush()
    return np.frombuffer(s.get_data(), dtype=np.uint8).reshape(size, s.get_stride())[:, :size] > 127


def area_map(look, size, transform):
    """The area map of a look: `transform(ctx)` maps head coordinates onto
    the size x size map. Regions are laid in drawing order: each takes its
    pixels (hiding the borders under it) and then its outline becomes
    border (255), as do detail lines. Returns (uint8 array, areas)."""
    out = np.full((size, size), 255, dtype=np.uint8)
    index = 0
    for kind, item in look.items:
        if kind == "region":
            s, ctx = _a8(size, transform)
            item.path(ctx)
            ctx.set_source_rgba(0, 0, 0, 1)
            ctx.fill()
            out[_mask(s, size)] = index
            index += 1
            if not item.line:
                continue
            path, width = item.path, item.line
        else:
            path, width = item[0], item[1]
        s, ctx = _a8(size, transform)
        scale = math.sqrt(abs(ctx.get_matrix().xx * ctx.get_matrix().yy))
        ctx.new_path()
        path(ctx)
        ctx.set_line_width(max(width, 3.0 / scale))
        ctx.set_source_rgba(0, 0, 0, 1)
        ctx.stroke()
        s.flush()
        border = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(size, s.get_stride())[:, :size] > 0
        out[border] = 255
    # renumber the areas that kept pixels, in order
    present = [v for v in range(index) if (out == v).any()]
    remap = np.full(256, 255, dtype=np.uint8)
    for new, old in enumerate(present):
        remap[old] = new
    return remap[out], len(present)
