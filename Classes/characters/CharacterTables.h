#pragma once
// Built-in tables of the characters, indexed by the character index (0 girl,
// 1 princess, 2 boy, 3 cat). The stage's tables add to these.

#include <array>

/// The body picture of each character.
inline constexpr std::array<const char*, 4> bodyPictures = {
    "gfx/DressSelect/widget/character1/c_01_body.png",
    "gfx/DressSelect/widget/character2/c_02_body.png",
    "gfx/DressSelect/widget/character3/c_03_body.png",
    "gfx/DressSelect/widget/character4/c_04_body.png",
};

/// Number of face and head parts a character may have.
inline constexpr int kPartCount = 21;

/// The part names, in the order in which a character creates its part
/// sprites; they are also the middle word of every part frame name.
inline constexpr std::array<const char*, kPartCount> partNames = {
    "bizi",     "erduo_l",  "erduo_r",  "lian",          "liuhai",        "mei_l",    "mei_r",
    "toufa",    "yanbai_l", "yanbai_r", "yangaoguang_l", "yangaoguang_r", "yanpi_l",  "yanpi_r",
    "yanzhu_l", "yanzhu_r", "zui",      "hong_l",        "hong_r",        "toufahou", "huzi",
};

/// Index of a character's picture in the tables above, clamped: any value
/// outside 0..3 reads the girl's entry.
inline constexpr int tableIndex(int characterIndex) {
    return characterIndex >= 0 && characterIndex < 4 ? characterIndex : 0;
}
