// The paint history against real GL: how far undo reaches with its
// snapshots, undo and redo giving back the same canvas, what empties the redo
// list, clear, and the saved painting as the base of every rebuild.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "PaintFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace zb::test {
namespace {

class PaintHistoryTest : public PaintFixture {
protected:
    void SetUp() override {
        PaintFixture::SetUp();
        // Stamp points along the body (the largest area) whose stamps stay
        // inside it: each stroke reaches pixels the ones before did not.
        int body = largestArea();
        for (int y = 0; y < AreaMap::kHeight && spots_.size() < 60; y += 4)
            for (int x = 0; x < AreaMap::kWidth && spots_.size() < 60; x += 9)
                if (squareIn(body, x, y, 30))
                    spots_.push_back(at(x, y));
        ASSERT_EQ(spots_.size(), 60u);
    }
    /// Stroke `i`: one stamp at its own spot.
    void strokeNumber(std::size_t i) { tap(spots_[i]); }
    std::size_t historySize() const { return command::sharedCommand()->history().size(); }

    std::vector<ze::Vec2> spots_;
};

TEST_F(PaintHistoryTest, UndoReachesBackAsFarAsTheSnapshotsAllow) {
    struct Case {
        std::size_t strokes;
        std::size_t undos; // before undo stops
    };
    const Case cases[] = {{19, 19}, {20, 10}, {29, 9}, {39, 10}, {48, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokes);
        ASSERT_TRUE(open());
        // The clock stands still: every record has the same millisecond.
        std::vector<ze::Image> after{canvas()};
        for (std::size_t i = 0; i < c.strokes; ++i) {
            strokeNumber(i);
            after.push_back(canvas());
        }
        const command& h = *command::sharedCommand();
        EXPECT_EQ(h.history().front().time, h.history().back().time);
        std::size_t undos = 0;
        for (std::size_t before = historySize(); undos < 60; ++undos) {
            command::sharedCommand()->undo();
            if (historySize() == before)
                break;
            before = historySize();
        }
        EXPECT_EQ(undos, c.undos);
        EXPECT_LE(difference(canvas(), after[c.strokes - c.undos]), 1);
        command::sharedCommand()->clear();
    }
}

TEST_F(PaintHistoryTest, SnapshotsTrimTheHistoryToTheirRecord) {
    ASSERT_TRUE(open());
    const command& h = *command::sharedCommand();
    for (std::size_t i = 0; i < 10; ++i)
        strokeNumber(i);
    EXPECT_TRUE(h.hasSnapshotA());
    EXPECT_FALSE(h.hasSnapshotB());
    EXPECT_EQ(historySize(), 10u);
    for (std::size_t i = 10; i < 20; ++i)
        strokeNumber(i);
    EXPECT_TRUE(h.hasSnapshotB());
    EXPECT_EQ(historySize(), 11u);
    EXPECT_EQ(h.history().front().serial, h.recordA().serial);
    // Nine more make twenty records: B moves into A, the canvas into B.
    for (std::size_t i = 20; i < 29; ++i)
        strokeNumber(i);
    EXPECT_EQ(historySize(), 10u);
    EXPECT_EQ(h.history().front().serial, h.recordA().serial);
}

TEST_F(PaintHistoryTest, RedoTakesTheSnapshotsItsRecordsCallFor) {
    ASSERT_TRUE(open());
    const command& h = *command::sharedCommand();
    for (std::size_t i = 0; i < 10; ++i)
        strokeNumber(i);
    ASSERT_TRUE(h.hasSnapshotA());
    std::uint64_t tenth = h.history().back().serial;
    // Undoing the tenth record lets its snapshot go; redoing it takes it again.
    command::sharedCommand()->undo();
    EXPECT_FALSE(h.hasSnapshotA());
    command::sharedCommand()->redo();
    ASSERT_TRUE(h.hasSnapshotA());
    EXPECT_EQ(h.recordA().serial, tenth);
    // Ten more: B, and the history trimmed to A's record, as without the undo.
    for (std::size_t i = 10; i < 20; ++i)
        strokeNumber(i);
    EXPECT_TRUE(h.hasSnapshotB());
    EXPECT_EQ(historySize(), 11u);
    EXPECT_EQ(h.history().front().serial, tenth);
}

TEST_F(PaintHistoryTest, UndoThenRedoGivesTheSameCanvas) {
    globals::sharedGlobals()->paintMode = kAreaMode;
    ASSERT_TRUE(open());
    for (std::size_t i = 0; i < 12; ++i)
        strokeNumber(i * 4);
    tap({100, 1024 - 38}); // the palette's lower row: another colour
    view_->beginLineMode(nullptr);
    stroke({spots_[1], spots_[30], spots_[50]});
    ze::Image painted = canvas();
    for (int i = 0; i < 3; ++i)
        command::sharedCommand()->undo();
    EXPECT_GT(difference(canvas(), painted), 1);
    for (int i = 0; i < 3; ++i)
        command::sharedCommand()->redo();
    EXPECT_LE(difference(canvas(), painted), 1);
    EXPECT_TRUE(command::sharedCommand()->redoList().empty());
}

TEST_F(PaintHistoryTest, OnlyAStrokeThatLandsInAnAreaEmptiesTheRedoList) {
    ASSERT_TRUE(open());
    strokeNumber(0);
    strokeNumber(1);
    command::sharedCommand()->undo();
    ASSERT_EQ(command::sharedCommand()->redoList().size(), 1u);
    auto outside = findPixel(AreaMap::kNoArea);
    ASSERT_TRUE(outside);
    tap(at(outside->first, outside->second));
    EXPECT_EQ(command::sharedCommand()->redoList().size(), 1u);
    strokeNumber(2);
    EXPECT_TRUE(command::sharedCommand()->redoList().empty());
}

TEST_F(PaintHistoryTest, AReplayedFillKeepsItsModeUntilTheNextTouch) {
    globals::sharedGlobals()->paintMode = kAreaMode;
    ASSERT_TRUE(open());
    strokeNumber(0);
    view_->beginLineMode(nullptr);
    strokeNumber(1);
    command::sharedCommand()->undo(); // replays the fill
    EXPECT_EQ(view_->getMode(), kLineMode);
    ze::debug::Json s = view_->describeState();
    EXPECT_EQ(s["maskSize"][0].get<double>(), PaintDressView::kAreaMask);
    down(spots_[2]);
    s = view_->describeState();
    EXPECT_EQ(s["maskSize"][0].get<double>(), PaintDressView::kLineMask);
    up();
}

// A saved painting: what an earlier finish left, here a full-size picture
// of opaque white.
class SavedPaintingTest : public PaintHistoryTest {
protected:
    void SetUp() override {
        PaintHistoryTest::SetUp();
        ze::Image white(AreaMap::kWidth, AreaMap::kHeight);
        std::fill(white.data(), white.data() + white.byteSize(), std::uint8_t{255});
        std::vector<std::uint8_t> png = white.encodePng();
        writeFile("c01_cape_big.png", std::string(png.begin(), png.end()));
        globals::sharedGlobals()->paintedDress[0][kCape] = "c01_cape_big.png";
    }
};

TEST_F(SavedPaintingTest, UndoingEveryNewStrokeBringsBackTheSavedPainting) {
    ASSERT_TRUE(open());
    ze::Image opened = canvas();
    EXPECT_EQ(paintedCount(opened), static_cast<std::size_t>(AreaMap::kBytes));
    for (std::size_t i = 0; i < 7; ++i)
        strokeNumber(i);
    EXPECT_GT(difference(canvas(), opened), 1);
    for (int i = 0; i < 7; ++i)
        command::sharedCommand()->undo();
    EXPECT_TRUE(command::sharedCommand()->history().empty());
    EXPECT_LE(difference(canvas(), opened), 1);
}

TEST_F(SavedPaintingTest, AfterClearUndoDoesNothingAndRebuildsIgnoreTheSavedPainting) {
    ASSERT_TRUE(open());
    strokeNumber(0);
    view_->clearColor(nullptr);
    EXPECT_EQ(paintedCount(canvas()), 0u);
    EXPECT_TRUE(view_->isCleared());
    command::sharedCommand()->undo();
    EXPECT_EQ(paintedCount(canvas()), 0u);
    strokeNumber(1);
    strokeNumber(2);
    command::sharedCommand()->undo();
    ze::Image rebuilt = canvas();
    std::size_t painted = paintedCount(rebuilt);
    EXPECT_GT(painted, 0u);
    EXPECT_LT(painted, static_cast<std::size_t>(AreaMap::kBytes) / 4);
}

TEST_F(SavedPaintingTest, FinishingAfterAClearSavesTheUnpaintedGarment) {
    ASSERT_TRUE(open());
    view_->clearColor(nullptr);
    view_->finishPaint(nullptr);
    advance(1.0);
    ze::AutoreleasePool::current().drain();
    std::optional<ze::Image> saved =
        ze::Image::loadFile(ze::FileUtils::shared().getWritablePath() + "c01_cape_big.png");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), AreaMap::kWidth);
    // Inside the body the base picture shows again, opaque and no longer the
    // white of the earlier painting.
    auto body = findPixel(largestArea(),
                          [this](int x, int y) { return squareIn(largestArea(), x, y, 30); });
    ASSERT_TRUE(body);
    const std::uint8_t* px =
        saved->data() +
        (static_cast<std::size_t>(body->second) * AreaMap::kWidth + body->first) * 4;
    EXPECT_EQ(px[3], 255);
    EXPECT_LT(std::min({px[0], px[1], px[2]}), 200);
    EXPECT_EQ(globals::sharedGlobals()->paintedDress[0][kCape], "c01_cape_big.png");
}

} // namespace
} // namespace zb::test
