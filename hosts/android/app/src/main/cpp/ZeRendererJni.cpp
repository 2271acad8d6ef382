// The renderer's native methods on a phone: the drawing side of each surface
// and thin wrappers over the engine's platform entry points. The
// surface-created method (nativeInit) is the game's own export; everything
// here runs on the rendering thread.

#include <EGL/egl.h>
#include <jni.h>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/PlatformEntry.h"

namespace {

// The surface view's EGL context as the engine sees it. The view makes,
// keeps current and swaps the context; this object only reports a context
// gone, so that the engine's GL names of the old one count as dead.
class SurfaceViewContext final : public ze::GLContext {
public:
    bool makeCurrent() override { return eglGetCurrentContext() != EGL_NO_CONTEXT; }
    void swapBuffers() override {} // the view swaps after each frame
    int framebufferWidth() const override { return surfaceSize(EGL_WIDTH); }
    int framebufferHeight() const override { return surfaceSize(EGL_HEIGHT); }

    /// The view made a new context: every GL object of the old one is gone.
    void replaced() { markContextGone(); }

private:
    static int surfaceSize(EGLint which) {
        EGLint value = 0;
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (surface == EGL_NO_SURFACE ||
            !eglQuerySurface(eglGetCurrentDisplay(), surface, which, &value))
            return 0;
        return value;
    }
};

// Made on the first surface and kept for the process: the renderer is the
// director's frame sink, and later surfaces restore it through the game's
// surface-created entry (ze::platform::contextRecreated).
SurfaceViewContext* surfaceContext = nullptr;
ze::Renderer* renderer = nullptr;

// Copies a Java touch batch into plain arrays; false when the arrays disagree.
bool readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                 std::vector<int>& outIds, std::vector<float>& outXs, std::vector<float>& outYs) {
    if (!ids || !xs || !ys)
        return false;
    jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n)
        return false;
    outIds.resize(static_cast<size_t>(n));
    outXs.resize(static_cast<size_t>(n));
    outYs.resize(static_cast<size_t>(n));
    env->GetIntArrayRegion(ids, 0, n, reinterpret_cast<jint*>(outIds.data()));
    env->GetFloatArrayRegion(xs, 0, n, outXs.data());
    env->GetFloatArrayRegion(ys, 0, n, outYs.data());
    return true;
}

} // namespace

extern "C" {

// A new EGL context is current (onSurfaceCreated), before the game's
// surface-created entry runs for it.
JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeSurfaceCreated(JNIEnv*,
                                                                                          jclass) {
    if (!renderer) {
        surfaceContext = new SurfaceViewContext();
        renderer = new ze::Renderer();
        ze::Director::instance().setFrameSink(renderer);
        return;
    }
    // A later surface: the old context and its GL objects are gone. The
    // game's entry then has the engine restore the renderer.
    surfaceContext->replaced();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeRender(JNIEnv*, jclass,
                                                                                  jdouble dt) {
    ze::platform::renderFrame(dt);
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    ze::platform::touchesBegin(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<float> x, y;
    if (readTouches(env, ids, xs, ys, i, x, y))
        ze::platform::touchesMove(static_cast<int>(i.size()), i.data(), x.data(), y.data());
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    ze::platform::touchesEnd(id, x, y);
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    std::vector<int> i;
    std::vector<float> x, y;
    if (readTouches(env, ids, xs, ys, i, x, y))
        ze::platform::touchesCancel(static_cast<int>(i.size()), i.data(), x.data(), y.data());
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeBackKey(JNIEnv*,
                                                                                   jclass) {
    ze::platform::backKey();
}

// Queued before the view's own pause, which lets the EGL context go: the
// context is still current here.
JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeOnPause(JNIEnv*,
                                                                                   jclass) {
    ze::platform::pause();
    ze::platform::contextWillBeLost();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeOnResume(JNIEnv*,
                                                                                    jclass) {
    ze::platform::resume();
}

} // extern "C"
