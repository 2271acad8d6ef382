/*
 * Turns a node by a fixed angle, linearly in t.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept as it is, not reduced modulo 360; 720 degrees makes two full turns, and a repeated run
    // adds to the last one.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_)
        target_->setRotation(start_ + angle_ * t);
}

} // namespace ze
