// The language code: from the locale, from a host's option, and overridden.

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/platform/Language.h"

namespace ze {
namespace {

// Pins the mapping from text to the engine's language codes: for locale names, for a host's
// option, and for the environment combined with an override. The last test changes process-wide
// state, so it clears the override and the variables it set.
TEST(Language, LocaleNamesMapToEngineCodes) {
    // In these rows encoding, modifier and letter case do not matter, so KO_kr gives 7 just as
    // ko_KR.UTF-8 does. An unknown language or an empty name falls back to 0.
    const std::pair<const char*, int> cases[] = {
        {"ko_KR.UTF-8", 7}, {"ja_JP.eucJP", 8}, {"zh_TW", 1}, {"en_GB.UTF-8", 0}, {"fr", 2},
        {"de_AT@euro", 4},  {"ru_RU", 6},       {"C", 0},     {"POSIX", 0},       {"", 0},
        {"xx_YY", 0},       {"KO_kr", 7},
    };
    for (auto [locale, code] : cases)
        EXPECT_EQ(static_cast<int>(Language::fromLocale(locale)), code) << locale;
}

TEST(Language, HostOptionsAcceptNumberCodeOrName) {
    EXPECT_EQ(Language::parse("7"), LanguageType::Korean);
    EXPECT_EQ(Language::parse("ja"), LanguageType::Japanese);
    EXPECT_EQ(Language::parse("Chinese"), LanguageType::Chinese);
    EXPECT_EQ(Language::parse("klingon"), std::nullopt);
    EXPECT_EQ(Language::parse("99"), std::nullopt);
    EXPECT_STREQ(Language::code(LanguageType::Korean), "ko");
}

TEST(Language, OverrideWinsAndTheLocaleVariablesAreReadInOrder) {
    // The last argument, 1, replaces values inherited from the shell.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Language::current(), LanguageType::Japanese); // empty LC_ALL is skipped
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Language::current(), LanguageType::Chinese);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Language::current(), LanguageType::Korean);

    Language::setOverride(LanguageType::French);
    EXPECT_EQ(Language::current(), LanguageType::French);
    // Clearing the override brings LANG back into effect.
    Language::setOverride(std::nullopt);
    EXPECT_EQ(Language::current(), LanguageType::Korean);
    unsetenv("LANG");
    EXPECT_EQ(Language::current(), LanguageType::English);
}

} // namespace
} // namespace ze
