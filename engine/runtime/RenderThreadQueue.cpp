/*
 * Collects tasks in pending_ under a mutex; run() takes the whole batch into running_ and calls it
 * unlocked, in order.
 */
#include "engine/runtime/RenderThreadQueue.h"

namespace ze {

RenderThreadQueue& RenderThreadQueue::shared() {
    static RenderThreadQueue queue;
    return queue;
}

void RenderThreadQueue::post(std::function<void()> task) {
    if (!task)
        return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

void RenderThreadQueue::run() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty())
            return;
        // Swap under the lock, run outside it: a task may post more work.
        running_.swap(pending_);
    }
    for (auto& task : running_)
        task();
    running_.clear();
}

// Tasks already swapped into running_ are out of reach here and still run; size() does not count
// them either.
void RenderThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    pending_.clear();
}

std::size_t RenderThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace ze
