// Menus: item pictures for selected and disabled, tracking, activation, priority and swallowing.

#include "engine/widgets/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/MenuItemSprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {
namespace {

/// A one-by-one layer under the menu that records the touches it was offered.
class TouchRecorder : public Layer {
public:
    // The autorelease pool takes over the new layer's first reference, so the caller must not
    // delete it.
    static TouchRecorder* create() {
        auto* layer = new TouchRecorder();
        layer->init();
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*, Event*) override {
        ++began;
        // Claims the touch. The count rises only when the menu above has let a touch through.
        return true;
    }
    int began = 0;
};

class MenuTest : public RenderFixture {
protected:
    // Each state has its own colour, so one pixel at the item's centre tells which picture is
    // shown: red for normal, green for selected, grey for disabled. The recorder joins the scene
    // before the menu and so lies beneath it.
    void SetUp() override {
        RenderFixture::SetUp();
        scene_ = Scene::create();
        recorder_ = TouchRecorder::create();
        scene_->addChild(recorder_);
        Sprite* selected = picture(kGreen);
        selected->setScale(1.25f); // 20 x 20, grows about the item's centre
        Sprite* disabled = picture(kWhite);
        // The tint scales the white picture down to 128 grey.
        disabled->setColor({128, 128, 128});
        item_ = MenuItemSprite::create(picture(kRed), selected, disabled, [this](Node* sender) {
            ++activations_;
            sender_ = sender;
        });
        item_->setName("startGame:");
        item_->setPosition(32, 32); // covers 24..40
        menu_ = Menu::createWithItems({item_});
        scene_->addChild(menu_);
        Director::instance().runWithScene(scene_);
    }

    Sprite* picture(Color4B color) {
        return Sprite::createWithTexture(Texture2D::createWithImage(solid(16, 16, color)));
    }

    /// Sends one touch phase at design point (x, y) (view y is flipped).
    void touch(TouchPhase phase, float x, float y) {
        // The id is the same in every call, so successive phases belong to one finger.
        int id = 1;
        // View y runs down from the top: design y 60 becomes 4. Frame and design area are both 64
        // wide and high, so no scaling is needed.
        float vx = x, vy = kSize - y;
        TouchDispatcher& d = Director::instance().getTouchDispatcher();
        switch (phase) {
        case TouchPhase::Began:
            d.handleTouchesBegin(1, &id, &vx, &vy);
            break;
        case TouchPhase::Moved:
            d.handleTouchesMove(1, &id, &vx, &vy);
            break;
        case TouchPhase::Ended:
            d.handleTouchesEnd(1, &id, &vx, &vy);
            break;
        case TouchPhase::Cancelled:
            d.handleTouchesCancel(1, &id, &vx, &vy);
            break;
        }
    }

    // Plain pointers to nodes the fixture does not own and must not delete.
    Scene* scene_ = nullptr;
    TouchRecorder* recorder_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    Menu* menu_ = nullptr;
    int activations_ = 0;
    Node* sender_ = nullptr;
};

TEST_F(MenuTest, HeldTouchShowsTheSelectedPictureAndLiftingActivates) {
    EXPECT_TRUE(colorNear(at(drawFrame(scene_), 32, 32), kRed));
    touch(TouchPhase::Began, 32, 32);
    EXPECT_TRUE(menu_->isTrackingTouch());
    Image held = drawFrame(scene_);
    EXPECT_TRUE(colorNear(at(held, 32, 32), kGreen));
    // Scaled about 32, the 20-point picture covers 22..42, so 41 and 23 are inside it but outside
    // the normal 24..40. Growing from the corner at 24 would cover 24..44 and leave 23 dark.
    EXPECT_TRUE(colorNear(at(held, 41, 32), kGreen)) << "scaled about the centre";
    EXPECT_TRUE(colorNear(at(held, 23, 32), kGreen));

    touch(TouchPhase::Moved, 60, 60); // off the item: back to normal, still tracked
    EXPECT_TRUE(colorNear(at(drawFrame(scene_), 32, 32), kRed));
    EXPECT_TRUE(menu_->isTrackingTouch());
    // Coming back onto the item has to select it again, or the lift that follows would activate
    // nothing.
    touch(TouchPhase::Moved, 30, 30);
    touch(TouchPhase::Ended, 30, 30);
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(sender_, item_);
    EXPECT_FALSE(menu_->isTrackingTouch());
    EXPECT_EQ(recorder_->began, 0) << "the menu swallowed the touch";
    EXPECT_TRUE(colorNear(at(drawFrame(scene_), 32, 32), kRed));
}

TEST_F(MenuTest, TouchLiftedOffTheItemActivatesNothing) {
    touch(TouchPhase::Began, 32, 32);
    touch(TouchPhase::Moved, 60, 60);
    // The menu still tracks this touch, but it ends outside 24..40 with no item selected.
    touch(TouchPhase::Ended, 60, 60);
    EXPECT_EQ(activations_, 0);
}

TEST_F(MenuTest, DisabledItemShowsItsGreyPictureAndLetsTheTouchPass) {
    // The item alone is disabled here; the menu stays enabled and still has to decline the touch.
    item_->setEnabled(false);
    EXPECT_TRUE(colorNear(at(drawFrame(scene_), 32, 32), {128, 128, 128, 255}));
    touch(TouchPhase::Began, 32, 32);
    touch(TouchPhase::Ended, 32, 32);
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(menu_->isTrackingTouch());
    EXPECT_EQ(recorder_->began, 1) << "not claimed, so the layer below gets it";
}

TEST_F(MenuTest, SwitchingTouchOffDuringATouchStopsTrackingAndOnAgainWorks) {
    touch(TouchPhase::Began, 32, 32);
    // Tracking must end inside this call, without waiting for the finger to lift, so the Ended
    // phase below finds nothing to activate.
    menu_->setTouchEnabled(false);
    EXPECT_FALSE(menu_->isTrackingTouch());
    touch(TouchPhase::Ended, 32, 32);
    EXPECT_EQ(activations_, 0);

    menu_->setTouchEnabled(true);
    // The touch reuses id 1, so nothing of the interrupted touch may linger.
    touch(TouchPhase::Began, 32, 32);
    EXPECT_TRUE(menu_->isTrackingTouch());
    touch(TouchPhase::Ended, 32, 32);
    EXPECT_EQ(activations_, 1);

    menu_->setEnabled(false); // registered, but ignoring touches
    touch(TouchPhase::Began, 32, 32);
    touch(TouchPhase::Ended, 32, 32);
    // Still the one activation from before the menu was disabled.
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, MenuOpacityCascadesToItsPictures) {
    // Set on the menu only, the opacity has to reach the picture through the item. Half-opaque red
    // over black gives 255 * 128 / 255 = 128, while the frame itself stays opaque.
    menu_->setOpacity(128);
    EXPECT_TRUE(colorNear(at(drawFrame(scene_), 32, 32), {128, 0, 0, 255}));
    EXPECT_EQ(item_->getName(), "startGame:");
}

} // namespace
} // namespace ze::test
