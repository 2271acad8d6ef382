#pragma once
// Checking one value of a state dump against an expected value.

#include <string>

#include "engine/debug/Json.h"

namespace zb::headless {

/// The outcome of one `expect`: whether it held and the value found.
struct ExpectResult {
    bool passed = false;
    std::string actual; ///< the value at the path as a word, or "(missing)"
    std::string reason; ///< why it failed beyond a plain mismatch, or empty
};

/// Checks `dump` at `path` with `op` (==, !=, <, > or contains) against
/// `expected`.
///
/// - `==` and `!=`: numbers compare as numbers (within a relative 1e-9), a
///   string compares its text with `expected`, true/false/null with those
///   words, arrays and objects as compact JSON (spaces in `expected` ignored).
/// - `<` and `>`: both sides must be numbers.
/// - `contains`: a string holds `expected` as a substring; an array has an
///   element that contains it (a number, boolean or null by equal text); an
///   object has a member of that name or a member value that contains it.
/// - A missing path fails every operator but `!=`.
/// `quoted` means `expected` was written in quotes: it is text, never a number.
ExpectResult evaluateExpectation(const ze::debug::Json& dump, const std::string& path,
                                 const std::string& op, const std::string& expected, bool quoted);

} // namespace zb::headless
