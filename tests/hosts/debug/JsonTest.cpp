// The state dump's JSON value: writing, reading back, and path look-ups.

#include <gtest/gtest.h>

#include "engine/debug/Json.h"

using ze::debug::at;
using ze::debug::dump;
using ze::debug::Json;
using ze::debug::parse;

// Members come out in the order they were first assigned, z, a, m, so nothing may sort the keys.
// With an indent of 2 each member and element gets its own line, yet the empty object stays as {}
// on one line.
TEST(Json, WritesCompactAndIndentedTextInInsertionOrder) {
    Json j;
    j["z"] = 1;
    j["a"] = Json::array({true, nullptr, "x"});
    j["m"] = Json::object();
    EXPECT_EQ(dump(j), R"({"z":1,"a":[true,null,"x"],"m":{}})");
    EXPECT_EQ(dump(j, 2), "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    null,\n    \"x\"\n  ],\n"
                          "  \"m\": {}\n}");
}

// A float is written with the shortest text that reads back as that float, so 0.1f gives 0.1 and
// not the longer digits it would show once widened to double. Whole values lose their fraction,
// and infinity becomes null because JSON has no text for it.
TEST(Json, NumbersUseTheirShortestText) {
    struct Case {
        Json value;
        const char* text;
    } cases[] = {
        {Json(0), "0"},
        {Json(-3), "-3"},
        {Json(0.1f), "0.1"},
        {Json(384.5f), "384.5"},
        {Json(384.0f), "384"},
        {Json(-2.0), "-2"},
        {Json(1e21), "1e+21"},
        {Json(1.0 / 0.0), "null"},
        {Json(2.0 / 3.0), "0.6666666666666666"},
        {Json::array({352.0f, 0.5f}), "[352,0.5]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dump(c.value), c.text);
}

TEST(Json, StringsEscapeQuotesControlsAndKeepUtf8) {
    Json s(std::string("a\"b\\c\n\x01") + "\xc3\xa9");
    EXPECT_EQ(dump(s), "\"a\\\"b\\\\c\\n\\u0001\xc3\xa9\"");
    auto back = parse(dump(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(Json, TextThatIsNotUtf8StillDumpsAsJson) {
    // A lone continuation byte, a truncated sequence at the end, an overlong
    // form: each bad byte becomes U+FFFD and the good text around it stays.
    const std::string replacement = "\xef\xbf\xbd";
    // The first raw string is written in two pieces because b is a hex digit and would otherwise
    // be read as part of the \x80 escape.
    struct Case {
        std::string raw;
        std::string written;
    } cases[] = {
        {"a\x80"
         "b",
         "a" + replacement + "b"},
        {"pic\xc3", "pic" + replacement},
        {"\xc0\xaf", replacement + replacement},
        {"\xc3\xa9", "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        Json j = Json::object();
        j["paintedDress"] = Json::array({c.raw});
        // Reading the text back proves that the dump is valid JSON, and the look-up then compares
        // the repaired string, not its escaped form.
        auto back = parse(dump(j, 2));
        ASSERT_TRUE(back) << dump(j);
        EXPECT_EQ(at(*back, "paintedDress.0")->get<std::string>(), c.written);
    }
}

TEST(Json, ParsesWhatItWrites) {
    const char* text = R"({"scene":"MainMenu","globals":{"bodyMask":[0,-1,2.5e3]},
                           "ok":false,"n":null,"u":"\u00e9\ud83d\ude00"})";
    auto j = parse(text);
    ASSERT_TRUE(j);
    EXPECT_EQ(at(*j, "globals.bodyMask.2")->get<double>(), 2500);
    EXPECT_EQ(at(*j, "u")->get<std::string>(), "\xc3\xa9\xf0\x9f\x98\x80");
    auto again = parse(dump(*j, 2));
    ASSERT_TRUE(again);
    // The values are compared, not the texts, so the line break in the source and the indent of
    // the second dump make no difference.
    EXPECT_EQ(*again, *j);
}

TEST(Json, RefusesMalformedTextWithAnOffset) {
    // Among these are a trailing comma, a leading zero, a second value after the first, an unknown
    // escape, a high surrogate with no partner and a raw line break inside a string.
    const char* bad[] = {"",      "{",   "[1,]",    "{\"a\" 1}", "01x",
                         "\"abc", "tru", "[1] [2]", "\"\\x\"",   "\"\\ud800\"",
                         "-",     "1.",  "{1:2}",   "\"a\nb\""};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
}

TEST(Json, RefusesNestingDeeperThanTheStackAllows) {
    // A parser that recursed once for each bracket with no limit could run out of stack here. The
    // limit has to lie between the 100 levels accepted below and these 100000, and the unclosed
    // text must meet it too.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(parse(deep, &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    EXPECT_FALSE(parse(std::string(100000, '[')));
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(parse(fine));
}

TEST(Json, PathsFollowMembersAndIndexes) {
    auto j = *parse(R"({"a":{"b":[10,{"c":"x"}]},"d.e":1})");
    // The empty path gives the root itself, so the address is compared and not just the value.
    EXPECT_EQ(at(j, ""), &j);
    EXPECT_EQ(at(j, "a.b.0")->get<double>(), 10);
    EXPECT_EQ(at(j, "a.b.1.c")->get<std::string>(), "x");
    // The key "d.e" exists, but the dot splits the path into d and then e, so such a member can't
    // be reached. "a.b.0.z" tries to step into a number, which has no members.
    const char* missing[] = {"a.b.2", "a.b.-1", "a.b.x", "a.c", "a.b.0.z", "a..b", "d.e"};
    for (const char* path : missing)
        EXPECT_EQ(at(j, path), nullptr) << path;
}
