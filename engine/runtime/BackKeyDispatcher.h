#pragma once
// Delivers the back key to every registered handler.

#include <vector>

namespace ze {

class BackKeyHandler;

/// Sends each back-key press to every registered handler, the most recently
/// added first. A layer is registered while it is running and has the back
/// key enabled, so the newest screen hears the key first. Handlers added
/// during a dispatch hear the next press; handlers removed during it are not
/// called any more. A capture (`setCapture`) takes every press alone.
class BackKeyDispatcher {
public:
    /// Registers `handler` (not owned); a second add is ignored.
    void addHandler(BackKeyHandler* handler);
    void removeHandler(BackKeyHandler* handler);
    void removeAllHandlers();
    bool hasHandler(const BackKeyHandler* handler) const;

    /// Delivers one press.
    void dispatchBackKey();

    /// While set, presses go to `handler` alone (a modal dialog); null ends
    /// the capture. Not owned: the handler ends its capture before it dies.
    void setCapture(BackKeyHandler* handler) { capture_ = handler; }
    BackKeyHandler* getCapture() const { return capture_; }

private:
    std::vector<BackKeyHandler*> handlers_; // null once removed mid-dispatch
    std::vector<BackKeyHandler*> added_;    // waiting for the dispatch to end
    BackKeyHandler* capture_ = nullptr;
    bool dispatching_ = false;
};

} // namespace ze
