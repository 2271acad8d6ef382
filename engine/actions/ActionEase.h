#pragma once
// The base of easing actions: an inner action with reshaped progress.

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace ze {

/// Runs an inner action over the same duration, passing it `ease(t)` instead
/// of `t`. Subclasses implement `ease()`; it must map 0 to 0 and 1 to 1.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    /// The eased curve, t in 0..1; the result may leave 0..1 in between.
    virtual float ease(float t) const = 0;
    /// The wrapped action. Not owned by the caller.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    /// `action` is retained; null fails (trace line).
    bool initWithAction(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace ze
