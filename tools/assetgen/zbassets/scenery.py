"""Full-screen backgrounds (768 x 1024, picture coordinates, y down).

The stage backdrops leave the character's place calm: the character stands
with its feet near y = 860 and its head near y = 200, centred at x = 308
(the girl) or 358; the tool strip covers x >= 618.
"""

import math
import random

import cairo

from . import canvas as cv
from .canvas import INK

W, H = 768, 1024


def _vgrad(ctx, stops, y0=0, y1=H, x0=0, x1=W):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgb(t, *cv.rgb(c))
    ctx.rectangle(x0, y0, x1 - x0, y1 - y0)
    ctx.set_source(g)
    ctx.fill()


def cloud(ctx, x, y, s, colour=(255, 255, 255), alpha=1.0):
    for dx, dy, r in ((-0.9, 0.1, 0.5), (-0.35, -0.25, 0.65), (0.35, -0.15, 0.6), (0.9, 0.12, 0.45), (0, 0.2, 0.6)):
        cv.circle(ctx, x + dx * s, y + dy * s, r * s)
    cv.fill(ctx, colour, alpha, preserve=False)


def _floor_planks(ctx, y0, colour):
    ctx.rectangle(0, y0, W, H - y0)
    cv.fill(ctx, colour, preserve=False)
    for i in range(8):
        y = y0 + (H - y0) * (i / 8.0) ** 1.4
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    cv.stroke(ctx, 2.5, cv.darker(colour, 0.2), 0.6)
    rnd = random.Random(7)
    for i in range(1, 8):
        y_a = y0 + (H - y0) * ((i - 1) / 8.0) ** 1.4
        y_b = y0 + (H - y0) * (i / 8.0) ** 1.4
        for k in range(4):
            x = rnd.randint(0, W)
            ctx.move_to(x, y_a)
            ctx.line_to(x, y_b)
    cv.stroke(ctx, 2.0, cv.darker(colour, 0.2), 0.5)


def _rug(ctx, x, y, rx, ry, colour, trim):
    cv.ellipse(ctx, x, y, rx, ry)
    cv.fill(ctx, trim)
    cv.stroke(ctx, 4, INK, 0.6)
    cv.ellipse(ctx, x, y, rx - 18, ry - 10)
    cv.fill(ctx, colour, preserve=False)


def _window(ctx, x, y, w, h, sky, frame=(255, 255, 255), night=False):
    cv.round_rect(ctx, x - 10, y - 10, w + 20, h + 20, 14)
    cv.fill(ctx, frame)
    cv.stroke(ctx, 4, INK, 0.7)
    ctx.save()
    cv.round_rect(ctx, x, y, w, h, 8)
    ctx.clip()
    _vgrad(ctx, [(0, sky[0]), (1, sky[1])], y, y + h, x, x + w)
    if night:
        cv.circle(ctx, x + w * 0.7, y + h * 0.3, 26)
        cv.fill(ctx, (255, 245, 190), preserve=False)
        rnd = random.Random(3)
        for i in range(12):
            cv.sparkle(ctx, x + rnd.random() * w, y + rnd.random() * h, 6, (255, 255, 220), 0.9)
    else:
        cloud(ctx, x + w * 0.3, y + h * 0.35, 28)
        cloud(ctx, x + w * 0.8, y + h * 0.6, 20)
    ctx.restore()
    ctx.rectangle(x + w / 2 - 4, y, 8, h)
    ctx.rectangle(x, y + h / 2 - 4, w, 8)
    cv.fill(ctx, frame, preserve=False)


def _curtain(ctx, x, y, w, h, colour, side):
    ctx.move_to(x, y)
    ctx.line_to(x + w, y)
    ctx.curve_to(x + w * 0.6, y + h * 0.4, x + w * 0.9, y + h * 0.7, x + w * 0.7 if side < 0 else x + w * 0.3, y + h)
    ctx.line_to(x, y + h) if side < 0 else ctx.line_to(x + w, y + h)
    ctx.close_path()
    cv.blob(ctx, colour, line=3.5, dark=0.25, light=0.2)


def backdrop_girl(ctx):
    _vgrad(ctx, [(0, (255, 228, 238)), (1, (255, 210, 226))], 0, 760)
    for x in range(0, W, 48):
        ctx.rectangle(x, 0, 20, 760)
    cv.fill(ctx, (255, 255, 255), 0.35, preserve=False)
    rnd = random.Random(11)
    for i in range(16):
        cv.heart(ctx, rnd.randint(20, W - 20), rnd.randint(20, 720), 10)
    cv.fill(ctx, (255, 170, 200), 0.6, preserve=False)
    _window(ctx, 90, 130, 150, 170, ((140, 200, 255), (210, 240, 255)))
    ctx.rectangle(470, 300, 140, 16)
    cv.blob(ctx, (220, 160, 120), line=3.5, dark=0.1, light=0.1)
    for i, c in enumerate(((255, 120, 150), (120, 190, 255), (255, 210, 90))):
        cv.round_rect(ctx, 482 + i * 40, 240, 30, 60, 8)
        cv.blob(ctx, c, line=3, dark=0.1, light=0.2)
    # bunting across the top of the wall
    ctx.move_to(0, 40)
    ctx.curve_to(200, 90, 560, 90, W, 40)
    cv.stroke(ctx, 3, (200, 120, 150))
    for i in range(11):
        t = (i + 0.5) / 11.0
        x = t * W
        y = 40 + 50 * 4 * t * (1 - t) * 0.75
        cv.polygon(ctx, [(x - 20, y - 2), (x + 20, y - 2), (x, y + 34)])
        cv.blob(ctx, ((255, 120, 160), (255, 210, 90), (130, 200, 255))[i % 3], line=3, dark=0.1, light=0.2)
    # a round mirror with a pink frame
    cv.circle(ctx, 520, 470, 62)
    cv.blob(ctx, (255, 170, 200), line=4, dark=0.2, light=0.2)
    cv.circle(ctx, 520, 470, 48)
    g = cairo.LinearGradient(480, 430, 560, 510)
    g.add_color_stop_rgb(0, *cv.rgb((235, 248, 255)))
    g.add_color_stop_rgb(1, *cv.rgb((190, 220, 245)))
    ctx.set_source(g)
    ctx.fill()
    ctx.move_to(495, 450)
    ctx.line_to(515, 430)
    ctx.move_to(500, 470)
    ctx.line_to(532, 438)
    cv.stroke(ctx, 5, (255, 255, 255), 0.8)
    _floor_planks(ctx, 760, (236, 196, 160))
    ctx.rectangle(0, 748, W, 16)
    cv.blob(ctx, (255, 255, 255), line=3, dark=0.1, light=0.0)
    _rug(ctx, 308, 872, 230, 56, (255, 190, 210), (255, 150, 185))


def backdrop_princess(ctx):
    _vgrad(ctx, [(0, (226, 214, 255)), (1, (246, 232, 255))], 0, 780)
    for row in range(0, 780, 40):
        off = 0 if (row // 40) % 2 == 0 else 40
        for x in range(-40 + off, W, 80):
            cv.round_rect(ctx, x + 2, row + 2, 76, 36, 6)
    cv.stroke(ctx, 2.0, (200, 186, 236), 0.7)
    for x in (130, 500):
        ctx.move_to(x, 420)
        ctx.line_to(x, 150)
        ctx.arc(x + 70, 150, 70, math.pi, 2 * math.pi)
        ctx.line_to(x + 140, 420)
        ctx.close_path()
        g = cairo.LinearGradient(0, 80, 0, 420)
        g.add_color_stop_rgb(0, *cv.rgb((120, 150, 240)))
        g.add_color_stop_rgb(1, *cv.rgb((230, 200, 255)))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 10, (255, 240, 250))
        for k in range(4):
            cv.sparkle(ctx, x + 30 + k * 28, 160 + (k % 2) * 70, 8, (255, 255, 230))
    for x in (40, 300, 686):
        ctx.rectangle(x, 0, 50, 780)
        cv.blob(ctx, (250, 240, 255), line=3.5, dark=0.25, light=0.25)
    for x in (110, 600):
        cv.polygon(ctx, [(x - 40, 0), (x + 40, 0), (x + 40, 200), (x, 170), (x - 40, 200)])
        cv.blob(ctx, (200, 80, 140), line=3.5, dark=0.2, light=0.2)
        cv.star(ctx, x, 80, 20, 9)
        cv.fill(ctx, (255, 215, 80), preserve=False)
    ctx.rectangle(0, 780, W, H - 780)
    cv.fill(ctx, (236, 220, 250), preserve=False)
    for i in range(10):
        ctx.move_to(0, 780 + i * 26)
        ctx.line_to(W, 780 + i * 26)
    cv.stroke(ctx, 2, (210, 190, 240), 0.7)
    cv.polygon(ctx, [(260, 780), (456, 780), (600, H), (110, H)])
    cv.blob(ctx, (220, 60, 90), line=3.5, dark=0.15, light=0.1)
    cv.polygon(ctx, [(274, 780), (442, 780), (574, H), (136, H)])
    cv.stroke(ctx, 4, (255, 210, 90))


def backdrop_boy(ctx):
    _vgrad(ctx, [(0, (120, 196, 255)), (1, (206, 238, 255))], 0, 700)
    cv.circle(ctx, 640, 120, 60)
    cv.fill(ctx, (255, 226, 90), preserve=False)
    cv.radial_glow(ctx, 640, 120, 130, (255, 240, 150), 0.5)
    cloud(ctx, 160, 140, 50)
    cloud(ctx, 460, 230, 38)
    cloud(ctx, 90, 380, 30, alpha=0.8)
    ctx.move_to(0, 620)
    ctx.curve_to(200, 520, 420, 560, 768, 600)
    ctx.line_to(768, 760)
    ctx.line_to(0, 760)
    ctx.close_path()
    cv.blob(ctx, (150, 214, 120), line=3.5, dark=0.1, light=0.1)
    for x, y, s in ((90, 560, 1.0), (560, 560, 0.8), (700, 590, 0.6)):
        ctx.rectangle(x - 10 * s, y, 20 * s, 120 * s)
        cv.blob(ctx, (160, 110, 70), line=3.5, dark=0.2, light=0.1)
        for dx, dy, r in ((0, -20, 60), (-40, 10, 45), (40, 10, 45)):
            cv.circle(ctx, x + dx * s, y + dy * s, r * s)
        cv.blob(ctx, (90, 180, 100), line=3.5, dark=0.2, light=0.15)
    ctx.rectangle(0, 740, W, H - 740)
    cv.fill(ctx, (124, 200, 100), preserve=False)
    rnd = random.Random(5)
    for i in range(60):
        x, y = rnd.randint(0, W), rnd.randint(760, H)
        ctx.move_to(x, y)
        ctx.line_to(x + 4, y - 12)
    cv.stroke(ctx, 3, (90, 170, 80), 0.8)
    cv.polygon(ctx, [(300, 740), (416, 740), (560, H), (160, H)])
    cv.blob(ctx, (236, 214, 170), line=3, dark=0.1, light=0.1)
    for x, y, c in ((60, 820, (255, 120, 150)), (540, 800, (255, 220, 90)), (120, 960, (255, 255, 255)), (700, 900, (200, 140, 255))):
        cv.flower(ctx, x, y, 16)
        cv.fill(ctx, c, preserve=False)
        cv.circle(ctx, x, y, 5)
        cv.fill(ctx, (255, 200, 60), preserve=False)


def backdrop_cat(ctx):
    _vgrad(ctx, [(0, (255, 240, 200)), (1, (255, 226, 180))], 0, 770)
    rnd = random.Random(9)
    for i in range(18):
        x, y = rnd.randint(30, W - 30), rnd.randint(30, 700)
        cv.ellipse(ctx, x, y, 9, 8)
        for k in range(4):
            cv.circle(ctx, x - 12 + k * 8, y - 12 - (k in (1, 2)) * 4, 4)
    cv.fill(ctx, (240, 200, 150), 0.7, preserve=False)
    _window(ctx, 470, 120, 170, 190, ((40, 50, 110), (90, 90, 170)), frame=(255, 250, 240), night=True)
    _curtain(ctx, 440, 96, 60, 260, (240, 120, 110), -1)
    _curtain(ctx, 610, 96, 60, 260, (240, 120, 110), 1)
    cv.round_rect(ctx, 40, 200, 150, 110, 10)
    cv.blob(ctx, (255, 255, 255), line=4, dark=0.1, light=0.0)
    cv.ellipse(ctx, 108, 255, 34, 20)
    cv.polygon(ctx, [(136, 255), (162, 236), (162, 274)])
    cv.blob(ctx, (255, 170, 90), line=3.5, dark=0.15, light=0.2)
    cv.circle(ctx, 92, 250, 4)
    cv.fill(ctx, INK, preserve=False)
    for k in range(3):
        cv.circle(ctx, 60 - k * 6, 232 - k * 14, 4 + k)
    cv.stroke(ctx, 2, (120, 170, 220))
    _floor_planks(ctx, 770, (200, 150, 110))
    ctx.rectangle(0, 756, W, 18)
    cv.blob(ctx, (255, 250, 240), line=3, dark=0.1, light=0.0)
    _rug(ctx, 358, 886, 240, 56, (140, 200, 220), (90, 160, 200))
    cv.circle(ctx, 110, 900, 34)
    cv.blob(ctx, (240, 90, 120), line=4, dark=0.2, light=0.2)
    ctx.move_to(84, 886)
    ctx.curve_to(100, 870, 120, 930, 140, 900)
    cv.stroke(ctx, 3, (255, 190, 200))
    ctx.move_to(140, 910)
    ctx.curve_to(190, 940, 200, 980, 250, 990)
    cv.stroke(ctx, 3, (240, 90, 120))


def studio(ctx):
    """The painting screen's background: a desk with a paper sheet under
    the garment (centred at (384, 432) in picture coordinates)."""
    _vgrad(ctx, [(0, (255, 236, 214)), (1, (250, 214, 190))])
    for x in range(0, W, 36):
        ctx.move_to(x, 0)
        ctx.line_to(x, H)
    cv.stroke(ctx, 1.5, (240, 200, 176), 0.6)
    ctx.save()
    ctx.translate(384, 432)
    ctx.rotate(-0.012)
    cv.round_rect(ctx, -336, -336, 672, 672, 18)
    ctx.set_source_rgba(0.3, 0.15, 0.1, 0.18)
    ctx.fill()
    cv.round_rect(ctx, -340, -344, 672, 672, 18)
    cv.fill(ctx, (255, 255, 252))
    cv.stroke(ctx, 3, (220, 190, 170))
    ctx.restore()
    for x, y, c in ((60, 600, (255, 120, 150)), (720, 200, (120, 190, 255)), (40, 150, (255, 210, 90))):
        cv.circle(ctx, x, y, 18)
        cv.fill(ctx, c, 0.6, preserve=False)


def photo_frame(ctx):
    """Behind the photo review: a polaroid frame around the framed picture
    shown at 0.7 x (538 x 717) centred at (384, 462)."""
    _vgrad(ctx, [(0, (210, 236, 255)), (1, (255, 226, 240))])
    rnd = random.Random(4)
    for i in range(40):
        cv.circle(ctx, rnd.randint(0, W), rnd.randint(0, H), rnd.randint(3, 9))
    cv.fill(ctx, (255, 255, 255), 0.6, preserve=False)
    w, h = 538, 717
    x, y = 384 - w / 2, 462 - h / 2
    cv.round_rect(ctx, x - 22, y - 22, w + 44, h + 90, 10)
    ctx.set_source_rgba(0.2, 0.1, 0.3, 0.2)
    ctx.save()
    ctx.translate(6, 8)
    ctx.fill()
    ctx.restore()
    cv.round_rect(ctx, x - 22, y - 22, w + 44, h + 90, 10)
    cv.fill(ctx, (255, 255, 255))
    cv.stroke(ctx, 3, (200, 200, 220))
    for tx, rot in ((x + 40, -0.5), (x + w - 40, 0.5)):
        ctx.save()
        ctx.translate(tx, y - 18)
        ctx.rotate(rot)
        ctx.rectangle(-50, -14, 100, 28)
        ctx.restore()
        cv.fill(ctx, (255, 180, 200), 0.8, preserve=False)
    for i in range(5):
        cv.heart(ctx, x + 60 + i * 105, y + h + 40, 10)
    cv.fill(ctx, (255, 140, 170), preserve=False)


def render(fn):
    return cv.render(W, H, fn)
