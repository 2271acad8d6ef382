#pragma once
// The stage of the dress-up scene: the backdrop and the character.

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace ze {
class Touch;
struct Event;
} // namespace ze

class character;

/// The layer behind the dress-up scene's buttons and strip that shows the
/// current character's backdrop and hosts the character.
///
/// It takes the touches that land outside the strip: a tap on a worn
/// paintable garment leads to the painting screen, a drag on a worn garment
/// takes it off and hands the drag to the scene. Worn garments are found
/// through `globals::slotHitOrder`. When the stage goes, it detaches every
/// child of the character, so the worn garments' sprites (held by the game
/// state's `Dress` records) can be attached to the next character.
class DressBackground : public ze::Layer {
public:
    /// A stage for `globals::currentCharacter` with its character built and
    /// idling. Autoreleased; null on failure.
    static DressBackground* create();
    /// Backdrop, `createCharacter()`, `playStandbyAni()`.
    bool init() override;

    /// Creates the character of `globals::currentCharacter` (0 girl,
    /// 1 princess, 2 boy, 3 cat; any other value the girl), builds it and
    /// adds it over the backdrop.
    void createCharacter();
    /// The character's idle chain.
    void playStandbyAni();
    /// The character's reaction to a garment of reaction kind `group`.
    void takeOnDressAni(int group);
    /// The character looks toward `point` (stage coordinates).
    void lookDress(ze::Vec2 point);

    /// A touch began on the stage; picks the worn garment under it. Always claims.
    bool touchbgLayerBegan(ze::Touch* touch, ze::Event* event);
    /// Moves of 5 points or more start a drag of the picked garment.
    void touchbglayerMoved(ze::Touch* touch, ze::Event* event);
    /// Ends a drag, or taps a worn garment.
    void touchbgLayerEnded(ze::Touch* touch, ze::Event* event);
    /// As ended.
    void touchbgLayerCancelled(ze::Touch* touch, ze::Event* event);

    /// The character. Not owned by the caller.
    character* getCharacter() const { return character_.get(); }
    /// The backdrop. Not owned by the caller.
    ze::Sprite* getBackdrop() const { return backdrop_.get(); }
    /// The slot of the garment picked by the current touch, or -1.
    int getPickedSlot() const { return pickedSlot_; }
    int getPickedDressId() const { return pickedDressId_; }
    bool isDragging() const { return dragging_; }
    bool isMoved() const { return moved_; }

    ~DressBackground() override;

private:
    DressBackground() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<character> character_;
    ze::RefPtr<ze::Sprite> backdrop_;
    ze::Vec2 touchStart_;
    int pickedSlot_ = -1;
    int pickedDressId_ = -1;
    bool dragging_ = false;
    bool moved_ = false;
};
