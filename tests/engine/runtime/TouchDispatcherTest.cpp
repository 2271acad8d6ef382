/*
 * Feeds raw touches to the director's dispatcher and checks which handlers hear of them, in what
 * order. Handlers of both kinds, those asked touch by touch and those given whole batches, write
 * to one shared log, so a single comparison of strings proves both the calls and their order.
 * Claims and active touches live in the dispatcher from a touch's begin until its end or
 * cancellation, so most tests send a begin first and then move, end or disturb it. Emptying the
 * log between steps keeps each expectation to the calls made since the last one.
 */
#include "engine/runtime/TouchDispatcher.h"

#include <gtest/gtest.h>

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/TouchHandler.h"
#include "tests/support/EngineTest.h"

namespace ze {
namespace {

/// Writes every call it gets into a shared log as "name:phase:id".
struct Probe : TouchHandler {
    // The log is held by reference, so the vector must outlive the probe; the fixture's member
    // does, as probes are locals of a test.
    Probe(std::string n, std::vector<std::string>& l, bool c = true)
        : name(std::move(n)), log(l), claims(c) {}
    std::string name;
    std::vector<std::string>& log;
    bool claims;
    std::function<void()> onBegan; // runs inside began

    void note(const char* phase, const Touch* t) {
        log.push_back(name + ":" + phase + ":" + std::to_string(t->getId()));
    }
    // The order matters: the call is logged first, then the hook runs, and only then is the answer
    // read. A hook can therefore see its own entry in the log and still change the claim for this
    // very touch.
    bool onTouchBegan(Touch* t, Event*) override {
        note("began", t);
        if (onBegan)
            onBegan();
        return claims;
    }
    void onTouchMoved(Touch* t, Event*) override { note("moved", t); }
    void onTouchEnded(Touch* t, Event*) override { note("ended", t); }
    void onTouchCancelled(Touch* t, Event*) override { note("cancelled", t); }
    // One entry per touch, so a batch of two leaves two lines, and the log does not show whether
    // they came in one call or two.
    void onTouchesBegan(const std::vector<Touch*>& ts, Event*) override {
        for (Touch* t : ts)
            note("all-began", t);
    }
    void onTouchesMoved(const std::vector<Touch*>& ts, Event*) override {
        for (Touch* t : ts)
            note("all-moved", t);
    }
    void onTouchesEnded(const std::vector<Touch*>& ts, Event*) override {
        for (Touch* t : ts)
            note("all-ended", t);
    }
};

class TouchDispatcherTest : public test::EngineTest {
protected:
    TouchDispatcher& d = Director::instance().getTouchDispatcher();
    std::vector<std::string> log;

    // The addresses of the by-value arguments serve as arrays of length one; they are valid only
    // until the call returns.
    void down(int id, float x = 0, float y = 0) { d.handleTouchesBegin(1, &id, &x, &y); }
    void move(int id, float x = 0, float y = 0) { d.handleTouchesMove(1, &id, &x, &y); }
    void up(int id, float x = 0, float y = 0) { d.handleTouchesEnd(1, &id, &x, &y); }
    // Empties the vector in place, so the references the probes hold stay good.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatcherTest, LowerPriorityNumbersAskFirstAndTiesKeepTheirOrder) {
    // All four decline the touch, so the question travels down the whole line and the log shows
    // the full order.
    Probe game("game", log, false), menu("menu", log, false), a("a", log, false),
        b("b", log, false);
    d.addTargetedHandler(&game, 128, true);
    d.addTargetedHandler(&a, 0, true);
    d.addTargetedHandler(&b, 0, true);
    d.addTargetedHandler(&menu, kMenuTouchPriority, true);
    down(1);
    // The menu was added last and still comes first: its priority lies below 0. Then a and b,
    // equal at 0, in the order they were added, and game at 128.
    EXPECT_EQ(take(), (Log{"menu:began:1", "a:began:1", "b:began:1", "game:began:1"}));
}

TEST_F(TouchDispatcherTest, TheClaimerAloneGetsTheMovesAndTheEnd) {
    Probe first("first", log, false), second("second", log, true), third("third", log, true);
    d.addTargetedHandler(&first, 0, true);
    d.addTargetedHandler(&second, 1, true);
    d.addTargetedHandler(&third, 2, true);
    down(1);
    EXPECT_EQ(take(), (Log{"first:began:1", "second:began:1"})); // swallowed by second
    move(1);
    up(1);
    // A handler that declined the begin, like first, hears nothing more of that touch; third was
    // never asked.
    EXPECT_EQ(take(), (Log{"second:moved:1", "second:ended:1"}));
}

TEST_F(TouchDispatcherTest, WithoutSwallowingLaterHandlersMayClaimToo) {
    Probe first("first", log), second("second", log), all("all", log);
    d.addTargetedHandler(&first, 0, false);
    d.addTargetedHandler(&second, 1, false);
    d.addStandardHandler(&all, 5);
    down(1);
    move(1);
    // Within each phase the handlers asked one by one come before the one that takes all at once,
    // which still gets the touch because nobody swallowed it.
    EXPECT_EQ(take(), (Log{"first:began:1", "second:began:1", "all:all-began:1", "first:moved:1",
                           "second:moved:1", "all:all-moved:1"}));
}

TEST_F(TouchDispatcherTest, AllAtOnceHandlersGetOnlyTheTouchesNobodySwallowed) {
    Probe menu("menu", log), all("all", log);
    // The log holds one line when touch 1 is asked about and two for touch 2, so the answers are
    // true, then false.
    menu.onBegan = [&] { menu.claims = log.size() == 1; }; // claims the first touch only
    d.addTargetedHandler(&menu, kMenuTouchPriority, true);
    d.addStandardHandler(&all, 0);
    int ids[] = {1, 2};
    float xs[] = {0, 0}, ys[] = {0, 0};
    d.handleTouchesBegin(2, ids, xs, ys);
    d.handleTouchesEnd(2, ids, xs, ys);
    // Both touches are offered to menu before the remainder goes out as a batch. Touch 1 ends at
    // its claimer alone, touch 2 at the batch handler alone.
    EXPECT_EQ(take(), (Log{"menu:began:1", "menu:began:2", "all:all-began:2", "menu:ended:1",
                           "all:all-ended:2"}));
}

TEST_F(TouchDispatcherTest, HandlersChangedDuringADispatchAreSafe) {
    Probe a("a", log, false), b("b", log, false), late("late", log, false);
    // Changes the list from inside a call the dispatcher is making, including the removal of the
    // handler being called. The probes are locals, so removal does not destroy them.
    a.onBegan = [&] {
        d.removeHandler(&b);                    // not called any more, now
        d.addTargetedHandler(&late, -10, true); // first in line, next time
        d.removeHandler(&a);
    };
    d.addTargetedHandler(&a, 0, true);
    d.addTargetedHandler(&b, 1, true);
    down(1);
    EXPECT_EQ(take(), (Log{"a:began:1"}));
    // A new id is needed: touch 1 is still down, and a second begin for it would be dropped.
    down(2);
    EXPECT_EQ(take(), (Log{"late:began:2"}));
    EXPECT_FALSE(d.hasHandler(&a));
    EXPECT_TRUE(d.hasHandler(&late));
}

TEST_F(TouchDispatcherTest, ChangingPriorityKeepsTheClaims) {
    Probe p("p", log), q("q", log, false);
    d.addTargetedHandler(&p, 0, true);
    d.addTargetedHandler(&q, 1, true);
    down(1);
    // Touch 1 is claimed at this point; its move must still find p although p has a new place in
    // the line.
    d.setPriority(&p, 5);
    move(1);
    EXPECT_EQ(take(), (Log{"p:began:1", "p:moved:1"}));
    down(2);
    // The new order shows with the next touch: q at 1 is now asked before p at 5, and declines.
    EXPECT_EQ(take(), (Log{"q:began:2", "p:began:2"}));
}

TEST_F(TouchDispatcherTest, TouchesCarryViewAndDesignPoints) {
    // The 768 x 1024 design fits the width: 1080 / 768 = 1.40625. Its height then takes 1024 *
    // 1.40625 = 1440 px, which leaves 1920 - 1440 = 480 px for the two bars.
    GLView::shared().setFrameSize(1080, 1920); // bars of 240 px above and below
    Touch* seen = nullptr;
    struct Keeper : TouchHandler {
        Touch** out;
        bool onTouchBegan(Touch* t, Event*) override {
            *out = t;
            // Keeps the touch for the checks after the dispatch. The RefPtr below adopts this
            // reference instead of adding one, so the two must stay paired.
            t->retain();
            return true;
        }
    } keeper;
    keeper.out = &seen;
    d.addTargetedHandler(&keeper, 0, true);
    down(7, 540, 240 + 720);
    move(7, 540 + 1.40625f * 10, 240 + 720);
    ASSERT_NE(seen, nullptr);
    RefPtr<Touch> touch = RefPtr<Touch>::adopt(seen);
    EXPECT_EQ(touch->getId(), 7);
    // View points are frame pixels with the bars included: 540 + 14.0625 across, and 240 + 720 =
    // 960 down.
    EXPECT_EQ(touch->getLocationInView(), Vec2(554.0625f, 960));
    EXPECT_EQ(touch->getPreviousLocationInView(), Vec2(540, 960));
    // Design points leave out the bar and the scale: 554.0625 / 1.40625 = 394. For y, 720 /
    // 1.40625 = 512 from the top, which is also 512 from the bottom of 1024.
    EXPECT_NEAR(touch->getLocation().x, 394, 1e-3);
    EXPECT_NEAR(touch->getLocation().y, 512, 1e-3);
    EXPECT_NEAR(touch->getPreviousLocation().x, 384, 1e-3);
    EXPECT_NEAR(touch->getDelta().x, 10, 1e-3);
    // After a single move the previous point is still the one where the touch began.
    EXPECT_EQ(touch->getStartLocation(), touch->getPreviousLocation());
}

TEST_F(TouchDispatcherTest, InconsistentRawTouchesAreTracedAndDropped) {
    Probe p("p", log);
    d.addTargetedHandler(&p, 0, true);
    down(1);
    down(1);
    move(2);
    up(3);
    EXPECT_EQ(take(), (Log{"p:began:1"}));
    // One line each for a begin of a touch already down, a move of an unknown id and an end of an
    // unknown id.
    EXPECT_EQ(trace.count("TouchDispatcher"), 3u);
    EXPECT_EQ(d.getActiveTouchCount(), 1u);
    up(1);
    EXPECT_EQ(d.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, SwitchedOffItDropsTouchesAndForgetsTheirClaims) {
    Probe p("p", log);
    d.addTargetedHandler(&p, 0, true);
    down(1);
    // Touch 1 is claimed when the switch goes off. The handler gets no cancel call for it, and the
    // move and end sent meanwhile are lost.
    d.setDispatchEvents(false);
    move(1);
    up(1);
    d.setDispatchEvents(true);
    down(2);
    up(2);
    EXPECT_EQ(take(), (Log{"p:began:1", "p:began:2", "p:ended:2"}));
}

TEST_F(TouchDispatcherTest, CancelAllTouchesEndsEveryClaim) {
    Probe p("p", log);
    d.addTargetedHandler(&p, 0, true);
    // The higher id goes down first, so the expected order below shows that cancelling goes by id,
    // not by age.
    down(2);
    down(1);
    take();
    d.cancelAllTouches();
    EXPECT_EQ(take(), (Log{"p:cancelled:1", "p:cancelled:2"}));
    EXPECT_EQ(d.getActiveTouchCount(), 0u);
}

} // namespace
} // namespace ze
