#pragma once
// Keeps the engine's trace lines for state dumps.

#include <mutex>
#include <string>
#include <vector>

namespace zb::common {

/// Installs itself as the engine's log sink while it lives and keeps every
/// line. Thread-safe: the engine may trace from any thread.
class TraceRecorder {
public:
    /// Starts recording; with `echo`, lines also go to standard error.
    explicit TraceRecorder(bool echo);
    /// Restores the engine's default sink.
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    /// Every line so far, in order.
    std::vector<std::string> lines() const;
    /// The lines after the first `from` (all when `from` is 0).
    std::vector<std::string> linesSince(std::size_t from) const;
    /// Number of lines so far.
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace zb::common
