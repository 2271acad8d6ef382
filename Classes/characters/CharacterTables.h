#pragma once
// Built-in tables of the characters, indexed by the character index (0 girl,
// 1 princess, 2 boy, 3 cat). The stage's tables add to these.

#include "characters/CharacterNames.h" // bodyPictures, partNames: written by the asset generator

/// Index of a character's picture in the tables above, clamped: any value
/// outside 0..3 reads the girl's entry.
inline constexpr int tableIndex(int characterIndex) {
    return characterIndex >= 0 && characterIndex < 4 ? characterIndex : 0;
}
