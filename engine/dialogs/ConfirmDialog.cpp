/*
 * Lays out a message and a row of buttons on the panel that ModalOverlay provides. show checks
 * that a dialog may open, builds one and opens it over the running scene, while init places the
 * lines and buttons. A tap passes the button's index to close, which hands it to the caller's
 * callback.
 */
#include "engine/dialogs/ConfirmDialog.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/LayerColor.h"

namespace ze {

namespace {
constexpr Size kPanel{560, 260};
constexpr Size kButton{180, 80};
constexpr std::size_t kMostButtons = 4;
constexpr Color3B kInk{60, 40, 90};
// The last button (the one that goes ahead) stands out from the others.
constexpr Color3B kPlainFill{130, 130, 150};
constexpr Color3B kMainFill{120, 80, 200};
} // namespace

ConfirmDialog* ConfirmDialog::show(const std::string& message, std::vector<Button> buttons,
                                   Done done) {
    // Checked before anything is built, so a refused request never registers a state provider.
    if (!canOpen("ConfirmDialog"))
        return nullptr;
    if (buttons.size() > kMostButtons) {
        log("ConfirmDialog: %zu buttons; at most %zu are shown", buttons.size(), kMostButtons);
        // Buttons are dropped from the end; of five, the fourth becomes the last and gets the main
        // colour.
        buttons.resize(kMostButtons);
    }
    RefPtr<ConfirmDialog> dialog(
        makeAutoreleased<ConfirmDialog>(message, std::move(buttons), std::move(done)));
    if (!dialog || !dialog->open())
        return nullptr;
    return dialog.get();
}

bool ConfirmDialog::init(const std::string& message, std::vector<Button> buttons, Done done) {
    // Must come first, since addText and addButton use the panel and menu it creates.
    if (!initOverlay("ConfirmDialog", kPanel, std::move(done)))
        return false;
    message_ = message;
    buttons_ = std::move(buttons);
    // The lines stand in the panel's upper part, the buttons below them.
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        std::size_t to = message_.find('\n', from);
        // On the last line `to` is npos, and the huge length makes substr take the rest. "a\n"
        // gives "a" and an empty line.
        lines.push_back(message_.substr(from, to - from));
        if (to == std::string::npos)
            break;
        from = to + 1;
    }
    // Without buttons the lines are centred on the panel: three lines stand at 170, 130 and 90,
    // around the middle at 130. With buttons the first line is at 190.
    float top = buttons_.empty() ? kPanel.height / 2 + 20.0f * static_cast<float>(lines.size() - 1)
                                 : kPanel.height - 70;
    for (std::size_t i = 0; i < lines.size(); ++i)
        addText(lines[i], 30, {kPanel.width / 2, top - 40 * static_cast<float>(i)}, kInk);
    // Equal gaps put the centres at multiples of this. Four buttons give a gap of 112 and a width
    // of 88; one button gives 280 and keeps the full 180.
    float gap = kPanel.width / static_cast<float>(buttons_.size() + 1);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        int index = static_cast<int>(i);
        addButton(buttons_[i].label, buttons_[i].name, {gap * static_cast<float>(i + 1), 70},
                  {std::min(kButton.width, gap - 24), kButton.height},
                  i + 1 == buttons_.size() ? kMainFill : kPlainFill,
                  [this, index] { close(index); });
    }
    return true;
}

void ConfirmDialog::onBackKey() {
    if (buttons_.empty())
        return; // a notice: its owner closes it
    ModalOverlay::onBackKey();
}

debug::Json ConfirmDialog::describe() const {
    debug::Json j = ModalOverlay::describe();
    j["message"] = message_;
    debug::Json names = debug::Json::array();
    for (const Button& b : buttons_)
        names.push_back(b.name);
    j["buttons"] = names;
    return j;
}

} // namespace ze
