// The desktop's parental gate and exit confirmation, with scripted answers
// in place of the dialogs.

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <future>
#include <thread>

#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/common/GameEntryPoints.h"
#include "hosts/desktop/ExitConfirmation.h"
#include "hosts/desktop/ParentalGate.h"

// The game's callbacks, as this test sees them.
namespace {
std::atomic<int> exitCalls{0};
std::atomic<int> shareCancels{0};
} // namespace

void Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {
    ++exitCalls;
}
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

// Runs the render-thread queue until `done` holds or a few seconds pass.
template <typename Done> bool pumpUntil(Done done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        ze::RenderThreadQueue::shared().run();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ze::RenderThreadQueue::shared().run();
    return done();
}

TEST(ParentalGateTest, QuestionsAreSumsInWordsOnly) {
    for (unsigned seed = 0; seed < 50; ++seed) {
        GateQuestion q = makeGateQuestion(seed);
        EXPECT_GE(q.answer, 14);
        EXPECT_LE(q.answer, 28);
        for (char c : q.text)
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c))) << q.text;
        EXPECT_NE(q.text.find(" plus "), std::string::npos);
    }
}

TEST(ParentalGateTest, AnswerMustBeTheNumberInDigits) {
    GateQuestion q{"", 23};
    struct Case {
        const char* typed;
        bool ok;
    } cases[] = {{"23", true},   {" 23\n", true},
                 {"023", true},  {"24", false},
                 {"", false},    {"  ", false},
                 {"2 3", false}, {"twenty-three", false},
                 {"23a", false}, {"99999999999999999999", false}};
    for (const Case& c : cases)
        EXPECT_EQ(answersGate(q, c.typed), c.ok) << "'" << c.typed << "'";
}

TEST(ParentalGateTest, RightAnswerRunsTheCallOnceWrongOrClosedRunsTheRefusal) {
    ze::RenderThreadQueue::shared().clear();
    enum class Reply { Right, Wrong, Closed };
    Reply reply = Reply::Right;
    ParentalGate gate(
        [&reply](const GateQuestion& q) -> std::optional<std::string> {
            if (reply == Reply::Closed)
                return std::nullopt;
            return std::to_string(reply == Reply::Right ? q.answer : q.answer + 1);
        },
        7);
    int opened = 0;
    int refused = 0;
    std::function<void()> guarded = [&] {
        if (gate.holds("openFaceBook", guarded, [&] { ++refused; }))
            return;
        ++opened;
    };
    for (Reply r : {Reply::Right, Reply::Wrong, Reply::Closed}) {
        reply = r;
        int before = opened + refused;
        guarded();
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
        [&](const GateQuestion& q) -> std::optional<std::string> {
            ++asked;
            released.wait();
            return std::to_string(q.answer);
        },
        3);
    int opened = 0;
    shareCancels = 0;
    std::function<void()> share = [&] {
        if (gate.holds("sharedFB", share, shareCancelled))
            return;
        ++opened;
    };
    share();
    share();
    // the refused second share reaches the game as a cancel
    ASSERT_TRUE(pumpUntil([&] { return shareCancels.load() == 1; }));
    release.set_value();
    ASSERT_TRUE(pumpUntil([&] { return opened == 1; }));
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(shareCancels.load(), 1);
}

TEST(ExitConfirmationTest, BackKeyWhileOpenDoesNotOpenASecondOne) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> asked{0};
    ze::RenderThreadQueue::shared().clear();
    exitCalls = 0;
    ExitConfirmation exit([&] {
        ++asked;
        released.wait();
        return true;
    });
    std::vector<std::thread> threads;
    auto run = [&](std::function<void()> work) { threads.emplace_back(std::move(work)); };
    EXPECT_TRUE(exit.open(run));
    EXPECT_FALSE(exit.open(run));
    EXPECT_FALSE(exit.open(run));
    release.set_value();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
    EXPECT_EQ(asked.load(), 1);
    ASSERT_TRUE(pumpUntil([] { return exitCalls.load() == 1; }));
    // Once answered, the next back key asks again.
    EXPECT_TRUE(exit.open(run));
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(asked.load(), 2);
    ASSERT_TRUE(pumpUntil([] { return exitCalls.load() == 2; }));
}

} // namespace
} // namespace zb::desktop
