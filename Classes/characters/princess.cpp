#include "characters/princess.h"

namespace {

constexpr CharacterPiece kDrawingOrder[] = {
    kShadowPicture, kToufa,   kBodyPicture, kErduoL, kErduoR, kBasePicture,  kYanbaiL,
    kYanbaiR,       kYanzhuL, kYanzhuR,     kLian,   kBizi,   kYangaoguangL, kYangaoguangR,
    kYanpiL,        kYanpiR,  kZui,         kLiuhai, kMeiL,   kMeiR,         kUnderwear2Picture};

constexpr CharacterPiece kAnimatedParts[] = {kZui,  kYanpiL, kYanpiR, kYanzhuL, kYanzhuR, kMeiL,
                                             kMeiR, kBizi,   kErduoL, kErduoR,  kLiuhai};

const CharacterData kData = {
    "princess",
    {"gfx/DressSelect/widget/character2/gongzhu_biaoqing.plist", nullptr},
    kWeixiao,
    nullptr,
    "gfx/DressSelect/widget/character2/c_02_neiyi.png",
    "gfx/DressSelect/widget/character2/c_02_dibu.png",
    "gfx/DressSelect/widget/c_yinying.png",
    {0, -412},
    {0, 0},
    {2, -283},
    {4, -670},
    358,
    kDrawingOrder,
    kAnimatedParts,
    {10, 15, 20, 44, 17, 15, 17, 15, 15},
    {nullptr, "gfx/sound/character2/c_02_mimang.mp3", "gfx/sound/character2/c_02_kaixinweixiao.mp3",
     "gfx/sound/character2/c_02_zuoyoukan.mp3", "gfx/sound/character2/c_02_jiyan.mp3",
     "gfx/sound/character2/c_02_shengqi.mp3", "gfx/sound/character2/c_02_gaoguaiduiyan.mp3",
     "gfx/sound/character2/c_02_jingya.mp3", "gfx/sound/character2/c_02_manzu.mp3"},
    {GazeTurn::R22 /* bizi */,
     GazeTurn::R22 /* erduo_l */,
     GazeTurn::R22 /* erduo_r */,
     GazeTurn::R20 /* lian */,
     GazeTurn::R22 /* liuhai */,
     GazeTurn::R20 /* mei_l */,
     GazeTurn::R22 /* mei_r */,
     GazeTurn::R12 /* toufa */,
     GazeTurn::R22 /* yanbai_l */,
     GazeTurn::R22 /* yanbai_r */,
     GazeTurn::R22 /* yangaoguang_l */,
     GazeTurn::R22 /* yangaoguang_r */,
     GazeTurn::R22 /* yanpi_l */,
     GazeTurn::R22 /* yanpi_r */,
     GazeTurn::R22 /* yanzhu_l */,
     GazeTurn::R22 /* yanzhu_r */,
     GazeTurn::R22 /* zui */,
     GazeTurn::None /* hong_l */,
     GazeTurn::None /* hong_r */,
     GazeTurn::None /* toufahou */,
     GazeTurn::None /* huzi */},
    {GazeTurn::R12,  GazeTurn::R20,  GazeTurn::R22,  GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None},
    {{{5,
       {Reaction::proud, Reaction::doubt, Reaction::psurprised, Reaction::angry,
        Reaction::surprised}},
      {5, {}},
      {5, {}}}},
    {5, {}},
    true,
    true,
};

} // namespace

const CharacterData& princess::characterData() {
    return kData;
}

princess::princess() : CharacterKind(kData) {}
