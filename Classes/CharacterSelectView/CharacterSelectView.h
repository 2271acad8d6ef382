#pragma once
// The character selection: four character buttons and a way back.

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/reader/AnimationManager.h"
#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"

/// The selection screen, laid out by "Publish/CharacterSelectView.ccbi"
/// whose root is of class "CharacterSelectView".
///
/// It binds the file's menu "menu" and the callbacks "Botton1Click:" to
/// "Botton4Click:" (girl, princess, boy, cat) and "BottonBackClick:". Its
/// "Intro" sequence runs first; the back key works only once it has ended.
/// A character button records the choice in `globals::currentCharacter`,
/// runs the button's click sequence, fades to black over 0.6 s and enters
/// the dress-up scene. Back (button or key) returns to the main menu without
/// saving.
///
/// A scene file that binds "menu" to a node that is not a menu shows an
/// "Assert error" message box; the member stays empty and the screen goes
/// on without it: the buttons keep their handlers and only the first choice
/// (or back) is taken.
class CharacterSelectView : public ze::Layer,
                            public ze::MemberAssigner,
                            public ze::CallbackResolver {
public:
    /// A new scene holding the selection read from its scene file. When the
    /// file yields no selection (missing or damaged) the scene holds a bare
    /// selection instead (`showDamagedSceneFile`).
    static ze::Scene* scene();
    /// A new, empty selection layer (the scene reader fills it). Autoreleased.
    static CharacterSelectView* create();
    /// The selection whose intro has finished, or null before that. Not
    /// owned by the caller.
    static CharacterSelectView* sharedCharacterSelectViewScene();

    /// Keeps `manager` (retained, the previous one released), runs "Intro"
    /// and waits for its end (`autoPlayFinished`).
    void setAnimationManager(ze::AnimationManager* manager);
    /// Starts a bare selection standing in for its unreadable scene file: a
    /// "Damaged file" message box names the file, and touch and the back key
    /// are on at once, so back leads to the main menu.
    void showDamagedSceneFile();

    /// "Botton1Click:": the girl (0), sequence "Button1ClickAni".
    void Botton1Click(ze::Node* sender);
    /// "Botton2Click:": the princess (1), sequence "Button2ClickAni".
    void Botton2Click(ze::Node* sender);
    /// "Botton3Click:": the boy (2), sequence "Button3ClickAni".
    void Botton3Click(ze::Node* sender);
    /// "Botton4Click:": the cat (3), sequence "Button4ClickAni".
    void Botton4Click(ze::Node* sender);
    /// "BottonBackClick:": back to the main menu.
    void BottonBackClick(ze::Node* sender);

    /// End of "Intro": this becomes the shared instance; touch and the back
    /// key come on.
    void autoPlayFinished();
    /// End of a click sequence: a black layer fades in over 0.6 s.
    void gotoDressSelectView();
    /// End of the fade: sets the dress-up scene's start values and enters it.
    void goScence();

    /// The back key, once the intro has finished: as the back button.
    void onBackKey() override;

    bool onAssignMember(ze::Ref* target, const std::string& memberName, ze::Node* node) override;
    std::function<void(ze::Node*)> resolveMenuItemCallback(ze::Ref* target,
                                                           const std::string& name) override;

    /// The scene file's menu (null when unbound). Not owned by the caller.
    ze::Menu* getMenu() const { return menu.get(); }
    /// The character chosen on this screen, or -1.
    int getChosenCharacter() const { return chosen_; }

protected:
    CharacterSelectView() = default;
    ~CharacterSelectView() override;
    bool init() override;

private:
    /// Character button `n` (1..4).
    void chooseCharacter(int n);
    /// Back by button or key.
    void goBack();

    ze::RefPtr<ze::AnimationManager> animationManager_;
    ze::RefPtr<ze::Menu> menu;
    /// The black layer of the fade into the dress-up scene, while it runs.
    ze::RefPtr<ze::LayerColor> fadeLayer_;
    /// The character of the button pressed, -1 before.
    int chosen_ = -1;
    /// A choice or back was taken: the screen is on its way out.
    bool leaving_ = false;

    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};
