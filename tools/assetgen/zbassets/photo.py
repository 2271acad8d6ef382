"""Photo screens and review: bars, hints, buttons, watermarks, the review
background and the loading spinner; and the particle definitions with their
textures (the sparkles on a freshly painted garment, the burst of an area
fill)."""

import math

import cairo

from . import canvas as cv, gamedata, plist, scenery, widgets as wd

_F = "gfx/Photo/"


def _bar(w, h, top_edge):
    def draw(ctx):
        if top_edge:   # the bottom bar: rounded top edge
            cv.round_rect(ctx, 0, 4, w, h + 30, 28)
        else:          # the top bar: rounded bottom edge
            cv.round_rect(ctx, 0, -30, w, h + 26, 28)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *cv.rgb((255, 245, 250)), 0.92)
        g.add_color_stop_rgba(1, *cv.rgb((255, 222, 236)), 0.92)
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 4, (230, 150, 180))
    return cv.render(w, h, draw)


def _hint(icon):
    d = 72

    def draw(ctx):
        cv.circle(ctx, d / 2, d / 2, d / 2 - 3)
        cv.fill(ctx, (255, 255, 255), 0.7)
        cv.stroke(ctx, 3, (230, 150, 180))
        ctx.translate(d / 2, d / 2)
        icon(ctx, 44, (255, 170, 200))
    return cv.render(d, d, draw)


def _watermark(title, font):
    w, h = 250, 76

    def draw(ctx):
        cv.round_rect(ctx, 4, 4, w - 8, h - 8, 20)
        cv.fill(ctx, (255, 255, 255), 0.55)
        cv.stroke(ctx, 3, (255, 150, 185), 0.8)
        cv.heart(ctx, 36, 36, 16)
        cv.fill(ctx, (255, 110, 150), 0.95, preserve=False)
        cv.text(ctx, title, 140, 50, 34, (255, 110, 150), font=font, outline=(255, 255, 255), outline_width=6)
    return cv.render(w, h, draw)


def _spinner():
    d = 96

    def draw(ctx):
        ctx.translate(d / 2, d / 2)
        for i in range(12):
            a = i * math.pi / 6
            ctx.save()
            ctx.rotate(a)
            cv.round_rect(ctx, -6, -44, 12, 26, 6)
            ctx.restore()
            cv.fill(ctx, cv.mix((255, 255, 255), (255, 120, 160), i / 11.0), 0.35 + 0.65 * i / 11.0, preserve=False)
        cv.heart(ctx, 0, 2, 14)
        cv.fill(ctx, (255, 255, 255), preserve=False)
    return cv.render(d, d, draw)


TITLES = {"": ("Zimbarelle", "Liberation Sans"), "_ko": ("짐바렐", "WenQuanYi Micro Hei"),
          "_jp": ("ジンバレル", "WenQuanYi Micro Hei")}


def build_photo(pkg):
    pkg.write_png(_F + "05_btn_bg_01.png", _bar(768, 104, True))
    pkg.write_png(_F + "05_btn_bg_02.png", _bar(768, 88, False))
    pkg.write_png(_F + "finger_2.png", _hint(wd.icon_finger))
    pkg.write_png(_F + "xuanzhuan.png", _hint(wd.icon_rotate))
    pkg.write_png(_F + "suofang.png", _hint(wd.icon_scale))
    pkg.write_png(_F + "05_btn_back.png", wd.round_button(84, (255, 130, 150), wd.icon_arrow_left, 44))
    pkg.write_png(_F + "05_btn_photo.png", wd.round_button(96, (255, 200, 80), wd.icon_shutter, 56, ring=(255, 255, 255)))
    pkg.write_png(_F + "05_btn_return.png", wd.round_button(84, (120, 190, 255), wd.icon_switch, 48))
    pkg.write_png(_F + "05_btn_save.png", wd.round_button(100, (110, 210, 140), wd.icon_save, 52))
    pkg.write_png(_F + "05_btn_email.png", wd.round_button(100, (120, 180, 255), wd.icon_mail, 52))
    pkg.write_png(_F + "05_btn_jiangbei.png", wd.round_button(100, (255, 190, 80), wd.icon_trophy, 54))
    pkg.write_png(_F + "05_btn_sina.png", wd.round_button(100, (240, 90, 90), wd.icon_weibo, 54))
    pkg.write_png(_F + "05_btn_facebook.png", wd.round_button(100, (70, 110, 200), wd.icon_facebook, 52))
    pkg.write_png(_F + "05_btn_close.png", wd.round_button(80, (255, 120, 140), wd.icon_close, 40))
    pkg.write_jpeg(_F + "photo_bg_1024.jpg", scenery.render(scenery.photo_frame), quality=86)
    for suffix, (title, font) in TITLES.items():
        pkg.write_png(_F + "photo_shuiyin%s.png" % suffix, _watermark(title, font))
    pkg.write_png(gamedata.LOADING_SPINNER, _spinner())
    return {"photo": True}


# ---------------------------------------------------------------------------
# Particles (docs/formats.md)
# ---------------------------------------------------------------------------

STAR_TEXTURE = "gfx/Particles/star.png"
DOT_TEXTURE = "gfx/Particles/dot.png"


def _star_texture():
    n = 32

    def draw(ctx):
        cv.radial_glow(ctx, n / 2, n / 2, n / 2, (255, 255, 255), 0.6)
        cv.sparkle(ctx, n / 2, n / 2, n / 2 - 1, (255, 255, 255))
    return cv.render(n, n, draw)


def _dot_texture():
    n = 32

    def draw(ctx):
        g = cairo.RadialGradient(n / 2, n / 2, 0, n / 2, n / 2, n / 2)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.6, 1, 1, 1, 0.9)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
        cv.star(ctx, n / 2, n / 2, 9, 4)
        cv.fill(ctx, (255, 255, 255), preserve=False)
    return cv.render(n, n, draw)


def _particles(texture, **v):
    d = {"texture": texture}
    for k in gamedata.PARTICLE_KEYS[1:]:
        x = v[k]
        d[k] = x if isinstance(x, bool) else (int(x) if k == "maxParticles" else float(x))
    return d


DRESS_PARTICLES = _particles(
    STAR_TEXTURE, maxParticles=90, duration=2.0, emissionRate=40, life=0.9, lifeVariance=0.35,
    angle=90, angleVariance=180, speed=24, speedVariance=16, gravityX=0, gravityY=18,
    sourcePositionVarianceX=100, sourcePositionVarianceY=100, startSize=30, startSizeVariance=12,
    endSize=6, endSizeVariance=4, startSpin=0, endSpin=180,
    startColorRed=1.0, startColorGreen=0.95, startColorBlue=0.7, startColorAlpha=1.0,
    endColorRed=1.0, endColorGreen=0.7, endColorBlue=0.9, endColorAlpha=0.0,
    startColorVarianceRed=0.0, startColorVarianceGreen=0.05, startColorVarianceBlue=0.3,
    startColorVarianceAlpha=0.0, blendAdditive=True, autoRemoveOnFinish=True)

CLICK_PARTICLES = _particles(
    DOT_TEXTURE, maxParticles=40, duration=0.1, emissionRate=320, life=0.55, lifeVariance=0.2,
    angle=90, angleVariance=180, speed=200, speedVariance=70, gravityX=0, gravityY=-260,
    sourcePositionVarianceX=6, sourcePositionVarianceY=6, startSize=20, startSizeVariance=8,
    endSize=4, endSizeVariance=2, startSpin=0, endSpin=90,
    startColorRed=1.0, startColorGreen=0.85, startColorBlue=0.9, startColorAlpha=1.0,
    endColorRed=1.0, endColorGreen=1.0, endColorBlue=1.0, endColorAlpha=0.0,
    startColorVarianceRed=0.0, startColorVarianceGreen=0.15, startColorVarianceBlue=0.1,
    startColorVarianceAlpha=0.0, blendAdditive=False, autoRemoveOnFinish=True)


def build_particles(pkg):
    pkg.write_png(STAR_TEXTURE, _star_texture())
    pkg.write_png(DOT_TEXTURE, _dot_texture())
    pkg.write_text("dressParticles.plist", plist.dumps(DRESS_PARTICLES))
    pkg.write_text("clickParticle.plist", plist.dumps(CLICK_PARTICLES))
    return {"particles": 2}
