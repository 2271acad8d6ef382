#pragma once
// The screen that poses the dressed character over the live camera picture.

#include "core/Screen.h"
#include "engine/base/RefPtr.h"
#include "photo/PosingScreen.h"

namespace ze {
class MenuItemSprite;
class Sprite;
class Texture2D;
} // namespace ze

/// The camera photo screen: the newest preview frame, polled from the Java
/// side twelve times a second, fills the window turned to portrait (and
/// mirrored for the front camera); the character borrowed from the stage
/// stands in a `PanZoomLayer`; the shutter renders both into a photo for the
/// review. The dress-up scene starts the preview before it adds the screen;
/// the screen stops it when the player leaves (`backButton`).
class cameragraph : public PosingScreen, public Screen {
public:
    /// The screen with an empty camera picture until the first frame.
    /// Autoreleased; null when initialisation fails.
    static cameragraph* create();

    /// One poll: the newest frame becomes the camera picture; a poll
    /// without a frame (or with one shorter than the preview size) keeps
    /// the previous picture.
    void getCameraData();
    /// Replaces the camera picture by one showing `texture`.
    void setPhotoBackGround(ze::Texture2D* texture);
    /// The shutter: camera picture and posed character into a photo.
    void photo() override;
    /// Back: the preview stops and the character returns to the stage.
    void backButton() override;
    /// Switches between the front and the back camera.
    void swithcCamera();

    /// Stops the preview while the application is in the background.
    void pausePreview();
    /// Starts the preview again after the background (on coming back to the
    /// foreground or with a re-created surface, whichever comes first).
    void resumePreview();
    /// True while the preview runs (started by the scene before this screen).
    bool isPreviewRunning() const { return previewRunning_; }
    /// Stops a preview still running when the screen leaves the scene by
    /// any path other than its back button (the scene destroyed under it,
    /// say by a confirmed exit): nothing else would stop the camera.
    void onExit() override;

    /// Going to the background: `pausePreview`.
    void screenEnteredBackground() override { pausePreview(); }
    /// Back in the foreground: `resumePreview`.
    void screenWillEnterForeground() override { resumePreview(); }
    /// A re-created surface: `resumePreview`.
    void screenSurfaceRecreated() override { resumePreview(); }

    ~cameragraph() override;

    /// The sprite showing the latest frame. Not owned by the caller.
    ze::Sprite* getCameraSprite() const { return cameraSprite_.get(); }

private:
    cameragraph();
    bool initAndRun() override;
    void dumpState(ze::debug::Json& j) const override;
    void createPhotoView() override;
    void createShareMenu() override;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<ze::Sprite> cameraSprite_;
    ze::RefPtr<ze::MenuItemSprite> switchButton_;
    bool previewRunning_ = true;
    int polls_ = 0;
    int framesShown_ = 0;
};
