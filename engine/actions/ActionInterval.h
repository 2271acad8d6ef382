#pragma once
// The base of actions that run over a duration.

#include "engine/actions/FiniteTimeAction.h"

namespace ze {

/// An action spread over `duration` seconds: every step maps the time elapsed
/// since the start to progress t in 0..1 and calls `update(t)`.
///
/// To write one, subclass it, call `initWithDuration()` from `init(...)`,
/// take the starting values in `startWithTarget()` (calling the base first)
/// and apply progress in `update(t)`. The base handles stepping, the end and
/// leftover time. The last step always calls `update(1)`, so the action ends
/// exactly on its final values; a zero duration finishes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    /// Seconds run since the start, 0..duration.
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    ActionInterval() = default;
    /// Sets the duration in seconds; negative values are taken as 0.
    bool initWithDuration(float duration);

    // Composite actions that override step() keep these current themselves.
    double elapsed_ = 0;
    bool done_ = false;
};

} // namespace ze
