/*
 * Logs and records a message, then hands it to the installed presenter. The record, the presenter
 * and the read position share one mutex-guarded state, created on first use.
 */
#include "engine/platform/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace ze {

namespace {
struct State {
    std::mutex mutex;
    MessageBox::Presenter presenter;
    std::vector<MessageBox::Shown> shown;
    // Index of the first message takeNewShown has not returned. It must not exceed shown.size(),
    // so clearing the record resets it as well.
    std::size_t taken = 0;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    log("message box: %s: %s", title.c_str(), text.c_str());
    Presenter presenter;
    {
        std::lock_guard lock(state().mutex);
        state().shown.push_back({text, title});
        // Copied so that the dialog can run unlocked, even if setPresenter replaces the function
        // meanwhile.
        presenter = state().presenter;
    }
    // Outside the lock: a dialog may run a loop that shows another message.
    if (presenter)
        presenter(text, title);
}

void MessageBox::setPresenter(Presenter presenter) {
    std::lock_guard lock(state().mutex);
    state().presenter = std::move(presenter);
}

std::vector<MessageBox::Shown> MessageBox::shown() {
    std::lock_guard lock(state().mutex);
    return state().shown;
}

std::vector<MessageBox::Shown> MessageBox::takeNewShown() {
    std::lock_guard lock(state().mutex);
    auto& s = state();
    std::vector<Shown> result(s.shown.begin() + static_cast<std::ptrdiff_t>(s.taken),
                              s.shown.end());
    s.taken = s.shown.size();
    return result;
}

void MessageBox::clearShown() {
    std::lock_guard lock(state().mutex);
    state().shown.clear();
    state().taken = 0;
}

} // namespace ze
