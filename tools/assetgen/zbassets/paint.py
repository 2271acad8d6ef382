"""The painting screen: palette atlases, brush tip, buttons, edit bar,
background and the brush program "brush.fsh"."""

import cairo

from . import atlas, canvas as cv, gamedata, scenery, widgets as wd
from .canvas import INK

_P = "gfx/PaintDress/widget/"

#: Untrimmed size of every swatch frame; the swatch colour fills the frame's
#: centre (the validator probes there).
SWATCH = (64, 72)


def _crayon(ctx, colour):
    """A crayon standing upright, its body in the exact swatch colour."""
    w, h = SWATCH
    cx = w / 2.0
    body = (cx - 17, 20, 34, 44)
    ctx.move_to(cx - 17, 22)
    ctx.line_to(cx - 6, 4)
    ctx.curve_to(cx - 3, 0, cx + 3, 0, cx + 6, 4)
    ctx.line_to(cx + 17, 22)
    ctx.close_path()
    cv.fill(ctx, cv.darker(colour, 0.12))
    cv.stroke(ctx, 3)
    cv.round_rect(ctx, *body, 5)
    cv.fill(ctx, colour)
    cv.stroke(ctx, 3)
    # the paper wrap: two bands away from the probed centre
    for y in (50, 58):
        ctx.rectangle(cx - 17, y, 34, 4)
    cv.fill(ctx, (255, 255, 255), 0.85, preserve=False)
    ctx.rectangle(cx - 13, 24, 5, 22)
    cv.fill(ctx, (255, 255, 255), 0.3, preserve=False)


def _pot(ctx, colour):
    """A paint pot full of the exact swatch colour."""
    w, h = SWATCH
    cx, cy = w / 2.0, h / 2.0
    ctx.move_to(cx - 26, 18)
    ctx.line_to(cx + 26, 18)
    ctx.curve_to(cx + 28, 50, cx + 22, 64, cx, 66)
    ctx.curve_to(cx - 22, 64, cx - 28, 50, cx - 26, 18)
    ctx.close_path()
    cv.fill(ctx, colour)
    cv.stroke(ctx, 3)
    cv.ellipse(ctx, cx, 18, 26, 9)
    cv.fill(ctx, cv.lighter(colour, 0.25))
    cv.stroke(ctx, 3)
    cv.ellipse(ctx, cx - 14, 46, 4, 9)
    cv.fill(ctx, (255, 255, 255), 0.35, preserve=False)
    ctx.move_to(cx + 14, 12)
    ctx.curve_to(cx + 20, 4, cx + 24, 10, cx + 22, 2)
    cv.stroke(ctx, 4, INK)
    del cy


def swatch_frames(kind):
    frames = {}
    w, h = SWATCH
    for i, col in enumerate(gamedata.PALETTE_COLOURS):
        draw = _crayon if kind == "brush" else _pot
        img = cv.render(w, h, lambda c, col=col: draw(c, col))
        k = cv.SCALE
        frames[gamedata.brush_color_name(kind, i + 1)] = atlas.trim(img, (k * w / 2.0, k * h / 2.0), (k * w, k * h))
    return frames


def brush_tip():
    """A soft round tip: white with alpha falling off to the edge."""
    n = 64

    def draw(ctx):
        g = cairo.RadialGradient(n / 2, n / 2, 0, n / 2, n / 2, n / 2)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.55, 1, 1, 1, 0.95)
        g.add_color_stop_rgba(0.85, 1, 1, 1, 0.4)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
    return cv.render(n, n, draw)


def _tool_tab(icon, colour, selected):
    w, h = 130, 76

    def draw(ctx):
        col = colour if selected else cv.mix(colour, (235, 230, 235), 0.55)
        cv.round_rect(ctx, 3, 3, w - 6, h + 20, 22)
        ctx.save()
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        cv.round_rect(ctx, 3, 3, w - 6, h + 20, 22)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *cv.rgb(cv.lighter(col, 0.35)))
        g.add_color_stop_rgb(1, *cv.rgb(col))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 4.5 if selected else 3.5, INK if selected else cv.darker(col, 0.4))
        ctx.restore()
        if selected:
            cv.round_rect(ctx, 9, 8, w - 18, 18, 9)
            cv.fill(ctx, (255, 255, 255), 0.4, preserve=False)
        ctx.save()
        ctx.translate(w / 2.0, h / 2.0 + 4)
        icon(ctx, 50 if selected else 44)
        ctx.restore()
    return cv.render(w, h, draw)


def _edit_bar():
    w, h = 768, 78

    def draw(ctx):
        ctx.rectangle(0, 0, w, h - 8)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *cv.rgb((255, 250, 240)))
        g.add_color_stop_rgb(1, *cv.rgb((255, 228, 214)))
        ctx.set_source(g)
        ctx.fill()
        ctx.move_to(0, h - 8)
        for i in range(0, w + 1, 32):
            ctx.curve_to(i + 8, h, i + 24, h, i + 32, h - 8)
        ctx.line_to(w, 0)
        ctx.line_to(0, 0)
        ctx.close_path()
        cv.fill(ctx, (255, 228, 214), preserve=False)
        ctx.move_to(0, h - 8)
        for i in range(0, w + 1, 32):
            ctx.curve_to(i + 8, h, i + 24, h, i + 32, h - 8)
        cv.stroke(ctx, 3, (230, 170, 160))
    return cv.render(w, h, draw)


def _palette_backing():
    w, h = 768, 218

    def draw(ctx):
        cv.round_rect(ctx, 0, 6, w, h + 30, 26)
        g = cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgb(0, *cv.rgb((255, 246, 232)))
        g.add_color_stop_rgb(1, *cv.rgb((246, 222, 200)))
        ctx.set_source(g)
        ctx.fill_preserve()
        cv.stroke(ctx, 4, (210, 160, 130))
        # two shelves under the swatch rows (rows at y = 114 and 38 from the
        # bottom of the palette, which is this picture's bottom)
        for y in (h - 114 + 30, h - 38 + 30):
            cv.round_rect(ctx, 6, y, w - 12, 12, 6)
            cv.fill(ctx, (220, 176, 140), preserve=False)
    return cv.render(w, h, draw)


def _selected_highlight():
    w, h = 72, 76

    def draw(ctx):
        cv.radial_glow(ctx, w / 2, h / 2, 38, (255, 240, 120), 0.9)
        cv.round_rect(ctx, 4, 4, w - 8, h - 8, 16)
        cv.stroke(ctx, 4, (255, 190, 60))
    return cv.render(w, h, draw)


BRUSH_FSH = """\
// brush.fsh: the painting screen's brush program.
//
// One stamp of the brush sprite is drawn into the 641 x 641 canvas. A
// fragment paints only where the garment's area map holds the stroke's
// area (u_area); in line mode (a 60 x 60 mask) its coverage is the brush
// tip's alpha, in area mode (a 1923 x 1923 mask, larger than the garment)
// every pixel of the area is covered. The garment texture on unit 0 shades
// the colour a little. The output is premultiplied colour, as the engine's
// sprites blend (ONE, ONE_MINUS_SRC_ALPHA). Only v_texCoord is read from the
// vertex shader, the one varying every standard vertex shader passes.
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif

varying vec2 v_texCoord;

uniform sampler2D u_texture;        // unit 0: the garment texture picture
uniform sampler2D u_brushTexture;   // unit 1: the brush tip
uniform sampler2D u_areaTexture;    // unit 2: the area map, 8-bit alpha
uniform vec2 u_maskSize;            // stamp size in points
uniform vec2 u_dressSize;           // 641 x 641
uniform vec4 u_color;               // paint colour, alpha 1
uniform int u_area;                 // area index of the stroke
uniform vec2 u_offset;              // stamp's top-left corner, dress pixels

void main()
{
    // the fragment's pixel of the dress picture (from the top left)
    vec2 dressPixel = v_texCoord * u_dressSize;

    // area test: the map stores the area index as alpha (0..254, 255 = none)
    float area = texture2D(u_areaTexture, dressPixel / u_dressSize).a * 255.0;
    if (abs(area - float(u_area)) > 0.5) {
        discard;
    }

    // footprint: the brush tip in line mode, everything in area mode
    float coverage = 1.0;
    if (u_maskSize.x < u_dressSize.x) {
        vec2 inStamp = (dressPixel - u_offset) / u_maskSize;
        if (inStamp.x < 0.0 || inStamp.y < 0.0 || inStamp.x > 1.0 || inStamp.y > 1.0) {
            discard;
        }
        coverage = texture2D(u_brushTexture, inStamp).a;
    }
    if (coverage <= 0.0) {
        discard;
    }

    vec3 fabric = texture2D(u_texture, v_texCoord).rgb;
    float shade = mix(0.82, 1.0, dot(fabric, vec3(0.299, 0.587, 0.114)));
    vec3 colour = u_color.rgb * shade;
    gl_FragColor = vec4(colour * coverage, coverage);
}
"""


def build_palette(pkg):
    counts = {}
    for kind, path in gamedata.PALETTE_ATLASES.items():
        counts[kind] = atlas.write(pkg, path, swatch_frames(kind))
    return {"palette": counts}


def build_widgets(pkg):
    # the brush tip is the brush's footprint in the canvas's texels, and the
    # program is code: both belong to the 1x package only
    if cv.SCALE == 1:
        pkg.write_png(gamedata.BRUSH_TIP, brush_tip())
        pkg.write_text(gamedata.BRUSH_SHADER, BRUSH_FSH)
    pkg.write_jpeg(gamedata.PAINT_BACKGROUND, scenery.render(scenery.studio), quality=86)
    pkg.write_png(_P + "btn_edit_bg.png", _edit_bar())
    pkg.write_png(_P + "btn_edit_undo_01.png", wd.pill(80, 56, (120, 190, 255), wd.icon_undo, 36))
    pkg.write_png(_P + "btn_edit_redo_01.png", wd.pill(80, 56, (120, 190, 255), wd.icon_redo, 36))
    pkg.write_png(_P + "btn_edit_clear_01.png", wd.pill(80, 56, (255, 150, 140), wd.icon_trash, 36))
    pkg.write_png(_P + "btn_ok.png", wd.round_button(90, (110, 210, 120), wd.icon_check, 48))
    pkg.write_png("gfx/DressSelect/widget/btn_back_03.png",
                  wd.round_button(90, (255, 130, 150), wd.icon_arrow_left, 46))
    pkg.write_png(_P + "brush_select_01_un.png", _tool_tab(wd.icon_bucket, (120, 190, 255), False))
    pkg.write_png(_P + "brush_select_01.png", _tool_tab(wd.icon_bucket, (120, 190, 255), True))
    pkg.write_png(_P + "brush_select_02_un.png", _tool_tab(wd.icon_brush, (255, 170, 190), False))
    pkg.write_png(_P + "brush_select_02.png", _tool_tab(wd.icon_brush, (255, 170, 190), True))
    pkg.write_png(_P + "btn_brush_selected.png", _selected_highlight())
    pkg.write_png(_P + "pain_brush_di.png", _palette_backing())
    return {"paint widgets": True}

