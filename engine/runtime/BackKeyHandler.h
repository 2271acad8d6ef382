#pragma once
// The interface through which the device's back key reaches its handlers.

namespace ze {

/// Receives the back key from the `BackKeyDispatcher`. Not owned by the
/// dispatcher: a handler removes itself before it dies.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    /// The back key was pressed.
    virtual void onBackKey() = 0;
};

} // namespace ze
