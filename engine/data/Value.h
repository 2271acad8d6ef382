#pragma once
// One value of a property list: scalar text, a dictionary or an array.

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace ze {

class Dictionary;
class Array;

/// A property-list value: text (every scalar element is kept as its text), a
/// dictionary or an array. Containers are shared by reference count, so
/// copying a value is cheap and copies of a container value see one object.
///
/// Conversions read the text where it is used, the way the game expects:
/// integer parsing, float parsing and boolean parsing (see `parseInt`,
/// `parseFloat`, `parseBool`). A container converts like empty text.
class Value {
public:
    /// What a value holds.
    enum class Type { Text, Dictionary, Array };

    /// Empty text.
    Value();
    /// Scalar text.
    Value(std::string text);
    Value(const char* text);
    /// A dictionary (retained); null makes empty text.
    Value(Dictionary* dictionary);
    /// An array (retained); null makes empty text.
    Value(Array* array);
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Type type() const { return type_; }
    bool isText() const { return type_ == Type::Text; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }

    /// The text; empty for a container.
    const std::string& asString() const { return text_; }
    /// `parseInt` of the text.
    int asInt() const { return parseInt(text_); }
    /// `parseFloat` of the text.
    float asFloat() const { return static_cast<float>(parseDouble(text_)); }
    /// `parseDouble` of the text.
    double asDouble() const { return parseDouble(text_); }
    /// `parseBool` of the text.
    bool asBool() const { return parseBool(text_); }
    /// The dictionary, or null when the value is not one. Not retained for the caller.
    Dictionary* asDictionary() const;
    /// The array, or null when the value is not one. Not retained for the caller.
    Array* asArray() const;

    /// Integer parsing: optional leading white space, an optional sign, then
    /// decimal digits up to the first other character ("12abc" is 12, "1.9" is
    /// 1, "abc" and "" are 0). Values beyond the int range clamp to its ends.
    static int parseInt(std::string_view text);
    /// Float parsing: optional leading white space, then the longest prefix
    /// that reads as a decimal or exponent number ("1.5e2x" is 150, "abc" is
    /// 0). Independent of the C locale: the decimal separator is always '.'.
    static double parseDouble(std::string_view text);
    /// Boolean parsing: empty text, "0" and "false" are false, any other text
    /// is true (note that "0.0" and "no" are true).
    static bool parseBool(std::string_view text);

private:
    Type type_ = Type::Text;
    std::string text_;
    RefPtr<Ref> object_; // the Dictionary or Array, by type_
};

} // namespace ze
