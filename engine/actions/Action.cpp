/*
 * Binds an action to its target and counts each start.
 */
#include "engine/actions/Action.h"

namespace ze {

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++starts_;
}

void Action::stop() {
    target_ = nullptr;
}

} // namespace ze
