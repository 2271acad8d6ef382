// The desktop's grown-ups' question in a dialog program, with scripted
// answers in place of the dialog.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/dialogs/ModalOverlay.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "engine/scene/Scene.h"
#include "hosts/common/GameEntryPoints.h"
#include "hosts/common/NativeCallbacks.h"
#include "hosts/desktop/ParentalGate.h"
#include "tests/engine/render/RenderFixture.h"

// The game's callbacks, as this test sees them.
namespace {
// Drives gates whose answers come from scripted callables and checks when the passed or refused
// call runs. An answer takes effect through the shared render-thread queue, so the tests pump that
// queue until a counter changes. Promises hold an answer back while a test looks at the open
// question. The native callbacks have to exist for the game's entry points; here they do nothing
// except the share cancel, which counts.
std::atomic<int> shareCancels{0};
} // namespace

void Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK(JNIEnv*, jobject) {}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv*, jobject, jstring) {}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv*, jobject) {}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv*, jobject) {}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv*, jobject) {}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv*, jobject) {
    ++shareCancels;
}

namespace zb::desktop {
namespace {

using Question = ze::ParentalGate::Question;

// Runs the render-thread queue until `done` holds or a few seconds pass.
template <typename Done> bool pumpUntil(Done done) {
    // Up to 500 rounds with a 5 ms sleep allow at least 2.5 seconds; a condition that already
    // holds ends the loop at once.
    for (int i = 0; i < 500 && !done(); ++i) {
        ze::RenderThreadQueue::shared().run();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more run after the condition holds also delivers calls queued behind the awaited one, so
    // a doubled outcome shows up in the caller's counts.
    ze::RenderThreadQueue::shared().run();
    return done();
}

TEST(ParentalGateTest, RightAnswerPassesOnceWrongOrClosedRefuses) {
    // The queue is shared by the whole process; calls left by an earlier test would otherwise run
    // during this test's pumping.
    ze::RenderThreadQueue::shared().clear();
    enum class Reply { Right, Wrong, Closed };
    Reply reply = Reply::Right;
    ParentalGate gate(
        [&reply](const Question& q) -> std::optional<std::string> {
            if (reply == Reply::Closed)
                return std::nullopt;
            // The wrong reply is the right number plus one, so it is refused for its value and not
            // for being unreadable.
            return std::to_string(reply == Reply::Right ? q.answer : q.answer + 1);
        },
        7);
    int opened = 0;
    int refused = 0;
    for (Reply r : {Reply::Right, Reply::Wrong, Reply::Closed}) {
        reply = r;
        // The sum must grow by exactly one per question, whichever outcome it has. Three rounds
        // give 1 opened and 2 refused.
        int before = opened + refused;
        gate.ask(
            "openFaceBook", [&] { ++opened; }, [&] { ++refused; });
        EXPECT_EQ(opened + refused, before) << "nothing happens before the answer";
        ASSERT_TRUE(pumpUntil([&] { return opened + refused == before + 1; }));
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refused, 2);
}

TEST(ParentalGateTest, SecondCallWhileAQuestionIsOpenIsRefusedAtOnce) {
    ze::RenderThreadQueue::shared().clear();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> asked{0};
    ParentalGate gate(
        [&](const Question& q) -> std::optional<std::string> {
            ++asked;
            // Blocks the asking side until set_value() below. ask() must therefore return without
            // waiting for the answer, or the test could not get that far.
            released.wait();
            return std::to_string(q.answer);
        },
        3);
    int opened = 0;
    shareCancels = 0;
    auto cancel = [] { common::postNativeCallback("shareCancel"); };
    gate.ask(
        "sharedFB", [&] { ++opened; }, cancel);
    gate.ask(
        "sharedFB", [&] { ++opened; }, cancel);
    // the refused second share reaches the game as a cancel
    ASSERT_TRUE(pumpUntil([&] { return shareCancels.load() == 1; }));
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return opened == 1; }));
    // The answerer ran once, so the second call was turned away without putting its own question.
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(shareCancels.load(), 1);
}

// While the dialog program asks, the game behind waits under a notice that
// takes every touch; the answer takes it away.
class ParentalGateOverGameTest : public ze::test::RenderFixture {};

TEST_F(ParentalGateOverGameTest, TheGameWaitsBehindANoticeUntilTheAnswer) {
    setFrame(384, 512, 768, 1024);
    ze::Director::instance().runWithScene(ze::Scene::create());
    ze::RenderThreadQueue::shared().clear();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ParentalGate gate(
        [&](const Question& q) -> std::optional<std::string> {
            released.wait();
            return std::to_string(q.answer);
        },
        9);
    int opened = 0;
    gate.ask(
        "sharedFB", [&] { ++opened; }, [] {});
    // Nothing is pumped between ask() and this line, so the notice has to be up by the time ask()
    // returns.
    ze::ModalOverlay* notice = ze::ModalOverlay::current();
    ASSERT_NE(notice, nullptr);
    // The notice needs a lower priority number than the menus to get touches ahead of them.
    EXPECT_LT(notice->getTouchPriority(), ze::kMenuTouchPriority);
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return opened == 1; }));
    EXPECT_EQ(ze::ModalOverlay::current(), nullptr);
}

} // namespace
} // namespace zb::desktop
