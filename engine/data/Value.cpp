/*
 * Keeps a property-list value as text plus a counted pointer to a container, and converts text to
 * numbers and booleans. The type tag says how the pointer may be cast, so the constructors and
 * moves must change both together. The two number parsers skip white space and take the sign
 * themselves, then read as far as the text makes sense; text with no number gives 0, not an error.
 */
#include "engine/data/Value.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/base/CharConv.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"

namespace ze {

Value::Value() = default;
Value::Value(std::string text) : text_(std::move(text)) {}
Value::Value(const char* text) : text_(text ? text : "") {}
// A null pointer is tagged Text, so a Dictionary tag from here comes with a real object.
Value::Value(Dictionary* dictionary)
    : type_(dictionary ? Type::Dictionary : Type::Text), object_(dictionary) {}
Value::Value(Array* array) : type_(array ? Type::Array : Type::Text), object_(array) {}
Value::Value(const Value&) = default;
Value::Value(Value&& o) noexcept
    : type_(o.type_), text_(std::move(o.text_)), object_(std::move(o.object_)) {
    // The container has moved out, so the source must stop claiming one; it goes back to being a
    // text value.
    o.type_ = Type::Text;
}
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&& o) noexcept {
    type_ = o.type_;
    text_ = std::move(o.text_);
    object_ = std::move(o.object_);
    o.type_ = Type::Text;
    return *this;
}
Value::~Value() = default;

Dictionary* Value::asDictionary() const {
    return type_ == Type::Dictionary ? static_cast<Dictionary*>(object_.get()) : nullptr;
}

Array* Value::asArray() const {
    return type_ == Type::Array ? static_cast<Array*>(object_.get()) : nullptr;
}

namespace {
std::string_view skipSpace(std::string_view text) {
    std::size_t i = 0;
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return text.substr(i);
}
} // namespace

int Value::parseInt(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Accumulate in 64 bits and clamp, so long digit strings cannot overflow.
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = magnitude * 10 + (c - '0');
        // The cap is 2147483648, one past INT_MAX, so that "-2147483648" still comes out exact.
        // "99999999999" sticks at the cap and returns INT_MAX, or INT_MIN with a minus sign.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

double Value::parseDouble(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars reads the longest valid prefix and never looks at the locale;
    // it rejects a sign, which is why the sign is taken above.
    double value = 0.0;
    auto [end, error] =
        ze::fromChars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return 0.0;
    // Out of range: from_chars leaves the value alone; strtod gives the
    // saturated result (infinity or 0) for the same prefix.
    if (error == std::errc::result_out_of_range)
        value = std::strtod(std::string(text.data(), end).c_str(), nullptr);
    return negative ? -value : value;
}

// The comparison is exact, with no trimming or case folding, so " 0" and "False" are true.
bool Value::parseBool(std::string_view text) {
    return !(text.empty() || text == "0" || text == "false");
}

} // namespace ze
