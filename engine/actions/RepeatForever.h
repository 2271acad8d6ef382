#pragma once
// Repeats an action without end.

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// Restarts its inner action every time it ends, handing on the leftover
/// time; never done (stop it, or clean up its node).
///
/// An inner action of zero duration runs once per frame rather than looping
/// without end within one frame.
class RepeatForever : public Action {
public:
    /// `action` is retained; null is refused (trace line, null result).
    /// Autoreleased.
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    /// The repeated action. Not owned by the caller.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool init(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
