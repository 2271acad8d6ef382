#include "engine/actions/ActionInstant.h"

namespace ze {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    leftover_ = 0;
    done_ = false;
}

void ActionInstant::step(float dt) {
    if (done_)
        return;
    // Done before the call: the call may stop this action or free its node.
    done_ = true;
    leftover_ = dt;
    update(1);
}

} // namespace ze
