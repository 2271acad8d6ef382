#pragma once
// An action with a known duration, usable inside sequences and spawns.

#include "engine/actions/Action.h"

namespace ze {

/// An action that ends after `getDuration()` seconds.
///
/// Composite actions hand time on exactly: after a step that finishes the
/// action, `getLeftover()` tells how much of that step's `dt` was not needed,
/// and the next action of a sequence starts with it in the same frame.
class FiniteTimeAction : public Action {
public:
    /// Duration in seconds (>= 0).
    float getDuration() const { return duration_; }
    /// Seconds of the last step that were left once the action finished; 0
    /// while it runs.
    float getLeftover() const { return leftover_; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
    float leftover_ = 0;
};

} // namespace ze
