"""Cairo drawing helpers shared by every picture of the package.

One style for the whole game: clean dark outlines, flat colour and soft
shading. Colours are (r, g, b) tuples of 0..255 or hex strings; drawing
coordinates are cairo's (y down). Pictures leave this module as straight
(not premultiplied) RGBA numpy arrays.
"""

import math

import cairo
import numpy as np

#: Outline colour of every drawn shape.
INK = (59, 38, 48)
#: Default outline width in points.
LINE = 4.5
#: Texels per point of the pictures `render` draws: 1 for the package, 2
#: for its 2x density variant. Every drawing works in points; only the
#: pictures' texels change.
SCALE = 1


def set_scale(scale):
    """Sets `SCALE` for the pictures this process draws from now on."""
    global SCALE
    SCALE = int(scale)


def rgb(c):
    """A colour as 0..1 floats from (r, g, b) or "#rrggbb"."""
    if isinstance(c, str):
        c = c.lstrip("#")
        c = tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(v / 255.0 for v in c[:3])


def mix(a, b, t):
    """Blend two colours; t = 0 gives a, 1 gives b. Result is (r, g, b) 0..255."""
    a = [v * 255 for v in rgb(a)]
    b = [v * 255 for v in rgb(b)]
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, t=0.25):
    return mix(c, (40, 20, 40), t)


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


def surface(w, h):
    """A transparent ARGB32 surface and its context."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


def to_rgba(s):
    """Straight RGBA uint8 array (h, w, 4) of an ARGB32 surface."""
    s.flush()
    h, w = s.get_height(), s.get_width()
    stride = s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.uint32)
    a = bgra[:, :, 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    nz = a > 0
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        ch = np.zeros((h, w), dtype=np.uint32)
        ch[nz] = (bgra[:, :, src][nz] * 255 + a[nz] // 2) // a[nz]
        out[:, :, dst] = np.minimum(ch, 255).astype(np.uint8)
    out[:, :, 3] = a.astype(np.uint8)
    return out


def from_rgba(arr):
    """An ARGB32 surface holding a straight RGBA array."""
    h, w = arr.shape[:2]
    a = arr[:, :, 3].astype(np.uint32)
    pre = np.zeros((h, w, 4), dtype=np.uint8)
    for dst, src in ((2, 0), (1, 1), (0, 2)):
        pre[:, :, dst] = ((arr[:, :, src].astype(np.uint32) * a + 127) // 255).astype(np.uint8)
    pre[:, :, 3] = arr[:, :, 3]
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = s.get_stride()
    data = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)
    data[:, :w * 4] = pre.reshape(h, w * 4)
    s.mark_dirty()
    return s


def measure(w, h, draw, origin=(0, 0), scale=1.0):
    """`render` at one texel a point, whatever `SCALE` is: the picture that
    sizes and places are measured on, so that they are the same in every
    density variant."""
    return render(w, h, draw, origin, scale, texels=1)


def alpha_bbox(arr, threshold=0):
    """(x0, y0, x1, y1) of pixels with alpha > threshold, or None."""
    a = arr[:, :, 3] > threshold
    rows = np.flatnonzero(a.any(axis=1))
    if rows.size == 0:
        return None
    cols = np.flatnonzero(a.any(axis=0))
    return int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1


def render(w, h, draw, origin=(0, 0), scale=1.0, texels=None):
    """Draws into a w x h point picture of `texels` (default `SCALE`) texels
    a point. `draw(ctx)` works in coordinates where `origin` (in those
    coordinates) maps to the picture's top-left corner."""
    k = SCALE if texels is None else texels
    s, ctx = surface(w * k, h * k)
    ctx.scale(scale * k, scale * k)
    ctx.translate(-origin[0], -origin[1])
    draw(ctx)
    return to_rgba(s)


# ---------------------------------------------------------------------------
# Paths
# ---------------------------------------------------------------------------

def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def round_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def smooth_closed(ctx, pts, tension=0.5):
    """A closed smooth curve through the points (Catmull-Rom as Beziers)."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def smooth_open(ctx, pts, tension=0.5, move=True):
    """An open smooth curve through the points."""
    n = len(pts)
    if move:
        ctx.move_to(*pts[0])
    for i in range(n - 1):
        p0 = pts[i - 1] if i > 0 else pts[i]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])


def polygon(ctx, pts):
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


def heart(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def capsule(ctx, x0, y0, x1, y1, r0, r1=None):
    """A tapered limb from (x0, y0) radius r0 to (x1, y1) radius r1."""
    r1 = r0 if r1 is None else r1
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1.0
    a = math.atan2(dy, dx)
    ctx.new_sub_path()
    ctx.arc(x0, y0, r0, a + math.pi / 2, a + 3 * math.pi / 2)
    ctx.arc(x1, y1, r1, a - math.pi / 2, a + math.pi / 2)
    ctx.close_path()
    return ln


def flower(ctx, cx, cy, r, petals=5, rot=0.0):
    for i in range(petals):
        a = rot + i * 2 * math.pi / petals
        circle(ctx, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.5)


# ---------------------------------------------------------------------------
# Painting the style
# ---------------------------------------------------------------------------

def fill(ctx, colour, alpha=1.0, preserve=True):
    r, g, b = rgb(colour)
    ctx.set_source_rgba(r, g, b, alpha)
    if preserve:
        ctx.fill_preserve()
    else:
        ctx.fill()


def stroke(ctx, width=LINE, colour=INK, alpha=1.0, preserve=False):
    r, g, b = rgb(colour)
    ctx.set_source_rgba(r, g, b, alpha)
    ctx.set_line_width(width)
    if preserve:
        ctx.stroke_preserve()
    else:
        ctx.stroke()


def shade(ctx, bbox, dark=0.22, light=0.25):
    """Soft shading over the current path (kept): light at the top left, dark
    at the bottom right of bbox (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = bbox
    ctx.save()
    ctx.clip_preserve()
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0.0, 1, 1, 1, light)
    g.add_color_stop_rgba(0.45, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.62, 0.15, 0.05, 0.2, 0.0)
    g.add_color_stop_rgba(1.0, 0.15, 0.05, 0.2, dark)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()


def blob(ctx, colour, bbox=None, line=LINE, dark=0.2, light=0.22, outline=True):
    """Fills the current path with colour, soft shading and an outline, and
    clears the path."""
    fill(ctx, colour)
    if bbox is None:
        bbox = ctx.fill_extents()
    if dark or light:
        shade(ctx, bbox, dark, light)
    if outline:
        stroke(ctx, line)
    else:
        ctx.new_path()


def radial_glow(ctx, cx, cy, r, colour, alpha=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    cr, cg, cb = rgb(colour)
    g.add_color_stop_rgba(0, cr, cg, cb, alpha)
    g.add_color_stop_rgba(1, cr, cg, cb, 0)
    ctx.set_source(g)
    circle(ctx, cx, cy, r)
    ctx.fill()


def text(ctx, s, x, y, size, colour=(255, 255, 255), font="Liberation Sans", bold=True,
         align="center", outline=None, outline_width=6.0):
    """Draws a line of text with its baseline centre (or left) at (x, y)."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    if align == "center":
        x = x - ext.x_advance / 2
    elif align == "right":
        x = x - ext.x_advance
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None:
        stroke(ctx, outline_width, outline, preserve=True)
    fill(ctx, colour, preserve=False)
    ctx.restore()
    return ext


def text_width(s, size, font="Liberation Sans", bold=True):
    s_, ctx = surface(4, 4)
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(s).x_advance


def sparkle(ctx, cx, cy, r, colour=(255, 255, 255), alpha=1.0):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.28
        a = -math.pi / 2 + i * math.pi / 4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    polygon(ctx, pts)
    fill(ctx, colour, alpha, preserve=False)


def limb(ctx, pts, radii, caps=(True, True)):
    """A smooth tapered limb along the points with the given radii (one
    closed path, so that its outline has no seams at the joints)."""
    n = len(pts)
    dirs = []
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        dirs.append((dx / ln, dy / ln))
    left = [(p[0] - d[1] * r, p[1] + d[0] * r) for p, d, r in zip(pts, dirs, radii)]
    right = [(p[0] + d[1] * r, p[1] - d[0] * r) for p, d, r in zip(pts, dirs, radii)]
    outline = list(left)
    (ex, ey), r = pts[-1], radii[-1]
    a0 = math.atan2(left[-1][1] - ey, left[-1][0] - ex)
    steps = 5 if caps[1] else 0
    for k in range(1, steps):
        a = a0 - math.pi * k / steps
        outline.append((ex + r * math.cos(a), ey + r * math.sin(a)))
    outline.extend(reversed(right))
    (sx, sy), r = pts[0], radii[0]
    a0 = math.atan2(right[0][1] - sy, right[0][0] - sx)
    steps = 5 if caps[0] else 0
    for k in range(1, steps):
        a = a0 - math.pi * k / steps
        outline.append((sx + r * math.cos(a), sy + r * math.sin(a)))
    smooth_closed(ctx, outline, 0.4)
