// The portable number reading and writing against the native C++ library, on
// millions of random values and the edges where shortest forms go wrong.
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "engine/base/CharConv.h"

namespace {

// to_chars writes no terminating zero, so the text is built from the range up to the returned end.
// The 64 characters are ample for a float's shortest form, such as the 15 of -1.17549435e-38.
std::string nativeText(float value) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, r.ptr};
}

std::string portableText(float value) {
    char buffer[64];
    auto r = ze::charconv::portableToChars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(r.ec, std::errc());
    return {buffer, r.ptr};
}

// Reads `text` with both and expects the same outcome: error, end and value
// (bit for bit; on error both leave the sentinel alone).
template <class T> void expectSameRead(const std::string& text, std::chars_format format) {
    // The sentinel is exact in both float and double and the same for both readers, so a reader
    // that writes its result despite an error differs in the final comparison.
    T native = static_cast<T>(-12345.5);
    T portable = native;
    const char* first = text.data();
    const char* last = first + text.size();
    auto n = std::from_chars(first, last, native, format);
    auto p = ze::charconv::portableFromChars(first, last, portable, format);
    ASSERT_EQ(n.ec, p.ec) << "'" << text << "'";
    // The end pointer tells how much was consumed: "1.5e3x" must stop after five characters,
    // before the x.
    ASSERT_EQ(n.ptr, p.ptr) << "'" << text << "'";
    // Comparing bytes rather than values tells -0 from 0 and lets two equal NaN patterns match,
    // which == would not do.
    ASSERT_EQ(std::memcmp(&native, &portable, sizeof native), 0)
        << "'" << text << "': " << native << " vs " << portable;
}

TEST(CharConv, ShortestFloatTextMatchesTheNativeLibraryOnEdges) {
    // Whole numbers from 1e7 up (fixed with exact digits, or scientific),
    // powers of two (uneven rounding intervals), subnormals, the extremes.
    std::vector<float> values = {
        1e7f,  12345678.f,    123456792.f,     16777217.f, 8589934592.f, 1.5e10f,
        2e9f,  3.4028235e38f, 1.17549435e-38f, 1.4e-45f,   1e-45f,       2.8e-45f,
        0.1f,  1e-5f,         123456.7f,       1234567.1f, 0.5f,         -0.f,
        100.f, 1e-10f,        9999999.f,       99999999.f, 4294967296.f, 1e38f};
    // Covers every power of two a float can hold, from the smallest subnormal, 2^-149, to 2^127;
    // 128 would already give infinity.
    for (int e = -149; e < 128; ++e)
        values.push_back(std::ldexp(1.0f, e));
    for (float v : values) {
        EXPECT_EQ(portableText(v), nativeText(v)) << std::hexfloat << v;
        EXPECT_EQ(portableText(-v), nativeText(-v)) << std::hexfloat << -v;
    }
}

TEST(CharConv, ShortestFloatTextMatchesTheNativeLibraryOnRandomValues) {
    // The fixed seed gives the same values on each run, so a mismatch can be reproduced.
    std::mt19937 random(20270102);
    int mismatches = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        // Random bits spread the values evenly over all exponents, subnormals included. About one
        // pattern in 256 has the exponent of infinity or NaN and is skipped.
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(v))
            continue;
        // The count goes up on every mismatch, but only the first ten are printed; the check after
        // the loop still fails on the total.
        if (portableText(v) != nativeText(v) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << portableText(v) << " vs "
                          << nativeText(v);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(CharConv, ReadingMatchesTheNativeLibrary) {
    // Edges: ranges, signs, words, partial numbers, formats.
    const char* edges[] = {"1e400",
                           "-1e400",
                           "1e-400",
                           "-1e-400",
                           "1e-320",
                           "4.9e-324",
                           "2e-324",
                           "1e39",
                           "1e-46",
                           "1e-40",
                           "3.4028236e38",
                           "inf",
                           "-INF",
                           "nan",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "1.",
                           ".5",
                           "1e",
                           "1e+",
                           "0x10",
                           "1.5e3x",
                           "00012",
                           "-0",
                           "0e999",
                           "0.000",
                           "1,5",
                           "12345678901234567890123",
                           "1e-7",
                           "7e22"};
    // The format changes how much of a text is valid: "1e39" is read whole as general, ends after
    // the 1 as fixed, and "1." is an error as scientific because the exponent is missing.
    for (std::chars_format f :
         {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
        for (const char* text : edges) {
            expectSameRead<double>(text, f);
            // The same text can meet different limits: 1e39 fits a double but overflows a float.
            expectSameRead<float>(text, f);
        }
    }
    // Random values written in every style, and random digit strings with
    // exponents around both types' limits.
    std::mt19937_64 random(20270103);
    char buffer[128];
    for (int i = 0; i < 1'000'000; ++i) {
        double v = std::bit_cast<double>(random());
        if (!std::isfinite(v))
            continue;
        int precision = static_cast<int>(random() % 20);
        // Every second value is scaled down, to at most about 1.8e8, and many of these end up
        // subnormal or zero.
        double w = i % 2 ? v : v * 1e-300;
        if (i % 3 == 0)
            std::snprintf(buffer, sizeof buffer, "%.*e", precision, w);
        else if (i % 3 == 1)
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, w);
        else
            std::snprintf(buffer, sizeof buffer, "%.*f", precision, w * 1e-290);
        expectSameRead<double>(buffer, std::chars_format::general);
        expectSameRead<float>(buffer, std::chars_format::general);
        int exponent = static_cast<int>(random() % 700) - 350;
        // The shift of 0 to 63 bits varies the length from one digit to twenty, and the exponent
        // runs from -350 to 349, past both ends of double's range.
        std::snprintf(buffer, sizeof buffer, "%" PRIu64 "e%d", random() >> (random() % 64),
                      exponent);
        expectSameRead<double>(buffer, std::chars_format::general);
        expectSameRead<float>(buffer, std::chars_format::general);
        // A failed ASSERT in expectSameRead returns only from that helper, so without this check
        // the loop would go on and report up to a million more times.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(CharConv, WritingReportsAFullBuffer) {
    char buffer[4];
    // The shortest text, "123456.7", has eight characters and cannot fit in four.
    auto r = ze::charconv::portableToChars(buffer, buffer + sizeof buffer, 123456.7f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

} // namespace
