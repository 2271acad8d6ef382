"""Every name and table the game reads that the asset package must satisfy.

This is the one place that lists the relative paths the game reads (from
the main menu to the photo screens), the frame tables of the characters,
the palette and the touch areas of the promotion picture. The generator
builds from these tables and the validator checks against them, so a name
is written down exactly once.
"""

# ---------------------------------------------------------------------------
# Characters: parts, expressions, drawing order, gaze following
# ---------------------------------------------------------------------------

#: Character index -> short key used by the generator.
CHARACTERS = ("girl", "princess", "boy", "cat")

#: Part names in the order a character creates its part sprites (creation order).
PART_ORDER = (
    "bizi", "erduo_l", "erduo_r", "lian", "liuhai", "mei_l", "mei_r", "toufa",
    "yanbai_l", "yanbai_r", "yangaoguang_l", "yangaoguang_r", "yanpi_l",
    "yanpi_r", "yanzhu_l", "yanzhu_r", "zui", "hong_l", "hong_r", "toufahou",
    "huzi",
)

_NOT_CREATED = {
    "girl": {"huzi"},
    "princess": {"hong_l", "hong_r", "toufahou", "huzi"},
    "boy": {"toufa", "toufahou", "huzi"},
    "cat": {"liuhai", "mei_l", "mei_r", "toufa", "toufahou"},
}

#: Parts each character creates, in creation order.
CREATED_PARTS = {
    c: tuple(p for p in PART_ORDER if p not in _NOT_CREATED[c]) for c in CHARACTERS
}

_PRINCESS_ANIMATED = ("zui", "yanpi_l", "yanpi_r", "yanzhu_l", "yanzhu_r", "mei_l",
                      "mei_r", "bizi", "erduo_l", "erduo_r", "liuhai")
_BOY_ANIMATED = _PRINCESS_ANIMATED + ("hong_l", "hong_r", "yanbai_l", "yanbai_r")

#: The game's `animatedParts`: the parts every expression animation walks.
ANIMATED_PARTS = {
    "princess": _PRINCESS_ANIMATED,
    "boy": _BOY_ANIMATED,
    "girl": _BOY_ANIMATED + ("toufa", "toufahou"),
    "cat": ("zui", "yanpi_l", "yanpi_r", "yanzhu_l", "yanzhu_r", "bizi", "erduo_l",
            "erduo_r", "hong_l", "hong_r", "yanbai_l", "yanbai_r", "huzi"),
}

INITIAL_EXPRESSION = {"girl": "zhayan", "princess": "weixiao", "boy": "zuoyoukan",
                      "cat": "jingya"}

EXPRESSIONS = ("zhayan", "buxie", "weixiao", "zuoyoukan", "yihuo", "shengqi",
               "gaoguai", "jingya", "deyi")

#: Frame counts N of the expression animations, as (girl, princess, boy, cat).
_FRAME_COUNTS = {
    "zhayan": (10, 10, 12, 12),
    "buxie": (38, 15, 15, 14),
    "weixiao": (14, 20, 18, 24),
    "zuoyoukan": (56, 44, 57, 90),
    "yihuo": (14, 17, 15, 18),
    "shengqi": (16, 15, 19, 14),
    "gaoguai": (13, 17, 13, 13),
    "jingya": (15, 15, 13, 24),
    "deyi": (18, 15, 15, 16),
}
FRAME_COUNTS = {c: {e: _FRAME_COUNTS[e][i] for e in EXPRESSIONS}
                for i, c in enumerate(CHARACTERS)}


def ani_texture_name(expression, part, n):
    """A frame name as the game's `aniTextureName` builds it: "weixiao_zui_0001.png"."""
    return "%s_%s_%04d.png" % (expression, part, n)


def required_frames(character):
    """Every frame name one character loads: its expression animations and
    the first frame of each part it creates."""
    names = []
    for e in EXPRESSIONS:
        for p in ANIMATED_PARTS[character]:
            for n in range(1, FRAME_COUNTS[character][e] + 1):
                names.append(ani_texture_name(e, p, n))
    for p in CREATED_PARTS[character]:
        names.append(ani_texture_name(INITIAL_EXPRESSION[character], p, 1))
    return sorted(set(names))


_W = "gfx/DressSelect/widget/"
ATLASES = {
    "girl": (_W + "character1/heiniu_biaoqing.plist",),
    "princess": (_W + "character2/gongzhu_biaoqing.plist",),
    "boy": (_W + "character3/xiaoshuai_biaoqing.plist",),
    "cat": (_W + "character4/miaomi_biaoqing_1.plist", _W + "character4/miaomi_biaoqing_2.plist"),
}

BODY_PICTURE = {c: _W + "character%d/c_0%d_body.png" % (i + 1, i + 1)
                for i, c in enumerate(CHARACTERS)}
UNDERWEAR1_PICTURE = {"girl": _W + "character1/c_01_neiyi_01.png"}
UNDERWEAR2_PICTURE = {
    "girl": _W + "character1/c_01_neiyi_02.png",
    "princess": _W + "character2/c_02_neiyi.png",
    "boy": _W + "character3/c_03_neiyi.png",
    "cat": _W + "character4/c_04_neiyi.png",
}
BASE_PICTURE = {c: _W + "character%d/c_0%d_dibu.png" % (i + 1, i + 1)
                for i, c in enumerate(CHARACTERS)}
SHADOW_PICTURE = _W + "c_yinying.png"

#: Where a character places its whole pictures: relative to the head origin,
#: points, y up.
BODY_POSITION = {"girl": (39, -435), "princess": (0, -412), "boy": (-52.5, -452.5),
                 "cat": (24, -497)}
UNDERWEAR1_POSITION = {"girl": (3, -345)}
UNDERWEAR2_POSITION = {"girl": (3, -345), "princess": (2, -283), "boy": (-6, -419),
                       "cat": (2, -483)}
SHADOW_POSITION = {"girl": (24, -660), "princess": (4, -670), "boy": (10, -639),
                   "cat": (8, -695)}
#: Node position of the character in the 768 x 1024 design (y = 1024-247-62+110).
NODE_POSITION = {"girl": (308, 825), "princess": (358, 825), "boy": (358, 825),
                 "cat": (358, 825)}

#: The characters' drawing order, back to front ("shadow", "body", "base",
#: "underwear1", "underwear2" are the whole pictures).
DRAWING_ORDER = {
    "girl": ("shadow", "toufahou", "toufa", "body", "erduo_l", "erduo_r", "base",
             "yanbai_l", "yanbai_r", "yanzhu_l", "yanzhu_r", "lian", "yangaoguang_l",
             "yangaoguang_r", "yanpi_l", "yanpi_r", "hong_l", "hong_r", "bizi", "zui",
             "liuhai", "mei_l", "mei_r", "underwear1", "underwear2"),
    "princess": ("shadow", "toufa", "body", "erduo_l", "erduo_r", "base", "yanbai_l",
                 "yanbai_r", "yanzhu_l", "yanzhu_r", "lian", "bizi", "yangaoguang_l",
                 "yangaoguang_r", "yanpi_l", "yanpi_r", "zui", "liuhai", "mei_l", "mei_r",
                 "underwear2"),
    "boy": ("shadow", "body", "erduo_l", "erduo_r", "base", "yanbai_l", "yanbai_r",
            "yanzhu_l", "yanzhu_r", "lian", "yangaoguang_l", "yangaoguang_r", "yanpi_l",
            "yanpi_r", "hong_l", "hong_r", "bizi", "zui", "liuhai", "mei_l", "mei_r",
            "underwear2"),
    "cat": ("shadow", "body", "erduo_l", "erduo_r", "base", "yanbai_l", "yanbai_r",
            "yanzhu_l", "yanzhu_r", "lian", "yangaoguang_l", "yangaoguang_r", "yanpi_l",
            "yanpi_r", "hong_l", "hong_r", "bizi", "zui", "huzi", "underwear2"),
}

#: Garment slots that tilt with the head when the gaze follows a dragged garment,
#: with their rotation factor.
TILT_SLOTS = {
    "girl": {0: 12, 1: 20, 3: 22},
    "princess": {0: 12, 1: 20, 2: 22},
    "boy": {0: 12, 1: 20, 3: 22, 17: 22, 20: 20},
    "cat": {0: 12, 1: 20, 3: 12},
}

#: The game's `slotHitOrder`: a touch on the stage picks the first worn
#: garment in this slot order whose touch rectangle holds the point.
SLOT_HIT_ORDER = (5, 6, 18, 13, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 0, 14, 15, 16, 17, 19, 20)

#: The reactions to a garment being put on, named by the operation that plays
#: them, with the expression each shows.
REACTIONS = {"doubt": "yihuo", "angry": "shengqi", "psurprised": "gaoguai",
             "surprised": "jingya", "proud": "deyi"}

#: How a character chooses its reaction to a garment of reaction kind
#: ("actionindex") 0, 1 and 2, and to every other kind: (M, choices) draws a
#: value modulo M without repeating the last drawn one and plays the choice of
#: that value (None, or no choice left: the character stays still); M = 0
#: draws nothing.
NO_REACTION = (0, ())
REACTION_RULES = {
    "girl": ((3, ("proud", "psurprised", "surprised")),
             (4, ("doubt", "psurprised", "surprised", "angry")),
             NO_REACTION, NO_REACTION),
    "princess": ((5, ("proud", "doubt", "psurprised", "angry", "surprised")),
                 (5, ()), (5, ()), (5, ())),
    "boy": ((3, ("proud", "psurprised", "surprised")),
            (3, ("doubt", "angry", "surprised")),
            NO_REACTION, NO_REACTION),
    "cat": ((5, ("proud", "doubt", "psurprised", "proud", "proud")),
            (2, ("angry", "surprised")),
            (2, ("angry", "doubt")),
            NO_REACTION),
}

#: Reaction kinds ("actionindex") each character reacts to with an expression.
REACTION_KINDS = {c: tuple(k for k, (_, choices) in enumerate(rules[:3]) if any(choices))
                  for c, rules in REACTION_RULES.items()}

#: Characters that write a trace line when a garment drag starts.
TRACES_DRAG_START = ("girl", "princess")
#: Characters that drop their expression atlases from the frame cache when
#: made (and load them afresh when they build themselves) instead of when
#: destroyed.
DROPS_ATLASES_WHEN_MADE = ("princess",)

# ---------------------------------------------------------------------------
# Garment property lists
# ---------------------------------------------------------------------------

PROPERTY_LIST = {
    "girl": "gfx/property_character/Property_nvhai.plist",
    "princess": "gfx/property_character/Property_gongzhu.plist",
    "boy": "gfx/property_character/Property_nanhai.plist",
    "cat": "gfx/property_character/Property_mao.plist",
}

GARMENT_KEYS = ("kind", "scanf", "layerIndex", "mask", "actionindex", "canpaint", "pos",
                "width", "height", "icon", "iconBottomFrameIndex", "iconwidth",
                "iconheight", "iconBottomFrameLength", "basemap", "area", "shadow",
                "texture", "lineart")
PAINT_KEYS = ("basemap", "area", "shadow", "texture", "lineart")
GARMENTS_PER_CHARACTER = 40
DRESS_SIZE = 641
AREA_MAP_BYTES = DRESS_SIZE * DRESS_SIZE

#: The order of the girl's garment strip; the others show id p at position p.
GIRL_STRIP_ORDER = (14, 15, 16, 17, 18, 5, 6, 7, 3, 4, 12, 13, 8, 9, 19, 20, 21, 0, 1, 2,
                    10, 11, 25, 26, 30, 31, 33, 34, 35, 22, 23, 24, 27, 28, 29, 32, 36,
                    37, 38, 39)


def strip_order(character):
    """The garment id the strip shows at each position, lowest cell first."""
    if character == "girl":
        return list(GIRL_STRIP_ORDER)
    return list(range(GARMENTS_PER_CHARACTER))

# ---------------------------------------------------------------------------
# Stage, menus, promotion, dress-up buttons
# ---------------------------------------------------------------------------

BACKDROPS = {c: "gfx/DressSelect/background/s_0%d.jpg" % (i + 1)
             for i, c in enumerate(CHARACTERS)}

MAIN_MENU_SCENES = ("Publish/MainMenu.ccbi", "Publish/ko/MainMenu.ccbi",
                    "Publish/jp/MainMenu.ccbi")
CHARACTER_SELECT_SCENE = "Publish/CharacterSelectView.ccbi"

MAIN_MENU_ROOT_CLASS = "MainMenu"
MAIN_MENU_MEMBERS = ("menu", "startmenu")
MAIN_MENU_CALLBACKS = ("startGame:", "facebookBtn:", "twitterBtn:", "moreGameBtn:",
                       "jiangBeiBtn:")
MAIN_MENU_TIMELINES = ("playBtnClick",)

SELECT_ROOT_CLASS = "CharacterSelectView"
SELECT_MEMBERS = ("menu",)
SELECT_CALLBACKS = ("Botton1Click:", "Botton2Click:", "Botton3Click:", "Botton4Click:",
                    "BottonBackClick:")
SELECT_TIMELINES = ("Intro", "Button1ClickAni", "Button2ClickAni", "Button3ClickAni",
                    "Button4ClickAni")

PROMOTION_PICTURES = ("gfx/Res_Promotion/background.png",
                      "gfx/Res_Promotion/background_ko.png",
                      "gfx/Res_Promotion/background_jp.png")
#: Touch areas of the promotion picture: design points, origin bottom left,
#: bounds exclusive.
PROMOTION_PLAY_AREA = ((223, 537), (116, 200))
PROMOTION_CLOSE_AREA = ((649, 736), (887, 974))

DRESS_BUTTONS = ("gfx/DressSelect/widget/btn_back_02.png",
                 "gfx/DressSelect/widget/btn_photo_01.png",
                 "gfx/DressSelect/widget/btn_photo_02.png",
                 "gfx/DressSelect/widget/btn_photo_03.png")
PROMPT_ATLAS = "gfx/DressSelect/widget/Prompt_1.plist"
#: The dress-up scene's own additions (surprise outfit, looks), with sizes.
EXTRA_PICTURES = {
    "gfx/DressSelect/widget/btn_surprise.png": (90, 90),
    "gfx/DressSelect/widget/btn_looks.png": (90, 90),
    "gfx/Looks/looks_panel.png": (520, 700),
    "gfx/Looks/look_card.png": (150, 190),
    "gfx/Looks/look_add.png": (150, 190),
    "gfx/Looks/btn_delete.png": (56, 56),
    "gfx/Looks/btn_delete_sure.png": (56, 56),
    "gfx/Looks/btn_close.png": (72, 72),
    "gfx/Looks/look_failed.png": (150, 190),
    "gfx/GrownUps/btn_door.png": (52, 52),
    "gfx/GrownUps/panel.png": (640, 900),
    "gfx/GrownUps/switch_on.png": (120, 60),
    "gfx/GrownUps/switch_off.png": (120, 60),
    "gfx/GrownUps/btn_wide.png": (200, 64),
    "gfx/GrownUps/btn_wide_red.png": (200, 64),
    "gfx/GrownUps/tick_on.png": (52, 52),
    "gfx/GrownUps/tick_off.png": (52, 52),
    "gfx/GrownUps/question.png": (580, 440),
}
#: The character selection's cards without a figure (the game draws each
#: character into its card as dressed now), with sizes.
PLAIN_CARDS = {"gfx/CharacterSelect/card_%d_plain%s.png" % (n, down): (320, 380)
               for n in range(1, 5) for down in ("", "_down")}
PROMPT_FRAMES = tuple("%d.png" % i for i in range(1, 7))

# ---------------------------------------------------------------------------
# Painting
# ---------------------------------------------------------------------------

_P = "gfx/PaintDress/widget/"
BRUSH_SHADER = "brush.fsh"
BRUSH_TIP = _P + "brushtip.png"
PAINT_BACKGROUND = "gfx/PaintDress/background/paint_bg.jpg"
PAINT_PICTURES = (
    _P + "btn_edit_bg.png", _P + "btn_edit_undo_01.png", _P + "btn_edit_redo_01.png",
    _P + "btn_edit_clear_01.png", _P + "btn_ok.png", "gfx/DressSelect/widget/btn_back_03.png",
    _P + "brush_select_01_un.png", _P + "brush_select_01.png", _P + "brush_select_02_un.png",
    _P + "brush_select_02.png", _P + "btn_brush_selected.png", _P + "pain_brush_di.png",
    BRUSH_TIP,
)
PALETTE_ATLASES = {"brush": _P + "pain_brush.plist", "color": _P + "pain_color.plist"}
BRUSH_UNIFORMS = ("u_brushTexture", "u_areaTexture", "u_maskSize", "u_dressSize",
                  "u_color", "u_area", "u_offset")


def brush_color_name(prefix, n):
    """A swatch frame name as the game's `brushColorName` builds it:
    "paint_brush_01.png"."""
    return "paint_%s_%02d.png" % (prefix, n)


#: The game's `paletteColours`, index -> (r, g, b).
_PALETTE_HEX = (
    "cc0065 ff0080 ff5cac ff99c7 ffccd6 ff9e99 ff7373 ff4d4d "
    "ff0000 d90000 ff5500 ff7f40 ffa666 ffc080 ffff7d ffff00 "
    "ffd500 ffaa00 ffc640 ffdf7d e6ff80 d5ff00 80ff00 00ff00 "
    "00c500 008d00 00b032 00d064 00ff80 80ffff 00ffff 00d4bb "
    "00a69b 008080 009bb0 00bcff 80c3ff 0080ff 0042a8 000080 "
    "0000ff 4b4dff 7878ff a69eff cf9eff b76eff 9c39ff 8000ff "
    "69008c a100b5 d23ce0 f870ff ff99ff ff5eff ff00ff cc00a3 "
    "522200 70360e 944f31 b07054 deaa88 ededed 808080 1e1e1e"
).split()
PALETTE_COLOURS = tuple(tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in _PALETTE_HEX)
assert len(PALETTE_COLOURS) == 64

# ---------------------------------------------------------------------------
# Particles, photo, loading
# ---------------------------------------------------------------------------

PARTICLE_FILES = ("dressParticles.plist", "clickParticle.plist")
PARTICLE_KEYS = (
    "texture", "maxParticles", "duration", "emissionRate", "life", "lifeVariance",
    "angle", "angleVariance", "speed", "speedVariance", "gravityX", "gravityY",
    "sourcePositionVarianceX", "sourcePositionVarianceY", "startSize",
    "startSizeVariance", "endSize", "endSizeVariance", "startSpin", "endSpin",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "endColorRed", "endColorGreen", "endColorBlue", "endColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
    "startColorVarianceAlpha", "blendAdditive", "autoRemoveOnFinish",
)

PHOTO_PICTURES = (
    "gfx/Photo/05_btn_bg_01.png", "gfx/Photo/05_btn_bg_02.png", "gfx/Photo/finger_2.png",
    "gfx/Photo/xuanzhuan.png", "gfx/Photo/suofang.png", "gfx/Photo/05_btn_back.png",
    "gfx/Photo/05_btn_photo.png", "gfx/Photo/05_btn_return.png",
    "gfx/Photo/05_btn_save.png", "gfx/Photo/05_btn_email.png",
    "gfx/Photo/05_btn_jiangbei.png", "gfx/Photo/05_btn_sina.png",
    "gfx/Photo/05_btn_facebook.png", "gfx/Photo/05_btn_close.png",
    "gfx/Photo/photo_bg_1024.jpg",
)
WATERMARKS = ("gfx/Photo/photo_shuiyin.png", "gfx/Photo/photo_shuiyin_ko.png",
              "gfx/Photo/photo_shuiyin_jp.png")
LOADING_SPINNER = "gfx/Loading/logo_loading.png"

# ---------------------------------------------------------------------------
# Sounds
# ---------------------------------------------------------------------------

MUSIC = "gfx/sound/background.mp3"
EFFECTS = ("gfx/sound/click2.mp3", "gfx/sound/take.mp3", "gfx/sound/fillcolor.mp3",
           "gfx/sound/switchmode.mp3", "gfx/sound/particleEffects.mp3",
           "gfx/sound/photo.wav")

#: Voice effects of the expressions, by operation, as (girl, princess, boy, cat).
_S = "gfx/sound/character%d/c_0%d_%s.mp3"
_VOICES = {
    "buxie": ("yihuo", "mimang", "biyanpiezui2", "dengyan"),
    "weixiao": ("weixiao", "kaixinweixiao", "manyi", "zhuanyanzhu"),
    "zuoyoukan": ("zuoyoukan", "zuoyoukan", "zuoyoukan", "zuoyoukan"),
    "yihuo": ("yane", "jiyan", "biyapiezui", "xiaoduzui"),
    "shengqi": ("shengqi", "shengqi", "zhoumei", "zhoumeiduzui"),
    "gaoguai": ("duiyan", "gaoguaiduiyan", "tushetou", "zhangzui"),
    "jingya": ("jingya", "jingya", "jingya", "jingya"),
    "deyi": ("liezuixiao", "manzu", "manyi", "gaoxingxiao"),
}
#: character -> expression -> voice path (the expression whose animation it opens).
VOICES = {c: {e: _S % (i + 1, i + 1, names[i]) for e, names in _VOICES.items()}
          for i, c in enumerate(CHARACTERS)}


def voice_paths():
    """Every distinct voice file, sorted."""
    return sorted({p for c in CHARACTERS for p in VOICES[c].values()})


def all_named_paths():
    """Every relative path the game reads (files the game opens by name)."""
    paths = set()
    for c in CHARACTERS:
        paths.update(ATLASES[c])
        paths.add(BODY_PICTURE[c])
        paths.add(BASE_PICTURE[c])
        paths.add(UNDERWEAR2_PICTURE[c])
        paths.add(BACKDROPS[c])
        paths.add(PROPERTY_LIST[c])
    paths.update(UNDERWEAR1_PICTURE.values())
    paths.add(SHADOW_PICTURE)
    paths.update(MAIN_MENU_SCENES)
    paths.add(CHARACTER_SELECT_SCENE)
    paths.update(PROMOTION_PICTURES)
    paths.update(DRESS_BUTTONS)
    paths.add(PROMPT_ATLAS)
    paths.update(EXTRA_PICTURES)
    paths.update(PLAIN_CARDS)
    paths.add(BRUSH_SHADER)
    paths.add(PAINT_BACKGROUND)
    paths.update(PAINT_PICTURES)
    paths.update(PALETTE_ATLASES.values())
    paths.update(PARTICLE_FILES)
    paths.update(PHOTO_PICTURES)
    paths.update(WATERMARKS)
    paths.add(LOADING_SPINNER)
    paths.add(MUSIC)
    paths.update(EFFECTS)
    paths.update(voice_paths())
    return sorted(paths)


def _gaze(**groups):
    return {p: f for f, parts in groups.items() for p in parts}


_EYES = ("yanbai_l", "yanbai_r", "yangaoguang_l", "yangaoguang_r", "yanpi_l", "yanpi_r",
         "yanzhu_l", "yanzhu_r", "zui", "bizi", "erduo_l", "erduo_r")
#: Gaze following: rotation factor (22, 20 or 12) of each turned sprite ("base" is baseSprite).
GAZE_ROTATION = {
    "girl": dict(_gaze(**{"22": _EYES + ("liuhai", "mei_r"), "20": ("lian", "base", "mei_l", "hong_l", "hong_r"),
                          "12": ("toufa", "toufahou")})),
    "princess": dict(_gaze(**{"22": _EYES + ("liuhai", "mei_r"), "20": ("lian", "base", "mei_l"), "12": ("toufa",)})),
    "boy": dict(_gaze(**{"22": _EYES + ("liuhai", "mei_r"), "20": ("lian", "base", "mei_l", "hong_l", "hong_r")})),
    "cat": dict(_gaze(**{"22": _EYES + ("huzi",), "20": ("lian", "base")})),
}
GAZE_ROTATION = {c: {p: int(f) for p, f in t.items()} for c, t in GAZE_ROTATION.items()}
