#pragma once
// A question only a grown-up can answer, drawn over the running scene.

#include <functional>
#include <string>

#include "engine/dialogs/ModalOverlay.h"

namespace ze {

class Label;

/// The grown-ups' question before anything that leaves the game (an
/// outside page, a share, an e-mail): a sum written in words, answered on a
/// keypad of digits. A young child can neither read the words nor work the
/// sum out, and a guess is right about once in a hundred tries; a parent
/// answers in a few taps.
///
/// The keypad's items are named "gateDigit0" to "gateDigit9", "gateOK" and
/// "gateCancel" (for hosts' scripted taps). "gateOK" with the right number
/// passes; a wrong number, "gateCancel", the back key or the scene going
/// away refuses. Either way the gate closes and its owner hears the outcome
/// once. Modal as every `ModalOverlay`; its dump entry is
/// `screens.ParentalGate` with what it guards, the question, the digits
/// typed so far and the answer (for test drivers).
class ParentalGate : public ModalOverlay {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// One question: a sum in words, and its answer.
    struct Question {
        std::string words; ///< e.g. "What is fourteen plus nine?"
        int answer = 0;
    };
    /// The question drawn from `seed`: a number from eleven to nineteen plus
    /// one from three to nine, in words only.
    static Question makeQuestion(unsigned seed);
    /// Whether `typed` answers `question`: the number in digits, spaces
    /// around it allowed.
    static bool answers(const Question& question, const std::string& typed);

    /// Called once with true after the right answer, false otherwise.
    using Outcome = std::function<void(bool passed)>;
    /// Asks the question drawn from `seed` before `what` (named in trace
    /// lines and the dump). Null, with `outcome` never called, when another
    /// overlay is open or no scene runs: the caller then refuses.
    static ParentalGate* ask(const std::string& what, unsigned seed, Outcome outcome);

    /// The open gate, or null.
    static ParentalGate* current();

    const Question& question() const { return question_; }
    const std::string& typed() const { return typed_; }
    const std::string& what() const { return what_; }

protected:
    ParentalGate() = default;
    ~ParentalGate() override = default;
    using ModalOverlay::init;
    bool init(const std::string& what, unsigned seed, Outcome outcome);
    debug::Json describe() const override;

private:
    void type(int digit);
    void submit();
    void showTyped();

    std::string what_;
    Question question_;
    std::string typed_;
    Label* typedLabel_ = nullptr; // a child of the panel
};

} // namespace ze
