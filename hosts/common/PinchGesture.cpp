/*
 * Holds two imaginary fingers as a centre, a half distance and an angle, and works out their
 * points from these on demand. The first step fixes the centre, so the pointer positions of later
 * steps are ignored. Ending a gesture only clears the active flag; the next first step resets the
 * rest.
 */
#include "hosts/common/PinchGesture.h"

#include <algorithm>
#include <cmath>

namespace zb::common {

PinchGesture::Touches PinchGesture::current(Touches::Phase phase) const {
    Touches t;
    t.phase = phase;
    // View y grows downwards, so a positive angle turns clockwise on screen.
    float radians = angleDegrees_ * 3.14159265f / 180.0f;
    float dx = std::cos(radians) * halfDistance_;
    float dy = std::sin(radians) * halfDistance_;
    t.xs[0] = centreX_ - dx;
    t.ys[0] = centreY_ - dy;
    t.xs[1] = centreX_ + dx;
    t.ys[1] = centreY_ + dy;
    return t;
}

PinchGesture::Touches PinchGesture::step(float steps, bool turn, float x, float y, double now) {
    bool begin = !active_;
    if (begin) {
        active_ = true;
        centreX_ = x;
        centreY_ = y;
        halfDistance_ = kStartHalfDistance;
        angleDegrees_ = 0;
    }
    // Taken before the step is applied: Begin shows the fingers 60 pixels left and right of the
    // pointer.
    Touches down = current(Touches::Phase::Begin);
    // Two pinch steps from 60 give 60 * 1.21 = 72.6 pixels.
    if (turn)
        angleDegrees_ += 10.0f * steps;
    else
        halfDistance_ = std::clamp(halfDistance_ * std::pow(1.1f, steps), 5.0f, 4000.0f);
    lastStep_ = now;
    return begin ? down : current(Touches::Phase::Move);
}

PinchGesture::Touches PinchGesture::update(double now) {
    if (!active_ || now - lastStep_ < kReleaseSeconds)
        return {};
    active_ = false;
    return current(Touches::Phase::End);
}

PinchGesture::Touches PinchGesture::cancel() {
    if (!active_)
        return {};
    active_ = false;
    return current(Touches::Phase::End);
}

} // namespace zb::common
