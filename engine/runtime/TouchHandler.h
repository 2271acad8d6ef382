#pragma once
// The interface through which touches reach their handlers.

#include <vector>

namespace ze {

class Touch;
struct Event;

/// Receives touches from the `TouchDispatcher`.
///
/// A handler registered "all at once" gets the `onTouches...` calls with every
/// touch of the phase that no one-by-one handler swallowed; one registered
/// "one by one" gets `onTouch...` calls: it claims a touch by returning true
/// from `onTouchBegan` and then receives that touch's moves and its end or
/// cancel. The dispatcher does not own handlers: a handler removes itself
/// (`TouchDispatcher::removeHandler`) before it dies. The vectors and touches
/// passed in are valid during the call only (retain a touch to keep it).
class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    /// One by one: return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// All at once.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
};

} // namespace ze
