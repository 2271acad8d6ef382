// The test game's exported entry points: the same names and types the real
// game exports, so that a host drives either one alike.

#include <jni.h>

#include <functional>
#include <string>

#include "TestApp.h"
#include "TestLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/PlatformEntry.h"
#include "engine/runtime/RenderThreadQueue.h"

// C linkage keeps each name unmangled and default visibility keeps it in the library's symbol
// table; the JVM finds native methods by these exact names, so renaming one breaks its Java call.
#define ZB_EXPORT extern "C" __attribute__((visibility("default")))

// Runs when the library is loaded, before any native method below, so the engine has the VM from
// the start. The result is the JNI version asked for.
ZB_EXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    ze::Jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(JNIEnv*, jobject,
                                                                        jint width, jint height) {
    // Counts the first surface too: a start followed by one lost surface gives 2.
    ++testgame::state().surfaceCreations;
    // A view that already exists means the game is running, so only the new context is announced;
    // the app isn't run again and this call's width and height are ignored.
    if (ze::Director::instance().getOpenGLView()) {
        ze::log("test game: surface re-created");
        ze::platform::contextRecreated();
        return;
    }
    ze::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    static testgame::TestApp* app = new testgame::TestApp(); // lives for the process
    app->run();
}

// The callbacks act at the next frame, through the engine's queue, as the
// game's do.
namespace {
void post(std::function<void()> task) {
    ze::RenderThreadQueue::shared().post(std::move(task));
}
} // namespace

ZB_EXPORT void Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK(JNIEnv*, jobject) {
    post([] { ze::log("grown-ups' question passed"); });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {
    post([] {
        ze::log("exit game!");
        ze::Director::instance().end();
    });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv*, jobject,
                                                                         jstring path) {
    // Converted before posting, because the jstring is a local reference that dies when this call
    // returns, while the task runs later with its own copy of the text.
    std::string file = ze::Jni::toString(path);
    post([file] {
        testgame::state().photoPath = file;
        ze::log("test game: photo %s", file.c_str());
    });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv*, jobject) {
    post([] { ze::log("test game: photo cancelled"); });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv*, jobject) {
    // Each share callback overwrites the same field, so the last task to run decides the result.
    post([] { testgame::state().shareResult = "complete"; });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv*, jobject) {
    post([] { testgame::state().shareResult = "failed"; });
}

ZB_EXPORT void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv*, jobject) {
    post([] { testgame::state().shareResult = "cancel"; });
}
