// The library's entry points for start-up: the library load and the
// renderer's surface-created call, which starts the game on the first
// surface and restores what a lost graphics context took on later ones.

#include <jni.h> // the exported functions' JNI types

#include "core/AppShell.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/PlatformEntry.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    ze::Jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(JNIEnv*, jobject,
                                                                                jint width,
                                                                                jint height) {
    ze::Director& director = ze::Director::instance();
    if (director.getOpenGLView()) {
        // 1. A re-created surface: the old context took every GL object.
        ze::log("surface re-created (%d x %d)", width, height);
        // 1.1 The engine restores what drawing needs, once: the state cache,
        // the renderer's buffers and render targets, every cached texture
        // (uploaded again from its file); the standard programs rebuild
        // themselves when next used.
        ze::platform::contextRecreated();
        // 1.2 Screens that wait for the foreground hear of it.
        ze::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
        // 1.4 The camera stopped on entering the background starts again now
        // (once, whether the foreground or the surface comes first); the
        // painting screen rebuilds its brush, brush program and garment
        // texture in the new context.
        AppShell::surfaceRecreated();
        return;
    }

    // 2. The first surface: the application starts, exactly once.
    ze::GLView::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    static AppShell* application = new AppShell(); // lives for the process
    application->run();
}

} // extern "C"
