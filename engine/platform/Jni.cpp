#include "engine/platform/Jni.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/JvmBackend.h"
#include "engine/platform/ModifiedUtf8.h"
#include "engine/platform/StandInJniBackend.h"

namespace ze {

namespace {

// The mutex guards the two pointers only. It is not recursive, so code holding it must not call
// `getJavaVM` or `getBackend`.
struct JniState {
    std::mutex mutex;
    std::unique_ptr<JniBackend> backend = std::make_unique<StandInJniBackend>();
    JavaVM* vm = nullptr;
};
JniState& jniState() {
    static JniState s;
    return s;
}

const char* kindName(bool isStatic) {
    return isStatic ? "static method" : "method";
}

// A Java `boolean` travels as an int, so every kind but `String` wants the int alternative.
bool argMatches(const JniArg& arg, JniSignature::Arg kind) {
    return kind == JniSignature::Arg::String ? std::holds_alternative<std::string>(arg)
                                             : std::holds_alternative<int>(arg);
}

bool resultMatches(JniSignature::Result declared, JniSignature::Result expected) {
    // An expected int also accepts a method declared `boolean`: `callStaticInt` on "()Z" is let
    // through, while `callStaticVoid` on "()I" is refused.
    if (expected == JniSignature::Result::Int)
        return declared == JniSignature::Result::Int || declared == JniSignature::Result::Boolean;
    return declared == expected;
}

} // namespace

void Jni::setJavaVM(JavaVM* vm) {
    std::lock_guard lock(jniState().mutex);
    // The same VM again (a second load entry) keeps its backend: a call in
    // progress may still be using it.
    if (vm && vm == jniState().vm && dynamic_cast<JvmBackend*>(jniState().backend.get()))
        return;
    jniState().vm = vm;
    // A null VM (hosts without Java) keeps an installed stand-in table, so the
    // table a host registered before the library's load entry survives it;
    // only a backend bound to a VM is dropped.
    if (vm)
        jniState().backend = std::make_unique<JvmBackend>(vm);
    else if (!jniState().backend || dynamic_cast<JvmBackend*>(jniState().backend.get()))
        jniState().backend = std::make_unique<StandInJniBackend>();
}

JavaVM* Jni::getJavaVM() {
    std::lock_guard lock(jniState().mutex);
    return jniState().vm;
}

JNIEnv* Jni::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm)
        return nullptr;
    if (auto* jvm = dynamic_cast<JvmBackend*>(&getBackend()))
        return jvm->env();
    return nullptr;
}

void Jni::setBackend(std::unique_ptr<JniBackend> backend) {
    std::lock_guard lock(jniState().mutex);
    jniState().backend = backend ? std::move(backend) : std::make_unique<StandInJniBackend>();
}

JniBackend& Jni::getBackend() {
    std::lock_guard lock(jniState().mutex);
    return *jniState().backend;
}

StandInJniBackend* Jni::standIn() {
    return dynamic_cast<StandInJniBackend*>(&getBackend());
}

std::string Jni::toString(JNIEnv* env, jstring text) {
    if (!text)
        return {};
    std::string result;
    if (StandInJniBackend::stringText(text, result))
        return result;
    if (!env)
        env = getEnv();
    if (!env) {
        log("jni: a Java string without a VM or a stand-in to read it from");
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear(); // out of memory
        return {};
    }
    // The text has to be copied out before the release, which ends the life of `chars`.
    result = fromModifiedUtf8(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

bool Jni::lookUp(MethodInfo& info, std::string_view classPath, std::string_view name,
                 std::string_view signature, bool isStatic) {
    // Frees any class reference left from an earlier look-up, so one info can be used again.
    info.reset();
    info.classPath = classPath;
    info.name = name;
    info.signature = signature;
    info.isStatic = isStatic;
    auto parsed = JniSignature::parse(signature);
    if (!parsed) {
        log("jni: unsupported signature %s for %s.%s", info.signature.c_str(),
            info.classPath.c_str(), info.name.c_str());
        return false;
    }
    info.parsed = std::move(*parsed);
    if (!getBackend().lookUp(info)) {
        // Logged before the reset, which clears the names this line prints.
        log("jni: no %s %s.%s %s", kindName(isStatic), info.classPath.c_str(), info.name.c_str(),
            info.signature.c_str());
        info.reset();
        return false;
    }
    return true;
}

bool Jni::getStaticMethodInfo(MethodInfo& info, std::string_view classPath, std::string_view name,
                              std::string_view signature) {
    return lookUp(info, classPath, name, signature, true);
}

bool Jni::getMethodInfo(MethodInfo& info, std::string_view classPath, std::string_view name,
                        std::string_view signature) {
    return lookUp(info, classPath, name, signature, false);
}

JniObject Jni::newInstance(std::string_view classPath) {
    JniObject object;
    MethodInfo constructor;
    if (!getMethodInfo(constructor, classPath, "<init>", "()V"))
        return object;
    // Set before the constructor runs so that the failure line can name the class.
    object.classPath = classPath;
    if (!constructor.backend->newObject(constructor, object)) {
        log("jni: cannot create %s: its constructor failed", object.classPath.c_str());
        object.reset();
    }
    return object;
}

bool Jni::invoke(const MethodInfo& info, const JniObject* target, std::span<const JniArg> args,
                 JniSignature::Result expected, JniResult& result) {
    if (!info.isValid()) {
        log("jni: call of %s.%s without a successful look-up", info.classPath.c_str(),
            info.name.c_str());
        return false;
    }
    // The count is compared first, and the loop does not start on a mismatch, so `parsed.args[i]`
    // stays within bounds.
    bool argsFit = args.size() == info.parsed.args.size();
    for (std::size_t i = 0; argsFit && i < args.size(); ++i)
        argsFit = argMatches(args[i], info.parsed.args[i]);
    if (!argsFit || !resultMatches(info.parsed.result, expected)) {
        log("jni: %s.%s %s called with other arguments or result than its signature",
            info.classPath.c_str(), info.name.c_str(), info.signature.c_str());
        return false;
    }
    // Handles mean something only to the backend that made them, so an object from another backend
    // is refused.
    if (!info.isStatic && (!target || !target->isValid() || target->backend != info.backend)) {
        log("jni: %s.%s is an instance method and needs an object", info.classPath.c_str(),
            info.name.c_str());
        return false;
    }
    if (!info.backend->call(info, info.isStatic ? nullptr : target, args, result)) {
        // Drops anything a failed call may have written, leaving 0 and no array.
        result = JniResult();
        return false;
    }
    return true;
}

} // namespace ze
