#pragma once
// A layer filled with one colour.

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace ze {

/// A layer that fills its content box with its colour at its opacity.
///
/// Window-sized unless a size is given; the colour's alpha becomes the
/// layer's opacity, which fade actions change. Children draw over the colour.
class LayerColor : public Layer {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// Transparent black, window-sized. Autoreleased.
    static LayerColor* create();
    /// `color` (alpha = opacity), window-sized. Autoreleased.
    static LayerColor* create(Color4B color);
    /// `color` over `width` x `height` points. Autoreleased.
    static LayerColor* create(Color4B color, float width, float height);

    bool init() override;
    using Layer::init;
    bool init(Color4B color, float width, float height);

    /// Blend function of the fill (premultiplied alpha by default).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
    ~LayerColor() override = default;

private:
    BlendFunc blend_ = kBlendPremultiplied;
};

} // namespace ze
