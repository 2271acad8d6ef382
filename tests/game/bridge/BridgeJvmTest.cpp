// The game's Java bridge against a real Java VM started by this test, with a
// Java side that records every call: each operation reaches its method once
// and in order, instance calls on a new object each; the camera's frames
// arrive as RGBA pixels of the preview size (or as short as the Java side
// made them); a method the Java side lacks, declares otherwise or that throws
// leaves a trace line and no pending exception; repeated calls leave no local
// references behind; the exported callbacks bind by name when Java loads the
// library and act at the next frame, on the thread that runs the frames,
// whichever Java thread sent them; the confirmed exit saves the game state
// and ends the director.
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
#include <regex>
#include <string>
#include <vector>

#include "bridge/OFJNIFunctions.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JvmBackend.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/RenderThreadQueue.h"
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

// One of the game's callbacks, delivered by the Java side as the device does
// (from this thread, or from a new Java thread that has ended on return).
bool deliver(const char* callback, const std::string& path = "", bool fromThread = false) {
    return ze::Jni::callStaticVoidMethod(kMain, fromThread ? "deliverFromThread" : "deliver",
                                         "(Ljava/lang/String;Ljava/lang/String;)V", callback, path);
}

// One frame of the director on this thread, which runs the queued callbacks.
void nextFrame() {
    ze::Director::instance().mainLoop(1.0 / 60.0);
}

// Instance calls made on the object made just before them: "new command N"
// followed by "... on N". Checks that pairing and drops the numbers.
std::vector<std::string> withoutObjectNumbers(const std::vector<std::string>& calls) {
    static const std::regex made("new command ([0-9]+)");
    std::vector<std::string> out;
    std::string object;
    for (const std::string& call : calls) {
        std::smatch m;
        if (std::regex_match(call, m, made)) {
            EXPECT_NE(m[1].str(), object) << "an object made twice";
            object = m[1].str();
            out.push_back("new command");
            continue;
        }
        std::string suffix = " on " + object;
        if (!object.empty() && call.size() > suffix.size() &&
            call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(call.substr(0, call.size() - suffix.size()));
            object.clear(); // one call per object
            continue;
        }
        EXPECT_EQ(call.find(" on "), std::string::npos) << call << ": not on the new object";
        out.push_back(call);
    }
    return out;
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
        ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "reset", "()V"));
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
        "new command",
        "sharedFB /data/shareImage.png",
        "sendEmail /data/shareImage.png",
    };
    EXPECT_EQ(withoutObjectNumbers(takeJavaCalls()), expected);
    EXPECT_EQ(trace.count("jni:"), 0u) << all(trace);
    EXPECT_EQ(trace.count("OFJNIFunctions::"), 15u) << all(trace); // camera queries are quiet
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
        {"a void operation declared with an int result",
         nullptr,
         [] { OFJNIFunctions::saveGalleryOkDialog(); },
         "jni: no static method com/tavrino/zimbarelle/zimbarelle.saveGalleryOkDialog ()V",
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
        OFJNIFunctions::saveGalleryOkDialog(); // not found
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
    OwnedDress worn = Dress::createOwned();
    worn->initWithIdAndParent(0);
    WornGarments(*g, 2).occupy(std::move(worn), 5);
    ze::Director& director = ze::Director::instance();
    director.runWithScene(ze::Scene::create());
    ASSERT_FALSE(director.hasEnded());
    trace.lines.clear();

    EXPECT_TRUE(deliver("nativeExitOK")) << all(trace);
    nextFrame();
    g->boyDressDisplay = false;
    WornGarments(*g, 2).clear();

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
        nextFrame();
        EXPECT_EQ(trace.count(std::string(c.exported) + ": no dress-up scene is open; ignored"), 1u)
            << all(trace);
    }
    // The chosen picture's name crossed from Java intact.
    trace.lines.clear();
    ASSERT_TRUE(deliver("nativeSelectPotoOk", photo));
    nextFrame();
    EXPECT_EQ(trace.count(std::string(cases[0].exported) + " " + photo), 1u) << all(trace);
    EXPECT_EQ(ze::Director::instance().getRunningScene(), nullptr);
}

TEST_F(BridgeJvmTest, CameraFramesArriveAsRgbaPixelsOfThePreviewSize) {
    constexpr int kFull = -1, kNone = -2;
    const struct Case {
        const char* what;
        int width, height;
        bool front;
        int cameras;
        int length; // pixels the Java side delivers, kFull or kNone
    } cases[] = {
        {"back camera, one camera", 640, 480, false, 1, kFull},
        {"front camera, two cameras", 640, 480, true, 2, kFull},
        {"an odd size", 333, 17, true, 1, kFull},
        {"a frame shorter than the preview", 640, 480, false, 2, 1000},
        {"no frame yet", 640, 480, false, 2, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ze::Jni::callStaticVoidMethod(kMain, "setCamera", "(IIZII)V", c.width, c.height,
                                                  c.front, c.cameras, c.length));
        OFJNIFunctions::startCamera();
        EXPECT_EQ(OFJNIFunctions::cameraNumber(), c.cameras);
        EXPECT_EQ(OFJNIFunctions::isFrontCamera(), c.front ? 1 : 0);
        int w = OFJNIFunctions::previewWidth();
        int h = OFJNIFunctions::previewHeight();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);

        const std::uint32_t* pixels = OFJNIFunctions::getCameraData();
        std::size_t length = OFJNIFunctions::getCameraDataLength();
        if (c.length == kNone) {
            EXPECT_EQ(pixels, nullptr);
            EXPECT_EQ(length, 0u);
            continue;
        }
        ASSERT_NE(pixels, nullptr);
        // The length is the Java array's: a short frame stays short, and
        // the caller can tell it from a whole one.
        EXPECT_EQ(length, c.length == kFull ? static_cast<std::size_t>(w * h)
                                            : static_cast<std::size_t>(c.length));
        // Bytes in memory order red, green, blue, alpha; the first row of
        // the array is the preview's first row.
        auto bytes = reinterpret_cast<const std::uint8_t*>(pixels);
        for (std::size_t i :
             {std::size_t{0}, std::size_t{5}, static_cast<std::size_t>(w) + 3, length - 1}) {
            const std::uint8_t* p = bytes + 4 * i;
            SCOPED_TRACE("pixel " + std::to_string(i));
            EXPECT_EQ(p[0], (i % static_cast<std::size_t>(w)) & 0xff);
            EXPECT_EQ(p[1], (i / static_cast<std::size_t>(w)) & 0xff);
            EXPECT_EQ(p[2], c.front ? 255 : 0);
            EXPECT_EQ(p[3], 255);
        }

        // Switching changes sides only with a second camera.
        OFJNIFunctions::switchCamera();
        bool front = c.cameras > 1 ? !c.front : c.front;
        EXPECT_EQ(OFJNIFunctions::isFrontCamera(), front ? 1 : 0);
        pixels = OFJNIFunctions::getCameraData();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(pixels)[2], front ? 255 : 0);
        OFJNIFunctions::finishCamera();
    }
    EXPECT_EQ(trace.count("jni:"), 0u) << all(trace);
}

TEST_F(BridgeJvmTest, CallbacksFromAnotherJavaThreadActAtTheNextFrameOnTheFrameThread) {
    loadGameLibraryFromJava();
    ze::Director& director = ze::Director::instance();
    director.runWithScene(ze::Scene::create());
    nextFrame();
    const std::string photo = "/sdcard/Pictures/\u00e9t\u00e9.png";

    // Answers without a dress-up scene, sent from a Java thread of their own:
    // nothing happens on that thread; each is queued, in order, and runs when
    // this thread draws the next frame.
    trace.lines.clear();
    EXPECT_TRUE(deliver("nativeSelectPotoOk", photo, true)) << all(trace);
    EXPECT_TRUE(deliver("shareFailed", "", true)) << all(trace);
    EXPECT_EQ(ze::RenderThreadQueue::shared().size(), 2u);
    EXPECT_EQ(trace.count("ignored"), 0u) << all(trace);
    nextFrame();
    EXPECT_EQ(ze::RenderThreadQueue::shared().size(), 0u);
    ASSERT_EQ(trace.count("ignored"), 2u) << all(trace);
    EXPECT_EQ(trace.count("Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk " + photo), 1u)
        << all(trace);
    std::string text = all(trace);
    EXPECT_LT(text.find("nativeSelectPotoOk"), text.find("shareFailed")) << text;

    // The confirmed exit from another thread ends the director at the next
    // frame, not under the Java thread's feet.
    EXPECT_TRUE(deliver("nativeExitOK", "", true));
    EXPECT_FALSE(director.hasEnded());
    EXPECT_EQ(trace.count("exit game!"), 0u);
    nextFrame();
    EXPECT_EQ(trace.count("exit game!"), 1u) << all(trace);
    EXPECT_TRUE(director.hasEnded());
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
