#pragma once
// The JNI backend on a real Java VM.

#include <jni.h> // the VM's function tables; no link-time dependency on the VM

#include "engine/platform/JniBackend.h"

namespace ze {

/// Calls into a running Java VM through its JNI function tables (so the
/// engine needs no VM library at link time: everything goes through the
/// `JavaVM` pointer it is given).
///
/// Each thread gets its `JNIEnv` from the VM; a thread that is not attached
/// is attached on its first call and detached when it ends. Look-ups use
/// `FindClass`, and then the class loader kept by `useClassLoaderOf` for
/// threads whose own loader cannot see the application's classes.
class JvmBackend final : public JniBackend {
public:
    /// Uses `vm`, which must outlive the backend. Not owned.
    explicit JvmBackend(JavaVM* vm);
    ~JvmBackend() override;
    JvmBackend(const JvmBackend&) = delete;
    JvmBackend& operator=(const JvmBackend&) = delete;

    /// This thread's environment, attaching the thread when needed; null when
    /// the VM refuses.
    JNIEnv* env();
    /// Keeps the class loader of `classPath` (looked up now, on this thread:
    /// call it from `JNI_OnLoad`) for later look-ups. False when not found.
    bool useClassLoaderOf(const char* classPath);

    bool lookUp(MethodInfo& info) override;
    void release(MethodInfo& info) override;
    bool newObject(const MethodInfo& constructor, JniObject& object) override;
    void release(JniObject& object) override;
    bool call(const MethodInfo& method, const JniObject* target, std::span<const JniArg> args,
              JniResult& result) override;

private:
    jclass findClass(JNIEnv* env, const std::string& classPath);
    // Clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env);

    JavaVM* vm_;
    jobject loader_ = nullptr; // global reference, or null
    jmethodID loadClass_ = nullptr;
};

} // namespace ze
