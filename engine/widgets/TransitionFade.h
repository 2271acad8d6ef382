#pragma once
// The scene change through a colour: fade out to it, fade in from it.

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/TransitionScene.h"

namespace ze {

class LayerColor;

/// Shows the outgoing scene fading into `color` during the first half of the
/// duration and the incoming scene appearing out of it during the second.
class TransitionFade : public TransitionScene {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// A fade of `duration` seconds to `scene` through `color` (black by
    /// default). Null when `scene` is null. Autoreleased.
    static TransitionFade* create(float duration, Scene* scene, Color3B color = kBlack3B);

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    TransitionFade();
    ~TransitionFade() override;

private:
    RefPtr<LayerColor> curtain_;
};

} // namespace ze
