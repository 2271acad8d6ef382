/*
 * Interpolates the x and y scale separately, from values read at the start.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace ze {

ScaleTo* ScaleTo::create(float duration, float scale) {
    // A uniform scale is one value passed twice, so both axes end equal even if the node starts
    // with uneven ones.
    return makeAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    // Not clamped, so an overshooting ease shows: from 1 to 2, t = 1.1 gives 2.1.
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

} // namespace ze
