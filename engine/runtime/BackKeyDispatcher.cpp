/*
 * Keeps the list of back-key handlers and walks it from the back for each press. While
 * `dispatching_` is set the list never changes length: removals leave null slots and additions
 * wait in `added_`. Both are settled once the loop ends.
 */
#include "engine/runtime/BackKeyDispatcher.h"

#include <algorithm>

#include "engine/runtime/BackKeyHandler.h"

namespace ze {

void BackKeyDispatcher::addHandler(BackKeyHandler* handler) {
    if (!handler || hasHandler(handler))
        return;
    (dispatching_ ? added_ : handlers_).push_back(handler);
}

void BackKeyDispatcher::removeHandler(BackKeyHandler* handler) {
    // Covers a handler added and removed again within one dispatch.
    std::erase(added_, handler);
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it == handlers_.end())
        return;
    if (dispatching_)
        *it = nullptr;
    else
        handlers_.erase(it);
}

void BackKeyDispatcher::removeAllHandlers() {
    capture_ = nullptr;
    added_.clear();
    if (dispatching_)
        std::fill(handlers_.begin(), handlers_.end(), nullptr);
    else
        handlers_.clear();
}

bool BackKeyDispatcher::hasHandler(const BackKeyHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end() ||
           std::find(added_.begin(), added_.end(), handler) != added_.end();
}

void BackKeyDispatcher::dispatchBackKey() {
    if (dispatching_)
        return; // a handler pressing the key again: one press at a time
    // A capture bypasses the loop, so `dispatching_` stays false during its call.
    if (capture_) {
        capture_->onBackKey();
        return;
    }
    dispatching_ = true;
    // With three handlers `i` runs 2, 1, 0; the null test skips those removed by an earlier call.
    for (std::size_t i = handlers_.size(); i-- > 0;)
        if (BackKeyHandler* h = handlers_[i])
            h->onBackKey();
    dispatching_ = false;
    std::erase(handlers_, nullptr);
    handlers_.insert(handlers_.end(), added_.begin(), added_.end());
    added_.clear();
}

} // namespace ze
