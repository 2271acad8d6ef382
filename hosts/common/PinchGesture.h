#pragma once
// The mouse wheel as a two-finger pinch or turn.

#include <cstdint>

namespace zb::common {

/// Turns wheel steps into the touches of two fingers placed symmetrically
/// about the pointer: a step scales their distance by 1.1 (pinch out for
/// positive steps) or, when `turn`, turns them by 10 degrees about the
/// pointer (positive: clockwise on screen). The fingers go down at the first
/// step and lift `kReleaseSeconds` after the last. Coordinates are view
/// pixels (origin top left); times are seconds of any steady clock.
class PinchGesture {
public:
    /// Touch ids of the two fingers (the mouse's own finger is 0).
    static constexpr int kFirstId = 1;
    static constexpr int kSecondId = 2;
    /// Half the fingers' distance when they go down, pixels.
    static constexpr float kStartHalfDistance = 60;
    /// Time without steps after which the fingers lift, seconds.
    static constexpr double kReleaseSeconds = 0.25;

    /// What the engine should hear.
    struct Touches {
        enum class Phase { None, Begin, Move, End };
        Phase phase = Phase::None;
        int ids[2] = {kFirstId, kSecondId};
        float xs[2] = {0, 0};
        float ys[2] = {0, 0};
    };

    /// A wheel step of `steps` (may be fractional or negative) at the pointer
    /// (`x`, `y`). The first step of a gesture returns Begin (the fingers
    /// down where they start); the caller sends them as two downs and two
    /// moves of both at those points (landing, then at rest), then asks
    /// `afterBegin()` for the step's move. Later steps return Move. The
    /// caller sends an End as a move at rest and two ups.
    Touches step(float steps, bool turn, float x, float y, double now);
    /// The move that the first step implies, after its Begin.
    Touches afterBegin() const { return current(Touches::Phase::Move); }
    /// End once the gesture has been idle long enough, else None.
    Touches update(double now);
    /// Ends an active gesture at once (window lost focus); None when idle.
    Touches cancel();
    bool isActive() const { return active_; }

private:
    Touches current(Touches::Phase phase) const;

    bool active_ = false;
    float centreX_ = 0, centreY_ = 0;
    float halfDistance_ = kStartHalfDistance;
    float angleDegrees_ = 0;
    double lastStep_ = 0;
};

} // namespace zb::common
