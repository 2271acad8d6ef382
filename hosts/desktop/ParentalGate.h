#pragma once
// A question only a grown-up can answer, asked before the game leaves for an
// outside page, shares a picture or writes an e-mail.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace zb::desktop {

/// One gate question: a sum written in words, and its answer.
struct GateQuestion {
    std::string text; ///< e.g. "For grown-ups: what is fourteen plus nine?"
    int answer = 0;
};

/// The question drawn from `seed`: a number from eleven to nineteen plus one
/// from three to nine, written in words only, so a young child can neither
/// read nor work it out.
GateQuestion makeGateQuestion(unsigned seed);

/// Whether `typed` answers `question`: the number in digits, spaces around
/// it allowed.
bool answersGate(const GateQuestion& question, const std::string& typed);

/// The refusal of a share: the game hears that the share was cancelled, so
/// its review never waits for an answer.
void shareCancelled();

/// Holds a guarded call until a grown-up has answered its question.
///
/// A guarded method starts with `if (gate_.holds(...)) return;`. The first
/// call is held: the question is asked on a thread of the gate's own, and on
/// the right answer the retry runs on the rendering thread, where `holds`
/// lets it through. A wrong answer or a closed dialog runs the refusal
/// instead (a share reports itself cancelled) and opens nothing. While a
/// question is open, further guarded calls are refused at once, so the
/// player never faces two questions.
class ParentalGate {
public:
    /// Shows a question and returns what was typed or chosen, or nothing
    /// when the dialog was closed. Runs on the gate's thread.
    using Asker = std::function<std::optional<std::string>(const GateQuestion& question)>;

    explicit ParentalGate(Asker ask = askInDialog, unsigned seed = std::random_device{}());
    /// Waits a moment for an open question; a dialog still waiting for the
    /// player is left behind, as the process is ending.
    ~ParentalGate();

    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    /// True when the call is held (asked, or refused because a question is
    /// already open); false when the call may go ahead, which is only the
    /// retry after a right answer. `what` names the call in trace lines.
    bool holds(const std::string& what, std::function<void()> retry,
               std::function<void()> refused = {});

    /// The desktop dialog: zenity's entry box where zenity exists, otherwise
    /// a message box whose four buttons offer numbers in digits.
    static std::optional<std::string> askInDialog(const GateQuestion& question);

private:
    struct State {
        std::atomic<bool> asking{false};
        bool passing = false; // rendering thread only
    };

    Asker ask_;
    std::mt19937 random_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::thread worker_;
};

} // namespace zb::desktop
