/*
 * Stores a finger's points in view pixels and converts them through the director on each read.
 */
#include "engine/runtime/Touch.h"

#include "engine/runtime/Director.h"

namespace ze {

Touch::Touch(int id, Vec2 viewPoint)
    : id_(id), point_(viewPoint), previous_(viewPoint), start_(viewPoint) {}

Vec2 Touch::getLocation() const {
    return Director::instance().convertToGL(point_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::instance().convertToGL(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::instance().convertToGL(start_);
}

Vec2 Touch::getDelta() const {
    return getLocation() - getPreviousLocation();
}

void Touch::setTouchInfo(Vec2 viewPoint) {
    // Saved first: once point_ is overwritten the old position is lost, and getDelta() would be
    // zero.
    previous_ = point_;
    point_ = viewPoint;
}

} // namespace ze
