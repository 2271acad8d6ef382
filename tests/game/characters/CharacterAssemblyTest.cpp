// Building a character: its sprites in drawing order, the worn garments put
// back once each at their layer and place, the sparkle on the painted one,
// and garments the catalogue no longer has.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "characters/MakeCharacter.h"
#include "characters/boy.h"
#include "characters/cat.h"
#include "characters/character.h"
#include "characters/girl.h"
#include "characters/princess.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/widgets/ParticleSystem.h"

namespace {

using zb::test::GameFixture;

class CharacterAssemblyTest : public GameFixture {
protected:
    character* build(int index) {
        character* c = makeCharacter(index);
        c->createCharacter();
        runWith(c);
        return c;
    }
};

TEST_F(CharacterAssemblyTest, UndressedCharacterShowsExactlyItsDrawingOrder) {
    struct Case {
        int index;
        const char* name;
        std::size_t pieces;
        float x;
        bool firstUnderwear;
    };
    for (Case k : {Case{0, "girl", 25, 308, true}, Case{1, "princess", 21, 358, false},
                   Case{2, "boy", 22, 358, false}, Case{3, "cat", 20, 358, false}}) {
        SCOPED_TRACE(k.name);
        startCharacter(k.index);
        character* c = build(k.index);
        EXPECT_STREQ(c->getClassName(), k.name);
        const CharacterData& data = c->getData();
        ASSERT_EQ(data.drawingOrder.size(), k.pieces);
        ASSERT_EQ(c->getChildrenCount(), k.pieces);
        for (std::size_t i = 0; i < k.pieces; ++i) {
            ASSERT_NE(c->getPiece(data.drawingOrder[i]), nullptr) << "piece " << i;
            EXPECT_EQ(c->getChildren()[i], c->getPiece(data.drawingOrder[i])) << "piece " << i;
        }
        EXPECT_EQ(c->underwear1Sprite != nullptr, k.firstUnderwear);
        EXPECT_EQ(c->getPosition(), ze::Vec2(k.x, 825));
        // Every part starts at frame 1 of the character's first expression.
        EXPECT_EQ(c->zui->describePicture(),
                  c->aniTextureName(expressionNames[data.initialExpression], "zui", 1));
        // The base picture's registration point is 110 points above its centre.
        float h = c->baseSprite->getContentSize().height;
        EXPECT_FLOAT_EQ(c->baseSprite->getAnchorPoint().y, 0.5f + 110 / h);
        EXPECT_EQ(c->lastStandbyIndex, -1);
        EXPECT_EQ(c->lastReactionIndex, -1);
    }
}

TEST_F(CharacterAssemblyTest, WornGarmentsAreAttachedOnceAtTheirLayerAndPlace) {
    startCharacter(0);
    // Rain boots cover two slots; the cape is layer -1. The sundress is put
    // over the two slots that hide the underwear (the package's garments
    // leave them free).
    Dress* boots = wear(29);
    globals::sharedGlobals()->dressDictionary(19)->setObject("96", "mask");
    Dress* dress = wear(19);
    wear(39);
    globals::sharedGlobals()->selectDressesIndex = -1;
    character* c = build(0);
    std::size_t garments = 0;
    for (ze::Node* child : c->getChildren())
        garments += child->getTag() >= 0 ? 1 : 0;
    EXPECT_EQ(garments, 3u);
    EXPECT_EQ(boots->getDress()->getParent(), c);
    EXPECT_EQ(boots->getDress()->getZOrder(), 2);
    EXPECT_EQ(boots->getDress()->getTag(), 29);
    EXPECT_EQ(boots->getDress()->getPosition(), ze::Vec2(0, -470));
    EXPECT_EQ(c->getChildByTag(39)->getZOrder(), -1);
    // A dress over slots 5 and 6 hides both underwear pictures.
    EXPECT_EQ(dress->getDress()->getParent(), c);
    EXPECT_FALSE(c->underwear1Sprite->isVisible());
    EXPECT_FALSE(c->underwear2Sprite->isVisible());
    // No painted garment: no sparkle.
    for (ze::Node* child : c->getChildren())
        EXPECT_EQ(dynamic_cast<ze::ParticleSystem*>(child), nullptr);
}

TEST_F(CharacterAssemblyTest, OnlyTheJustPaintedSlotSparkles) {
    startCharacter(2);
    wear(13); // tee, slot 10
    wear(29); // boots, slots 12 and 14
    globals::sharedGlobals()->selectDressesIndex = 14;
    character* c = build(2);
    // Slot 14 is the boots' second slot: they were attached at slot 12.
    for (ze::Node* child : c->getChildren())
        EXPECT_EQ(dynamic_cast<ze::ParticleSystem*>(child), nullptr);

    startCharacter(2);
    wear(13);
    wear(29);
    globals::sharedGlobals()->selectDressesIndex = 12;
    clearSounds();
    c = build(2);
    ze::ParticleSystem* sparkle = nullptr;
    for (ze::Node* child : c->getChildren())
        if (auto* p = dynamic_cast<ze::ParticleSystem*>(child))
            sparkle = p;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getZOrder(), 255);
    EXPECT_EQ(sparkle->getPosition(), ze::Vec2(0, -451 - 110));
    EXPECT_EQ(sparkle->getPosVar(), ze::Vec2(70, 76));
    EXPECT_EQ(effects(), std::vector<std::string>{"gfx/sound/particleEffects.mp3"});
}

TEST_F(CharacterAssemblyTest, PrincessBoyAndCatIgnoreTheFirstUnderwearBit) {
    // A top over slot 5 (mask 0x20) hides nothing; a bottom over slot 6
    // (0x40) the one underwear. The package's garments leave both slots
    // free, so the masks are set here.
    struct Case {
        int index, top, bottom;
    };
    for (Case k : {Case{1, 15, 19}, Case{2, 13, 18}, Case{3, 10, 14}}) {
        startCharacter(k.index);
        globals::sharedGlobals()->dressDictionary(k.top)->setObject("32", "mask");
        wear(k.top);
        character* c = build(k.index);
        EXPECT_TRUE(c->underwear2Sprite->isVisible()) << k.index;
        startCharacter(k.index);
        globals::sharedGlobals()->dressDictionary(k.bottom)->setObject("64", "mask");
        wear(k.bottom);
        c = build(k.index);
        EXPECT_FALSE(c->underwear2Sprite->isVisible()) << k.index;
    }
}

TEST_F(CharacterAssemblyTest, GarmentMissingFromTheCatalogueIsTakenOffAndGivenBack) {
    startCharacter(0);
    globals& g = *globals::sharedGlobals();
    // A stored id the list does not have (40 and up are beyond every list),
    // and one whose picture is gone.
    OwnedDress unknown = Dress::createOwned();
    unknown->initWithIdAndParent(45);
    WornGarments(g, 0).occupy(std::move(unknown), 0x18);
    OwnedDress pictureless = Dress::createOwned();
    pictureless->initWithIdAndParent(7);
    WornGarments(g, 0).occupy(std::move(pictureless), 1 << 12);
    g.iconDisplay[0][7] = false;
    wear(36); // the pendant (slot 7) is fine

    character* c = build(0);
    EXPECT_EQ(g.bodyMask[0], 1 << 7);
    EXPECT_EQ(g.wornDress[0][3], nullptr);
    EXPECT_EQ(g.wornDress[0][4], nullptr);
    EXPECT_EQ(g.wornDress[0][12], nullptr);
    EXPECT_TRUE(g.iconDisplay[0][7]) << "its icon is back in the strip";
    EXPECT_NE(c->getChildByTag(36), nullptr);
    EXPECT_EQ(traced("cannot be shown"), 2u);
}

} // namespace
