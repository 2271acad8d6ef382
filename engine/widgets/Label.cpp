#include "engine/widgets/Label.h"

#include "engine/render/GlyphRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"

namespace ze {

Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return makeAutoreleased<Label>(text, fontName, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init())
        return false;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    // A missing font is a failure; empty text simply shows nothing.
    return rasterize();
}

// False when non-empty text could not be rasterized (the rasterizer traced why).
bool Label::rasterize() {
    std::optional<GlyphRasterizer::Bitmap> bitmap =
        GlyphRasterizer::shared().render(text_, fontName_, fontSize_);
    if (!bitmap) {
        setTexture(nullptr);
        setTextureRect(Rect{});
        return text_.empty();
    }
    Size size(static_cast<float>(bitmap->width), static_cast<float>(bitmap->height));
    // On a denser screen the glyphs are drawn at its texels a point, in the
    // box of the text at one pixel a point, so that layout stays the same.
    const float k = Director::instance().getContentScaleFactor();
    std::optional<GlyphRasterizer::Bitmap> dense;
    if (k > 1)
        dense = GlyphRasterizer::shared().render(text_, fontName_, fontSize_ * k);
    const GlyphRasterizer::Bitmap& shown = dense ? *dense : *bitmap;
    // Without a GL context (a test of layout only) the size still holds.
    Texture2D* texture = Texture2D::createWithData(
        shown.alpha.data(), shown.alpha.size(), PixelFormat::A8, shown.width, shown.height, size);
    if (texture && dense)
        texture->setContentScale(k);
    setTexture(texture);
    Rect texels(0, 0, static_cast<float>(shown.width), static_cast<float>(shown.height));
    setTextureRect(texels, Vec2{}, size);
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    rasterize();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_)
        return;
    fontName_ = fontName;
    rasterize();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == fontSize_)
        return;
    fontSize_ = fontSize;
    rasterize();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // The texture is the label's own: after a lost context, draw it anew.
    Texture2D* texture = getTexture();
    if (texture && texture->getName() == 0)
        rasterize();
    Sprite::draw(renderer, transform);
}

} // namespace ze
