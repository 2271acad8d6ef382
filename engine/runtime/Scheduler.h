#pragma once
// Per-frame updates and timed call-backs, driven by the director's frame loop.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace ze {

/// Runs per-frame updates and timers (call-backs at an interval or once after
/// a delay) for targets.
///
/// A target is any object identified by its address; the scheduler does not
/// own or retain it, so a target unschedules itself before it dies (`Node`
/// does this in its destructor and in `cleanup()`). Everything may be
/// scheduled or unscheduled from inside a call-back: additions run from the
/// next frame on, removals take effect at once.
///
/// Timers fire at most once per frame. A frame longer than the interval fires
/// the timer once and keeps the remainder modulo the interval, so the timer
/// stays on its grid (no drift) and never bursts to catch up. The `dt` passed
/// is the time accounted since the previous firing's grid point (the whole
/// long frame, or usually one interval). Each firing counts as one repeat.
class Scheduler {
public:
    /// A per-frame or timer call-back; `dt` in seconds.
    using Callback = std::function<void(float dt)>;

    /// Priority of the action manager's update: before every other update.
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();
    /// Timer repeat count meaning "without end".
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Advances every unpaused update and timer by `dt` seconds: updates in
    /// priority order (lower first; equal priorities in scheduling order),
    /// then timers in scheduling order.
    void update(float dt);

    /// Calls `fn(dt)` every frame for `target`. A target has at most one
    /// update; scheduling it again replaces the call-back and priority.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback fn);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    /// Calls `fn(dt)` for `target` every `interval` seconds (0: every frame),
    /// `repeat` more times after the first (kRepeatForever: without end), the
    /// first time after `delay` seconds (0: after `interval`). When `target`
    /// already has a timer named `key`, only its interval changes.
    void schedule(const void* target, const std::string& key, Callback fn, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// Removes the update and every timer of `target`.
    void unscheduleAllForTarget(const void* target);
    /// Removes every update and timer except those at kPrioritySystem.
    void unscheduleAll();

    /// Stops and restarts the clock of `target`'s update and timers. The
    /// state is remembered for targets that have nothing scheduled yet only
    /// through the `paused` argument of the schedule calls.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Multiplies every `dt` (1 = real time). Must be > 0.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

private:
    struct Update {
        const void* target;
        int priority;
        std::uint64_t order;
        Callback fn;
        bool paused;
        bool dead = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback fn;
        double interval;
        double delay;
        double elapsed = 0;
        unsigned repeat;
        unsigned fired = 0;
        bool useDelay;
        bool paused;
        bool dead = false;
    };
    struct TargetEntry {
        Update* update = nullptr;
        std::vector<Timer*> timers;
    };

    void insertUpdate(Update* u);
    void removeUpdate(Update* u);
    void removeTimer(Timer* t);
    void fire(Timer& t, double dt);
    void collectGarbage();

    // Owned; entries die only in collectGarbage() so that a call-back can
    // unschedule itself (or anything else) while the lists are being walked.
    std::vector<Update*> updates_;
    std::vector<Timer*> timers_;
    std::vector<Update*> newUpdates_;
    std::vector<Timer*> newTimers_;
    std::unordered_map<const void*, TargetEntry> targets_;
    std::uint64_t nextOrder_ = 0;
    float timeScale_ = 1;
    bool updating_ = false;
    bool garbage_ = false;
};

} // namespace ze
