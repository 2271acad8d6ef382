"""Shape functions of every kind of garment, fitted to a figure.

Each function records regions on a Look (look.py) in head coordinates.
The same function dresses every character: it reads the figure's landmarks
(shoulders, waist, knees, eyes, ...), so a skirt for the cat fits the cat.
Parameters are colours and a few proportions; the catalogue (garments.py)
chooses them.
"""

import math

import cairo

from . import canvas as cv
from .characters import arm_path, foot_path, leg_path
from .canvas import INK
from .look import Look


def _mirror(pts):
    return pts + [(-x, y) for x, y in reversed(pts[1:-1])]


# ===========================================================================
# Tops, dresses and coats
# ===========================================================================

def _body_path(fig, hem, neck="round", grow=6, flare=0.0, depth=16):
    """Torso shape of a top from the shoulders to `hem` (y)."""
    sy = fig.shoulder_y
    nw = fig.neck_w + 6

    def path(ctx):
        ctx.new_sub_path()
        ctx.move_to(-nw, sy - 8)
        if neck == "v":
            ctx.line_to(0, sy + depth + 18)
        elif neck == "square":
            ctx.line_to(-nw, sy + depth)
            ctx.line_to(nw, sy + depth)
        elif neck == "sweet":
            ctx.curve_to(-nw, sy + depth, -10, sy + depth + 10, 0, sy + depth)
            ctx.curve_to(10, sy + depth + 10, nw, sy + depth, nw, sy - 8)
        else:
            ctx.curve_to(-nw + 4, sy + depth, nw - 4, sy + depth, nw, sy - 8)
        ctx.line_to(nw, sy - 8)
        ctx.curve_to(nw + 20, sy - 6, fig.shoulder_x + grow - 4, sy + 2, fig.shoulder_x + grow, sy + 14)
        ctx.curve_to(fig.chest_x + grow + 2, sy + 40, fig.chest_x + grow, sy + 60,
                     fig.waist_x + grow, fig.waist_y)
        hx = (fig.hip_x + grow) if hem > fig.waist_y + 20 else fig.waist_x + grow + 2
        hx += flare
        ctx.curve_to(fig.waist_x + grow + 2, (fig.waist_y + hem) / 2, hx, hem - 20, hx, hem)
        ctx.curve_to(hx * 0.5, hem + 6, -hx * 0.5, hem + 6, -hx, hem)
        ctx.curve_to(-hx, hem - 20, -fig.waist_x - grow - 2, (fig.waist_y + hem) / 2,
                     -fig.waist_x - grow, fig.waist_y)
        ctx.curve_to(-fig.chest_x - grow, sy + 60, -fig.chest_x - grow - 2, sy + 40,
                     -fig.shoulder_x - grow, sy + 14)
        ctx.curve_to(-fig.shoulder_x - grow + 4, sy + 2, -nw - 20, sy - 6, -nw, sy - 8)
        ctx.close_path()
    return path


def _sleeve(fig, side, length, puff=0.0, grow=6):
    def path(ctx):
        arm_path(ctx, fig, side, upto=length, grow=grow + puff * (1 - length))
    return path


def _to_wrist(fig, length, grow):
    """A sleeve's length, shortened so that its round end stops at the
    wrist and the hand shows below it."""
    _, el, ha = fig.arm_points(1)
    forearm = math.hypot(ha[0] - el[0], ha[1] - el[1])
    end = fig.arm_r * 0.8 + grow
    t = (forearm - 0.45 * fig.hand_r - end) / forearm
    return min(length, 0.5 + 0.5 * t)


def _cuff(fig, side, length, grow=7, band=12):
    """A band around the arm ending at `length`."""
    sh, el, ha = fig.arm_points(side)
    if length <= 0.5:
        t = length / 0.5
        a, b = sh, el
    else:
        t = (length - 0.5) / 0.5
        a, b = el, ha
    p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1
    ux, uy = dx / ln, dy / ln
    r = fig.arm_r + grow

    def path(ctx):
        q = (p[0] - ux * band, p[1] - uy * band)
        cv.polygon(ctx, [(q[0] - uy * r, q[1] + ux * r), (p[0] - uy * r, p[1] + ux * r),
                         (p[0] + uy * r, p[1] - ux * r), (q[0] + uy * r, q[1] - ux * r)])
    return path


def top(look, fig, colour, sleeve=0.3, hem=None, neck="round", pattern=None, puff=0.0,
        trim=None, motif=None, collar=None, buttons=0, hood=None, pocket=None, cuffs=None,
        straps=False, flare=0.0, sleeve_colour=None):
    """A top: T-shirt, blouse, sweater, hoodie, tank top, polo, bodice."""
    hem = fig.hip_y + 14 if hem is None else hem
    if hood:
        sy = fig.shoulder_y
        look.region(lambda c: cv.ellipse(c, 0, sy - 10, fig.neck_w + 40, 28), hood)
    if straps:
        body = _body_path(fig, hem, "square", grow=4, depth=44)
    else:
        body = _body_path(fig, hem, neck, flare=flare)
    if sleeve > 0:
        sleeve = _to_wrist(fig, sleeve, 6 + puff * (1 - sleeve))
        for s in (-1, 1):
            look.region(_sleeve(fig, s, sleeve, puff), sleeve_colour or colour, pattern)
    look.region(body, colour, pattern)
    if straps:
        for s in (-1, 1):
            sy = fig.shoulder_y
            look.region((lambda s: lambda c: cv.polygon(
                c, [(s * 20, sy + 46), (s * 30, sy - 6), (s * 44, sy - 4), (s * 36, sy + 46)]))(s),
                trim or colour)
    if cuffs:
        for s in (-1, 1):
            look.region(_cuff(fig, s, sleeve), cuffs)
        look.region(_band(fig, hem - 14, hem + 4, grow=7, flare=flare), cuffs)
    if collar:
        sy = fig.shoulder_y
        for s in (-1, 1):
            look.region((lambda s: lambda c: cv.smooth_closed(c, [
                (s * 2, sy + 8), (s * (fig.neck_w + 4), sy - 10), (s * (fig.neck_w + 30), sy - 2),
                (s * (fig.neck_w + 18), sy + 22)], 0.5))(s), collar)
    if trim and not straps and neck != "v":
        sy = fig.shoulder_y
        look.detail(lambda c: (c.move_to(-fig.neck_w - 4, sy - 2),
                               c.curve_to(-fig.neck_w + 2, sy + 18, fig.neck_w - 2, sy + 18, fig.neck_w + 4, sy - 2)),
                    5.0, trim)
    for i in range(buttons):
        y = fig.shoulder_y + 30 + i * 24
        look.region((lambda y: lambda c: cv.circle(c, 0, y, 5.5))(y), (255, 255, 250), shade=False, line=2.5)
    if pocket:
        y0 = fig.waist_y + 8
        look.region(lambda c: cv.round_rect(c, -fig.waist_x * 0.7, y0, fig.waist_x * 1.4, 40, 10), pocket)
    if motif:
        kind, col = motif
        cy = fig.shoulder_y + 62
        if kind == "heart":
            look.region(lambda c: cv.heart(c, 0, cy, 20), col, line=3.5)
        elif kind == "star":
            look.region(lambda c: cv.star(c, 0, cy, 24, 11), col, line=3.5)
        elif kind == "flower":
            look.region(lambda c: cv.flower(c, 0, cy, 24), col, line=3.5)
            look.region(lambda c: cv.circle(c, 0, cy, 7), (255, 220, 90), line=3)
        elif kind == "number":
            look.region(lambda c: cv.circle(c, 0, cy, 24), col, line=3.5)
            look.detail(lambda c: (c.move_to(-4, cy - 12), c.line_to(4, cy - 16), c.line_to(4, cy + 14)), 5, (255, 255, 255))
        elif kind == "fish":
            look.region(lambda c: (cv.ellipse(c, -4, cy, 22, 13), cv.polygon(c, [(14, cy), (30, cy - 14), (30, cy + 14)])), col, line=3.5)


def _band(fig, y0, y1, grow=6, flare=0.0):
    def path(ctx):
        def half(y):
            if y <= fig.waist_y:
                return fig.waist_x + grow
            t = min(1.0, (y - fig.waist_y) / float(fig.hip_y - fig.waist_y))
            return fig.waist_x + grow + (fig.hip_x - fig.waist_x) * t + flare
        a, b = half(y0), half(y1)
        cv.polygon(ctx, [(-a, y0), (a, y0), (b, y1), (-b, y1)])
    return path


def skirt(look, fig, colour, length=0.5, flare=40, pattern=None, band=None, ruffle=None,
          pleats=True, bow=None, top_y=None, layers=1, hem_wave=False):
    """A skirt from the waist; length 0 = at the hips, 1 = at the ankles."""
    top_y = fig.waist_y - 4 if top_y is None else top_y
    hem = fig.crotch_y + 30 + (fig.ankle_y - fig.crotch_y - 10) * length
    for k in range(layers - 1, -1, -1):
        f = flare + k * 18
        h = hem - k * 26 if layers > 1 else hem
        col = colour if k == 0 else cv.lighter(colour, 0.35)
        look.region(_skirt_path(fig, top_y, h, f, hem_wave or layers > 1), col, pattern if k == 0 else None)
    if ruffle:
        look.region(_skirt_hem(fig, top_y, hem, flare), ruffle)
    if pleats:
        w0 = fig.waist_x + 6
        w1 = fig.hip_x + flare
        for i in (-2, -1, 1, 2):
            look.detail((lambda i: lambda c: (c.move_to(i * w0 / 3.0, top_y + 16),
                                              c.line_to(i * w1 / 3.0, hem - 4)))(i), 3.0, INK, 0.7)
    if band:
        look.region(_band(fig, top_y - 2, top_y + 16, grow=8), band)
    if bow:
        _bow(look, fig.hip_x * 0.0, top_y + 8, 22, bow)


def _skirt_path(fig, top_y, hem, flare, wavy):
    def path(ctx):
        w0 = fig.waist_x + 8
        w1 = fig.hip_x + flare
        ctx.new_sub_path()
        ctx.move_to(-w0, top_y)
        ctx.line_to(w0, top_y)
        ctx.curve_to(fig.hip_x + 8, top_y + 40, w1 - 6, hem - 40, w1, hem)
        if wavy:
            n = 8
            for i in range(n):
                x0 = w1 - 2 * w1 * i / n
                x1 = w1 - 2 * w1 * (i + 1) / n
                ctx.curve_to(x0 - (x0 - x1) * 0.2, hem + 14, x1 + (x0 - x1) * 0.2, hem + 14, x1, hem)
        else:
            ctx.curve_to(w1 * 0.5, hem + 10, -w1 * 0.5, hem + 10, -w1, hem)
        ctx.curve_to(-w1 + 6, hem - 40, -fig.hip_x - 8, top_y + 40, -w0, top_y)
        ctx.close_path()
    return path


def _skirt_hem(fig, top_y, hem, flare):
    def path(ctx):
        w1 = fig.hip_x + flare
        ctx.new_sub_path()
        ctx.move_to(-w1 - 2, hem - 18)
        ctx.curve_to(-w1 * 0.5, hem - 8, w1 * 0.5, hem - 8, w1 + 2, hem - 18)
        n = 10
        ctx.line_to(w1 + 6, hem + 4)
        for i in range(n):
            x0 = w1 + 6 - (2 * w1 + 12) * i / n
            x1 = w1 + 6 - (2 * w1 + 12) * (i + 1) / n
            ctx.curve_to(x0 - 4, hem + 16, x1 + 4, hem + 16, x1, hem + 4)
        ctx.close_path()
    return path


def _bow(look, x, y, s, colour):
    look.region(lambda c: (cv.polygon(c, [(x, y), (x - s * 1.4, y - s * 0.8), (x - s * 1.4, y + s * 0.8)]),
                           cv.polygon(c, [(x, y), (x + s * 1.4, y - s * 0.8), (x + s * 1.4, y + s * 0.8)])),
                colour, line=3.5)
    look.region(lambda c: cv.circle(c, x, y, s * 0.38), cv.darker(colour, 0.15), line=3.5)


def trousers(look, fig, colour, length=1.0, pattern=None, band=None, cuff=None, pockets=True,
             seams=True, loose=4, fly=True):
    """Trousers (length 1) or shorts (length ~0.3)."""
    top_y = fig.waist_y - 2
    bottom = fig.crotch_y + (fig.ankle_y + 4 - fig.crotch_y) * length
    for s in (-1, 1):
        def leg(c, s=s):
            x = s * fig.leg_x
            r_top = fig.thigh_r + loose + 4
            r_bot = (fig.knee_r + loose + 3) if length < 0.6 else (fig.ankle_r + loose + 6)
            c.new_sub_path()
            c.move_to(0, top_y + 10)
            c.line_to(s * (fig.waist_x + 8), top_y + 10)
            c.curve_to(s * (fig.hip_x + 10), fig.hip_y - 10, s * (fig.hip_x + loose + 2), fig.hip_y + 20,
                       x + s * r_bot, bottom)
            c.line_to(x - s * r_bot, bottom)
            c.curve_to(x - s * r_top * 0.7, fig.crotch_y + 40, s * 4, fig.crotch_y + 8, 0, fig.crotch_y - 18)
            c.close_path()
        look.region(leg, colour, pattern)
        if cuff:
            def cuff_path(c, s=s):
                x = s * fig.leg_x
                r = (fig.knee_r + loose + 5) if length < 0.6 else (fig.ankle_r + loose + 8)
                cv.round_rect(c, x - r, bottom - 14, 2 * r, 18, 4)
            look.region(cuff_path, cuff)
    look.region(lambda c: cv.polygon(c, [(-fig.waist_x - 9, top_y), (fig.waist_x + 9, top_y),
                                         (fig.waist_x + 10, top_y + 16), (-fig.waist_x - 10, top_y + 16)]),
                band or cv.darker(colour, 0.15))
    if fly:
        look.detail(lambda c: (c.move_to(0, top_y + 16), c.line_to(0, fig.crotch_y - 16)), 3.0)
    if pockets:
        for s in (-1, 1):
            look.detail((lambda s: lambda c: (c.move_to(s * (fig.waist_x - 4), top_y + 18),
                                              c.curve_to(s * (fig.waist_x - 2), top_y + 40, s * (fig.hip_x - 6),
                                                         top_y + 42, s * (fig.hip_x + 4), top_y + 46)))(s), 3.0)
    if seams:
        for s in (-1, 1):
            look.detail((lambda s: lambda c: (c.move_to(s * (fig.hip_x + 2), fig.hip_y),
                                              c.line_to(s * (fig.leg_x + fig.thigh_r * 0.9), bottom - 16)))(s),
                        2.2, (255, 230, 170), 0.9)


def dress(look, fig, bodice, skirt_col, length=0.45, flare=50, sleeve=0.18, puff=8,
          pattern=None, sash=None, neck="round", layers=1, ruffle=None, bow=None,
          skirt_pattern=None, straps=False, hem_wave=False, trim=None):
    """A dress (mask 0x60): bodice, sleeves, skirt, sash."""
    skirt(look, fig, skirt_col, length=length, flare=flare, pattern=skirt_pattern, ruffle=ruffle,
          pleats=layers == 1, layers=layers, top_y=fig.waist_y - 6, hem_wave=hem_wave)
    top(look, fig, bodice, sleeve=sleeve, hem=fig.waist_y + 6, neck=neck, pattern=pattern,
        puff=puff, straps=straps, trim=trim)
    if sash:
        look.region(_band(fig, fig.waist_y - 8, fig.waist_y + 10, grow=8), sash)
    if bow:
        _bow(look, 0, fig.waist_y + 1, 20, bow)


def overalls(look, fig, colour, length=1.0, strap=None, shirt=None, pattern=None):
    """Dungarees (mask 0x60), optionally over a shirt drawn in one piece."""
    if shirt:
        top(look, fig, shirt, sleeve=0.3, hem=fig.waist_y + 20, pattern=("stripes", cv.darker(shirt, 0.2), 7, 9))
    trousers(look, fig, colour, length=length, pockets=False, pattern=pattern)
    sy = fig.shoulder_y
    look.region(lambda c: cv.round_rect(c, -fig.chest_x * 0.62, sy + 44, fig.chest_x * 1.24,
                                        fig.waist_y - sy - 30, 8), colour, pattern)
    look.region(lambda c: cv.round_rect(c, -20, sy + 62, 40, 30, 6), cv.darker(colour, 0.12))
    for s in (-1, 1):
        look.region((lambda s: lambda c: cv.polygon(c, [(s * fig.chest_x * 0.3, sy + 48), (s * fig.chest_x * 0.62, sy + 48),
                                                        (s * (fig.shoulder_x - 10), sy - 2), (s * (fig.shoulder_x - 26), sy - 6)]))(s),
                    strap or colour)
        look.region((lambda s: lambda c: cv.circle(c, s * fig.chest_x * 0.46, sy + 52, 6))(s), (255, 210, 80), shade=False, line=2.5)


def jumpsuit(look, fig, colour, belt=None, trim=None, sleeve=0.95, badge=None):
    trousers(look, fig, colour, length=1.0, pockets=False, seams=False, fly=False,
             cuff=trim)
    top(look, fig, colour, sleeve=sleeve, hem=fig.hip_y + 10, cuffs=trim, collar=trim)
    if belt:
        look.region(_band(fig, fig.waist_y - 8, fig.waist_y + 10, grow=8), belt)
    if badge:
        look.region(lambda c: cv.star(c, -fig.chest_x * 0.45, fig.shoulder_y + 52, 14, 6), badge, line=3)


def coat(look, fig, colour, length=0.0, sleeve=0.95, lining=None, collar=None, buttons=0,
         pattern=None, vest=False, pockets=None, cuffs=None, short=False):
    """An open coat or jacket: two front panels and sleeves."""
    sy = fig.shoulder_y
    # a touch at the collar finds the hood or collar of the top showing above
    look.touch = (-1000, sy + 4, 1000, 2000)
    hem = fig.hip_y + 24 + (fig.knee_y - fig.hip_y) * length
    if short:
        # a bolero: a touch below its hem finds the top showing there
        hem = fig.shoulder_y + 100
        look.touch = (-1000, sy + 4, 1000, hem)
    if not vest:
        sleeve = _to_wrist(fig, sleeve, 9)
        for s in (-1, 1):
            look.region(_sleeve(fig, s, sleeve, 0, grow=9), colour, pattern)
            if cuffs:
                look.region(_cuff(fig, s, sleeve, grow=10), cuffs)
    # a narrow opening: a touch on the top showing in it is a touch on the coat
    gap = fig.neck_w * 0.35
    for s in (-1, 1):
        def panel(c, s=s):
            c.new_sub_path()
            c.move_to(s * (fig.neck_w + 6), sy - 10)
            c.curve_to(s * (fig.neck_w + 24), sy - 8, s * (fig.shoulder_x + 6), sy, s * (fig.shoulder_x + 10), sy + 14)
            c.curve_to(s * (fig.chest_x + 12), sy + 50, s * (fig.waist_x + 12), fig.waist_y - 20, s * (fig.waist_x + 12), fig.waist_y)
            c.curve_to(s * (fig.hip_x + 12), fig.hip_y, s * (fig.hip_x + 14 + length * 22), hem - 30,
                       s * (fig.hip_x + 14 + length * 26), hem)
            c.line_to(s * gap, hem + 4)
            c.line_to(s * gap, sy + 24)
            c.curve_to(s * gap, sy + 10, s * fig.neck_w, sy - 4, s * (fig.neck_w + 6), sy - 10)
            c.close_path()
        look.region(panel, colour, pattern)
        if collar:
            look.region((lambda s: lambda c: cv.polygon(c, [(s * (fig.neck_w + 6), sy - 10), (s * (fig.neck_w + 30), sy - 6),
                                                            (s * (gap + 22), sy + 46), (s * gap, sy + 52), (s * gap, sy + 26)]))(s),
                        collar)
    for i in range(buttons):
        y = sy + 60 + i * 34
        if y < hem - 10:
            look.region((lambda y: lambda c: cv.circle(c, gap + 9, y, 6))(y), cv.darker(colour, 0.3), shade=False, line=2.5)
    if pockets:
        for s in (-1, 1):
            look.region((lambda s: lambda c: cv.round_rect(c, s * (fig.waist_x - 8) - 18, fig.hip_y - 10, 36, 30, 6))(s), pockets)


# ===========================================================================
# Shoes, socks, gloves
# ===========================================================================

def _shoe_upper(fig, side, style):
    x0, y0, x1, y1 = fig.foot_box(side)
    cx = (x0 + x1) / 2

    def path(c):
        c.new_sub_path()
        if style == "boot":
            r = fig.knee_r + 8
            xl = side * fig.leg_x
            top_y = fig.knee_y + 26
            c.move_to(xl - r, top_y)
            c.line_to(xl + r, top_y)
            c.line_to(xl + fig.ankle_r + 9, y1 - 30)
            c.line_to(xl - fig.ankle_r - 9, y1 - 30)
            c.close_path()
            c.new_sub_path()
            top_y = y0 - 2
        else:
            top_y = y0 - 6
        c.move_to(x0 - 2, top_y + 12)
        c.curve_to(x0 + 4, top_y - 4, x1 - 4, top_y - 4, x1 + 2, top_y + 12)
        c.curve_to(x1 + 8, y1 - 20, x1 + 8, y1 - 4, cx + side * 14, y1 - 4)
        c.line_to(cx - side * 22, y1 - 4)
        c.curve_to(x0 - 8, y1 - 4, x0 - 8, y1 - 16, x0 - 2, top_y + 12)
        c.close_path()
    return path


def shoes(look, fig, colour, sole=(255, 255, 255), style="sneaker", trim=None, heel=False):
    """A pair of shoes; style "sneaker", "strap", "bow", "boot", "plain"."""
    for s in (-1, 1):
        x0, y0, x1, y1 = fig.foot_box(s)
        look.region(_shoe_upper(fig, s, style), colour)
        look.region((lambda x0=x0, x1=x1, y1=y1: lambda c: cv.round_rect(
            c, x0 - 10, y1 - 12, x1 - x0 + 20, 14, 6))(), sole)
        if style == "sneaker":
            for k in range(3):
                yy = y0 + 2 + k * 8
                look.detail((lambda yy=yy, x0=x0, x1=x1: lambda c: (c.move_to(x0 + 10, yy), c.line_to(x1 - 6, yy + 2)))(),
                            2.5, trim or (255, 255, 255))
        elif style == "strap":
            look.region((lambda x0=x0, x1=x1, y0=y0: lambda c: cv.round_rect(c, x0 - 2, y0 + 4, x1 - x0 + 6, 9, 4))(), trim or colour)
            look.region((lambda x1=x1, y0=y0: lambda c: cv.circle(c, x1 - 2, y0 + 8, 5))(), (255, 220, 90), shade=False, line=2)
        elif style == "boot" and trim:
            look.region((lambda s=s: lambda c: cv.round_rect(c, s * fig.leg_x - fig.knee_r - 11, fig.knee_y + 18, 2 * fig.knee_r + 22, 20, 8))(), trim)
        elif style == "bow" and trim:
            _bow(look, (x0 + x1) / 2 + s * 6, y0 + 6, 9, trim)
        if heel:
            look.region((lambda x0=x0, x1=x1, y1=y1, s=s: lambda c: cv.polygon(
                c, [(x0 + 2, y1 - 12), (x0 + 16, y1 - 12), (x0 + 13, y1 + 2), (x0 + 5, y1 + 2)]))(),
                cv.darker(colour, 0.2))


def socks(look, fig, colour, height=0.5, stripe=None):
    for s in (-1, 1):
        top_y = fig.ankle_y - (fig.ankle_y - fig.knee_y) * height * 1.6

        def path(c, s=s, top_y=top_y):
            leg_path(c, fig, s, top=top_y, bottom=fig.ankle_y + 4, grow=2.5)
            foot_path(c, fig, s, grow=2.5)
        look.region(path, colour, ("stripes", stripe, 8, 9) if stripe else None)
        look.region((lambda s=s, top_y=top_y: lambda c: cv.round_rect(
            c, s * fig.leg_x - fig.knee_r - 6, top_y - 2, 2 * fig.knee_r + 12, 14, 5))(), cv.darker(colour, 0.12))


def gloves(look, fig, colour, long=True, trim=None):
    # a touch finds the right glove, never the clothes between the two
    _, el, ha = fig.arm_points(1)
    top = el[1] if long else ha[1] - fig.hand_r - 20
    look.touch = (ha[0] - fig.hand_r - 14, top, ha[0] + fig.hand_r + 14, ha[1] + fig.hand_r + 10)
    for s in (-1, 1):
        sh, el, ha = fig.arm_points(s)
        if long:
            look.region((lambda s=s: lambda c: _forearm(c, fig, s, 0.55))(), colour)
            if trim:
                look.region(_cuff(fig, s, 0.6, grow=5, band=10), trim)
        look.region((lambda ha=ha: lambda c: cv.circle(c, ha[0], ha[1] + 4, fig.hand_r + 3))(), colour)
        if not long:
            look.region(_cuff(fig, s, 0.97, grow=5, band=12), trim or cv.lighter(colour, 0.5))
            look.region((lambda ha=ha, s=s: lambda c: cv.ellipse(c, ha[0] - s * 12, ha[1] - 2, 7, 10))(), colour)


def _forearm(ctx, fig, side, start):
    sh, el, ha = fig.arm_points(side)
    t = (start - 0.5) / 0.5
    a = (el[0] + (ha[0] - el[0]) * max(0.0, t), el[1] + (ha[1] - el[1]) * max(0.0, t))
    cv.limb(ctx, [a, ha], [fig.arm_r + 4, fig.arm_r * 0.8 + 4])


# ===========================================================================
# Capes and wings (behind the body)
# ===========================================================================

def cape(look, fig, colour, lining=None, length=0.8, collar=None, clasp=None, stars=None):
    """A cape that flares well past the arms and hair, so it shows around
    the body; the lining is its turned-out edge, a border along the sides
    and the hem (not a patch between the legs)."""
    sy = fig.shoulder_y
    hem = fig.hip_y + (fig.ankle_y - fig.hip_y) * length
    flare = 150 if length > 0.85 else 120
    # a touch finds the cape on its right edge, where it flares out past
    # every skirt, and its painting hint sits there too
    edge = fig.hip_x + flare
    look.touch = (edge - 44, hem - 200, edge - 4, hem - 14)

    def contour(inset):
        def path(c):
            c.new_sub_path()
            c.move_to(-fig.neck_w - 10 + inset * 0.3, sy - 20 + inset * 0.2)
            c.line_to(fig.neck_w + 10 - inset * 0.3, sy - 20 + inset * 0.2)
            c.curve_to(fig.shoulder_x + 70 - inset, sy + 10, fig.hip_x + flare - 30 - inset, hem - 140,
                       fig.hip_x + flare - inset, hem - inset)
            c.curve_to(60, hem + 26 - inset, -60, hem + 26 - inset, -fig.hip_x - flare + inset, hem - inset)
            c.curve_to(-fig.hip_x - flare + 30 + inset, hem - 140, -fig.shoulder_x - 70 + inset, sy + 10,
                       -fig.neck_w - 10 + inset * 0.3, sy - 20 + inset * 0.2)
            c.close_path()
        return path
    if lining:
        look.region(contour(0), lining)
        look.region(contour(18), colour, ("stars", stars, 9, 46) if stars else None)
    else:
        look.region(contour(0), colour, ("stars", stars, 9, 46) if stars else None)
    if collar:
        look.region(lambda c: cv.smooth_closed(c, [(-fig.neck_w - 40, sy - 14), (0, sy - 40), (fig.neck_w + 40, sy - 14),
                                                   (fig.neck_w + 56, sy + 14), (0, sy - 4), (-fig.neck_w - 56, sy + 14)], 0.4), collar)


def wings(look, fig, colour, kind="butterfly", accent=None):
    """Wings spread wide at the back, below the chin (so a touch on the face
    never finds them) and far past the hair on both sides."""
    sy = fig.shoulder_y
    cy = sy + 70
    # a touch finds the wings on the right, beside everything worn in front
    # (the cat's on the left: her tail and its bow curl up on the right)
    look.touch = (-204, cy - 86, -146, 2000) if fig.key == "cat" else (146, cy - 86, 204, 2000)
    for s in (-1, 1):
        if kind == "butterfly":
            look.region((lambda s=s: lambda c: cv.smooth_closed(c, [(s * 10, cy - 10), (s * 90, cy - 80), (s * 200, cy - 95), (s * 250, cy - 40),
                                                                    (s * 200, cy + 20), (s * 40, cy + 20)], 0.6))(), colour)
            look.region((lambda s=s: lambda c: cv.smooth_closed(c, [(s * 20, cy + 20), (s * 150, cy + 40), (s * 200, cy + 130), (s * 120, cy + 170),
                                                                    (s * 40, cy + 100)], 0.6))(), cv.lighter(colour, 0.25))
            if accent:
                look.region((lambda s=s: lambda c: cv.circle(c, s * 190, cy - 38, 24))(), accent, line=3.5)
                look.region((lambda s=s: lambda c: cv.circle(c, s * 140, cy + 100, 17))(), accent, line=3.5)
        elif kind == "fairy":
            look.region((lambda s=s: lambda c: cv.smooth_closed(c, [(s * 10, cy - 5), (s * 110, cy - 90), (s * 230, cy - 95), (s * 250, cy - 50),
                                                                    (s * 140, cy + 15)], 0.6))(), colour, alpha=0.95)
            look.region((lambda s=s: lambda c: cv.smooth_closed(c, [(s * 10, cy + 15), (s * 140, cy + 40), (s * 190, cy + 120), (s * 120, cy + 140),
                                                                    (s * 40, cy + 70)], 0.6))(), cv.lighter(colour, 0.3), alpha=0.95)
            look.detail((lambda s=s: lambda c: (c.move_to(s * 16, cy - 2), c.curve_to(s * 80, cy - 50, s * 160, cy - 80, s * 230, cy - 78)))(), 3, (255, 255, 255))
            look.detail((lambda s=s: lambda c: (c.move_to(s * 16, cy + 18), c.curve_to(s * 80, cy + 40, s * 130, cy + 80, s * 150, cy + 118)))(), 3, (255, 255, 255))
        elif kind == "angel":
            pts = [(s * 10, cy - 15), (s * 80, cy - 80), (s * 180, cy - 100), (s * 260, cy - 95), (s * 240, cy - 50),
                   (s * 250, cy - 20), (s * 215, cy + 15), (s * 225, cy + 50), (s * 170, cy + 80), (s * 80, cy + 60)]
            look.region((lambda pts=pts: lambda c: cv.smooth_closed(c, pts, 0.5))(), colour)
            for k in range(3):
                look.detail((lambda s=s, k=k: lambda c: (c.move_to(s * (70 + k * 40), cy + 50 - k * 36),
                                                         c.curve_to(s * (110 + k * 40), cy + 30 - k * 36, s * (160 + k * 30), cy + 10 - k * 36,
                                                                    s * (210 + k * 14), cy - k * 34)))(), 2.6, cv.darker(colour, 0.3))
        elif kind == "bat":
            pts = [(s * 10, cy - 25), (s * 110, cy - 90), (s * 240, cy - 100), (s * 225, cy - 30), (s * 190, cy + 0),
                   (s * 175, cy + 55), (s * 135, cy + 20), (s * 95, cy + 65), (s * 60, cy + 15)]
            look.region((lambda pts=pts: lambda c: cv.polygon(c, pts))(), colour)
            look.detail((lambda s=s: lambda c: (c.move_to(s * 20, cy - 20), c.line_to(s * 235, cy - 96)))(), 2.5, accent or cv.lighter(colour, 0.3))
            look.detail((lambda s=s: lambda c: (c.move_to(s * 110, cy - 88), c.line_to(s * 135, cy + 18)))(), 2.5, accent or cv.lighter(colour, 0.3))
            look.detail((lambda s=s: lambda c: (c.move_to(s * 170, cy - 96), c.line_to(s * 190, cy + 0)))(), 2.5, accent or cv.lighter(colour, 0.3))
    if kind == "jetpack":
        # a backplate behind the body and two fat tanks beside the arms, each
        # with a nozzle and a round flame
        look.touch = (fig.shoulder_x + 64, sy - 36, fig.shoulder_x + 86, sy + 150)
        look.region(lambda c: cv.round_rect(c, -fig.shoulder_x - 10, sy - 30, 2 * fig.shoulder_x + 20, 170, 26), cv.darker(colour, 0.12))
        for s in (-1, 1):
            tx = s * (fig.shoulder_x + 52)
            look.region((lambda tx=tx: lambda c: cv.round_rect(c, tx - 34, sy - 40, 68, 196, 34))(), colour)
            look.region((lambda tx=tx: lambda c: c.rectangle(tx - 34, sy + 20, 68, 22))(), accent or (255, 160, 40))
            look.region((lambda tx=tx: lambda c: cv.polygon(c, [(tx - 20, sy + 150), (tx + 20, sy + 150), (tx + 28, sy + 182), (tx - 28, sy + 182)]))(),
                        cv.darker(colour, 0.35))
            look.region((lambda tx=tx: lambda c: cv.smooth_closed(c, [(tx - 24, sy + 184), (tx + 24, sy + 184), (tx + 14, sy + 226), (tx, sy + 262),
                                                                      (tx - 14, sy + 226)], 0.5))(), (255, 150, 40))
            look.region((lambda tx=tx: lambda c: cv.smooth_closed(c, [(tx - 12, sy + 186), (tx + 12, sy + 186), (tx + 6, sy + 214), (tx, sy + 232),
                                                                      (tx - 6, sy + 214)], 0.5))(), (255, 236, 120), line=2)


# ===========================================================================
# Head wear
# ===========================================================================

def _head_top(fig):
    return fig.head_top + (52 if fig.key != "cat" else 88)


#: Highest point a hat may reach (head coordinates): the character's head
#: origin stands 199 points below the top of the 1024-point design.
HAT_LIMIT = -192


def hat(look, fig, colour, kind="sun", band=None, accent=None):
    """A hat or hair band; tall hats are squashed to stay on the screen."""
    sub = Look()
    _hat(sub, fig, colour, kind, band, accent)
    top = _head_top(fig)
    s, ctx = cv.surface(4, 4)
    high = top
    for k, item in sub.items:
        path = item.path if k == "region" else item[0]
        ctx.new_path()
        path(ctx)
        high = min(high, ctx.path_extents()[1] - 4)
    ky = 1.0 if high >= HAT_LIMIT else (top - HAT_LIMIT) / float(top - high)

    def squash(path):
        def wrapped(c):
            c.save()
            c.translate(0, top)
            c.scale(1, ky)
            c.translate(0, -top)
            path(c)
            c.restore()
        return wrapped
    for k, item in sub.items:
        if k == "region":
            item.path = squash(item.path)
            look.items.append((k, item))
        else:
            look.items.append((k, (squash(item[0]),) + tuple(item[1:])))


def _hat(look, fig, colour, kind, band, accent):
    top = _head_top(fig)
    cat = fig.key == "cat"
    k = 0.62 if cat else 1.0
    if kind == "sun":
        look.region(lambda c: cv.ellipse(c, 0, top + 10, 178 * k, 40 * k), colour, ("stripes", cv.darker(colour, 0.08), 3, 7))
        look.region(lambda c: (c.new_sub_path(), c.move_to(-96 * k, top + 8), c.curve_to(-96 * k, top - 90 * k, 96 * k, top - 90 * k, 96 * k, top + 8),
                               c.curve_to(40, top + 18, -40, top + 18, -96 * k, top + 8), c.close_path()), colour)
        look.region(lambda c: cv.polygon(c, [(-96 * k, top - 4), (96 * k, top - 4), (96 * k, top + 12), (-96 * k, top + 12)]), band or (255, 120, 150))
        if accent:
            look.region(lambda c: cv.flower(c, 70 * k, top, 26 * k), accent, line=3)
    elif kind == "beret":
        look.region(lambda c: cv.ellipse(c, -18, top - 14, 140 * k, 44 * k), colour)
        look.region(lambda c: cv.round_rect(c, -100 * k, top + 6, 200 * k, 18, 9), band or cv.darker(colour, 0.2))
        look.region(lambda c: cv.circle(c, -18, top - 58 * k, 9), cv.darker(colour, 0.2))
    elif kind == "cap":
        look.region(lambda c: (c.new_sub_path(), c.move_to(-118 * k, top + 14), c.curve_to(-118 * k, top - 110 * k, 118 * k, top - 110 * k, 118 * k, top + 14),
                               c.close_path()), colour)
        look.region(lambda c: cv.smooth_closed(c, [(20 * k, top + 4), (190 * k, top + 8), (196 * k, top + 26), (20 * k, top + 22)], 0.3), band or cv.darker(colour, 0.2))
        look.region(lambda c: cv.circle(c, 0, top - 82 * k, 10), band or cv.darker(colour, 0.2))
        if accent:
            look.region(lambda c: cv.star(c, -30 * k, top - 40 * k, 22 * k, 10 * k), accent, line=3)
    elif kind == "beanie":
        look.region(lambda c: (c.new_sub_path(), c.move_to(-124 * k, top + 10), c.curve_to(-124 * k, top - 130 * k, 124 * k, top - 130 * k, 124 * k, top + 10),
                               c.close_path()), colour, ("stripes", band or cv.lighter(colour, 0.4), 12, 16))
        look.region(lambda c: cv.round_rect(c, -130 * k, top - 4, 260 * k, 34, 14), cv.darker(colour, 0.15), ("stripes", cv.darker(colour, 0.3), 4, 10, "v"))
        look.region(lambda c: cv.circle(c, 0, top - 104 * k, 24 * k), accent or (255, 255, 255))
    elif kind == "top":
        # a deep brim, seen a little from above: it hides the hair around the crown
        look.region(lambda c: cv.ellipse(c, 0, top - 4, 146 * k, 42 * k), colour)
        look.region(lambda c: cv.ellipse(c, 0, top - 8, 118 * k, 26 * k), cv.darker(colour, 0.25), shade=False, line=0)
        look.region(lambda c: cv.round_rect(c, -82 * k, top - 150 * k, 164 * k, 156 * k, 10), colour)
        look.region(lambda c: c.rectangle(-82 * k, top - 30, 164 * k, 22), band or (220, 60, 80))
    elif kind == "cowboy":
        look.region(lambda c: cv.smooth_closed(c, [(-190 * k, top - 10), (0, top + 22), (190 * k, top - 10), (150 * k, top + 18), (0, top + 34), (-150 * k, top + 18)], 0.5), colour)
        look.region(lambda c: cv.smooth_closed(c, [(-106 * k, top + 10), (-96 * k, top - 92 * k), (0, top - 84 * k), (96 * k, top - 92 * k), (106 * k, top + 10)], 0.4), colour)
        look.region(lambda c: c.rectangle(-104 * k, top - 14, 208 * k, 18), band or (120, 70, 40))
    elif kind == "witch":
        look.region(lambda c: cv.ellipse(c, 0, top + 8, 170 * k, 30 * k), colour)
        look.region(lambda c: (c.new_sub_path(), c.move_to(-86 * k, top + 8), c.curve_to(-40 * k, top - 100 * k, 20 * k, top - 180 * k, 110 * k, top - 200 * k),
                               c.curve_to(40 * k, top - 140 * k, 60 * k, top - 60 * k, 86 * k, top + 8), c.close_path()), colour)
        look.region(lambda c: c.rectangle(-84 * k, top - 16, 170 * k, 20), band or (160, 90, 220))
        look.region(lambda c: cv.star(c, 20 * k, top - 60 * k, 20 * k, 9 * k), accent or (255, 220, 80), line=3)
    elif kind == "party":
        look.region(lambda c: cv.polygon(c, [(-70 * k, top + 10), (70 * k, top + 10), (0, top - 170 * k)]), colour, ("dots", band or (255, 255, 255), 7, 26))
        look.region(lambda c: cv.circle(c, 0, top - 170 * k, 18), accent or (255, 220, 80))
        look.region(lambda c: cv.round_rect(c, -76 * k, top + 2, 152 * k, 16, 8), accent or (255, 220, 80))
    elif kind == "crown":
        pts = [(-90 * k, top + 10), (-96 * k, top - 70 * k), (-52 * k, top - 30 * k), (0, top - 96 * k),
               (52 * k, top - 30 * k), (96 * k, top - 70 * k), (90 * k, top + 10)]
        look.region(lambda c: cv.polygon(c, pts), colour)
        look.region(lambda c: c.rectangle(-90 * k, top - 10, 180 * k, 20), band or cv.darker(colour, 0.15))
        for x, col in ((-46, (230, 60, 90)), (0, (70, 150, 240)), (46, (60, 190, 110))):
            look.region((lambda x=x: lambda c: cv.circle(c, x * k, top, 8))(), col, line=2.5)
        for x, y in ((-96, -70), (0, -96), (96, -70)):
            look.region((lambda x=x, y=y: lambda c: cv.circle(c, x * k, top + y * k, 9))(), accent or (255, 250, 230), line=2.5)
    elif kind == "tiara":
        look.region(lambda c: (c.new_sub_path(), c.move_to(-100 * k, top + 14), c.curve_to(-60 * k, top - 50 * k, 60 * k, top - 50 * k, 100 * k, top + 14),
                               c.curve_to(60 * k, top - 20 * k, -60 * k, top - 20 * k, -100 * k, top + 14), c.close_path()), colour)
        look.region(lambda c: cv.heart(c, 0, top - 44 * k, 18 * k), accent or (255, 100, 160), line=3)
        for x in (-56, 56):
            look.region((lambda x=x: lambda c: cv.circle(c, x * k, top - 22 * k, 7))(), (150, 210, 255), line=2.5)
    elif kind == "flowers":
        for i in range(9):
            a = math.pi + i * math.pi / 8
            x, y = 118 * k * math.cos(a), top + 10 + 40 * k * math.sin(a)
            col = (colour, accent or (255, 255, 255), band or (255, 200, 80))[i % 3]
            look.region((lambda x=x, y=y: lambda c: cv.flower(c, x, y, 24 * k, rot=0.3))(), col, line=3)
            look.region((lambda x=x, y=y: lambda c: cv.circle(c, x, y, 6 * k))(), (255, 220, 90), shade=False, line=2)
    elif kind == "hennin":
        look.region(lambda c: cv.polygon(c, [(-70 * k, top + 14), (70 * k, top + 14), (20 * k, top - 230 * k), (-6 * k, top - 236 * k)]), colour, ("stars", accent or (255, 255, 255), 7, 30))
        look.region(lambda c: cv.smooth_closed(c, [(10 * k, top - 230 * k), (110 * k, top - 160 * k), (140 * k, top - 40 * k), (100 * k, top + 20), (60 * k, top - 100 * k)], 0.5),
                    band or (255, 250, 255), alpha=0.8)
        look.region(lambda c: c.rectangle(-72 * k, top - 6, 144 * k, 20), cv.darker(colour, 0.2))
    elif kind == "pirate":
        look.region(lambda c: cv.smooth_closed(c, [(-180 * k, top - 20), (-100 * k, top - 110 * k), (0, top - 120 * k), (100 * k, top - 110 * k),
                                                   (180 * k, top - 20), (0, top + 24)], 0.5), colour)
        look.region(lambda c: cv.circle(c, 0, top - 56 * k, 22 * k), (255, 255, 255), line=3)
        look.detail(lambda c: (c.move_to(-12 * k, top - 30 * k), c.line_to(12 * k, top - 20 * k), c.move_to(12 * k, top - 30 * k), c.line_to(-12 * k, top - 20 * k)), 4, (255, 255, 255))
        look.region(lambda c: cv.smooth_closed(c, [(-160 * k, top - 22), (0, top + 16), (160 * k, top - 22), (0, top + 4)], 0.4), band or (230, 190, 60))
    elif kind == "chef":
        look.region(lambda c: (cv.circle(c, -50 * k, top - 70 * k, 50 * k), cv.circle(c, 50 * k, top - 70 * k, 50 * k), cv.circle(c, 0, top - 100 * k, 60 * k)), colour)
        look.region(lambda c: cv.round_rect(c, -90 * k, top - 50 * k, 180 * k, 64 * k, 12), colour)
    elif kind == "headband":
        look.region(lambda c: (c.new_sub_path(), c.arc(0, top + 60, 128, math.pi * 1.04, math.pi * 1.96),
                               c.arc_negative(0, top + 60, 114, math.pi * 1.96, math.pi * 1.04), c.close_path()), colour)
        if accent == "bunny":
            for s in (-1, 1):
                look.region((lambda s=s: lambda c: cv.ellipse(c, s * 46, top - 90, 26, 74))(), colour)
                look.region((lambda s=s: lambda c: cv.ellipse(c, s * 46, top - 86, 12, 56))(), (255, 190, 205), line=0)
        elif accent == "cat":
            for s in (-1, 1):
                look.region((lambda s=s: lambda c: cv.polygon(c, [(s * 40, top - 6), (s * 100, top + 10), (s * 80, top - 80)]))(), colour)
        else:
            _bow(look, 60, top - 4, 34, band or (255, 90, 140))


def earrings(look, fig, colour, kind="drop"):
    # a touch finds the right earring, never the face between the two
    x, y = fig.ear_x + 4, fig.ear_y + 30
    look.touch = (x - 22, y - 8, x + 22, y + 44)
    for s in (-1, 1):
        x, y = s * (fig.ear_x + 4), fig.ear_y + 30
        if kind == "stud":
            look.region((lambda x=x, y=y: lambda c: cv.circle(c, x, y + 4, 9))(), colour, line=3)
        elif kind == "hoop":
            look.region((lambda x=x, y=y: lambda c: (c.new_sub_path(), c.arc(x, y + 20, 20, 0, 2 * math.pi),
                                                     c.new_sub_path(), c.arc_negative(x, y + 20, 13, 2 * math.pi, 0)))(), colour, line=2.5)
        elif kind == "heart":
            look.detail((lambda x=x, y=y: lambda c: (c.move_to(x, y), c.line_to(x, y + 14)))(), 3.0)
            look.region((lambda x=x, y=y: lambda c: cv.heart(c, x, y + 26, 12))(), colour, line=3)
        else:
            look.detail((lambda x=x, y=y: lambda c: (c.move_to(x, y), c.line_to(x, y + 14)))(), 3.0)
            look.region((lambda x=x, y=y: lambda c: cv.ellipse(c, x, y + 26, 10, 14))(), colour, line=3)
            look.region((lambda x=x, y=y: lambda c: cv.circle(c, x, y, 6))(), (255, 230, 120), line=2.5)


def glasses(look, fig, colour, kind="round", lens=(180, 220, 255)):
    """Glasses centred on the eyes: clear lenses (only sunglasses are dark)
    in a coloured frame with the ink outline every garment has."""
    ex, ey = fig.eye_x, fig.eye_y
    r = fig.eye_rx + 12
    dark = sum(lens) < 300
    tint = 0.8 if dark else 0.22

    def rim(x):
        if kind == "heart":
            return lambda c: cv.heart(c, x, ey - 6, r * 1.15)
        if kind == "star":
            return lambda c: cv.star(c, x, ey + 2, r * 1.3, r * 0.82)
        if kind == "square":
            return lambda c: cv.round_rect(c, x - r - 2, ey - r * 0.8, 2 * r + 4, r * 1.6, 10)
        return lambda c: cv.circle(c, x, ey, r)
    for s in (-1, 1):
        look.region(rim(s * ex), lens, alpha=tint, line=0)

    def temple(s):
        return lambda c: (c.move_to(s * (ex + r - 2), ey - 6), c.line_to(s * (fig.face_rx + 4), ey - 12))

    def bridge(c):
        c.move_to(-ex + r - 2, ey - 4)
        c.curve_to(-10, ey - 14, 10, ey - 14, ex - r + 2, ey - 4)
    parts = [rim(-ex), rim(ex), temple(-1), temple(1), bridge]
    for p in parts:
        look.detail(p, 13, cv.INK)
    for p in parts:
        look.detail(p, 8, colour)
    if not dark:
        for s in (-1, 1):
            look.detail((lambda x=s * ex: lambda c: (c.move_to(x - r * 0.5, ey - r * 0.25), c.line_to(x - r * 0.2, ey - r * 0.55)))(),
                        4, (255, 255, 255), 0.9)


def mask(look, fig, colour, kind="masquerade", accent=None):
    ex, ey = fig.eye_x, fig.eye_y
    if kind == "moustache":
        y = fig.mouth_y - 16
        look.region(lambda c: cv.smooth_closed(c, [(0, y - 6), (30, y - 10), (58, y + 2), (70, y - 12), (66, y + 12), (34, y + 12), (0, y + 4),
                                                   (-34, y + 12), (-66, y + 12), (-70, y - 12), (-58, y + 2), (-30, y - 10)], 0.4), colour)
        return
    if kind == "masquerade":
        # a touch finds the mask over the eyes, not the stick up by the hat
        look.touch = (-ex - 90, ey - 44, ex + 90, ey + 60)

    def band(c):
        c.new_sub_path()
        c.move_to(-fig.face_rx - 6, ey - 20)
        c.curve_to(-40, ey - 52, 40, ey - 52, fig.face_rx + 6, ey - 20)
        c.curve_to(fig.face_rx + 10, ey + 20, 60, ey + 46, 0, ey + 26)
        c.curve_to(-60, ey + 46, -fig.face_rx - 10, ey + 20, -fig.face_rx - 6, ey - 20)
        c.close_path()
        for s in (-1, 1):
            cv.ellipse(c, s * ex, ey + 2, fig.eye_rx + 4, fig.eye_ry - 4)
    def band_eo(c):
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        band(c)
    look.region(band_eo, colour, ("dots", accent or (255, 230, 120), 3, 14) if kind == "masquerade" else None)
    if kind == "masquerade":
        look.region(lambda c: cv.smooth_closed(c, [(fig.face_rx - 10, ey - 30), (fig.face_rx + 30, ey - 110), (fig.face_rx + 50, ey - 96), (fig.face_rx + 10, ey - 20)], 0.5),
                    accent or (255, 120, 180))


def headphones(look, fig, colour, cushion=None):
    # a touch finds the right ear cup, never the face between the two
    top = fig.head_top + 20
    look.touch = (fig.ear_x + 6 - 30, fig.ear_y - 40, fig.ear_x + 6 + 30, fig.ear_y + 40)
    look.region(lambda c: (c.new_sub_path(), c.arc(0, fig.ear_y, fig.face_rx + 30, math.pi * 1.0, math.pi * 2.0),
                           c.arc_negative(0, fig.ear_y, fig.face_rx + 16, math.pi * 2.0, math.pi * 1.0), c.close_path()), colour)
    for s in (-1, 1):
        look.region((lambda s=s: lambda c: cv.round_rect(c, s * (fig.ear_x + 6) - 24, fig.ear_y - 38, 48, 76, 20))(), colour)
        look.region((lambda s=s: lambda c: cv.round_rect(c, s * (fig.ear_x + 6) - 12 - s * 6, fig.ear_y - 28, 24, 56, 10))(), cushion or cv.darker(colour, 0.3))
    del top


def sweatband(look, fig, colour, accent=None):
    y = fig.brow_y - 44
    look.region(lambda c: cv.smooth_closed(c, [(-fig.face_rx - 14, y + 10), (0, y - 14), (fig.face_rx + 14, y + 10), (fig.face_rx + 12, y + 40),
                                               (0, y + 16), (-fig.face_rx - 12, y + 40)], 0.4), colour, ("stripes", accent or (255, 255, 255), 6, 22))
    look.region(lambda c: cv.star(c, 0, y + 8, 13, 6), accent or (255, 255, 255), line=2.5)


def stretched(look, sx, sy, cx, cy):
    """The look scaled by (sx, sy) about (cx, cy): a new Look."""
    out = Look()

    def wrap(path):
        def wrapped(c):
            c.save()
            c.translate(cx, cy)
            c.scale(sx, sy)
            c.translate(-cx, -cy)
            path(c)
            c.restore()
        return wrapped
    for k, item in look.items:
        if k == "region":
            item.path = wrap(item.path)
            out.items.append((k, item))
        else:
            out.items.append((k, (wrap(item[0]),) + tuple(item[1:])))
    return out


def sweatband_icon(look, colour, accent=None):
    """The sweatband on its own: a striped terry loop seen from the front and
    a little above, its star in front."""
    light = accent or (255, 255, 255)
    look.region(lambda c: (c.new_sub_path(), c.move_to(-100, 0), c.curve_to(-100, -34, -55, -62, 0, -62),
                           c.curve_to(55, -62, 100, -34, 100, 0), c.line_to(78, -8),
                           c.curve_to(78, -30, 43, -48, 0, -48), c.curve_to(-43, -48, -78, -30, -78, -8), c.close_path()),
                cv.darker(colour, 0.25))
    look.region(lambda c: (c.new_sub_path(), c.move_to(-100, 0), c.curve_to(-100, 34, -55, 62, 0, 62),
                           c.curve_to(55, 62, 100, 34, 100, 0), c.line_to(78, -8),
                           c.curve_to(78, 14, 43, 32, 0, 32), c.curve_to(-43, 32, -78, 14, -78, -8), c.close_path()),
                colour, ("stripes", light, 7, 18, "v"))
    look.region(lambda c: cv.star(c, 0, 46, 22, 10), light, line=3)


def ear_bow(look, fig, colour, kind="bow"):
    x, y = fig.ear_x + 14, fig.ear_y - 10
    if kind == "flower":
        look.region(lambda c: cv.flower(c, x, y, 34, rot=0.2), colour, line=3.5)
        look.region(lambda c: cv.circle(c, x, y, 10), (255, 220, 90), line=3)
    else:
        _bow(look, x, y, 26, colour)


# ===========================================================================
# Accessories
# ===========================================================================

def bag(look, fig, colour, kind="shoulder", accent=None):
    _, _, (hx, hy) = fig.arm_points(-1)
    sy = fig.shoulder_y
    if kind == "shoulder":
        look.region(lambda c: cv.polygon(c, [(fig.shoulder_x - 30, sy - 4), (fig.shoulder_x - 16, sy + 4),
                                             (-fig.hip_x - 10, fig.hip_y + 40), (-fig.hip_x - 22, fig.hip_y + 30)]), cv.darker(colour, 0.2))
        # the bag hangs below a top's hem, so a touch on it finds the bag
        bx, by = -fig.hip_x - 22, fig.hip_y + 60
        look.touch = (bx - 42, by - 32, bx + 42, by + 36)
        look.region(lambda c: cv.round_rect(c, bx - 40, by - 30, 80, 64, 16), colour)
        look.region(lambda c: (c.new_sub_path(), c.move_to(bx - 40, by - 14), c.line_to(bx - 40, by - 28), c.line_to(bx + 40, by - 28),
                               c.line_to(bx + 40, by - 14), c.curve_to(bx + 20, by + 14, bx - 20, by + 14, bx - 40, by - 14), c.close_path()),
                    accent or cv.lighter(colour, 0.3))
        look.region(lambda c: cv.circle(c, bx, by + 2, 6), (255, 215, 90), shade=False, line=2.5)
    elif kind == "hand":
        bx, by = hx - 4, hy + 56
        look.region(lambda c: (c.new_sub_path(), c.arc(bx, by - 34, 24, math.pi, 2 * math.pi), c.arc_negative(bx, by - 34, 16, 2 * math.pi, math.pi), c.close_path()),
                    cv.darker(colour, 0.2))
        look.region(lambda c: cv.polygon(c, [(bx - 40, by - 34), (bx + 40, by - 34), (bx + 48, by + 30), (bx - 48, by + 30)]), colour)
        look.region(lambda c: cv.heart(c, bx, by, 13) if accent != "star" else cv.star(c, bx, by, 16, 7), (255, 255, 255), line=3)
    elif kind == "wand":
        look.touch = (hx - 66, hy - 140, hx - 2, hy + 44)
        look.region(lambda c: cv.limb(c, [(hx + 4, hy + 40), (hx - 30, hy - 90)], [5, 5]), accent or (255, 255, 255), line=3.5)
        look.region(lambda c: cv.star(c, hx - 34, hy - 108, 30, 13), colour, line=4)
    elif kind == "fan":
        look.region(lambda c: (c.new_sub_path(), c.move_to(hx, hy), c.arc(hx, hy, 90, math.pi * 1.15, math.pi * 1.75), c.close_path()), colour,
                    ("stripes", accent or (255, 255, 255), 4, 12, "v"))
        look.region(lambda c: cv.circle(c, hx, hy, 9), (250, 220, 120), line=3)
    elif kind == "basket":
        bx, by = hx - 2, hy + 40
        look.region(lambda c: (c.new_sub_path(), c.arc(bx, by - 20, 40, math.pi, 2 * math.pi), c.arc_negative(bx, by - 20, 32, 2 * math.pi, math.pi), c.close_path()),
                    cv.darker(colour, 0.2))
        look.region(lambda c: cv.polygon(c, [(bx - 46, by - 20), (bx + 46, by - 20), (bx + 36, by + 34), (bx - 36, by + 34)]), colour,
                    ("check", cv.darker(colour, 0.25), 14))
        look.region(lambda c: cv.flower(c, bx - 18, by - 30, 18), accent or (255, 120, 160), line=3)
    elif kind == "ball":
        bx, by = hx, hy + 36
        look.region(lambda c: cv.circle(c, bx, by, 38), colour)
        look.region(lambda c: cv.star(c, bx, by, 16, 8), accent or (40, 40, 60), line=3)


def neckwear(look, fig, colour, kind="scarf", accent=None):
    sy = fig.shoulder_y
    if kind == "scarf":
        look.touch = (4, sy - 24, 50, sy + 102)
        look.region(lambda c: cv.smooth_closed(c, [(-fig.neck_w - 26, sy - 22), (0, sy - 10), (fig.neck_w + 26, sy - 22), (fig.neck_w + 34, sy + 6),
                                                   (0, sy + 22), (-fig.neck_w - 34, sy + 6)], 0.5), colour, ("stripes", accent or (255, 255, 255), 7, 12, "v"))
        look.region(lambda c: cv.polygon(c, [(8, sy + 4), (40, sy + 6), (46, sy + 96), (18, sy + 100)]), colour, ("stripes", accent or (255, 255, 255), 7, 12))
        look.region(lambda c: cv.ellipse(c, 26, sy + 8, 18, 14), cv.darker(colour, 0.12))
    elif kind == "pendant":
        look.detail(lambda c: (c.move_to(-fig.neck_w - 6, sy - 8), c.curve_to(-fig.neck_w, sy + 34, fig.neck_w, sy + 34, fig.neck_w + 6, sy - 8)), 3, colour)
        look.region(lambda c: cv.heart(c, 0, sy + 40, 14), accent or (255, 90, 140), line=3)
        look.touch = (-18, sy + 22, 18, sy + 58)
    elif kind == "pearls":
        for i in range(13):
            a = math.pi * (0.1 + 0.8 * i / 12.0)
            x, y = (fig.neck_w + 12) * math.cos(a), sy - 14 + (40) * math.sin(a)
            look.region((lambda x=x, y=y: lambda c: cv.circle(c, x, y, 6))(), colour, line=2)
    elif kind == "bowtie":
        _bow(look, 0, sy - 2, 24, colour)
    elif kind == "tie":
        look.region(lambda c: cv.polygon(c, [(-10, sy - 4), (10, sy - 4), (6, sy + 8), (-6, sy + 8)]), cv.darker(colour, 0.15))
        look.region(lambda c: cv.polygon(c, [(-6, sy + 8), (6, sy + 8), (16, sy + 100), (0, sy + 116), (-16, sy + 100)]), colour,
                    ("stripes", accent or (255, 255, 255), 5, 14))
    elif kind == "collar":
        look.region(lambda c: cv.smooth_closed(c, [(-fig.neck_w - 14, sy - 24), (0, sy - 10), (fig.neck_w + 14, sy - 24), (fig.neck_w + 16, sy - 8),
                                                   (0, sy + 8), (-fig.neck_w - 16, sy - 8)], 0.5), colour)
        look.region(lambda c: cv.circle(c, 0, sy + 12, 12), accent or (255, 215, 70), line=3.5)
        look.detail(lambda c: (c.move_to(-8, sy + 14), c.line_to(8, sy + 14)), 2.5)
    elif kind == "ruff":
        # a flat pleated collar around the neck: scalloped rim, pleat lines
        def rim(c, rx=74, ry=26, cy=sy - 4, n=22, bump=5):
            pts = []
            for k in range(2 * n):
                a = math.pi * k / n
                r = 1.0 if k % 2 == 0 else 1.0 - bump / float(rx)
                pts.append((rx * r * math.cos(a), cy + ry * r * math.sin(a)))
            cv.smooth_closed(c, pts, 0.4)
        look.region(rim, colour, line=3.5)
        look.region(lambda c: rim(c, 50, 17, sy - 6, 16, 4), cv.darker(colour, 0.06), line=2.5)
        for k in range(14):
            a = math.pi * 2 * k / 14
            look.detail((lambda a=a: lambda c: (c.move_to(22 * math.cos(a), sy - 6 + 8 * math.sin(a)),
                                                c.line_to(70 * math.cos(a), sy - 4 + 24 * math.sin(a))))(), 2.0, cv.darker(colour, 0.3), 0.8)


def tail_bow(look, fig, colour):
    _bow(look, 168, fig.hip_y - 150, 26, colour)


# ===========================================================================
# Strip icons drawn apart from the worn picture (in icon coordinates)
# ===========================================================================

def shoe_icon(look, colour, sole=(255, 255, 255), style="sneaker", trim=None, heel=False):
    """One shoe seen from the side, toe to the right, as a child draws it."""
    boot = style == "boot"
    lift = 22 if heel else 0
    if boot:
        upper = [(4, 96), (2, -40), (58, -40), (62, 30), (104, 46), (150, 64), (156, 96)]
    elif style == "sneaker":
        upper = [(4, 96), (0, 40), (40, 30), (76, 44), (124, 56), (154, 74), (156, 96)]
    else:
        upper = [(4 + lift * 0.2, 96 - lift), (6, 48 - lift * 0.4), (30, 50 - lift * 0.3), (80, 72), (130, 70), (156, 84), (156, 96)]
    look.region(lambda c: cv.smooth_closed(c, upper, 0.25), colour)
    if not heel:
        look.region(lambda c: cv.round_rect(c, -4, 90, 164, 16, 7), sole)
    else:
        look.region(lambda c: cv.round_rect(c, 60, 90, 100, 14, 6), sole)
        look.region(lambda c: cv.polygon(c, [(4, 76), (24, 76), (20, 112), (10, 112)]), cv.darker(colour, 0.25))
    if style == "sneaker":
        look.region(lambda c: cv.smooth_closed(c, [(120, 58), (154, 74), (156, 90), (124, 88)], 0.3), trim or (255, 255, 255))
        for k in range(3):
            look.detail((lambda k=k: lambda c: (c.move_to(46 + k * 16, 36 + k * 5), c.line_to(60 + k * 16, 52 + k * 5)))(), 3, trim or (255, 255, 255))
        look.detail(lambda c: (c.move_to(8, 80), c.curve_to(60, 70, 100, 76, 150, 82)), 3, (255, 255, 255), 0.8)
    elif style == "strap":
        look.region(lambda c: cv.round_rect(c, 50, 40, 14, 40, 6), trim or cv.darker(colour, 0.2))
        look.region(lambda c: cv.circle(c, 57, 46, 6), (255, 220, 90), shade=False, line=2)
    elif style == "bow":
        _bow(look, 104, 66, 14, trim or (255, 255, 255))
    elif boot:
        look.region(lambda c: cv.round_rect(c, -2, -46, 64, 22, 8), trim or cv.darker(colour, 0.2))
    if style == "plain":
        look.detail(lambda c: (c.move_to(96, 80), c.line_to(112, 74)), 4, (255, 255, 255), 0.9)
        look.detail(lambda c: (c.move_to(120, 82), c.line_to(130, 78)), 4, (255, 255, 255), 0.9)


def glove_icon(look, colour, long=True, trim=None):
    """One glove with its fingers spread (long gloves with a long cuff), or
    a mitten with its thumb."""
    if long:
        look.region(lambda c: cv.smooth_closed(c, [(26, 120), (20, 250), (82, 250), (80, 120)], 0.2), colour)
        if trim:
            look.region(lambda c: cv.round_rect(c, 16, 236, 70, 18, 8), trim)
    else:
        look.region(lambda c: cv.round_rect(c, 16, 116, 76, 34, 12), trim or cv.lighter(colour, 0.5))
    if long:
        fingers = [(-22, 20, 12), (-7, 6, 12), (8, 8, 12), (22, 22, 11)]
        for dx, top, r in fingers:
            look.region((lambda dx=dx, top=top, r=r: lambda c: cv.round_rect(c, 53 + dx - r, top, 2 * r, 80, r))(), colour)
        look.region(lambda c: cv.smooth_closed(c, [(20, 70), (88, 70), (86, 128), (22, 128)], 0.3), colour)
        look.region(lambda c: cv.smooth_closed(c, [(24, 96), (-6, 62), (4, 52), (34, 80)], 0.4), colour)
    else:
        look.region(lambda c: cv.smooth_closed(c, [(20, 124), (16, 60), (36, 16), (70, 14), (90, 50), (88, 124)], 0.4), colour)
        look.region(lambda c: cv.smooth_closed(c, [(22, 100), (-4, 72), (2, 54), (26, 70)], 0.45), colour)
        look.detail(lambda c: (c.move_to(40, 40), c.curve_to(46, 30, 60, 28, 70, 36)), 3, (255, 255, 255), 0.7)
