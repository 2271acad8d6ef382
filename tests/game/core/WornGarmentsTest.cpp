// The worn-garment table: slots taken and given back with their ownership,
// and a broken table stopped in debug builds.

#include <gtest/gtest.h>

#include <utility>

#include "core/WornGarments.h"
#include "dressup/Dress.h"
#include "tests/game/core/GameFixture.h"
#include "tests/game/core/WornTableTestAccess.h"

namespace zb::test {
namespace {

class WornGarmentsTest : public GameFixture {
protected:
    globals& g = *globals::sharedGlobals();

    static OwnedDress record(int id) {
        OwnedDress d = Dress::createOwned();
        d->initWithIdAndParent(id);
        return d;
    }
};

TEST_F(WornGarmentsTest, OccupyDisplacesWholeRecordsAndVacateHandsBackTheOwnership) {
    WornGarments table(g, 1);
    OwnedDress dressOwner = record(7);
    OwnedDress skirtOwner = record(8);
    GarmentRecord* dress = dressOwner.get();
    GarmentRecord* skirt = skirtOwner.get();
    EXPECT_TRUE(table.occupy(std::move(dressOwner), 0x6).empty()); // slots 1 and 2
    EXPECT_TRUE(g.characters[1].worn.owns(dress));
    EXPECT_EQ(dress->referenceCount(), 1u); // the table's only

    // The skirt over slots 2 and 3 takes the dress off slot 1 as well, and
    // hands its ownership back.
    auto displaced = table.occupy(std::move(skirtOwner), 0xc);
    ASSERT_EQ(displaced.size(), 1u);
    EXPECT_EQ(displaced[0].get(), dress);
    EXPECT_FALSE(g.characters[1].worn.owns(dress));
    EXPECT_EQ(g.wornDress[1][1], nullptr);
    EXPECT_EQ(g.wornDress[1][2], skirt);
    EXPECT_EQ(g.wornDress[1][3], skirt);
    EXPECT_EQ(g.bodyMask[1], 0xc);
    displaced.clear(); // the dress ends here

    // Put on over one more slot: still one record, owned once.
    EXPECT_TRUE(table.extend(skirt, 0x10).empty());
    EXPECT_TRUE(table.consistent());
    EXPECT_EQ(skirt->referenceCount(), 1u);
    EXPECT_EQ(g.bodyMask[1], 0x1c);

    OwnedDress back = table.vacate(skirt);
    EXPECT_EQ(back.get(), skirt);
    EXPECT_EQ(g.bodyMask[1], 0);
    EXPECT_EQ(table.vacate(skirt), nullptr); // no longer held
    EXPECT_TRUE(table.extend(skirt, 0x1).empty()) << "a record the row does not own";
    EXPECT_EQ(g.bodyMask[1], 0);
    EXPECT_EQ(g.bodyMask[0] | g.bodyMask[2] | g.bodyMask[3], 0); // other rows untouched
}

TEST_F(WornGarmentsTest, AMaskWithoutSlotsPutsNothingOn) {
    WornGarments table(g, 0);
    OwnedDress hat = record(3);
    GarmentRecord* given = hat.get();
    auto back = table.occupy(std::move(hat), 1 << 21); // above the last slot
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].get(), given);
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
            WornTableTestAccess::setMask(g.characters[2].worn, 1 << 4);
            WornGarments(g, 2).occupy(record(1), 1);
        },
        "worn-garment table is broken");
    // One record in two characters' rows.
    EXPECT_DEATH(
        {
            OwnedDress shared = record(2);
            GarmentRecord* planted = shared.get();
            WornGarments(g, 0).occupy(std::move(shared), 1);
            WornTableTestAccess::plant(g.characters[3].worn, 0, planted);
            WornTableTestAccess::setMask(g.characters[3].worn, 1);
            WornGarments(g, 3).vacate(nullptr);
        },
        "worn-garment table is broken");
    // A record in a slot that its table does not own.
    EXPECT_DEATH(
        {
            OwnedDress stray = record(4);
            WornTableTestAccess::plant(g.characters[1].worn, 6, stray.get());
            WornTableTestAccess::setMask(g.characters[1].worn, 1 << 6);
            WornGarments(g, 1).vacate(nullptr);
        },
        "worn-garment table is broken");
}
#endif

} // namespace
} // namespace zb::test
