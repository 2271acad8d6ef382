#include "characters/girl.h"

namespace {

constexpr CharacterPiece kDrawingOrder[] = {kShadowPicture,
                                            kToufahou,
                                            kToufa,
                                            kBodyPicture,
                                            kErduoL,
                                            kErduoR,
                                            kBasePicture,
                                            kYanbaiL,
                                            kYanbaiR,
                                            kYanzhuL,
                                            kYanzhuR,
                                            kLian,
                                            kYangaoguangL,
                                            kYangaoguangR,
                                            kYanpiL,
                                            kYanpiR,
                                            kHongL,
                                            kHongR,
                                            kBizi,
                                            kZui,
                                            kLiuhai,
                                            kMeiL,
                                            kMeiR,
                                            kUnderwear1Picture,
                                            kUnderwear2Picture};

constexpr CharacterPiece kAnimatedParts[] = {kZui,   kYanpiL,  kYanpiR,  kYanzhuL, kYanzhuR, kMeiL,
                                             kMeiR,  kBizi,    kErduoL,  kErduoR,  kLiuhai,  kHongL,
                                             kHongR, kYanbaiL, kYanbaiR, kToufa,   kToufahou};

const CharacterData kData = {
    "girl",
    {"gfx/DressSelect/widget/character1/heiniu_biaoqing.plist", nullptr},
    kZhayan,
    "gfx/DressSelect/widget/character1/c_01_neiyi_01.png",
    "gfx/DressSelect/widget/character1/c_01_neiyi_02.png",
    "gfx/DressSelect/widget/character1/c_01_dibu.png",
    "gfx/DressSelect/widget/c_yinying.png",
    {39, -435},
    {3, -345},
    {3, -345},
    {24, -660},
    308,
    kDrawingOrder,
    kAnimatedParts,
    {10, 38, 14, 56, 14, 16, 13, 15, 18},
    {nullptr, "gfx/sound/character1/c_01_yihuo.mp3", "gfx/sound/character1/c_01_weixiao.mp3",
     "gfx/sound/character1/c_01_zuoyoukan.mp3", "gfx/sound/character1/c_01_yane.mp3",
     "gfx/sound/character1/c_01_shengqi.mp3", "gfx/sound/character1/c_01_duiyan.mp3",
     "gfx/sound/character1/c_01_jingya.mp3", "gfx/sound/character1/c_01_liezuixiao.mp3"},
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
     GazeTurn::R20 /* hong_l */,
     GazeTurn::R20 /* hong_r */,
     GazeTurn::R12 /* toufahou */,
     GazeTurn::None /* huzi */},
    {GazeTurn::R12,  GazeTurn::R20,  GazeTurn::None, GazeTurn::R22,  GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None, GazeTurn::None,
     GazeTurn::None, GazeTurn::None, GazeTurn::None},
    {{{3, {Reaction::proud, Reaction::psurprised, Reaction::surprised}},
      {4, {Reaction::doubt, Reaction::psurprised, Reaction::surprised, Reaction::angry}},
      {0, {}}}},
    {0, {}},
    true,
    false,
};

} // namespace

const CharacterData& girl::characterData() {
    return kData;
}

girl::girl() : CharacterKind(kData) {}
