/*
 * Puts a two-button leave question over the running scene through the engine's dialog, and turns
 * only the leaving choice into a native callback.
 */
#include "hosts/desktop/ExitConfirmation.h"

#include "engine/base/Log.h"
#include "engine/dialogs/ConfirmDialog.h"
#include "hosts/common/NativeCallbacks.h"

namespace zb::desktop {

bool ExitConfirmation::open() {
    // Must stay the position of "Leave" in the button list below, counted from 0.
    constexpr int kLeave = 1;
    ze::ConfirmDialog* dialog =
        ze::ConfirmDialog::show("Do you want to leave the game?",
                                {{"Stay", "exitCancel"}, {"Leave", "exitLeave"}}, [](int choice) {
                                    if (choice == kLeave)
                                        common::postNativeCallback("exitOK");
                                });
    if (!dialog)
        ze::log("desktop: the exit confirmation is not shown");
    return dialog != nullptr;
}

} // namespace zb::desktop
