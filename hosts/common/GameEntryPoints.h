#pragma once
// The game library's exported entry points, as a phone's Java side calls them.

#include <jni.h> // JNI types of the exported functions (headers only; no Java VM is linked)

/// The exports the game library provides. Hosts pass null for the VM, the
/// environment and the calling object: on a desktop the engine's stand-in
/// JNI backend answers every Java call, and it is installed before
/// `JNI_OnLoad`. The library load and the surface entry run on the
/// rendering thread; the callbacks below may come from any thread: they take
/// their arguments at once and act at the start of the next frame, on the
/// rendering thread, through the engine's render-thread queue.
extern "C" {
/// Library load: hands the VM to the engine's JNI support; returns the JNI version.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
/// Surface created, pixels: the first call starts the game, later calls
/// re-create what a lost graphics context took.
void Java_com_tavrino_zimbarelle_engine_ZeRenderer_nativeInit(JNIEnv* env, jobject thiz, jint width,
                                                              jint height);
/// The player confirmed the exit dialog.
void Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv* env, jobject thiz);
/// A grown-up passed the question before the grown-ups' corner.
void Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK(JNIEnv* env, jobject thiz);
/// The gallery picker chose the picture at `path` (full path).
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv* env, jobject thiz,
                                                               jstring path);
/// The gallery picker was cancelled.
void Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv* env, jobject thiz);
/// Share outcomes.
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv* env, jobject thiz);
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv* env, jobject thiz);
void Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv* env, jobject thiz);
}
