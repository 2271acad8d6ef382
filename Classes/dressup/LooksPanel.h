#pragma once
// The saved looks of the current character, over the dress-up stage.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "engine/scene/Layer.h"

namespace ze {
class Menu;
class Node;
class Sprite;
} // namespace ze

class DressExtras;
class DressSelectViewScene;
class LooksStore;

/// Six cards on a panel over the stage, used from pictures alone: a card
/// with a green plus keeps what the character wears now (its card then shows
/// the character as it was dressed), a card with a picture puts that look on
/// again (the panel closes and the garments fly on), the red bin on a card
/// asks once more (it turns into a tick for a few seconds) and the tick
/// deletes the look. The round cross closes the panel, as does the back key.
///
/// Menu items, for the headless host: "saveLook<n>" on a free card,
/// "wearLook<n>" on a look, "deleteLook<n>" and "sureDeleteLook<n>" on its
/// bin, "closeLooks". A look that cannot be saved (the store cannot be
/// written, or a painted picture cannot be copied) leaves its card free,
/// shows a grey card for a moment with the game's message box, and changes
/// nothing else.
class LooksPanel : public ze::Layer {
public:
    /// Seconds the bin waits for its second tap.
    static constexpr float kSureSeconds = 3;

    /// The panel for the current character of `scene`, told to `extras` when
    /// it closes. Autoreleased.
    static LooksPanel* create(DressSelectViewScene* scene, DressExtras* extras);

    void saveLook(int place);
    void wearLook(int place);
    void deleteLook(int place);
    void sureDeleteLook(int place);
    void closeLooks();
    /// Closes without a sound (the back key has clicked already).
    void close();

    /// The looks as read when the panel opened and changed since.
    const LooksStore& getStore() const { return *store_; }

    ~LooksPanel() override;

private:
    LooksPanel() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
    bool init(DressSelectViewScene* scene, DressExtras* extras);
    using ze::Layer::init;
    /// (Re)builds the cards from the store.
    void buildCards();
    /// The centre of card `place`, design points.
    static ze::Vec2 cardCentre(int place);
    /// Draws the character as it stands into a card-sized picture file of
    /// the looks' own; empty when it cannot be written.
    std::string drawCardPicture();
    /// Shows the grey card over `place` for a moment and tells the player.
    void showFailure(int place);
    ze::debug::Json describeState() const;

    DressSelectViewScene* scene_ = nullptr;
    DressExtras* extras_ = nullptr;
    std::unique_ptr<LooksStore> store_;
    ze::RefPtr<ze::Menu> menu_;
    int asking_ = -1;
    int failed_ = -1;
};
