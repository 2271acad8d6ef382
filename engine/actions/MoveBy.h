#pragma once
// Moves a node by an offset over a duration.

#include "engine/actions/MoveTo.h"

namespace ze {

/// Moves the target in a straight line by `delta` (parent space, points) from
/// where it is at the start.
class MoveBy : public MoveTo {
public:
    /// `duration` in seconds. Autoreleased.
    static MoveBy* create(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;

protected:
    bool init(float duration, Vec2 delta);

private:
    Vec2 offset_;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
