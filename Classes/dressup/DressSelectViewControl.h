#pragma once
// The transparent touch layer through which single touches reach drag and drop.

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Layer.h"

class DressSelectViewScene;

/// A window-sized layer over the strip and the buttons that claims one touch
/// at a time (priority 128, swallowing; the scene's menu sees touches first)
/// and routes it to the scene, which hands it to the strip or the stage. It
/// also carries the picture of a dragged garment and the back key.
///
/// It refuses a touch while a menu button is held, while the dragged picture
/// is flying, and while another finger is down.
class DressSelectViewControl : public ze::Layer {
public:
    /// Touch priority: after the menu's.
    static constexpr int kTouchPriority = 128;

    /// A touch layer routing to `scene`, which owns it (not retained).
    /// Touch and back key on. Autoreleased; null on failure.
    static DressSelectViewControl* create(DressSelectViewScene* scene);

    bool onTouchBegan(ze::Touch* touch, ze::Event* event) override;
    void onTouchMoved(ze::Touch* touch, ze::Event* event) override;
    void onTouchEnded(ze::Touch* touch, ze::Event* event) override;
    void onTouchCancelled(ze::Touch* touch, ze::Event* event) override;
    /// The scene's `pressKeyBack()`.
    void onBackKey() override;

    /// Whether a touch is being tracked; in status 0 the scene's buttons take
    /// touches exactly while no finger is down.
    void setTouched(bool on);
    bool isTouched() const { return touched_; }

    /// The picture following the finger during a drag (a child of this
    /// layer), or null. Not owned by the caller.
    ze::Sprite* getDraggedPicture() const { return draggedPicture_.get(); }
    /// Holds `picture` as the dragged picture (null clears it). The caller
    /// adds it to or removes it from this layer.
    void setDraggedPicture(ze::Sprite* picture) { draggedPicture_ = picture; }

    ~DressSelectViewControl() override;

private:
    DressSelectViewControl() = default;
    using ze::Layer::init;
    bool init(DressSelectViewScene* scene);
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<ze::Sprite> draggedPicture_;
    bool touched_ = false;
    ze::RefPtr<ze::Touch> lastTouch_;
    ze::Event lastEvent_;
    /// The scene that owns this layer (not owned here).
    DressSelectViewScene* scene_ = nullptr;
};
