/*
 * Serves time through one replaceable pointer: while `installed` is null, readers get the system
 * clock.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace ze {

TimeValue SystemClock::now() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {tv.tv_sec, tv.tv_usec};
}

void ManualClock::advance(double seconds) {
    auto micros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    std::int64_t total = now_.microseconds + micros;
    now_.seconds += total / 1'000'000;
    now_.microseconds = total % 1'000'000;
    // Division truncates toward zero, so a step back may need to borrow a second: 5 s 200,000 µs
    // advanced by -0.5 gives total -300,000, hence 4 s 700,000 µs.
    if (now_.microseconds < 0) {
        now_.microseconds += 1'000'000;
        now_.seconds -= 1;
    }
}

namespace clock {
namespace {
const SystemClock systemClock;
const Clock* installed = nullptr;
} // namespace

const Clock& current() {
    return installed ? *installed : systemClock;
}
void install(const Clock* c) {
    installed = c;
}
} // namespace clock

} // namespace ze
