#pragma once
// The first screen: title, play button, outside pages, the exit question.

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/reader/AnimationManager.h"
#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"

class promotion;

/// The main menu, laid out by its scene file (`globals::mainMenuSceneFile`,
/// chosen by device language) whose root is of class "MainMenu".
///
/// The layer binds the file's menus "menu" and "startmenu" and the button
/// callbacks "startGame:", "facebookBtn:", "twitterBtn:", "moreGameBtn:" and
/// "jiangBeiBtn:". It starts the background music, shows the promotion
/// overlay on the first main menu of a launch, runs "playBtnClick" when play
/// is pressed and then opens the character selection. The back key asks the
/// Java side for the exit confirmation.
///
/// While the overlay is shown, or once play was pressed, both menus take no
/// touches; the back key is off until the overlay has closed.
///
/// A scene file that binds "menu" or "startmenu" to a node that is not a
/// menu shows an "Assert error" message box; that member stays empty and
/// the screen goes on without it: the buttons the file laid out keep their
/// handlers, play still leads on (once), the back key still asks to exit.
class MainMenu : public ze::Layer, public ze::MemberAssigner, public ze::CallbackResolver {
public:
    /// A new scene holding the main menu read from its scene file. When the
    /// file yields no main menu (missing or damaged) the scene holds a bare
    /// main menu instead (`showDamagedSceneFile`).
    static ze::Scene* scene();
    /// A new, empty main-menu layer (the scene reader fills it). Autoreleased.
    static MainMenu* create();
    /// The main menu most recently given its animation manager, or null.
    /// Not owned by the caller.
    static MainMenu* sharedMainMenu();

    /// Keeps `manager` (retained, the previous one released) and starts the
    /// screen: music, then the promotion overlay once per launch, else the
    /// back key.
    void setAnimationManager(ze::AnimationManager* manager);
    /// Starts a bare main menu standing in for the unreadable `file`: a
    /// "Damaged file" message box names it and the back key is on, so the
    /// exit confirmation is still reached.
    void showDamagedSceneFile(const std::string& file);

    /// "startGame:": blocks both menus, clicks and runs "playBtnClick"; its
    /// end opens the character selection.
    void pressedPlay(ze::Node* sender);
    /// "facebookBtn:": click, then the Java side's Facebook page.
    void facebookClick(ze::Node* sender);
    /// "twitterBtn:": click, then the Java side's Twitter page.
    void twitterClick(ze::Node* sender);
    /// "moreGameBtn:": click, then the Java side's more-games page.
    void moreGameClick(ze::Node* sender);
    /// "jiangBeiBtn:": click, then the Java side's trophy page.
    void jiangBeiClick(ze::Node* sender);
    /// End of "playBtnClick": replaces the scene with the character selection.
    void gotoCharacterSelectView();

    /// The promotion overlay closed on its play area: the game page opens,
    /// touch and the back key come back.
    void clickPlayButton();
    /// The promotion overlay closed on its close area: the review page
    /// opens, touch and the back key come back.
    void clickCloseButton();

    /// The back key: the Java side asks whether to exit.
    void onBackKey() override;

    bool onAssignMember(ze::Ref* target, const std::string& memberName, ze::Node* node) override;
    std::function<void(ze::Node*)> resolveMenuItemCallback(ze::Ref* target,
                                                           const std::string& name) override;

    /// The menus of the scene file (null when unbound). Not owned by the caller.
    ze::Menu* getMenu() const { return menu.get(); }
    ze::Menu* getStartMenu() const { return startmenu.get(); }
    /// The timelines of the scene file, or null. Not owned by the caller.
    ze::AnimationManager* getAnimationManager() const { return animationManager_.get(); }

protected:
    MainMenu() = default;
    ~MainMenu() override;
    bool init() override;

private:
    /// Switches touch on both menus (those that are bound).
    void setMenusTouchEnabled(bool enabled);
    /// The member-binding error report: an "Assert error" message box.
    void reportBindingError(const char* file, const char* function, int line);

    ze::RefPtr<ze::AnimationManager> animationManager_;
    ze::RefPtr<ze::Menu> menu;
    ze::RefPtr<ze::Menu> startmenu;
    /// The overlay shown by this menu, or null. Owned as a child of this layer.
    promotion* promotion_ = nullptr;
    /// Play was pressed: the screen is on its way out.
    bool playPressed_ = false;

    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
