#pragma once
// A window-sized node that takes touches and the back key.

#include "engine/runtime/BackKeyHandler.h"
#include "engine/runtime/TouchHandler.h"
#include "engine/scene/Node.h"

namespace ze {

/// How a layer receives touches.
enum class TouchMode {
    /// Every touch of a phase together: the `onTouches...` handlers.
    AllAtOnce,
    /// One touch at a time: `onTouchBegan` claims, then moves and the end.
    OneByOne,
};

/// A node covering the window (content size = window size, anchor (0.5, 0.5)
/// ignored for position) that can receive touches and the back key.
///
/// The layer is registered with the director's dispatchers only while it is
/// running (between onEnter and onExit) and enabled; switching a setting while
/// registered re-registers it at once. Defaults: touch off, all at once,
/// priority 0, swallowing on (for one-by-one); back key off.
class Layer : public Node, public TouchHandler, public BackKeyHandler {
public:
    /// An empty layer. Autoreleased.
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    /// Lower numbers see touches first; menus use kMenuTouchPriority.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    /// One by one only: claimed touches go to no later handler.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    /// The back key, while running and enabled. Does nothing by default.
    void onBackKey() override {}

protected:
    Layer() = default;
    ~Layer() override;

    /// Registers with the touch dispatcher in the current mode; subclasses may
    /// override to register differently.
    virtual void registerWithTouchDispatcher();

private:
    void updateTouchRegistration();
    void updateBackKeyRegistration();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool backKeyEnabled_ = false;
    bool touchRegistered_ = false;
    bool backKeyRegistered_ = false;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
