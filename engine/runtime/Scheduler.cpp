/*
 * Runs one frame's updates and then its timers, and keeps both lists usable while call-backs
 * change them. Four lists own the entries; targets_ only points at a target's live update and
 * timers. While updating_ is set, additions go to newUpdates_ and newTimers_ and removals only set
 * `dead`; the end of update() merges the new entries and deletes the dead ones. A call-back
 * therefore never frees the function it is running in.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace ze {

namespace {
// Sums of frame times fall a hair short of the interval they should reach
// (1/60 s five times against 1/12 s); a microsecond of slack keeps a fixed
// step firing on the frame it should.
constexpr double kSlack = 1e-6;
} // namespace

// targets_ holds borrowed pointers, so each entry is deleted once, through the list that owns it.
Scheduler::~Scheduler() {
    for (Update* u : updates_)
        delete u;
    for (Update* u : newUpdates_)
        delete u;
    for (Timer* t : timers_)
        delete t;
    for (Timer* t : newTimers_)
        delete t;
}

// ---- updates ---------------------------------------------------------------

void Scheduler::insertUpdate(Update* u) {
    // Keeps updates_ sorted by priority, then order. With (0,1), (0,2), (5,3) in the list, a new
    // (0,4) goes in at index 2, after its equals and before the 5.
    auto at =
        std::upper_bound(updates_.begin(), updates_.end(), u, [](const Update* a, const Update* b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    updates_.insert(at, u);
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback fn) {
    if (!target || !fn) {
        log("Scheduler: scheduleUpdate needs a target and a function; ignored");
        return;
    }
    TargetEntry& entry = targets_[target];
    if (entry.update)
        removeUpdate(entry.update);
    auto* u = new Update{target, priority, ++nextOrder_, std::move(fn), paused};
    entry.update = u;
    // Inserting by priority during the loop in update() could shift the running entry to a later
    // index, and it would be called twice in one frame.
    if (updating_)
        newUpdates_.push_back(u);
    else
        insertUpdate(u);
}

void Scheduler::removeUpdate(Update* u) {
    u->dead = true;
    garbage_ = true;
    auto it = targets_.find(u->target);
    if (it != targets_.end() && it->second.update == u) {
        it->second.update = nullptr;
        if (it->second.timers.empty())
            targets_.erase(it);
    }
    if (!updating_)
        collectGarbage();
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.update)
        removeUpdate(it->second.update);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update;
}

// ---- timers ----------------------------------------------------------------

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !fn) {
        log("Scheduler: schedule '%s' needs a target and a function; ignored", key.c_str());
        return;
    }
    if (interval < 0 || delay < 0)
        log("Scheduler: schedule '%s' with a negative interval or delay; taken as 0", key.c_str());
    double iv = interval > 0 ? interval : 0;
    TargetEntry& entry = targets_[target];
    for (Timer* t : entry.timers)
        if (t->key == key) {
            // The call-back, repeat count, delay and elapsed time stay as they were. A timer past
            // its delay with 0.4 s elapsed, changed from 1 s to 0.25 s, is due on the next frame
            // it is not paused.
            t->interval = iv;
            return;
        }
    double dl = delay > 0 ? delay : 0;
    auto* t = new Timer{target, key, std::move(fn), iv, dl, 0, repeat, 0, dl > 0, paused};
    entry.timers.push_back(t);
    if (updating_)
        newTimers_.push_back(t);
    else
        timers_.push_back(t);
}

void Scheduler::removeTimer(Timer* t) {
    if (t->dead)
        return;
    t->dead = true;
    garbage_ = true;
    auto it = targets_.find(t->target);
    if (it != targets_.end()) {
        // Unlinking at once makes isScheduled() false and frees the key for schedule(), although
        // the Timer itself may live until the frame ends.
        std::erase(it->second.timers, t);
        if (it->second.timers.empty() && !it->second.update)
            targets_.erase(it);
    }
    if (!updating_)
        collectGarbage();
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    for (Timer* t : it->second.timers)
        if (t->key == key) {
            // removeTimer() erases from the vector this loop walks and may erase the map entry
            // too, so the function must return right after it.
            removeTimer(t);
            return;
        }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return false;
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const Timer* t) { return t->key == key; });
}

// ---- targets ---------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    // Mark everything first, then drop the entry once: the helpers would
    // erase it under our feet.
    TargetEntry entry = std::move(it->second);
    targets_.erase(it);
    if (entry.update) {
        entry.update->dead = true;
        garbage_ = true;
    }
    for (Timer* t : entry.timers) {
        t->dead = true;
        garbage_ = true;
    }
    if (!updating_)
        collectGarbage();
}

void Scheduler::unscheduleAll() {
    // Saved so that a call from inside a frame leaves updating_ set and the deletion to the end of
    // update().
    bool wasUpdating = updating_;
    updating_ = true; // defer the collection to the end
    for (auto* list : {&updates_, &newUpdates_})
        for (Update* u : *list)
            if (!u->dead && u->priority != kPrioritySystem)
                removeUpdate(u);
    // Timers carry no priority, so they all go, even those of a target whose update stays at
    // kPrioritySystem.
    for (auto* list : {&timers_, &newTimers_})
        for (Timer* t : *list)
            removeTimer(t);
    updating_ = wasUpdating;
    if (!updating_)
        collectGarbage();
}

void Scheduler::pauseTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    // Elapsed time is kept: a timer paused 0.3 s into a 1 s interval needs another 0.7 s after
    // resumeTarget(). Within a frame the flag also stops entries the loops have not reached yet.
    if (it->second.update)
        it->second.update->paused = true;
    for (Timer* t : it->second.timers)
        t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return;
    if (it->second.update)
        it->second.update->paused = false;
    for (Timer* t : it->second.timers)
        t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end())
        return false;
    // The update's flag decides, or the first timer's when there is no update. Entries scheduled
    // with different `paused` arguments can disagree, and the others are not consulted.
    if (it->second.update)
        return it->second.update->paused;
    return !it->second.timers.empty() && it->second.timers.front()->paused;
}

// ---- the frame -------------------------------------------------------------

void Scheduler::fire(Timer& t, double dt) {
    // With repeat 2, `fired` reaches 3 on the third call, 3 > 2 removes the timer, and it has
    // fired three times in all.
    ++t.fired;
    // The last firing unschedules before the call, so the call may schedule
    // the same key anew (a timer that re-arms itself).
    if (t.repeat != kRepeatForever && t.fired > t.repeat)
        removeTimer(&t);
    // The timer may already be dead here, but update() has updating_ set, so it and its function
    // outlive the call.
    t.fn(static_cast<float>(dt));
}

void Scheduler::update(float dt) {
    double step = static_cast<double>(dt) * timeScale_;
    updating_ = true;

    // New entries are appended to newUpdates_/newTimers_ during the loops and
    // entries are only marked dead, so indexes stay valid.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update* u = updates_[i];
        if (!u->dead && !u->paused)
            u->fn(static_cast<float>(step));
    }

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->paused)
            continue;
        t->elapsed += step;
        if (t->useDelay) {
            if (t->elapsed + kSlack < t->delay)
                continue;
            // With delay 0.5, interval 1 and frames of 0.3 s, the second frame reaches 0.6: the
            // call-back gets 0.6 and 0.1 is kept towards the first interval.
            double since = t->elapsed;
            t->elapsed -= t->delay;
            t->useDelay = false;
            if (t->interval > 0)
                t->elapsed = std::fmod(std::max(0.0, t->elapsed), t->interval);
            else
                t->elapsed = 0;
            fire(*t, since);
        } else if (t->interval == 0 || t->elapsed + kSlack >= t->interval) {
            // With interval 0.5 and one frame of 1.2 s, the call-back gets 1.2 and fmod(0.7, 0.5)
            // keeps 0.2, so the next firing is due 0.3 s later. kSlack lets a timer fire slightly
            // early; max() then stops the remainder from going negative.
            double since = t->elapsed;
            // At most one firing per frame; keep the phase of the grid.
            if (t->interval > 0)
                t->elapsed = std::fmod(std::max(0.0, t->elapsed - t->interval), t->interval);
            else
                t->elapsed = 0;
            fire(*t, since);
        }
    }

    // Must be cleared before collectGarbage(), which returns at once while it is set.
    updating_ = false;
    for (Update* u : newUpdates_) {
        // An entry added and removed within the same frame is deleted here, since collectGarbage()
        // looks only at updates_ and timers_.
        if (u->dead)
            delete u;
        else
            insertUpdate(u);
    }
    newUpdates_.clear();
    for (Timer* t : newTimers_) {
        if (t->dead)
            delete t;
        else
            timers_.push_back(t);
    }
    newTimers_.clear();
    collectGarbage();
}

void Scheduler::collectGarbage() {
    if (!garbage_ || updating_)
        return;
    garbage_ = false;
    std::erase_if(updates_, [](Update* u) {
        if (!u->dead)
            return false;
        delete u;
        return true;
    });
    std::erase_if(timers_, [](Timer* t) {
        if (!t->dead)
            return false;
        delete t;
        return true;
    });
}

} // namespace ze
