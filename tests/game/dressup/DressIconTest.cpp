// Strip cells of painted garments: the painted picture fitted to the icon
// box, placed by the cell's height; and the icon fading back in.

#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "core/globals.h"
#include "dressup/DressIcon.h"
#include "dressup/DressLayer.h"
#include "engine/render/Image.h"

namespace {

using zb::test::GameFixture;

class DressIconTest : public GameFixture {};

TEST_F(DressIconTest, PaintedIconIsFittedAndPlacedByCellHeight) {
    startCharacter(2); // the boy: position p shows garment p
    ze::Image painted(641, 641);
    ASSERT_TRUE(painted.savePng(scratch_ + "painted_big.png"));
    globals& g = *globals::sharedGlobals();
    // Garment 13 has a 150-point cell and a 130 x 130 icon box, garment 28 a
    // 120-point cell and an 80 x 80 box; garment 14 stays unpainted.
    g.paintedDress[2][13] = "painted_big.png";
    g.paintedDress[2][28] = "painted_big.png";
    DressLayer* strip = DressLayer::create();
    ASSERT_NE(strip, nullptr);
    runWith(strip);

    struct Case {
        int id;
        float scale;
        float belowTop;
    };
    for (Case c : {Case{13, 0.20f, 10}, Case{28, 0.12f, 0}, Case{14, 1.0f, 0}}) {
        DressIcon* cell = strip->getCells()[static_cast<std::size_t>(c.id)];
        ASSERT_EQ(cell->getDressId(), c.id);
        ze::Vec2 top = cell->getFrame()->getPosition();
        EXPECT_FLOAT_EQ(cell->getIcon()->getScale(), c.scale) << "garment " << c.id;
        EXPECT_FLOAT_EQ(cell->getIcon()->getPosition().y, top.y - c.belowTop) << "garment " << c.id;
        EXPECT_FLOAT_EQ(cell->getIcon()->getPosition().x, top.x);
    }
}

TEST_F(DressIconTest, PaintedPictureThatDoesNotLoadShowsTheCatalogueIcon) {
    startCharacter(2);
    writeFile("broken_big.png", "not a picture");
    globals& g = *globals::sharedGlobals();
    g.paintedDress[2][13] = "gone_big.png"; // no such file
    g.paintedDress[2][28] = "broken_big.png";
    DressLayer* strip = DressLayer::create();
    ASSERT_NE(strip, nullptr);
    runWith(strip);
    for (int id : {13, 28}) {
        DressIcon* cell = strip->getCells()[static_cast<std::size_t>(id)];
        ASSERT_NE(cell->getIcon(), nullptr) << "garment " << id;
        // Shown and placed like an unpainted icon, and it can be picked up.
        EXPECT_FLOAT_EQ(cell->getIcon()->getScale(), 1.0f) << "garment " << id;
        EXPECT_FLOAT_EQ(cell->getIcon()->getPosition().y, cell->getFrame()->getPosition().y);
        ze::Vec2 inside = cell->getPosition();
        EXPECT_TRUE(cell->isSelected(static_cast<int>(inside.x), static_cast<int>(inside.y)))
            << "garment " << id;
    }
    EXPECT_EQ(traced("painted picture 'gone_big.png' of garment 13 cannot be shown"), 1u);
    EXPECT_EQ(traced("painted picture 'broken_big.png' of garment 28 cannot be shown"), 1u);
}

TEST_F(DressIconTest, ReturningGarmentFadesItsIconInOverHalfASecond) {
    startCharacter(2);
    DressLayer* strip = DressLayer::create();
    runWith(strip);
    DressIcon* cell = strip->getCells()[5];
    ze::Vec2 inside = cell->getPosition();
    ASSERT_TRUE(cell->isSelected(static_cast<int>(inside.x), static_cast<int>(inside.y)));
    cell->selected();
    EXPECT_FALSE(globals::sharedGlobals()->iconDisplay[2][5]);
    EXPECT_FALSE(cell->getIcon()->isVisible());
    EXPECT_FALSE(cell->isSelected(static_cast<int>(inside.x), static_cast<int>(inside.y)))
        << "a hidden icon is never hit";
    strip->unSelectedDress(5);
    EXPECT_TRUE(globals::sharedGlobals()->iconDisplay[2][5]);
    EXPECT_EQ(cell->getIcon()->getOpacity(), 0);
    advance(0.25);
    EXPECT_GT(cell->getIcon()->getOpacity(), 0);
    EXPECT_LT(cell->getIcon()->getOpacity(), 255);
    advance(0.3);
    EXPECT_EQ(cell->getIcon()->getOpacity(), 255);
}

} // namespace
