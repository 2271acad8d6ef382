#pragma once
// The grown-ups' corner: sound switches, starting over, and what the game
// keeps on the device; behind the grown-ups' question.

#include "bridge/GrownUpsAnswer.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "engine/scene/Layer.h"

namespace ze {
class Menu;
class MenuItemSprite;
class Scene;
} // namespace ze

class MainMenu;

/// The small door on the main menu's top left corner: a muted round button
/// ("grownUpsCorner") on the curtain, away from the big bright buttons. A
/// tap asks the Java side for the grown-ups' question
/// (`OFJNIFunctions::openGrownUpsCorner`, the way the game asks before every
/// outside page); the Java side answers a passed question with
/// `nativeGrownUpsOK`, which reaches the door (`Current<GrownUpsAnswer>`)
/// and opens the corner over the main menu. Only while the main menu takes
/// touches.
class GrownUpsDoor : public ze::Layer, public GrownUpsAnswer {
public:
    /// The door over `menu`'s screen in `scene`. Autoreleased.
    static GrownUpsDoor* create(MainMenu* menu);
    /// Adds a door to the main menu `scene` holding `menu` (null: none).
    static void addTo(ze::Scene* scene, MainMenu* menu);

    void grownUpsCorner(ze::Ref* sender);
    /// The grown-ups' question was passed: opens the corner over the main
    /// menu (nothing when one is open already).
    void grownUpPassed() override;

    ~GrownUpsDoor() override;

private:
    GrownUpsDoor() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
    bool init(MainMenu* menu);
    using ze::Layer::init;

    MainMenu* mainMenu_ = nullptr;
    ze::RefPtr<ze::Menu> menu_;
};

/// The corner itself, modal over the main menu (its menus and back key off
/// while open): music on or off, sound effects and voices on or off (kept
/// in the settings store by `SoundManager`), start over for one character or
/// all of them after a confirmation whose box also deletes the saved looks
/// when ticked (off at first), and a short text of what the game keeps.
///
/// Items: "musicSwitch", "effectsSwitch", "startOver0".."startOver3",
/// "startOverAll", then in the confirmation "alsoLooks",
/// "confirmStartOver", "cancelStartOver"; "closeGrownUps". The back key
/// closes the confirmation, then the corner.
class GrownUpsCorner : public ze::Layer {
public:
    /// The corner over `menu`. Autoreleased.
    static GrownUpsCorner* create(MainMenu* menu);
    /// The open corner, or null.
    static GrownUpsCorner* current();

    void musicSwitch();
    void effectsSwitch();
    /// Asks before starting over for character `c` (4: everyone).
    void askStartOver(int c);
    void alsoLooks();
    void confirmStartOver();
    void cancelStartOver();
    void closeGrownUps();
    void onBackKey() override;

    ~GrownUpsCorner() override;

private:
    GrownUpsCorner() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
    bool init(MainMenu* menu);
    using ze::Layer::init;
    /// (Re)builds the panel's items from the switches and the question.
    void build();
    void setMainMenuInput(bool on);
    ze::debug::Json describeState() const;

    MainMenu* mainMenu_ = nullptr;
    ze::RefPtr<ze::Node> content_;
    /// The character asked about (4 everyone), or -1 with no question open.
    int asking_ = -1;
    bool alsoLooks_ = false;
    /// The last start over: the character (4 everyone) and whether its looks
    /// went too; -1 before any.
    int lastStartOver_ = -1;
    bool lastAlsoLooks_ = false;
    /// The switches could not be written to the store.
    bool storeFailed_ = false;
};
