/*
 * Checks that work posted to the render thread queue, from another thread or from queued work
 * itself, is held until a frame runs it on the thread driving the frames.
 */
#include "engine/runtime/RenderThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/runtime/Director.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

class RenderThreadQueueTest : public test::EngineTest {};

TEST_F(RenderThreadQueueTest, WorkFromOtherThreadsRunsInOrderAtTheNextFrame) {
    std::vector<int> done;
    std::thread::id ranOn;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            RenderThreadQueue::shared().post([&, i] {
                done.push_back(i);
                ranOn = std::this_thread::get_id();
            });
    });
    poster.join();
    // With the poster joined, all 100 items are queued, and none has run merely by being posted.
    EXPECT_TRUE(done.empty());
    frames(1);
    ASSERT_EQ(done.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(RenderThreadQueueTest, WorkPostedByWorkWaitsForTheFollowingFrame) {
    int stage = 0;
    // The outer task queues the inner one and then sets stage to 1. If the queue ran until empty,
    // the first frame would already leave stage at 2.
    RenderThreadQueue::shared().post(
        [&] { RenderThreadQueue::shared().post([&] { stage = 2; }), stage = 1; });
    frames(1);
    EXPECT_EQ(stage, 1);
    frames(1);
    EXPECT_EQ(stage, 2);
}

} // namespace
} // namespace ze
