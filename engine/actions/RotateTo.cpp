/*
 * Turns a node to an angle, choosing the direction once, at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    destination_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough.
    // From 350 to 10 the difference is -340, which becomes 20.
    diff_ = std::fmod(destination_ - start_, 360.0f);
    if (diff_ > 180)
        diff_ -= 360;
    if (diff_ < -180)
        diff_ += 360;
}

void RotateTo::update(float t) {
    if (target_)
        target_->setRotation(start_ + diff_ * t);
}

} // namespace ze
