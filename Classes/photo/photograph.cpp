/*
 * Poses the dressed character over a gallery picture and renders the two into a photo. Start-up
 * takes the picture from the stage and fails without one; building the view then scales it over
 * the window and adds the character. The shutter draws backdrop and character into one
 * window-sized target, copies that into a second, and hands the second's sprite to the stage for
 * the review.
 */
#include "photo/photograph.h"

#include "core/SoundManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/debug/GraphDump.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/Menu.h"
#include "photo/PanZoomLayer.h"
#include "photo/PhotoStage.h"
#include "photo/PosingParts.h"

namespace {
constexpr const char* kPhotographStateKey = "screens.photograph";
} // namespace

photograph* photograph::create() {
    return ze::makeAutoreleased<photograph>();
}

photograph::photograph() : PosingScreen("photograph", kPhotographStateKey) {}

bool photograph::initAndRun() {
    PhotoStage* stage = photoStage();
    backdrop_ = stage ? stage->getGalleryPicture() : nullptr;
    if (!backdrop_) {
        ze::log("photograph: there is no gallery picture to pose on");
        return false;
    }
    // From here on backdrop_ is set; createPhotoView and photo use it without a null test.
    PerformInitDelayFinishEventHandle();
    return true;
}

void photograph::dumpState(ze::debug::Json& j) const {
    // A screen whose start-up found no picture still dumps, with zero scale and size.
    j["backdropScale"] = backdrop_ ? backdrop_->getScale() : 0.0f;
    j["backdropSize"] = ze::debug::pointJson(
        backdrop_ ? ze::Vec2(backdrop_->getContentSize().width, backdrop_->getContentSize().height)
                  : ze::Vec2());
    j["menuEnabled"] = menu_ && menu_->isTouchEnabled();
}

void photograph::createPhotoView() {
    ze::Size win = ze::Director::instance().getWinSize();
    // The picture covers the window, cropped on the long side.
    backdrop_->removeFromParent(true);
    backdrop_->setScale(posing::coverScale(backdrop_->getContentSize(), win));
    backdrop_->setPosition(win.width / 2, win.height / 2);
    addChild(backdrop_.get(), 0);
    poseCharacter();
}

void photograph::createShareMenu() {
    addBackAndShutter();
    addMenu();
}

void photograph::photo() {
    ze::log("photograph::photo");
    // The scene switches the menu on again when the review closes.
    menu_->setTouchEnabled(false);
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/photo.wav");
    ze::Size win = ze::Director::instance().getWinSize();
    ze::Renderer* renderer = ze::Renderer::current();
    ze::RenderTexture* pose = posing::windowTarget("the pose");
    // The second target is requested only once the first exists, so testing picture alone covers
    // both.
    ze::RenderTexture* picture = pose ? posing::windowTarget("the photo") : nullptr;
    if (!renderer || !picture) {
        // No review opens on this path, so nothing else would switch the menu back on.
        menu_->setTouchEnabled(true);
        return;
    }
    backdrop_->setScale(posing::coverScale(backdrop_->getContentSize(), win));
    pose->beginWithClear(0, 0, 0, 0);
    backdrop_->setPosition(win.width / 2, win.height / 2);
    // Drawn before the character so that it lies behind; the menu is not visited and stays out of
    // the photo.
    backdrop_->visit(*renderer, ze::AffineTransform::identity());
    panZoomLayer_->visit(*renderer, ze::AffineTransform::identity());
    pose->end();
    // A second pass gives the review a picture of its own, upright.
    picture->beginWithClear(0, 0, 0, 0);
    pose->setPosition(win.width / 2, win.height / 2);
    pose->visit(*renderer, ze::AffineTransform::identity());
    picture->end();
    lastPhoto_ = picture;
    if (PhotoStage* stage = photoStage())
        stage->createPhotoLayer(picture->getSprite());
}

void photograph::backButton() {
    // Runs before the stage is told to close this view.
    leave();
    if (PhotoStage* stage = photoStage())
        stage->closePhotoGraphView();
}
