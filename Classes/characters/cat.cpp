#include "characters/cat.h"

namespace {

constexpr CharacterPiece kDrawingOrder[] = {
    kShadowPicture, kBodyPicture,  kErduoL,  kErduoR,  kBasePicture,
    kYanbaiL,       kYanbaiR,      kYanzhuL, kYanzhuR, kLian,
    kYangaoguangL,  kYangaoguangR, kYanpiL,  kYanpiR,  kHongL,
    kHongR,         kBizi,         kZui,     kHuzi,    kUnderwear2Picture};

constexpr CharacterPiece kAnimatedParts[] = {kZui,     kYanpiL,  kYanpiR, kYanzhuL, kYanzhuR,
                                             kBizi,    kErduoL,  kErduoR, kHongL,   kHongR,
                                             kYanbaiL, kYanbaiR, kHuzi};

const CharacterData kData = {
    "cat",
    {"gfx/DressSelect/widget/character4/miaomi_biaoqing_1.plist",
     "gfx/DressSelect/widget/character4/miaomi_biaoqing_2.plist"},
    kJingya,
    nullptr,
    "gfx/DressSelect/widget/character4/c_04_neiyi.png",
    "gfx/DressSelect/widget/character4/c_04_dibu.png",
    "gfx/DressSelect/widget/c_yinying.png",
    {24, -497},
    {0, 0},
    {2, -483},
    {8, -695},
    358,
    kDrawingOrder,
    kAnimatedParts,
    {12, 14, 24, 90, 18, 14, 13, 24, 16},
    {nullptr, "gfx/sound/character4/c_04_dengyan.mp3", "gfx/sound/character4/c_04_zhuanyanzhu.mp3",
     "gfx/sound/character4/c_04_zuoyoukan.mp3", "gfx/sound/character4/c_04_xiaoduzui.mp3",
     "gfx/sound/character4/c_04_zhoumeiduzui.mp3", "gfx/sound/character4/c_04_zhangzui.mp3",
     "gfx/sound/character4/c_04_jingya.mp3", "gfx/sound/character4/c_04_gaoxingxiao.mp3"},
    {GazeTurn::R22 /* bizi */,
     GazeTurn::R22 /* erduo_l */,
     GazeTurn::R22 /* erduo_r */,
     GazeTurn::R20 /* lian */,
     GazeTurn::None /* liuhai */,
     GazeTurn::None /* mei_l */,
     GazeTurn::None /* mei_r */,
     GazeTurn::None /* toufa */,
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
     GazeTurn::R22 /* huzi */},
    {GazeTurn::R12,  GazeTurn::R20,  GazeTurn::None, GazeTurn::R12,  GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None},
    {{{5,
       {Reaction::proud, Reaction::doubt, Reaction::psurprised, Reaction::proud, Reaction::proud}},
      {2, {Reaction::angry, Reaction::surprised}},
      {2, {Reaction::angry, Reaction::doubt}}}},
    {0, {}},
    false,
    false,
};

} // namespace

const CharacterData& cat::characterData() {
    return kData;
}

cat::cat() : CharacterKind(kData) {}
