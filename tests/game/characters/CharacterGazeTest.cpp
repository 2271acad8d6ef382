// Gaze following: eye offsets and head turns at the sample points, each
// character's rotation table over its parts and worn garments, and the rest
// pose.

#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "characters/MakeCharacter.h"
#include "characters/boy.h"
#include "characters/cat.h"
#include "characters/character.h"
#include "characters/girl.h"
#include "characters/princess.h"
#include "core/globals.h"
#include "dressup/Dress.h"

namespace {

using zb::test::GameFixture;

// The expected turns below are written to three decimals: 0.500253 x 22 = 11.00557 is written
// 11.006, which is 0.0004 off and still within this margin.
constexpr float kTolerance = 0.001f;

// Each test calls startCharacter first, then build with the same index, then drives the gaze
// through moveDressAni or stopMoveDressAni and reads the sprites' positions and rotations
// directly.
class CharacterGazeTest : public GameFixture {
protected:
    character* build(int index) {
        character* c = makeCharacter(index);
        c->createCharacter();
        runWith(c);
        return c;
    }
};

TEST_F(CharacterGazeTest, EyesAndHeadAtTheSamplePoints) {
    startCharacter(0);
    character* c = build(0); // at (308, 825)
    // Pupils shift by the offset from the character to the point divided by 50, whites and lids by
    // the offset divided by 100. The turns come from a = asin(dx / distance), as -a / 3.14 times
    // 22, 20 or 12. For (808, 825), dx = 500 gives a pupil shift of 10 and a = 1.5708, so the 22
    // parts turn by -11.006.
    struct Case {
        const char* where;
        ze::Vec2 point;
        ze::Vec2 pupils, whites;
        float r22, r20, r12;
    };
    // With dx = 100 the distance is 200, so the sine is one half and a is 0.5236: 0.5236 / 3.14 x
    // 22 = 3.669. The sine ignores the sign of dy, so the points above and below share their turns
    // and differ only in the vertical eye shift.
    const float h = 173.20508f; // 200 x cos 30 degrees
    for (Case k : {
             Case{"straight above", {308, 1025}, {0, 4}, {0, 2}, 0, 0, 0},
             Case{"straight below", {308, 625}, {0, -4}, {0, -2}, 0, 0, 0},
             Case{"500 to the right", {808, 825}, {10, 0}, {5, 0}, -11.006f, -10.005f, -6.003f},
             Case{"500 to the left", {-192, 825}, {-10, 0}, {-5, 0}, 11.006f, 10.005f, 6.003f},
             Case{"30 degrees, above",
                  {408, 825 + h},
                  {2, h / 50},
                  {1, h / 100},
                  -3.669f,
                  -3.335f,
                  -2.001f},
             Case{"30 degrees, below",
                  {408, 825 - h},
                  {2, -h / 50},
                  {1, -h / 100},
                  -3.669f,
                  -3.335f,
                  -2.001f},
         }) {
        SCOPED_TRACE(k.where);
        // One character goes through all the cases with no reset between them, so each call has to
        // replace the former pose. Offsets that added up would give 0 instead of -10 at the
        // left-hand point.
        c->moveDressAni(k.point);
        for (ze::Sprite* pupil : {c->yanzhu_l, c->yanzhu_r}) {
            EXPECT_NEAR(pupil->getPosition().x, k.pupils.x, kTolerance);
            EXPECT_NEAR(pupil->getPosition().y, k.pupils.y, kTolerance);
        }
        for (ze::Sprite* eye : {c->yanpi_l, c->yanpi_r, c->yanbai_l, c->yanbai_r}) {
            EXPECT_NEAR(eye->getPosition().x, k.whites.x, kTolerance);
            EXPECT_NEAR(eye->getPosition().y, k.whites.y, kTolerance);
        }
        EXPECT_NEAR(c->bizi->getRotation(), k.r22, kTolerance);
        EXPECT_NEAR(c->lian->getRotation(), k.r20, kTolerance);
        EXPECT_NEAR(c->baseSprite->getRotation(), k.r20, kTolerance);
        EXPECT_NEAR(c->toufa->getRotation(), k.r12, kTolerance);
        // Body, underwear, shadow and the node itself never move.
        EXPECT_EQ(c->bodySprite->getRotation(), 0);
        EXPECT_EQ(c->shadowSprite->getRotation(), 0);
        EXPECT_EQ(c->getRotation(), 0);
        EXPECT_EQ(c->getPosition(), ze::Vec2(308, 825));
    }
    // The turn is computed in single precision from a / 3.14.
    c->moveDressAni({808, 825});
    // Only the arc sine is taken in float. The division and the product run in double and are
    // rounded to float once, at the end. The comparison is exact, so a different rounding order
    // can fail here even where the tolerance checks pass.
    auto t = static_cast<double>(std::asin(1.0f)) / 3.14;
    EXPECT_EQ(c->bizi->getRotation(), static_cast<float>(t * -22));
}

TEST_F(CharacterGazeTest, EachCharacterTurnsItsOwnPartsAndSlots) {
    // Per character: the turn of every part (22, 20, 12 or 0 for none) and
    // of the garments in slots 0, 1, 2, 3, 17 and 20, at a = pi/2.
    struct Case {
        int index;
        // A 0 means the part stays still. An entry for a part the character lacks is not checked
        // at all.
        int partTurn[kPartCount];  // in the order of partNames
        std::vector<int> garments; // one garment per slot below, or -1
        // Runs parallel to garments; an entry whose garment is -1 is never compared.
        int slotTurn[6];
    };
    // Used only to name the slot in a failure message. The checks pair garments and turns by their
    // place in the lists.
    const int slots[6] = {0, 1, 2, 3, 17, 20};
    // bizi erduo_l erduo_r lian liuhai mei_l mei_r toufa yanbai_l yanbai_r
    // yangaoguang_l yangaoguang_r yanpi_l yanpi_r yanzhu_l yanzhu_r zui
    // hong_l hong_r toufahou huzi
    const Case cases[] = {
        {0,
         {22, 22, 22, 20, 22, 20, 22, 12, 22, 22, 22, 22, 22, 22, 22, 22, 22, 20, 20, 12, 0},
         {0, 5, -1, 7, -1, -1},
         {12, 20, 0, 22, 0, 0}},
        {1,
         {22, 22, 22, 20, 22, 20, 22, 12, 22, 22, 22, 22, 22, 22, 22, 22, 22, 0, 0, 0, 0},
         {0, 5, 7, -1, -1, -1},
         {12, 20, 22, 0, 0, 0}},
        {2,
         {22, 22, 22, 20, 22, 20, 22, 0, 22, 22, 22, 22, 22, 22, 22, 22, 22, 20, 20, 0, 0},
         {0, 5, -1, 7, 10, 12},
         {12, 20, 0, 22, 22, 20}},
        {3,
         {22, 22, 22, 20, 0, 0, 0, 0, 22, 22, 22, 22, 22, 22, 22, 22, 22, 0, 0, 0, 22},
         {0, 5, -1, 8, -1, -1},
         {12, 20, 0, 12, 0, 0}},
    };
    auto expected = [](int turn) {
        return static_cast<float>(static_cast<double>(std::asin(1.0f)) / 3.14 * -turn);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "character " << k.index);
        startCharacter(k.index);
        std::vector<Dress*> worn;
        // Empty slots keep a null entry so that worn[i] still lines up with slotTurn[i].
        for (int id : k.garments)
            worn.push_back(id >= 0 ? wear(id) : nullptr);
        // Garments go on before the character is built, and this one is kept out of worn because
        // it is expected to stay at 0 while the others turn.
        Dress* top = wear(k.index == 0 ? 9 : k.index == 1 ? 15 : k.index == 2 ? 13 : 10);
        character* c = build(k.index);
        // The point is relative to the character, so dx equals the distance and a is pi/2 wherever
        // the character stands.
        c->moveDressAni(c->getPosition() + ze::Vec2(500, 0));
        for (int p = 0; p < kPartCount; ++p) {
            // The cast relies on CharacterPiece, partNames and partTurn sharing one order.
            ze::Sprite* part = c->getPiece(static_cast<CharacterPiece>(p));
            if (!part)
                continue;
            EXPECT_FLOAT_EQ(part->getRotation(), expected(k.partTurn[p])) << partNames[p];
        }
        for (std::size_t i = 0; i < 6; ++i) {
            if (worn[i]) {
                EXPECT_FLOAT_EQ(worn[i]->getDress()->getRotation(), expected(k.slotTurn[i]))
                    << "slot " << slots[i];
            }
        }
        EXPECT_EQ(top->getDress()->getRotation(), 0) << "a top never turns";
        EXPECT_EQ(c->bodySprite->getRotation(), 0);

        // Stopping must undo the turns of parts and garments alike, as well as the eye offsets
        // left by the move above.
        c->stopMoveDressAni();
        for (int p = 0; p < kPartCount; ++p)
            if (ze::Sprite* part = c->getPiece(static_cast<CharacterPiece>(p))) {
                EXPECT_EQ(part->getRotation(), 0) << partNames[p];
                EXPECT_EQ(part->getPosition(), ze::Vec2()) << partNames[p];
            }
        for (Dress* d : worn) {
            if (d) {
                EXPECT_EQ(d->getDress()->getRotation(), 0);
            }
        }
        EXPECT_EQ(c->baseSprite->getRotation(), 0);
    }
}

TEST_F(CharacterGazeTest, RestPoseWithoutAMoveAndAtTheCharactersOwnPosition) {
    startCharacter(3);
    character* c = build(3);
    // No move has come before this call, so stopping must also work from the untouched pose.
    c->stopMoveDressAni();
    EXPECT_EQ(c->yanzhu_l->getPosition(), ze::Vec2());
    EXPECT_EQ(c->bizi->getRotation(), 0);
    // Right on the origin there is no direction: the character looks ahead.
    c->moveDressAni({600, 300});
    // The earlier move gives this one a pose to clear. Here dx and the distance are both 0, and
    // dividing them would give NaN, which the last check rules out for the face.
    c->moveDressAni(c->getPosition());
    EXPECT_EQ(c->yanzhu_l->getPosition(), ze::Vec2());
    EXPECT_EQ(c->huzi->getRotation(), 0);
    EXPECT_FALSE(std::isnan(c->lian->getRotation()));
}

TEST_F(CharacterGazeTest, AnimationsChangeFramesNotTheGaze) {
    startCharacter(0);
    character* c = build(0);
    // Scripting the random draw keeps the animation's choice the same on every run.
    scriptRandom({0});
    c->takeOnDressAni(0); // proud
    c->moveDressAni({808, 825});
    // Taken after the gaze is set and before time advances, so a changed picture can only come
    // from the animation running. The eye shift of 500 / 50 = 10 and the turn must outlast that
    // half second.
    std::string before = c->zui->describePicture();
    advance(0.5);
    EXPECT_NE(c->zui->describePicture(), before);
    EXPECT_NEAR(c->yanzhu_l->getPosition().x, 10, kTolerance);
    EXPECT_NEAR(c->bizi->getRotation(), -11.006f, kTolerance);
}

} // namespace
