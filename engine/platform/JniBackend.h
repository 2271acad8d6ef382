#pragma once
// The contract between the JNI support and the Java side it reaches: method
// handles, object handles, arguments, results, and the backend interface.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/JniSignature.h"

namespace ze {

class JniBackend;

/// One argument of a Java call: an `int` (also for `boolean` parameters) or
/// text (UTF-8; passed as a new Java string).
using JniArg = std::variant<int, std::string>;

/// What a Java method returned: `int` and `boolean` results in `intValue`,
/// an `int[]` result in `intArray` (nothing for a Java null).
struct JniResult {
    JniResult() = default;
    JniResult(int value) : intValue(value) {}
    JniResult(std::vector<std::int32_t> array) : intArray(std::move(array)) {}

    int intValue = 0;
    std::optional<std::vector<std::int32_t>> intArray;
};

/// A looked-up Java method: class path, name, signature and the backend's
/// handles. Filled by `Jni::getStaticMethodInfo` / `Jni::getMethodInfo`.
///
/// It owns a local reference to the method's class, freed when the info is
/// destroyed or reset: use it on the thread that looked it up, within the
/// call that looked it up; do not store. Move-only.
class MethodInfo {
public:
    MethodInfo() = default;
    ~MethodInfo() { reset(); }
    MethodInfo(MethodInfo&& other) noexcept;
    MethodInfo& operator=(MethodInfo&& other) noexcept;
    MethodInfo(const MethodInfo&) = delete;
    MethodInfo& operator=(const MethodInfo&) = delete;

    /// True after a successful look-up.
    bool isValid() const { return backend != nullptr; }
    explicit operator bool() const { return isValid(); }
    /// Frees the class reference and empties the info.
    void reset();

    std::string classPath; ///< slash-separated, e.g. "com/tavrino/zimbarelle/zimbarelle"
    std::string name;      ///< method name; "<init>" for a constructor
    std::string signature; ///< JNI signature, e.g. "()[I"
    bool isStatic = false;
    JniSignature parsed; ///< the signature's argument and result types

    // Set by the backend that looked the method up; null when not valid.
    JniBackend* backend = nullptr;
    void* classHandle = nullptr;  ///< the backend's class reference
    void* methodHandle = nullptr; ///< the backend's method id
};

/// A Java object made by `Jni::newInstance`: owns a local reference, freed on
/// destruction. Same thread and lifetime rules as `MethodInfo`. Move-only.
class JniObject {
public:
    JniObject() = default;
    ~JniObject() { reset(); }
    JniObject(JniObject&& other) noexcept;
    JniObject& operator=(JniObject&& other) noexcept;
    JniObject(const JniObject&) = delete;
    JniObject& operator=(const JniObject&) = delete;

    bool isValid() const { return backend != nullptr; }
    explicit operator bool() const { return isValid(); }
    /// Frees the object reference.
    void reset();

    std::string classPath;
    JniBackend* backend = nullptr;
    void* handle = nullptr; ///< the backend's object reference
};

/// Reaches a Java side: a real VM (`JvmBackend`) or a table of native stand-ins
/// (`StandInJniBackend`). The `Jni` front checks arguments against the
/// signature before a backend sees them.
class JniBackend {
public:
    virtual ~JniBackend() = default;

    /// Looks up the method `info` names (class path, name, signature, static
    /// or not). On success sets the handles and `info.backend`; on failure
    /// leaves them empty, calls nothing and leaves no Java exception pending.
    virtual bool lookUp(MethodInfo& info) = 0;
    /// Frees what `lookUp` set in `info`.
    virtual void release(MethodInfo& info) = 0;
    /// Creates an object with the constructor `constructor` (a "<init>" "()V"
    /// look-up). False when the constructor failed.
    virtual bool newObject(const MethodInfo& constructor, JniObject& object) = 0;
    /// Frees what `newObject` set in `object`.
    virtual void release(JniObject& object) = 0;
    /// Calls `method` (on `target` for an instance method, null for a static
    /// one) with `args`, already checked against the signature. False when
    /// the Java side threw (the exception is cleared) or could not be reached.
    virtual bool call(const MethodInfo& method, const JniObject* target,
                      std::span<const JniArg> args, JniResult& result) = 0;
};

} // namespace ze
