// The renderer's native methods on a phone: thin wrappers over the engine's
// platform entry points. The surface-created method (nativeInit) is the
// game's own export; everything here runs on the rendering thread.

#include <jni.h>
#include <vector>

#include "engine/runtime/PlatformEntry.h"

namespace {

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

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeOnPause(JNIEnv*,
                                                                                   jclass) {
    ze::platform::pause();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeOnResume(JNIEnv*,
                                                                                    jclass) {
    ze::platform::resume();
}

} // extern "C"
