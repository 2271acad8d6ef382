// The painting screen in process against real GL: what strokes and fills
// put on the canvas (probed pixel by pixel against the package's area map),
// finishing and leaving, and the faults the screen guards against.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "PaintFixture.h"
#include "core/AppShell.h"
#include "dressup/Dress.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/ParticleSystem.h"

namespace zb::test {
namespace {

// Opens in binary mode so picture bytes come back unaltered and two saves can be compared exactly.
// A file that cannot be opened yields an empty string instead of an error, so a caller that needs
// the file must check for that itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The tests take their points from the package's area map, so they hold for whatever shape the
// garment has. They drive the view's touch handlers directly, then check the canvas pixels and the
// shared command history. That history outlives a screen, which is why the fixture clears it after
// each test.
class PaintDressViewTest : public PaintFixture {
protected:
    // A point deep inside the cape's body (its largest area) and one inside
    // another of its areas, each with a whole line stamp inside when the
    // area is wide enough.
    std::pair<int, int> body() const {
        // A radius of 30 asks for a clear 61 x 61 square around the point, so tests may also move
        // up to 30 pixels from it on each axis and still be inside the body.
        int a = largestArea();
        auto p = findPixel(a, [this, a](int x, int y) { return squareIn(a, x, y, 30); });
        EXPECT_TRUE(p);
        // ASSERT cannot be used in a function that returns a value, so a failed search is reported
        // by the EXPECT above and the test goes on with pixel (0, 0).
        return p.value_or(std::make_pair(0, 0));
    }
    // The search tries radius 30, then 10, then 2, so this point may have no more than a 5 x 5
    // square of its own area around it. Don't rely on offsets from it staying inside.
    std::pair<int, int> arch() const {
        auto p = pixelInAnotherArea(largestArea());
        EXPECT_TRUE(p);
        return p.value_or(std::make_pair(0, 0));
    }
    ze::Vec2 bodyPoint() const { return at(body().first, body().second); }
    ze::Vec2 archPoint() const { return at(arch().first, arch().second); }
    std::string paintedPath() const {
        return ze::FileUtils::shared().getWritablePath() + "c01_cape_big.png";
    }
    // Saves, gives the scene change a second to run, then drains the pool so that objects released
    // on the way out are really gone. view_ still holds the old pointer afterwards, so call open()
    // before sending more touches.
    void finishAndReturn() {
        view_->finishPaint(nullptr);
        advance(1.0);
        ze::AutoreleasePool::current().drain();
    }
};

TEST_F(PaintDressViewTest, ANeverPaintedGarmentOpensEmptyWithSwatchZero) {
    ASSERT_TRUE(open());
    EXPECT_EQ(paintedCount(canvas()), 0u);
    // The state is read through the debug registry, so this also pins the key names the screen
    // publishes there.
    ze::debug::Json s = ze::debug::StateRegistry::shared().collect();
    const ze::debug::Json* v = ze::debug::at(s, "screens.PaintDressView");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ((*v)["selectedSwatch"].get<int>(), 0);
    EXPECT_EQ((*v)["highlighted"].size(), 1u);
    EXPECT_EQ((*v)["paletteX"].get<double>(), 0);
    EXPECT_FALSE((*v)["finishVisible"].get<bool>());
    EXPECT_EQ((*v)["garmentKey"].get<std::string>(), "c01_cape");
    EXPECT_EQ((*v)["mode"].get<int>(), kLineMode);
    EXPECT_EQ(view_->getBrush()->getShaderProgram()->isStandard(), false);
}

TEST_F(PaintDressViewTest, ATouchOnNoAreaPaintsNothingEvenWhenItMovesIntoOne) {
    ASSERT_TRUE(open());
    // An outline pixel right above the body point's column.
    auto [bx, by] = body();
    // Climbs the column from the body point to the first pixel without an area. The loop also ends
    // at row 0, where the pixel may still belong to an area, so the ASSERT below confirms what was
    // found.
    int y = by;
    while (y > 0 && areaOf(bx, y) != AreaMap::kNoArea)
        --y;
    ASSERT_EQ(areaOf(bx, y), AreaMap::kNoArea);
    // The later samples do lie inside the body, so an empty canvas shows that the first touch
    // decides for the whole stroke.
    stroke({at(bx, y), at(bx, y + 20), bodyPoint(), at(bx + 30, by + 30)});
    EXPECT_EQ(paintedCount(canvas()), 0u);
    EXPECT_TRUE(command::sharedCommand()->history().empty());
    EXPECT_TRUE(view_->getStrokePoints().empty());
}

TEST_F(PaintDressViewTest, ALineStrokeColoursOnlyTheAreaItStartedIn) {
    ASSERT_TRUE(open());
    // From the body straight across the arch and out the other side.
    auto [bx, by] = body();
    auto [ax, ay] = arch();
    stroke({bodyPoint(), at(ax, ay), at(ax + 40, ay + 60), at(ax - 80, ay + 20)});
    ze::Image img = canvas();
    std::size_t painted = 0, outside = 0;
    const int bodyArea = largestArea();
    for (int y = 0; y < AreaMap::kHeight; ++y)
        for (int x = 0; x < AreaMap::kWidth; ++x)
            if (alpha(img, x, y)) {
                ++painted;
                // The comparison adds 1 for each painted pixel that lies outside the body area.
                outside += areaOf(x, y) != bodyArea;
            }
    // Without a lower bound, a stroke that painted nothing would pass the outside check below.
    EXPECT_GT(painted, 1000u);
    EXPECT_EQ(outside, 0u);
    EXPECT_GT(alpha(img, bx, by), 200);
    EXPECT_EQ(alpha(img, ax, ay), 0);
    ASSERT_EQ(command::sharedCommand()->history().size(), 1u);
    EXPECT_EQ(view_->getArea(), largestArea());
}

TEST_F(PaintDressViewTest, AHundredPointMoveMakesThirteenStampsAndTheLastSampleNone) {
    ASSERT_TRUE(open());
    ze::Vec2 p = bodyPoint();
    down(p);
    // Offsets of 60 and 80 make a move of exactly 100 points (3-4-5 triangle). The counts fit one
    // stamp per 8 points, rounded up: 100 / 8 = 12.5 gives 13, and the 5 point move after it gives
    // 1.
    move({p.x + 60, p.y + 80});
    EXPECT_EQ(view_->getStrokePoints().size(), 1u + 13u);
    move({p.x + 60, p.y + 85});
    EXPECT_EQ(view_->getStrokePoints().size(), 1u + 13u + 1u);
    up();
    // 1 stamp from the touch down, 13 and 1 from the moves make 15, so lifting the finger adds
    // none.
    EXPECT_EQ(command::sharedCommand()->history().back().points.size(), 15u);
}

TEST_F(PaintDressViewTest, ACancelledStrokeIsRecordedAndNeverTapsThePalette) {
    ASSERT_TRUE(open());
    ze::Vec2 p = bodyPoint();
    down(p);
    move({p.x + 30, p.y});
    view_->onTouchesCancelled({touch_.get()}, nullptr);
    ASSERT_EQ(command::sharedCommand()->history().size(), 1u);
    // Undo takes exactly what the cancelled stroke painted.
    command::sharedCommand()->undo();
    EXPECT_EQ(paintedCount(canvas()), 0u);

    // A completed tap at this same point selects swatch 33, as the finishing test shows, so here
    // it is the cancel that keeps swatch 0.
    down({100, 1024 - 38}); // on swatch 33
    view_->onTouchesCancelled({touch_.get()}, nullptr);
    EXPECT_EQ(view_->getSelectedSwatch(), 0);
}

TEST_F(PaintDressViewTest, OnlyTheFirstFingerPaintsUntilItLifts) {
    ASSERT_TRUE(open());
    ze::Vec2 p = bodyPoint();
    down(p);
    // The fixture's helpers drive a single touch with id 1, so the second finger is built by hand
    // with its own id.
    ze::Touch second(2, archPoint());
    view_->onTouchesBegan({&second}, nullptr);
    second.setTouchInfo({p.x + 40, p.y + 40});
    view_->onTouchesMoved({&second}, nullptr);
    view_->onTouchesEnded({&second}, nullptr);
    EXPECT_TRUE(command::sharedCommand()->history().empty());
    EXPECT_EQ(view_->getStrokePoints().size(), 1u);
    move({p.x + 30, p.y});
    up();
    ASSERT_EQ(command::sharedCommand()->history().size(), 1u);
    // One stamp for the touch down and four for the 30 point move. The second finger's samples
    // would have raised this count.
    EXPECT_EQ(command::sharedCommand()->history()[0].points.size(), 1u + 4u);
    auto [ax, ay] = arch();
    EXPECT_EQ(alpha(canvas(), ax, ay), 0);

    // A finger whose end never came begins again: its stroke is kept.
    down(p);
    // down() replaces the fixture's touch with a new one of the same id, so the first gets no end
    // event. The second down records the interrupted stroke (1 + 1 = 2) and the lift records the
    // new one (3).
    down(archPoint());
    EXPECT_EQ(command::sharedCommand()->history().size(), 2u);
    up();
    EXPECT_EQ(command::sharedCommand()->history().size(), 3u);
}

TEST_F(PaintDressViewTest, TheBrushProgramIsBuiltOnceAndKeptAcrossTouches) {
    ASSERT_TRUE(open());
    // Held, so that a rebuilt program could not take the same address.
    ze::RefPtr<ze::GLProgram> program = view_->getBrush()->getShaderProgram();
    tap(bodyPoint());
    view_->beginAreaMode(nullptr);
    tap(archPoint());
    EXPECT_EQ(view_->getBrush()->getShaderProgram(), program.get());
    EXPECT_EQ(traced("painting is off"), 0u);
}

TEST_F(PaintDressViewTest, AnAreaTapFillsTheWholeAreaWithBurstAndSound) {
    // Set before open(), so the screen starts in area mode without its mode button being used.
    globals::sharedGlobals()->paintMode = kAreaMode;
    ASSERT_TRUE(open());
    clearSounds();
    down(archPoint());
    move(bodyPoint()); // moves never paint in area mode
    up();
    ze::Image img = canvas();
    const int archArea = areaOf(arch().first, arch().second);
    std::size_t wrong = 0, archPixels = 0;
    for (int y = 0; y < AreaMap::kHeight; ++y)
        for (int x = 0; x < AreaMap::kWidth; ++x) {
            bool inArch = areaOf(x, y) == archArea;
            archPixels += inArch;
            // Counts both kinds of error: an arch pixel left clear and a painted pixel outside the
            // arch. Zero means the fill matches the area exactly.
            wrong += (alpha(img, x, y) != 0) != inArch;
        }
    EXPECT_GT(archPixels, 100u);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(view_->getStrokePoints().size(), 1u);
    bool burst = false;
    // Looked for without running a frame, so the burst has to be added while the touch is being
    // handled.
    for (ze::Node* child : view_->getChildren())
        burst |= dynamic_cast<ze::ParticleSystem*>(child) && child->getZOrder() == 255;
    EXPECT_TRUE(burst);
    std::vector<std::string> fx = effects();
    EXPECT_NE(std::find(fx.begin(), fx.end(), "gfx/sound/fillcolor.mp3"), fx.end());
}

TEST_F(PaintDressViewTest, FinishingTwiceOverwritesTheFileAndTheCharacterShowsTheNewPicture) {
    globals& g = *globals::sharedGlobals();
    g.paintMode = kAreaMode;
    ASSERT_TRUE(open());
    tap(archPoint());
    finishAndReturn();
    EXPECT_EQ(g.paintedDress[0][kCape], "c01_cape_big.png");
    std::string first = readFile(paintedPath());
    ASSERT_FALSE(first.empty());
    ze::Texture2D* firstTexture = g.wornDress[0][kCapeSlot]->getDress()->getTexture();
    EXPECT_EQ(firstTexture->getPath(), paintedPath());

    // Reopened: it starts from the earlier result; the lower row's second
    // swatch (palette x 100) fills the body too.
    ASSERT_TRUE(open());
    // The arch was filled before the first save and not touched since, so its colour here comes
    // from the saved picture.
    auto [ax, ay] = arch();
    EXPECT_GT(alpha(canvas(), ax, ay), 200);
    tap({100, 1024 - 38});
    EXPECT_EQ(view_->getSelectedSwatch(), 33);
    tap(bodyPoint());
    finishAndReturn();
    std::string second = readFile(paintedPath());
    EXPECT_NE(first, second);
    ze::Texture2D* secondTexture = g.wornDress[0][kCapeSlot]->getDress()->getTexture();
    EXPECT_NE(secondTexture, firstTexture);
    EXPECT_EQ(secondTexture->getPath(), paintedPath());
    EXPECT_TRUE(command::sharedCommand()->history().empty());
}

TEST_F(PaintDressViewTest, BackAndTheBackKeyLeaveThePaintingAndTheFileAlone) {
    globals& g = *globals::sharedGlobals();
    ASSERT_TRUE(open());
    tap(bodyPoint());
    finishAndReturn();
    std::string saved = readFile(paintedPath());
    // The first round leaves by the button, the second by the back key. Both must discard the new
    // arch fill and keep the saved file byte for byte.
    for (bool key : {false, true}) {
        // Leaving resets this index to -1, as checked below, so each round has to select the cape
        // again before opening.
        g.selectDressesIndex = kCapeSlot;
        ASSERT_TRUE(open());
        tap(archPoint());
        if (key)
            view_->onBackKey();
        else
            view_->returnBtnClick(nullptr);
        // Touches are off at once, before the scene change has run.
        EXPECT_FALSE(view_->isTouchEnabled());
        advance(1.0);
        ze::AutoreleasePool::current().drain();
        EXPECT_FALSE(PaintDressView::isRun());
        // The brush's garment texture went with the screen.
        EXPECT_EQ(ze::TextureCache::shared().getTextureForKey(
                      g.dressDictionary(kCape)->valueForKey("texture")),
                  nullptr);
        EXPECT_EQ(g.paintedDress[0][kCape], "c01_cape_big.png");
        EXPECT_EQ(readFile(paintedPath()), saved);
        EXPECT_EQ(g.selectDressesIndex, -1);
        EXPECT_TRUE(g.keepStripOffset);
        EXPECT_TRUE(command::sharedCommand()->history().empty());
    }
}

TEST_F(PaintDressViewTest, AFailedSaveKeepsTheScreenUsableAndEveryStroke) {
    globals& g = *globals::sharedGlobals();
    ASSERT_TRUE(open());
    tap(bodyPoint());
    // A folder where the picture should go makes the save fail.
    std::filesystem::create_directories(paintedPath());
    view_->finishPaint(nullptr);
    EXPECT_EQ(traced("wen jian bao cun shi bai!!!"), 1u);
    EXPECT_TRUE(view_->isTouchEnabled());
    EXPECT_TRUE(view_->isBackKeyEnabled());
    // The garment must not name a picture that was never written, so the entry keeps its unpainted
    // value.
    EXPECT_EQ(g.paintedDress[0][kCape], "empty");
    EXPECT_EQ(command::sharedCommand()->history().size(), 1u);
    // A second passes to show that the failed save did not start a scene change that would arrive
    // later.
    advance(1.0);
    EXPECT_TRUE(PaintDressView::isRun());
    auto [bx, by] = body();
    EXPECT_GT(alpha(canvas(), bx, by), 200);

    // Trying again once the way is clear saves.
    std::filesystem::remove_all(paintedPath());
    // The same screen saves again without repainting, which works because the canvas and the
    // history were kept.
    finishAndReturn();
    EXPECT_EQ(g.paintedDress[0][kCape], "c01_cape_big.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(paintedPath()));
}

TEST_F(PaintDressViewTest, AShortAreaMapRefusesToPaintWithOneTraceLine) {
    // The fixture loaded its own copy of the map in SetUp, so body() and archPoint() still find
    // their points although the screen gets only 1000 bytes.
    writeFile(kCapeArea, std::string(1000, '\0'));
    ASSERT_TRUE(open());
    EXPECT_EQ(traced("painting is off"), 1u);
    tap(bodyPoint());
    stroke({bodyPoint(), archPoint()});
    EXPECT_EQ(paintedCount(canvas()), 0u);
    EXPECT_TRUE(command::sharedCommand()->history().empty());
    // Still one line after several touches: the refusal is traced on opening and not repeated per
    // touch.
    EXPECT_EQ(traced("painting is off"), 1u);
    view_->returnBtnClick(nullptr); // still leaves
    advance(1.0);
    EXPECT_FALSE(PaintDressView::isRun());
}

TEST_F(PaintDressViewTest, AMissingPaintedPictureOpensAndRebuildsUnpainted) {
    // Names a painted picture that this test never writes.
    globals::sharedGlobals()->paintedDress[0][kCape] = "c01_cape_big.png";
    ASSERT_TRUE(open());
    EXPECT_EQ(paintedCount(canvas()), 0u);
    EXPECT_EQ(traced("cannot be read"), 1u);
    tap(bodyPoint());
    // Undo rebuilds the canvas from the earlier picture and so tries to read the missing file
    // again, which accounts for the second trace line.
    command::sharedCommand()->undo();
    EXPECT_EQ(paintedCount(canvas()), 0u);
    EXPECT_EQ(traced("cannot be read"), 2u);
}

TEST_F(PaintDressViewTest, TheBrushComesBackAfterABackgroundWithOrWithoutANewSurface) {
    ASSERT_TRUE(open());
    auto [bx, by] = body();
    auto [ax, ay] = arch();
    AppShell shell;
    // Background and foreground with the same context: no resume comes.
    shell.applicationDidEnterBackground();
    // Going to the background drops the brush. The next touch builds it again, so code that uses
    // the brush must expect null in between.
    EXPECT_EQ(view_->getBrush(), nullptr);
    shell.applicationWillEnterForeground();
    tap(at(bx, by));
    EXPECT_NE(view_->getBrush(), nullptr);
    EXPECT_GT(alpha(canvas(), bx, by), 200);
    // Background, then the surface's resume.
    shell.applicationDidEnterBackground();
    view_->resumePaintDress();
    shell.applicationWillEnterForeground();
    tap(at(ax, ay));
    EXPECT_GT(alpha(canvas(), ax, ay), 200);
    // One entry per tap: neither way of rebuilding the brush loses or repeats a stroke.
    EXPECT_EQ(command::sharedCommand()->history().size(), 2u);
}

TEST_F(PaintDressViewTest, AStrokeRunningWhenTheAppGoesToTheBackgroundIsRecordedOnce) {
    ASSERT_TRUE(open());
    ze::Vec2 p = bodyPoint();
    down(p);
    move({p.x + 30, p.y});
    // Taken before the background, so the recorded stroke can be compared with what was on the
    // canvas at that moment.
    std::size_t drawn = view_->getStrokePoints().size();
    ASSERT_GT(drawn, 1u);
    AppShell shell;
    shell.applicationDidEnterBackground();
    ASSERT_EQ(command::sharedCommand()->history().size(), 1u) << "the stroke as it was drawn";
    EXPECT_EQ(command::sharedCommand()->history().back().points.size(), drawn);
    shell.applicationWillEnterForeground();
    // The finger's end after the background belongs to no stroke.
    move({p.x + 60, p.y});
    up();
    EXPECT_EQ(command::sharedCommand()->history().size(), 1u);
    // Undo takes exactly what the stroke painted.
    command::sharedCommand()->undo();
    EXPECT_EQ(paintedCount(canvas()), 0u);
}

TEST_F(PaintDressViewTest, AFingerOnTheGlidingPaletteHoldsIt) {
    ASSERT_TRUE(open());
    // Reads the state afresh on each call, because the strip moves between the checks.
    auto paletteX = [this] { return view_->describeState()["paletteX"].get<double>(); };
    // A quick pull to the left along the lower row, then let go: a fling.
    down({600, 1024 - 38});
    // A frame runs between the moves so that the samples fall at different times, as in a real
    // pull.
    frames(1);
    move({500, 1024 - 38});
    frames(1);
    move({400, 1024 - 38});
    up();
    advance(0.5);
    double gliding = paletteX();
    advance(0.1);
    ASSERT_LT(paletteX(), gliding) << "the strip glides on by itself";
    // A finger lands on the strip: it stops where it is.
    down({400, 1024 - 38});
    double held = paletteX();
    advance(0.5);
    // An exact comparison is right here: a held strip must not move at all, and lifting the finger
    // must not restart the old glide.
    EXPECT_EQ(paletteX(), held);
    up();
    EXPECT_EQ(paletteX(), held);
}

} // namespace
} // namespace zb::test
