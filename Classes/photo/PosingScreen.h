#pragma once
// The layer both posing screens (over a gallery picture, over the camera)
// are built on: the borrowed character in its pan-zoom layer, the menu with
// back and shutter, the state dump's registration and the touch traces.

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/StateRegistry.h"
#include "engine/scene/Layer.h"

namespace ze {
class Menu;
class RenderTexture;
} // namespace ze

class PanZoomLayer;

/// A posing screen: builds its picture and its menu once initialised, and
/// hands the character back to the stage when the player leaves.
class PosingScreen : public ze::Layer {
public:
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

    ~PosingScreen() override;

protected:
    /// `name` starts the screen's trace lines ("name::backButton");
    /// `stateKey` is where its state dump is registered. Both are literals.
    PosingScreen(const char* name, const char* stateKey);

    /// Builds the screen (`initAndRun`), then registers its state dump
    /// under its key, owned by the screen.
    bool init() override;
    /// What the screen needs before its picture and menu, then
    /// `PerformInitDelayFinishEventHandle`; false when the screen cannot open.
    virtual bool initAndRun() = 0;
    /// Adds the screen's own state to its dump `j`, which already holds
    /// where the character stood on the stage.
    virtual void dumpState(ze::debug::Json& j) const = 0;
    /// Builds the picture, then the menu.
    void PerformInitDelayFinishEventHandle();
    /// The screen's picture, beneath the character and the bars.
    virtual void createPhotoView() = 0;
    /// The screen's menu (`addBackAndShutter`, then `addMenu`).
    virtual void createShareMenu() = 0;

    /// Borrows the character into a new pan-zoom layer, then adds the bars
    /// and hints above it.
    void poseCharacter();
    /// A new menu with the back button and the shutter on the bottom bar.
    void addBackAndShutter();
    /// Puts the menu on the screen, above everything else added so far.
    void addMenu();
    /// The shared start of leaving: the trace, the click, the menu off and
    /// the character back on the stage.
    void leave();

    ze::RefPtr<ze::Menu> menu_;
    ze::Vec2 savedCharacterPosition_;
    ze::RefPtr<PanZoomLayer> panZoomLayer_;
    /// The last photo, kept so that its picture outlives the shutter.
    ze::RefPtr<ze::RenderTexture> lastPhoto_;

private:
    virtual void backButton() = 0;
    virtual void photo() = 0;

    const char* name_;
    const char* stateKey_;
};
