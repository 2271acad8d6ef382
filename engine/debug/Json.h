#pragma once
// A small JSON value for state dumps: build, write, parse and look up by path.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ze::debug {

/// One JSON value: null, a boolean, a number, a string, an array or an object.
///
/// Objects keep their members in insertion order, so a dump reads in the
/// order its providers wrote it. Numbers are doubles; a `float` is stored as
/// the double nearest to its shortest decimal form, so 0.1f dumps as 0.1.
/// Values are plain copyable data with no sharing.
class Json {
public:
    /// What a value holds.
    enum class Type { Null, Bool, Number, String, Array, Object };

    /// Null.
    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool value) : type_(Type::Bool), bool_(value) {}
    Json(int value) : type_(Type::Number), number_(value) {}
    Json(unsigned value) : type_(Type::Number), number_(value) {}
    Json(long value) : type_(Type::Number), number_(static_cast<double>(value)) {}
    Json(unsigned long value) : type_(Type::Number), number_(static_cast<double>(value)) {}
    Json(long long value) : type_(Type::Number), number_(static_cast<double>(value)) {}
    Json(double value) : type_(Type::Number), number_(value) {}
    /// Stored as the double nearest to the float's shortest decimal form.
    Json(float value);
    Json(const char* text) : type_(Type::String), text_(text ? text : "") {}
    Json(std::string text) : type_(Type::String), text_(std::move(text)) {}
    Json(std::string_view text) : type_(Type::String), text_(text) {}

    /// An empty array.
    static Json array();
    /// An array of the given values.
    static Json array(std::vector<Json> items);
    /// An empty object.
    static Json object();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    /// The boolean; false for any other type.
    bool asBool() const { return type_ == Type::Bool && bool_; }
    /// The number; 0 for any other type.
    double asNumber() const { return type_ == Type::Number ? number_ : 0.0; }
    /// The string; empty for any other type.
    const std::string& asString() const { return text_; }

    /// Elements of an array, or member values of an object, in order.
    const std::vector<Json>& items() const { return items_; }
    /// Member names of an object, parallel to `items()`; empty otherwise.
    const std::vector<std::string>& keys() const { return keys_; }
    /// Number of elements or members; 0 for scalars.
    std::size_t size() const { return items_.size(); }

    /// Appends to an array (a null value becomes an empty array first).
    /// References to elements or members die when their container grows.
    /// Asserts on any other type.
    Json& push(Json value);
    /// The member `key` of an object, added as null when missing (a null
    /// value becomes an empty object first). Asserts on any other type.
    Json& operator[](std::string_view key);
    /// The member `key`, or null when this is not an object or has no such
    /// member. The pointer is valid until the object changes.
    const Json* find(std::string_view key) const;
    /// Follows a dotted path of member names and array indexes, e.g.
    /// "globals.bodyMask.0"; the empty path is this value. Null when any step
    /// does not exist.
    const Json* at(std::string_view path) const;

    /// JSON text: compact when `indent` < 0, else one member or element per
    /// line indented by `indent` spaces per level.
    std::string dump(int indent = -1) const;
    /// The value as a word: a string as itself, anything else as compact JSON.
    std::string text() const;

    /// Parses JSON text (surrounding white space allowed). On failure returns
    /// nothing and, when `error` is given, writes a message with the offset.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

    /// Same type and same content (objects compare members in order).
    bool operator==(const Json& other) const;

private:
    void write(std::string& out, int indent, int depth) const;

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<std::string> keys_;
};

} // namespace ze::debug
