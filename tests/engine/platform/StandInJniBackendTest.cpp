// The Java side played by native stand-ins: look-ups, calls, the record.

#include <gtest/gtest.h>

#include "engine/platform/Jni.h"
#include "engine/platform/StandInJniBackend.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// Drives the static Jni calls against a backend whose Java methods are C++ lambdas, with no VM
// running. A test registers a lambda under class path, method name and signature, calls it through
// Jni, then checks the result, the backend's record of calls and the trace. A method is found when
// all three parts and its kind match. The backend is shared through Jni, so the fixture resets it
// around the tests.
constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";
constexpr const char* kCommand = "com/tavrino/zimbarelle/command";

class StandInJniBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Jni::setBackend(nullptr);
        java = Jni::standIn();
        ASSERT_NE(java, nullptr);
    }
    void TearDown() override { Jni::setBackend(nullptr); }
    StandInJniBackend* java = nullptr;
    test::TraceCapture trace;
};

TEST_F(StandInJniBackendTest, StaticCallsReachTheStandInAndAreRecorded) {
    java->registerStatic(kMain, "previewWidth", "()I", [](auto&) { return 480; });
    java->registerStatic(kMain, "getCameraData", "()[I", [](auto&) {
        return std::vector<std::int32_t>{7, 8};
    });
    std::string mailed;
    java->registerStatic(kMain, "sendEmail", "(Ljava/lang/String;)V", [&](auto& args) {
        // The argument arrives as a std::string inside a variant although the caller passes a
        // literal; std::get throws if it holds another type.
        mailed = std::get<std::string>(args.at(0));
        return JniResult();
    });

    MethodInfo mi;
    ASSERT_TRUE(Jni::getStaticMethodInfo(mi, kMain, "previewWidth", "()I"));
    EXPECT_EQ(Jni::callStaticInt(mi), 480);
    EXPECT_EQ(Jni::callStaticIntArrayMethod(kMain, "getCameraData", "()[I"),
              (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(Jni::callStaticVoidMethod(kMain, "sendEmail", "(Ljava/lang/String;)V",
                                          "/data/shareImage.png"));
    EXPECT_EQ(mailed, "/data/shareImage.png");

    // The look-up above adds nothing to the record: three calls give three entries, in call order,
    // with sendEmail at index 2.
    auto calls = java->takeNewCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].classPath, kMain);
    EXPECT_EQ(calls[2].method, "sendEmail");
    EXPECT_EQ(calls[2].signature, "(Ljava/lang/String;)V");
    EXPECT_TRUE(calls[2].isStatic);
    EXPECT_EQ(calls[2].args, (std::vector<JniArg>{std::string("/data/shareImage.png")}));
    EXPECT_TRUE(java->takeNewCalls().empty());
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(StandInJniBackendTest, InstanceCallsMakeAnObjectFirst) {
    java->registerInstance(kCommand, "sharedFB", "(Ljava/lang/String;)V",
                           [](auto&) { return JniResult(); });
    EXPECT_TRUE(Jni::callInstanceVoidMethod(kCommand, "sharedFB", "(Ljava/lang/String;)V",
                                            "/w/shareImage.png"));
    auto calls = java->calls();
    // The constructor is recorded although the test registered sharedFB alone. Both entries carry
    // the same nonzero instance number, which ties the call to its new object.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "<init>");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_EQ(calls[1].method, "sharedFB");
    EXPECT_FALSE(calls[1].isStatic);
    EXPECT_NE(calls[1].instance, 0u);
    EXPECT_EQ(calls[1].instance, calls[0].instance);

    // The kinds do not mix: an instance method is no static one.
    MethodInfo mi;
    EXPECT_FALSE(Jni::getStaticMethodInfo(mi, kCommand, "sharedFB", "(Ljava/lang/String;)V"));
    // The condition accepts either outcome of the look-up: if it fails, the call is skipped, and
    // if it succeeds, the static call must return false.
    EXPECT_FALSE(Jni::getMethodInfo(mi, kCommand, "sharedFB", "(Ljava/lang/String;)V") &&
                 Jni::callStaticVoid(mi, "x")); // instance method without an object: refused
}

TEST_F(StandInJniBackendTest, MissingAndRemovedMethodsCallNothing) {
    int calls = 0;
    java->registerStatic(kMain, "cameraNumber", "()I", [&](auto&) { return ++calls; });
    EXPECT_EQ(Jni::callStaticIntMethod(kMain, "cameraNumber", "()I"), 1);
    EXPECT_EQ(Jni::callStaticIntMethod(kMain, "cameraNumber", "()V"), 0); // other signature

    EXPECT_TRUE(java->unregister(kMain, "cameraNumber", "()I"));
    EXPECT_FALSE(java->isRegistered(kMain, "cameraNumber", "()I"));
    EXPECT_EQ(Jni::callStaticIntMethod(kMain, "cameraNumber", "()I"), 0);
    EXPECT_FALSE(Jni::callStaticIntArrayMethod(kMain, "getCameraData", "()[I"));
    EXPECT_FALSE(
        Jni::callInstanceVoidMethod(kCommand, "saveToGallry", "(Ljava/lang/String;)V", "/p.png"));
    // The counter lives in the lambda, so a value of 1 proves that neither the wrong signature nor
    // the removed method reached it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(java->calls().size(), 1u);
    // One line comes from the call with ()V and one from the call after unregister.
    EXPECT_EQ(trace.count("jni: no static method com/tavrino/zimbarelle/zimbarelle.cameraNumber"),
              2u);

    java->registerStatic(kMain, "switchCamera", "()V", [](auto&) { return JniResult(); });
    java->registerStatic(kMain, "switchCamera", "(I)V", [](auto&) { return JniResult(); });
    // Removal by name covers both overloads, hence 2.
    EXPECT_EQ(java->unregisterAll(kMain, "switchCamera"), 2u);
}

TEST_F(StandInJniBackendTest, StandInStringsReadBackAsText) {
    // The test owns this string and has to release it with deleteString.
    jstring path = StandInJniBackend::newString("/data/a photo \u00e9.png");
    EXPECT_EQ(Jni::toString(path), "/data/a photo \u00e9.png");
    EXPECT_EQ(Jni::toString(nullptr, path), "/data/a photo \u00e9.png");
    StandInJniBackend::deleteString(path);
    // A null string reads as empty without a trace line, whereas the deleted one below is also
    // empty but leaves one.
    EXPECT_EQ(Jni::toString(nullptr), "");
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(Jni::toString(path), ""); // deleted: nothing reads it any more
    EXPECT_EQ(trace.lines.size(), 1u);
}

} // namespace
} // namespace ze
