// The Java bridge: every operation reaches its Java method by class path,
// name and signature, with its argument; a Java side that lacks a method
// turns the call into a no-op.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/OFJNIFunctions.h"
#include "engine/platform/Jni.h"
#include "engine/platform/StandInJniBackend.h"

namespace zb::test {
namespace {

constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";
constexpr const char* kCommand = "com/tavrino/zimbarelle/command";
constexpr const char* kPath = "/data/shareImage.png";

// One row of expectations: isStatic also decides the class path, kMain for static methods and
// kCommand for instance methods. The Java name is held apart from the call because the two can
// differ, as with openGallery and openGrellary.
struct Operation {
    const char* method;
    const char* signature;
    bool isStatic;
    std::function<void()> call;
};

// Every operation the game calls, with what the Java side must see.
std::vector<Operation> operations() {
    const char* v = "()V";
    const char* s = "(Ljava/lang/String;)V";
    return {
        {"exitDialog", v, true, [] { OFJNIFunctions::exitDialog(); }},
        {"openFaceBook", v, true, [] { OFJNIFunctions::openFaceBook(); }},
        {"openTwitter", v, true, [] { OFJNIFunctions::openTwitter(); }},
        {"openMoreGame", v, true, [] { OFJNIFunctions::openMoreGame(); }},
        {"openTrophyPage", v, true, [] { OFJNIFunctions::openTrophyPage(); }},
        {"openGame", v, true, [] { OFJNIFunctions::openGame(); }},
        {"review", v, true, [] { OFJNIFunctions::review(); }},
        {"openGallery", v, true, [] { OFJNIFunctions::openGrellary(); }},
        {"startCamera", v, true, [] { OFJNIFunctions::startCamera(); }},
        {"finishCamera", v, true, [] { OFJNIFunctions::finishCamera(); }},
        {"switchCamera", v, true, [] { OFJNIFunctions::switchCamera(); }},
        {"cameraNumber", "()I", true, [] { OFJNIFunctions::cameraNumber(); }},
        {"isFrontCamera", "()I", true, [] { OFJNIFunctions::isFrontCamera(); }},
        {"previewWidth", "()I", true, [] { OFJNIFunctions::previewWidth(); }},
        {"previewHeight", "()I", true, [] { OFJNIFunctions::previewHeight(); }},
        {"getCameraData", "()[I", true, [] { OFJNIFunctions::getCameraData(); }},
        {"saveToGallry", s, false, [] { OFJNIFunctions::saveToGallry(kPath); }},
        {"saveGalleryOkDialog", v, true, [] { OFJNIFunctions::saveGalleryOkDialog(); }},
        {"sharedFB", s, false, [] { OFJNIFunctions::sharedFB(kPath); }},
        {"sharedWeiBo", s, false, [] { OFJNIFunctions::sharedWeiBo(kPath); }},
        {"sendEmail", s, true, [] { OFJNIFunctions::sendEmail(kPath); }},
        {"sendTrophyEmail", s, true, [] { OFJNIFunctions::sendTrophyEmail(kPath); }},
    };
}

class OFJNIFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<ze::StandInJniBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        java = backend.get();
        ze::Jni::setBackend(std::move(backend));
    }
    void TearDown() override { ze::Jni::setBackend(nullptr); }

    ze::StandInJniBackend* java = nullptr; // owned by the JNI support
};

TEST_F(OFJNIFunctionsTest, EveryOperationCallsItsJavaMethod) {
    for (const Operation& op : operations()) {
        // A default result serves all signatures, including those returning int or int[], since
        // this test looks at the outgoing call and not at the answer.
        auto answer = [](const std::vector<ze::JniArg>&) { return ze::JniResult{}; };
        if (op.isStatic)
            java->registerStatic(kMain, op.method, op.signature, answer);
        else
            java->registerInstance(kCommand, op.method, op.signature, answer);
    }
    EXPECT_TRUE(OFJNIFunctions::openGrellary()) << "the gallery call reached Java";
    for (const Operation& op : operations()) {
        // The result is dropped on purpose: it clears what earlier rows and the gallery check
        // recorded, so the next take holds this operation's calls alone.
        java->takeNewCalls();
        op.call();
        std::vector<ze::JniCall> calls = java->takeNewCalls();
        ASSERT_FALSE(calls.empty()) << op.method << " made no call";
        const ze::JniCall& call = calls.back(); // after the constructor of an instance call
        EXPECT_EQ(call.method, op.method);
        EXPECT_EQ(call.signature, op.signature) << op.method;
        EXPECT_EQ(call.isStatic, op.isStatic) << op.method;
        EXPECT_EQ(call.classPath, op.isStatic ? kMain : kCommand) << op.method;
        // Wrapping the signature in std::string compares the text; two const char pointers would
        // compare addresses.
        if (std::string(op.signature) == "(Ljava/lang/String;)V") {
            ASSERT_EQ(call.args.size(), 1u) << op.method;
            EXPECT_EQ(std::get<std::string>(call.args[0]), kPath) << op.method;
        }
        if (!op.isStatic) {
            // An instance operation records two calls, constructor then method, and the shared
            // instance proves the method ran on the object just built.
            ASSERT_EQ(calls.size(), 2u) << op.method;
            EXPECT_EQ(calls[0].method, "<init>") << "a fresh instance for " << op.method;
            EXPECT_EQ(calls[0].instance, call.instance);
        }
    }
}

TEST_F(OFJNIFunctionsTest, MissingMethodsAreNoOps) {
    for (const Operation& op : operations())
        op.call();
    // Not even a constructor call is recorded for the instance operations.
    EXPECT_TRUE(java->calls().empty());
    // The gallery's caller waits for an answer only when the call got through.
    EXPECT_FALSE(OFJNIFunctions::openGrellary());
    EXPECT_EQ(OFJNIFunctions::cameraNumber(), 0);
    EXPECT_EQ(OFJNIFunctions::previewWidth(), 0);
    EXPECT_EQ(OFJNIFunctions::getCameraData(), nullptr);
    EXPECT_EQ(OFJNIFunctions::getCameraDataLength(), 0u);
}

TEST_F(OFJNIFunctionsTest, CameraAnswersReachTheCaller) {
    java->registerStatic(kMain, "previewWidth", "()I",
                         [](const std::vector<ze::JniArg>&) { return ze::JniResult{640}; });
    java->registerStatic(kMain, "getCameraData", "()[I", [](const std::vector<ze::JniArg>&) {
        ze::JniResult r;
        // The -1 checks that a signed Java int keeps its bits as an unsigned pixel: it must arrive
        // as 0xffffffff.
        r.intArray = {0x11223344, -1, 7};
        return r;
    });
    EXPECT_EQ(OFJNIFunctions::previewWidth(), 640);
    const std::uint32_t* frame = OFJNIFunctions::getCameraData();
    ASSERT_NE(frame, nullptr);
    // The length is read after the fetch because it describes the latest frame, here three ints.
    ASSERT_EQ(OFJNIFunctions::getCameraDataLength(), 3u);
    EXPECT_EQ(frame[0], 0x11223344u);
    EXPECT_EQ(frame[1], 0xffffffffu);
    EXPECT_EQ(frame[2], 7u);

    // A Java side that answers null: no frame.
    java->registerStatic(kMain, "getCameraData", "()[I",
                         [](const std::vector<ze::JniArg>&) { return ze::JniResult{}; });
    EXPECT_EQ(OFJNIFunctions::getCameraData(), nullptr);
    // The length falls from 3 back to 0, so a failed fetch leaves no stale size behind.
    EXPECT_EQ(OFJNIFunctions::getCameraDataLength(), 0u);
}

} // namespace
} // namespace zb::test
