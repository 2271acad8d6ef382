#pragma once
// The mouse wheel as a two-finger pinch or turn, told to the engine as the
// touches of two fingers.

#include "hosts/common/PinchGesture.h"

namespace zb::common {

/// Where the wheel's fingers go: the engine's touch entry points unless a
/// test listens instead.
class TouchSink {
public:
    virtual ~TouchSink() = default;
    virtual void touchesBegin(int id, float x, float y) = 0;
    virtual void touchesMove(int n, const int* ids, const float* xs, const float* ys) = 0;
    virtual void touchesEnd(int id, float x, float y) = 0;
};

/// The engine's own touch entry points.
TouchSink& engineTouches();

/// Turns wheel steps into a `PinchGesture` and sends its touches. The first
/// step of a gesture lands each finger alone, moves both at their start
/// points twice (landing, then at rest: a screen may skip the first
/// two-finger move and take its first sample from the next), then sends the
/// step's move. The fingers lift, at rest where they stopped first, when the
/// wheel has been idle for `PinchGesture::kReleaseSeconds` (`update`) or at
/// once (`cancel`, when the window or page loses the player).
class WheelPinch {
public:
    explicit WheelPinch(TouchSink& sink = engineTouches()) : sink_(sink) {}

    /// A wheel step of `steps` at the pointer (`x`, `y`, view pixels); a
    /// turn instead of a pinch when `turn`. `now` is seconds of a steady clock.
    void wheel(float steps, bool turn, float x, float y, double now);
    /// Lifts the fingers once the wheel has been idle long enough.
    void update(double now);
    /// Lifts the fingers at once when a gesture is under way.
    void cancel();
    bool isActive() const { return gesture_.isActive(); }

private:
    void send(const PinchGesture::Touches& touches);

    TouchSink& sink_;
    PinchGesture gesture_;
};

} // namespace zb::common
