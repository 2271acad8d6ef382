/*
 * Collects log lines through a sink that captures this object, with one mutex between the sink and
 * the readers. Marks count from the first line ever traced. The number of dropped lines turns such
 * a mark into a position in the deque.
 */
#include "hosts/common/TraceRecorder.h"

#include "engine/base/Log.h"

namespace zb::common {

TraceRecorder::TraceRecorder(bool echo, std::size_t keep) : keep_(keep) {
    ze::setLogSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
        if (keep_ > 0 && lines_.size() > keep_) {
            lines_.pop_front();
            ++dropped_;
        }
    });
    ze::setLogEcho(echo);
}

TraceRecorder::~TraceRecorder() {
    ze::setLogEcho(false);
    ze::setLogSink({});
}

std::vector<std::string> TraceRecorder::lines() const {
    return linesSince(0);
}

std::vector<std::string> TraceRecorder::linesSince(std::size_t from) const {
    std::lock_guard lock(mutex_);
    // With 10 dropped, mark 12 skips two kept lines, while mark 4 returns all that are kept.
    std::size_t first = from > dropped_ ? from - dropped_ : 0;
    if (first >= lines_.size())
        return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end()};
}

std::size_t TraceRecorder::size() const {
    std::lock_guard lock(mutex_);
    return dropped_ + lines_.size();
}

} // namespace zb::common
