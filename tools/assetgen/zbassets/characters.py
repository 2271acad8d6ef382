"""The four characters: part sprites, expressions, body pictures, atlases.

Parts are drawn in head coordinates (see figures.py) and registered on the
head origin, so every frame drawn centred at one point lines up.
An expression frame is a Pose (a handful of numbers: eyelids, pupils,
brows, mouth, blush, ears...); each part's picture depends only on the
pose fields it shows, so the same picture is drawn once and shared by
every frame name that shows it.

The face (`lian`) has holes where the eyes are: eye whites and pupils lie
under it, eyelids, highlights, nose, mouth and brows above it, exactly as
the characters' drawing order stacks them.
"""

import math

import cairo

from . import atlas, canvas as cv, gamedata
from .canvas import INK
from .figures import FIGURES

SOURCE = 720            # untrimmed size of every part frame, points
MOUTH_DARK = (128, 40, 60)
TONGUE = (255, 122, 140)
WHITE = (255, 255, 253)

# ===========================================================================
# Poses and expressions
# ===========================================================================

NEUTRAL = dict(
    lid_l=0.06, lid_r=0.06, low_l=0.0, low_r=0.0, slant=0.0, happy=0.0,
    px=0.0, py=0.0, cross=0.0, ps=1.0,
    br_l=0.0, br_r=0.0, ba_l=0.0, ba_r=0.0,
    mw=1.0, mc=0.55, mo=0.0, mr=0.0, mt=0.0, mteeth=0.0, mwav=0.0, mdx=0.0, mtilt=0.0,
    blush=0.45, anger=0.0, ear_l=0.0, ear_r=0.0, sway=0.0, whisk=0.0, nose=0.0,
)

#: Expression targets: the pose at the expression's peak (fields not named
#: keep their neutral value).
TARGETS = {
    "buxie": dict(lid_l=0.5, lid_r=0.5, px=11, py=-3, br_l=5, ba_l=-8, br_r=-2, ba_r=5,
                  mw=0.75, mc=-0.35, mo=0.0, mdx=9, mtilt=-8, blush=0.15),
    "weixiao": dict(lid_l=0.1, lid_r=0.1, low_l=0.42, low_r=0.42, br_l=4, br_r=4,
                    ba_l=-6, ba_r=-6, mw=1.4, mc=1.0, mo=0.7, mteeth=1, blush=1.0),
    "zuoyoukan": dict(br_l=2, br_r=2, mw=0.8, mc=0.35, mo=0.0),
    "yihuo": dict(br_l=12, ba_l=-12, br_r=-4, ba_r=12, px=-8, py=-7, lid_r=0.36,
                  mw=0.9, mc=-0.2, mwav=1.0, mdx=-7, blush=0.3, ear_l=-8, ear_r=6),
    "shengqi": dict(br_l=-6, br_r=-6, ba_l=24, ba_r=24, lid_l=0.3, lid_r=0.3, slant=1.0,
                    ps=0.8, mw=1.15, mc=-1.0, mo=0.5, mteeth=1, anger=1.0, blush=0.3,
                    ear_l=26, ear_r=26, whisk=10),
    "gaoguai": dict(cross=9, br_l=10, ba_l=-10, br_r=-3, ba_r=9, mw=1.15, mc=0.7, mo=0.4,
                    mt=1.0, blush=0.7, ear_l=-10, ear_r=12, whisk=-6),
    "jingya": dict(br_l=15, br_r=15, ba_l=-8, ba_r=-8, lid_l=0.0, lid_r=0.0, ps=0.66,
                   mw=0.85, mo=1.0, mr=1.0, mc=0.0, blush=0.2, ear_l=-12, ear_r=-12,
                   sway=1, whisk=-10),
    "deyi": dict(low_l=1.0, low_r=1.0, happy=1, br_l=9, br_r=9, ba_l=-10, ba_r=-10,
                 mw=1.45, mc=1.0, mo=0.45, mteeth=1, mdx=5, mtilt=5, blush=1.0, nose=-2,
                 ear_l=-6, ear_r=-6),
}

_CHARACTER_TARGETS = {
    # the cat widens its pupils in surprise instead of shrinking them
    ("cat", "jingya"): dict(ps=1.3),
    ("cat", "deyi"): dict(mdx=0, mtilt=0),
    # the princess is never cross: her doubt is one raised brow over a
    # sideways glance and a lopsided smile, her temper a sulky pout with
    # half-closed eyes glancing away, never a frown
    ("princess", "yihuo"): dict(br_l=20, ba_l=-16, br_r=1, ba_r=2, px=9, py=-5, lid_r=0.22,
                                mw=0.95, mc=0.6, mo=0.15, mwav=0.0, mdx=9, mtilt=8, blush=0.7),
    ("princess", "shengqi"): dict(br_l=6, br_r=2, ba_l=-6, ba_r=8, lid_l=0.38, lid_r=0.38, slant=0.0,
                                  ps=1.0, px=10, py=-4, mw=0.6, mc=-0.55, mo=0.12, mr=0.3, mteeth=0,
                                  mdx=-6, mtilt=-6, anger=0.0, blush=0.9, whisk=0),
}


def _smooth(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def _envelope(t, a=0.2, b=0.2):
    return _smooth(t / a) * _smooth((1.0 - t) / b)


def _path(t, keys):
    """Smoothly interpolated value of (time, value) keys at t."""
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            return v0 + (v1 - v0) * _smooth((t - t0) / max(t1 - t0, 1e-9))
    return keys[-1][1]


def _blink(t):
    """Eyelid closure of a blink: closes fast, holds, opens."""
    if t < 0.3:
        return _smooth(t / 0.3)
    if t < 0.45:
        return 1.0
    return 1.0 - _smooth((t - 0.45) / 0.5)


def pose_for(character, expression, n, count):
    """The pose of frame n (1-based) of an expression with `count` frames."""
    t = (n - 1) / float(max(count - 1, 1))
    p = dict(NEUTRAL)
    if expression == "zhayan":
        c = max(NEUTRAL["lid_l"], _blink(t))
        p["lid_l"] = p["lid_r"] = c
        return p
    tgt = dict(TARGETS[expression])
    tgt.update(_CHARACTER_TARGETS.get((character, expression), {}))
    w = _envelope(t)
    for k, v in tgt.items():
        p[k] = NEUTRAL[k] + (v - NEUTRAL[k]) * w
    p["happy"] = tgt.get("happy", 0.0) if w > 0.5 else 0.0
    if expression == "zuoyoukan":
        if count >= 80:
            keys = [(0, 0), (0.07, -13), (0.22, -13), (0.3, 13), (0.45, 13), (0.53, -13),
                    (0.68, -13), (0.76, 13), (0.9, 13), (1, 0)]
        else:
            keys = [(0, 0), (0.12, -13), (0.4, -13), (0.55, 13), (0.85, 13), (1, 0)]
        p["px"] = _path(t, keys)
        p["ear_l"] = 8 * math.sin(math.pi * t * 4) * w
        p["ear_r"] = -8 * math.sin(math.pi * t * 4) * w
        p["whisk"] = 4 * math.sin(math.pi * t * 6) * w
        if count >= 40 and abs(t - 0.5) < 0.035:
            p["lid_l"] = p["lid_r"] = 1.0
    elif expression == "buxie" and count >= 30:
        if 0.25 <= t <= 0.8:
            th = math.pi * (t - 0.25) / 0.55
            p["px"] = 11 * math.cos(th)
            p["py"] = -3 - 6 * math.sin(th)
    elif expression == "weixiao":
        p["mo"] += 0.14 * math.sin(2 * math.pi * 3 * t) * w
    elif expression == "shengqi":
        p["br_l"] += (n % 2) * 1.5 * w
        p["br_r"] += (n % 2) * 1.5 * w
        p["mo"] += 0.1 * ((n % 2) - 0.5) * w
    elif expression == "gaoguai":
        p["mdx"] = 4 * math.sin(2 * math.pi * 2 * t) * w
    elif expression == "jingya":
        p["sway"] = 1.0 if w > 0.6 and t < 0.6 else 0.0
    elif expression == "deyi":
        p["sway"] = -1.0 if 0.3 < t < 0.7 else 0.0
    return p


def _q(v, step):
    return round(round(v / step) * step, 4)


#: Pose fields each part shows, with their quantisation step.
PART_FIELDS = {
    "zui": (("mw", 0.05), ("mc", 0.1), ("mo", 0.05), ("mr", 0.25), ("mt", 0.1),
            ("mteeth", 1), ("mwav", 0.25), ("mdx", 1), ("mtilt", 2)),
    "yanpi_l": (("lid_l", 0.05), ("low_l", 0.05), ("slant", 0.125), ("happy", 1)),
    "yanpi_r": (("lid_r", 0.05), ("low_r", 0.05), ("slant", 0.125), ("happy", 1)),
    "yanzhu_l": (("px", 1), ("py", 1), ("cross", 1), ("ps", 0.05)),
    "yanzhu_r": (("px", 1), ("py", 1), ("cross", 1), ("ps", 0.05)),
    "mei_l": (("br_l", 1), ("ba_l", 2)),
    "mei_r": (("br_r", 1), ("ba_r", 2)),
    "bizi": (("nose", 1),),
    "erduo_l": (("ear_l", 2),),
    "erduo_r": (("ear_r", 2),),
    "liuhai": (("sway", 1),),
    "toufa": (("sway", 1),),
    "toufahou": (("sway", 1),),
    "hong_l": (("blush", 0.1), ("anger", 0.25)),
    "hong_r": (("blush", 0.1), ("anger", 0.25)),
    "huzi": (("whisk", 2),),
}


def part_key(part, pose):
    """The quantised pose fields that decide a part's picture."""
    return tuple(_q(pose[f], s) for f, s in PART_FIELDS.get(part, ()))


# ===========================================================================
# Drawing the parts
# ===========================================================================

def _side(part):
    return -1 if part.endswith("_l") else 1


def face_path(ctx, fig):
    """The outline of the face shape (without the eye holes)."""
    rx, top, chin = fig.face_rx, fig.face_top, fig.chin
    if fig.key == "cat":
        pts = [(0, top), (70, top + 8), (112, top + 50), (132, -10), (134, 30), (150, 52),
               (128, 66), (140, 86), (96, 108), (46, chin - 2), (0, chin)]
    else:
        pts = [(0, top), (72, top + 10), (rx - 6, -50), (rx, 8), (rx - 10, 62),
               (rx - 44, 104), (38, chin - 4), (0, chin)]
    full = pts + [(-x, y) for x, y in reversed(pts[1:-1])]
    cv.smooth_closed(ctx, full, 0.55)


def eye_hole(ctx, fig, side, grow=0.0):
    cv.ellipse(ctx, side * fig.eye_x, fig.eye_y, fig.eye_rx + grow, fig.eye_ry + grow)


def draw_face(ctx, fig):
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    face_path(ctx, fig)
    eye_hole(ctx, fig, -1)
    eye_hole(ctx, fig, 1)
    cv.fill(ctx, fig.skin)
    ctx.save()
    ctx.clip_preserve()
    g = cairo.RadialGradient(0, -30, 40, 0, 10, fig.face_rx * 1.25)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.62, 1, 1, 1, 0.0)
    r, gg, b = cv.rgb(fig.skin_shade)
    g.add_color_stop_rgba(1.0, r, gg, b, 0.8)
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()
    ctx.new_path()
    if fig.key == "cat":
        _cat_face_marks(ctx, fig)
    face_path(ctx, fig)
    cv.stroke(ctx, 5.0)
    for s in (-1, 1):
        eye_hole(ctx, fig, s)
        cv.stroke(ctx, 2.6, INK, 0.7)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def _cat_face_marks(ctx, fig):
    """Tabby stripes on the forehead and the white muzzle of the cat."""
    ctx.save()
    face_path(ctx, fig)
    eye_hole(ctx, fig, -1)
    eye_hole(ctx, fig, 1)
    ctx.clip()
    for x, ln in ((0, 40), (-30, 30), (30, 30)):
        ctx.move_to(x - 7, fig.face_top - 5)
        ctx.curve_to(x - 5, fig.face_top + ln * 0.6, x - 2, fig.face_top + ln, x, fig.face_top + ln)
        ctx.curve_to(x + 2, fig.face_top + ln, x + 5, fig.face_top + ln * 0.6, x + 7, fig.face_top - 5)
        ctx.close_path()
        cv.fill(ctx, fig.hair, preserve=False)
    for s in (-1, 1):
        ctx.move_to(s * 136, 10)
        ctx.curve_to(s * 120, 14, s * 108, 20, s * 98, 28)
        cv.stroke(ctx, 6, fig.hair)
    muzzle = fig.extra["muzzle"]
    cv.ellipse(ctx, -27, 70, 38, 29)
    cv.ellipse(ctx, 27, 70, 38, 29)
    cv.ellipse(ctx, 0, 96, 36, 26)
    cv.fill(ctx, muzzle, preserve=False)
    ctx.restore()


def draw_eye_white(ctx, fig, side):
    ex, ey = side * fig.eye_x, fig.eye_y
    cv.ellipse(ctx, ex, ey, fig.eye_rx + 10, fig.eye_ry + 10)
    cv.fill(ctx, WHITE)
    g = cairo.LinearGradient(0, ey - fig.eye_ry, 0, ey - fig.eye_ry * 0.2)
    g.add_color_stop_rgba(0, 0.55, 0.5, 0.75, 0.45)
    g.add_color_stop_rgba(1, 0.55, 0.5, 0.75, 0.0)
    ctx.set_source(g)
    ctx.fill()


def draw_iris(ctx, fig, side, pose):
    dx = pose[0] + (-side) * pose[2]
    dy = pose[1]
    ps = pose[3]
    cat = fig.key == "cat"
    ex, ey = side * fig.eye_x + dx, fig.eye_y + dy + 3
    ri = fig.eye_rx * (0.8 if cat else 0.72)
    dark = cv.darker(fig.iris, 0.45)
    g = cairo.LinearGradient(0, ey - ri, 0, ey + ri)
    r, gg, b = cv.rgb(dark)
    g.add_color_stop_rgb(0, r, gg, b)
    r, gg, b = cv.rgb(fig.iris)
    g.add_color_stop_rgb(0.55, r, gg, b)
    r, gg, b = cv.rgb(cv.lighter(fig.iris, 0.35))
    g.add_color_stop_rgb(1, r, gg, b)
    cv.circle(ctx, ex, ey, ri)
    ctx.set_source(g)
    ctx.fill_preserve()
    cv.stroke(ctx, 2.6, dark)
    pupil = (40, 24, 40)
    if cat:
        cv.ellipse(ctx, ex, ey, ri * 0.42 * ps, ri * 0.62 * ps)
    else:
        cv.circle(ctx, ex, ey + 1, ri * 0.48 * ps)
    cv.fill(ctx, pupil, preserve=False)
    ctx.new_path()
    cv.ellipse(ctx, ex + 2, ey + ri * 0.55, ri * 0.55, ri * 0.22)
    cv.fill(ctx, cv.lighter(fig.iris, 0.6), 0.5, preserve=False)


def draw_highlight(ctx, fig, side):
    ex, ey = side * fig.eye_x, fig.eye_y + 3
    r = fig.eye_rx
    cv.circle(ctx, ex - r * 0.26, ey - r * 0.3, r * 0.27)
    cv.fill(ctx, WHITE, preserve=False)
    cv.circle(ctx, ex + r * 0.3, ey + r * 0.3, r * 0.11)
    cv.fill(ctx, WHITE, preserve=False)


def _lid_edge(fig, side, u, close, slant):
    ex, ey, rx, ry = side * fig.eye_x, fig.eye_y, fig.eye_rx, fig.eye_ry
    s = math.sqrt(max(0.0, 1 - u * u))
    y = ey - ry * (1 - 2 * close) * s
    inner = (1 - side * u) / 2.0
    y += slant * ry * 0.62 * inner - slant * ry * 0.1
    return ex + u * rx, y


def draw_lid(ctx, fig, side, pose):
    close, low, slant, happy = pose
    ex, ey, rx, ry = side * fig.eye_x, fig.eye_y, fig.eye_rx, fig.eye_ry
    lidcol = fig.skin
    lash = 6.0 if fig.key in ("girl", "princess") else 5.0
    us = [i / 20.0 * 2.2 - 1.1 for i in range(21)]
    # the lid's skin reaches a little past the hole, so that it still covers
    # the hole while gaze following shifts it; the lash stays inside
    ctx.save()
    eye_hole(ctx, fig, side, 7.0)
    ctx.clip()
    if happy and low >= 0.8:
        eye_hole(ctx, fig, side, 6.5)
        cv.fill(ctx, lidcol, preserve=False)
        ctx.restore()
        ctx.move_to(ex - rx * 0.92, ey + ry * 0.22)
        ctx.curve_to(ex - rx * 0.55, ey - ry * 0.55, ex + rx * 0.55, ey - ry * 0.55,
                     ex + rx * 0.92, ey + ry * 0.22)
        cv.stroke(ctx, lash)
        return
    full = close >= 0.93
    if full:
        eye_hole(ctx, fig, side, 6.5)
        cv.fill(ctx, lidcol, preserve=False)
    else:
        pts = [_lid_edge(fig, side, u, close, slant) for u in us]
        ctx.move_to(ex - rx - 8, ey - ry - 8)
        for x, y in pts:
            ctx.line_to(x, y)
        ctx.line_to(ex + rx + 8, ey - ry - 8)
        ctx.close_path()
        cv.fill(ctx, lidcol, preserve=False)
        if low > 0.02:
            ctx.move_to(ex - rx - 8, ey + ry + 8)
            for u in us:
                s = math.sqrt(max(0.0, 1 - u * u))
                ctx.line_to(ex + u * rx, ey + ry * (1 - 2 * low) * s)
            ctx.line_to(ex + rx + 8, ey + ry + 8)
            ctx.close_path()
            cv.fill(ctx, lidcol, preserve=False)
            for i, u in enumerate(us[4:-4]):
                s = math.sqrt(max(0.0, 1 - u * u))
                p = (ex + u * rx, ey + ry * (1 - 2 * low) * s)
                (ctx.move_to if i == 0 else ctx.line_to)(*p)
            cv.stroke(ctx, 2.6, INK, 0.75)
    ctx.restore()
    ctx.save()
    eye_hole(ctx, fig, side, 1.8)
    ctx.clip()
    # the lash line along the lid's edge
    cap = ey + ry * 0.5
    for i, u in enumerate([j / 20.0 * 2.0 - 1.0 for j in range(21)]):
        x, y = _lid_edge(fig, side, u, min(close, 1.0), slant)
        if full:
            y = min(y, ey + ry * 0.5 * math.sqrt(max(0.0, 1 - u * u)))
        y = min(y, cap + 0.0) if full else y
        (ctx.move_to if i == 0 else ctx.line_to)(x, y)
    cv.stroke(ctx, lash)
    ctx.restore()
    # a flick of lashes at the outer corner
    if fig.key in ("girl", "princess"):
        x, y = _lid_edge(fig, side, side * 0.98, min(close, 1.0), slant)
        if full:
            y = ey + 2
        dy = -9 if close < 0.6 else 6
        ctx.move_to(x - side * 2, y)
        ctx.curve_to(x + side * 6, y + dy * 0.2, x + side * 10, y + dy * 0.7, x + side * 13, y + dy)
        cv.stroke(ctx, 4.0)


def draw_brow(ctx, fig, side, pose):
    raise_, angle = pose
    x, y = side * fig.eye_x, fig.brow_y - raise_
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(math.radians(-side * angle))
    ln = 24 if fig.key != "boy" else 27
    ctx.move_to(-ln, 5)
    ctx.curve_to(-ln * 0.4, -5, ln * 0.4, -5, ln, 5)
    width = 8.5 if fig.key != "boy" else 11
    cv.stroke(ctx, width + 3.5, INK)
    ctx.move_to(-ln, 5)
    ctx.curve_to(-ln * 0.4, -5, ln * 0.4, -5, ln, 5)
    cv.stroke(ctx, width, fig.brow)
    ctx.restore()


def draw_nose(ctx, fig, pose):
    dy = pose[0]
    y = fig.nose_y + dy
    if fig.key == "cat":
        nose = fig.extra["nose"]
        ctx.move_to(-13, y - 6)
        ctx.curve_to(-13, y - 11, 13, y - 11, 13, y - 6)
        ctx.curve_to(12, y, 4, y + 7, 0, y + 8)
        ctx.curve_to(-4, y + 7, -12, y, -13, y - 6)
        ctx.close_path()
        cv.fill(ctx, nose)
        cv.stroke(ctx, 3.5)
        cv.ellipse(ctx, -4, y - 5, 4, 2.4)
        cv.fill(ctx, WHITE, 0.8, preserve=False)
        return
    cv.ellipse(ctx, 0, y, 8, 5.5)
    cv.fill(ctx, fig.skin_shade, preserve=False)
    ctx.move_to(-5, y + 3)
    ctx.curve_to(-2, y + 6, 2, y + 6, 5, y + 3)
    cv.stroke(ctx, 2.6, INK, 0.55)
    cv.circle(ctx, -2.5, y - 2, 2.2)
    cv.fill(ctx, WHITE, 0.85, preserve=False)


def _mouth_shape(ctx, w, corner, top, bottom, rnd, h):
    if rnd >= 0.5:
        cv.ellipse(ctx, 0, corner + h * 0.35, w * 0.62, h * 0.55)
        return
    ctx.new_sub_path()
    ctx.move_to(-w, corner)
    ctx.curve_to(-w * 0.5, top, w * 0.5, top, w, corner)
    ctx.curve_to(w * 0.75, bottom, -w * 0.75, bottom, -w, corner)
    ctx.close_path()


def draw_mouth(ctx, fig, pose):
    mw, mc, mo, mr, mt, teeth, wav, dx, tilt = pose
    cat = fig.key == "cat"
    w = fig.mouth_w * mw
    ctx.save()
    ctx.translate(dx, fig.mouth_y)
    ctx.rotate(math.radians(tilt))
    if cat:
        _cat_mouth_line(ctx, fig, w, mc, mo)
    if mo < 0.1:
        if not cat:
            n = 16
            pts = []
            for i in range(n + 1):
                u = i / float(n) * 2 - 1
                y = -mc * 7 * (u * u) + mc * 5 * (1 - u * u)
                y += wav * 3.5 * math.sin(u * math.pi * 2)
                pts.append((u * w, y))
            cv.smooth_open(ctx, pts)
            cv.stroke(ctx, 4.6)
            if mc > 0.3:
                for s in (-1, 1):
                    ctx.move_to(s * (w + 1), -mc * 7 - 3)
                    ctx.curve_to(s * (w + 4), -mc * 7, s * (w + 4), -mc * 7 + 3, s * (w + 1), -mc * 7 + 5)
                    cv.stroke(ctx, 2.6, INK, 0.8)
        ctx.restore()
        return
    h = 36 * mo
    oy = 10 if cat else 0
    corner = oy - mc * 8 * (1 - mr) + (3 if cat else 0)
    top = corner + mc * 5 - max(0.0, -mc) * h * 0.9
    bottom = corner + h * (1.05 + 0.35 * max(mc, 0.0)) if mc >= -0.2 else corner + h * 0.45
    if mc < -0.2:
        top = corner - h * 0.85
    ww = w * (0.8 if cat else 1.0)
    _mouth_shape(ctx, ww, corner, top, bottom, mr, h)
    cv.fill(ctx, MOUTH_DARK)
    ctx.save()
    ctx.clip()
    if teeth:
        ctx.rectangle(-w - 4, min(top, corner) - 40, 2 * w + 8, 40 + (corner - min(top, corner)) + 5)
        cv.fill(ctx, WHITE, preserve=False)
    cv.ellipse(ctx, 0, max(bottom, corner + h * 0.5) - h * 0.05, ww * 0.6, h * 0.35 + 3)
    cv.fill(ctx, TONGUE, preserve=False)
    ctx.restore()
    _mouth_shape(ctx, ww, corner, top, bottom, mr, h)
    cv.stroke(ctx, 4.2)
    if mt > 0.05:
        ty = (corner + bottom) / 2 if mr < 0.5 else corner + h * 0.6
        tl = 24 * mt
        ctx.move_to(-12, ty)
        ctx.line_to(-12, ty + tl * 0.55)
        ctx.curve_to(-12, ty + tl + 8, 12, ty + tl + 8, 12, ty + tl * 0.55)
        ctx.line_to(12, ty)
        cv.fill(ctx, TONGUE)
        cv.stroke(ctx, 3.6)
        ctx.move_to(0, ty + 3)
        ctx.line_to(0, ty + tl * 0.7)
        cv.stroke(ctx, 2.4, cv.darker(TONGUE, 0.35))
    if cat and teeth and mc < 0:
        for s in (-1, 1):
            cv.polygon(ctx, [(s * ww * 0.55, corner + 1), (s * ww * 0.3, corner + 1), (s * ww * 0.42, corner + 9)])
            cv.fill(ctx, WHITE)
            cv.stroke(ctx, 2)
    ctx.restore()


def _cat_mouth_line(ctx, fig, w, mc, mo):
    """The cat's "w" under its nose; its corners follow the mouth curve."""
    top = fig.nose_y + 8 - fig.mouth_y
    ctx.move_to(0, top)
    ctx.line_to(0, 2)
    cv.stroke(ctx, 3.6)
    lift = mc * 5
    for s in (-1, 1):
        ctx.move_to(0, 2)
        ctx.curve_to(s * w * 0.1, 12, s * w * 0.8, 12 - lift, s * w * 1.05, -lift * 1.2)
        cv.stroke(ctx, 3.8)


def draw_blush(ctx, fig, side, pose):
    blush, anger = pose
    if blush <= 0.05 and anger <= 0.05:
        return
    x = side * (fig.face_rx - 44)
    y = fig.mouth_y - 24 if fig.key != "cat" else fig.mouth_y - 18
    col = cv.mix(fig.blush, (255, 60, 60), anger)
    alpha = min(1.0, 0.25 + 0.55 * blush + 0.4 * anger)
    g = cairo.RadialGradient(x, y, 2, x, y, 26)
    r, gg, b = cv.rgb(col)
    g.add_color_stop_rgba(0, r, gg, b, alpha)
    g.add_color_stop_rgba(0.7, r, gg, b, alpha * 0.6)
    g.add_color_stop_rgba(1, r, gg, b, 0)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0, 0.55)
    ctx.translate(-x, -y)
    ctx.set_source(g)
    cv.circle(ctx, x, y, 26)
    ctx.fill()
    ctx.restore()
    if blush > 0.75 or anger > 0.5:
        for i in (-1, 0, 1):
            ctx.move_to(x + i * 9 - 3, y + 4)
            ctx.line_to(x + i * 9 + 3, y - 4)
            cv.stroke(ctx, 2.4, cv.darker(col, 0.3), 0.8)


def draw_ear(ctx, fig, side, pose):
    angle = pose[0]
    if fig.key == "cat":
        bx, by = side * fig.ear_x, fig.ear_y + 30
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(math.radians(side * angle))
        tip = (side * 26, -102)
        ctx.move_to(-side * 52, 20)
        ctx.curve_to(-side * 40, -30, tip[0] - side * 14, tip[1] + 8, tip[0], tip[1])
        ctx.curve_to(tip[0] + side * 14, tip[1] + 14, side * 58, -20, side * 56, 34)
        ctx.close_path()
        cv.blob(ctx, fig.skin, line=5, dark=0.15, light=0.15)
        ctx.move_to(-side * 30, 10)
        ctx.curve_to(-side * 24, -26, tip[0] - side * 10, tip[1] + 26, tip[0] - side * 2, tip[1] + 22)
        ctx.curve_to(tip[0] + side * 8, tip[1] + 34, side * 36, -10, side * 34, 18)
        ctx.close_path()
        cv.fill(ctx, fig.extra["inner_ear"], preserve=False)
        ctx.restore()
        return
    x, y = side * fig.ear_x, fig.ear_y
    cv.ellipse(ctx, x, y, 21, 27)
    cv.blob(ctx, fig.skin, line=4.5, dark=0.15, light=0.1)
    ctx.move_to(x + side * 6, y - 14)
    ctx.curve_to(x + side * 14, y - 6, x + side * 12, y + 10, x + side * 2, y + 14)
    cv.stroke(ctx, 3, fig.skin_shade)


def draw_whiskers(ctx, fig, pose):
    angle = pose[0]
    for s in (-1, 1):
        ctx.save()
        ctx.translate(s * 52, fig.mouth_y - 6)
        ctx.rotate(math.radians(-s * angle))
        for k, dy in enumerate((-14, 0, 14)):
            ctx.move_to(s * 12, dy * 0.3)
            ctx.curve_to(s * 40, dy * 0.6 - 4, s * 70, dy - 2, s * 100, dy * 1.5 + 2)
            cv.stroke(ctx, 3.2, INK, 0.9)
        ctx.restore()


# --- hair --------------------------------------------------------------------

def _hair_fill(ctx, fig, bbox):
    cv.fill(ctx, fig.hair)
    cv.shade(ctx, bbox, dark=0.25, light=0.1)
    cv.stroke(ctx, 5.0)


def _shine(ctx, fig, path_fn, y, half, thick=9):
    """The anime hair shine: a row of light dashes clipped to the hair."""
    ctx.save()
    path_fn(ctx)
    ctx.clip()
    ctx.new_path()
    for i in range(-2, 3):
        x = i * half / 2.5
        yy = y + abs(i) * 6
        ctx.move_to(x - half / 6.5, yy + 2)
        ctx.curve_to(x - half / 12, yy - 3, x + half / 12, yy - 3, x + half / 6.5, yy + 2)
    cv.stroke(ctx, thick, fig.hair_light, 0.7)
    ctx.restore()


def girl_back_hair(ctx, fig):
    pts = [(0, -160), (84, -146), (138, -96), (156, -20), (154, 52), (146, 104), (128, 126),
           (100, 120), (80, 80), (0, 60)]
    full = pts + [(-x, y) for x, y in reversed(pts[1:-1])]
    cv.smooth_closed(ctx, full, 0.5)


def girl_fringe(ctx, fig):
    ctx.new_sub_path()
    ctx.move_to(-140, -30)
    ctx.curve_to(-150, -110, -90, -160, 0, -160)
    ctx.curve_to(90, -160, 150, -110, 140, -30)
    # right side lock
    ctx.curve_to(138, 10, 134, 40, 126, 70)
    ctx.curve_to(112, 40, 106, 0, 106, -34)
    # bangs, right to left
    locks = [(106, -34), (72, -48), (40, -66), (8, -46), (-26, -66), (-62, -48), (-106, -34)]
    tips = [(92, -26), (58, -30), (22, -30), (-10, -30), (-44, -32), (-86, -26)]
    for (x0, y0), (tx, ty), (x1, y1) in zip(locks, tips, locks[1:]):
        ctx.curve_to(x0 - 6, y0 + 4, tx + 8, ty - 6, tx, ty)
        ctx.curve_to(tx - 4, ty - 16, x1 + 8, y1 - 4, x1, y1)
    ctx.curve_to(-106, 0, -112, 40, -126, 70)
    ctx.curve_to(-134, 40, -138, 10, -140, -30)
    ctx.close_path()


def girl_pigtails(ctx, fig, side):
    s = side
    pts = [(s * 110, -104), (s * 166, -96), (s * 204, -30), (s * 214, 52), (s * 200, 118),
           (s * 178, 64), (s * 150, 0), (s * 118, -50)]
    cv.smooth_closed(ctx, pts, 0.55)


def princess_back_hair(ctx, fig):
    pts = [(0, -164), (92, -150), (146, -96), (160, -10), (166, 90), (172, 190), (176, 268),
           (150, 300), (126, 276), (104, 304), (76, 278), (40, 240), (0, 230)]
    full = pts + [(-x, y) for x, y in reversed(pts[1:-1])]
    cv.smooth_closed(ctx, full, 0.5)


def princess_fringe(ctx, fig):
    """Fringe parted in the middle, two swoops and curls framing the face."""
    ctx.new_sub_path()
    ctx.move_to(-142, -20)
    ctx.curve_to(-152, -112, -92, -164, 0, -164)
    ctx.curve_to(92, -164, 152, -112, 142, -20)
    ctx.curve_to(142, 20, 136, 60, 124, 96)        # right curl
    ctx.curve_to(104, 96, 98, 74, 110, 60)
    ctx.curve_to(108, 30, 106, 0, 102, -22)
    ctx.curve_to(84, -34, 40, -60, 8, -86)          # right swoop up to the parting
    ctx.curve_to(4, -92, -4, -92, -8, -86)
    ctx.curve_to(-40, -60, -84, -34, -102, -22)     # left swoop
    ctx.curve_to(-106, 0, -108, 30, -110, 60)
    ctx.curve_to(-98, 74, -104, 96, -124, 96)       # left curl
    ctx.curve_to(-136, 60, -142, 20, -142, -20)
    ctx.close_path()


def boy_hair(ctx, fig):
    # A short cut whose crown stays inside every hat of his: tufts only
    # where a crown covers them (|x| < 76), lower towards the temples so a
    # brim hides it, and the spiky part in the fringe and over the ears.
    pts = [(-146, -22), (-156, -64), (-128, -104), (-100, -122), (-76, -148), (-60, -164),
           (-34, -158), (-10, -180), (14, -164), (40, -170), (62, -158), (76, -148),
           (100, -122), (128, -104), (158, -64), (148, -24), (126, 10), (112, -14), (108, -42),
           (86, -30), (74, -56), (48, -36), (30, -62), (6, -38), (-16, -64), (-38, -36),
           (-58, -62), (-80, -30), (-106, -44), (-112, -14), (-126, 10)]
    cv.polygon(ctx, pts)


def _bbox_of(path_fn, ctx):
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    box = ctx.fill_extents()
    ctx.new_path()
    ctx.restore()
    return box


def draw_hair(ctx, fig, part, pose):
    sway = pose[0]
    ctx.save()
    ctx.translate(sway * 2.0, -abs(sway) * 2.0 if sway > 0 else 0)
    if fig.key == "girl":
        if part == "toufa":
            fn = lambda c: girl_back_hair(c, fig)
            _hair_fill_path(ctx, fig, fn)
        elif part == "toufahou":
            ctx.translate(0, -sway * 2.0)
            for s in (-1, 1):
                fn = (lambda side: lambda c: girl_pigtails(c, fig, side))(s)
                _hair_fill_path(ctx, fig, fn)
                # hair tie
                cv.ellipse(ctx, s * 138, -88, 17, 14)
                cv.blob(ctx, (255, 100, 150), line=4, dark=0.2, light=0.3)
        elif part == "liuhai":
            fn = lambda c: girl_fringe(c, fig)
            _hair_fill_path(ctx, fig, fn)
            _shine(ctx, fig, fn, -128, 150)
    elif fig.key == "princess":
        if part == "toufa":
            fn = lambda c: princess_back_hair(c, fig)
            _hair_fill_path(ctx, fig, fn)
            for s in (-1, 1):
                for k in range(3):
                    ctx.move_to(s * (120 + k * 14), 40 + k * 40)
                    ctx.curve_to(s * (134 + k * 12), 100 + k * 40, s * (126 + k * 12), 170 + k * 20,
                                 s * (140 + k * 10), 240)
                    cv.stroke(ctx, 3, cv.darker(fig.hair, 0.35), 0.7)
        elif part == "liuhai":
            fn = lambda c: princess_fringe(c, fig)
            _hair_fill_path(ctx, fig, fn)
            ctx.save()
            fn(ctx)
            ctx.clip()
            ctx.new_path()
            for s in (-1, 1):
                for k in range(3):
                    ctx.move_to(s * (6 + k * 4), -150 + k * 6)
                    ctx.curve_to(s * (30 + k * 18), -110 + k * 8, s * (70 + k * 14), -70 + k * 10,
                                 s * (96 + k * 8), -30 + k * 12)
            cv.stroke(ctx, 2.6, cv.darker(fig.hair, 0.3), 0.6)
            ctx.restore()
            _shine(ctx, fig, fn, -130, 150)
    elif fig.key == "boy" and part == "liuhai":
        fn = lambda c: boy_hair(c, fig)
        _hair_fill_path(ctx, fig, fn)
        _shine(ctx, fig, fn, -138, 140, 8)
    ctx.restore()


def _hair_fill_path(ctx, fig, fn):
    box = _bbox_of(fn, ctx)
    fn(ctx)
    _hair_fill(ctx, fig, box)


# --- dispatch ----------------------------------------------------------------

def draw_part(ctx, fig, part, key):
    """Draws one part picture for its quantised pose fields `key`."""
    if part == "lian":
        draw_face(ctx, fig)
    elif part.startswith("yanbai"):
        draw_eye_white(ctx, fig, _side(part))
    elif part.startswith("yanzhu"):
        draw_iris(ctx, fig, _side(part), key)
    elif part.startswith("yangaoguang"):
        draw_highlight(ctx, fig, _side(part))
    elif part.startswith("yanpi"):
        draw_lid(ctx, fig, _side(part), key)
    elif part.startswith("mei"):
        draw_brow(ctx, fig, _side(part), key)
    elif part == "bizi":
        draw_nose(ctx, fig, key)
    elif part == "zui":
        draw_mouth(ctx, fig, key)
    elif part.startswith("hong"):
        draw_blush(ctx, fig, _side(part), key)
    elif part.startswith("erduo"):
        draw_ear(ctx, fig, _side(part), key)
    elif part == "huzi":
        draw_whiskers(ctx, fig, key)
    elif part in ("toufa", "toufahou", "liuhai"):
        draw_hair(ctx, fig, part, key)
    else:
        raise ValueError("unknown part %s" % part)


#: Canvas of each part in head coordinates (x0, y0, x1, y1); a drawing that
#: reaches the canvas border is an error (it would be cut).
def part_box(fig, part):
    ex, ey, rx, ry = fig.eye_x, fig.eye_y, fig.eye_rx, fig.eye_ry
    if part[:5] in ("yanba", "yanzh", "yanpi", "yanga"):
        s = _side(part)
        return (int(s * ex - rx - 40), int(ey - ry - 40), int(s * ex + rx + 40), int(ey + ry + 40))
    if part.startswith("mei"):
        s = _side(part)
        return (int(s * ex - 50), int(fig.brow_y - 70), int(s * ex + 50), int(fig.brow_y + 40))
    if part == "zui":
        return (-90, int(fig.mouth_y - 60), 90, int(fig.mouth_y + 90))
    if part == "bizi":
        return (-40, int(fig.nose_y - 30), 40, int(fig.nose_y + 30))
    if part.startswith("hong"):
        s = _side(part)
        x = s * (fig.face_rx - 44)
        return (int(x - 45), int(fig.mouth_y - 70), int(x + 45), int(fig.mouth_y + 20))
    if part.startswith("erduo"):
        s = _side(part)
        if fig.key == "cat":
            return (int(s * fig.ear_x - 110), -260, int(s * fig.ear_x + 110), 0)
        return (int(s * fig.ear_x - 45), int(fig.ear_y - 45), int(s * fig.ear_x + 45), int(fig.ear_y + 45))
    if part == "huzi":
        return (-190, int(fig.mouth_y - 80), 190, int(fig.mouth_y + 80))
    return (-260, -260, 260, 340)



def render_part(fig, part, key):
    x0, y0, x1, y1 = part_box(fig, part)
    rgba = cv.render(x1 - x0, y1 - y0, lambda ctx: draw_part(ctx, fig, part, key), origin=(x0, y0))
    a = rgba[:, :, 3]
    if a[0].any() or a[-1].any() or a[:, 0].any() or a[:, -1].any():
        raise AssertionError("%s %s: part drawing reaches its canvas border" % (fig.key, part))
    k = cv.SCALE
    return atlas.trim(rgba, (-x0 * k, -y0 * k), (SOURCE * k, SOURCE * k))


def all_frames(character):
    """frame name -> Frame for every frame the character loads
    (gamedata.required_frames)."""
    fig = FIGURES[character]
    cache = {}
    frames = {}

    def get(part, key):
        k = (part, key)
        if k not in cache:
            cache[k] = render_part(fig, part, key)
        return cache[k]

    animated = gamedata.ANIMATED_PARTS[character]
    for e in gamedata.EXPRESSIONS:
        count = gamedata.FRAME_COUNTS[character][e]
        for n in range(1, count + 1):
            pose = pose_for(character, e, n, count)
            for part in gamedata.CREATED_PARTS[character]:
                first = e == gamedata.INITIAL_EXPRESSION[character] and n == 1
                if part in animated or first:
                    frames[gamedata.ani_texture_name(e, part, n)] = get(part, part_key(part, pose))
    return frames


def neutral_frames(character):
    """part -> Frame of the neutral pose (for previews)."""
    fig = FIGURES[character]
    return {p: render_part(fig, p, part_key(p, NEUTRAL)) for p in gamedata.CREATED_PARTS[character]}


# ===========================================================================
# Whole pictures: body, underwear, base, shadow
# ===========================================================================

def arm_path(ctx, fig, side, r_scale=1.0, upto=1.0, grow=0.0):
    """The outline of one arm from the shoulder to the wrist (upto=1) or to a
    fraction of its length (a sleeve)."""
    sh, el, ha = fig.arm_points(side)
    r0 = fig.arm_r * 1.15 * r_scale + grow
    r1 = fig.arm_r * 0.98 * r_scale + grow
    r2 = fig.arm_r * 0.8 * r_scale + grow
    top = (sh[0] - side * 4, sh[1] - 8)
    if upto <= 0.5:
        t = upto / 0.5
        p = (sh[0] + (el[0] - sh[0]) * t, sh[1] + (el[1] - sh[1]) * t)
        pts, radii = [top, sh, p], [r0 * 0.9, r0, r0 + (r1 - r0) * t]
    else:
        t = (upto - 0.5) / 0.5
        p = (el[0] + (ha[0] - el[0]) * t, el[1] + (ha[1] - el[1]) * t)
        pts, radii = [top, sh, el, p], [r0 * 0.9, r0, r1, r1 + (r2 - r1) * t]
    ctx.new_path()
    cv.limb(ctx, pts, radii)


def torso_path(ctx, fig, top=None, bottom=None, grow=0.0):
    """The torso from the shoulders to the crotch."""
    g = grow
    sy = fig.shoulder_y
    pts = [(0, sy - 6 - g), (fig.neck_w + 10, sy - 4 - g), (fig.shoulder_x + g, sy + 12),
           (fig.chest_x + g, sy + 50), (fig.waist_x + g, fig.waist_y),
           (fig.hip_x + g, fig.hip_y), (fig.hip_x - 6 + g, fig.crotch_y - 6 + g * 0.5),
           (0, fig.crotch_y + g * 0.5)]
    full = pts + [(-x, y) for x, y in reversed(pts[1:-1])]
    cv.smooth_closed(ctx, full, 0.45)


def leg_path(ctx, fig, side, top=None, bottom=None, grow=0.0):
    """One leg from the hip (or `top`) down to the ankle (or `bottom`)."""
    x = side * fig.leg_x
    top = fig.hip_y - 6 if top is None else top
    bottom = fig.ankle_y + 6 if bottom is None else bottom
    kn = fig.knee_y

    def r_at(y):
        if y <= kn:
            t = (y - fig.hip_y) / float(kn - fig.hip_y)
            return fig.thigh_r + (fig.knee_r - fig.thigh_r) * max(0.0, t)
        return fig.knee_r + (fig.ankle_r - fig.knee_r) * (y - kn) / float(fig.ankle_y - kn)
    ys = [top, (top + kn) / 2.0, kn, (kn + bottom) / 2.0, bottom]
    ys = [y for y in ys if top <= y <= bottom]
    pts = [(x + side * 2 * (1 - (y - top) / max(bottom - top, 1)), y) for y in ys]
    ctx.new_path()
    cv.limb(ctx, pts, [r_at(y) + grow for y in ys])


def foot_path(ctx, fig, side, grow=0.0):
    x0, y0, x1, y1 = fig.foot_box(side)
    x0 -= grow
    x1 += grow
    y0 -= grow
    cx = (x0 + x1) / 2 + side * 4
    ctx.new_sub_path()
    ctx.move_to(x0 + 6, y0)
    ctx.line_to(x1 - 6, y0)
    ctx.curve_to(x1 + 8 * (side > 0), y1 - 14, x1 + 6, y1, cx + side * 8, y1)
    ctx.line_to(cx - side * 18, y1)
    ctx.curve_to(x0 - 4, y1, x0 - 2, y1 - 12, x0 + 6, y0)
    ctx.close_path()


def draw_tail(ctx, fig):
    ctx.move_to(40, fig.hip_y - 10)
    ctx.curve_to(150, fig.hip_y + 10, 180, fig.hip_y - 120, 150, fig.hip_y - 190)
    ctx.curve_to(146, fig.hip_y - 210, 170, fig.hip_y - 216, 176, fig.hip_y - 196)
    ctx.curve_to(212, fig.hip_y - 120, 186, fig.hip_y + 40, 50, fig.hip_y + 26)
    ctx.close_path()
    cv.blob(ctx, fig.skin, line=5, dark=0.2, light=0.15)
    for k in range(3):
        y = fig.hip_y - 60 - k * 45
        ctx.move_to(158 + k * 2, y + 10)
        ctx.line_to(190 - k * 2, y - 6)
        cv.stroke(ctx, 7, fig.hair)


def _fur_stripes(ctx, fig, clip, bands):
    """Tabby stripes across a limb: `bands` are ((x0, y0), (x1, y1)) strokes,
    clipped to the limb's outline."""
    ctx.save()
    clip(ctx)
    ctx.clip()
    for (x0, y0), (x1, y1) in bands:
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + (x1 - x0) * 0.3, y0 + 6, x0 + (x1 - x0) * 0.7, y1 + 6, x1, y1)
        cv.stroke(ctx, 6.5, fig.hair)
    ctx.restore()


def _toes(ctx, x, y, spread, length, up=True):
    """The three toe lines of a paw, at its front edge around (x, y)."""
    for k in (-1, 1):
        ctx.move_to(x + k * spread, y)
        ctx.line_to(x + k * spread * 1.1, y + (-length if up else length))
        cv.stroke(ctx, 3.0)


def _cat_leg(ctx, fig, side):
    """A cat's leg: tabby stripes, a white sock and a round paw with its
    toes; the same hip, knee and ankle as before, so every garment still
    fits."""
    x = side * fig.leg_x
    leg_path(ctx, fig, side)
    cv.blob(ctx, fig.skin, line=4.5, dark=0.18, light=0.12)
    _fur_stripes(ctx, fig, lambda c: leg_path(c, fig, side),
                 [((x - side * 30, y), (x + side * 30, y - 8)) for y in (fig.hip_y + 40, fig.hip_y + 86, fig.knee_y + 40)])
    # the white sock over the ankle
    ctx.save()
    leg_path(ctx, fig, side)
    ctx.clip()
    ctx.rectangle(x - 60, fig.ankle_y - 34, 120, 80)
    cv.fill(ctx, fig.extra["muzzle"], preserve=False)
    ctx.restore()
    leg_path(ctx, fig, side)
    cv.stroke(ctx, 4.5)
    # the paw: round, wider than the ankle, three toes at its front
    x0, y0, x1, y1 = fig.foot_box(side)
    cx = (x0 + x1) / 2.0
    cv.smooth_closed(ctx, [(x0 + 2, y0 + 10), (cx, y0 - 4), (x1 - 2, y0 + 10), (x1 + 4, y1 - 10),
                           (cx, y1 + 2), (x0 - 4, y1 - 10)], 0.55)
    cv.blob(ctx, fig.extra["muzzle"], line=4.5, dark=0.15, light=0.1)
    _toes(ctx, cx, y1 - 2, 9, 12)


def _cat_arm(ctx, fig, side):
    """A cat's foreleg: tabby stripes and a round white paw with three toes
    and a pink pad, on the same shoulder, elbow and hand as before."""
    arm_path(ctx, fig, side)
    cv.blob(ctx, fig.skin, line=4.5, dark=0.2, light=0.12)
    sh, el, ha = fig.arm_points(side)
    bands = []
    for t in (0.35, 0.62, 0.82):
        a, b = (sh, el) if t < 0.5 else (el, ha)
        u = t / 0.5 if t < 0.5 else (t - 0.5) / 0.5
        px, py = a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u
        bands.append(((px - 26, py - 4), (px + 26, py + 4)))
    _fur_stripes(ctx, fig, lambda c: arm_path(c, fig, side), bands)
    arm_path(ctx, fig, side)
    cv.stroke(ctx, 4.5)
    hx, hy = ha
    cv.ellipse(ctx, hx, hy + 6, fig.hand_r + 3, fig.hand_r + 1)
    cv.blob(ctx, fig.extra["muzzle"], line=4.5, dark=0.15, light=0.1)
    _toes(ctx, hx, hy + 6 + fig.hand_r, 7, 10)
    cv.ellipse(ctx, hx - side * 2, hy + 2, 6, 5)
    cv.fill(ctx, fig.extra["inner_ear"], preserve=False)


def draw_body(ctx, fig):
    cat = fig.key == "cat"
    if cat:
        draw_tail(ctx, fig)
    for s in (-1, 1):
        if cat:
            _cat_leg(ctx, fig, s)
            continue
        leg_path(ctx, fig, s)
        cv.blob(ctx, fig.skin, line=4.5, dark=0.18, light=0.12)
        foot_path(ctx, fig, s)
        cv.blob(ctx, fig.skin, line=4.5, dark=0.15, light=0.1)
    torso_path(ctx, fig)
    cv.blob(ctx, fig.skin, line=4.5, dark=0.2, light=0.12)
    if cat:
        # a round cream belly under the chest ruff, and tabby stripes on the
        # flanks, so the body reads as a cat's and not as a costume
        ctx.save()
        torso_path(ctx, fig)
        ctx.clip()
        cv.ellipse(ctx, 0, (fig.shoulder_y + fig.crotch_y) / 2 + 16, fig.waist_x * 0.78,
                   (fig.crotch_y - fig.shoulder_y) * 0.5)
        cv.fill(ctx, fig.extra["muzzle"], preserve=False)
        for side in (-1, 1):
            for k in range(3):
                y = fig.shoulder_y + 50 + k * 34
                ctx.move_to(side * (fig.chest_x + 8), y)
                ctx.curve_to(side * (fig.chest_x - 6), y + 4, side * (fig.chest_x - 16), y + 10, side * (fig.chest_x - 20), y + 16)
                cv.stroke(ctx, 6, fig.hair)
        ctx.restore()
    if fig.key == "boy":
        _boy_singlet(ctx, fig)
    if fig.key == "princess":
        _princess_camisole(ctx, fig)
    for s in (-1, 1):
        if cat:
            _cat_arm(ctx, fig, s)
            continue
        arm_path(ctx, fig, s)
        cv.blob(ctx, fig.skin, line=4.5, dark=0.2, light=0.12)
        _, _, (hx, hy) = fig.arm_points(s)
        cv.circle(ctx, hx, hy + 4, fig.hand_r)
        cv.blob(ctx, fig.skin, line=4.5, dark=0.15, light=0.1)


def _boy_singlet(ctx, fig):
    ctx.save()
    torso_path(ctx, fig)
    ctx.clip()
    sy = fig.shoulder_y
    ctx.move_to(-fig.shoulder_x + 14, sy - 10)
    ctx.line_to(-fig.shoulder_x + 30, sy - 10)
    ctx.curve_to(-24, sy + 40, 24, sy + 40, fig.shoulder_x - 30, sy - 10)
    ctx.line_to(fig.shoulder_x - 14, sy - 10)
    ctx.line_to(fig.chest_x + 4, sy + 60)
    ctx.line_to(fig.hip_x + 4, fig.hip_y + 30)
    ctx.line_to(-fig.hip_x - 4, fig.hip_y + 30)
    ctx.line_to(-fig.chest_x - 4, sy + 60)
    ctx.close_path()
    cv.blob(ctx, (250, 250, 255), line=4, dark=0.2, light=0.0)
    ctx.restore()
    torso_path(ctx, fig)
    cv.stroke(ctx, 4.5)


def _princess_camisole(ctx, fig):
    ctx.save()
    torso_path(ctx, fig)
    ctx.clip()
    sy = fig.shoulder_y
    ctx.rectangle(-120, sy + 22, 240, fig.waist_y - sy - 10)
    cv.blob(ctx, (255, 246, 240), line=4, dark=0.18, light=0.0)
    for i in range(-5, 6):
        cv.circle(ctx, i * 12, sy + 22, 5)
    cv.fill(ctx, (255, 246, 240), preserve=False)
    ctx.restore()
    for s in (-1, 1):
        ctx.move_to(s * 34, sy + 24)
        ctx.line_to(s * 40, sy - 2)
        cv.stroke(ctx, 4, (240, 200, 210))
    torso_path(ctx, fig)
    cv.stroke(ctx, 4.5)


def draw_underwear(ctx, fig, which):
    sy = fig.shoulder_y
    if fig.key == "girl" and which == 1:
        ctx.save()
        torso_path(ctx, fig, grow=1)
        ctx.clip()
        ctx.rectangle(-130, sy + 26, 260, fig.waist_y + 18 - sy - 26)
        cv.blob(ctx, (255, 196, 214), line=4.5, dark=0.2, light=0.15)
        for i in range(-2, 3):
            for j in range(3):
                cv.circle(ctx, i * 26 + (j % 2) * 13, sy + 50 + j * 26, 4)
        cv.fill(ctx, (255, 255, 255), 0.9, preserve=False)
        ctx.restore()
        for s in (-1, 1):
            ctx.move_to(s * 30, sy + 28)
            ctx.line_to(s * 38, sy)
            cv.stroke(ctx, 4.5, (255, 150, 180))
        torso_path(ctx, fig)
        cv.stroke(ctx, 4.5)
        cv.heart(ctx, 0, sy + 40, 8)
        cv.blob(ctx, (255, 110, 150), line=2.5, dark=0, light=0)
        return
    if fig.key == "princess":
        top = sy + 20
        bottom = fig.knee_y - 60
        ctx.move_to(-fig.chest_x + 6, top)
        ctx.curve_to(-30, top - 6, 30, top - 6, fig.chest_x - 6, top)
        ctx.curve_to(fig.waist_x + 2, fig.waist_y - 20, fig.waist_x + 4, fig.waist_y, fig.hip_x + 10, fig.hip_y)
        ctx.curve_to(fig.hip_x + 30, bottom - 40, fig.hip_x + 40, bottom - 10, fig.hip_x + 44, bottom)
        for i in range(8, -9, -1):
            x = i * (fig.hip_x + 44) / 8.0
            ctx.line_to(x, bottom + (6 if i % 2 else 0))
        ctx.curve_to(-fig.hip_x - 40, bottom - 10, -fig.hip_x - 30, bottom - 40, -fig.hip_x - 10, fig.hip_y)
        ctx.curve_to(-fig.waist_x - 4, fig.waist_y, -fig.waist_x - 2, fig.waist_y - 20, -fig.chest_x + 6, top)
        ctx.close_path()
        cv.blob(ctx, (252, 244, 255), line=4.5, dark=0.22, light=0.1)
        for k in range(3):
            y = bottom - 10 - k * 14
            ctx.move_to(-fig.hip_x - 30 + k * 4, y)
            ctx.line_to(fig.hip_x + 30 - k * 4, y)
            cv.stroke(ctx, 2, (220, 190, 230))
        for s in (-1, 1):
            ctx.move_to(s * 32, top + 2)
            ctx.line_to(s * 40, sy - 2)
            cv.stroke(ctx, 4, (220, 190, 230))
        cv.heart(ctx, 0, top + 16, 7)
        cv.blob(ctx, (255, 150, 190), line=2.5, dark=0, light=0)
        return
    # girl, boy and cat: shorts
    top = fig.waist_y + {"boy": 8, "girl": 16}.get(fig.key, 20)
    bottom = fig.crotch_y + {"boy": 48, "girl": 26}.get(fig.key, 30)
    col = {"boy": (90, 150, 230), "girl": (226, 222, 255)}.get(fig.key, (240, 90, 90))
    stripe = {"boy": (200, 225, 255), "girl": (246, 244, 255)}.get(fig.key, (255, 240, 240))
    def shorts(c):
        c.move_to(-fig.waist_x - 8, top)
        c.line_to(fig.waist_x + 8, top)
        c.line_to(fig.hip_x + 10, fig.hip_y + 4)
        c.line_to(fig.leg_x + fig.thigh_r + 10, bottom)
        c.line_to(4, bottom)
        c.line_to(0, fig.crotch_y + 6)
        c.line_to(-4, bottom)
        c.line_to(-fig.leg_x - fig.thigh_r - 10, bottom)
        c.line_to(-fig.hip_x - 10, fig.hip_y + 4)
        c.close_path()
    shorts(ctx)
    cv.fill(ctx, col)
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    for x in range(-120, 121, 22):
        ctx.rectangle(x, top - 10, 9, bottom - top + 20)
    cv.fill(ctx, stripe, 0.8, preserve=False)
    ctx.restore()
    shorts(ctx)
    cv.shade(ctx, ctx.fill_extents(), 0.22, 0.12)
    cv.stroke(ctx, 4.5)
    ctx.rectangle(-fig.waist_x - 8, top, 2 * fig.waist_x + 16, 12)
    cv.blob(ctx, cv.darker(col, 0.2), line=3.5, dark=0, light=0)


def draw_base(ctx, fig):
    """The neck: the base picture that turns with the face as the gaze follows."""
    w = fig.neck_w
    top, bottom = fig.chin - 40, fig.shoulder_y + 8
    ctx.move_to(-w, top)
    ctx.line_to(-w - 1, bottom - 14)
    ctx.curve_to(-w - 2, bottom, w + 2, bottom, w + 1, bottom - 14)
    ctx.line_to(w, top)
    ctx.close_path()
    cv.fill(ctx, fig.skin, preserve=False)
    ctx.move_to(-w, top)
    ctx.line_to(-w - 1, bottom - 14)
    ctx.move_to(w, top)
    ctx.line_to(w + 1, bottom - 14)
    cv.stroke(ctx, 4.5)
    cv.ellipse(ctx, 0, fig.chin - 2, w + 6, 16)
    cv.fill(ctx, fig.skin_shade, 0.9, preserve=False)
    if fig.key == "cat":
        _cat_neck(ctx, fig, top, bottom)


def _cat_neck(ctx, fig, top, bottom):
    """A cat's short furry neck: as wide as the jaw at the top, flowing into
    the shoulders, with a fluffy cream ruff that carries on down the chest."""
    wt, wb = fig.neck_w + 34, fig.shoulder_x - 2
    ctx.new_path()
    ctx.move_to(-wt, top - 10)
    ctx.curve_to(-wt + 2, top + 40, -wb - 6, bottom - 40, -wb, bottom - 4)
    ctx.curve_to(-wb / 2, bottom + 6, wb / 2, bottom + 6, wb, bottom - 4)
    ctx.curve_to(wb + 6, bottom - 40, wt - 2, top + 40, wt, top - 10)
    ctx.close_path()
    cv.fill(ctx, fig.skin, preserve=False)
    ctx.move_to(-wt, top - 10)
    ctx.curve_to(-wt + 2, top + 40, -wb - 6, bottom - 40, -wb, bottom - 4)
    ctx.move_to(wt, top - 10)
    ctx.curve_to(wt - 2, top + 40, wb + 6, bottom - 40, wb, bottom - 4)
    cv.stroke(ctx, 4.5)
    _cat_ruff(ctx, fig, top + 18, bottom + 6)


def _cat_ruff(ctx, fig, top, bottom):
    """Cream chest fur with a scalloped edge."""
    w = fig.neck_w + 14
    pts = [(-w, top), (0, top - 6), (w, top)]
    n = 4
    for k in range(n + 1):
        t = k / float(n)
        x = w + 6 - t * 2 * (w + 6)
        y = bottom - 10 + 14 * (1 - abs(2 * t - 1)) + (8 if k % 2 else 0)
        pts.append((x, y))
    cv.smooth_closed(ctx, pts, 0.35)
    cv.fill(ctx, fig.extra["muzzle"], preserve=False)


def draw_shadow(ctx):
    g = cairo.RadialGradient(0, 0, 10, 0, 0, 140)
    g.add_color_stop_rgba(0, 0.25, 0.12, 0.3, 0.42)
    g.add_color_stop_rgba(0.7, 0.25, 0.12, 0.3, 0.26)
    g.add_color_stop_rgba(1, 0.25, 0.12, 0.3, 0.0)
    ctx.save()
    ctx.scale(1.0, 0.2)
    ctx.set_source(g)
    cv.circle(ctx, 0, 0, 140)
    ctx.fill()
    ctx.restore()


def centred_picture(draw, centre, box=(-420, -420, 420, 1000)):
    """Draws in head coordinates and cuts the smallest picture centred on
    `centre` (head coordinates, y down) that holds the drawing."""
    x0, y0, x1, y1 = box
    # measured in points, so the picture has the same size in every variant
    points = cv.measure(x1 - x0, y1 - y0, draw, origin=(x0, y0))
    bb = cv.alpha_bbox(points)
    cx, cy = centre
    if bb is None:
        bb = (int(cx - x0), int(cy - y0), int(cx - x0) + 1, int(cy - y0) + 1)
    bx0, by0, bx1, by1 = bb[0] + x0, bb[1] + y0, bb[2] + x0, bb[3] + y0
    hw = max(cx - bx0, bx1 - cx) + 2
    hh = max(cy - by0, by1 - cy) + 2
    w = int(math.ceil(hw * 2))
    h = int(math.ceil(hh * 2))
    # keep the picture's edges on whole points
    if (cx - w / 2.0) != int(cx - w / 2.0):
        w += 1
    if (cy - h / 2.0) != int(cy - h / 2.0):
        h += 1
    left, top = int(round(cx - w / 2.0)), int(round(cy - h / 2.0))
    if cv.SCALE != 1:
        # a density variant draws just the picture, at its texels, clipped
        # to the box as the 1x picture is
        def clipped(c):
            c.rectangle(x0, y0, x1 - x0, y1 - y0)
            c.clip()
            draw(c)
        return cv.render(w, h, clipped, origin=(left, top))
    import numpy as np
    out = np.zeros((h, w, 4), dtype=np.uint8)
    sx0, sy0 = left - x0, top - y0
    big = points
    src = big[max(0, sy0):max(0, sy0 + h), max(0, sx0):max(0, sx0 + w)]
    out[max(0, -sy0):max(0, -sy0) + src.shape[0], max(0, -sx0):max(0, -sx0) + src.shape[1]] = src
    return out


def _down(pos):
    return (pos[0], -pos[1])


def body_pictures(character):
    """path -> RGBA of the body, underwear, base pictures of one character."""
    fig = FIGURES[character]
    out = {}
    out[gamedata.BODY_PICTURE[character]] = centred_picture(
        lambda c: draw_body(c, fig), _down(gamedata.BODY_POSITION[character]))
    if character in gamedata.UNDERWEAR1_PICTURE:
        out[gamedata.UNDERWEAR1_PICTURE[character]] = centred_picture(
            lambda c: draw_underwear(c, fig, 1), _down(gamedata.UNDERWEAR1_POSITION[character]))
    out[gamedata.UNDERWEAR2_PICTURE[character]] = centred_picture(
        lambda c: draw_underwear(c, fig, 2), _down(gamedata.UNDERWEAR2_POSITION[character]))
    # the base picture's anchor puts the point 110 above its centre on the origin
    out[gamedata.BASE_PICTURE[character]] = centred_picture(lambda c: draw_base(c, fig), (0, 110))
    return out


def shadow_picture():
    return centred_picture(draw_shadow, (0, 0), box=(-200, -60, 200, 60))


# ===========================================================================
# Package jobs
# ===========================================================================

def build_character(pkg, character):
    """Writes the atlases and pictures of one character; returns a summary."""
    frames = all_frames(character)
    paths = gamedata.ATLASES[character]
    counts = []
    if len(paths) == 1:
        counts.append(atlas.write(pkg, paths[0], frames))
    else:
        # the cat's frames are split between two atlases by expression
        first = set(gamedata.EXPRESSIONS[:4])
        a = {k: v for k, v in frames.items() if k.split("_")[0] in first}
        b = {k: v for k, v in frames.items() if k.split("_")[0] not in first}
        counts.append(atlas.write(pkg, paths[0], a))
        counts.append(atlas.write(pkg, paths[1], b))
    for path, rgba in body_pictures(character).items():
        pkg.write_png(path, rgba)
    return {"character": character, "frames": len(frames), "rects": counts}


def build_shadow(pkg):
    pkg.write_png(gamedata.SHADOW_PICTURE, shadow_picture())
    return {"shadow": True}
