/*
 * Passes wheel steps to the gesture and translates each answer into calls on the sink. All three
 * public methods go through send(), which does nothing for the None phase, so update() can be
 * called every frame. Both fingers share one move call but go down and up one by one.
 */
#include "hosts/common/WheelPinch.h"

#include "engine/runtime/PlatformEntry.h"

namespace zb::common {

namespace {
class EngineTouches final : public TouchSink {
public:
    void touchesBegin(int id, float x, float y) override { ze::platform::touchesBegin(id, x, y); }
    void touchesMove(int n, const int* ids, const float* xs, const float* ys) override {
        ze::platform::touchesMove(n, ids, xs, ys);
    }
    void touchesEnd(int id, float x, float y) override { ze::platform::touchesEnd(id, x, y); }
};
} // namespace

TouchSink& engineTouches() {
    // Built on first use and kept until the program exits, so a WheelPinch can hold the reference
    // it gets by default.
    static EngineTouches touches;
    return touches;
}

void WheelPinch::send(const PinchGesture::Touches& t) {
    using Phase = PinchGesture::Touches::Phase;
    switch (t.phase) {
    case Phase::None:
        break;
    case Phase::Begin:
        sink_.touchesBegin(t.ids[0], t.xs[0], t.ys[0]);
        sink_.touchesBegin(t.ids[1], t.xs[1], t.ys[1]);
        break;
    case Phase::Move:
        sink_.touchesMove(2, t.ids, t.xs, t.ys);
        break;
    case Phase::End:
        // At rest where they stopped first, so that a screen sampling the
        // fingers' previous points sees the last step whole.
        sink_.touchesMove(2, t.ids, t.xs, t.ys);
        sink_.touchesEnd(t.ids[0], t.xs[0], t.ys[0]);
        sink_.touchesEnd(t.ids[1], t.xs[1], t.ys[1]);
        break;
    }
}

void WheelPinch::wheel(float steps, bool turn, float x, float y, double now) {
    // A zero step would otherwise land the fingers, or put off their release, without any
    // movement.
    if (steps == 0)
        return;
    PinchGesture::Touches touches = gesture_.step(steps, turn, x, y, now);
    send(touches);
    if (touches.phase == PinchGesture::Touches::Phase::Begin) {
        // The landing points are sent again under the Move phase; only afterBegin() has the step
        // applied. For a pinch step of 1 the half distance goes 60, 60, then 66.
        touches.phase = PinchGesture::Touches::Phase::Move;
        send(touches);
        send(touches);
        send(gesture_.afterBegin());
    }
}

void WheelPinch::update(double now) {
    send(gesture_.update(now));
}

void WheelPinch::cancel() {
    send(gesture_.cancel());
}

} // namespace zb::common
