#pragma once
// The JNI backend without a VM: native stand-ins registered under Java names.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <jni.h> // jstring, for the stand-in Java strings

#include "engine/platform/JniBackend.h"

namespace ze {

/// One call that reached a stand-in.
struct JniCall {
    std::string classPath;
    std::string method; ///< "<init>" for a constructor
    std::string signature;
    bool isStatic = true;
    std::vector<JniArg> args;
    std::uint64_t instance = 0; ///< the object for instance methods and constructors, else 0
};

/// Plays the Java side on a host without a VM (the desktop and headless
/// hosts, and tests): a table of native functions under the same class path,
/// method name and signature as the Java methods they stand in for, and a
/// record of every call made.
///
/// A look-up succeeds only for a registered entry of the same kind (static
/// or instance). Registering an instance method also gives its class a
/// no-argument constructor ("<init>" "()V"), so the game can make an
/// instance and call it; instances are plain numbers. Calls are recorded
/// before the stand-in runs, constructors included. Thread-safe; stand-ins
/// run outside the lock and may call the JNI support again.
class StandInJniBackend final : public JniBackend {
public:
    /// What a stand-in does: it gets the arguments (ints and texts in the
    /// signature's order) and returns the result (ignored for `void`).
    using Function = std::function<JniResult(const std::vector<JniArg>& args)>;

    /// Registers (or replaces) a static method.
    void registerStatic(std::string_view classPath, std::string_view name,
                        std::string_view signature, Function function);
    /// Registers (or replaces) an instance method; its class gets a no-argument constructor.
    void registerInstance(std::string_view classPath, std::string_view name,
                          std::string_view signature, Function function);
    /// Removes a method of either kind; true when there was one. Later
    /// look-ups of it fail, as for a Java side that lacks the method.
    bool unregister(std::string_view classPath, std::string_view name, std::string_view signature);
    /// Removes every method of that class path and name, whatever its
    /// signature or kind; returns how many.
    std::size_t unregisterAll(std::string_view classPath, std::string_view name);
    /// True when a method of either kind is registered under these names.
    bool isRegistered(std::string_view classPath, std::string_view name,
                      std::string_view signature) const;

    /// A stand-in Java string holding `text` (UTF-8), for a host that calls a
    /// game's native method taking a `jstring` without a VM. The game reads
    /// it back with `Jni::toString`. It lives until `deleteString` (or the end
    /// of the process, like a local reference nobody deleted).
    static jstring newString(const std::string& text);
    /// Frees a string made by `newString`; other values are ignored.
    static void deleteString(jstring string);
    /// The text of a string made by `newString`; false for any other value.
    static bool stringText(jstring string, std::string& text);

    /// Every call since creation or `clearCalls()`, in order.
    std::vector<JniCall> calls() const;
    /// The calls since the previous take (all on the first).
    std::vector<JniCall> takeNewCalls();
    void clearCalls();

    bool lookUp(MethodInfo& info) override;
    void release(MethodInfo& info) override;
    bool newObject(const MethodInfo& constructor, JniObject& object) override;
    void release(JniObject& object) override;
    bool call(const MethodInfo& method, const JniObject* target, std::span<const JniArg> args,
              JniResult& result) override;

private:
    struct Entry {
        std::string classPath, name, signature;
        bool isStatic = true;
        bool implicitConstructor = false; // added by registerInstance
        Function function;
    };
    static std::string keyOf(std::string_view classPath, std::string_view name,
                             std::string_view signature, bool isStatic);
    void put(Entry entry);

    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::vector<JniCall> calls_;
    std::size_t taken_ = 0;
    std::uint64_t lastInstance_ = 0;
};

} // namespace ze
