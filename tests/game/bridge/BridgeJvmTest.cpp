// The game's Java bridge against a real Java VM started by this test, with a
// Java side that records every call: each operation reaches its method once
// and in order; a method the Java side lacks, declares otherwise or that
// throws leaves a trace line and no pending exception; repeated calls leave
// no local references behind; the exported callbacks bind by name when Java
// loads the library, and the confirmed exit saves the game state and ends the
// director.
//
// The VM runs with -Xcheck:jni; what it reports (leaked local references,
// exceptions left unchecked) is captured and fails the test it happened in.

#include <jni.h> // the VM, and the library's exported JNI_OnLoad

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/OFJNIFunctions.h"
#include "core/globals.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JvmBackend.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/data/TraceCapture.h"

#ifndef ZB_GAME_LIBRARY
#define ZB_GAME_LIBRARY ""
#endif

namespace zb::test {
namespace {

constexpr const char* kMain = "com/tavrino/zimbarelle/zimbarelle";
constexpr const char* kPath = "/data/shareImage.png";

// The VM, or null when none was found at configure time.
JavaVM* gVm = nullptr;

// Everything the VM printed (through its vfprintf hook).
std::mutex gOutputMutex;
std::string gOutput;

[[maybe_unused]] jint JNICALL keepVmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char text[2048];
    int length = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    {
        std::lock_guard lock(gOutputMutex);
        gOutput += text;
    }
    return std::vfprintf(stream ? stream : stderr, format, args) >= 0 ? length : -1;
}

std::string vmOutput() {
    std::lock_guard lock(gOutputMutex);
    return gOutput;
}

JNIEnv* env() {
    return ze::Jni::getEnv();
}

std::string all(const ze::test::TraceCapture& trace) {
    std::string text;
    for (const std::string& line : trace.lines)
        text += line + "\n";
    return text;
}

bool exceptionPending() {
    JNIEnv* e = env();
    return e && e->ExceptionCheck();
}

// The calls the Java side recorded since the last take, oldest first.
std::vector<std::string> takeJavaCalls() {
    JNIEnv* e = env();
    if (!e) {
        ADD_FAILURE() << "no JNI environment";
        return {};
    }
    jclass cls = e->FindClass(kMain);
    jmethodID take = cls ? e->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;") : nullptr;
    if (!take) {
        e->ExceptionClear();
        ADD_FAILURE() << "the Java side's takeCalls is missing";
        return {};
    }
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(cls, take));
    EXPECT_FALSE(e->ExceptionCheck());
    std::string joined = ze::Jni::toString(e, text);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(cls);
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < joined.size()) {
        std::size_t end = joined.find('\n', start);
        if (end == std::string::npos)
            end = joined.size();
        calls.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

// One of the game's callbacks, delivered by the Java side as the device does.
bool deliver(const char* callback, const std::string& path = "") {
    return ze::Jni::callStaticVoidMethod(kMain, "deliver",
                                         "(Ljava/lang/String;Ljava/lang/String;)V", callback, path);
}

class BridgeJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gVm)
            GTEST_SKIP() << "no Java VM library or Java compiler was found when the build was "
                            "configured";
        // The library load: the game hands the VM to the engine and names a
        // JNI version this VM serves.
        jint version = JNI_OnLoad(gVm, nullptr);
        void* raw = nullptr;
        ASSERT_EQ(gVm->GetEnv(&raw, version), JNI_OK) << "version " << version;
        ASSERT_EQ(ze::Jni::getJavaVM(), gVm);
        ASSERT_NE(dynamic_cast<ze::JvmBackend*>(&ze::Jni::getBackend()), nullptr);
        ze::FileUtils::shared().setWritablePath(scratch.path());
        ze::SettingsStore::shared().followWritablePath();
        takeJavaCalls();
        outputBefore_ = vmOutput().size();
        trace.lines.clear();
    }

    void TearDown() override {
        if (!gVm)
            return;
        EXPECT_FALSE(exceptionPending());
        std::string said = vmOutput().substr(outputBefore_);
        EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
        ze::Director::instance().reset();
        ze::SettingsStore::shared().close();
    }

    // Java loads the game library itself (the VM runs JNI_OnLoad again), so
    // the native methods bind to the exported names. Called without the
    // engine: the load installs a new backend, which must not happen under
    // a call the engine is making.
    void loadGameLibraryFromJava() {
        JNIEnv* e = env();
        ASSERT_NE(e, nullptr);
        jclass cls = e->FindClass(kMain);
        ASSERT_NE(cls, nullptr);
        jmethodID load = e->GetStaticMethodID(cls, "loadGame", "(Ljava/lang/String;)V");
        ASSERT_NE(load, nullptr);
        jstring path = e->NewStringUTF(ZB_GAME_LIBRARY);
        e->CallStaticVoidMethod(cls, load, path);
        bool threw = e->ExceptionCheck();
        if (threw) {
            e->ExceptionDescribe();
            e->ExceptionClear();
        }
        e->DeleteLocalRef(path);
        e->DeleteLocalRef(cls);
        ASSERT_FALSE(threw) << "the game library did not load in Java";
        ASSERT_NE(dynamic_cast<ze::JvmBackend*>(&ze::Jni::getBackend()), nullptr);
    }

    ze::test::TraceCapture trace;
    ze::test::ScratchDir scratch;
    std::size_t outputBefore_ = 0;
};

TEST_F(BridgeJvmTest, EveryOperationReachesItsJavaMethodOnceInOrder) {
    const std::string path = kPath;
    const std::string frameText = "0x11223344 0xffffffff 0x7";
    auto frame = [] {
        const std::uint32_t* data = OFJNIFunctions::getCameraData();
        std::string text;
        for (std::size_t i = 0; data && i < OFJNIFunctions::getCameraDataLength(); ++i) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%s%#x", i ? " " : "", data[i]);
            text += hex;
        }
        return text;
    };

    OFJNIFunctions::exitDialog();
    OFJNIFunctions::openFaceBook();
    OFJNIFunctions::openTwitter();
    OFJNIFunctions::openMoreGame();
    OFJNIFunctions::openTrophyPage();
    OFJNIFunctions::openGame();
    OFJNIFunctions::review();
    OFJNIFunctions::openGrellary();
    OFJNIFunctions::startCamera();
    EXPECT_EQ(OFJNIFunctions::cameraNumber(), 2);
    EXPECT_EQ(OFJNIFunctions::isFrontCamera(), 1);
    EXPECT_EQ(OFJNIFunctions::previewWidth(), 640);
    EXPECT_EQ(frame(), frameText);
    OFJNIFunctions::switchCamera();
    OFJNIFunctions::finishCamera();
    OFJNIFunctions::saveToGallry(path);
    OFJNIFunctions::saveGalleryOkDialog();
    OFJNIFunctions::sharedFB(path);
    OFJNIFunctions::sendEmail(path);
    OFJNIFunctions::postMessageToInternet(path); // the Java side has no method for it

    const std::vector<std::string> expected = {
        "exitDialog",
        "openFaceBook",
        "openTwitter",
        "openMoreGame",
        "openTrophyPage",
        "openGame",
        "review",
        "openGallery",
        "startCamera",
        "cameraNumber",
        "isFrontCamera",
        "previewWidth",
        "getCameraData",
        "switchCamera",
        "finishCamera",
        "new command", // each instance call on a fresh object
        "saveToGallry /data/shareImage.png",
        "saveGalleryOkDialog",
        "new command",
        "sharedFB /data/shareImage.png",
        "sendEmail /data/shareImage.png",
    };
    EXPECT_EQ(takeJavaCalls(), expected);
    EXPECT_EQ(trace.count("jni:"), 0u) << all(trace);
    EXPECT_EQ(trace.count("OFJNIFunctions::"), 16u) << all(trace); // camera queries are quiet
}

TEST_F(BridgeJvmTest, AMethodTheJavaSideLacksOrThatThrowsIsANoOpWithATraceLine) {
    const struct Case {
        const char* what;
        const char* failNext; // a Java call that throws this time, or null
        std::function<void()> call;
        const char* traceLine;
        std::vector<std::string> javaCalls;
    } cases[] = {
        {"a missing static method",
         nullptr,
         [] { OFJNIFunctions::sendTrophyEmail(kPath); },
         "jni: no static method com/tavrino/zimbarelle/zimbarelle.sendTrophyEmail "
         "(Ljava/lang/String;)V",
         {}},
        {"a query declared with a long result",
         nullptr,
         [] { EXPECT_EQ(OFJNIFunctions::previewHeight(), 0); },
         "jni: no static method com/tavrino/zimbarelle/zimbarelle.previewHeight ()I",
         {}},
        {"a missing instance method: no object is made",
         nullptr,
         [] { OFJNIFunctions::sharedWeiBo(kPath); },
         "jni: no method com/tavrino/zimbarelle/command.sharedWeiBo (Ljava/lang/String;)V",
         {}},
        {"a Java method that throws",
         "openGame",
         [] { OFJNIFunctions::openGame(); },
         "jni: com/tavrino/zimbarelle/zimbarelle.openGame ()V threw an exception",
         {"openGame"}},
        {"a query that throws reads 0",
         "cameraNumber",
         [] { EXPECT_EQ(OFJNIFunctions::cameraNumber(), 0); },
         "jni: com/tavrino/zimbarelle/zimbarelle.cameraNumber ()I threw an exception",
         {"cameraNumber"}},
        {"a frame that throws is none",
         "getCameraData",
         [] {
             EXPECT_EQ(OFJNIFunctions::getCameraData(), nullptr);
             EXPECT_EQ(OFJNIFunctions::getCameraDataLength(), 0u);
         },
         "jni: com/tavrino/zimbarelle/zimbarelle.getCameraData ()[I threw an exception",
         {"getCameraData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.failNext) {
            ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "failNext", "(Ljava/lang/String;)V",
                                                      c.failNext));
        }
        trace.lines.clear();
        c.call();
        EXPECT_FALSE(exceptionPending());
        EXPECT_EQ(trace.count(c.traceLine), 1u) << all(trace);
        EXPECT_EQ(trace.count("jni:"), 1u) << all(trace);
        EXPECT_EQ(takeJavaCalls(), c.javaCalls);
        // The Java side answers the next call as before.
        EXPECT_EQ(OFJNIFunctions::previewWidth(), 640);
        EXPECT_EQ(takeJavaCalls(), std::vector<std::string>{"previewWidth"});
    }
}

TEST_F(BridgeJvmTest, RepeatedCallsLeaveNoLocalReferencesBehind) {
    // The camera screen polls twelve times a second; here the thread never
    // returns to Java in between, so whatever a call leaves would pile up
    // and -Xcheck:jni would report it. Failed look-ups are included.
    constexpr int kRounds = 100;
    for (int i = 0; i < kRounds; ++i) {
        OFJNIFunctions::cameraNumber();
        OFJNIFunctions::previewWidth();
        OFJNIFunctions::previewHeight(); // not found
        OFJNIFunctions::getCameraData();
        OFJNIFunctions::sendEmail(kPath);
        OFJNIFunctions::sendTrophyEmail(kPath); // not found
        OFJNIFunctions::sharedFB(kPath);
        OFJNIFunctions::sharedWeiBo(kPath); // not found
    }
    EXPECT_EQ(takeJavaCalls().size(), static_cast<std::size_t>(kRounds * 6));
    EXPECT_EQ(trace.count("jni: no "), static_cast<std::size_t>(kRounds * 3));
    // -Xcheck:jni reports a thread holding more than 32 local references.
    EXPECT_EQ(vmOutput().find("JNI local refs", outputBefore_), std::string::npos);
}

TEST_F(BridgeJvmTest, TheConfirmedExitSavesTheGameAndEndsTheDirector) {
    loadGameLibraryFromJava();
    globals* g = globals::sharedGlobals();
    g->boyDressDisplay = true; // what the player did since the last save
    g->bodyMask[2] = 5;
    ze::Director& director = ze::Director::instance();
    director.runWithScene(ze::Scene::create());
    ASSERT_FALSE(director.hasEnded());
    trace.lines.clear();

    EXPECT_TRUE(deliver("nativeExitOK")) << all(trace);
    g->boyDressDisplay = false;
    g->bodyMask[2] = 0;

    EXPECT_EQ(trace.count("exit game!"), 1u) << all(trace);
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);

    // The state reached the file in the scratch directory before the end.
    ze::SettingsStore& shared = ze::SettingsStore::shared();
    EXPECT_EQ(shared.pendingCount(), 0u);
    std::string file = shared.getPath();
    EXPECT_EQ(file.rfind(scratch.path(), 0), 0u) << file;
    shared.close();
    ze::SettingsStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_TRUE(store.getBoolForKey("boyDressDisplay", false));
    EXPECT_EQ(store.getIntegerForKey("bodyMask2", -1), 5);
}

TEST_F(BridgeJvmTest, CallbacksWithoutADressUpSceneAreTracedAndIgnored) {
    loadGameLibraryFromJava();
    const std::string photo = "/sdcard/DCIM/\u00e9t\u00e9 \u5199\u771f.png";
    const struct {
        const char* callback;
        const char* exported;
    } cases[] = {
        {"nativeSelectPotoOk", "Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk"},
        {"nativeSelectPotoCancel", "Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel"},
        {"shareComplete", "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete"},
        {"shareFailed", "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed"},
        {"shareCancel", "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        trace.lines.clear();
        EXPECT_TRUE(deliver(c.callback, photo)) << all(trace);
        EXPECT_EQ(trace.count(std::string(c.exported) + ": no dress-up scene is open; ignored"), 1u)
            << all(trace);
    }
    // The chosen picture's name crossed from Java intact.
    trace.lines.clear();
    ASSERT_TRUE(deliver("nativeSelectPotoOk", photo));
    EXPECT_EQ(trace.count(std::string(cases[0].exported) + " " + photo), 1u) << all(trace);
    EXPECT_EQ(ze::Director::instance().getRunningScene(), nullptr);
}

} // namespace
} // namespace zb::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
#ifdef ZB_TEST_CLASS_DIR
    std::string classPath = std::string("-Djava.class.path=") + ZB_TEST_CLASS_DIR;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&zb::test::keepVmOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&zb::test::gVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start a Java VM\n");
        return 1;
    }
#endif
    int result = RUN_ALL_TESTS();
    if (JavaVM* vm = zb::test::gVm) {
        ze::Jni::setJavaVM(nullptr);
        vm->DestroyJavaVM();
    }
    return result;
}
