// The state dump's JSON value: writing, reading back, and path look-ups.

#include <gtest/gtest.h>

#include "engine/debug/Json.h"

using ze::debug::Json;

TEST(Json, WritesCompactAndIndentedTextInInsertionOrder) {
    Json j;
    j["z"] = 1;
    j["a"] = Json::array({true, nullptr, "x"});
    j["m"] = Json::object();
    EXPECT_EQ(j.dump(), R"({"z":1,"a":[true,null,"x"],"m":{}})");
    EXPECT_EQ(j.dump(2), "{\n  \"z\": 1,\n  \"a\": [\n    true,\n    null,\n    \"x\"\n  ],\n"
                         "  \"m\": {}\n}");
}

TEST(Json, NumbersUseTheirShortestText) {
    struct Case {
        Json value;
        const char* text;
    } cases[] = {
        {Json(0), "0"},
        {Json(-3), "-3"},
        {Json(0.1f), "0.1"},
        {Json(384.5f), "384.5"},
        {Json(1e21), "1e+21"},
        {Json(1.0 / 0.0), "null"},
        {Json(2.0 / 3.0), "0.6666666666666666"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.dump(), c.text);
}

TEST(Json, StringsEscapeQuotesControlsAndKeepUtf8) {
    Json s(std::string("a\"b\\c\n\x01") + "\xc3\xa9");
    EXPECT_EQ(s.dump(), "\"a\\\"b\\\\c\\n\\u0001\xc3\xa9\"");
    auto back = Json::parse(s.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(Json, ParsesWhatItWrites) {
    const char* text = R"({"scene":"MainMenu","globals":{"bodyMask":[0,-1,2.5e3]},
                           "ok":false,"n":null,"u":"\u00e9\ud83d\ude00"})";
    auto j = Json::parse(text);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->at("globals.bodyMask.2")->asNumber(), 2500);
    EXPECT_EQ(j->at("u")->asString(), "\xc3\xa9\xf0\x9f\x98\x80");
    auto again = Json::parse(j->dump(2));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *j);
}

TEST(Json, RefusesMalformedTextWithAnOffset) {
    const char* bad[] = {"",      "{",   "[1,]",    "{\"a\" 1}", "01x",
                         "\"abc", "tru", "[1] [2]", "\"\\x\"",   "\"\\ud800\"",
                         "-",     "1.",  "{1:2}",   "\"a\nb\""};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Json::parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
}

TEST(Json, RefusesNestingDeeperThanTheStackAllows) {
    std::string deep(100000, '[');
    EXPECT_FALSE(Json::parse(deep));
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_TRUE(Json::parse(fine));
}

TEST(Json, PathsFollowMembersAndIndexes) {
    auto j = *Json::parse(R"({"a":{"b":[10,{"c":"x"}]},"d.e":1})");
    EXPECT_EQ(j.at("")->dump(), j.dump());
    EXPECT_EQ(j.at("a.b.0")->asNumber(), 10);
    EXPECT_EQ(j.at("a.b.1.c")->asString(), "x");
    const char* missing[] = {"a.b.2", "a.b.-1", "a.b.x", "a.c", "a.b.0.z", "a..b", "d.e"};
    for (const char* path : missing)
        EXPECT_EQ(j.at(path), nullptr) << path;
}
