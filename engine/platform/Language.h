#pragma once
// The device language as the engine's own code.

#include <optional>
#include <string>
#include <string_view>

namespace ze {

/// The engine's language codes. The numbers are fixed: the game tests them
/// (0 English, 1 Chinese, 7 Korean, 8 Japanese).
enum class LanguageType {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Russian = 6,
    Korean = 7,
    Japanese = 8,
    Hungarian = 9,
    Portuguese = 10,
    Arabic = 11,
};

/// The current language: set by a host, or read from the locale.
class Language {
public:
    /// The host's override when one is set; otherwise the language of the
    /// locale named by LC_ALL, else LC_MESSAGES, else LANG (the first of them
    /// that is set and not empty); English for "C", "POSIX", none or an
    /// unknown language.
    static LanguageType current();
    /// Fixes the language (a phone's host passes the device language, the
    /// headless host its `--lang`); nothing returns to the locale.
    static void setOverride(std::optional<LanguageType> language);

    /// The language of a POSIX locale name such as "ko_KR.UTF-8" or "ja";
    /// English when unknown.
    static LanguageType fromLocale(std::string_view locale);
    /// Parses a host's language option: the engine's number ("7"), the
    /// two-letter code ("ko") or the English name ("korean", any case).
    /// Nothing when it names no language.
    static std::optional<LanguageType> parse(std::string_view text);
    /// The two-letter code: "en", "zh", "fr", "it", "de", "es", "ru", "ko",
    /// "ja", "hu", "pt", "ar".
    static const char* code(LanguageType language);
};

} // namespace ze
