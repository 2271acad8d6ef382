#pragma once
// The state dump's JSON value, and the few things dumps need beyond it:
// look-up by a dotted path, text that is always valid JSON, and a parse that
// reports instead of throwing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ze::debug {

/// How values enter a `Json`: as the library does, except for the numbers
/// below.
template <class T, class SFINAE = void>
struct JsonSerializer : nlohmann::adl_serializer<T, SFINAE> {};

/// Whole doubles (within the 53 bits a double counts exactly) are stored as
/// integers, so that 384.0 reads 384 in a dump, as people and scripts write it.
template <> struct JsonSerializer<double> {
    template <class J> static void to_json(J& j, double value) {
        if (isWhole(value))
            nlohmann::adl_serializer<std::int64_t>::to_json(j, static_cast<std::int64_t>(value));
        else
            nlohmann::adl_serializer<double>::to_json(j, value);
    }
    template <class J> static void from_json(const J& j, double& value) {
        nlohmann::adl_serializer<double>::from_json(j, value);
    }
    /// A finite whole number of at most 53 bits.
    static bool isWhole(double value);
};

/// A float is stored as the double nearest to its shortest decimal form, so
/// 0.1f dumps as 0.1 rather than 0.10000000149011612.
template <> struct JsonSerializer<float> {
    template <class J> static void to_json(J& j, float value) {
        JsonSerializer<double>::to_json(j, shortest(value));
    }
    template <class J> static void from_json(const J& j, float& value) {
        nlohmann::adl_serializer<float>::from_json(j, value);
    }
    /// The double that the float's shortest decimal text reads as.
    static double shortest(float value);
};

/// One JSON value: the library's ordered variant, so objects keep their
/// members in insertion order and a dump reads in the order its providers
/// wrote it, with the number rules above.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, double, std::allocator,
                                  JsonSerializer, std::vector<std::uint8_t>>;

/// Follows a dotted path of member names and array indexes, e.g.
/// "globals.bodyMask.0"; the empty path is `value` itself. Null when any
/// step does not exist. The pointer is valid until `value` changes.
const Json* at(const Json& value, std::string_view path);

/// JSON text: compact when `indent` < 0, else one member or element per line
/// indented by `indent` spaces per level. A string that is not valid UTF-8
/// (a stored value is whatever a file held) has each bad byte written as
/// U+FFFD, so the text is always JSON.
std::string dump(const Json& value, int indent = -1);

/// The value as a word: a string as itself, anything else as compact JSON.
std::string text(const Json& value);

/// Parses JSON text (surrounding white space allowed). On failure returns
/// nothing and, when `error` is given, writes a message with the offset.
/// Nesting deeper than 200 levels is refused rather than risking the stack
/// of whatever walks the value.
std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

} // namespace ze::debug
