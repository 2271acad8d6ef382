#pragma once
// The wall clock the game reads, replaceable by a fixed-step clock.

#include <cstdint>
#include <memory>

namespace ze {

/// Seconds and microseconds, as the operating system's wall clock gives them.
struct TimeValue {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0; ///< 0..999,999

    /// Milliseconds since the epoch: seconds x 1000 + microseconds / 1000.
    std::int64_t milliseconds() const { return seconds * 1000 + microseconds / 1000; }
};

/// A source of wall-clock time.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current time.
    virtual TimeValue now() const = 0;
};

/// The system's wall clock.
class SystemClock final : public Clock {
public:
    TimeValue now() const override;
};

/// A clock that moves only when told: hosts and tests advance it by a fixed
/// step per frame so that runs repeat exactly.
class ManualClock final : public Clock {
public:
    /// Starts at `start` (a fixed, arbitrary instant by default).
    explicit ManualClock(TimeValue start = {1'700'000'000, 0}) : now_(start) {}
    TimeValue now() const override { return now_; }
    /// Moves the clock forward by `seconds` (rounded to whole microseconds).
    void advance(double seconds);

private:
    TimeValue now_;
};

namespace clock {
/// The clock in force (the system clock unless replaced).
const Clock& current();
/// Replaces the clock; null restores the system clock. Ownership stays with
/// the caller, who keeps it alive while it is installed.
void install(const Clock* clock);
/// Shorthand for `current().now()`.
inline TimeValue now() {
    return current().now();
}
} // namespace clock

} // namespace ze
