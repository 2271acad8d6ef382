/*
 * Runs actions side by side on one target. finished_ marks the entries already stopped and
 * running_ counts the others. Time arrives either through step(), which gives each unfinished
 * action the same dt and ends the spawn when running_ reaches 0, or through update(), which
 * rescales the progress for shorter actions. startWithTarget() must reset both before a new run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace ze {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Spawn: a null action in the list; no spawn made");
            return false;
        }
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    unsigned run = starts_;
    running_ = actions_.size();
    std::fill(finished_.begin(), finished_.end(), false);
    for (auto& a : actions_) {
        a->startWithTarget(target);
        // If starting an action restarted the spawn, the nested call has already gone through the
        // list; going on would start the rest twice.
        if (starts_ != run)
            return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) {
            // Marked before the call, so that a nested stop() skips this entry.
            finished_[i] = true;
            actions_[i]->stop();
        }
    running_ = 0;
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    if (!target_ || running_ == 0)
        return;
    unsigned run = starts_;
    elapsed_ += dt;
    // With durations 1 and 2, a first dt of 2.5 leaves 1.5 and 0.5, so the spawn hands on 0.5.
    float leftover = dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* a = actions_[i].get();
        a->step(dt);
        // A call-back may have stopped or restarted the spawn; finished_ and running_ then no
        // longer describe this run and must not be changed below.
        if (starts_ != run || !target_)
            return;
        if (a->isDone()) {
            // The spawn ends with its longest action: the smallest leftover.
            leftover = std::min(leftover, a->getLeftover());
            a->stop();
            finished_[i] = true;
            --running_;
        }
    }
    if (running_ == 0) {
        elapsed_ = duration_;
        done_ = true;
        leftover_ = leftover;
    }
}

void Spawn::update(float t) {
    if (!target_)
        return;
    unsigned run = starts_;
    double time = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* a = actions_[i].get();
        double d = a->getDuration();
        // Several actions may share the longest duration. They are not marked finished here, even
        // at t = 1, and are left for stop() to end.
        if (d >= duration_ && d > 0) {
            a->update(t); // the longest action follows t, overshoot included
        } else {
            // Shorter ones end once: an instant must not fire every frame.
            bool ends = time >= d;
            // In a 4 s spawn, a 1 s action gets 0.5 at t = 0.125. From t = 0.25 on it counts as
            // ended: it gets exactly 1, is stopped and sees no overshoot.
            a->update(ends ? 1.0f : static_cast<float>(time / d));
            if (starts_ != run || !target_)
                return;
            if (ends) {
                a->stop();
                finished_[i] = true;
                --running_;
            }
        }
        if (starts_ != run || !target_)
            return;
    }
}

} // namespace ze
