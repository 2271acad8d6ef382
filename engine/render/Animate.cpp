/*
 * Turns an interval action's progress into frame changes on a sprite. Starting remembers the
 * sprite's current frame and shows the first one; update() maps progress to a step counted across
 * all loops and touches the sprite only when that step changes.
 */
#include "engine/render/Animate.h"

#include <cmath>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace ze {

Animate::Animate() = default;
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation)
        return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last step, so update(0) below sets the first frame even when the action is
    // started again.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getDisplayFrame() : nullptr;
    update(0);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty())
        return;
    // 4 frames and 2 loops make 8 steps: t = 0.6 gives 4.8, so step 4, which is frame 0 of the
    // second loop.
    auto steps = static_cast<int>(frames.size() * animation_->getLoops());
    // Frame i covers [i/steps, (i+1)/steps); t = 1 is the last frame.
    int index = static_cast<int>(std::floor(static_cast<double>(t) * steps));
    if (index >= steps)
        index = steps - 1;
    if (index < 0)
        index = 0;
    if (index == shown_)
        return;
    shown_ = index;
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

void Animate::stop() {
    // Uses target_, so it runs before the base class stops.
    if (animation_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_))
            sprite->setDisplayFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

} // namespace ze
