/*
 * Puts a sum between a guarded call and its effect. The first call to holds starts a worker that
 * asks; the worker posts the verdict to the render-thread queue, where the retry or the refusal
 * runs. Two flags in a shared State steer this: `asking` spans the time from the first call until
 * the verdict is handled, and `passing` is up only around the retry.
 */
#include "hosts/desktop/ParentalGate.h"

#include <SDL.h>
#include <array>
#include <cctype>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/desktop/ChildProcess.h"

namespace zb::desktop {

namespace {

// The index is the number itself, so kWords[14] is "fourteen". Questions use indexes 3 to 19.
const std::array<const char*, 20> kWords = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};

} // namespace

// The same seed gives the same question. Answers range from 11 + 3 = 14 to 19 + 9 = 28.
GateQuestion makeGateQuestion(unsigned seed) {
    std::mt19937 random(seed);
    int a = std::uniform_int_distribution<int>(11, 19)(random);
    int b = std::uniform_int_distribution<int>(3, 9)(random);
    return {std::string("For grown-ups: what is ") + kWords[a] + " plus " + kWords[b] +
                "? Type the answer in digits.",
            a + b};
}

bool answersGate(const GateQuestion& question, const std::string& typed) {
    std::size_t begin = typed.find_first_not_of(" \t\r\n");
    std::size_t end = typed.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return false;
    std::string digits = typed.substr(begin, end - begin + 1);
    // The length limit keeps stoi from overflowing. Leading zeros pass: "0023" still equals 23.
    if (digits.size() > 4)
        return false;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return std::stoi(digits) == question.answer;
}

void shareCancelled() {
    common::postNativeCallback("shareCancel");
}

ParentalGate::ParentalGate(Asker ask, unsigned seed) : ask_(std::move(ask)), random_(seed) {}

// `asking` falls when the posted verdict runs, not when the dialog closes. Once it is down the
// worker has nothing left but to return, so the join is short; after about a second the thread is
// detached.
ParentalGate::~ParentalGate() {
    if (!worker_.joinable())
        return;
    for (int i = 0; i < 100 && state_->asking.load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (state_->asking.load()) {
        ze::log("desktop: leaving while the parental gate is still open");
        worker_.detach();
    } else {
        worker_.join();
    }
}

bool ParentalGate::holds(const std::string& what, std::function<void()> retry,
                         std::function<void()> refused) {
    // Uses up the pass, so one right answer admits one call; a second guarded call inside the same
    // retry would be asked again.
    if (state_->passing) {
        state_->passing = false;
        return false;
    }
    if (state_->asking.exchange(true)) {
        ze::log("desktop: parental gate already open; %s refused", what.c_str());
        if (refused)
            refused();
        return true;
    }
    // A finished thread stays joinable, and assigning over a joinable std::thread terminates the
    // process.
    if (worker_.joinable())
        worker_.join(); // the previous question has ended
    GateQuestion question = makeGateQuestion(static_cast<unsigned>(random_()));
    // Everything is captured by value, State through its shared pointer, so a detached worker does
    // not touch the gate object.
    worker_ = std::thread([state = state_, ask = ask_, question, what, retry = std::move(retry),
                           refused = std::move(refused)] {
        std::optional<std::string> typed = ask(question);
        bool passed = typed && answersGate(question, *typed);
        ze::log("desktop: parental gate for %s %s", what.c_str(), passed ? "passed" : "refused");
        ze::RenderThreadQueue::shared().post([state, passed, retry, refused] {
            // Cleared before the retry or refusal runs, so either may open a new question.
            state->asking.store(false);
            if (passed) {
                state->passing = true;
                retry();
                // Lowers the flag even if the retry never called holds; otherwise the next guarded
                // call would slip through unasked.
                state->passing = false;
            } else if (refused) {
                refused();
            }
        });
    });
    return true;
}

std::optional<std::string> ParentalGate::askInDialog(const GateQuestion& question) {
    if (findProgram("zenity")) {
        ChildResult r = runProgram(
            {"zenity", "--entry", "--title=Zimbarelle: for grown-ups", "--text=" + question.text});
        // A closed entry box exits with a non-zero status and gives no answer. The message box is
        // used only when zenity did not start.
        if (r.started)
            return r.status == 0 ? std::optional<std::string>(r.output) : std::nullopt;
    }
    // Without zenity: four numbers in digits to choose from, the answer
    // among them at a place that changes with the question.
    std::size_t place = static_cast<std::size_t>(question.answer % 4);
    std::array<std::string, 4> labels;
    // Labels lie 3 apart. For 23 the place is 23 % 4 = 3, giving 14, 17, 20, 23; for 14 it is 2,
    // giving 8, 11, 14, 17.
    for (std::size_t i = 0; i < 4; ++i)
        labels[i] =
            std::to_string(question.answer + 3 * (static_cast<int>(i) - static_cast<int>(place)));
    SDL_MessageBoxButtonData buttons[5] = {};
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, "Cancel"};
    for (std::size_t i = 0; i < 4; ++i)
        buttons[i + 1] = {0, static_cast<int>(i), labels[i].c_str()};
    // Drops "Type the answer in digits.", as here the player presses a button.
    std::string text = question.text.substr(0, question.text.find(" Type"));
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = "Zimbarelle: for grown-ups";
    data.message = text.c_str();
    data.numbuttons = 5;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0)
        return std::nullopt;
    return labels[static_cast<std::size_t>(pressed)];
}

} // namespace zb::desktop
