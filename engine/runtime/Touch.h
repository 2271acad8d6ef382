#pragma once
// One finger on the screen.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace ze {

/// A touch from its start to its end, with its current, previous and start
/// points.
///
/// Points "in view" are frame pixels, origin top left, y down, as the host
/// delivers them. The plain getters return design points, origin bottom left,
/// y up (`Director::convertToGL()`, which honours the show-all bars). The
/// dispatcher owns the touch; handlers may retain it.
class Touch : public Ref {
public:
    /// A touch with `id` starting at `viewPoint`. Not autoreleased: the
    /// caller owns the initial count.
    Touch(int id, Vec2 viewPoint);

    /// The host's identifier for this finger, unique among active touches.
    int getId() const { return id_; }

    Vec2 getLocationInView() const { return point_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }

    /// Design points (origin bottom left).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    /// getLocation() - getPreviousLocation(), design points.
    Vec2 getDelta() const;

    /// Moves the touch to `viewPoint`; the old point becomes the previous one.
    void setTouchInfo(Vec2 viewPoint);

private:
    int id_;
    Vec2 point_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace ze
