#pragma once
// The Java side's methods that the game calls, by class path, name and signature.

#include <string>
#include <vector>

namespace zb::common {

/// The application's main Java class (static methods).
inline constexpr const char* kMainClass = "com/tavrino/zimbarelle/zimbarelle";
/// The second Java class (instance methods on a fresh instance).
inline constexpr const char* kCommandClass = "com/tavrino/zimbarelle/command";

/// One Java method the game may call.
struct JavaMethod {
    std::string classPath; ///< slash-separated class path
    std::string name;      ///< method name
    std::string signature; ///< JNI signature, e.g. "()I"
    bool isStatic = true;  ///< false: called on an instance made with "<init>" "()V"
};

/// Every Java method the game calls, in a fixed order.
const std::vector<JavaMethod>& javaMethods();

/// The method named `name`, or null when the game calls no such method.
const JavaMethod* findJavaMethod(const std::string& name);

} // namespace zb::common
