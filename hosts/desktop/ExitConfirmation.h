#pragma once
// The desktop's exit confirmation, drawn by the engine over the game.

namespace zb::desktop {

/// Asks whether to leave the game, in the engine's `ze::ConfirmDialog`
/// over the running scene ("Stay" named "exitCancel", "Leave" named
/// "exitLeave"); "Leave" sends the exit callback. While it is open touches
/// and the back key reach only the dialog, so play stops behind it and a
/// second back key cannot open a second one; the back key closes it as
/// "Stay" does.
class ExitConfirmation {
public:
    /// Opens the confirmation on the rendering thread. Returns whether it
    /// opened (not when a dialog is open already or no scene runs).
    static bool open();
};

} // namespace zb::desktop
