#pragma once
// The parts of a JNI method signature that the JNI support can pass.

#include <optional>
#include <string_view>
#include <vector>

namespace ze {

/// A parsed JNI method signature such as "(Ljava/lang/String;I)V", limited to
/// what the engine's JNI support passes: `int`, `boolean` and `String`
/// arguments; `void`, `int`, `boolean` and `int[]` results.
struct JniSignature {
    /// One argument's Java type.
    enum class Arg { Int, Boolean, String };
    /// The result's Java type.
    enum class Result { Void, Int, Boolean, IntArray };

    std::vector<Arg> args;
    Result result = Result::Void;

    /// The signature's parts, or nothing when it is malformed or uses a type
    /// outside the supported set.
    static std::optional<JniSignature> parse(std::string_view signature);
};

} // namespace ze
