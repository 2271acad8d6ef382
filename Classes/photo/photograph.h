#pragma once
// The screen that poses the dressed character over a gallery picture.

#include "engine/base/RefPtr.h"
#include "photo/PosingScreen.h"

namespace ze {
class Sprite;
} // namespace ze

/// The backdrop photo screen: the picture chosen in the device gallery
/// covers the window, the character borrowed from the stage stands in a
/// `PanZoomLayer` (one finger moves it, two turn and scale it), and the
/// shutter renders both into a photo for the review. Added on top of the
/// dress-up scene, which removes it when the player leaves (`backButton`).
class photograph : public PosingScreen {
public:
    /// The screen over the dress-up scene's gallery picture. Autoreleased;
    /// null when initialisation fails.
    static photograph* create();

    /// The shutter: backdrop and posed character into a photo for the review.
    void photo() override;
    /// Back: the character returns to the stage where it stood.
    void backButton() override;

private:
    photograph();
    bool initAndRun() override;
    void dumpState(ze::debug::Json& j) const override;
    void createPhotoView() override;
    void createShareMenu() override;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<ze::Sprite> backdrop_;
};
