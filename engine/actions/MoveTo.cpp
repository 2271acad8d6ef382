/*
 * Moves a node along start_ + delta_ * t, with both values captured when the action starts.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // Measured from the current position: from (10, 0) to (30, 0) the delta is (20, 0), and t =
    // 0.5 gives (20, 0).
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (target_)
        target_->setPosition(t == 1 ? start_ + delta_ : start_ + delta_ * t);
}

} // namespace ze
