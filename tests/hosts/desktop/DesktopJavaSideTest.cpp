// The desktop's Java side as the game reaches it through the engine's JNI
// support: a share puts the picture in the outbox and always reports one
// outcome (complete, or failed when the picture is missing or the outbox
// cannot be written); mail goes to the outbox without an outcome; saving
// copies the picture into the user's Pictures folder. Shares and mail first
// pass the grown-up's question, answered here by a script: a refused share
// reports a cancel and neither puts anything in the outbox.

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/FileUtils.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "hosts/desktop/DesktopJavaSide.h"
#include "tests/engine/data/TraceCapture.h"

namespace {

namespace fs = std::filesystem;

// The game's callbacks as this test stands them up: each records its name.
std::mutex gOutcomesMutex;
std::vector<std::string> gOutcomes;

void record(const char* outcome) {
    std::lock_guard lock(gOutcomesMutex);
    gOutcomes.push_back(outcome);
}

} // namespace

extern "C" {
void Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {
    record("exitOK");
}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK(JNIEnv*, jobject) {
    record("grownUpsOK");
}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv*, jobject, jstring) {
    record("selectPhotoOk");
}
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv*, jobject) {
    record("selectPhotoCancel");
}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv*, jobject) {
    record("shareComplete");
}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv*, jobject) {
    record("shareFailed");
}
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv*, jobject) {
    record("shareCancel");
}
}

namespace {

constexpr const char* kCommand = "com/tavrino/zimbarelle/command";
constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";
constexpr const char* kWithPath = "(Ljava/lang/String;)V";

class DesktopJavaSideTest : public testing::Test {
protected:
    void SetUp() override {
        {
            std::lock_guard lock(gOutcomesMutex);
            gOutcomes.clear();
        }
        const char* home = std::getenv("HOME");
        oldHome_ = home ? home : "";
        setenv("HOME", (fs::path(scratch_.path()) / "home").c_str(), 1);
        ze::FileUtils::shared().setWritablePath(scratch_.path() + "data/");
        picture_ = scratch_.write("data/shareImage.png", "a picture");
        grownUp_ = true;
        side_ = std::make_unique<zb::desktop::DesktopJavaSide>(
            [this](const ze::ParentalGate::Question& q) -> std::optional<std::string> {
                if (holdGate_)
                    gateReleased_.wait();
                return std::to_string(grownUp_ ? q.answer : q.answer + 1);
            });
        side_->install();
    }
    void TearDown() override {
        side_.reset(); // joins the workers
        setenv("HOME", oldHome_.c_str(), 1);
    }

    // The outcomes once `count` have come (or after five seconds). Runs the
    // render-thread queue meanwhile, where a passed gate lets its call on.
    std::vector<std::string> outcomes(std::size_t count) {
        for (int i = 0; i < 500; ++i) {
            ze::RenderThreadQueue::shared().run();
            {
                std::lock_guard lock(gOutcomesMutex);
                if (gOutcomes.size() >= count)
                    return gOutcomes;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard lock(gOutcomesMutex);
        return gOutcomes;
    }

    // The files under `folder`, relative to it, with each folder level.
    static std::vector<std::string> filesUnder(const fs::path& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec))
            if (e.is_regular_file())
                out.push_back(fs::relative(e.path(), folder).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The files under `folder` once there are `count` (or after five
    // seconds), running the render-thread queue meanwhile.
    std::vector<std::string> filesOnce(const fs::path& folder, std::size_t count) {
        for (int i = 0; i < 500 && filesUnder(folder).size() < count; ++i) {
            ze::RenderThreadQueue::shared().run();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return filesUnder(folder);
    }

    std::atomic<bool> grownUp_{true};
    // While set, the grown-up answers only once `gateRelease_` is set.
    std::atomic<bool> holdGate_{false};
    std::promise<void> gateRelease_;
    std::shared_future<void> gateReleased_ = gateRelease_.get_future().share();
    ze::test::TraceCapture trace_;
    ze::test::ScratchDir scratch_;
    std::string oldHome_;
    std::string picture_;
    std::unique_ptr<zb::desktop::DesktopJavaSide> side_;
};

TEST_F(DesktopJavaSideTest, EveryShareReportsOneOutcome) {
    const struct {
        const char* what;
        const char* method;
        std::function<std::string(const std::string&)> path; // from the picture's path
        const char* outcome;
    } cases[] = {
        {"a picture", "sharedFB", [](const std::string& p) { return p; }, "shareComplete"},
        {"another service", "sharedWeiBo", [](const std::string& p) { return p; }, "shareComplete"},
        {"no picture", "sharedFB", [](const std::string& p) { return p + ".gone"; }, "shareFailed"},
        {"a folder, not a picture", "sharedFB",
         [](const std::string& p) { return fs::path(p).parent_path().string(); }, "shareFailed"},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            ze::Jni::callInstanceVoidMethod(kCommand, c.method, kWithPath, c.path(picture_)));
        std::vector<std::string> got = outcomes(++expected);
        ASSERT_EQ(got.size(), expected);
        EXPECT_EQ(got.back(), c.outcome);
    }
    // The completed shares' pictures and messages, one folder each.
    std::vector<std::string> files = filesUnder(scratch_.path() + "data/outbox");
    ASSERT_EQ(files.size(), 4u) << testing::PrintToString(files);
    EXPECT_NE(files[0].find("sharedFB"), std::string::npos) << files[0];
    EXPECT_NE(files[2].find("sharedWeiBo"), std::string::npos) << files[2];
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(outcomes(0).size(), expected); // nothing reported twice
}

TEST_F(DesktopJavaSideTest, AShareWhoseOutboxCannotBeWrittenFails) {
    // A file where the outbox folder should be.
    scratch_.write("data/outbox", "in the way");
    ASSERT_TRUE(ze::Jni::callInstanceVoidMethod(kCommand, "sharedFB", kWithPath, picture_));
    EXPECT_EQ(outcomes(1), std::vector<std::string>{"shareFailed"});
}

TEST_F(DesktopJavaSideTest, MailGoesToTheOutboxAndSavingToThePicturesFolder) {
    // One question at a time: each mail goes once the one before is out.
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "sendEmail", kWithPath, picture_));
    ASSERT_EQ(filesOnce(scratch_.path() + "data/outbox", 2).size(), 2u);
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "sendTrophyEmail", kWithPath, picture_));
    ASSERT_EQ(filesOnce(scratch_.path() + "data/outbox", 4).size(), 4u);
    ASSERT_TRUE(ze::Jni::callInstanceVoidMethod(kCommand, "saveToGallry", kWithPath, picture_));
    side_.reset(); // waits for the work
    std::vector<std::string> mail = filesUnder(scratch_.path() + "data/outbox");
    ASSERT_EQ(mail.size(), 4u) << testing::PrintToString(mail);
    EXPECT_NE(mail[0].find("sendEmail"), std::string::npos) << mail[0];
    EXPECT_NE(mail[2].find("sendTrophyEmail"), std::string::npos) << mail[2];
    std::vector<std::string> saved = filesUnder(scratch_.path() + "home/Pictures/Zimbarelle");
    ASSERT_EQ(saved.size(), 1u) << testing::PrintToString(saved);
    EXPECT_EQ(saved[0].rfind("zimbarelle-", 0), 0u) << saved[0];
    EXPECT_EQ(fs::file_size(scratch_.path() + "home/Pictures/Zimbarelle/" + saved[0]),
              fs::file_size(picture_));
    EXPECT_TRUE(outcomes(0).empty()); // mail and saving report nothing
}

TEST_F(DesktopJavaSideTest, WhatIsSentIsThePictureAsItWasAtTheTap) {
    // The question is open while the game writes its next photo over the
    // file: the share and the mail that pass it carry the first one.
    holdGate_ = true;
    ASSERT_TRUE(ze::Jni::callInstanceVoidMethod(kCommand, "sharedFB", kWithPath, picture_));
    std::ofstream(picture_, std::ios::trunc) << "the next photo";
    gateRelease_.set_value();
    ASSERT_EQ(outcomes(1), std::vector<std::string>{"shareComplete"});
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "sendEmail", kWithPath, picture_));
    std::ofstream(picture_, std::ios::trunc) << "a third photo, much longer";
    ASSERT_EQ(filesOnce(scratch_.path() + "data/outbox", 4).size(), 4u);
    std::vector<std::string> files = filesUnder(scratch_.path() + "data/outbox");
    auto picture = [&](const std::string& kind) {
        for (const std::string& name : files)
            if (name.find(kind) != std::string::npos && name.ends_with("shareImage.png")) {
                std::ifstream in(scratch_.path() + "data/outbox/" + name);
                std::ostringstream text;
                text << in.rdbuf();
                return text.str();
            }
        return std::string("(none)");
    };
    EXPECT_EQ(picture("sharedFB"), "a picture");
    EXPECT_EQ(picture("sendEmail"), "the next photo");
}

TEST_F(DesktopJavaSideTest, ARefusedGateCancelsTheShareAndSendsNoMail) {
    grownUp_ = false;
    ASSERT_TRUE(ze::Jni::callInstanceVoidMethod(kCommand, "sharedFB", kWithPath, picture_));
    EXPECT_EQ(outcomes(1), std::vector<std::string>{"shareCancel"});
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "sendEmail", kWithPath, picture_));
    for (int i = 0; i < 20; ++i) { // lets the refusal through the queue
        ze::RenderThreadQueue::shared().run();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    side_.reset();
    EXPECT_TRUE(filesUnder(scratch_.path() + "data/outbox").empty());
    EXPECT_EQ(outcomes(0), std::vector<std::string>{"shareCancel"});
}

TEST_F(DesktopJavaSideTest, TheGrownUpsCornerOpensOnlyAfterThePassedQuestion) {
    grownUp_ = false;
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "openGrownUpsCorner", "()V"));
    EXPECT_TRUE(outcomes(1).empty()) << "a refused question opens nothing";
    grownUp_ = true;
    ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "openGrownUpsCorner", "()V"));
    EXPECT_EQ(outcomes(1), std::vector<std::string>{"grownUpsOK"});
}

} // namespace
