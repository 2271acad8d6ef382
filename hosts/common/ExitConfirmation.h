#pragma once
// The exit confirmation, drawn by the engine over the game.

#include <functional>

namespace zb::common {

/// Asks whether to leave the game, in the engine's `ze::ConfirmDialog`
/// over the running scene ("Stay" named "exitCancel", "Leave" named
/// "exitLeave"); "Leave" sends the exit callback. While it is open touches
/// and the back key reach only the dialog, so play stops behind it and a
/// second back key cannot open a second one; the back key closes it as
/// "Stay" does.
class ExitConfirmation {
public:
    /// Opens the confirmation on the rendering thread; after "Leave" has
    /// sent the exit callback, `afterLeaving` runs (a page that cannot close
    /// itself says goodbye). Returns whether it opened (not when a dialog is
    /// open already or no scene runs; then with a trace line).
    static bool open(std::function<void()> afterLeaving = {});
};

} // namespace zb::common
