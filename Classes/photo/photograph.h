#pragma once
// The screen that poses the dressed character over a gallery picture.

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace ze {
class Menu;
class RenderTexture;
class Sprite;
} // namespace ze

class PanZoomLayer;

/// The backdrop photo screen: the picture chosen in the device gallery
/// covers the window, the character borrowed from the stage stands in a
/// `PanZoomLayer` (one finger moves it, two turn and scale it), and the
/// shutter renders both into a photo for the review. Added on top of the
/// dress-up scene, which removes it when the player leaves (`backButton`).
class photograph : public ze::Layer {
public:
    /// The screen over the dress-up scene's gallery picture. Autoreleased;
    /// null when initialisation fails.
    static photograph* create();

    /// The shutter: backdrop and posed character into a photo for the review.
    void photo();
    /// Back: the character returns to the stage where it stood.
    void backButton();
    /// Trace only: touches reach the pan-zoom layer and the menu.
    void touchbgLayerBegan();
    void touchbglayerMoved();
    void touchbgLayerEnded();

    /// The screen's menu takes touches again (after the review closed).
    void enableMenu();
    /// Where the character stood on the stage when the screen opened.
    ze::Vec2 getSavedCharacterPosition() const { return savedCharacterPosition_; }
    /// The pan-zoom layer holding the character. Not owned by the caller.
    PanZoomLayer* getPanZoomLayer() const { return panZoomLayer_.get(); }

    ~photograph() override;

private:
    photograph() = default;
    bool init() override;
    void initAndRun();
    void PerformInitDelayFinishEventHandle();
    void createPhotoView();
    void createShareMenu();
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<ze::Menu> menu_;
    ze::Vec2 savedCharacterPosition_;
    ze::RefPtr<PanZoomLayer> panZoomLayer_;
    ze::RefPtr<ze::Sprite> backdrop_;
    /// The last photo, kept so that its picture outlives the shutter.
    ze::RefPtr<ze::RenderTexture> lastPhoto_;
};
