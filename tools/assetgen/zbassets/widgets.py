"""Buttons, bars and icons of every screen, in the game's one style.

Icons are drawn white (or in a given colour) centred on (0, 0) within a
square of side `s`; buttons are rounded shapes with a soft gradient, a dark
outline and a light rim, with an icon in the middle.
"""

import math

import cairo

from . import canvas as cv
from .canvas import INK

WHITE = (255, 255, 255)


def _gradient_fill(ctx, colour, y0, y1):
    top = cv.rgb(cv.lighter(colour, 0.3))
    bottom = cv.rgb(cv.darker(colour, 0.12))
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    ctx.set_source(g)
    ctx.fill_preserve()


def pill(w, h, colour, icon=None, icon_size=None, radius=None, line=4.0):
    """A rounded rectangular button w x h with an icon."""
    def draw(ctx):
        r = radius if radius is not None else h / 2.0 - 2
        cv.round_rect(ctx, line / 2 + 1, line / 2 + 1, w - line - 2, h - line - 3, r)
        _gradient_fill(ctx, colour, 0, h)
        cv.stroke(ctx, line)
        cv.round_rect(ctx, line + 3, line + 2, w - 2 * line - 6, (h - 2 * line) * 0.45, r * 0.7)
        cv.fill(ctx, WHITE, 0.28, preserve=False)
        if icon:
            ctx.save()
            ctx.translate(w / 2.0, h / 2.0)
            icon(ctx, icon_size or min(w, h) * 0.62)
            ctx.restore()
    return cv.render(w, h, draw)


def round_button(d, colour, icon=None, icon_size=None, line=4.5, ring=None):
    """A round button of diameter d."""
    def draw(ctx):
        c = d / 2.0
        cv.circle(ctx, c, c, c - line / 2 - 1)
        _gradient_fill(ctx, colour, 0, d)
        cv.stroke(ctx, line)
        if ring:
            cv.circle(ctx, c, c, c - line - 4)
            cv.stroke(ctx, 3, ring)
        ctx.save()
        cv.circle(ctx, c, c, c - line - 2)
        ctx.clip()
        cv.ellipse(ctx, c, c * 0.55, c * 0.72, c * 0.38)
        cv.fill(ctx, WHITE, 0.25, preserve=False)
        ctx.restore()
        if icon:
            ctx.save()
            ctx.translate(c, c)
            icon(ctx, icon_size or d * 0.52)
            ctx.restore()
    return cv.render(d, d, draw)


def _ink(ctx, colour=WHITE, width=None, s=40):
    """Fill in colour with a dark outline: the look of every icon."""
    cv.stroke(ctx, width or max(2.5, s * 0.09), INK, preserve=True)
    cv.fill(ctx, colour, preserve=False)


# ---------------------------------------------------------------------------
# Icons
# ---------------------------------------------------------------------------

def icon_arrow_left(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.polygon(ctx, [(-h, 0), (-h * 0.1, -h * 0.8), (-h * 0.1, -h * 0.32), (h, -h * 0.32),
                     (h, h * 0.32), (-h * 0.1, h * 0.32), (-h * 0.1, h * 0.8)])
    _ink(ctx, colour, s=s)


def icon_play(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.polygon(ctx, [(-h * 0.6, -h * 0.8), (h * 0.85, 0), (-h * 0.6, h * 0.8)])
    _ink(ctx, colour, s=s)


def icon_close(ctx, s, colour=WHITE):
    h = s * 0.36
    w = s * 0.13
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.rotate(a)
        cv.round_rect(ctx, -h - w, -w, 2 * (h + w), 2 * w, w)
        ctx.restore()
    _ink(ctx, colour, s=s)


def icon_check(ctx, s, colour=WHITE):
    h = s * 0.5
    ctx.move_to(-h * 0.75, 0)
    ctx.line_to(-h * 0.2, h * 0.55)
    ctx.line_to(h * 0.8, -h * 0.55)
    cv.stroke(ctx, s * 0.26, INK)
    ctx.move_to(-h * 0.75, 0)
    ctx.line_to(-h * 0.2, h * 0.55)
    ctx.line_to(h * 0.8, -h * 0.55)
    cv.stroke(ctx, s * 0.16, colour)


def icon_camera(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.round_rect(ctx, -h, -h * 0.55, 2 * h, h * 1.35, h * 0.2)
    cv.round_rect(ctx, -h * 0.35, -h * 0.8, h * 0.7, h * 0.4, h * 0.1)
    _ink(ctx, colour, s=s)
    cv.circle(ctx, 0, h * 0.12, h * 0.42)
    _ink(ctx, (120, 170, 230), s=s)
    cv.circle(ctx, -h * 0.1, 0, h * 0.12)
    cv.fill(ctx, WHITE, preserve=False)


def icon_picture(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.round_rect(ctx, -h, -h * 0.75, 2 * h, h * 1.5, h * 0.15)
    _ink(ctx, colour, s=s)
    cv.polygon(ctx, [(-h * 0.75, h * 0.5), (-h * 0.25, -h * 0.15), (h * 0.1, h * 0.25), (h * 0.35, 0), (h * 0.75, h * 0.5)])
    cv.fill(ctx, (110, 190, 110), preserve=False)
    cv.circle(ctx, h * 0.45, -h * 0.35, h * 0.16)
    cv.fill(ctx, (255, 200, 70), preserve=False)


def icon_gallery(ctx, s, colour=WHITE):
    h = s * 0.5
    ctx.save()
    ctx.rotate(-0.2)
    cv.round_rect(ctx, -h * 0.85, -h * 0.7, h * 1.6, h * 1.25, h * 0.12)
    _ink(ctx, (255, 230, 240), s=s)
    ctx.restore()
    ctx.save()
    ctx.translate(h * 0.15, h * 0.1)
    icon_picture(ctx, s * 0.82, colour)
    ctx.restore()


def icon_undo(ctx, s, colour=WHITE, flip=False):
    h = s * 0.5
    ctx.save()
    if flip:
        ctx.scale(-1, 1)
    ctx.new_path()
    ctx.arc(h * 0.1, h * 0.15, h * 0.6, math.pi * 1.05, math.pi * 2.3)
    cv.stroke(ctx, s * 0.26, INK)
    ctx.arc(h * 0.1, h * 0.15, h * 0.6, math.pi * 1.05, math.pi * 2.3)
    cv.stroke(ctx, s * 0.15, colour)
    cv.polygon(ctx, [(-h * 0.95, h * 0.35), (-h * 0.85, -h * 0.45), (-h * 0.1, -h * 0.05)])
    _ink(ctx, colour, s=s)
    ctx.restore()


def icon_redo(ctx, s, colour=WHITE):
    icon_undo(ctx, s, colour, flip=True)


def icon_trash(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.polygon(ctx, [(-h * 0.6, -h * 0.45), (h * 0.6, -h * 0.45), (h * 0.48, h * 0.85), (-h * 0.48, h * 0.85)])
    _ink(ctx, colour, s=s)
    cv.round_rect(ctx, -h * 0.8, -h * 0.7, h * 1.6, h * 0.24, h * 0.1)
    cv.round_rect(ctx, -h * 0.22, -h * 0.88, h * 0.44, h * 0.2, h * 0.08)
    _ink(ctx, colour, s=s)
    for x in (-0.25, 0, 0.25):
        ctx.move_to(x * h, -h * 0.25)
        ctx.line_to(x * h, h * 0.65)
    cv.stroke(ctx, s * 0.06, INK)


def icon_brush(ctx, s, colour=(240, 90, 120)):
    h = s * 0.5
    ctx.save()
    ctx.rotate(math.pi / 4)
    cv.round_rect(ctx, -h * 0.14, -h * 0.2, h * 0.28, h * 1.2, h * 0.1)
    _ink(ctx, (210, 150, 90), s=s)
    cv.polygon(ctx, [(-h * 0.2, -h * 0.2), (h * 0.2, -h * 0.2), (h * 0.2, -h * 0.42), (-h * 0.2, -h * 0.42)])
    _ink(ctx, (200, 205, 220), s=s)
    ctx.move_to(-h * 0.2, -h * 0.42)
    ctx.curve_to(-h * 0.3, -h * 0.8, -h * 0.05, -h * 1.05, 0, -h * 1.1)
    ctx.curve_to(h * 0.05, -h * 1.05, h * 0.3, -h * 0.8, h * 0.2, -h * 0.42)
    ctx.close_path()
    _ink(ctx, colour, s=s)
    ctx.restore()


def icon_bucket(ctx, s, colour=(90, 160, 240)):
    h = s * 0.5
    ctx.save()
    ctx.rotate(-0.35)
    cv.polygon(ctx, [(-h * 0.6, -h * 0.3), (h * 0.6, -h * 0.3), (h * 0.45, h * 0.8), (-h * 0.45, h * 0.8)])
    _ink(ctx, (235, 235, 245), s=s)
    cv.ellipse(ctx, 0, -h * 0.3, h * 0.6, h * 0.2)
    _ink(ctx, colour, s=s)
    ctx.new_path()
    ctx.arc(0, -h * 0.3, h * 0.62, math.pi, 2 * math.pi)
    cv.stroke(ctx, s * 0.07, INK)
    ctx.restore()
    ctx.move_to(h * 0.55, -h * 0.2)
    ctx.curve_to(h * 0.95, h * 0.1, h * 0.8, h * 0.5, h * 0.7, h * 0.7)
    ctx.curve_to(h * 0.6, h * 0.5, h * 0.55, h * 0.2, h * 0.55, -h * 0.2)
    _ink(ctx, colour, s=s)


def icon_save(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.polygon(ctx, [(-h * 0.22, -h * 0.9), (h * 0.22, -h * 0.9), (h * 0.22, -h * 0.15), (h * 0.55, -h * 0.15), (0, h * 0.4),
                     (-h * 0.55, -h * 0.15), (-h * 0.22, -h * 0.15)])
    _ink(ctx, colour, s=s)
    cv.round_rect(ctx, -h * 0.85, h * 0.5, h * 1.7, h * 0.3, h * 0.12)
    _ink(ctx, colour, s=s)


def icon_mail(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.round_rect(ctx, -h, -h * 0.62, 2 * h, h * 1.24, h * 0.12)
    _ink(ctx, colour, s=s)
    ctx.move_to(-h * 0.92, -h * 0.52)
    ctx.line_to(0, h * 0.12)
    ctx.line_to(h * 0.92, -h * 0.52)
    cv.stroke(ctx, s * 0.08, INK)


def icon_trophy(ctx, s, colour=(255, 210, 70)):
    h = s * 0.5
    for sd in (-1, 1):
        ctx.new_path()
        ctx.arc(sd * h * 0.62, -h * 0.35, h * 0.26, 0, 2 * math.pi)
        cv.stroke(ctx, s * 0.16, INK)
        ctx.arc(sd * h * 0.62, -h * 0.35, h * 0.26, 0, 2 * math.pi)
        cv.stroke(ctx, s * 0.08, colour)
    ctx.move_to(-h * 0.62, -h * 0.8)
    ctx.line_to(h * 0.62, -h * 0.8)
    ctx.curve_to(h * 0.62, h * 0.05, h * 0.3, h * 0.2, 0, h * 0.25)
    ctx.curve_to(-h * 0.3, h * 0.2, -h * 0.62, h * 0.05, -h * 0.62, -h * 0.8)
    ctx.close_path()
    _ink(ctx, colour, s=s)
    cv.round_rect(ctx, -h * 0.12, h * 0.2, h * 0.24, h * 0.4, 2)
    cv.round_rect(ctx, -h * 0.5, h * 0.55, h, h * 0.3, h * 0.08)
    _ink(ctx, colour, s=s)
    cv.star(ctx, 0, -h * 0.35, h * 0.25, h * 0.11)
    cv.fill(ctx, WHITE, preserve=False)


def icon_facebook(ctx, s, colour=WHITE):
    h = s * 0.5
    ctx.move_to(h * 0.4, -h * 0.95)
    ctx.line_to(h * 0.4, -h * 0.55)
    ctx.line_to(h * 0.12, -h * 0.55)
    ctx.curve_to(0, -h * 0.55, -h * 0.02, -h * 0.45, -h * 0.02, -h * 0.35)
    ctx.line_to(-h * 0.02, -h * 0.15)
    ctx.line_to(h * 0.38, -h * 0.15)
    ctx.line_to(h * 0.32, h * 0.25)
    ctx.line_to(-h * 0.02, h * 0.25)
    ctx.line_to(-h * 0.02, h * 0.95)
    ctx.line_to(-h * 0.45, h * 0.95)
    ctx.line_to(-h * 0.45, h * 0.25)
    ctx.line_to(-h * 0.7, h * 0.25)
    ctx.line_to(-h * 0.7, -h * 0.15)
    ctx.line_to(-h * 0.45, -h * 0.15)
    ctx.line_to(-h * 0.45, -h * 0.45)
    ctx.curve_to(-h * 0.45, -h * 0.8, -h * 0.25, -h * 0.95, h * 0.1, -h * 0.95)
    ctx.close_path()
    _ink(ctx, colour, s=s)


def icon_bird(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.smooth_closed(ctx, [(-h * 0.9, h * 0.2), (-h * 0.4, h * 0.35), (h * 0.0, h * 0.1), (h * 0.4, -h * 0.45),
                           (h * 0.95, -h * 0.55), (h * 0.6, -h * 0.2), (h * 0.5, h * 0.3), (h * 0.0, h * 0.75),
                           (-h * 0.6, h * 0.65)], 0.5)
    _ink(ctx, colour, s=s)
    cv.circle(ctx, h * 0.45, -h * 0.3, h * 0.07)
    cv.fill(ctx, INK, preserve=False)


def icon_more(ctx, s, colour=WHITE):
    h = s * 0.5
    cols = [(255, 120, 150), (120, 200, 255), (255, 210, 80), (130, 220, 140)]
    for i, (x, y) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        cv.round_rect(ctx, x * h * 0.5 - h * 0.4, y * h * 0.5 - h * 0.4, h * 0.8, h * 0.8, h * 0.2)
        _ink(ctx, cols[i], s=s)


def icon_weibo(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.ellipse(ctx, -h * 0.05, h * 0.15, h * 0.85, h * 0.6)
    _ink(ctx, colour, s=s)
    cv.ellipse(ctx, -h * 0.1, h * 0.25, h * 0.38, h * 0.28)
    cv.stroke(ctx, s * 0.07, INK)
    cv.circle(ctx, -h * 0.15, h * 0.28, h * 0.1)
    cv.fill(ctx, INK, preserve=False)
    ctx.new_path()
    ctx.arc(h * 0.55, -h * 0.55, h * 0.35, math.pi * 0.9, math.pi * 1.9)
    cv.stroke(ctx, s * 0.1, (255, 200, 60))


def icon_finger(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.round_rect(ctx, -h * 0.16, -h * 0.95, h * 0.32, h * 1.1, h * 0.16)
    cv.round_rect(ctx, -h * 0.55, -h * 0.05, h * 1.05, h * 0.95, h * 0.3)
    _ink(ctx, colour, s=s)
    for x in (-0.2, 0.15):
        ctx.move_to(x * h, -h * 0.02)
        ctx.line_to(x * h, h * 0.25)
    cv.stroke(ctx, s * 0.05, INK)


def icon_rotate(ctx, s, colour=WHITE):
    h = s * 0.5
    for a0 in (0.15, math.pi + 0.15):
        ctx.new_path()
        ctx.arc(0, 0, h * 0.62, a0, a0 + math.pi * 0.7)
        cv.stroke(ctx, s * 0.22, INK)
        ctx.arc(0, 0, h * 0.62, a0, a0 + math.pi * 0.7)
        cv.stroke(ctx, s * 0.12, colour)
        a1 = a0 + math.pi * 0.7
        x, y = h * 0.62 * math.cos(a1), h * 0.62 * math.sin(a1)
        tx, ty = -math.sin(a1), math.cos(a1)
        cv.polygon(ctx, [(x + tx * h * 0.35, y + ty * h * 0.35), (x - ty * h * 0.28, y + tx * h * 0.28),
                         (x + ty * h * 0.28, y - tx * h * 0.28)])
        _ink(ctx, colour, s=s)


def icon_scale(ctx, s, colour=WHITE):
    h = s * 0.5
    for sd in (-1, 1):
        cv.polygon(ctx, [(sd * h * 0.9, sd * h * 0.9), (sd * h * 0.2, sd * h * 0.9), (sd * h * 0.42, sd * h * 0.62),
                         (sd * h * 0.05, sd * h * 0.25), (sd * h * 0.25, sd * h * 0.05), (sd * h * 0.62, sd * h * 0.42),
                         (sd * h * 0.9, sd * h * 0.2)])
        _ink(ctx, colour, s=s)


def icon_switch(ctx, s, colour=WHITE):
    icon_camera(ctx, s * 0.8, colour)
    h = s * 0.5
    ctx.new_path()
    ctx.arc(0, h * 0.1, h * 0.95, math.pi * 1.15, math.pi * 1.85)
    cv.stroke(ctx, s * 0.1, INK)
    cv.polygon(ctx, [(h * 0.6, -h * 0.75), (h * 0.95, -h * 0.55), (h * 0.6, -h * 0.35)])
    _ink(ctx, colour, s=s)


def icon_shutter(ctx, s, colour=WHITE):
    h = s * 0.5
    cv.circle(ctx, 0, 0, h * 0.8)
    _ink(ctx, colour, s=s)
    for i in range(6):
        a = i * math.pi / 3
        ctx.move_to(h * 0.3 * math.cos(a), h * 0.3 * math.sin(a))
        ctx.line_to(h * 0.78 * math.cos(a + 0.6), h * 0.78 * math.sin(a + 0.6))
    cv.stroke(ctx, s * 0.06, INK)
    cv.circle(ctx, 0, 0, h * 0.3)
    _ink(ctx, (120, 170, 230), s=s)


def icon_hanger(ctx, s, colour=WHITE):
    h = s * 0.5
    ctx.move_to(0, -h * 0.35)
    ctx.curve_to(0, -h * 0.55, h * 0.22, -h * 0.55, h * 0.22, -h * 0.72)
    ctx.curve_to(h * 0.22, -h * 0.95, -h * 0.2, -h * 0.95, -h * 0.2, -h * 0.72)
    cv.stroke(ctx, s * 0.12, INK)
    ctx.move_to(0, -h * 0.35)
    ctx.curve_to(0, -h * 0.55, h * 0.22, -h * 0.55, h * 0.22, -h * 0.72)
    ctx.curve_to(h * 0.22, -h * 0.95, -h * 0.2, -h * 0.95, -h * 0.2, -h * 0.72)
    cv.stroke(ctx, s * 0.06, colour)
    cv.polygon(ctx, [(0, -h * 0.38), (h, h * 0.3), (h * 0.9, h * 0.45), (-h * 0.9, h * 0.45), (-h, h * 0.3)])
    _ink(ctx, colour, s=s)
