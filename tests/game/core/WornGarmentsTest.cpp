// The worn-garment table: slots taken and given back with their ownership,
// and a broken table stopped in debug builds.

#include <gtest/gtest.h>

#include "core/WornGarments.h"
#include "dressup/Dress.h"
#include "tests/game/core/GameFixture.h"

namespace zb::test {
namespace {

class WornGarmentsTest : public GameFixture {
protected:
    globals& g = *globals::sharedGlobals();

    static OwnedDress record(int id) {
        OwnedDress d = OwnedDress::adopt(Dress::createOwned());
        d->initWithIdAndParent(id);
        return d;
    }
};

TEST_F(WornGarmentsTest, OccupyDisplacesWholeRecordsAndVacateHandsBackTheOwnership) {
    WornGarments table(g, 1);
    OwnedDress dress = record(7);
    OwnedDress skirt = record(8);
    EXPECT_TRUE(table.occupy(dress, 0x6).empty()); // slots 1 and 2
    EXPECT_EQ(dress->referenceCount(), 2u);        // the table's and ours

    // The skirt over slots 2 and 3 takes the dress off slot 1 as well.
    auto displaced = table.occupy(skirt, 0xc);
    ASSERT_EQ(displaced.size(), 1u);
    EXPECT_EQ(displaced[0].get(), dress.get());
    EXPECT_EQ(g.wornDress[1][1], nullptr);
    EXPECT_EQ(g.wornDress[1][2], skirt.get());
    EXPECT_EQ(g.wornDress[1][3], skirt.get());
    EXPECT_EQ(g.bodyMask[1], 0xc);
    displaced.clear();
    EXPECT_EQ(dress->referenceCount(), 1u); // the table let go of it

    // Put on again over a slot it holds: still one reference for the table.
    EXPECT_TRUE(table.occupy(skirt, 0x10).empty());
    EXPECT_EQ(skirt->referenceCount(), 2u);
    EXPECT_EQ(g.bodyMask[1], 0x1c);

    OwnedDress back = table.vacate(skirt.get());
    EXPECT_EQ(back.get(), skirt.get());
    EXPECT_EQ(g.bodyMask[1], 0);
    EXPECT_EQ(table.vacate(skirt.get()), nullptr); // no longer held
    back = nullptr;
    EXPECT_EQ(skirt->referenceCount(), 1u);
    EXPECT_EQ(g.bodyMask[0] | g.bodyMask[2] | g.bodyMask[3], 0); // other rows untouched
}

TEST_F(WornGarmentsTest, AMaskWithoutSlotsPutsNothingOn) {
    WornGarments table(g, 0);
    OwnedDress hat = record(3);
    auto back = table.occupy(hat, 1 << 21); // above the last slot
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].get(), hat.get());
    EXPECT_EQ(g.bodyMask[0], 0);
    for (GarmentRecord* d : g.wornDress[0])
        EXPECT_EQ(d, nullptr);
}

#ifndef NDEBUG
TEST_F(WornGarmentsTest, ABrokenTableStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A mask bit over an empty slot: a garment could be lost under it.
    EXPECT_DEATH(
        {
            g.bodyMask[2] = 1 << 4;
            WornGarments(g, 2).occupy(record(1), 1);
        },
        "worn-garment table is broken");
    // One record in two characters' rows.
    EXPECT_DEATH(
        {
            OwnedDress shared = record(2);
            WornGarments(g, 0).occupy(shared, 1);
            g.wornDress[3][0] = shared.get();
            g.bodyMask[3] = 1;
            WornGarments(g, 3).vacate(nullptr);
        },
        "worn-garment table is broken");
}
#endif

} // namespace
} // namespace zb::test
