#pragma once
// The engine's one trace function and the sink that receives its lines.

#include <functional>
#include <string_view>

namespace ze {

/// Writes one trace line, printf-style, to the current sink (standard error
/// by default). A trailing newline is not needed. Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Receives every trace line (without a newline).
using LogSink = std::function<void(std::string_view line)>;

/// Replaces the sink; returns the previous one. An empty sink restores the
/// default (standard error). Tests install a sink to read the trace.
LogSink setLogSink(LogSink sink);

/// Also echo lines to standard error while a custom sink is installed.
void setLogEcho(bool echo);

} // namespace ze
