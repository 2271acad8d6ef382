#include "engine/debug/Json.h"

#include <cassert>
#include <charconv> // shortest round-trip number text
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ze::debug {

namespace {

// ---- writing ---------------------------------------------------------------

void writeNumber(std::string& out, double value) {
    // JSON has no NaN or infinity; null is the usual stand-in.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void writeString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c; // UTF-8 passes through unchanged
            }
        }
    }
    out += '"';
}

void newline(std::string& out, int indent, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

// ---- parsing ---------------------------------------------------------------

/// Recursive-descent reader over one text; stops at the first error.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<Json> document(std::string* error) {
        Json value;
        skipSpace();
        bool ok = readValue(value, 0);
        if (ok) {
            skipSpace();
            if (pos_ != text_.size())
                ok = fail("unexpected text after the value");
        }
        if (!ok) {
            if (error)
                *error = message_ + " at offset " + std::to_string(pos_);
            return std::nullopt;
        }
        return value;
    }

private:
    // Nesting deeper than this is refused rather than risking the stack.
    static constexpr int kMaxDepth = 200;

    bool fail(const char* message) {
        if (message_.empty())
            message_ = message;
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool readValue(Json& out, int depth) {
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        if (pos_ >= text_.size())
            return fail("unexpected end of text");
        char c = text_[pos_];
        switch (c) {
        case '{':
            return readObject(out, depth);
        case '[':
            return readArray(out, depth);
        case '"': {
            std::string s;
            if (!readString(s))
                return false;
            out = Json(std::move(s));
            return true;
        }
        case 't':
            out = Json(true);
            return literal("true");
        case 'f':
            out = Json(false);
            return literal("false");
        case 'n':
            out = Json();
            return literal("null");
        default:
            if (c == '-' || (c >= '0' && c <= '9'))
                return readNumber(out);
            return fail("unexpected character");
        }
    }

    bool readNumber(Json& out) {
        std::size_t start = pos_;
        if (text_[pos_] == '-')
            ++pos_;
        auto digits = [&] {
            std::size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            return pos_ > from;
        };
        if (!digits())
            return fail("bad number");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits())
                return fail("bad number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            if (!digits())
                return fail("bad number");
        }
        double value = 0;
        auto result = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        if (result.ec != std::errc())
            return fail("number out of range");
        out = Json(value);
        return true;
    }

    bool readHex4(unsigned& code) {
        if (pos_ + 4 > text_.size())
            return fail("short \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    bool readString(std::string& out) {
        ++pos_; // opening quote
        while (true) {
            if (pos_ >= text_.size())
                return fail("unterminated string");
            char c = text_[pos_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return fail("unterminated string");
            char e = text_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                if (!readHex4(code))
                    return false;
                // A high surrogate must be followed by its low half.
                if (code >= 0xd800 && code < 0xdc00) {
                    unsigned low = 0;
                    if (text_.substr(pos_, 2) != "\\u")
                        return fail("lone surrogate");
                    pos_ += 2;
                    if (!readHex4(low))
                        return false;
                    if (low < 0xdc00 || low >= 0xe000)
                        return fail("lone surrogate");
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                } else if (code >= 0xdc00 && code < 0xe000) {
                    return fail("lone surrogate");
                }
                appendUtf8(out, code);
                break;
            }
            default:
                return fail("bad escape");
            }
        }
    }

    bool readArray(Json& out, int depth) {
        ++pos_;
        out = Json::array();
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            Json element;
            skipSpace();
            if (!readValue(element, depth + 1))
                return false;
            out.push(std::move(element));
            skipSpace();
            if (pos_ >= text_.size())
                return fail("unterminated array");
            char c = text_[pos_++];
            if (c == ']')
                return true;
            if (c != ',')
                return fail("expected ',' or ']'");
        }
    }

    bool readObject(Json& out, int depth) {
        ++pos_;
        out = Json::object();
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"')
                return fail("expected a member name");
            std::string key;
            if (!readString(key))
                return false;
            skipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':')
                return fail("expected ':'");
            ++pos_;
            skipSpace();
            Json member;
            if (!readValue(member, depth + 1))
                return false;
            out[key] = std::move(member);
            skipSpace();
            if (pos_ >= text_.size())
                return fail("unterminated object");
            char c = text_[pos_++];
            if (c == '}')
                return true;
            if (c != ',')
                return fail("expected ',' or '}'");
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string message_;
};

} // namespace

// ---- construction and access -------------------------------------------------

Json::Json(float value) : type_(Type::Number) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (!std::isfinite(value) || std::from_chars(buffer, result.ptr, number_).ec != std::errc())
        number_ = static_cast<double>(value);
}

Json Json::array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::array(std::vector<Json> items) {
    Json j = array();
    j.items_ = std::move(items);
    return j;
}

Json Json::object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

Json& Json::push(Json value) {
    if (type_ == Type::Null)
        type_ = Type::Array;
    assert(type_ == Type::Array && "Json::push on a value that is not an array");
    items_.push_back(std::move(value));
    return items_.back();
}

Json& Json::operator[](std::string_view key) {
    if (type_ == Type::Null)
        type_ = Type::Object;
    assert(type_ == Type::Object && "Json::operator[] on a value that is not an object");
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return items_[i];
    keys_.emplace_back(key);
    items_.emplace_back();
    return items_.back();
}

const Json* Json::find(std::string_view key) const {
    if (type_ != Type::Object)
        return nullptr;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return &items_[i];
    return nullptr;
}

const Json* Json::at(std::string_view path) const {
    const Json* current = this;
    while (!path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view step = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (current->type_ == Type::Array) {
            std::size_t index = 0;
            auto result = std::from_chars(step.data(), step.data() + step.size(), index);
            if (step.empty() || result.ec != std::errc() ||
                result.ptr != step.data() + step.size() || index >= current->items_.size())
                return nullptr;
            current = &current->items_[index];
        } else {
            current = current->find(step);
            if (!current)
                return nullptr;
        }
    }
    return current;
}

// ---- text ----------------------------------------------------------------------

void Json::write(std::string& out, int indent, int depth) const {
    switch (type_) {
    case Type::Null:
        out += "null";
        break;
    case Type::Bool:
        out += bool_ ? "true" : "false";
        break;
    case Type::Number:
        writeNumber(out, number_);
        break;
    case Type::String:
        writeString(out, text_);
        break;
    case Type::Array:
    case Type::Object: {
        bool isObj = type_ == Type::Object;
        out += isObj ? '{' : '[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i > 0)
                out += ',';
            if (indent >= 0)
                newline(out, indent, depth + 1);
            if (isObj) {
                writeString(out, keys_[i]);
                out += indent >= 0 ? ": " : ":";
            }
            items_[i].write(out, indent, depth + 1);
        }
        if (indent >= 0 && !items_.empty())
            newline(out, indent, depth);
        out += isObj ? '}' : ']';
        break;
    }
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    write(out, indent, 0);
    return out;
}

std::string Json::text() const {
    return type_ == Type::String ? text_ : dump();
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    return Reader(text).document(error);
}

bool Json::operator==(const Json& other) const {
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Null:
        return true;
    case Type::Bool:
        return bool_ == other.bool_;
    case Type::Number:
        return number_ == other.number_;
    case Type::String:
        return text_ == other.text_;
    case Type::Array:
        return items_ == other.items_;
    case Type::Object:
        return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

} // namespace ze::debug
