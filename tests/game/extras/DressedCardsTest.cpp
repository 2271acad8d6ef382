// The character selection's cards show each character as dressed now,
// painted garments included.

#include <gtest/gtest.h>

#include "CharacterSelectView/CharacterSelectView.h"
#include "CharacterSelectView/DressedCards.h"
#include "GameFixture.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

using zb::test::GameFixture;

class DressedCardsTest : public GameFixture {
protected:
    /// The picture drawn for card `n` (1..4), read back.
    static ze::Image card(int n) {
        ze::RenderTexture* target = dressedCardPicture(n);
        return target ? target->newImage() : ze::Image(1, 1);
    }
    /// Pixels of `image` close to pure (r, g, b).
    static int count(const ze::Image& image, int r, int g, int b) {
        int n = 0;
        const std::uint8_t* p = image.data();
        for (int i = 0; i < image.width() * image.height(); ++i, p += 4)
            n += std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12 &&
                 p[3] > 240;
        return n;
    }
};

TEST_F(DressedCardsTest, CardsShowTheWornAndPaintedGarments) {
    // The girl's cape, painted all over in a green no picture of the package has.
    ze::RenderTexture* paint = ze::RenderTexture::create(641, 641);
    ASSERT_NE(paint, nullptr);
    paint->beginWithClear(0, 1, 0, 1);
    paint->end();
    ASSERT_TRUE(paint->saveToFile("c01_cape_big.png"));
    startCharacter(0);
    globals::sharedGlobals()->paintedDress[0][39] = "c01_cape_big.png";
    wear(39);
    globals::sharedGlobals()->currentCharacter = 2;
    globals::sharedGlobals()->setDressesData();
    wear(2); // the boy's hat
    globals::sharedGlobals()->currentCharacter = -1;
    ze::Array* catalogue = globals::sharedGlobals()->dressKeys.get();

    ze::Scene* scene = CharacterSelectView::scene();
    ASSERT_NE(scene, nullptr);
    ze::Image girl = card(1);
    ze::Image princess = card(2);
    ASSERT_EQ(girl.width(), 320);
    ASSERT_EQ(princess.width(), 320);
    // The painted cape shows on the girl's card, at the card's scale (a cape
    // of about 300 x 600 points shows as some thousands of pixels), not on
    // the undressed princess's.
    EXPECT_GT(count(girl, 0, 255, 0), 3000);
    EXPECT_EQ(count(princess, 0, 255, 0), 0);
    // The game state is as it was: no character chosen, the catalogue it
    // held, the garments' own sprites on no character.
    globals& g = *globals::sharedGlobals();
    EXPECT_EQ(g.currentCharacter, -1);
    EXPECT_EQ(g.dressKeys.get(), catalogue);
    ASSERT_NE(g.wornDress[0][18], nullptr);
    EXPECT_EQ(g.wornDress[0][18]->getDress()->getParent(), nullptr);
    ASSERT_NE(g.wornDress[2][0], nullptr);
    EXPECT_EQ(g.wornDress[2][0]->getDress()->getParent(), nullptr);

    // Opened again, only the card whose character changed is drawn again.
    EXPECT_EQ(traced("card 1 drawn"), 1u);
    globals::sharedGlobals()->currentCharacter = 2;
    wear(5); // earrings for the boy
    ASSERT_NE(CharacterSelectView::scene(), nullptr);
    EXPECT_EQ(traced("card 1 drawn"), 1u);
    EXPECT_EQ(traced("card 2 drawn"), 1u);
    EXPECT_EQ(traced("card 3 drawn"), 2u);
}

} // namespace
