/*
 * Passes start, stop and reshaped progress to the inner action, which is driven through update()
 * alone and never stepped here.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

namespace ze {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: null action; nothing made");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // A null target means the inner action has already been stopped.
    if (inner_->getTarget())
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

} // namespace ze
