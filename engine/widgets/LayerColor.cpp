/*
 * Fills a node's content box with one blended, untextured quad. The shorter create functions
 * supply a default colour and the window size and end in the three-argument init, which splits the
 * colour: red, green and blue become the node's tint, alpha its opacity. Drawing reads both back
 * each time, so later changes of tint, opacity or size show without further work.
 */
#include "engine/widgets/LayerColor.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace ze {

LayerColor* LayerColor::create() {
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(Color4B color) {
    Size window = Director::instance().getWinSize();
    return create(color, window.width, window.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return makeAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    Size window = Director::instance().getWinSize();
    return init(Color4B{0, 0, 0, 0}, window.width, window.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init())
        return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& t) {
    unsigned opacity = getDisplayedOpacity();
    if (opacity == 0)
        return;
    GLProgram* program = GLProgram::standard(StandardProgram::PositionColor);
    if (!program)
        return;
    Color3B color = getColor();
    QuadVertex v;
    // The blend function expects premultiplied colour by default, so each channel is scaled by
    // opacity here; adding 127 rounds to nearest. Red 200 at opacity 128 gives (25600 + 127) / 255
    // = 100.
    v.r = static_cast<std::uint8_t>((color.r * opacity + 127) / 255);
    v.g = static_cast<std::uint8_t>((color.g * opacity + 127) / 255);
    v.b = static_cast<std::uint8_t>((color.b * opacity + 127) / 255);
    v.a = static_cast<std::uint8_t>(opacity);
    Size size = getContentSize();
    Quad quad{v, v, v, v};
    auto place = [&](QuadVertex& vertex, float x, float y) {
        Vec2 p = t.apply(Vec2{x, y});
        vertex.x = p.x;
        vertex.y = p.y;
    };
    place(quad.bl, 0, 0);
    place(quad.br, size.width, 0);
    place(quad.tl, 0, size.height);
    place(quad.tr, size.width, size.height);
    renderer.drawQuad(quad, nullptr, program, blend_);
}

} // namespace ze
