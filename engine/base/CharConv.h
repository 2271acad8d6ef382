#pragma once
// Locale-free number reading and shortest writing, as std::from_chars and
// std::to_chars do for floating point. Some C++ libraries (the one the wasm
// build uses among them) lack the floating-point overloads: there the
// portable versions below stand in, which behave the same (a test compares
// them with the native library's on millions of values).

#include <charconv>
#include <system_error>

namespace ze {

/// Reads a float or double from [first, last) as std::from_chars does: no
/// sign of '+', no leading space, the longest valid prefix. On error `value`
/// is left alone: `invalid_argument` when nothing is a number,
/// `result_out_of_range` when the magnitude overflows or underflows to zero.
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

/// Writes `value` in its shortest form that reads back exactly, as
/// std::to_chars(first, last, value) does (fixed or scientific, whichever is
/// shorter, fixed on a tie). `value_too_large` when it does not fit.
std::to_chars_result toChars(char* first, char* last, float value);

namespace charconv {
/// The portable versions, built on every platform so that tests can compare
/// them with the native library.
std::from_chars_result portableFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format);
std::from_chars_result portableFromChars(const char* first, const char* last, float& value,
                                         std::chars_format format);
std::to_chars_result portableToChars(char* first, char* last, float value);
} // namespace charconv

} // namespace ze
