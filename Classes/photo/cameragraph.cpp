/*
 * Shows the live camera behind the borrowed character and turns both into a photo. A scheduled
 * poll fetches a frame through OFJNIFunctions, getCameraData checks its size and makes a texture,
 * and setPhotoBackGround swaps in a new sprite for it. The shutter draws that sprite and the
 * pan-zoom layer into a render target, whose sprite goes to the PhotoStage for review.
 * previewRunning_ guards pausing and resuming, so repeated background, foreground or surface
 * events do not stop or start the camera twice.
 */
#include "photo/cameragraph.h"

#include "bridge/OFJNIFunctions.h"
#include "core/AppShell.h"
#include "core/SoundManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/debug/GraphDump.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "photo/PanZoomLayer.h"
#include "photo/PhotoStage.h"
#include "photo/PosingParts.h"

namespace {
constexpr const char* kCameragraphStateKey = "screens.cameragraph";
constexpr const char* kPollKey = "getCameraData";
/// Twelve polls a second.
constexpr float kPollInterval = 1.0f / 12.0f;
/// The camera picture sits this much higher in the photo than on screen.
constexpr float kPhotoLift = 22;
/// The camera picture lies beneath everything else.
constexpr int kCameraZ = -10;
} // namespace

cameragraph* cameragraph::create() {
    return ze::makeAutoreleased<cameragraph>();
}

cameragraph::cameragraph() : PosingScreen("cameragraph", kCameragraphStateKey) {}

cameragraph::~cameragraph() {
    AppShell::unregisterScreen(this);
}

bool cameragraph::initAndRun() {
    // The preview stops in the background and starts again after it.
    AppShell::registerScreen(this);
    // Made before the views are built, because createPhotoView adds it to the screen; it has no
    // frame yet.
    cameraSprite_ = ze::Sprite::create();
    PerformInitDelayFinishEventHandle();
    return true;
}

void cameragraph::dumpState(ze::debug::Json& j) const {
    ze::debug::Json sprite = ze::debug::Json::object();
    // The sprite can be null after a failed swap; the dump then keeps the same keys with zero
    // values.
    ze::Sprite* s = cameraSprite_.get();
    sprite["scale"] = s ? s->getScale() : 0.0f;
    sprite["rotation"] = s ? s->getRotation() : 0.0f;
    sprite["flipX"] = s && s->isFlipX();
    sprite["position"] = ze::debug::pointJson(s ? s->getPosition() : ze::Vec2());
    ze::Texture2D* t = s ? s->getTexture() : nullptr;
    sprite["textureSize"] = ze::debug::pointJson(
        t ? ze::Vec2(static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh()))
          : ze::Vec2());
    j["cameraSprite"] = sprite;
    j["menuEnabled"] = menu_ && menu_->isTouchEnabled();
    j["switchButton"] = switchButton_ != nullptr;
    j["polls"] = polls_;
    j["previewRunning"] = previewRunning_;
    j["framesShown"] = framesShown_;
}

void cameragraph::createPhotoView() {
    ze::Size win = ze::Director::instance().getWinSize();
    if (cameraSprite_) {
        cameraSprite_->setPosition(win.width / 2, win.height / 2);
        addChild(cameraSprite_.get(), kCameraZ);
    }
    poseCharacter();
    schedule([this](float) { getCameraData(); }, kPollKey, kPollInterval);
}

void cameragraph::createShareMenu() {
    addBackAndShutter();
    // With a single camera switchButton_ stays null. The button joins the menu that
    // addBackAndShutter has just made and completes its row: in a window 640 wide, back is at x
    // 160, the shutter at 320 and this at 480.
    if (OFJNIFunctions::cameraNumber() > 1) {
        switchButton_ = posing::button("gfx/Photo/05_btn_return.png", "swithcCamera",
                                       [this] { swithcCamera(); });
        if (switchButton_) {
            ze::Size win = ze::Director::instance().getWinSize();
            switchButton_->setPosition(3 * win.width / 4, 52);
            menu_->addChild(switchButton_.get());
        }
    }
    addMenu();
}

void cameragraph::pausePreview() {
    if (!previewRunning_)
        return;
    OFJNIFunctions::finishCamera();
    previewRunning_ = false;
}

void cameragraph::onExit() {
    // After backButton the flag is already false, so this stops the camera only on the other ways
    // out.
    if (previewRunning_) {
        ze::log("cameragraph: the screen goes with the preview running; stopped");
        pausePreview();
    }
    ze::Layer::onExit();
}

void cameragraph::resumePreview() {
    if (previewRunning_)
        return;
    OFJNIFunctions::startCamera();
    previewRunning_ = true;
}

void cameragraph::getCameraData() {
    ++polls_;
    const std::uint32_t* pixels = OFJNIFunctions::getCameraData();
    if (!pixels) {
        ze::log("ZHENG QUE!!!");
        return;
    }
    int w = OFJNIFunctions::previewWidth();
    int h = OFJNIFunctions::previewHeight();
    // Counted in 32-bit pixels, not bytes: a 640 x 480 preview needs 307200 of them, passed to the
    // texture as 1228800 bytes. The signs of w and h are tested before the casts, since a negative
    // size would turn into a huge unsigned one.
    std::size_t length = OFJNIFunctions::getCameraDataLength();
    // A frame that does not hold the whole preview would be read past its
    // end: it is skipped like a missing one.
    if (w <= 0 || h <= 0 || length < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        ze::log("cameragraph: a frame of %zu pixels does not fill a %d x %d preview; skipped",
                length, w, h);
        return;
    }
    ze::Texture2D* texture = ze::Texture2D::createWithData(
        pixels, length * sizeof(std::uint32_t), ze::PixelFormat::RGBA8888, w, h,
        ze::Size(static_cast<float>(w), static_cast<float>(h)));
    if (!texture) {
        ze::log("cameragraph: the %d x %d frame cannot become a texture", w, h);
        return;
    }
    setPhotoBackGround(texture);
}

void cameragraph::setPhotoBackGround(ze::Texture2D* texture) {
    // Holds the texture through the swap: if the old sprite were showing this same one, dropping
    // that sprite could free it.
    ze::RefPtr<ze::Texture2D> keep(texture);
    if (cameraSprite_) {
        cameraSprite_->removeFromParent(true);
        cameraSprite_ = nullptr;
    }
    // The old sprite is gone by now, so on failure the screen has no camera picture until a later
    // frame succeeds.
    ze::Sprite* sprite = ze::Sprite::createWithTexture(texture);
    if (!sprite)
        return;
    ze::Size win = ze::Director::instance().getWinSize();
    sprite->setPosition(win.width / 2, win.height / 2);
    // Preview frames are landscape: turned clockwise to portrait.
    sprite->setRotation(90);
    if (OFJNIFunctions::isFrontCamera() == 1)
        sprite->setFlipX(true);
    sprite->setScale(posing::coverScale(texture->getContentSize(), win));
    addChild(sprite, kCameraZ);
    cameraSprite_ = sprite;
    // polls_ counts every poll but this only the pictures that got through, so a widening gap in
    // the dump means missing or rejected frames.
    ++framesShown_;
}

void cameragraph::photo() {
    ze::log("cameragraph::photo");
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/photo.wav");
    // The scene switches the menu on again when the review closes.
    menu_->setTouchEnabled(false);
    ze::Size win = ze::Director::instance().getWinSize();
    ze::Renderer* renderer = ze::Renderer::current();
    ze::RenderTexture* picture = posing::windowTarget("the camera photo");
    // No review will open, so none will close to switch the menu back on; it is done here.
    if (!renderer || !picture) {
        menu_->setTouchEnabled(true);
        return;
    }
    picture->beginWithClear(0, 0, 0, 0);
    if (cameraSprite_) {
        if (ze::Texture2D* t = cameraSprite_->getTexture())
            cameraSprite_->setScale(posing::coverScale(t->getContentSize(), win));
        // This moves the sprite on the screen itself, in a window 1136 high from y 568 to 590,
        // until the next frame's sprite replaces it.
        cameraSprite_->setPosition(win.width / 2, win.height / 2 + kPhotoLift);
        cameraSprite_->visit(*renderer, ze::AffineTransform::identity());
    }
    // Drawn after the camera so that the character stands in front. Only these two are visited,
    // which keeps the bars, hints and buttons out of the photo.
    panZoomLayer_->visit(*renderer, ze::AffineTransform::identity());
    picture->end();
    lastPhoto_ = picture;
    if (PhotoStage* stage = photoStage())
        stage->createPhotoLayer(picture->getSprite());
}

void cameragraph::swithcCamera() {
    ze::log("cameragraph::swithcCamera");
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/click2.mp3");
    // The sprite is left alone: the next frame's sprite is mirrored or not by asking isFrontCamera
    // again.
    OFJNIFunctions::switchCamera();
}

void cameragraph::backButton() {
    leave();
    OFJNIFunctions::finishCamera();
    // Cleared before the stage closes the screen, so that onExit does not stop the camera a second
    // time.
    previewRunning_ = false;
    if (PhotoStage* stage = photoStage())
        stage->closeCameraGraphView();
}
