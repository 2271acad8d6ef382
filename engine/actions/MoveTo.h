#pragma once
// Moves a node to a position over a duration.

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace ze {

/// Moves the target in a straight line from where it is at the start to
/// `position` (parent space, points).
class MoveTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static MoveTo* create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool init(float duration, Vec2 position);

    Vec2 start_;
    Vec2 delta_;

private:
    Vec2 end_;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
