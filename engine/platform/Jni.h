#pragma once
// Calling Java methods by class path, name and signature.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <jni.h> // JavaVM and JNIEnv for the hosts that have a Java side

#include "engine/platform/JniBackend.h"

namespace ze {

class StandInJniBackend;

/// The engine's JNI support: looks Java methods up by slash-separated class
/// path, name and JNI signature, and calls them with `int`, `boolean` and
/// `String` arguments, getting `void`, `int`, `boolean` or `int[]` back.
///
/// Calls go to the installed backend: a real Java VM once `setJavaVM` was
/// called (from the game's `JNI_OnLoad`), otherwise a `StandInJniBackend`
/// whose table of native stand-ins a host fills (empty by default, so every
/// look-up fails quietly).
///
/// A failed look-up returns false, calls nothing, leaves no Java exception
/// pending and writes one trace line ("jni: no static method CLASS.NAME SIG").
/// Arguments that do not match the signature are refused the same way. A
/// call whose Java method throws clears the exception, writes a trace line
/// and gives 0 / nothing. Text arguments become new Java strings (converted
/// to modified UTF-8) whose local references are freed after the call.
///
/// Two ways to call, for a bridge that reads like its description:
///
///     MethodInfo mi;
///     if (Jni::getStaticMethodInfo(mi, "com/tavrino/zimbarelle/zimbarelle", "previewWidth",
///     "()I"))
///         width = Jni::callStaticInt(mi);
///
///     Jni::callStaticVoidMethod("com/tavrino/zimbarelle/zimbarelle", "sendEmail",
///                               "(Ljava/lang/String;)V", path);
///
/// Instance methods are called on a new object made with the class's
/// no-argument constructor (`newInstance`, or in one step `callInstanceVoidMethod`).
class Jni {
public:
    // ---- the Java side -----------------------------------------------------

    /// Keeps the VM for the whole process and installs a `JvmBackend` on it.
    /// A null VM keeps an installed stand-in table (hosts without Java).
    /// Call from `JNI_OnLoad`. Every thread that calls later gets its own
    /// environment, attaching itself to the VM on its first call (and
    /// detaching when it ends).
    static void setJavaVM(JavaVM* vm);
    /// The VM given to `setJavaVM`, or null.
    static JavaVM* getJavaVM();
    /// This thread's environment (attaching the thread), or null without a VM.
    static JNIEnv* getEnv();

    /// Installs `backend` (null installs an empty stand-in table).
    static void setBackend(std::unique_ptr<JniBackend> backend);
    /// The backend in use; valid until the next `setBackend` / `setJavaVM`.
    static JniBackend& getBackend();
    /// The backend as a stand-in table, or null when a VM is in use.
    static StandInJniBackend* standIn();

    // ---- text from the Java side ---------------------------------------------

    /// The text (UTF-8) of a Java string a native method received: a real
    /// one through `env` (or this thread's environment when `env` is null),
    /// or a host's stand-in string (`StandInJniBackend::newString`). Empty
    /// text for null; empty with a trace line when it can be read neither way.
    static std::string toString(JNIEnv* env, jstring text);
    /// `toString` with this thread's environment.
    static std::string toString(jstring text) { return toString(nullptr, text); }

    // ---- look-up -------------------------------------------------------------

    /// Looks up a static method. False (and `info` empty) when the class or
    /// method does not exist or the signature is not supported.
    static bool getStaticMethodInfo(MethodInfo& info, std::string_view classPath,
                                    std::string_view name, std::string_view signature);
    /// Looks up an instance method, same rules.
    static bool getMethodInfo(MethodInfo& info, std::string_view classPath, std::string_view name,
                              std::string_view signature);
    /// A new object of `classPath` made with its no-argument constructor
    /// ("<init>" "()V"); empty when there is none or it threw.
    static JniObject newInstance(std::string_view classPath);

    // ---- calls on a looked-up method ----------------------------------------

    /// Calls a static `void` method. False when not called or it threw.
    template <class... A> static bool callStaticVoid(const MethodInfo& info, const A&... args) {
        JniResult ignored;
        return invoke(info, nullptr, pack(args...), JniSignature::Result::Void, ignored);
    }
    /// Calls a static `int` (or `boolean`) method; 0 when not called or it threw.
    template <class... A> static int callStaticInt(const MethodInfo& info, const A&... args) {
        JniResult result;
        return invoke(info, nullptr, pack(args...), JniSignature::Result::Int, result)
                   ? result.intValue
                   : 0;
    }
    /// Calls a static `int[]` method; nothing when not called, it threw or it
    /// returned null. The elements are copied out of the Java array.
    template <class... A>
    static std::optional<std::vector<std::int32_t>> callStaticIntArray(const MethodInfo& info,
                                                                       const A&... args) {
        JniResult result;
        if (!invoke(info, nullptr, pack(args...), JniSignature::Result::IntArray, result))
            return std::nullopt;
        return std::move(result.intArray);
    }
    /// Calls an instance `void` method on `target`.
    template <class... A>
    static bool callVoid(const JniObject& target, const MethodInfo& info, const A&... args) {
        JniResult ignored;
        return invoke(info, &target, pack(args...), JniSignature::Result::Void, ignored);
    }
    /// Calls an instance `int` (or `boolean`) method on `target`; 0 when not called.
    template <class... A>
    static int callInt(const JniObject& target, const MethodInfo& info, const A&... args) {
        JniResult result;
        return invoke(info, &target, pack(args...), JniSignature::Result::Int, result)
                   ? result.intValue
                   : 0;
    }
    /// Calls an instance `int[]` method on `target`; nothing when not called or null.
    template <class... A>
    static std::optional<std::vector<std::int32_t>>
    callIntArray(const JniObject& target, const MethodInfo& info, const A&... args) {
        JniResult result;
        if (!invoke(info, &target, pack(args...), JniSignature::Result::IntArray, result))
            return std::nullopt;
        return std::move(result.intArray);
    }

    // ---- look-up and call in one step ------------------------------------------

    /// Looks up and calls a static `void` method; false when not called.
    template <class... A>
    static bool callStaticVoidMethod(std::string_view classPath, std::string_view name,
                                     std::string_view signature, const A&... args) {
        MethodInfo info;
        return getStaticMethodInfo(info, classPath, name, signature) &&
               callStaticVoid(info, args...);
    }
    /// Looks up and calls a static `int` method; 0 when not called.
    template <class... A>
    static int callStaticIntMethod(std::string_view classPath, std::string_view name,
                                   std::string_view signature, const A&... args) {
        MethodInfo info;
        return getStaticMethodInfo(info, classPath, name, signature) ? callStaticInt(info, args...)
                                                                     : 0;
    }
    /// Looks up and calls a static `int[]` method; nothing when not called or null.
    template <class... A>
    static std::optional<std::vector<std::int32_t>>
    callStaticIntArrayMethod(std::string_view classPath, std::string_view name,
                             std::string_view signature, const A&... args) {
        MethodInfo info;
        if (!getStaticMethodInfo(info, classPath, name, signature))
            return std::nullopt;
        return callStaticIntArray(info, args...);
    }
    /// Looks up an instance `void` method, makes a new object of its class
    /// with the no-argument constructor and calls the method on it; false
    /// when not called.
    template <class... A>
    static bool callInstanceVoidMethod(std::string_view classPath, std::string_view name,
                                       std::string_view signature, const A&... args) {
        MethodInfo info;
        if (!getMethodInfo(info, classPath, name, signature))
            return false;
        JniObject object = newInstance(classPath);
        return object && callVoid(object, info, args...);
    }

private:
    static JniArg toArg(int value) { return value; }
    static JniArg toArg(bool value) { return value ? 1 : 0; }
    static JniArg toArg(const std::string& text) { return text; }
    static JniArg toArg(std::string_view text) { return std::string(text); }
    static JniArg toArg(const char* text) { return std::string(text ? text : ""); }
    template <class... A> static std::array<JniArg, sizeof...(A)> pack(const A&... args) {
        return {toArg(args)...};
    }
    // Checks the arguments and result kind against the signature and calls.
    static bool invoke(const MethodInfo& info, const JniObject* target,
                       std::span<const JniArg> args, JniSignature::Result expected,
                       JniResult& result);
    static bool lookUp(MethodInfo& info, std::string_view classPath, std::string_view name,
                       std::string_view signature, bool isStatic);
};

} // namespace ze
