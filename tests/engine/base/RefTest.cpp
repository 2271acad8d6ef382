/*
 * Exercises reference counting by watching how many Tracked objects are alive. An object starts
 * with one reference that the autorelease pool gives up on a drain; retain() or a RefPtr adds
 * more. The fixture drains the pool before and after each test, so pool sizes start from zero and
 * a leaked object shows up at the end.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace ze {
namespace {

/// Counts live instances; init fails on request.
struct Tracked : Ref {
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    // makeAutoreleased() passes its arguments here, so a false makes creation fail.
    bool init(bool ok = true) { return ok; }
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { AutoreleasePool::current().drain(); }
    void TearDown() override {
        AutoreleasePool::current().drain();
        EXPECT_EQ(Tracked::alive, 0);
    }
};

TEST_F(RefTest, AnUnretainedObjectDiesWhenThePoolDrains) {
    Tracked* t = makeAutoreleased<Tracked>();
    // This single reference is the one the pool will release.
    EXPECT_EQ(t->referenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::current().size(), 1u);
    AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ARetainedObjectOutlivesTheDrain) {
    Tracked* t = makeAutoreleased<Tracked>();
    t->retain();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 1);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, AFailedInitYieldsNothingAndFreesTheObject) {
    EXPECT_EQ(makeAutoreleased<Tracked>(false), nullptr);
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

TEST_F(RefTest, RefPtrOwnsOneReference) {
    RefPtr<Tracked> a = makeAutoreleased<Tracked>();
    // One reference is the pool's and one is held by the pointer.
    EXPECT_EQ(a->referenceCount(), 2u);
    AutoreleasePool::current().drain();
    {
        RefPtr<Tracked> b = a;
        // The copy adds a reference; the move below hands it on, so the count stays at 2 and b is
        // left empty.
        EXPECT_EQ(a->referenceCount(), 2u);
        RefPtr<Tracked> c = std::move(b);
        EXPECT_EQ(a->referenceCount(), 2u);
        EXPECT_FALSE(b);
    }
    EXPECT_EQ(a->referenceCount(), 1u);
    // a holds the last reference here, so releasing the old pointer before retaining the new one
    // would destroy the object.
    a = a.get(); // self-assignment keeps the object
    EXPECT_EQ(Tracked::alive, 1);
    a = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ADestructorMayAutoreleaseDuringADrain) {
    struct Parent : Ref {
        Tracked* child = nullptr;
        // This runs while the pool is draining, so the pool must accept new entries in the middle
        // of a drain.
        ~Parent() override { child->autorelease(); }
    };
    auto* p = new Parent;
    p->child = new Tracked;
    p->autorelease();
    AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 1); // waits for the next drain
    AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
} // namespace ze
