#pragma once
// Built-in tables shared by the stage and the characters, indexed by the
// character index (0 girl, 1 princess, 2 boy, 3 cat).

#include <array>

#include "characters/CharacterTables.h" // the characters' own: bodies, part names

/// The stage's backdrop picture of each character.
inline constexpr std::array<const char*, 4> backdropPictures = {
    "gfx/DressSelect/background/s_01.jpg",
    "gfx/DressSelect/background/s_02.jpg",
    "gfx/DressSelect/background/s_03.jpg",
    "gfx/DressSelect/background/s_04.jpg",
};
