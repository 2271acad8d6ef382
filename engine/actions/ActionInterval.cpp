/*
 * Turns frame times into progress and keeps the time that the last step did not need.
 */
#include "engine/actions/ActionInterval.h"

namespace ze {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0 ? duration : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    leftover_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_)
        return;
    // Elapsed time in double: thousands of 1/60 s steps add up without drift.
    double total = elapsed_ + static_cast<double>(dt);
    // A zero duration always ends here, so the division below never sees 0. With duration 1,
    // elapsed 0.75 and dt 0.5, leftover is 0.25.
    if (total >= duration_) {
        leftover_ = static_cast<float>(total - duration_);
        elapsed_ = duration_;
        // Set before update(1), whose call-backs may stop or restart the action.
        done_ = true;
        update(1);
        return;
    }
    elapsed_ = total;
    update(static_cast<float>(elapsed_ / duration_));
}

} // namespace ze
