/*
 * Asks a sum spelled out in words on a modal panel and reports whether the digits tapped on its
 * keypad match the answer. `ask` builds the gate through `init`, which draws the question from the
 * seed and wires the keys to `type`, `submit` and `dismiss`. Digits gather in `typed_`, which
 * `submit` checks. Submitting and dismissing both end in the base's `close`, and the function
 * handed to `initOverlay` turns that choice into the owner's pass or refusal.
 */
#include "engine/dialogs/ParentalGate.h"

#include <array>
#include <cctype>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"

namespace ze {

namespace {

const std::array<const char*, 20> kWords = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};

// The answers have two digits: a third is not taken.
constexpr std::size_t kMostDigits = 2;
constexpr Size kGatePanel{560, 620};
constexpr Size kKey{130, 76};
constexpr Color3B kGateInk{60, 40, 90};
constexpr Color3B kDigitFill{120, 80, 200};
constexpr Color3B kCancelFill{130, 130, 150};
constexpr Color3B kOkFill{40, 150, 90};

} // namespace

// The sum runs from 14 (11 + 3) to 28 (19 + 9), so the answer always fits `kMostDigits`. Both
// numbers index `kWords`, so neither range may go past 19.
ParentalGate::Question ParentalGate::makeQuestion(unsigned seed) {
    std::mt19937 random(seed);
    int a = std::uniform_int_distribution<int>(11, 19)(random);
    int b = std::uniform_int_distribution<int>(3, 9)(random);
    return {std::string("What is ") + kWords[a] + " plus " + kWords[b] + "?", a + b};
}

bool ParentalGate::answers(const Question& question, const std::string& typed) {
    std::size_t begin = typed.find_first_not_of(" \t\r\n");
    std::size_t end = typed.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return false;
    std::string digits = typed.substr(begin, end - begin + 1);
    // Bounding the length before `stoi` keeps it from throwing on overflow, and the digit check
    // below rules out signs and letters. Leading zeros pass: "0023" equals 23.
    if (digits.size() > 4)
        return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return std::stoi(digits) == question.answer;
}

ParentalGate* ParentalGate::ask(const std::string& what, unsigned seed, Outcome outcome) {
    if (!canOpen("ParentalGate"))
        return nullptr;
    // This reference holds the gate while it opens; afterwards the scene it was added to keeps it
    // alive, not the returned pointer.
    RefPtr<ParentalGate> gate(makeAutoreleased<ParentalGate>(what, seed, std::move(outcome)));
    if (!gate || !gate->open())
        return nullptr;
    return gate.get();
}

ParentalGate* ParentalGate::current() {
    return dynamic_cast<ParentalGate*>(ModalOverlay::current());
}

bool ParentalGate::init(const std::string& what, unsigned seed, Outcome outcome) {
    what_ = what;
    question_ = makeQuestion(seed);
    auto done = [this, outcome = std::move(outcome)](int choice) {
        // Only 1, sent by `submit` for a right answer, passes; 0 for a wrong one and `kDismissed`
        // (-1) both refuse.
        bool passed = choice == 1;
        log("ParentalGate: %s %s", what_.c_str(), passed ? "passed" : "refused");
        if (outcome)
            outcome(passed);
    };
    if (!initOverlay("ParentalGate", kGatePanel, std::move(done)))
        return false;
    float mid = kGatePanel.width / 2;
    addText("For grown-ups", 34, {mid, kGatePanel.height - 50}, kGateInk);
    addText(question_.words, 30, {mid, kGatePanel.height - 110}, kGateInk);
    typedLabel_ = addText("", 44, {mid, kGatePanel.height - 175}, kGateInk);
    showTyped();
    // 1 2 3 / 4 5 6 / 7 8 9 / cancel 0 OK, as a phone's keypad.
    float column[3] = {mid - 150, mid, mid + 150};
    // Row centres go from 370 down to 85, leaving 19 points between keys 76 high. Digit 5 gets row
    // 1 and column 1, so it sits at (280, 275).
    auto row = [](int r) { return 370.0f - 95.0f * static_cast<float>(r); };
    for (int digit = 1; digit <= 9; ++digit) {
        int r = (digit - 1) / 3;
        addButton(std::to_string(digit), "gateDigit" + std::to_string(digit),
                  {column[(digit - 1) % 3], row(r)}, kKey, kDigitFill,
                  [this, digit] { type(digit); });
    }
    addButton("Cancel", "gateCancel", {column[0], row(3)}, kKey, kCancelFill,
              [this] { dismiss(); });
    addButton("0", "gateDigit0", {column[1], row(3)}, kKey, kDigitFill, [this] { type(0); });
    addButton("OK", "gateOK", {column[2], row(3)}, kKey, kOkFill, [this] { submit(); });
    return true;
}

void ParentalGate::type(int digit) {
    if (typed_.size() >= kMostDigits)
        return;
    typed_ += static_cast<char>('0' + digit);
    showTyped();
}

// A wrong or missing number closes the gate too, so there is no second try.
void ParentalGate::submit() {
    close(answers(question_, typed_) ? 1 : 0);
}

void ParentalGate::showTyped() {
    if (!typedLabel_)
        return;
    std::string shown;
    // Places not yet typed show as underscores: a lone 2 gives "2 _".
    for (std::size_t i = 0; i < kMostDigits; ++i) {
        if (i)
            shown += ' ';
        shown += i < typed_.size() ? typed_[i] : '_';
    }
    typedLabel_->setString(shown);
}

debug::Json ParentalGate::describe() const {
    debug::Json j = ModalOverlay::describe();
    j["what"] = what_;
    j["question"] = question_.words;
    j["typed"] = typed_;
    j["answer"] = question_.answer;
    return j;
}

} // namespace ze
