/*
 * Turns class and method names into JNI handles and calls through them. lookUp stores a class
 * reference and a method id in the MethodInfo, call converts the arguments to jvalues and picks
 * the JNI function by the parsed result type, and release drops the reference. These steps take
 * their environment from env(), which remembers it per thread. A Java exception is cleared before
 * failure is reported as false, because most JNI functions must not be called while one is
 * pending.
 */
#include "engine/platform/JvmBackend.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/ModifiedUtf8.h"

namespace ze {

namespace {

// Detaches the thread at its end if this backend attached it.
struct Attachment {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    ~Attachment() {
        if (attachedHere && vm)
            vm->DetachCurrentThread();
    }
};
// One slot per thread, shared by the backends used on it. A JNIEnv is valid only on its own
// thread, so the cached pointer must not move to a static or a member.
thread_local Attachment attachment;

} // namespace

JvmBackend::JvmBackend(JavaVM* vm) : vm_(vm) {}

// Deleting a global reference needs an environment, so destroying a backend that kept a loader may
// attach the current thread.
JvmBackend::~JvmBackend() {
    if (loader_)
        if (JNIEnv* e = env())
            e->DeleteGlobalRef(loader_);
}

JNIEnv* JvmBackend::env() {
    // The VM is compared too, since the slot may hold the environment of another backend's VM.
    if (attachment.vm == vm_ && attachment.env)
        return attachment.env;
    void* raw = nullptr;
    jint status = vm_->GetEnv(&raw, JNI_VERSION_1_6);
    if (status == JNI_OK) {
        // Attached by someone else (a Java thread, or the VM's creator).
        attachment.vm = vm_;
        attachment.env = static_cast<JNIEnv*>(raw);
        // A thread attached elsewhere must stay attached when it leaves this code, so the slot's
        // destructor has to skip it.
        attachment.attachedHere = false;
        return attachment.env;
    }
    // Attaching helps only a detached thread; another status, such as an unsupported JNI version,
    // is final.
    if (status != JNI_EDETACHED) {
        log("jni: cannot get an environment from the VM (%d)", static_cast<int>(status));
        return nullptr;
    }
    JNIEnv* fresh = nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&fresh), nullptr) != JNI_OK) {
        log("jni: cannot attach this thread to the VM");
        return nullptr;
    }
    // The slot holds one attachment, so one made here to another VM is ended before its record is
    // overwritten.
    if (attachment.attachedHere && attachment.vm)
        attachment.vm->DetachCurrentThread();
    attachment.vm = vm_;
    attachment.env = fresh;
    attachment.attachedHere = true;
    return fresh;
}

bool JvmBackend::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

bool JvmBackend::useClassLoaderOf(const char* classPath) {
    JNIEnv* e = env();
    if (!e)
        return false;
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        clearException(e);
        return false;
    }
    jclass classClass = e->FindClass("java/lang/Class");
    jmethodID getLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = e->CallObjectMethod(cls, getLoader);
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    loadClass_ = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // clearException comes first so that it runs whatever the other operands are. Classes of the
    // bootstrap loader, such as java/lang/String, report a null loader; the result is then false
    // and the loader kept earlier stays in place.
    bool ok = !clearException(e) && loader && loadClass_;
    if (ok) {
        if (loader_)
            e->DeleteGlobalRef(loader_);
        // The local reference is valid only on this thread and for a limited time; the global one
        // lets other threads use the loader until it is deleted.
        loader_ = e->NewGlobalRef(loader);
    }
    e->DeleteLocalRef(loader);
    e->DeleteLocalRef(loaderClass);
    e->DeleteLocalRef(classClass);
    e->DeleteLocalRef(cls);
    return ok;
}

// Returns a local reference that the caller must delete, or null with no exception left pending.
jclass JvmBackend::findClass(JNIEnv* e, const std::string& classPath) {
    jclass cls = e->FindClass(classPath.c_str());
    if (cls)
        return cls;
    // A failed FindClass leaves an exception pending, which has to go before loadClass can be
    // called.
    clearException(e);
    if (!loader_)
        return nullptr;
    std::string dotted = classPath;
    // ClassLoader.loadClass expects dots where FindClass expects slashes: "com/example/Game"
    // becomes "com.example.Game".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = e->NewStringUTF(toModifiedUtf8(dotted).c_str());
    if (!name) {
        clearException(e);
        return nullptr;
    }
    auto* loaded = static_cast<jclass>(e->CallObjectMethod(loader_, loadClass_, name));
    e->DeleteLocalRef(name);
    if (clearException(e)) {
        if (loaded)
            e->DeleteLocalRef(loaded);
        return nullptr;
    }
    return loaded;
}

bool JvmBackend::lookUp(MethodInfo& info) {
    JNIEnv* e = env();
    if (!e)
        return false;
    jclass cls = findClass(e, info.classPath);
    if (!cls)
        return false;
    jmethodID method = info.isStatic
                           ? e->GetStaticMethodID(cls, info.name.c_str(), info.signature.c_str())
                           : e->GetMethodID(cls, info.name.c_str(), info.signature.c_str());
    // With a null method the right side is not evaluated, so the exception is cleared in the body
    // instead.
    if (!method || clearException(e)) {
        clearException(e); // NoSuchMethodError
        e->DeleteLocalRef(cls);
        return false;
    }
    info.backend = this;
    // Ownership of the local reference passes to info. It is tied to this thread, so the method
    // has to be called and released on the thread that looked it up.
    info.classHandle = cls;
    info.methodHandle = method;
    return true;
}

// The handle is left set, so a successful look-up must be released once and not used afterwards.
void JvmBackend::release(MethodInfo& info) {
    if (info.classHandle)
        if (JNIEnv* e = env())
            e->DeleteLocalRef(static_cast<jclass>(info.classHandle));
}

bool JvmBackend::newObject(const MethodInfo& constructor, JniObject& object) {
    JNIEnv* e = env();
    if (!e)
        return false;
    // No arguments are passed, so the constructor's signature must be "()V".
    jobject made = e->NewObject(static_cast<jclass>(constructor.classHandle),
                                static_cast<jmethodID>(constructor.methodHandle));
    if (clearException(e) || !made) {
        if (made)
            e->DeleteLocalRef(made);
        return false;
    }
    object.backend = this;
    object.handle = made;
    return true;
}

void JvmBackend::release(JniObject& object) {
    if (object.handle)
        if (JNIEnv* e = env())
            e->DeleteLocalRef(static_cast<jobject>(object.handle));
}

// Needs at least args.size() entries in method.parsed.args, with an int behind Int and Boolean and
// a string behind String; std::get throws on a mismatch. A null target, or one with a null handle,
// selects the static functions.
bool JvmBackend::call(const MethodInfo& method, const JniObject* target,
                      std::span<const JniArg> args, JniResult& result) {
    JNIEnv* e = env();
    if (!e)
        return false;
    auto cls = static_cast<jclass>(method.classHandle);
    auto id = static_cast<jmethodID>(method.methodHandle);
    jobject self = target ? static_cast<jobject>(target->handle) : nullptr;

    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    // The strings must live until the Java call returns. Freeing them explicitly matters on native
    // threads, where local references otherwise pile up until the thread detaches.
    auto freeStrings = [&] {
        for (jstring s : strings)
            e->DeleteLocalRef(s);
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (method.parsed.args[i]) {
        case JniSignature::Arg::Int:
            values[i].i = std::get<int>(args[i]);
            break;
        case JniSignature::Arg::Boolean:
            // Compared with zero rather than cast: 256 cut to the 8 bits of a jboolean would
            // become false.
            values[i].z = std::get<int>(args[i]) != 0 ? JNI_TRUE : JNI_FALSE;
            break;
        case JniSignature::Arg::String: {
            jstring s = e->NewStringUTF(toModifiedUtf8(std::get<std::string>(args[i])).c_str());
            if (!s) {
                clearException(e);
                freeStrings();
                log("jni: cannot make a Java string for %s.%s", method.classPath.c_str(),
                    method.name.c_str());
                return false;
            }
            strings.push_back(s);
            values[i].l = s;
            break;
        }
        }
    }

    const jvalue* a = values.data();
    switch (method.parsed.result) {
    case JniSignature::Result::Void:
        if (self)
            e->CallVoidMethodA(self, id, a);
        else
            e->CallStaticVoidMethodA(cls, id, a);
        break;
    case JniSignature::Result::Int:
        result.intValue =
            self ? e->CallIntMethodA(self, id, a) : e->CallStaticIntMethodA(cls, id, a);
        break;
    case JniSignature::Result::Boolean:
        result.intValue = (self ? e->CallBooleanMethodA(self, id, a)
                                : e->CallStaticBooleanMethodA(cls, id, a)) != JNI_FALSE;
        break;
    case JniSignature::Result::IntArray: {
        jobject array =
            self ? e->CallObjectMethodA(self, id, a) : e->CallStaticObjectMethodA(cls, id, a);
        // The array may be read only when no exception is pending. A Java null leaves
        // result.intArray as the caller passed it.
        if (array && !e->ExceptionCheck()) {
            auto ints = static_cast<jintArray>(array);
            jsize length = e->GetArrayLength(ints);
            std::vector<std::int32_t> copy(static_cast<std::size_t>(length));
            if (length > 0)
                e->GetIntArrayRegion(ints, 0, length, reinterpret_cast<jint*>(copy.data()));
            result.intArray = std::move(copy);
        }
        if (array)
            e->DeleteLocalRef(array);
        break;
    }
    }
    // DeleteLocalRef is among the JNI functions allowed while an exception is pending, so this can
    // precede the check.
    freeStrings();
    // After an exception the value already stored in result has no meaning; callers must go by the
    // false.
    if (clearException(e)) {
        log("jni: %s.%s %s threw an exception", method.classPath.c_str(), method.name.c_str(),
            method.signature.c_str());
        return false;
    }
    return true;
}

} // namespace ze
