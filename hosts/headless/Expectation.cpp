#include "hosts/headless/Expectation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace zb::headless {

using ze::debug::Json;

namespace {

std::optional<double> numberOf(const std::string& text) {
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool nearlyEqual(double a, double b) {
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-9 * scale;
}

std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

bool equals(const Json& actual, const std::string& expected, bool quoted) {
    switch (actual.type()) {
    case Json::Type::Number: {
        auto n = quoted ? std::nullopt : numberOf(expected);
        return n && nearlyEqual(actual.asNumber(), *n);
    }
    case Json::Type::String:
        return actual.asString() == expected;
    case Json::Type::Bool:
    case Json::Type::Null:
        return !quoted && actual.dump() == expected;
    case Json::Type::Array:
    case Json::Type::Object: {
        if (quoted)
            return false;
        // Compare through a parse so that number spellings (1.0, 1) agree.
        auto parsed = Json::parse(expected);
        return parsed ? *parsed == actual : withoutSpaces(expected) == actual.dump();
    }
    }
    return false;
}

bool contains(const Json& actual, const std::string& expected, bool quoted) {
    switch (actual.type()) {
    case Json::Type::String:
        return actual.asString().find(expected) != std::string::npos;
    case Json::Type::Number:
    case Json::Type::Bool:
    case Json::Type::Null:
        return equals(actual, expected, quoted);
    case Json::Type::Array:
        return std::any_of(actual.items().begin(), actual.items().end(),
                           [&](const Json& e) { return contains(e, expected, quoted); });
    case Json::Type::Object:
        return std::find(actual.keys().begin(), actual.keys().end(), expected) !=
                   actual.keys().end() ||
               std::any_of(actual.items().begin(), actual.items().end(),
                           [&](const Json& e) { return contains(e, expected, quoted); });
    }
    return false;
}

} // namespace

ExpectResult evaluateExpectation(const Json& dump, const std::string& path, const std::string& op,
                                 const std::string& expected, bool quoted) {
    ExpectResult result;
    const Json* actual = dump.at(path);
    if (!actual) {
        result.actual = "(missing)";
        result.passed = op == "!=";
        return result;
    }
    result.actual = actual->text();
    if (op == "==") {
        result.passed = equals(*actual, expected, quoted);
    } else if (op == "!=") {
        result.passed = !equals(*actual, expected, quoted);
    } else if (op == "<" || op == ">") {
        auto n = quoted ? std::nullopt : numberOf(expected);
        if (!actual->isNumber() || !n) {
            result.reason = "< and > compare numbers only";
            return result;
        }
        result.passed = op == "<" ? actual->asNumber() < *n : actual->asNumber() > *n;
    } else if (op == "contains") {
        result.passed = contains(*actual, expected, quoted);
    } else {
        result.reason = "unknown operator";
    }
    return result;
}

} // namespace zb::headless
