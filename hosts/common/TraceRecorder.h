#pragma once
// Keeps the engine's trace lines for state dumps.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace zb::common {

/// Installs itself as the engine's log sink while it lives and keeps every
/// line, or the latest `keep` of them. Thread-safe: the engine may trace
/// from any thread.
class TraceRecorder {
public:
    /// Starts recording; with `echo`, lines also go to standard error. A
    /// `keep` above 0 bounds what is kept (a long session traces every
    /// touch move): older lines are dropped, the count goes on.
    explicit TraceRecorder(bool echo, std::size_t keep = 0);
    /// Restores the engine's default sink.
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    /// Every line kept, in order.
    std::vector<std::string> lines() const;
    /// The kept lines after the first `from` traced (all when `from` is 0).
    std::vector<std::string> linesSince(std::size_t from) const;
    /// Number of lines traced so far (dropped ones too).
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t keep_ = 0;
    std::size_t dropped_ = 0;
};

} // namespace zb::common
