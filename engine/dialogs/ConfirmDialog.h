#pragma once
// A question with a row of buttons, drawn over the running scene.

#include <string>
#include <vector>

#include "engine/dialogs/ModalOverlay.h"

namespace ze {

/// A message and up to four buttons in a row (none: a notice that only its
/// owner closes, e.g. while a question is asked elsewhere; the back key
/// leaves such a notice open). Modal as every
/// `ModalOverlay`; its dump entry is `screens.ConfirmDialog` with the
/// message and the buttons' names.
class ConfirmDialog : public ModalOverlay {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    struct Button {
        std::string label; ///< the text on it
        std::string name;  ///< the menu item's name, for scripted taps
    };

    /// Shows `message` (one line per '\n') with `buttons`, left to right;
    /// `done` hears the index of the button tapped or `kDismissed`. Null,
    /// with `done` never called, when another overlay is open or no scene
    /// runs. The running scene holds the dialog.
    static ConfirmDialog* show(const std::string& message, std::vector<Button> buttons, Done done);

protected:
    ConfirmDialog() = default;
    ~ConfirmDialog() override = default;
    using ModalOverlay::init;
    bool init(const std::string& message, std::vector<Button> buttons, Done done);
    debug::Json describe() const override;
    void onBackKey() override;

private:
    std::string message_;
    std::vector<Button> buttons_;
};

} // namespace ze
