/*
 * Decides whether one value of a JSON state dump meets an expectation written as text.
 * evaluateExpectation() looks up the path, records the value found, and passes it to equals(),
 * contains() or a numeric comparison, depending on the operator. How two values are compared
 * follows from the type of the one found, with the expected text read to suit it.
 */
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
    // The whole text has to be used up, so "12ms" is no number.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool nearlyEqual(double a, double b) {
    // The floor of 1.0 makes the tolerance absolute for small values: 0 and 5e-10 count as equal,
    // while around 1000000 the slack grows to 0.001.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-9 * scale;
}

std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
    return text;
}

bool equals(const Json& actual, const std::string& expected, bool quoted) {
    if (actual.is_number()) {
        auto n = quoted ? std::nullopt : numberOf(expected);
        return n && nearlyEqual(actual.get<double>(), *n);
    }
    if (actual.is_string())
        return actual.get_ref<const std::string&>() == expected;
    if (actual.is_boolean() || actual.is_null())
        return !quoted && ze::debug::dump(actual) == expected;
    if (quoted)
        return false;
    // Compare through a parse so that number spellings (1.0, 1) agree.
    auto parsed = ze::debug::parse(expected);
    // Text that is not valid JSON is compared as text instead, after its spaces and tabs are
    // removed.
    return parsed ? *parsed == actual : withoutSpaces(expected) == ze::debug::dump(actual);
}

bool contains(const Json& actual, const std::string& expected, bool quoted) {
    if (actual.is_string())
        return actual.get_ref<const std::string&>().find(expected) != std::string::npos;
    // The search goes down through nested arrays and objects. Numbers at the bottom end in
    // equals(), so an element 12 does not contain 1, though the string "12" does. An empty array
    // contains nothing.
    if (actual.is_array())
        return std::any_of(actual.begin(), actual.end(),
                           [&](const Json& e) { return contains(e, expected, quoted); });
    if (actual.is_object())
        return actual.contains(expected) ||
               std::any_of(actual.begin(), actual.end(),
                           [&](const Json& e) { return contains(e, expected, quoted); });
    return equals(actual, expected, quoted);
}

} // namespace

ExpectResult evaluateExpectation(const Json& dump, const std::string& path, const std::string& op,
                                 const std::string& expected, bool quoted) {
    ExpectResult result;
    const Json* actual = ze::debug::at(dump, path);
    if (!actual) {
        result.actual = "(missing)";
        result.passed = op == "!=";
        return result;
    }
    result.actual = ze::debug::text(*actual);
    if (op == "==") {
        result.passed = equals(*actual, expected, quoted);
    } else if (op == "!=") {
        result.passed = !equals(*actual, expected, quoted);
    } else if (op == "<" || op == ">") {
        auto n = quoted ? std::nullopt : numberOf(expected);
        if (!actual->is_number() || !n) {
            // passed keeps its initial false here, and likewise for an unknown operator.
            result.reason = "< and > compare numbers only";
            return result;
        }
        double a = actual->get<double>();
        result.passed = op == "<" ? a < *n : a > *n;
    } else if (op == "contains") {
        result.passed = contains(*actual, expected, quoted);
    } else {
        result.reason = "unknown operator";
    }
    return result;
}

} // namespace zb::headless
