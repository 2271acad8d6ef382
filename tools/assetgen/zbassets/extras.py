"""Pictures of the game's additions: the surprise outfit and looks buttons,
the looks panel (backing, cards, delete and close buttons), and the
grown-ups' corner (its quiet door on the main menu, panel, switches, buttons,
tick box and question box)."""

import math

from . import canvas as cv, gamedata, widgets as wd
from .canvas import INK

WHITE = (255, 255, 255)
GOLD = (255, 204, 70)
PINK = (255, 150, 190)
RED = (240, 96, 110)
GREEN = (110, 210, 140)


def icon_wand(ctx, s, colour=WHITE):
    """A magic wand with a star and sparkles: something surprising happens."""
    h = s * 0.5
    ctx.move_to(-h * 0.75, h * 0.8)
    ctx.line_to(h * 0.15, -h * 0.1)
    cv.stroke(ctx, s * 0.2, INK)
    ctx.move_to(-h * 0.75, h * 0.8)
    ctx.line_to(h * 0.15, -h * 0.1)
    cv.stroke(ctx, s * 0.11, colour)
    cv.star(ctx, h * 0.3, -h * 0.3, h * 0.55, h * 0.24)
    wd._ink(ctx, GOLD, s=s)
    for x, y, r in ((-h * 0.55, -h * 0.55, h * 0.16), (h * 0.75, h * 0.45, h * 0.13), (-h * 0.1, -h * 0.9, h * 0.1)):
        cv.star(ctx, x, y, r, r * 0.4, points=4, rot=0)
        cv.fill(ctx, colour, preserve=False)


def icon_plus(ctx, s, colour=WHITE):
    h = s * 0.5
    w = h * 0.32
    cv.polygon(ctx, [(-w, -h), (w, -h), (w, -w), (h, -w), (h, w), (w, w), (w, h), (-w, h), (-w, w), (-h, w), (-h, -w), (-w, -w)])
    wd._ink(ctx, colour, s=s)


def _card(w, h, fill, dashed=False, icon=None, icon_size=None):
    def draw(ctx):
        cv.round_rect(ctx, 3, 3, w - 6, h - 6, 22)
        cv.fill(ctx, fill)
        if dashed:
            ctx.set_dash([12, 9])
        cv.stroke(ctx, 4.5)
        ctx.set_dash([])
        if icon:
            ctx.save()
            ctx.translate(w / 2.0, h / 2.0)
            icon(ctx, icon_size)
            ctx.restore()
    return cv.render(w, h, draw)


def _panel(w, h):
    def draw(ctx):
        cv.round_rect(ctx, 4, 4, w - 8, h - 8, 40)
        cv.fill(ctx, (255, 240, 246))
        cv.stroke(ctx, 6)
        cv.round_rect(ctx, 20, 20, w - 40, h - 40, 28)
        ctx.set_dash([4, 14])
        cv.stroke(ctx, 3, PINK)
        ctx.set_dash([])
        for x, y in ((46, 46), (w - 46, 46), (46, h - 46), (w - 46, h - 46)):
            cv.heart(ctx, x, y, 22)
            cv.fill(ctx, PINK, preserve=False)
    return cv.render(w, h, draw)


def icon_lock(ctx, s, colour=WHITE):
    """A small padlock: a door for grown-ups, not a toy."""
    h = s * 0.5
    ctx.arc(0, -h * 0.2, h * 0.42, math.pi, 0)
    cv.stroke(ctx, s * 0.16, INK)
    ctx.arc(0, -h * 0.2, h * 0.42, math.pi, 0)
    cv.stroke(ctx, s * 0.08, colour)
    cv.round_rect(ctx, -h * 0.7, -h * 0.2, h * 1.4, h * 1.05, h * 0.18)
    wd._ink(ctx, colour, s=s)
    cv.circle(ctx, 0, h * 0.3, h * 0.14)
    cv.fill(ctx, INK, preserve=False)


def _switch(w, h, on):
    """A slide switch: green with the knob right when on, grey with it left."""
    def draw(ctx):
        cv.round_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2.0)
        cv.fill(ctx, (110, 200, 130) if on else (196, 196, 206))
        cv.stroke(ctx, 4)
        r = (h - 6) / 2.0 - 5
        cx = w - 3 - 5 - r if on else 3 + 5 + r
        cv.circle(ctx, cx, h / 2.0, r)
        cv.fill(ctx, WHITE)
        cv.stroke(ctx, 3.5)
    return cv.render(w, h, draw)


def _tick(d, on):
    def draw(ctx):
        cv.round_rect(ctx, 3, 3, d - 6, d - 6, 10)
        cv.fill(ctx, WHITE)
        cv.stroke(ctx, 4)
        if on:
            ctx.save()
            ctx.translate(d / 2.0, d / 2.0)
            wd.icon_check(ctx, d * 0.62, (90, 180, 110))
            ctx.restore()
    return cv.render(d, d, draw)


def _box(w, h, fill, line=6, r=36):
    def draw(ctx):
        cv.round_rect(ctx, 4, 4, w - 8, h - 8, r)
        cv.fill(ctx, fill)
        cv.stroke(ctx, line)
    return cv.render(w, h, draw)


def build_extras(pkg):
    p = gamedata.EXTRA_PICTURES
    paths = list(p)
    draw = {
        "gfx/DressSelect/widget/btn_surprise.png": lambda w, h: wd.round_button(w, (255, 186, 70), icon_wand, 56),
        "gfx/DressSelect/widget/btn_looks.png": lambda w, h: wd.round_button(w, (255, 130, 180), wd.icon_hanger, 58),
        "gfx/Looks/looks_panel.png": _panel,
        "gfx/Looks/look_card.png": lambda w, h: _card(w, h, WHITE),
        "gfx/Looks/look_add.png": lambda w, h: _card(w, h, (255, 250, 236), True,
                                                      lambda ctx, s: icon_plus(ctx, s, GREEN), 64),
        "gfx/Looks/look_failed.png": lambda w, h: _card(w, h, (240, 240, 244), True,
                                                         lambda ctx, s: wd.icon_hanger(ctx, s, (200, 200, 210)), 70),
        "gfx/Looks/btn_delete.png": lambda w, h: wd.round_button(w, RED, wd.icon_trash, 30),
        "gfx/Looks/btn_delete_sure.png": lambda w, h: wd.round_button(w, RED, wd.icon_check, 32, ring=WHITE),
        "gfx/Looks/btn_close.png": lambda w, h: wd.round_button(w, (150, 150, 220), wd.icon_close, 34),
        # Muted and small, on the curtain: not one of the bright play buttons.
        "gfx/GrownUps/btn_door.png": lambda w, h: wd.round_button(w, (150, 140, 160), icon_lock, 26, line=3),
        "gfx/GrownUps/panel.png": lambda w, h: _box(w, h, (250, 248, 252)),
        "gfx/GrownUps/switch_on.png": lambda w, h: _switch(w, h, True),
        "gfx/GrownUps/switch_off.png": lambda w, h: _switch(w, h, False),
        "gfx/GrownUps/btn_wide.png": lambda w, h: wd.pill(w, h, (130, 150, 210)),
        "gfx/GrownUps/btn_wide_red.png": lambda w, h: wd.pill(w, h, (220, 100, 110)),
        "gfx/GrownUps/tick_on.png": lambda w, h: _tick(w, True),
        "gfx/GrownUps/tick_off.png": lambda w, h: _tick(w, False),
        "gfx/GrownUps/question.png": lambda w, h: _box(w, h, (255, 252, 240), 5, 30),
    }
    for rel in paths:
        w, h = p[rel]
        pkg.write_png(rel, draw[rel](w, h))
    return {"extras": len(paths)}
