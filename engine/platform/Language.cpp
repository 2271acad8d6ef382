/*
 * Translates between language numbers, two-letter codes, English names and locale strings by
 * searching one small table. The current language comes from an atomic override if one is set,
 * otherwise from the environment, which is read again on each request.
 */
#include "engine/platform/Language.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

namespace ze {

namespace {

struct Entry {
    LanguageType language;
    const char* code;
    const char* name;
};

// A language without a row here reads as English from a locale, as nothing in parse and as "en" in
// code.
constexpr Entry kLanguages[] = {
    {LanguageType::English, "en", "english"},       {LanguageType::Chinese, "zh", "chinese"},
    {LanguageType::French, "fr", "french"},         {LanguageType::Italian, "it", "italian"},
    {LanguageType::German, "de", "german"},         {LanguageType::Spanish, "es", "spanish"},
    {LanguageType::Russian, "ru", "russian"},       {LanguageType::Korean, "ko", "korean"},
    {LanguageType::Japanese, "ja", "japanese"},     {LanguageType::Hungarian, "hu", "hungarian"},
    {LanguageType::Portuguese, "pt", "portuguese"}, {LanguageType::Arabic, "ar", "arabic"},
};

// -1 while no override is set; otherwise the language's number.
std::atomic<int> overrideValue{-1};

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes from 0x80 up would give where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

LanguageType Language::current() {
    int fixed = overrideValue.load();
    if (fixed >= 0)
        return static_cast<LanguageType>(fixed);
    // The first non-empty variable decides even if its language is unknown: LC_ALL=C with
    // LANG=ko_KR gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return fromLocale(value);
    }
    return LanguageType::English;
}

void Language::setOverride(std::optional<LanguageType> language) {
    overrideValue.store(language ? static_cast<int>(*language) : -1);
}

LanguageType Language::fromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": only the language part counts.
    std::size_t end = locale.find_first_of("_.@-");
    // "ko_KR.UTF-8" is cut at index 2 to "ko"; "ja" has no separator, so end is npos and the whole
    // text is kept.
    std::string language = lower(locale.substr(0, end));
    for (const Entry& entry : kLanguages)
        if (language == entry.code)
            return entry.language;
    return LanguageType::English;
}

std::optional<LanguageType> Language::parse(std::string_view text) {
    std::string wanted = lower(text);
    // Numbers are compared as text, so "7" finds Korean but "07" finds nothing.
    for (const Entry& entry : kLanguages)
        if (wanted == entry.code || wanted == entry.name ||
            wanted == std::to_string(static_cast<int>(entry.language)))
            return entry.language;
    return std::nullopt;
}

const char* Language::code(LanguageType language) {
    for (const Entry& entry : kLanguages)
        if (entry.language == language)
            return entry.code;
    return "en";
}

} // namespace ze
