#include "CharacterSelectView/CharacterSelectView.h"

#include <cstdio>

#include "CharacterSelectView/CharacterSelectViewLoad.h"
#include "CharacterSelectView/DressedCards.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/MessageBox.h"
#include "engine/reader/NodeLoaderLibrary.h"
#include "engine/reader/SceneReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/widgets/LayerColor.h"

namespace {
CharacterSelectView* sharedInstance = nullptr; // not owned: the scene graph owns the layer

constexpr const char* kSceneFile = "Publish/CharacterSelectView.ccbi";
constexpr const char* kLoaderName = "CharacterSelectView";
constexpr const char* kClickEffect = "gfx/sound/click2.mp3";
constexpr const char* kIntroSequence = "Intro";

// The black layer of the fade sits over everything of the screen.
constexpr int kFadeLayerZ = 255;
constexpr float kFadeTime = 0.6f;
constexpr std::uint8_t kFadeOpacity = 254;

// Windows up to this width (pixels of the drawing surface) paint by area
// fill; wider ones with the line brush.
constexpr float kLineBrushMinWidth = 640;
} // namespace

// ---- creation -----------------------------------------------------------------

ze::Scene* CharacterSelectView::scene() {
    // 1. A scene to hold the screen.
    ze::Scene* scene = ze::Scene::create();
    // 2. The loader that builds this screen from its scene file.
    ze::NodeLoaderLibrary::shared().registerNodeLoader(kLoaderName,
                                                       CharacterSelectViewLoad::create());
    // 3. Read the scene file into the scene.
    ze::SceneReader reader;
    ze::Node* node = reader.readNodeGraphFromFile(kSceneFile, scene);
    // 4. The screen joins the scene with its timelines; without a screen, a
    // bare one that says so.
    auto* layer = dynamic_cast<CharacterSelectView*>(node);
    if (node && !layer)
        ze::log("CharacterSelectView::scene: the root of '%s' is not a CharacterSelectView",
                kSceneFile);
    if (node)
        scene->addChild(node);
    if (layer) {
        // Each card shows its character as dressed now.
        dressSelectionCards(layer->getMenu());
        layer->setAnimationManager(reader.getAnimationManager());
    } else if (CharacterSelectView* bare = CharacterSelectView::create()) {
        // Without its file no character can be chosen, but the player is
        // told and back still leads to the main menu.
        scene->addChild(bare);
        bare->showDamagedSceneFile();
    }
    // 5. The scene the director runs.
    return scene;
}

void CharacterSelectView::showDamagedSceneFile() {
    ze::log("CharacterSelectView: cannot read '%s'; the back key leads to the main menu",
            kSceneFile);
    ze::MessageBox::show(std::string("The file '") + kSceneFile + "' is missing or damaged.",
                         "Damaged file");
    autoPlayFinished();
}

CharacterSelectView* CharacterSelectView::create() {
    return ze::makeAutoreleased<CharacterSelectView>();
}

CharacterSelectView* CharacterSelectView::sharedCharacterSelectViewScene() {
    return sharedInstance;
}

bool CharacterSelectView::init() {
    if (!Layer::init())
        return false;
    ze::debug::StateRegistry::shared().registerProvider(
        "screens.CharacterSelectView",
        [this] {
            using ze::debug::Json;
            Json s = Json::object();
            s["menuTouch"] = menu ? Json(menu->isTouchEnabled()) : Json();
            s["touch"] = isTouchEnabled();
            s["backKey"] = isBackKeyEnabled();
            s["chosen"] = chosen_;
            s["animation"] =
                animationManager_ ? animationManager_->getRunningSequenceName() : std::string();
            s["lastAnimation"] = animationManager_
                                     ? animationManager_->getLastCompletedSequenceName()
                                     : std::string();
            s["ready"] = sharedInstance == this;
            return s;
        },
        this);
    return true;
}

CharacterSelectView::~CharacterSelectView() {
    ze::debug::StateRegistry::shared().unregisterProvider("screens.CharacterSelectView", this);
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

// ---- scene-file binding ---------------------------------------------------------

bool CharacterSelectView::onAssignMember(ze::Ref* target, const std::string& memberName,
                                         ze::Node* node) {
    if (target != this || memberName != "menu")
        return false;
    auto* asMenu = dynamic_cast<ze::Menu*>(node);
    if (!asMenu) {
        // The member stays empty; the report names this spot.
        char text[512];
        std::snprintf(text, sizeof text, "%s function:%s line:%d", __FILE__, __FUNCTION__,
                      __LINE__);
        ze::MessageBox::show(text, "Assert error");
        return false;
    }
    menu = asMenu;
    return true;
}

std::function<void(ze::Node*)>
CharacterSelectView::resolveMenuItemCallback(ze::Ref* target, const std::string& name) {
    if (target != this)
        return {};
    if (name == "Botton1Click:")
        return [this](ze::Node* sender) { Botton1Click(sender); };
    if (name == "Botton2Click:")
        return [this](ze::Node* sender) { Botton2Click(sender); };
    if (name == "Botton3Click:")
        return [this](ze::Node* sender) { Botton3Click(sender); };
    if (name == "Botton4Click:")
        return [this](ze::Node* sender) { Botton4Click(sender); };
    if (name == "BottonBackClick:")
        return [this](ze::Node* sender) { BottonBackClick(sender); };
    return {};
}

// ---- the screen -------------------------------------------------------------------

void CharacterSelectView::setAnimationManager(ze::AnimationManager* manager) {
    animationManager_ = manager;
    if (!animationManager_ || !animationManager_->hasSequence(kIntroSequence)) {
        // Nothing to wait for: the screen is ready at once.
        ze::log("CharacterSelectView: no \"%s\" sequence; ready at once", kIntroSequence);
        autoPlayFinished();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(kIntroSequence);
    animationManager_->setAnimationCompletedCallback([this] { autoPlayFinished(); });
}

void CharacterSelectView::autoPlayFinished() {
    ze::log("CharacterSelectView::autoPlayFinished");
    sharedInstance = this;
    setTouchEnabled(true);
    setBackKeyEnabled(true);
}

void CharacterSelectView::Botton1Click(ze::Node*) {
    ze::log("CharacterSelectView::Botton1Click");
    chooseCharacter(1);
}

void CharacterSelectView::Botton2Click(ze::Node*) {
    ze::log("CharacterSelectView::Botton2Click");
    chooseCharacter(2);
}

void CharacterSelectView::Botton3Click(ze::Node*) {
    ze::log("CharacterSelectView::Botton3Click");
    chooseCharacter(3);
}

void CharacterSelectView::Botton4Click(ze::Node*) {
    ze::log("CharacterSelectView::Botton4Click");
    chooseCharacter(4);
}

void CharacterSelectView::chooseCharacter(int n) {
    // Without its menu bound the screen still takes only the first choice.
    if (leaving_)
        return;
    leaving_ = true;
    // 1. No second choice while this one plays out.
    if (menu)
        menu->setTouchEnabled(false);
    setBackKeyEnabled(false);
    // 2. The click sound.
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    // 3. The chosen character becomes the current one.
    chosen_ = n - 1;
    globals::sharedGlobals()->currentCharacter = n - 1;
    // 4. Its button's timeline, then the fade.
    std::string sequence = "Button" + std::to_string(n) + "ClickAni";
    if (!animationManager_ || !animationManager_->hasSequence(sequence)) {
        ze::log("CharacterSelectView: no \"%s\" sequence; fading out at once", sequence.c_str());
        gotoDressSelectView();
        return;
    }
    animationManager_->runAnimationsForSequenceNamed(sequence);
    animationManager_->setAnimationCompletedCallback([this] { gotoDressSelectView(); });
}

void CharacterSelectView::gotoDressSelectView() {
    ze::log("CharacterSelectView::gotoDressSelectView");
    // 1. A black layer over the whole screen.
    fadeLayer_ = ze::LayerColor::create(ze::Color4B{0, 0, 0, 0});
    addChild(fadeLayer_, kFadeLayerZ);
    // 2. Fade it in, then go on to dressing.
    fadeLayer_->runAction(ze::Sequence::create({ze::FadeTo::create(kFadeTime, kFadeOpacity),
                                                ze::CallFunc::create([this] { goScence(); })}));
}

void CharacterSelectView::goScence() {
    ze::log("CharacterSelectView::goScence");
    // 1. The loader is not needed once the screen is built.
    ze::NodeLoaderLibrary::shared().unregisterNodeLoader(kLoaderName);
    // 2. The window's width decides the painting screen's first tool.
    globals* g = globals::sharedGlobals();
    g->paintMode =
        ze::GLView::shared().getFrameSize().width > kLineBrushMinWidth ? kLineMode : kAreaMode;
    g->keepStripOffset = false;
    g->selectDressesIndex = -1;
    // 3. Frames of this screen go.
    ze::SpriteFrameCache::shared().removeUnusedSpriteFrames();
    // 4. On to the dress-up scene.
    if (ze::Scene* next = ScreenDirectory::make(screens::kDressSelectViewScene)) {
        ze::Director::instance().replaceScene(next);
        return;
    }
    ze::log("CharacterSelectView::goScence: the dress-up scene could not be built");
    // No next screen: lift the black and let the player choose again.
    ze::NodeLoaderLibrary::shared().registerNodeLoader(kLoaderName,
                                                       CharacterSelectViewLoad::create());
    if (fadeLayer_)
        fadeLayer_->removeFromParent();
    fadeLayer_ = nullptr;
    leaving_ = false;
    if (menu)
        menu->setTouchEnabled(true);
    setBackKeyEnabled(true);
}

void CharacterSelectView::BottonBackClick(ze::Node*) {
    ze::log("CharacterSelectView::BottonBackClick");
    goBack();
}

void CharacterSelectView::onBackKey() {
    ze::log("CharacterSelectView::onBackKey");
    goBack();
}

void CharacterSelectView::goBack() {
    if (leaving_)
        return;
    leaving_ = true;
    if (menu)
        menu->setTouchEnabled(false);
    setBackKeyEnabled(false);
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    ze::NodeLoaderLibrary::shared().unregisterNodeLoader(kLoaderName);
    ze::Director::instance().replaceScene(ScreenDirectory::make(screens::kMainMenu));
}
