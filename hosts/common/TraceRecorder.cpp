/*
 * Collects log lines through a sink that points back at this object, with one mutex guarding the
 * list. Readers get copies, so they can use them while logging goes on.
 */
#include "hosts/common/TraceRecorder.h"

#include "engine/base/Log.h"

namespace zb::common {

TraceRecorder::TraceRecorder(bool echo) {
    ze::setLogSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
    ze::setLogEcho(echo);
}

TraceRecorder::~TraceRecorder() {
    ze::setLogEcho(false);
    // The sink's lambda holds `this`, so it is replaced before the members are destroyed.
    ze::setLogSink({});
}

std::vector<std::string> TraceRecorder::lines() const {
    return linesSince(0);
}

std::vector<std::string> TraceRecorder::linesSince(std::size_t from) const {
    std::lock_guard lock(mutex_);
    if (from >= lines_.size())
        return {};
    return {lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end()};
}

std::size_t TraceRecorder::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

} // namespace zb::common
