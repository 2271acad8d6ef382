#pragma once
// The base of actions that happen at one instant.

#include "engine/actions/FiniteTimeAction.h"

namespace ze {

/// An action of zero duration: its first step calls `update(1)` and finishes,
/// leaving the whole `dt` to whatever follows it in a sequence.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

} // namespace ze
