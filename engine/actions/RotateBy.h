#pragma once
// Turns a node by an angle over a duration.

#include "engine/actions/ActionInterval.h"

namespace ze {

/// Adds `degrees` (clockwise, any size) to the target's rotation at the start.
class RotateBy : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool init(float duration, float degrees);

private:
    float angle_ = 0;
    float start_ = 0;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
