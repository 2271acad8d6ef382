/*
 * Plays a list of actions through a cursor: current_ is the active entry, currentStarted_ tells
 * whether it has been started, and currentStart_ is the summed duration of those before it. Time
 * arrives either through step(), which hands seconds along, or through update(), which turns
 * progress into a moment. Both move the cursor forward only, so startWithTarget() must rewind it
 * before a new run.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/Log.h"

namespace ze {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("Sequence: a null action in the list; no sequence made");
            return false;
        }
        actions_.emplace_back(a);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Entries before the cursor were stopped as they were passed and later ones have not been
    // started, so only the current one needs stopping.
    if (current_ < actions_.size() && currentStarted_)
        actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    Node* target = target_;
    if (!target)
        return;
    unsigned run = starts_;
    elapsed_ += dt;
    float remaining = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            // Started only when reached, so that it reads the node's state as the previous action
            // left it.
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        a->step(remaining);
        // A call-back may have stopped (or restarted) this sequence.
        if (starts_ != run || !target_)
            return;
        if (!a->isDone())
            return;
        // The next action starts in this same frame with what is left.
        remaining = a->getLeftover();
        a->stop();
        currentStart_ += a->getDuration();
        currentStarted_ = false;
        ++current_;
    }
    // An empty list gets here at once, with the whole dt left over.
    elapsed_ = duration_;
    done_ = true;
    leftover_ = remaining;
}

void Sequence::update(float t) {
    Node* target = target_;
    if (!target)
        return;
    unsigned run = starts_;
    double time = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        double d = a->getDuration();
        bool last = current_ + 1 == actions_.size();
        // With durations 1 and 2, t = 0.5 means 1.5 s: the first action is ended and the second
        // gets (1.5 - 1) / 2 = 0.25. A last action with a duration stays current here even at t =
        // 1.
        if ((last && d > 0) || time < currentStart_ + d) {
            if (d <= 0)
                return; // an instant not reached yet
            double local = (time - currentStart_) / d;
            if (!last && local > 1)
                local = 1;
            // Progress that falls back before the current action holds it at 0; earlier actions
            // are not reopened.
            a->update(static_cast<float>(local < 0 ? 0 : local));
            return;
        }
        a->update(1);
        if (starts_ != run || !target_)
            return;
        a->stop();
        currentStart_ += d;
        currentStarted_ = false;
        ++current_;
    }
}

} // namespace ze
