#pragma once
// Work handed to the rendering thread from any thread.

#include <functional>
#include <mutex>
#include <vector>

namespace ze {

/// A thread-safe queue of tasks that the director runs at the start of the
/// next frame, on the rendering thread, in the order they were posted.
///
/// Every call-back from the platform's side arrives through it. A task
/// posted while the queue runs waits for the following frame.
class RenderThreadQueue {
public:
    /// The process-wide queue.
    static RenderThreadQueue& shared();

    /// Adds a task; callable from any thread. An empty task is ignored.
    void post(std::function<void()> task);
    /// Runs the tasks posted so far (rendering thread only).
    void run();
    /// Drops every pending task without running it.
    void clear();
    /// Number of pending tasks.
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

} // namespace ze
