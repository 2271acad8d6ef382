#pragma once
// A line (or lines) of text drawn in a TrueType font.

#include <string>

#include "engine/render/Sprite.h"

namespace ze {

/// Text as a sprite: the text is rasterized (see `GlyphRasterizer` for font
/// names and fallbacks) into an alpha texture of its own, and drawn in the
/// node's colour (white by default) at its opacity. The content size is the
/// text's box: the widest line by lines x line height, points. Empty text
/// draws nothing and has a zero size.
class Label : public Sprite {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// `text` (UTF-8) in `fontName` at `fontSize` points. Null, with a trace
    /// line, when no font can be found. Autoreleased.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);

    using Sprite::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    /// Replaces the text (rasterized again).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// The text, for state dumps.
    std::string describePicture() const override { return text_; }

protected:
    Label() = default;
    ~Label() override;

private:
    bool rasterize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
};

} // namespace ze
