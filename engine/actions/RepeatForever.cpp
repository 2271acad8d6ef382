/*
 * Steps an inner action and restarts it whenever it ends, feeding the unused time into the next
 * run so that the period does not drift with the frame rate.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace ze {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: null action; nothing made");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget())
        inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target)
        return;
    // A call-back inside the inner step may stop or restart this action; the loop must then leave
    // the inner action alone.
    unsigned run = starts_;
    inner_->step(dt);
    while (starts_ == run && target_ && inner_->isDone()) {
        float left = inner_->getLeftover();
        inner_->stop();
        inner_->startWithTarget(target);
        // A zero-length action would otherwise loop within one frame forever.
        if (left <= 0 || inner_->getDuration() <= 0)
            return;
        // With a 0.5 s action and a dt of 1.2, two runs end in this frame and the third gets 0.2.
        inner_->step(left);
    }
}

} // namespace ze
