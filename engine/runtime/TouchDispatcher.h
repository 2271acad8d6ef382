#pragma once
// Turns the host's raw touches into calls on touch handlers.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Touch.h"

namespace ze {

class TouchHandler;

/// Priority of menus: they see touches before the game's layers.
constexpr int kMenuTouchPriority = -128;

/// The phases of a touch.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Dispatches touches to handlers, owned by the director.
///
/// One-by-one ("targeted") handlers come first, ordered by priority (lower
/// number first; equal priorities in the order they were added). For each
/// touch of a began phase they are asked in turn; one that returns true
/// claims the touch and receives its moves and its end or cancel; when it
/// swallows, handlers after it never see that touch. All-at-once
/// ("standard") handlers then receive, in priority order, the touches of the
/// phase that were not swallowed (nothing when none are left).
///
/// Handlers are not owned. Adding or removing handlers, or changing their
/// priority, during a dispatch is safe: a removed handler gets no further
/// calls at once, additions and changes apply when the dispatch ends.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registers an all-at-once handler. A handler is registered once; adding
    /// it again replaces its registration.
    void addStandardHandler(TouchHandler* handler, int priority);
    /// Registers a one-by-one handler; `swallows`: claimed touches go no further.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    /// Unregisters `handler` (no-op when it is not registered).
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    /// Moves a handler to another priority (last among its new equals).
    void setPriority(TouchHandler* handler, int priority);
    bool hasHandler(const TouchHandler* handler) const;

    /// When off, touches are dropped (transitions switch it off). On by default.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    /// Raw input from the host: `n` touches with ids and view points (frame
    /// pixels, origin top left). A began for an id that is already down, or a
    /// move, end or cancel for an id that is not, is dropped with a trace line.
    void handleTouchesBegin(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesMove(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesEnd(int n, const int* ids, const float* xs, const float* ys);
    void handleTouchesCancel(int n, const int* ids, const float* xs, const float* ys);

    /// Dispatches `touches` in `phase` (the raw input calls end here).
    void dispatch(TouchPhase phase, const std::vector<Touch*>& touches);

    /// Cancels every active touch (delivering the cancel) and forgets them.
    void cancelAllTouches();
    /// Number of touches currently down.
    std::size_t getActiveTouchCount() const { return active_.size(); }

private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        std::uint64_t order;
        bool targeted;
        bool swallows;
        bool dead = false;
        std::vector<Touch*> claimed; // not retained: the dispatcher's touches
    };

    Entry* find(const TouchHandler* handler) const;
    void insert(Entry* e);
    void applyPending();
    void collect(int n, const int* ids, const float* xs, const float* ys, TouchPhase phase);

    std::vector<Entry*> entries_; // owned, sorted by (priority, order)
    std::vector<Entry*> pending_; // added or re-prioritised during dispatch
    std::unordered_map<int, RefPtr<Touch>> active_;
    std::vector<Touch*> scratch_;
    std::vector<Touch*> remaining_;
    std::vector<RefPtr<Touch>> ending_;
    std::uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace ze
