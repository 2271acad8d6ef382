/*
 * Checks the scheduler's per-frame updates and keyed timers, first alone with hand-fed time steps
 * and then through nodes and the director. Both kinds of entry belong to a target, which serves
 * only as an address, and can be paused or removed together through it. Most timer tests use steps
 * that are exact binary fractions, so firing times and reported values can be compared for
 * equality.
 */
#include "engine/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

// The scheduler on its own: targets are plain addresses, time is fed in.
class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    int a = 0, b = 0, c = 0; // targets
    std::vector<float> fired;

    void run(std::initializer_list<float> steps) {
        for (float dt : steps)
            scheduler.update(dt);
    }
    // The recorded value is the time the timer has accumulated, which can differ from the step of
    // the frame that made it fire.
    Scheduler::Callback record() {
        return [this](float dt) { fired.push_back(dt); };
    }
};

TEST_F(SchedulerTest, UpdatesRunInPriorityOrderThenSchedulingOrder) {
    std::string order;
    scheduler.scheduleUpdate(&a, 1, false, [&](float) { order += 'a'; });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
    scheduler.scheduleUpdate(&c, 1, false, [&](float) { order += 'c'; });
    int d = 0;
    scheduler.scheduleUpdate(&d, Scheduler::kPrioritySystem, false, [&](float) { order += 'd'; });
    scheduler.update(0.1f);
    // Lower priorities run first, so d leads although it was scheduled last; a and c share
    // priority 1 and keep their scheduling order.
    EXPECT_EQ(order, "dbac");
}

TEST_F(SchedulerTest, ALongFrameFiresATimerOnceAndKeepsItsGrid) {
    scheduler.schedule(&a, "tick", record(), 0.25f, Scheduler::kRepeatForever, 0, false);
    run({0.125f, 0.125f}); // fires at 0.25
    run({1.0f});           // 1.25: once, with the whole time since the last firing
    run({0.125f});         // 1.375: not yet
    run({0.125f});         // 1.5: on the grid again
    run({0.375f});         // 1.875: fired, 0.125 past the grid kept
    run({0.125f});         // 2.0: on the grid, a whole interval accounted
    // The last value is 0.25 although only 0.125 had passed, because the 0.125 left over from the
    // firing at 1.875 counts towards it. A long frame is not made up for with extra calls: the
    // step of 1.0 covers four intervals and yields one entry.
    EXPECT_EQ(fired, (std::vector<float>{0.25f, 1.0f, 0.25f, 0.375f, 0.25f}));
}

TEST_F(SchedulerTest, RepeatCountsTheFiringsAfterTheFirst) {
    scheduler.schedule(&a, "three", record(), 0.25f, 2, 0, false);
    for (int i = 0; i < 10; ++i)
        scheduler.update(0.25f);
    // A repeat of 2 means one firing plus two more, after which the timer removes itself.
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_FALSE(scheduler.isScheduled(&a, "three"));
}

TEST_F(SchedulerTest, ADelayComesBeforeTheFirstFiring) {
    std::vector<int> frames;
    int frame = 0;
    scheduler.schedule(
        &a, "late", [&](float) { frames.push_back(frame); }, 0.5f, Scheduler::kRepeatForever, 1.0f,
        false);
    // The loop reuses the outer variable because the callback captures it by reference to note the
    // current frame.
    for (frame = 1; frame <= 10; ++frame)
        scheduler.update(0.25f);
    // The delay takes the place of the first interval instead of adding to it: 1.0 / 0.25 is frame
    // 4, then 0.5 / 0.25 gives every second frame. Adding both would start at frame 6.
    EXPECT_EQ(frames, (std::vector<int>{4, 6, 8, 10}));
}

TEST_F(SchedulerTest, TwelveTimesASecondAtSixtyFramesIsEveryFifthFrame) {
    int count = 0, lastFrame = 0, frame = 0;
    bool even = true;
    scheduler.schedule(
        &a, "camera",
        [&](float) {
            // Neither 1/12 nor 1/60 is exact as a float, so the sum of five steps may fall just
            // short of the interval. A timer that did not allow for this would show a gap other
            // than 5 here, even if the total came out right.
            even = even && frame - lastFrame == 5;
            lastFrame = frame;
            ++count;
        },
        1.0f / 12, Scheduler::kRepeatForever, 0, false);
    for (frame = 1; frame <= 600; ++frame)
        scheduler.update(1.0f / 60);
    // 600 frames at 1/60 make 10 seconds, and 10 * 12 = 120.
    EXPECT_EQ(count, 120);
    EXPECT_TRUE(even);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainOnlyChangesTheInterval) {
    int first = 0, second = 0;
    scheduler.schedule(
        &a, "k", [&](float) { ++first; }, 1, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(
        &a, "k", [&](float) { ++second; }, 0.25f, Scheduler::kRepeatForever, 0, false);
    run({0.25f, 0.25f});
    // Two firings in half a second show that the interval of 0.25 took effect, while the original
    // callback was kept and the second one dropped.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, CallBacksMayUnscheduleAndScheduleAnything) {
    int bTicks = 0, cTicks = 0, again = 0;
    scheduler.schedule(
        &a, "a",
        [&](float) {
            scheduler.unschedule(&a, "a"); // itself
            scheduler.unschedule(&b, "b"); // one later in the list
            scheduler.schedule(
                &c, "c", [&](float) { ++cTicks; }, 0, Scheduler::kRepeatForever, 0, false);
        },
        0, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(
        &b, "b", [&](float) { ++bTicks; }, 0, Scheduler::kRepeatForever, 0, false);
    scheduler.update(0.1f);
    // The timer was removed earlier in the same pass, so it must be skipped even though the pass
    // had already begun.
    EXPECT_EQ(bTicks, 0);
    EXPECT_EQ(cTicks, 0); // new timers start with the next frame
    scheduler.update(0.1f);
    EXPECT_EQ(cTicks, 1);

    // A one-shot timer can re-arm itself under its own key.
    std::function<void(float)> rearm = [&](float) {
        // Runs while its own key is still firing. If the key still counted as scheduled, the call
        // would only change the interval and the chain would stop at 1. The third firing does not
        // re-arm, so the fourth step below adds nothing.
        if (++again < 3)
            scheduler.schedule(&a, "once", rearm, 0, 0, 0.1f, false);
    };
    scheduler.schedule(&a, "once", rearm, 0, 0, 0.1f, false);
    run({0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_EQ(again, 3);
}

TEST_F(SchedulerTest, PausedTargetsStandStill) {
    scheduler.schedule(&a, "t", record(), 0.5f, Scheduler::kRepeatForever, 0, false);
    int updates = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++updates; });
    scheduler.update(0.25f);
    scheduler.pauseTarget(&a);
    EXPECT_TRUE(scheduler.isTargetPaused(&a));
    run({10, 10});
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(updates, 1);
    scheduler.resumeTarget(&a);
    scheduler.update(0.25f); // the paused time did not count
    // 0.25 before the pause and 0.25 after it make up the interval of 0.5; the 20 seconds between
    // them are left out.
    EXPECT_EQ(fired, (std::vector<float>{0.5f}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetTakesTheUpdateToo) {
    int updates = 0;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++updates; });
    scheduler.schedule(&a, "t", record(), 0, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(&b, "t", record(), 0, Scheduler::kRepeatForever, 0, false);
    scheduler.unscheduleAllForTarget(&a);
    EXPECT_FALSE(scheduler.isUpdateScheduled(&a));
    scheduler.update(0.5f);
    EXPECT_EQ(updates, 0);
    // The one firing belongs to b: the key "t" is separate for each target, so clearing a leaves
    // it alone.
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, BadArgumentsAreTraced) {
    // This fixture is a plain gtest one, so the test needs its own capture.
    test::LogCapture trace;
    scheduler.schedule(&a, "none", nullptr, 0, 0, 0, false);
    scheduler.scheduleUpdate(nullptr, 0, false, [](float) {});
    scheduler.schedule(&a, "neg", record(), -1, 0, -2, false);
    // The null callback and the null target register nothing, while the negative interval and
    // delay are traced but still give a timer.
    EXPECT_EQ(trace.lines().size(), 3u);
    scheduler.update(0.1f);
    EXPECT_EQ(fired.size(), 1u); // the negative one runs as every frame, once
}

// Through nodes and the director.
class SchedulerWithDirectorTest : public test::EngineTest {};

TEST_F(SchedulerWithDirectorTest, NodeSchedulesPauseWithTheDirector) {
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 0.5f);
    frames(2, 0.25);
    EXPECT_EQ(ticks, 1);
    Director::instance().pause();
    // These frames add up to 2 seconds, which would be four more ticks if the clock were running.
    frames(8, 0.25);
    EXPECT_EQ(ticks, 1);
    Director::instance().resume();
    frames(2, 0.25);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerWithDirectorTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Scene* scene = runScene();
    std::vector<std::uint64_t> at;
    scene->scheduleOnce([&](float) { at.push_back(Director::instance().getTotalFrames()); }, "once",
                        0.5f);
    EXPECT_TRUE(scene->isScheduled("once"));
    frames(6, 0.125);
    // The delay of 0.5 is reached on the fourth step of 0.125. The callback reads 3 because a
    // frame is added to the total only after its update. The two further frames would expose a
    // second firing.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{3})); // during the fourth frame
    EXPECT_FALSE(scene->isScheduled("once"));
}

} // namespace
} // namespace ze
