#pragma once
// The keys of the game state in the settings store, as every build wrote
// them: stored files of earlier builds load under the same names.

#include <string>

namespace storedkeys {

inline constexpr const char* kKeyPrompt = "isPrompt_1";
inline constexpr const char* kKeyGirlDisplay = "girlDressDisplay";
inline constexpr const char* kKeyBoyDisplay = "boyDressDisplay";
inline constexpr const char* kKeyCatDisplay = "catDressDisplay";
inline constexpr const char* kKeyPrincessDisplay = "princessDressDisplay";
inline constexpr const char* kKeyCharacterCount = "CharacterCount";
inline constexpr const char* kKeyMaxDresses = "MAX_DRESSES";
// Numbered keys: "bodyMask" + c; the others + (c x 40 + garment id), or
// + (c x 40 + slot) for "takeOnDress".
inline constexpr const char* kKeyBodyMask = "bodyMask";
inline constexpr const char* kKeyPaintedDress = "paintedDress";
inline constexpr const char* kKeyIconDisplay = "selectDressTool_IconDisplay";
inline constexpr const char* kKeyTakeOnDress = "takeOnDress";

/// A numbered key: the prefix followed by the number in decimal.
inline std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

} // namespace storedkeys
