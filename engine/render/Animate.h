#pragma once
// The frame animation action: shows an animation's frames on a sprite.

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace ze {

class Animation;
class SpriteFrame;

/// Plays an `Animation` (retained) on a `Sprite`: lasts frames x delay x
/// loops seconds; frame i shows from i x delay on, the last frame stays when
/// the action ends (or the original one, if the animation says so). On a
/// target that is not a sprite it only takes its time.
class Animate : public ActionInterval {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// Null when `animation` is null. Autoreleased.
    static Animate* create(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }

protected:
    Animate();
    ~Animate() override;
    bool init(Animation* animation);

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    int shown_ = -1; // index of the frame last set, in frames x loops
};

} // namespace ze
