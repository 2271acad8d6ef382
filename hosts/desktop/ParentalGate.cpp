/*
 * Runs one question at a time: the rendering thread shows a notice and starts a worker, the worker
 * blocks in the asker, and a task posted back to the rendering thread removes the notice and calls
 * one callback. The shared flag `asking_` spans that whole round, from `ask` until the posted
 * task.
 */
#include "hosts/desktop/ParentalGate.h"

#include <chrono>

#include "engine/base/Log.h"
#include "engine/dialogs/ConfirmDialog.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/desktop/ChildProcess.h"

namespace zb::desktop {

ParentalGate::ParentalGate(Asker ask, unsigned seed) : ask_(std::move(ask)), random_(seed) {}

ParentalGate::~ParentalGate() {
    if (!worker_.joinable())
        return;
    // At most 100 waits of 10 ms, so about one second.
    for (int i = 0; i < 100 && asking_->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (asking_->load()) {
        ze::log("desktop: leaving while the parental gate is still open");
        // Destroying a thread that is still joinable would terminate the process, so it is
        // detached or joined on either path.
        worker_.detach();
    } else {
        worker_.join();
    }
}

void ParentalGate::ask(const std::string& what, std::function<void()> pass,
                       std::function<void()> refuse) {
    // `exchange` tests and sets the flag in one step; an old value of true means a question is
    // open.
    if (asking_->exchange(true)) {
        ze::log("desktop: parental gate already open; %s refused", what.c_str());
        if (refuse)
            refuse();
        return;
    }
    if (worker_.joinable())
        worker_.join(); // the previous question has ended
    // The game waits behind a notice; no scene (a test) means nothing to block.
    // Kept (retained here, released in the answer's task) on the rendering
    // thread only; the worker passes the bare pointer along.
    ze::ConfirmDialog* notice =
        ze::ConfirmDialog::show("A grown-up is answering\na question in another window.", {}, {});
    if (notice)
        notice->retain();
    ze::ParentalGate::Question question =
        ze::ParentalGate::makeQuestion(static_cast<unsigned>(random_()));
    // Captures copies and the shared flag instead of `this`, so a detached worker never touches a
    // destroyed gate.
    worker_ = std::thread([asking = asking_, ask = ask_, question, what, pass = std::move(pass),
                           refuse = std::move(refuse), notice] {
        std::optional<std::string> typed = ask(question);
        bool passed = typed && ze::ParentalGate::answers(question, *typed);
        ze::log("desktop: parental gate for %s %s", what.c_str(), passed ? "passed" : "refused");
        ze::RenderThreadQueue::shared().post([asking, passed, pass, refuse, notice] {
            if (notice) {
                notice->dismiss();
                notice->release();
            }
            // Cleared before the callbacks, so that either of them may call `ask` again without
            // being refused.
            asking->store(false);
            if (passed)
                pass();
            else if (refuse)
                refuse();
        });
    });
}

std::optional<std::string> ParentalGate::askInZenity(const ze::ParentalGate::Question& question) {
    ChildResult r =
        runProgram({"zenity", "--entry", "--title=Zimbarelle: for grown-ups",
                    "--text=For grown-ups: " + question.words + " Type the answer in digits."});
    // zenity exits with a non-zero status when the box is cancelled or closed, which the worker
    // counts as a refusal.
    if (!r.started || r.status != 0)
        return std::nullopt;
    return r.output;
}

} // namespace zb::desktop
