#pragma once
// The desktop's exit confirmation, shown at most once at a time.

#include <atomic>
#include <functional>
#include <memory>

namespace zb::desktop {

/// Asks whether to leave the game and, on yes, sends the exit callback.
///
/// The question waits for the player on a worker thread while the game runs
/// on, so the back key can arrive again while it is open: such a request is
/// ignored, and only one confirmation is ever open.
class ExitConfirmation {
public:
    /// Shows the question and returns true for "Exit". Runs on a worker.
    using Asker = std::function<bool()>;
    /// Runs work off the rendering thread.
    using Runner = std::function<void(std::function<void()>)>;

    explicit ExitConfirmation(Asker ask = askInDialog);

    /// Opens the confirmation through `run`, unless one is open already.
    /// Returns whether it opened one.
    bool open(const Runner& run);

    /// The desktop dialog: "Cancel" and "Exit" in a message box.
    static bool askInDialog();

private:
    Asker ask_;
    std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace zb::desktop
