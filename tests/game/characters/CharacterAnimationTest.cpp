// Idle cycles and reactions: random choices without immediate repeat from a
// scripted source, each character's reaction table, the voices' timing, and
// a reaction cancelling the one before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/render/SpriteFrameCache.h"

#include "GameFixture.h"
#include "characters/MakeCharacter.h"
#include "characters/boy.h"
#include "characters/cat.h"
#include "characters/character.h"
#include "characters/girl.h"
#include "characters/princess.h"

namespace {

using zb::test::GameFixture;

class CharacterAnimationTest : public GameFixture {
protected:
    character* build(int index) {
        startCharacter(index);
        character* c = makeCharacter(index);
        c->createCharacter();
        runWith(c);
        frames(1);
        return c;
    }
    bool played(const std::string& path) const {
        auto e = effects();
        return std::find(e.begin(), e.end(), path) != e.end();
    }
};

TEST_F(CharacterAnimationTest, IdleCycleNeverRepeatsTheOneBefore) {
    character* c = build(0);
    // First cycle: any of the three; 2 is standby3.
    scriptRandom({5});
    c->playStandbyAni();
    EXPECT_EQ(c->lastStandbyIndex, 2);
    EXPECT_EQ(c->getExpressionState(), "standby3");
    // Draws equal to the last one are drawn again: 2 and 5 (mod 3 = 2) are
    // skipped, 3 (mod 3 = 0) is standby1.
    scriptRandom({2, 5, 3});
    c->playStandbyAni();
    EXPECT_EQ(c->lastStandbyIndex, 0);
    EXPECT_EQ(c->getExpressionState(), "standby1");
    EXPECT_EQ(randomLeft(), 0u);
    // A, B, A is allowed.
    scriptRandom({2});
    c->playStandbyAni();
    EXPECT_EQ(c->lastStandbyIndex, 2);
}

TEST_F(CharacterAnimationTest, IdleCycleVoiceStartsWithItsMainExpression) {
    // The girl's standby3: 1 s, blink (10 frames), 1 s, voice and look
    // (56 frames), 0.5 s: 9.1 s, voice at 3.0 s; then the next cycle.
    character* c = build(0);
    scriptRandom({2});
    clearSounds();
    c->playStandbyAni();
    const std::string voice = "gfx/sound/character1/c_01_zuoyoukan.mp3";
    advance(2.95);
    EXPECT_FALSE(played(voice));
    EXPECT_EQ(c->zui->describePicture(), "zhayan_zui_0010.png") << "the blink has ended";
    advance(0.1);
    EXPECT_TRUE(played(voice));
    scriptRandom({0});
    advance(9.05 - 3.05);
    EXPECT_EQ(c->lastStandbyIndex, 2);
    EXPECT_EQ(c->zui->describePicture(), "zuoyoukan_zui_0056.png");
    advance(0.1);
    EXPECT_EQ(c->lastStandbyIndex, 0) << "the chain went on with standby1";
}

TEST_F(CharacterAnimationTest, MissingFramesKeepTheCyclesLength) {
    // The last animated part carries the chain's callbacks. With its look
    // frames cut to 20 of 56, and its blink gone entirely, the girl's
    // standby3 still takes 9.1 s: a shorter cycle would start the next one
    // on top of this one.
    character* c = build(0);
    char name[64];
    for (int i = 21; i <= 56; ++i) {
        std::snprintf(name, sizeof name, "zuoyoukan_toufahou_%04d.png", i);
        ze::SpriteFrameCache::shared().removeSpriteFrameByName(name);
    }
    for (int i = 1; i <= 10; ++i) {
        std::snprintf(name, sizeof name, "zhayan_toufahou_%04d.png", i);
        ze::SpriteFrameCache::shared().removeSpriteFrameByName(name);
    }
    scriptRandom({2});
    c->playStandbyAni();
    scriptRandom({0});
    advance(9.05);
    EXPECT_EQ(c->lastStandbyIndex, 2);
    advance(0.1);
    EXPECT_EQ(c->lastStandbyIndex, 0) << "the chain went on with standby1";
}

TEST_F(CharacterAnimationTest, ReactionTablesOfTheFourCharacters) {
    struct Case {
        int character;
        int kind;
        int lastBefore;
        std::vector<int> draws;
        const char* reaction; // "still" when none runs
        int lastAfter;
        const char* voice; // null when none
    };
    const Case cases[] = {
        // girl: kind 0 modulo 3, kind 1 modulo 4, others nothing without a draw
        {0, 0, -1, {1}, "psurprised", 1, "gfx/sound/character1/c_01_duiyan.mp3"},
        {0, 0, 2, {5, 3}, "proud", 0, "gfx/sound/character1/c_01_liezuixiao.mp3"},
        {0, 1, -1, {3}, "angry", 3, "gfx/sound/character1/c_01_shengqi.mp3"},
        {0, 1, -1, {0}, "doubt", 0, "gfx/sound/character1/c_01_yane.mp3"},
        {0, 2, 1, {}, "still", 1, nullptr},
        {0, 9, -1, {}, "still", -1, nullptr},
        // princess: kind 0 modulo 5; every other kind draws modulo 5, then nothing
        {1, 0, -1, {4}, "surprised", 4, "gfx/sound/character2/c_02_jingya.mp3"},
        {1, 0, -1, {3}, "angry", 3, "gfx/sound/character2/c_02_shengqi.mp3"},
        {1, 1, 3, {3, 7}, "still", 2, nullptr},
        {1, 6, -1, {0}, "still", 0, nullptr},
        // boy: kind 0 and kind 1 modulo 3
        {2, 0, -1, {0}, "proud", 0, "gfx/sound/character3/c_03_manyi.mp3"},
        {2, 1, -1, {1}, "angry", 1, "gfx/sound/character3/c_03_zhoumei.mp3"},
        {2, 1, -1, {2}, "surprised", 2, "gfx/sound/character3/c_03_jingya.mp3"},
        {2, 2, -1, {}, "still", -1, nullptr},
        // cat: kind 0 modulo 5 (0, 3, 4 proud), kinds 1 and 2 modulo 2
        {3, 0, -1, {1}, "doubt", 1, "gfx/sound/character4/c_04_xiaoduzui.mp3"},
        {3, 0, -1, {2}, "psurprised", 2, "gfx/sound/character4/c_04_zhangzui.mp3"},
        {3, 0, -1, {3}, "proud", 3, "gfx/sound/character4/c_04_gaoxingxiao.mp3"},
        {3, 0, -1, {4}, "proud", 4, "gfx/sound/character4/c_04_gaoxingxiao.mp3"},
        {3, 1, -1, {0}, "angry", 0, "gfx/sound/character4/c_04_zhoumeiduzui.mp3"},
        // after a 0 or 1 the modulo-2 draw is forced to the other value
        {3, 1, 0, {0, 2, 1}, "surprised", 1, "gfx/sound/character4/c_04_jingya.mp3"},
        {3, 2, 1, {1, 0}, "angry", 0, "gfx/sound/character4/c_04_zhoumeiduzui.mp3"},
        {3, 2, 0, {1}, "doubt", 1, "gfx/sound/character4/c_04_xiaoduzui.mp3"},
        {3, 2, 3, {3}, "doubt", 1, "gfx/sound/character4/c_04_xiaoduzui.mp3"},
        {3, 3, -1, {}, "still", -1, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "character " << k.character << ", kind " << k.kind
                                        << ", last " << k.lastBefore);
        character* c = build(k.character);
        c->lastReactionIndex = k.lastBefore;
        scriptRandom(k.draws);
        clearSounds();
        c->takeOnDressAni(k.kind);
        EXPECT_EQ(c->getExpressionState(), k.reaction);
        EXPECT_EQ(c->lastReactionIndex, k.lastAfter);
        EXPECT_EQ(randomLeft(), 0u);
        if (k.voice)
            EXPECT_EQ(effects(), std::vector<std::string>{k.voice}) << "the voice starts at once";
        else
            EXPECT_TRUE(effects().empty());
    }
}

TEST_F(CharacterAnimationTest, ReactionCancelsTheReactionBefore) {
    // Girl: proud (18 frames) at 0 s, anger (16 frames) at 0.5 s. Only the
    // second returns to the idle chain, 1.6 s after it began.
    character* c = build(0);
    scriptRandom({0});
    c->takeOnDressAni(0);
    ASSERT_EQ(c->getExpressionState(), "proud");
    advance(0.5);
    scriptRandom({3});
    c->takeOnDressAni(1);
    ASSERT_EQ(c->getExpressionState(), "angry");
    std::size_t before = traced("girl::playStandbyAni");
    advance(1.85 - 0.5);
    EXPECT_EQ(traced("girl::playStandbyAni"), before) << "proud would have ended by now";
    advance(0.2);
    EXPECT_EQ(traced("girl::playStandbyAni"), before);
    EXPECT_EQ(c->getExpressionState(), "angry");
    scriptRandom({1});
    advance(0.1);
    EXPECT_EQ(traced("girl::playStandbyAni"), before + 1);
    EXPECT_EQ(c->getExpressionState(), "standby2");
}

TEST_F(CharacterAnimationTest, KindWithoutReactionLeavesTheCharacterStill) {
    character* c = build(2);
    scriptRandom({0});
    c->playStandbyAni();
    advance(1.5);
    std::string frame = c->zui->describePicture();
    std::size_t before = traced("boy::playStandbyAni");
    c->takeOnDressAni(2);
    EXPECT_EQ(c->getExpressionState(), "still");
    advance(20);
    EXPECT_EQ(c->zui->describePicture(), frame);
    EXPECT_EQ(traced("boy::playStandbyAni"), before);
}

} // namespace
