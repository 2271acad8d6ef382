#include "engine/base/CharConv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fast_float/fast_float.h>

namespace ze {

namespace charconv {

namespace {

fast_float::chars_format fastFormat(std::chars_format format) {
    switch (format) {
    case std::chars_format::scientific:
        return fast_float::chars_format::scientific;
    case std::chars_format::fixed:
        return fast_float::chars_format::fixed;
    default:
        return fast_float::chars_format::general;
    }
}

// fast_float saturates where std::from_chars reports a range error: it gives
// infinity for an overflow and zero for an underflow.
bool isInfinityText(const char* first, const char* last) {
    if (first != last && *first == '-')
        ++first;
    return first != last && (*first == 'i' || *first == 'I');
}

bool hasNonZeroMantissa(const char* first, const char* last) {
    for (; first != last && *first != 'e' && *first != 'E'; ++first)
        if (*first >= '1' && *first <= '9')
            return true;
    return false;
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value,
                            std::chars_format format) {
    T parsed{};
    auto r = fast_float::from_chars(first, last, parsed, fastFormat(format));
    if (r.ec != std::errc())
        return {r.ptr, r.ec};
    if ((std::isinf(parsed) && !isInfinityText(first, r.ptr)) ||
        (parsed == 0 && hasNonZeroMantissa(first, r.ptr)))
        return {r.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {r.ptr, std::errc()};
}

bool readsBack(const char* text, int length, float value) {
    float back = 0;
    auto r = fast_float::from_chars(text, text + length, back);
    return r.ec == std::errc() && back == value;
}

// The shortest text of `value` that reads back, written with `conversion`
// ('e' or 'f') at a precision from `from` up to `to`; printf rounds
// correctly, so the first that reads back is also the nearest of its length.
// Returns its length and precision, a length of 0 when none fits.
// Next to a power of two the interval of texts that read back is lopsided:
// the nearest text of some length can miss it while the next one on the
// wider side is inside. Tries the neighbours of the scientific text in
// `buffer` (`precision` fraction digits) one unit of its last digit up and
// down; writes the one that reads back (the nearer if both do) into `buffer`
// and returns its length, else 0.
int neighbour(char (&buffer)[80], float value, int precision) {
    const char* e = std::strchr(buffer, 'e');
    if (!e)
        return 0;
    bool negative = buffer[0] == '-';
    unsigned long long mantissa = 0;
    int digits = 0;
    for (const char* c = buffer + (negative ? 1 : 0); c != e; ++c)
        if (*c >= '0' && *c <= '9') {
            mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
            ++digits;
        }
    int exponent = std::atoi(e + 1);
    unsigned long long low = 1;
    for (int i = 1; i < digits; ++i)
        low *= 10;
    char best[80] = {};
    int bestLength = 0;
    long double bestDistance = 0;
    for (long long step : {-1LL, 1LL}) {
        unsigned long long m = mantissa + static_cast<unsigned long long>(step);
        if (m < low || m >= low * 10)
            continue; // would change the number of digits: another length
        char text[80];
        char digitsText[32];
        std::snprintf(digitsText, sizeof digitsText, "%llu", m);
        int n = precision == 0
                    ? std::snprintf(text, sizeof text, "%s%se%+03d", negative ? "-" : "",
                                    digitsText, exponent)
                    : std::snprintf(text, sizeof text, "%s%c.%se%+03d", negative ? "-" : "",
                                    digitsText[0], digitsText + 1, exponent);
        if (n <= 0 || n >= static_cast<int>(sizeof text) || !readsBack(text, n, value))
            continue;
        long double distance =
            std::fabs(std::strtold(text, nullptr) - static_cast<long double>(value));
        if (bestLength == 0 || distance < bestDistance) {
            std::memcpy(best, text, static_cast<std::size_t>(n) + 1);
            bestLength = n;
            bestDistance = distance;
        }
    }
    if (bestLength > 0)
        std::memcpy(buffer, best, static_cast<std::size_t>(bestLength) + 1);
    return bestLength;
}

struct Shortest {
    int length = 0;
    int precision = 0;
};
Shortest shortest(char (&buffer)[80], float value, char conversion, int from, int to) {
    for (int precision = from; precision <= to; ++precision) {
        double v = static_cast<double>(value);
        int n = conversion == 'e' ? std::snprintf(buffer, sizeof buffer, "%.*e", precision, v)
                                  : std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
        if (n > 0 && n < static_cast<int>(sizeof buffer) && readsBack(buffer, n, value))
            return {n, precision};
        int binaryExponent = 0;
        if (conversion == 'e' && n > 0 && n < static_cast<int>(sizeof buffer) &&
            std::fabs(std::frexp(value, &binaryExponent)) == 0.5f) {
            if (int m = neighbour(buffer, value, precision); m > 0)
                return {m, precision};
        }
    }
    return {};
}

std::to_chars_result copyOut(char* first, char* last, const char* text, std::size_t length) {
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

} // namespace

std::from_chars_result portableFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format) {
    return read(first, last, value, format);
}

std::from_chars_result portableFromChars(const char* first, const char* last, float& value,
                                         std::chars_format format) {
    return read(first, last, value, format);
}

std::to_chars_result portableToChars(char* first, char* last, float value) {
    if (std::isnan(value))
        return std::signbit(value) ? copyOut(first, last, "-nan", 4)
                                   : copyOut(first, last, "nan", 3);
    if (std::isinf(value))
        return std::signbit(value) ? copyOut(first, last, "-inf", 4)
                                   : copyOut(first, last, "inf", 3);
    if (value == 0)
        return std::signbit(value) ? copyOut(first, last, "-0", 2) : copyOut(first, last, "0", 1);
    // Scientific: 1 to 9 significant digits always suffice for a float.
    char scientific[80];
    Shortest sci = shortest(scientific, value, 'e', 0, 8);
    if (sci.length == 0)
        return {last, std::errc::value_too_large}; // cannot happen for a finite float
    int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // Fixed: the same significant digits need `digits - 1 - exponent`
    // fraction digits; one fewer is tried too. A whole number prints its
    // exact digits at precision 0, which is the nearest text of its length,
    // as the shortest form asks.
    int fraction = std::max(0, sci.precision - exponent);
    char fixed[80];
    Shortest fix = shortest(fixed, value, 'f', std::max(0, fraction - 1), fraction);
    if (fix.length == 0)
        fix = shortest(fixed, value, 'f', fraction + 1, 60);
    if (fix.length > 0 && fix.length <= sci.length)
        return copyOut(first, last, fixed, static_cast<std::size_t>(fix.length));
    return copyOut(first, last, scientific, static_cast<std::size_t>(sci.length));
}

} // namespace charconv

#if defined(__EMSCRIPTEN__)
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return charconv::portableFromChars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return charconv::portableFromChars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return charconv::portableToChars(first, last, value);
}
#else
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#endif

} // namespace ze
