"""The dress-up scene's own pictures: backdrops, the back and photo
buttons, and the paint hint atlas."""

import math

from . import atlas, canvas as cv, gamedata, scenery, widgets as wd

BACKDROP_ART = {"girl": scenery.backdrop_girl, "princess": scenery.backdrop_princess,
                "boy": scenery.backdrop_boy, "cat": scenery.backdrop_cat}

#: Size of "btn_back_02.png"; the dress-up scene places all four buttons by it.
BACK_BUTTON = (90, 60)


def build_backdrops(pkg):
    for c in gamedata.CHARACTERS:
        pkg.write_jpeg(gamedata.BACKDROPS[c], scenery.render(BACKDROP_ART[c]), quality=85)
    return {"backdrops": 4}


def build_buttons(pkg):
    w, h = BACK_BUTTON
    pkg.write_png(gamedata.DRESS_BUTTONS[0], wd.pill(w, h, (255, 130, 150), wd.icon_arrow_left, 36))
    pkg.write_png(gamedata.DRESS_BUTTONS[1], wd.pill(w, h, (110, 190, 255), wd.icon_picture, 38))
    pkg.write_png(gamedata.DRESS_BUTTONS[2], wd.pill(w, h, (110, 210, 160), wd.icon_camera, 38))
    pkg.write_png(gamedata.DRESS_BUTTONS[3], wd.pill(w, h, (190, 150, 255), wd.icon_gallery, 40))
    return {"buttons": 4}


def _hint_frame(i):
    """Frame i (0..5) of the paint hint: a finger taps, a ring spreads and a
    brush sparkles."""
    size = 150
    t = i / 6.0

    def draw(ctx):
        c = size / 2.0
        ring = 18 + 40 * t
        cv.circle(ctx, c, c, ring)
        cv.stroke(ctx, 6 * (1 - t) + 1, (255, 255, 255), 0.9 * (1 - t) + 0.1)
        cv.circle(ctx, c, c, ring)
        cv.stroke(ctx, 2, (255, 120, 160), 0.8 * (1 - t))
        press = 6 * math.sin(math.pi * min(1.0, t * 2))
        ctx.save()
        ctx.translate(c + 22, c + 30 - press)
        ctx.rotate(-0.35)
        wd.icon_finger(ctx, 58)
        ctx.restore()
        ctx.save()
        ctx.translate(c - 34, c - 36)
        ctx.rotate(0.2 * math.sin(2 * math.pi * t))
        wd.icon_brush(ctx, 46)
        ctx.restore()
        for k in range(3):
            a = 2 * math.pi * (t + k / 3.0)
            cv.sparkle(ctx, c - 34 + 30 * math.cos(a), c - 40 + 24 * math.sin(a), 7 + 3 * ((i + k) % 2),
                       (255, 240, 120))
    return cv.render(size, size, draw)


def build_hint(pkg):
    frames = {}
    for i, name in enumerate(gamedata.PROMPT_FRAMES):
        k = cv.SCALE
        frames[name] = atlas.trim(_hint_frame(i), (75 * k, 75 * k), (150 * k, 150 * k))
    atlas.write(pkg, gamedata.PROMPT_ATLAS, frames)
    return {"hint": len(frames)}
