// Native text to the modified UTF-8 of Java strings.

#include <gtest/gtest.h>

#include "engine/platform/ModifiedUtf8.h"

namespace ze {
namespace {

TEST(ModifiedUtf8, Conversions) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain ascii", "plain ascii"},
        {"\u00e9t\u00e9 \u4e2d\u6587", "\u00e9t\u00e9 \u4e2d\u6587"}, // basic plane: unchanged
        {std::string("a\0b", 3), "a\xc0\x80"
                                 "b"},                            // NUL as two bytes
        {"\xc0\x80", "\xc0\x80"},                                 // already modified: kept
        {"\xf0\x9f\x98\x80", "\xed\xa0\xbd\xed\xb8\x80"},         // U+1F600 as surrogates
        {"\xed\xa0\xbd\xed\xb8\x80", "\xed\xa0\xbd\xed\xb8\x80"}, // surrogates: kept
        {"\xff", "\xef\xbf\xbd"},                                 // invalid byte
        {"\xc3", "\xef\xbf\xbd"},                                 // cut sequence
        {"\xe0\x80\xaf", "\xef\xbf\xbd"},                         // overlong
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd"},                     // beyond U+10FFFF
        {"x\xe4\xb8", "x\xef\xbf\xbd\xef\xbf\xbd"},               // cut at the end
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(toModifiedUtf8(in), out) << testing::PrintToString(in);
}

TEST(ModifiedUtf8, BackFromJavaText) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\xc0\x80"
         "b",
         std::string("a\0b", 3)},
        {"\xed\xa0\xbd\xed\xb8\x80", "\xf0\x9f\x98\x80"}, // surrogate pair: U+1F600
        {"\u00e9\u4e2d", "\u00e9\u4e2d"},
        {"\xed\xa0\xbd!", "\xef\xbf\xbd!"}, // a high surrogate alone
        {"\xed\xb8\x80", "\xef\xbf\xbd"},   // a low surrogate alone
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(fromModifiedUtf8(in), out) << testing::PrintToString(in);
    const std::string text = "Zimbarelle \u00e9t\u00e9 \U0001F600";
    EXPECT_EQ(fromModifiedUtf8(toModifiedUtf8(text)), text);
}

} // namespace
} // namespace ze
