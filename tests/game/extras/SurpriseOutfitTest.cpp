// The surprise outfit: what it chooses for every character, and flights that
// are interrupted keeping the worn-garment table sound.

#include <random>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "characters/character.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressExtras.h"
#include "dressup/DressSelectViewScene.h"
#include "dressup/OutfitFlight.h"
#include "dressup/SurpriseOutfit.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/widgets/Menu.h"

namespace {

using surprise::Role;
using zb::test::GameFixture;

class SurpriseOutfitTest : public GameFixture {
protected:
    /// The masks of the current character's catalogue.
    static std::vector<int> masks() {
        globals& g = *globals::sharedGlobals();
        std::vector<int> m;
        for (int id = 0; id < static_cast<int>(g.dressKeys->count()); ++id) {
            ze::Dictionary* e = g.dressDictionary(id);
            m.push_back(e ? e->intValue("mask") : -1);
        }
        return m;
    }
    /// The current character's worn garment ids, one per record.
    static std::vector<int> wornIds() {
        globals& g = *globals::sharedGlobals();
        std::vector<int> ids;
        GarmentRecord* last = nullptr;
        for (GarmentRecord* d : g.wornDress[g.currentCharacter])
            if (d && d != last && std::find(ids.begin(), ids.end(), d->getId()) == ids.end()) {
                ids.push_back(d->getId());
                last = d;
            }
        return ids;
    }
};

TEST(SurpriseRoles, MasksTellTheRole) {
    struct Case {
        int mask;
        Role role;
    } cases[] = {
        {0, Role::Unwearable},     {1 << 21, Role::Unwearable}, {0xC00, Role::OnePiece},
        {0x10C00, Role::OnePiece}, {0x400, Role::Top},          {0x800, Role::Bottom},
        {0x10800, Role::Bottom},   {0x1000, Role::Shoes},       {0x5000, Role::Shoes},
        {0x4000, Role::Socks},     {0x200, Role::Coat},         {0x10200, Role::Coat},
        {0x1, Role::Head},         {0x3, Role::Head},           {1 << 18, Role::Back},
        {0x2, Role::Accessory},    {1 << 20, Role::Accessory},  {1 << 13, Role::Accessory},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surprise::roleOf(c.mask), c.role) << "mask " << c.mask;
}

TEST(SurpriseRoles, ACatalogueWithoutShoesOrSeparatesStillDresses) {
    // Only a one-piece, a hat and a hat over two slots that clashes with it.
    std::vector<int> masks = {0xC00, 0x1, 0x3, -1};
    std::minstd_rand r(7);
    for (int i = 0; i < 200; ++i) {
        std::vector<int> outfit =
            surprise::chooseOutfit(masks, [&] { return static_cast<int>(r()); });
        EXPECT_TRUE(surprise::isCompleteLook(masks, outfit));
        ASSERT_FALSE(outfit.empty());
        EXPECT_EQ(outfit.front(), 0);
    }
    EXPECT_TRUE(surprise::chooseOutfit({}, [] { return 0; }).empty());
}

TEST_F(SurpriseOutfitTest, EveryCharacterGetsACompleteLookOverAThousandSeeds) {
    for (int c = 0; c < kCharacterCount; ++c) {
        startCharacter(c);
        std::vector<int> m = masks();
        ASSERT_EQ(m.size(), 40u);
        int withAccessory = 0, withHead = 0, withBack = 0, onePieces = 0;
        for (unsigned seed = 1; seed <= 1000; ++seed) {
            std::minstd_rand r(seed);
            std::vector<int> outfit =
                surprise::chooseOutfit(m, [&] { return static_cast<int>(r()); });
            ASSERT_TRUE(surprise::isCompleteLook(m, outfit))
                << "character " << c << " seed " << seed;
            bool shoes = false;
            for (int id : outfit) {
                Role role = surprise::roleOf(m[id]);
                withAccessory += role == Role::Accessory;
                withHead += role == Role::Head;
                withBack += role == Role::Back;
                onePieces += role == Role::OnePiece;
                shoes |= role == Role::Shoes;
            }
            ASSERT_TRUE(shoes) << "character " << c << " seed " << seed;
        }
        // Often an accessory, sometimes head wear or a back piece, some dresses.
        EXPECT_GT(withAccessory, 600) << c;
        EXPECT_GT(withHead, 300) << c;
        EXPECT_LT(withHead, 700) << c;
        EXPECT_GT(withBack, 200) << c;
        EXPECT_GT(onePieces, 200) << c;
    }
}

TEST_F(SurpriseOutfitTest, CompleteLookCheckCatchesClashesAndGaps) {
    startCharacter(0);
    std::vector<int> m = masks();
    EXPECT_TRUE(surprise::isCompleteLook(m, {19, 26}));      // a dress, shoes
    EXPECT_FALSE(surprise::isCompleteLook(m, {19, 9, 26}));  // a top over the dress
    EXPECT_FALSE(surprise::isCompleteLook(m, {9, 26}));      // no bottom
    EXPECT_FALSE(surprise::isCompleteLook(m, {19}));         // no shoes
    EXPECT_FALSE(surprise::isCompleteLook(m, {19, 26, 40})); // out of the catalogue
}

TEST_F(SurpriseOutfitTest, TappingAgainMidFlightKeepsTheTableSound) {
    startCharacter(0);
    wear(13); // the tank top
    wear(34); // a bag
    DressSelectViewScene* scene = enterStage();
    DressExtras* extras = scene->getExtras();
    ASSERT_NE(extras, nullptr);
    globals& g = *globals::sharedGlobals();
    WornGarments table(g, 0);
    // Taps at many moments of the flights: before a garment lands, while it
    // pauses, on the last one.
    for (int step : {1, 5, 21, 24, 2, 40, 13, 200}) {
        extras->surpriseOutfit(nullptr);
        EXPECT_TRUE(extras->flying());
        EXPECT_FALSE(scene->getMenu()->isTouchEnabled());
        for (int f = 0; f < step; ++f) {
            frames(1);
            ASSERT_TRUE(table.consistent()) << "step " << step << " frame " << f;
        }
    }
    advance(5);
    EXPECT_FALSE(extras->flying());
    EXPECT_EQ(scene->getStatus(), 0);
    EXPECT_TRUE(scene->getMenu()->isTouchEnabled());
    EXPECT_EQ(scene->getDisplacedCount(), 0u);
    // What is worn is a complete look, each garment once, its icon out of the
    // strip and its picture on the character.
    std::vector<int> worn = wornIds();
    EXPECT_TRUE(surprise::isCompleteLook(masks(), worn));
    for (int id = 0; id < kMaxDresses; ++id) {
        bool isWorn = std::find(worn.begin(), worn.end(), id) != worn.end();
        EXPECT_EQ(g.iconDisplay[0][id], !isWorn) << id;
        if (isWorn) {
            EXPECT_NE(scene->getCharacter()->getChildByTag(id), nullptr) << id;
        }
    }
}

TEST_F(SurpriseOutfitTest, LeavingMidFlightPutsTheGarmentInTheAirOn) {
    startCharacter(2);
    DressSelectViewScene* scene = enterStage();
    DressExtras* extras = scene->getExtras();
    extras->surpriseOutfit(nullptr);
    frames(5);
    int inAir = extras->getFlight()->inAir();
    ASSERT_GE(inAir, 0);
    scene->settleDraggedDress();
    EXPECT_FALSE(extras->flying());
    std::vector<int> worn = wornIds();
    EXPECT_NE(std::find(worn.begin(), worn.end(), inAir), worn.end());
    EXPECT_TRUE(WornGarments(*globals::sharedGlobals(), 2).consistent());
}

} // namespace
