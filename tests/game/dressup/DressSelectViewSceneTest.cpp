// The dress-up scene in process: cases the package's garments cannot show,
// the stage photo's pixels, and the status guards of the back key.

#include <jni.h> // the exported callbacks' types

#include <map>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "characters/character.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressIcon.h"
#include "dressup/DressLayer.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/widgets/Menu.h"

extern "C" JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*,
                                                                                      jobject);

namespace {

using zb::test::GameFixture;

/// A princess catalogue of two head garments drawn with the package's
/// pictures: a band over slots 0 and 1 (mask 0x3) and a hat on slot 0 (0x1).
constexpr const char* kTwoHeadGarments = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>displayIndex</key><array><string>band</string><string>hat</string></array>
<key>band</key><dict>
  <key>kind</key><string>gfx/DressSelect/dress/character2/c02_crown.png</string>
  <key>layerIndex</key><integer>10</integer><key>mask</key><integer>3</integer>
  <key>actionindex</key><integer>0</integer><key>canpaint</key><false/>
  <key>pos</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer></dict>
  <key>width</key><integer>214</integer><key>height</key><integer>606</integer>
  <key>icon</key><string>gfx/DressSelect/icon/character2/c02_crown.png</string>
  <key>iconBottomFrameIndex</key><string>gfx/DressSelect/icon/character2/cell_120.png</string>
  <key>iconBottomFrameLength</key><integer>120</integer>
</dict>
<key>hat</key><dict>
  <key>kind</key><string>gfx/DressSelect/dress/character2/c02_tiara.png</string>
  <key>layerIndex</key><integer>10</integer><key>mask</key><integer>1</integer>
  <key>actionindex</key><integer>0</integer><key>canpaint</key><false/>
  <key>pos</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer></dict>
  <key>width</key><integer>206</integer><key>height</key><integer>562</integer>
  <key>icon</key><string>gfx/DressSelect/icon/character2/c02_tiara.png</string>
  <key>iconBottomFrameIndex</key><string>gfx/DressSelect/icon/character2/cell_120.png</string>
  <key>iconBottomFrameLength</key><integer>120</integer>
</dict>
</dict></plist>
)";

class DressSelectViewSceneTest : public GameFixture {
protected:
    /// A garment pulled out of the strip and dropped on the stage, until it
    /// has landed.
    void putOn(DressSelectViewScene* scene, int id) {
        scene->startMoveIcon(id, {400, 500});
        scene->moveingDress({400, 480});
        scene->moveEnd(id, {400, 480});
        advance(0.25);
    }
};

TEST_F(DressSelectViewSceneTest, OneSlotGarmentOverTwoSlotGarmentFreesTheOtherSlot) {
    writeFile("gfx/property_character/Property_gongzhu.plist", kTwoHeadGarments);
    startCharacter(1);
    Dress* band = wear(0);
    ASSERT_NE(band->getDress(), nullptr);
    DressSelectViewScene* scene = enterStage();
    globals& g = *globals::sharedGlobals();
    ASSERT_EQ(g.bodyMask[1], 0x3);

    putOn(scene, 1);
    EXPECT_EQ(g.bodyMask[1], 0x1);
    ASSERT_NE(g.wornDress[1][0], nullptr);
    EXPECT_EQ(g.wornDress[1][0]->getId(), 1);
    EXPECT_EQ(g.wornDress[1][1], nullptr);
    // The band fades out for 0.2 s, then its record goes and dressing resumes.
    EXPECT_EQ(scene->getStatus(), 3);
    EXPECT_EQ(scene->getDisplacedCount(), 1u);
    advance(0.25);
    EXPECT_EQ(scene->getDisplacedCount(), 0u);
    EXPECT_EQ(scene->getStatus(), 0);
    EXPECT_TRUE(g.iconDisplay[1][0]);
    EXPECT_EQ(scene->getCharacter()->getChildByTag(0), nullptr);
    EXPECT_NE(scene->getCharacter()->getChildByTag(1), nullptr);
}

TEST_F(DressSelectViewSceneTest, DisplacedFadeEndingDuringANewDragLeavesTheDragOn) {
    startCharacter(0);
    wear(13); // tank top, slot 10
    wear(17); // shorts, slot 11
    DressSelectViewScene* scene = enterStage();
    putOn(scene, 22); // the winter dress displaces both; they fade for 0.2 s
    ASSERT_EQ(scene->getDisplacedCount(), 2u);
    // A new garment is pulled out before the fades end.
    scene->startMoveIcon(36, {693, 514});
    advance(0.25);
    EXPECT_EQ(scene->getDisplacedCount(), 0u);
    EXPECT_EQ(scene->getStatus(), 3) << "the drag goes on";
    EXPECT_FALSE(scene->getMenu()->isTouchEnabled());
    // Dropped on the strip, it flies back and dressing resumes.
    scene->moveEnd(36, {700, 500});
    advance(0.25);
    EXPECT_EQ(scene->getStatus(), 0);
    EXPECT_TRUE(scene->getMenu()->isTouchEnabled());
    EXPECT_TRUE(globals::sharedGlobals()->iconDisplay[0][36]);
}

TEST_F(DressSelectViewSceneTest, StagePhotoHoldsBackdropAndCharacterOnly) {
    // Garment 36 (pendant) gives the character something worn as well.
    startCharacter(0);
    wear(36);
    DressSelectViewScene* scene = enterStage();
    scene->photoWithBackground(nullptr);
    ze::RenderTexture* photo = scene->getStagePhoto();
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->getPixelsWide(), 768);
    ASSERT_EQ(photo->getPixelsHigh(), 1024);
    ze::Image shot = photo->newImage();
    auto backdrop = ze::Image::loadFile(
        ze::FileUtils::shared().fullPathForFilename("gfx/DressSelect/background/s_01.jpg"));
    ASSERT_TRUE(backdrop);
    auto near = [](ze::Color4B a, ze::Color4B b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4 &&
               a.a == 255;
    };
    // Design point (x, y) is row 1023 - y from the top in both pictures.
    struct Probe {
        int x, y;
        bool backdropOnly;
        const char* what;
    };
    for (Probe p : {Probe{60, 984, true, "back button"}, Probe{60, 30, true, "photo button"},
                    Probe{693, 949, true, "strip cell"}, Probe{740, 500, true, "strip column"},
                    Probe{308, 637, false, "the pendant"}, Probe{308, 760, false, "the face"}}) {
        ze::Color4B got = shot.pixel(p.x, 1023 - p.y);
        ze::Color4B behind = backdrop->pixel(p.x, 1023 - p.y);
        EXPECT_EQ(near(got, behind), p.backdropOnly) << p.what << " at " << p.x << "," << p.y;
    }
    // The review of the photo opens over the stage.
    EXPECT_EQ(scene->getStatus(), 2);
    EXPECT_NE(scene->getPhotoView(), nullptr);
}

TEST_F(DressSelectViewSceneTest, AnUnreadableBackPictureLeavesTheButtonsWhereTheyBelong) {
    // A damaged picture in front of the package's own.
    writeFile("gfx/DressSelect/widget/btn_back_02.png", "not a picture");
    startCharacter(0);
    DressSelectViewScene* scene = enterStage();
    EXPECT_EQ(traced("placed by its designed size 90x60"), 1u);
    std::map<std::string, ze::Vec2> at;
    for (ze::Node* item : scene->getMenu()->getChildren())
        at[item->getName()] = item->getPosition();
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at["backButtonClick"], (ze::Vec2{60, 984}));
    EXPECT_EQ(at["photoWithBackground"], (ze::Vec2{60, 30}));
    EXPECT_EQ(at["photographs"], (ze::Vec2{60, 120}));
    EXPECT_EQ(at["photoWithCamera"], (ze::Vec2{60, 210}));
}

TEST_F(DressSelectViewSceneTest, BackKeyOnlyClicksWhileAPhotoScreenOrReviewIsOpen) {
    startCharacter(0);
    DressSelectViewScene* scene = enterStage();
    for (int status : {1, 2}) {
        scene->updateStatus(status);
        clearSounds();
        scene->pressKeyBack();
        frames(1);
        EXPECT_EQ(ze::Director::instance().getRunningScene(), scene) << "status " << status;
        EXPECT_EQ(effects(), std::vector<std::string>{"gfx/sound/click2.mp3"});
    }
    // While dragging (status 3) it leaves, without saving.
    scene->updateStatus(3);
    scene->pressKeyBack();
    EXPECT_NE(ze::Director::instance().getNextScene(), nullptr);
}

TEST_F(DressSelectViewSceneTest, ConfirmedExitMidDragSavesTheDraggedGarment) {
    // Garment 36 (pendant, slot 7): held under the finger, it is saved in
    // the strip; dropped and flying onto the character, it is saved as worn.
    for (bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "flying onto the character" : "under the finger");
        ze::SettingsStore::shared().followWritablePath();
        startCharacter(0);
        DressSelectViewScene* scene = enterStage();
        for (DressIcon* cell : scene->getToolLayer()->getCells())
            if (cell->getDressId() == 36)
                cell->selected(); // pulled out of its cell
        scene->startMoveIcon(36, {693, 514});
        scene->moveingDress({400, 500});
        if (dropped) {
            scene->moveEnd(36, {400, 500});
            frames(2);
        }
        Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(nullptr, nullptr);
        frames(1); // the callback acts at the next frame
        ze::SettingsStore& store = ze::SettingsStore::shared();
        EXPECT_EQ(store.getBoolForKey("selectDressTool_IconDisplay36", !dropped), !dropped);
        EXPECT_EQ(store.getIntegerForKey("takeOnDress7", -2), dropped ? 36 : -1);
        EXPECT_EQ(store.getIntegerForKey("bodyMask0", -2), dropped ? 1 << 7 : 0);
        EXPECT_EQ(traced("settling garment 36"), 1u);
        trace_.clear();
        store.close();
        // The exit ended the director: a fresh one over the same view.
        ze::Director::instance().reset();
        ze::AutoreleasePool::current().drain();
        ze::Director::instance().setOpenGLView(&ze::GLView::shared());
    }
}

TEST_F(DressSelectViewSceneTest, SharedSceneIsMadeWhenNoneExists) {
    startCharacter(0);
    ASSERT_FALSE(DressSelectViewScene::isRun());
    DressSelectViewScene* scene = DressSelectViewScene::sharedDressSelectViewScene();
    EXPECT_NE(scene, nullptr);
    EXPECT_TRUE(DressSelectViewScene::isRun());
    EXPECT_EQ(traced("sharedDressSelectViewScene error!"), 1u);
    EXPECT_EQ(DressSelectViewScene::sharedDressSelectViewScene(), scene);
}

} // namespace
