/*
 * Shows the two-button exit question and turns only the "Leave" choice into the exit callback,
 * after which the caller's own step runs.
 */
#include "hosts/common/ExitConfirmation.h"

#include "engine/base/Log.h"
#include "engine/dialogs/ConfirmDialog.h"
#include "hosts/common/NativeCallbacks.h"

namespace zb::common {

bool ExitConfirmation::open(std::function<void()> afterLeaving) {
    // Position of "Leave" in the button list below, counted from 0, so the two must change
    // together.
    constexpr int kLeave = 1;
    ze::ConfirmDialog* dialog = ze::ConfirmDialog::show(
        "Do you want to leave the game?", {{"Stay", "exitCancel"}, {"Leave", "exitLeave"}},
        [afterLeaving = std::move(afterLeaving)](int choice) {
            if (choice != kLeave)
                return;
            postNativeCallback("exitOK");
            if (afterLeaving)
                afterLeaving();
        });
    if (!dialog)
        ze::log("java side: the exit confirmation is not shown");
    return dialog != nullptr;
}

} // namespace zb::common
