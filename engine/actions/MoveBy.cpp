/*
 * Reuses MoveTo's update() with a delta that is given rather than computed.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return makeAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    offset_ = delta;
    return MoveTo::init(duration, {});
}

void MoveBy::startWithTarget(Node* target) {
    // Bypasses MoveTo::startWithTarget, which would replace delta_ with the distance to end_.
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = offset_;
}

} // namespace ze
