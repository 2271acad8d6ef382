#include "MainMenu/MainMenu.h"

#include <cstdio>

#include "MainMenu/GrownUpsCorner.h"
#include "MainMenu/MainMenuLoad.h"
#include "MainMenu/promotion.h"
#include "bridge/OFJNIFunctions.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/MessageBox.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "engine/reader/SceneReader.h"
#include "engine/runtime/Director.h"

namespace {
MainMenu* sharedInstance = nullptr; // not owned: the scene graph owns the layer

constexpr const char* kClickEffect = "gfx/sound/click2.mp3";
constexpr const char* kBackgroundMusic = "gfx/sound/background.mp3";
constexpr const char* kPlaySequence = "playBtnClick";
constexpr const char* kLoaderName = "MainMenu";
} // namespace

// ---- creation -----------------------------------------------------------------

ze::Scene* MainMenu::scene() {
    // 1. A scene to hold the screen.
    ze::Scene* scene = ze::Scene::create();
    // 2. The loader that builds this screen from its scene file.
    ze::NodeLoaderLibrary::shared().registerNodeLoader(kLoaderName, MainMenuLoad::create());
    // 3. Read the scene file of the current language into the scene.
    const std::string& file = globals::sharedGlobals()->mainMenuSceneFile;
    ze::SceneReader reader;
    ze::Node* node = reader.readNodeGraphFromFile(file, scene);
    // 4. The screen joins the scene with its timelines; without a screen, a
    // bare one that says so.
    auto* layer = dynamic_cast<MainMenu*>(node);
    if (node && !layer)
        ze::log("MainMenu::scene: the root of '%s' is not a MainMenu", file.c_str());
    if (node)
        scene->addChild(node);
    if (layer) {
        layer->setAnimationManager(reader.getAnimationManager());
        // The small door to the grown-ups' corner.
        GrownUpsDoor::addTo(scene, layer);
    } else if (MainMenu* bare = MainMenu::create()) {
        // Without its file the screen is bare, but the player is told and
        // the back key still leads out through the exit confirmation.
        scene->addChild(bare);
        bare->showDamagedSceneFile(file);
    }
    // 5. The scene the director runs.
    return scene;
}

MainMenu* MainMenu::create() {
    return ze::makeAutoreleased<MainMenu>();
}

MainMenu* MainMenu::sharedMainMenu() {
    return sharedInstance;
}

bool MainMenu::init() {
    if (!Layer::init())
        return false;
    ze::debug::StateRegistry::shared().registerProvider(
        "screens.MainMenu",
        [this] {
            using ze::debug::Json;
            Json s = Json::object();
            s["menuTouch"] = menu ? Json(menu->isTouchEnabled()) : Json();
            s["startmenuTouch"] = startmenu ? Json(startmenu->isTouchEnabled()) : Json();
            s["backKey"] = isBackKeyEnabled();
            const std::string running =
                animationManager_ ? animationManager_->getRunningSequenceName() : std::string();
            s["animationRunning"] = !running.empty();
            s["animation"] = running;
            s["lastAnimation"] = animationManager_
                                     ? animationManager_->getLastCompletedSequenceName()
                                     : std::string();
            s["promotion"] = promotion_ != nullptr;
            s["playPressed"] = playPressed_;
            return s;
        },
        this);
    return true;
}

MainMenu::~MainMenu() {
    ze::debug::StateRegistry::shared().unregisterProvider("screens.MainMenu", this);
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

// ---- scene-file binding ---------------------------------------------------------

bool MainMenu::onAssignMember(ze::Ref* target, const std::string& memberName, ze::Node* node) {
    if (target != this)
        return false;
    if (memberName != "menu" && memberName != "startmenu")
        return false;
    auto* asMenu = dynamic_cast<ze::Menu*>(node);
    if (!asMenu) {
        // The member stays empty; the report names this spot.
        reportBindingError(__FILE__, __FUNCTION__, __LINE__);
        return false;
    }
    if (memberName == "menu")
        menu = asMenu;
    else
        startmenu = asMenu;
    return true;
}

std::function<void(ze::Node*)> MainMenu::resolveMenuItemCallback(ze::Ref* target,
                                                                 const std::string& name) {
    if (target != this)
        return {};
    if (name == "startGame:")
        return [this](ze::Node* sender) { pressedPlay(sender); };
    if (name == "facebookBtn:")
        return [this](ze::Node* sender) { facebookClick(sender); };
    if (name == "twitterBtn:")
        return [this](ze::Node* sender) { twitterClick(sender); };
    if (name == "moreGameBtn:")
        return [this](ze::Node* sender) { moreGameClick(sender); };
    if (name == "jiangBeiBtn:")
        return [this](ze::Node* sender) { jiangBeiClick(sender); };
    return {};
}

void MainMenu::reportBindingError(const char* file, const char* function, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", file, function, line);
    ze::MessageBox::show(text, "Assert error");
}

// ---- the screen -------------------------------------------------------------------

void MainMenu::setAnimationManager(ze::AnimationManager* manager) {
    // 1. This menu is the one the others reach, with its timelines.
    sharedInstance = this;
    animationManager_ = manager;
    // 2. The menu music, looping.
    SoundManager::sharedSoundManager()->playBackgroundMusic(kBackgroundMusic, true);
    // 3. The promotion overlay, once per launch; the menus and the back key
    // wait for it to close.
    globals* g = globals::sharedGlobals();
    if (g->showPromotion) {
        g->showPromotion = false;
        promotion_ = promotion::create(this);
        if (promotion_) {
            promotion_->appear();
            setMenusTouchEnabled(false);
            return;
        }
        ze::log("MainMenu: the promotion overlay could not be made");
    }
    // 4. The back key asks whether to leave.
    setBackKeyEnabled(true);
}

void MainMenu::showDamagedSceneFile(const std::string& file) {
    ze::log("MainMenu: cannot read '%s'; the back key leads out", file.c_str());
    sharedInstance = this;
    ze::MessageBox::show("The file '" + file + "' is missing or damaged.", "Damaged file");
    setBackKeyEnabled(true);
}

void MainMenu::setMenusTouchEnabled(bool enabled) {
    if (startmenu)
        startmenu->setTouchEnabled(enabled);
    if (menu)
        menu->setTouchEnabled(enabled);
}

void MainMenu::pressedPlay(ze::Node*) {
    ze::log("MainMenu::pressedPlay");
    // Without its menus bound the screen still takes play only once.
    if (playPressed_)
        return;
    playPressed_ = true;
    // The screen is leaving: neither a tap nor the back key may start
    // anything while the button's sequence plays.
    setMenusTouchEnabled(false);
    setBackKeyEnabled(false);
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    if (!animationManager_ || !animationManager_->hasSequence(kPlaySequence)) {
        // No animation to wait for: lead on at once rather than wait forever.
        ze::log("MainMenu::pressedPlay: no \"%s\" sequence; opening the character selection",
                kPlaySequence);
        gotoCharacterSelectView();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(kPlaySequence);
    animationManager_->setAnimationCompletedCallback([this] { gotoCharacterSelectView(); });
}

void MainMenu::facebookClick(ze::Node*) {
    ze::log("MainMenu::facebookClick");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    OFJNIFunctions::openFaceBook();
}

void MainMenu::twitterClick(ze::Node*) {
    ze::log("MainMenu::twitterClick");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    OFJNIFunctions::openTwitter();
}

void MainMenu::moreGameClick(ze::Node*) {
    ze::log("MainMenu::moreGameClick");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    OFJNIFunctions::openMoreGame();
}

void MainMenu::jiangBeiClick(ze::Node*) {
    ze::log("MainMenu::jiangBeiClick");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    OFJNIFunctions::openTrophyPage();
}

void MainMenu::gotoCharacterSelectView() {
    ze::log("MainMenu::gotoCharacterSelectView");
    ze::NodeLoaderLibrary::shared().unregisterNodeLoader(kLoaderName);
    ze::Director::instance().replaceScene(ScreenDirectory::make(screens::kCharacterSelectView));
}

void MainMenu::clickPlayButton() {
    ze::log("MainMenu::clickPlayButton");
    OFJNIFunctions::openGame();
    setBackKeyEnabled(true);
    setMenusTouchEnabled(true);
}

void MainMenu::clickCloseButton() {
    ze::log("MainMenu::clickCloseButton");
    OFJNIFunctions::review();
    setBackKeyEnabled(true);
    setMenusTouchEnabled(true);
}

void MainMenu::onBackKey() {
    ze::log("MainMenu::onBackKey");
    OFJNIFunctions::exitDialog();
}
