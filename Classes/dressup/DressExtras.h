#pragma once
// The dress-up scene's own additions: the surprise outfit and the saved looks.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "engine/scene/Layer.h"

namespace ze {
class Menu;
class MenuItemSprite;
class Ref;
} // namespace ze

class DressSelectViewScene;
class LooksPanel;
class OutfitFlight;
struct OutfitPiece;

/// A layer over the dress-up scene with its buttons of its own, placed in
/// the left column above the photo buttons, where the scene has none: the
/// surprise outfit (`surpriseOutfit`) and the looks (`openLooks`). It owns
/// the outfit flight both use. Its buttons take touches only while the scene
/// is dressing (status 0), and also while an outfit flies, so that a new
/// tap starts a new outfit.
class DressExtras : public ze::Layer {
public:
    /// The additions for `scene` (not retained: the scene owns this layer).
    static DressExtras* create(DressSelectViewScene* scene);

    /// Dresses the current character in a random outfit of its catalogue.
    void surpriseOutfit(ze::Ref* sender);
    /// Opens the saved looks over the stage.
    void openLooks(ze::Ref* sender);

    /// Puts `outfit` on with the outfit flight.
    void wearOutfit(std::vector<OutfitPiece> outfit);
    /// True while an outfit is flying on.
    bool flying() const;
    /// True while the stage's own buttons and drags must wait: an outfit
    /// flies on or the looks are open.
    bool holdsStage() const;
    /// The back key: closes the open looks (true), or false when none is open.
    bool backKey();
    /// Lands an outfit in the air at once (see `OutfitFlight::settle`).
    void settle();
    /// The scene's status changed: buttons on only while dressing.
    void statusChanged(int status);

    /// The outfit flight. Not owned by the caller.
    OutfitFlight* getFlight() const { return flight_.get(); }
    /// The open looks panel, or null. Not owned by the caller.
    LooksPanel* getLooksPanel() const { return looks_.get(); }
    /// The looks panel closed.
    void looksClosed();

    ~DressExtras() override;

private:
    DressExtras() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
    bool init(DressSelectViewScene* scene);
    using ze::Layer::init;
    /// The state dump's "screens.DressExtras" object.
    ze::debug::Json describeState() const;

    DressSelectViewScene* scene_ = nullptr;
    ze::RefPtr<OutfitFlight> flight_;
    ze::RefPtr<ze::Menu> menu_;
    ze::RefPtr<ze::MenuItemSprite> surpriseButton_;
    ze::RefPtr<ze::MenuItemSprite> looksButton_;
    ze::RefPtr<LooksPanel> looks_;
    /// Surprise outfits chosen so far (the state dump shows the last).
    std::vector<int> lastSurprise_;
};
