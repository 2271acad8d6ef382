/*
 * Turns raw finger events into Touch objects and routes them to handlers by priority. The
 * handleTouches calls run collect(), which matches ids against active_ and fills scratch_, then
 * dispatch(), which offers each touch to the targeted handlers and passes what was not swallowed
 * to the standard ones. A targeted handler that accepts a touch's start has it in `claimed` and
 * hears its later phases. While dispatching_ is above zero, additions wait in pending_ and
 * removals only mark entries dead; the outermost dispatch applies both at its end.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/TouchHandler.h"

namespace ze {

TouchDispatcher::~TouchDispatcher() {
    for (Entry* e : entries_)
        delete e;
    for (Entry* e : pending_)
        delete e;
}

// ---- registration ----------------------------------------------------------

TouchDispatcher::Entry* TouchDispatcher::find(const TouchHandler* handler) const {
    // pending_ is searched too, so a handler added during a dispatch counts as registered at once,
    // though it hears nothing until that dispatch has ended.
    for (auto* list : {&entries_, &pending_})
        for (Entry* e : *list)
            if (e->handler == handler && !e->dead)
                return e;
    return nullptr;
}

void TouchDispatcher::insert(Entry* e) {
    // Lower priorities come first; equal ones keep their registration order, because `order` grows
    // with every new entry.
    auto at =
        std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry* a, const Entry* b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
    entries_.insert(at, e);
}

void TouchDispatcher::addStandardHandler(TouchHandler* handler, int priority) {
    if (!handler) {
        log("TouchDispatcher: null handler ignored");
        return;
    }
    // Dropping the old entry first keeps at most one live entry per handler. Its claims go with
    // it, so a re-added handler starts with none.
    removeHandler(handler);
    auto* e = new Entry{handler, priority, ++nextOrder_, false, false, false, {}};
    if (dispatching_)
        pending_.push_back(e);
    else
        insert(e);
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler) {
        log("TouchDispatcher: null handler ignored");
        return;
    }
    removeHandler(handler);
    // After the order number come targeted, swallows, dead and an empty claim list.
    auto* e = new Entry{handler, priority, ++nextOrder_, true, swallows, false, {}};
    if (dispatching_)
        pending_.push_back(e);
    else
        insert(e);
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    bool found = false;
    for (auto* list : {&entries_, &pending_})
        for (Entry* e : *list)
            if (e->handler == handler && !e->dead) {
                // dispatch() may be inside this entry's handler, so the memory must stay for now;
                // the flag alone stops further calls.
                e->dead = true;
                found = true;
            }
    if (found && !dispatching_)
        applyPending();
}

void TouchDispatcher::removeAllHandlers() {
    for (auto* list : {&entries_, &pending_})
        for (Entry* e : *list)
            e->dead = true;
    if (!dispatching_)
        applyPending();
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    Entry* old = find(handler);
    if (!old || old->priority == priority)
        return;
    // A new entry (last among its new equals) that keeps the claimed touches.
    auto* e = new Entry{handler, priority, ++nextOrder_, old->targeted, old->swallows, false, {}};
    // Without the copy the handler would miss the moves and the end of fingers it has already
    // accepted.
    e->claimed = old->claimed;
    old->dead = true;
    if (dispatching_) {
        pending_.push_back(e);
    } else {
        // This deletes `old`, so everything needed from it has to be copied before.
        applyPending();
        insert(e);
    }
}

bool TouchDispatcher::hasHandler(const TouchHandler* handler) const {
    return find(handler) != nullptr;
}

void TouchDispatcher::applyPending() {
    // Deletes entries and shifts indexes, so it may run only while no dispatch is walking
    // entries_.
    std::erase_if(entries_, [](Entry* e) {
        if (!e->dead)
            return false;
        delete e;
        return true;
    });
    std::vector<Entry*> pending;
    pending.swap(pending_);
    for (Entry* e : pending) {
        if (e->dead)
            delete e;
        else
            insert(e);
    }
}

// ---- dispatch --------------------------------------------------------------

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<Touch*>& touches) {
    if (touches.empty())
        return;
    // collect() still tracks fingers while dispatch is disabled. One that goes down in that time
    // is claimed by nobody, so after re-enabling its moves reach standard handlers only.
    if (!enabled_) {
        // Dropped, but an ending touch must not stay claimed: its address may
        // come back as a new touch.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            for (Entry* e : entries_)
                std::erase_if(e->claimed, [&](Touch* t) {
                    return std::find(touches.begin(), touches.end(), t) != touches.end();
                });
        return;
    }
    ++dispatching_;
    Event event;
    // A nested dispatch (a handler feeding touches) gets its own list.
    std::vector<Touch*> nested;
    std::vector<Touch*>& remaining = dispatching_ == 1 ? remaining_ : nested;
    remaining.clear();

    // One-by-one handlers, touch by touch. entries_ does not change during a
    // dispatch: additions wait in pending_, removals only mark entries dead.
    for (Touch* touch : touches) {
        // Say A at priority 0 claims without swallowing and B at 1 claims and swallows. A new
        // touch reaches A and B and stops there: a targeted C at 2 and the standard handlers do
        // not get it.
        bool swallowed = false;
        for (std::size_t i = 0; i < entries_.size() && !swallowed; ++i) {
            Entry* e = entries_[i];
            if (!e->targeted || e->dead)
                continue;
            if (phase == TouchPhase::Began) {
                bool claimed = e->handler->onTouchBegan(touch, &event);
                // A handler removed during its own call gets no claim, but if it accepted and
                // swallows, the touch still goes no further.
                if (claimed && !e->dead)
                    e->claimed.push_back(touch);
                swallowed = claimed && e->swallows;
                continue;
            }
            auto it = std::find(e->claimed.begin(), e->claimed.end(), touch);
            if (it == e->claimed.end())
                continue;
            // The claim is dropped before the call, while the iterator is still valid: a nested
            // dispatch from the handler could change the list.
            if (phase != TouchPhase::Moved)
                e->claimed.erase(it);
            switch (phase) {
            case TouchPhase::Moved:
                e->handler->onTouchMoved(touch, &event);
                break;
            case TouchPhase::Ended:
                e->handler->onTouchEnded(touch, &event);
                break;
            case TouchPhase::Cancelled:
                e->handler->onTouchCancelled(touch, &event);
                break;
            case TouchPhase::Began:
                break;
            }
            swallowed = e->swallows;
        }
        if (!swallowed)
            remaining.push_back(touch);
    }

    // All-at-once handlers get what was not swallowed.
    for (std::size_t i = 0; i < entries_.size() && !remaining.empty(); ++i) {
        Entry* e = entries_[i];
        if (e->targeted || e->dead)
            continue;
        switch (phase) {
        case TouchPhase::Began:
            e->handler->onTouchesBegan(remaining, &event);
            break;
        case TouchPhase::Moved:
            e->handler->onTouchesMoved(remaining, &event);
            break;
        case TouchPhase::Ended:
            e->handler->onTouchesEnded(remaining, &event);
            break;
        case TouchPhase::Cancelled:
            e->handler->onTouchesCancelled(remaining, &event);
            break;
        }
    }

    if (--dispatching_ == 0)
        applyPending();
}

// ---- raw input -------------------------------------------------------------

void TouchDispatcher::collect(int n, const int* ids, const float* xs, const float* ys,
                              TouchPhase phase) {
    // Indexed by the numeric value of the phase, so the order must match TouchPhase.
    static const char* const names[] = {"began", "moved", "ended", "cancelled"};
    scratch_.clear();
    for (int i = 0; i < n; ++i) {
        Vec2 point{xs[i], ys[i]};
        auto it = active_.find(ids[i]);
        if (phase == TouchPhase::Began) {
            if (it != active_.end()) {
                log("TouchDispatcher: touch %d began while already down; ignored", ids[i]);
                continue;
            }
            auto touch = RefPtr<Touch>::adopt(new Touch(ids[i], point));
            // The pointer is read before the move below hands the touch to active_; scratch_ owns
            // nothing.
            scratch_.push_back(touch.get());
            active_.emplace(ids[i], std::move(touch));
            continue;
        }
        if (it == active_.end()) {
            log("TouchDispatcher: touch %d %s but is not down; ignored", ids[i],
                names[static_cast<int>(phase)]);
            continue;
        }
        // Done before the dispatch, so handlers see the new point and getDelta() gives the step
        // from the last one.
        it->second->setTouchInfo(point);
        scratch_.push_back(it->second.get());
        if (phase != TouchPhase::Moved) {
            // Kept alive until the handlers have seen the end.
            ending_.push_back(std::move(it->second));
            // Frees the id at once: the same id again in this batch is logged as not down, and a
            // later start makes a new Touch.
            active_.erase(it);
        }
    }
}

void TouchDispatcher::handleTouchesBegin(int n, const int* ids, const float* xs, const float* ys) {
    // The running dispatch() may be iterating scratch_ by reference, and collect() would clear it
    // underneath, so raw input from inside a handler is refused.
    if (dispatching_) {
        log("TouchDispatcher: raw touches during a dispatch ignored");
        return;
    }
    collect(n, ids, xs, ys, TouchPhase::Began);
    dispatch(TouchPhase::Began, scratch_);
}

void TouchDispatcher::handleTouchesMove(int n, const int* ids, const float* xs, const float* ys) {
    if (dispatching_) {
        log("TouchDispatcher: raw touches during a dispatch ignored");
        return;
    }
    collect(n, ids, xs, ys, TouchPhase::Moved);
    dispatch(TouchPhase::Moved, scratch_);
}

void TouchDispatcher::handleTouchesEnd(int n, const int* ids, const float* xs, const float* ys) {
    if (dispatching_) {
        log("TouchDispatcher: raw touches during a dispatch ignored");
        return;
    }
    collect(n, ids, xs, ys, TouchPhase::Ended);
    dispatch(TouchPhase::Ended, scratch_);
    // Releases the ended touches; unless a handler retained them they die here, and the pointers
    // left in scratch_ must not be used before the next collect() clears them.
    ending_.clear();
}

void TouchDispatcher::handleTouchesCancel(int n, const int* ids, const float* xs, const float* ys) {
    if (dispatching_) {
        log("TouchDispatcher: raw touches during a dispatch ignored");
        return;
    }
    collect(n, ids, xs, ys, TouchPhase::Cancelled);
    dispatch(TouchPhase::Cancelled, scratch_);
    ending_.clear();
}

void TouchDispatcher::cancelAllTouches() {
    if (dispatching_) {
        log("TouchDispatcher: cancelAllTouches during a dispatch ignored");
        return;
    }
    // No new points arrive here, so handlers see each touch at its last known position. ending_
    // takes over ownership and keeps the touches alive through the dispatch after active_ is
    // emptied.
    scratch_.clear();
    for (auto& [id, touch] : active_) {
        scratch_.push_back(touch.get());
        ending_.push_back(std::move(touch));
    }
    active_.clear();
    // Cancel in id order so that runs repeat exactly.
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Touch* a, const Touch* b) { return a->getId() < b->getId(); });
    dispatch(TouchPhase::Cancelled, scratch_);
    ending_.clear();
}

} // namespace ze
