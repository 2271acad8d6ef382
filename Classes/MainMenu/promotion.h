#pragma once
// The promotion picture the main menu shows once per launch.

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/LayerColor.h"

class MainMenu;

/// A full-screen picture (`globals::promotionBackgroundFile`) that flies in
/// from below, waits for a tap on its play area or its close area, flies out
/// downwards and then tells the main menu which area was tapped.
///
/// States: 1 created (touch off), 2 ready for a tap (touch on), 4 closing
/// (touch off). Touch areas in design points, bounds exclusive: play
/// 223 < x < 537, 116 < y < 200 (choice 1); close 649 < x < 736,
/// 887 < y < 974 (choice 0). After the fly-out its nodes stay in the main
/// menu's tree, out of sight and without touch, until the menu goes.
class promotion : public ze::Layer {
public:
    /// A new overlay added to `menu` (see `initWithParent`). Autoreleased;
    /// the menu holds it as a child.
    static promotion* create(MainMenu* menu);

    /// Stores the main menu and builds the overlay in it (`createScene`).
    bool initWithParent(MainMenu* menu);
    /// Starts the 0.2 s fly-in from 960 points below with a scale from 0 to 1.
    void appear();
    /// Starts the 0.2 s fly-out, 1024 points down.
    void disAppear();
    /// Stores `state`: 1 and 4 switch touch handling off, 2 on; other values
    /// only change the stored state.
    void updateCurState(int state);
    /// End of the fly-in: ready for a tap.
    void PerformInitDelayFinishEventHandle();
    /// A tap hit an area: closing.
    void OpenMainMenuEventHandle();
    /// End of the fly-out: tells the main menu which area was tapped.
    void GoBackMainMenuFromHelpScene();

    /// Only the start of a touch is acted on: the first touch that hits an
    /// area (play first) closes the overlay; others are ignored.
    void onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event* event) override;

    /// The current state (1, 2 or 4).
    int getState() const { return state_; }
    /// 1 when the play area was tapped, 0 for the close area (and before a tap).
    int getChoice() const { return choice_; }

protected:
    promotion() = default;
    ~promotion() override;
    using Layer::init;
    bool init(MainMenu* menu) { return Layer::init() && initWithParent(menu); }

private:
    void createScene();

    int state_ = 0;
    /// The main menu that shows the overlay; it owns this layer as a child.
    MainMenu* parent_ = nullptr;
    /// The picture's layer, the node that moves and scales.
    ze::RefPtr<ze::Layer> objectLayer_;
    /// Black at opacity 0, behind the picture.
    ze::RefPtr<ze::LayerColor> backgroundLayer_;
    int choice_ = 0;

    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
