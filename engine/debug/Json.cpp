/*
 * Implements the number rules for dumps and the helpers that search, write and parse JSON. A float
 * passes through shortest and then the whole-number test for doubles, so 384.0f is stored as the
 * integer 384. Failures come back as a null pointer or an empty optional.
 */
#include "engine/debug/Json.h"

#include <charconv>
#include <cmath>

#include "engine/base/CharConv.h"

namespace ze::debug {

bool JsonSerializer<double>::isWhole(double value) {
    constexpr double kExact = 9007199254740992.0; // 2^53
    // The bound also keeps the cast to int64 in to_json within range: 1e300 is whole but would not
    // fit.
    return std::isfinite(value) && std::trunc(value) == value && std::fabs(value) <= kExact;
}

double JsonSerializer<float>::shortest(float value) {
    if (!std::isfinite(value))
        return static_cast<double>(value);
    char buffer[32];
    auto written = ze::toChars(buffer, buffer + sizeof buffer, value);
    double out = static_cast<double>(value);
    // The text is read back as a double: 0.1f prints as "0.1", which gives the double 0.1. The
    // plain widened value set above remains if reading fails.
    ze::fromChars(buffer, written.ptr, out);
    return out;
}

const Json* at(const Json& value, std::string_view path) {
    const Json* current = &value;
    while (!path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view step = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (current->is_array()) {
            std::size_t index = 0;
            auto result = std::from_chars(step.data(), step.data() + step.size(), index);
            // The whole step must be a number inside the array, so "1x", "-1" and an empty step
            // all give null.
            if (step.empty() || result.ec != std::errc() ||
                result.ptr != step.data() + step.size() || index >= current->size())
                return nullptr;
            current = &(*current)[index];
        } else if (current->is_object()) {
            auto member = current->find(step);
            if (member == current->end())
                return nullptr;
            current = &*member;
        } else {
            return nullptr;
        }
    }
    return current;
}

std::string dump(const Json& value, int indent) {
    // The false leaves non-ASCII characters as UTF-8 instead of escaping them. The replace handler
    // matters because the library's default throws on invalid UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : dump(value);
}

std::optional<Json> parse(std::string_view text, std::string* error) {
    constexpr int kMaxDepth = 200;
    bool tooDeep = false;
    // Returning false drops what is too deep, so the value never grows past
    // the limit while the rest of the text is still checked.
    Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), limit);
        // Parsing can succeed with the deep parts dropped, so the flag, not the value, decides
        // whether the result is whole.
        if (!tooDeep)
            return value;
        if (error)
            *error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const Json::parse_error& e) {
        if (error)
            *error = std::string(e.what()) + " at offset " + std::to_string(e.byte);
    }
    return std::nullopt;
}

} // namespace ze::debug
