"""Main menu, character selection and promotion.

These pictures show the characters dressed, so they are drawn after the
characters and garments exist: they compose the package's own atlases and
garment pictures (compose.py), exactly as the game would show them.
"""

import math

import cairo
import numpy as np

from . import canvas as cv, ccbi, compose, gamedata, scenery, widgets as wd
from .canvas import INK
from .ccbi import Node, Timeline

_M = "gfx/MainMenu/"
_S = "gfx/CharacterSelect/"

#: Outfits (garment ids) the characters wear on the menu pictures.
OUTFITS = {"girl": [19, 0, 26, 5], "princess": [10, 0, 26, 31], "boy": [13, 18, 28, 0],
           "cat": [20, 0, 24]}

LANGUAGES = {"": ("Zimbarelle", "Liberation Sans", "PLAY", "NEW GAME!", "Zimbarelle Pets"),
             "ko": ("짐바렐", "WenQuanYi Micro Hei", "플레이", "새 게임!", "짐바렐 펫"),
             "jp": ("ジンバレル", "WenQuanYi Micro Hei", "プレイ", "新しいゲーム!", "ジンバレル ペット")}

#: Flat fill colours of the promotion buttons; the validator finds the
#: buttons by them and checks they lie inside their touch areas.
PROMO_PLAY_FILL = (73, 201, 97)
PROMO_CLOSE_FILL = (239, 77, 101)


def dressed(pkg_read, character, scale):
    """The character in its menu outfit, cut around its body and scaled."""
    g = pkg_read.garments(character)
    worn = [g[i][1] for i in OUTFITS[character]]
    img = compose.draw_character(pkg_read, character, worn=worn)
    nx, ny = gamedata.NODE_POSITION[character]
    x0, x1 = nx - 230, nx + 230
    img = img[:, max(0, x0):x1]
    bb = cv.alpha_bbox(img)
    img = img[bb[1]:bb[3], bb[0]:bb[2]]
    surf = cv.from_rgba(img)
    w, h = int(img.shape[1] * scale), int(img.shape[0] * scale)

    def draw(ctx):
        ctx.scale(scale, scale)
        ctx.set_source_surface(surf, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
    return cv.render(w, h, draw)


def _paste(ctx, rgba, x, y):
    """Paints a picture drawn at `canvas.SCALE` texels a point with its top
    left corner at (x, y), points."""
    surf = cv.from_rgba(rgba)
    if cv.SCALE == 1:
        ctx.set_source_surface(surf, x, y)
        ctx.paint()
        return
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0 / cv.SCALE, 1.0 / cv.SCALE)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    ctx.restore()


def _size(rgba):
    """(height, width) in points of a picture drawn at `canvas.SCALE`."""
    return rgba.shape[0] // cv.SCALE, rgba.shape[1] // cv.SCALE


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------

def menu_background(ctx):
    scenery._vgrad(ctx, [(0, (150, 206, 255)), (0.6, (255, 214, 236)), (1, (255, 236, 214))])
    for i, col in enumerate(((255, 120, 130), (255, 190, 90), (255, 240, 120), (140, 220, 140), (120, 180, 255), (190, 140, 255))):
        ctx.new_path()
        ctx.arc(384, 760, 420 - i * 22, math.pi, 2 * math.pi)
        cv.stroke(ctx, 22, col, 0.55)
    scenery.cloud(ctx, 120, 330, 60)
    scenery.cloud(ctx, 650, 300, 54)
    scenery.cloud(ctx, 384, 130, 40, alpha=0.7)
    rnd = np.random.RandomState(2)
    for i in range(26):
        cv.sparkle(ctx, rnd.randint(10, 758), rnd.randint(10, 620), rnd.randint(5, 12), (255, 255, 255), 0.9)
    cv.ellipse(ctx, 384, 930, 460, 140)
    cv.blob(ctx, (250, 200, 220), line=4, dark=0.2, light=0.2)
    cv.ellipse(ctx, 384, 915, 380, 100)
    cv.fill(ctx, (255, 226, 236), preserve=False)
    for s in (-1, 1):
        x = 384 + s * 384
        ctx.move_to(x, 0)
        ctx.line_to(x - s * 150, 0)
        ctx.curve_to(x - s * 90, 300, x - s * 140, 600, x - s * 60, 1024)
        ctx.line_to(x, 1024)
        ctx.close_path()
        cv.blob(ctx, (220, 60, 110), line=4, dark=0.3, light=0.25)
        for k in range(3):
            ctx.move_to(x - s * (40 + k * 35), 20)
            ctx.curve_to(x - s * (30 + k * 30), 400, x - s * (50 + k * 30), 700, x - s * (20 + k * 12), 1000)
            cv.stroke(ctx, 3, (170, 30, 80), 0.6)
    ctx.rectangle(0, 0, 768, 50)
    cv.blob(ctx, (220, 60, 110), line=4, dark=0.2, light=0.2)
    for i in range(0, 768, 48):
        ctx.arc(i + 24, 50, 24, 0, math.pi)
        ctx.close_path()
    cv.blob(ctx, (255, 200, 80), line=3, dark=0.2, light=0.2)


def title_picture(text, font, size=(640, 230)):
    w, h = size

    def draw(ctx):
        fs = 112 if font == "Liberation Sans" else 124
        while cv.text_width(text, fs, font) > w - 80:
            fs -= 4
        ctx.save()
        ctx.translate(w / 2, h / 2 + fs * 0.33)
        ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(fs)
        ext = ctx.text_extents(text)
        ctx.move_to(-ext.x_advance / 2, 0)
        ctx.text_path(text)
        path = ctx.copy_path()
        cv.stroke(ctx, 22, INK, preserve=True)
        cv.stroke(ctx, 14, (255, 255, 255), preserve=True)
        g = cairo.LinearGradient(0, -fs * 0.8, 0, 0)
        g.add_color_stop_rgb(0, *cv.rgb((255, 150, 200)))
        g.add_color_stop_rgb(0.55, *cv.rgb((255, 90, 150)))
        g.add_color_stop_rgb(1, *cv.rgb((200, 70, 200)))
        ctx.set_source(g)
        ctx.fill()
        ctx.append_path(path)
        ctx.clip()
        ctx.rectangle(-w, -fs * 0.85, 2 * w, fs * 0.3)
        cv.fill(ctx, (255, 255, 255), 0.3, preserve=False)
        ctx.restore()
        for x, y, r in ((40, 40, 18), (w - 40, 50, 22), (w - 70, h - 30, 14), (70, h - 40, 12)):
            cv.sparkle(ctx, x, y, r, (255, 240, 120))
    return cv.render(w, h, draw)


def play_button(label, font, pressed=False):
    w, h = 300, 110
    col = (90, 210, 110) if not pressed else (70, 180, 90)

    def draw(ctx):
        cv.round_rect(ctx, 4, 4, w - 8, h - 10, 48)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *cv.rgb(cv.lighter(col, 0.3)))
        g.add_color_stop_rgb(1, *cv.rgb(cv.darker(col, 0.15)))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 5)
        cv.round_rect(ctx, 18, 12, w - 36, 34, 17)
        cv.fill(ctx, (255, 255, 255), 0.3, preserve=False)
        ctx.save()
        ctx.translate(64, h / 2 - 2)
        wd.icon_play(ctx, 56)
        ctx.restore()
        fs = 50
        while cv.text_width(label, fs, font) > 170:
            fs -= 2
        cv.text(ctx, label, 180, h / 2 + fs * 0.36, fs, (255, 255, 255), font=font, outline=INK, outline_width=7)
    return cv.render(w, h, draw)


def _darken(rgba, t=0.18):
    out = rgba.copy()
    out[:, :, :3] = (out[:, :, :3].astype(np.float32) * (1 - t)).astype(np.uint8)
    return out


def card_picture(figure_rgba, colour, pressed=False):
    w, h = 320, 380

    def draw(ctx):
        cv.round_rect(ctx, 6, 6, w - 12, h - 12, 36)
        g = cairo.RadialGradient(w / 2, h * 0.4, 20, w / 2, h * 0.5, h * 0.7)
        g.add_color_stop_rgb(0, *cv.rgb(cv.lighter(colour, 0.6)))
        g.add_color_stop_rgb(1, *cv.rgb(colour))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 8 if pressed else 5, (255, 200, 60) if pressed else INK)
        ctx.save()
        cv.round_rect(ctx, 10, 10, w - 20, h - 20, 32)
        ctx.clip()
        cv.ellipse(ctx, w / 2, h - 40, 110, 22)
        cv.fill(ctx, cv.darker(colour, 0.25), 0.5, preserve=False)
        fh, fw = _size(figure_rgba)
        _paste(ctx, figure_rgba, (w - fw) / 2.0, h - 26 - fh)
        ctx.restore()
        cv.round_rect(ctx, 16, 14, w - 32, 40, 20)
        cv.fill(ctx, (255, 255, 255), 0.3, preserve=False)
        if pressed:
            for x, y in ((40, 50), (w - 40, 70), (w - 50, h - 60)):
                cv.sparkle(ctx, x, y, 16, (255, 240, 120))
    return cv.render(w, h, draw)


def select_background(ctx):
    scenery._vgrad(ctx, [(0, (255, 236, 246)), (1, (226, 236, 255))])
    for i in range(-20, 40):
        ctx.move_to(i * 48, 0)
        ctx.line_to(i * 48 - 600, 1024)
    cv.stroke(ctx, 16, (255, 255, 255), 0.35)
    rnd = np.random.RandomState(6)
    for i in range(30):
        cv.star(ctx, rnd.randint(0, 768), rnd.randint(0, 1024), 8, 3.5)
    cv.fill(ctx, (255, 200, 230), 0.8, preserve=False)


def header_picture():
    w, h = 420, 110

    def draw(ctx):
        ctx.move_to(20, 30)
        ctx.line_to(w - 20, 30)
        ctx.line_to(w - 50, 60)
        ctx.line_to(w - 20, 92)
        ctx.line_to(20, 92)
        ctx.line_to(50, 60)
        ctx.close_path()
        cv.blob(ctx, (255, 130, 170), line=5, dark=0.2, light=0.25)
        ctx.save()
        ctx.translate(w / 2, 58)
        wd.icon_hanger(ctx, 84)
        ctx.restore()
        for x in (100, w - 100):
            cv.heart(ctx, x, 60, 16)
            cv.blob(ctx, (255, 255, 255), line=3, dark=0, light=0)
        for x, y in ((30, 14), (w - 30, 16)):
            cv.sparkle(ctx, x, y, 12, (255, 230, 110))
    return cv.render(w, h, draw)


def small_button(icon, colour, pressed=False):
    return wd.round_button(84, cv.darker(colour, 0.15) if pressed else colour, icon, 44)


def promotion_picture(lang, pkg_read):
    title, font, play, headline, game = LANGUAGES[lang]
    cat = dressed(pkg_read, "cat", 0.54)
    girl = dressed(pkg_read, "girl", 0.46)

    def draw(ctx):
        ctx.rectangle(0, 0, 768, 1024)
        ctx.set_source_rgba(0.1, 0.05, 0.15, 0.55)
        ctx.fill()
        cv.round_rect(ctx, 40, 80, 688, 880, 44)
        g = cairo.LinearGradient(0, 80, 0, 960)
        g.add_color_stop_rgb(0, *cv.rgb((255, 230, 244)))
        g.add_color_stop_rgb(1, *cv.rgb((220, 230, 255)))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 6)
        ctx.save()
        cv.round_rect(ctx, 46, 86, 676, 868, 40)
        ctx.clip()
        for i in range(12):
            a = i * math.pi / 6
            ctx.move_to(384, 520)
            ctx.arc(384, 520, 700, a, a + math.pi / 12)
            ctx.close_path()
        cv.fill(ctx, (255, 255, 255), 0.35, preserve=False)
        ch, cw_ = _size(cat)
        _paste(ctx, girl, 200 - _size(girl)[1] / 2.0, 790 - _size(girl)[0])
        _paste(ctx, cat, 500 - cw_ / 2.0, 800 - ch)
        ctx.restore()
        # ribbon with the headline
        ctx.move_to(90, 120)
        ctx.line_to(678, 120)
        ctx.line_to(650, 170)
        ctx.line_to(678, 220)
        ctx.line_to(90, 220)
        ctx.line_to(118, 170)
        ctx.close_path()
        cv.blob(ctx, (255, 110, 150), line=5, dark=0.2, light=0.25)
        fs = 56
        while cv.text_width(headline, fs, font) > 480:
            fs -= 2
        cv.text(ctx, headline, 384, 170 + fs * 0.36, fs, (255, 255, 255), font=font, outline=INK, outline_width=7)
        fs = 64
        while cv.text_width(game, fs, font) > 560:
            fs -= 2
        cv.text(ctx, game, 384, 300, fs, (255, 120, 170), font=font, outline=(255, 255, 255), outline_width=12)
        cv.text(ctx, game, 384, 300, fs, (255, 120, 170), font=font)
        # the play button, inside 223 < x < 537 and 116 < y < 200 (y up)
        (px0, px1), (py0, py1) = gamedata.PROMOTION_PLAY_AREA
        x0, x1 = px0 + 10, px1 - 10
        y0, y1 = 1024 - py1 + 8, 1024 - py0 - 8
        cv.round_rect(ctx, x0, y0, x1 - x0, y1 - y0, (y1 - y0) / 2.0)
        cv.fill(ctx, PROMO_PLAY_FILL, preserve=False)
        cv.round_rect(ctx, x0, y0, x1 - x0, y1 - y0, (y1 - y0) / 2.0)
        cv.stroke(ctx, 5)
        ctx.save()
        ctx.translate(x0 + 48, (y0 + y1) / 2.0)
        wd.icon_play(ctx, 44)
        ctx.restore()
        fs = 44
        while cv.text_width(play, fs, font) > 180:
            fs -= 2
        cv.text(ctx, play, (x0 + x1) / 2.0 + 24, (y0 + y1) / 2.0 + fs * 0.36, fs, (255, 255, 255), font=font,
                outline=INK, outline_width=6)
        # the close button, inside 649 < x < 736 and 887 < y < 974 (y up)
        (cx0, cx1), (cy0, cy1) = gamedata.PROMOTION_CLOSE_AREA
        cx, cy = (cx0 + cx1) / 2.0, 1024 - (cy0 + cy1) / 2.0
        r = min(cx1 - cx0, cy1 - cy0) / 2.0 - 8
        cv.circle(ctx, cx, cy, r)
        cv.fill(ctx, PROMO_CLOSE_FILL, preserve=False)
        cv.circle(ctx, cx, cy, r)
        cv.stroke(ctx, 5)
        ctx.save()
        ctx.translate(cx, cy)
        wd.icon_close(ctx, r * 1.2)
        ctx.restore()
    return cv.render(768, 1024, draw)


# ---------------------------------------------------------------------------
# Scene files
# ---------------------------------------------------------------------------

def main_menu_scene(lang):
    sfx = "_" + lang if lang else ""
    items = [("facebookBtn:", "btn_facebook", (70, 60)), ("twitterBtn:", "btn_twitter", (170, 60)),
             ("moreGameBtn:", "btn_more", (598, 60)), ("jiangBeiBtn:", "btn_trophy", (698, 60))]
    root = Node("layer", [
        Node("sprite", id="background", position=(384, 512), picture=_M + "background.jpg"),
        Node("sprite", id="characters", position=(384, 440), picture=_M + "characters.png"),
        Node("sprite", id="title", position=(384, 850), picture=_M + "title%s.png" % sfx),
        Node("menu", [
            Node("menuitem", id="playButton", position=(384, 150), normal=_M + "btn_play%s.png" % sfx,
                 selected=_M + "btn_play%s_down.png" % sfx, callback="startGame:"),
        ], id="startMenu", member="startmenu", position=(0, 0), anchor=(0, 0), size=(768, 1024)),
        Node("menu", [
            Node("menuitem", id=name, position=pos, normal=_M + name + ".png", selected=_M + name + "_down.png",
                 callback=cb) for cb, name, pos in items
        ], id="socialMenu", member="menu", position=(0, 0), anchor=(0, 0), size=(768, 1024)),
    ], id="mainMenu", **{"class": gamedata.MAIN_MENU_ROOT_CLASS})
    play = Timeline("playBtnClick", 0.6).track("playButton", "scale", [
        (0, 1), (0.12, 1.25, "out"), (0.3, 0.9, "inout"), (0.6, 1, "elasticout")])
    intro = Timeline("Intro", 1.0, autoplay=True)
    intro.track("title", "position", [(0, (384, 1160)), (0.7, (384, 850), "bounceout")])
    intro.track("characters", "opacity", [(0, 0), (0.5, 255, "out")])
    intro.track("characters", "scale", [(0, 0.85), (0.6, 1, "elasticout")])
    intro.track("playButton", "scale", [(0.35, 0), (1.0, 1, "elasticout")])
    return ccbi.dumps(root, [play, intro])


CARD_POSITIONS = ((200, 640), (568, 640), (200, 250), (568, 250))


def select_scene():
    cards = []
    for i, pos in enumerate(CARD_POSITIONS):
        cards.append(Node("menuitem", id="card%d" % (i + 1), position=pos,
                          normal=_S + "card_%d.png" % (i + 1), selected=_S + "card_%d_down.png" % (i + 1),
                          callback="Botton%dClick:" % (i + 1)))
    cards.append(Node("menuitem", id="backButton", position=(60, 984),
                      normal=gamedata.DRESS_BUTTONS[0], selected=_S + "btn_back_down.png",
                      callback="BottonBackClick:"))
    root = Node("layer", [
        Node("sprite", id="background", position=(384, 512), picture=_S + "background.jpg"),
        Node("sprite", id="header", position=(384, 950), picture=_S + "header.png"),
        Node("menu", cards, id="cardMenu", member="menu", position=(0, 0), anchor=(0, 0), size=(768, 1024)),
    ], id="characterSelect", **{"class": gamedata.SELECT_ROOT_CLASS})
    intro = Timeline("Intro", 1.0, autoplay=True)
    for i, (x, y) in enumerate(CARD_POSITIONS):
        off = -200 if x < 384 else 968
        t0 = 0.1 * i
        intro.track("card%d" % (i + 1), "position", [(t0, (off, y)), (t0 + 0.55, (x, y), "bounceout")])
    intro.track("header", "scale", [(0, 0), (0.5, 1, "elasticout")])
    intro.track("backButton", "opacity", [(0.4, 0), (1.0, 255, "out")])
    timelines = [intro]
    for i in range(4):
        tl = Timeline("Button%dClickAni" % (i + 1), 0.5)
        n = "card%d" % (i + 1)
        tl.track(n, "scale", [(0, 1), (0.15, 1.15, "out"), (0.5, 1, "elasticout")])
        tl.track(n, "rotation", [(0, 0), (0.08, -5), (0.16, 5), (0.24, -3), (0.32, 0)])
        timelines.append(tl)
    return ccbi.dumps(root, timelines)


def build_main_menu(pkg, pkg_read):
    pkg.write_jpeg(_M + "background.jpg", scenery.render(menu_background), quality=86)
    k = cv.SCALE
    group = np.zeros((560 * k, 720 * k, 4), dtype=np.uint8)
    places = (("princess", 112, 0.54, 44), ("boy", 612, 0.54, 44), ("girl", 278, 0.6, 0), ("cat", 458, 0.58, 0))
    for c, x, s, lift in places:
        fig = dressed(pkg_read, c, s)
        compose.over(group, fig, k * x - fig.shape[1] / 2.0, k * 560 - fig.shape[0] - k * lift)
    pkg.write_png(_M + "characters.png", group)
    for lang, (title, font, play, _, _) in LANGUAGES.items():
        sfx = "_" + lang if lang else ""
        pkg.write_png(_M + "title%s.png" % sfx, title_picture(title, font))
        pkg.write_png(_M + "btn_play%s.png" % sfx, play_button(play, font))
        pkg.write_png(_M + "btn_play%s_down.png" % sfx, play_button(play, font, True))
    for name, icon, col in (("btn_facebook", wd.icon_facebook, (70, 110, 200)), ("btn_twitter", wd.icon_bird, (90, 180, 240)),
                            ("btn_more", wd.icon_more, (255, 180, 90)), ("btn_trophy", wd.icon_trophy, (190, 130, 255))):
        pkg.write_png(_M + name + ".png", small_button(icon, col))
        pkg.write_png(_M + name + "_down.png", small_button(icon, col, True))
    for path, lang in zip(gamedata.MAIN_MENU_SCENES, ("", "ko", "jp")):
        pkg.write_text(path, main_menu_scene(lang))
    return {"main menu": True}


def build_select(pkg, pkg_read, own=None):
    """`pkg_read` is the 1x package the figures are composed from; `own`, the
    package being written (a density variant's), has the back button."""
    pkg.write_jpeg(_S + "background.jpg", scenery.render(select_background), quality=86)
    pkg.write_png(_S + "header.png", header_picture())
    colours = ((255, 190, 215), (220, 200, 255), (180, 220, 255), (255, 214, 170))
    for i, c in enumerate(gamedata.CHARACTERS):
        fig = dressed(pkg_read, c, 0.38)
        pkg.write_png(_S + "card_%d.png" % (i + 1), card_picture(fig, colours[i]))
        pkg.write_png(_S + "card_%d_down.png" % (i + 1), card_picture(fig, colours[i], True))
        # Without the figure: the game draws each character as dressed now.
        empty = np.zeros((1, 1, 4), np.uint8)
        pkg.write_png(_S + "card_%d_plain.png" % (i + 1), card_picture(empty, colours[i]))
        pkg.write_png(_S + "card_%d_plain_down.png" % (i + 1), card_picture(empty, colours[i], True))
    pkg.write_png(_S + "btn_back_down.png", _darken((own or pkg_read).image(gamedata.DRESS_BUTTONS[0])))
    pkg.write_text(gamedata.CHARACTER_SELECT_SCENE, select_scene())
    return {"character selection": True}


def build_promotion(pkg, pkg_read, index):
    lang = ("", "ko", "jp")[index]
    pkg.write_png(gamedata.PROMOTION_PICTURES[index], promotion_picture(lang, pkg_read))
    return {"promotion": lang or "default"}
