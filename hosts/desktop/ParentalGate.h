#pragma once
// The grown-ups' question asked in a desktop dialog program, while the game
// waits behind a notice.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/dialogs/ParentalGate.h"

namespace zb::desktop {

/// Asks the engine's question (`ze::ParentalGate::makeQuestion`) in a
/// dialog of its own, on a thread of the gate's own, and answers on the
/// rendering thread: `pass` after the right answer, `refuse` after a wrong
/// one or a closed dialog. While the question is open the game shows a
/// notice over the running scene that takes every touch and the back key,
/// so nothing behind it (a review's close, a second photo) can change what
/// the answer lets through. A call while a question is open is refused at
/// once, so the player never faces two.
class ParentalGate {
public:
    /// Shows a question and returns what was typed, or nothing when the
    /// dialog was closed. Runs on the gate's thread.
    using Asker =
        std::function<std::optional<std::string>(const ze::ParentalGate::Question& question)>;

    explicit ParentalGate(Asker ask, unsigned seed = std::random_device{}());
    /// Waits a moment for an open question; a dialog still waiting for the
    /// player is left behind, as the process is ending.
    ~ParentalGate();

    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// Asks before `what` (named in trace lines). Rendering thread.
    void ask(const std::string& what, std::function<void()> pass, std::function<void()> refuse);

    /// zenity's entry box; nothing when it was closed or could not start.
    static std::optional<std::string> askInZenity(const ze::ParentalGate::Question& question);

private:
    Asker ask_;
    std::mt19937 random_;
    std::shared_ptr<std::atomic<bool>> asking_ = std::make_shared<std::atomic<bool>>(false);
    std::thread worker_;
};

} // namespace zb::desktop
