/*
 * Draws one scene at a time under a full-screen colour layer whose opacity follows the
 * transition's progress, so the switch between scenes happens while the colour covers everything.
 */
#include "engine/widgets/TransitionFade.h"

#include <cmath>

#include "engine/widgets/LayerColor.h"

namespace ze {

TransitionFade::TransitionFade() = default;
TransitionFade::~TransitionFade() = default;

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    auto* fade = new TransitionFade();
    if (!fade->initWithDuration(duration, scene)) {
        fade->release();
        return nullptr;
    }
    fade->curtain_ = LayerColor::create(Color4B{color.r, color.g, color.b, 0});
    fade->autorelease();
    return fade;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    float progress = getProgress();
    Scene* shown = progress < 0.5f ? getOutScene() : getInScene();
    if (shown)
        shown->visit(renderer, parentTransform);
    // Opacity rises to full at the half and falls back to nothing at the end.
    float cover = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    if (curtain_) {
        // At progress 0.25 and 0.75 the cover is 0.5, giving opacity 128; at 0.5 it is 255,
        // exactly when the incoming scene takes over.
        curtain_->setOpacity(static_cast<std::uint8_t>(std::lround(cover * 255)));
        curtain_->visit(renderer, parentTransform);
    }
}

} // namespace ze
