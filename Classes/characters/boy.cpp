#include "characters/boy.h"

namespace {

constexpr CharacterPiece kDrawingOrder[] = {kShadowPicture, kBodyPicture,
                                            kErduoL,        kErduoR,
                                            kBasePicture,   kYanbaiL,
                                            kYanbaiR,       kYanzhuL,
                                            kYanzhuR,       kLian,
                                            kYangaoguangL,  kYangaoguangR,
                                            kYanpiL,        kYanpiR,
                                            kHongL,         kHongR,
                                            kBizi,          kZui,
                                            kLiuhai,        kMeiL,
                                            kMeiR,          kUnderwear2Picture};

constexpr CharacterPiece kAnimatedParts[] = {kZui,    kYanpiL, kYanpiR, kYanzhuL, kYanzhuR,
                                             kMeiL,   kMeiR,   kBizi,   kErduoL,  kErduoR,
                                             kLiuhai, kHongL,  kHongR,  kYanbaiL, kYanbaiR};

const CharacterData kData = {
    "boy",
    {"gfx/DressSelect/widget/character3/xiaoshuai_biaoqing.plist", nullptr},
    kZuoyoukan,
    nullptr,
    "gfx/DressSelect/widget/character3/c_03_neiyi.png",
    "gfx/DressSelect/widget/character3/c_03_dibu.png",
    "gfx/DressSelect/widget/c_yinying.png",
    {-52.5f, -452.5f},
    {0, 0},
    {-6, -419},
    {10, -639},
    358,
    kDrawingOrder,
    kAnimatedParts,
    {12, 15, 18, 57, 15, 19, 13, 13, 15},
    {nullptr, "gfx/sound/character3/c_03_biyanpiezui2.mp3", "gfx/sound/character3/c_03_manyi.mp3",
     "gfx/sound/character3/c_03_zuoyoukan.mp3", "gfx/sound/character3/c_03_biyapiezui.mp3",
     "gfx/sound/character3/c_03_zhoumei.mp3", "gfx/sound/character3/c_03_tushetou.mp3",
     "gfx/sound/character3/c_03_jingya.mp3", "gfx/sound/character3/c_03_manyi.mp3"},
    {GazeTurn::R22 /* bizi */,
     GazeTurn::R22 /* erduo_l */,
     GazeTurn::R22 /* erduo_r */,
     GazeTurn::R20 /* lian */,
     GazeTurn::R22 /* liuhai */,
     GazeTurn::R20 /* mei_l */,
     GazeTurn::R22 /* mei_r */,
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
     GazeTurn::R20 /* hong_l */,
     GazeTurn::R20 /* hong_r */,
     GazeTurn::None /* toufahou */,
     GazeTurn::None /* huzi */},
    {GazeTurn::R12,  GazeTurn::R20,  GazeTurn::None, GazeTurn::R22,  GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::R22,
     GazeTurn::None, GazeTurn::None, GazeTurn::R20},
    {{{3, {Reaction::proud, Reaction::psurprised, Reaction::surprised}},
      {3, {Reaction::doubt, Reaction::angry, Reaction::surprised}},
      {0, {}}}},
    {0, {}},
    false,
    false,
};

} // namespace

const CharacterData& boy::characterData() {
    return kData;
}

boy::boy() : CharacterKind(kData) {}
