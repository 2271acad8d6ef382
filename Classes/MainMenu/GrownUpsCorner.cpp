/*
 * Puts a door button on the main menu and, behind it, a panel with the sound switches and the
 * start-over buttons. A tap on the door only asks the grown-ups' question; `grownUpPassed()` then
 * adds the corner beside the door, in the same parent. The corner keeps what it shows in a few
 * fields, and its handlers change those and call `build()`, which throws the old content away and
 * makes it anew. Door and corner share `openCorner`, so that a second corner is refused while one
 * is open. The main menu's input is off from the corner's `init()` until `closeGrownUps()`.
 */
#include "MainMenu/GrownUpsCorner.h"

#include <string>

#include "MainMenu/MainMenu.h"
#include "bridge/OFJNIFunctions.h"
#include "core/PictureOrBlank.h"
#include "core/SoundManager.h"
#include "core/StartOver.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kDoorPicture = "gfx/GrownUps/btn_door.png";
constexpr const char* kPanelPicture = "gfx/GrownUps/panel.png";
constexpr const char* kSwitchOn = "gfx/GrownUps/switch_on.png";
constexpr const char* kSwitchOff = "gfx/GrownUps/switch_off.png";
constexpr const char* kButton = "gfx/GrownUps/btn_wide.png";
constexpr const char* kDangerButton = "gfx/GrownUps/btn_wide_red.png";
constexpr const char* kTickOn = "gfx/GrownUps/tick_on.png";
constexpr const char* kTickOff = "gfx/GrownUps/tick_off.png";
constexpr const char* kQuestionPicture = "gfx/GrownUps/question.png";
constexpr const char* kClosePicture = "gfx/Looks/btn_close.png";
constexpr const char* kFont = "Arial";
constexpr ze::Color3B kInk{70, 50, 90};

/// The door: top left, on the curtain's valance.
constexpr float kDoorX = 34;
constexpr float kDoorY = 990;

// Set by the corner's `init()`, cleared by `closeGrownUps()` or the destructor.
GrownUpsCorner* openCorner = nullptr; // not owned: the scene graph owns it
// Indexed by `asking_`, so the order must follow the character numbers: 0 to 3 name one character,
// 4 names them all.
const char* const kNames[] = {"the girl", "the princess", "the boy", "the cat", "everyone"};
// `build()` reads one entry for each n below `kCharacterCount`; a further character needs a
// further name here.
const char* const kShortNames[] = {"Girl", "Princess", "Boy", "Cat"};

/// What the game keeps, for the grown-up reading it.
constexpr const char* kKeptText = "This game keeps on this device only: what each character\n"
                                  "wears, the garments painted, the saved looks, these\n"
                                  "switches and the photos saved to the gallery. Nothing\n"
                                  "leaves the device unless a grown-up shares a photo.";

// With the default anchor `at` is the middle of the text's left edge, which lines up the rows;
// centred texts pass {0.5, 0.5}. Gives null, and adds nothing, when the label cannot be made.
ze::Label* text(ze::Node& parent, const std::string& words, float size, ze::Vec2 at,
                ze::Vec2 anchor = {0, 0.5f}) {
    ze::Label* label = ze::Label::create(words, kFont, size);
    if (!label)
        return nullptr;
    label->setColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent.addChild(label);
    return label;
}

} // namespace

// ---- the door -------------------------------------------------------------------

GrownUpsDoor* GrownUpsDoor::create(MainMenu* menu) {
    return ze::makeAutoreleased<GrownUpsDoor>(menu);
}

void GrownUpsDoor::addTo(ze::Scene* scene, MainMenu* menu) {
    if (!scene || !menu)
        return;
    if (GrownUpsDoor* door = create(menu))
        scene->addChild(door, 1);
}

// Fails without a main menu, so the other methods use `mainMenu_` unchecked.
bool GrownUpsDoor::init(MainMenu* menu) {
    if (!ze::Layer::init() || !menu)
        return false;
    mainMenu_ = menu;
    ze::Sprite* normal = pictureOrBlank(kDoorPicture, {52, 52});
    ze::Sprite* pressed = pictureOrBlank(kDoorPicture, {52, 52});
    if (pressed)
        pressed->setScale(1.1f);
    ze::MenuItemSprite* item = ze::MenuItemSprite::create(
        normal, pressed, [this](ze::Node* sender) { grownUpsCorner(sender); });
    if (!item)
        return false;
    item->setName("grownUpsCorner");
    item->setPosition(kDoorX, kDoorY);
    menu_ = ze::Menu::createWithItems({item});
    if (!menu_)
        return false;
    menu_->setPosition(0, 0);
    addChild(menu_.get());
    // Makes this door the current `GrownUpsAnswer`; the destructor detaches it again.
    Current<GrownUpsAnswer>::attach(this);
    ze::debug::StateRegistry::shared().registerProvider(
        "screens.GrownUpsDoor",
        [this] {
            ze::debug::Json j = ze::debug::Json::object();
            j["menuTouch"] = menu_ && menu_->isTouchEnabled();
            j["cornerOpen"] = openCorner != nullptr;
            return j;
        },
        this);
    return true;
}

// The state provider's lambda holds a bare `this`, so it has to be unregistered before the door is
// gone.
GrownUpsDoor::~GrownUpsDoor() {
    Current<GrownUpsAnswer>::detach(this);
    ze::debug::StateRegistry::shared().unregisterProvider("screens.GrownUpsDoor", this);
}

void GrownUpsDoor::grownUpsCorner(ze::Ref* sender) {
    (void)sender;
    ze::log("GrownUpsDoor::grownUpsCorner");
    // Only while the main menu itself listens (not behind the promotion,
    // not while play leads on, not with the corner open).
    ze::Menu* start = mainMenu_->getStartMenu();
    // A main menu without a start menu does not block the tap; then only an open corner does.
    if (openCorner || (start && !start->isTouchEnabled()))
        return;
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // This only asks; the corner is made in `grownUpPassed()`. When asking fails the door stays as
    // it was and can be tapped again.
    if (!OFJNIFunctions::openGrownUpsCorner())
        ze::log("GrownUpsDoor: the grown-ups' question could not be asked");
}

void GrownUpsDoor::grownUpPassed() {
    ze::log("GrownUpsDoor::grownUpPassed");
    // Checked again here, as the tap's own check was made before the question was answered. A door
    // without a parent is refused too, because the corner is added to that parent.
    if (openCorner || !getParent()) {
        ze::log("GrownUpsDoor: the corner is open already; ignored");
        return;
    }
    // Order 10 puts the corner over the door, which `addTo()` placed at 1.
    if (GrownUpsCorner* corner = GrownUpsCorner::create(mainMenu_))
        getParent()->addChild(corner, 10);
}

// ---- the corner ---------------------------------------------------------------------

GrownUpsCorner* GrownUpsCorner::create(MainMenu* menu) {
    return ze::makeAutoreleased<GrownUpsCorner>(menu);
}

GrownUpsCorner* GrownUpsCorner::current() {
    return openCorner;
}

// `mainMenu_` must be set before `setMainMenuInput()`, which reads it unchecked. Without a menu
// this fails before `openCorner` is touched.
bool GrownUpsCorner::init(MainMenu* menu) {
    if (!ze::Layer::init() || !menu)
        return false;
    mainMenu_ = menu;
    openCorner = this;
    if (ze::LayerColor* dim = ze::LayerColor::create(ze::Color4B{30, 20, 50, 150}))
        addChild(dim);
    // At 640 by 900 around (384, 512) the panel covers x 64 to 704 and y 62 to 962. The 72 by 72
    // close button at (668, 926) ends at just those edges, in the top right corner.
    if (ze::Sprite* panel = pictureOrBlank(kPanelPicture, {640, 900})) {
        panel->setPosition(384, 512);
        addChild(panel);
    }
    build();
    setMainMenuInput(false);
    // The back key changes hands: off for the main menu in the line before, on for the corner
    // here.
    setBackKeyEnabled(true);
    ze::debug::StateRegistry::shared().registerProvider(
        "screens.GrownUpsCorner", [this] { return describeState(); }, this);
    return true;
}

// Compares first, since `closeGrownUps()` may have cleared the pointer already and a newer corner
// may have set it. The main menu's input is not given back here but in `closeGrownUps()`.
GrownUpsCorner::~GrownUpsCorner() {
    ze::debug::StateRegistry::shared().unregisterProvider("screens.GrownUpsCorner", this);
    if (openCorner == this)
        openCorner = nullptr;
}

// Switches both menus and the back key together; a menu that is null is skipped.
void GrownUpsCorner::setMainMenuInput(bool on) {
    if (ze::Menu* m = mainMenu_->getStartMenu())
        m->setTouchEnabled(on);
    if (ze::Menu* m = mainMenu_->getMenu())
        m->setTouchEnabled(on);
    mainMenu_->setBackKeyEnabled(on);
}

// Draws everything from the present state: the switches from the sound manager, the question from
// `asking_` and `alsoLooks_`. A handler that changes one of these must call this for the change to
// show.
void GrownUpsCorner::build() {
    if (content_)
        content_->removeFromParent(true);
    content_ = ze::Node::create();
    addChild(content_.get());
    ze::Node& c = *content_;
    SoundManager* sound = SoundManager::sharedSoundManager();
    std::vector<ze::MenuItem*> items;
    // Collects the items for the one menu made at the end. An item that could not be made is left
    // out, so the list holds no null.
    auto item = [&](ze::Node* normal, ze::Node* pressed, const std::string& name, ze::Vec2 at,
                    std::function<void()> handler) {
        ze::MenuItemSprite* i =
            ze::MenuItemSprite::create(normal, pressed, [handler](ze::Node*) { handler(); });
        if (!i)
            return static_cast<ze::MenuItemSprite*>(nullptr);
        i->setName(name);
        i->setPosition(at);
        items.push_back(i);
        return i;
    };
    auto button = [&](const char* file, const std::string& words, const std::string& name,
                      ze::Vec2 at, std::function<void()> handler) {
        ze::Sprite* normal = pictureOrBlank(file, {200, 64});
        ze::Sprite* pressed = pictureOrBlank(file, {200, 64});
        if (pressed)
            pressed->setScale(1.06f);
        // The words are a child of each sprite, placed at its middle, so they grow with the
        // pressed one.
        for (ze::Sprite* s : {normal, pressed})
            if (s)
                if (ze::Label* l = ze::Label::create(words, kFont, 24)) {
                    l->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
                    s->addChild(l);
                }
        item(normal, pressed, name, at, std::move(handler));
    };
    // The picture shows the state at the time of building; a tap changes it only through the
    // handler's call of `build()`.
    auto toggle = [&](bool on, const std::string& name, ze::Vec2 at, std::function<void()> h) {
        const char* file = on ? kSwitchOn : kSwitchOff;
        ze::Sprite* pressed = pictureOrBlank(file, {120, 60});
        if (pressed)
            pressed->setScale(1.06f);
        item(pictureOrBlank(file, {120, 60}), pressed, name, at, std::move(h));
    };

    text(c, "For grown-ups", 38, {384, 912}, {0.5f, 0.5f});
    ze::Sprite* close = pictureOrBlank(kClosePicture, {72, 72});
    ze::Sprite* closePressed = pictureOrBlank(kClosePicture, {72, 72});
    if (closePressed)
        closePressed->setScale(1.1f);
    item(close, closePressed, "closeGrownUps", {668, 926}, [this] { closeGrownUps(); });

    text(c, "Music", 28, {110, 830});
    toggle(sound->isMusicOn(), "musicSwitch", {600, 830}, [this] { musicSwitch(); });
    text(c, "Sound effects and voices", 28, {110, 745});
    toggle(sound->isEffectsOn(), "effectsSwitch", {600, 745}, [this] { effectsSwitch(); });

    text(c, "Start over (takes off everything worn and painted)", 22, {110, 660});
    // Two columns by two rows: n = 0 goes to (250, 595), 1 to (518, 595), 2 to (250, 520) and 3 to
    // (518, 520).
    for (int n = 0; n < kCharacterCount; ++n)
        button(kButton, kShortNames[n], "startOver" + std::to_string(n),
               {n % 2 == 0 ? 250.0f : 518.0f, n < 2 ? 595.0f : 520.0f},
               [this, n] { askStartOver(n); });
    // 4 stands for everyone, as in `kNames` and `confirmStartOver()`.
    button(kDangerButton, "Everyone", "startOverAll", {384, 445}, [this] { askStartOver(4); });

    text(c, kKeptText, 22, {384, 255}, {0.5f, 0.5f});

    // The items made so far are dropped before they join a menu, so they are neither drawn nor
    // tapped; the texts stay under the dim layer.
    if (asking_ >= 0) {
        // The question covers the corner: only its own items take taps.
        items.clear();
        if (ze::LayerColor* dim = ze::LayerColor::create(ze::Color4B{30, 20, 50, 120}))
            c.addChild(dim);
        if (ze::Sprite* box = pictureOrBlank(kQuestionPicture, {580, 440})) {
            box->setPosition(384, 540);
            c.addChild(box);
        }
        // With `asking_` 2 the tick's line reads "Also delete his saved looks", with 4
        // "everyone's", otherwise "her".
        const char* pronoun = asking_ == 4 ? "everyone's" : asking_ == 2 ? "his" : "her";
        text(c, std::string("Start over for ") + kNames[asking_] + "?", 32, {384, 700},
             {0.5f, 0.5f});
        text(c,
             std::string("Everything worn and painted is taken off.\n") +
                 "Saved looks stay unless ticked below.",
             21, {384, 630}, {0.5f, 0.5f});
        const char* tick = alsoLooks_ ? kTickOn : kTickOff;
        item(pictureOrBlank(tick, {52, 52}), pictureOrBlank(tick, {52, 52}), "alsoLooks",
             {150, 550}, [this] { alsoLooks(); });
        text(c, std::string("Also delete ") + pronoun + " saved looks", 24, {190, 550});
        button(kDangerButton, "Start over", "confirmStartOver", {260, 430},
               [this] { confirmStartOver(); });
        button(kButton, "Cancel", "cancelStartOver", {508, 430}, [this] { cancelStartOver(); });
    }
    // Added last, so the items lie over the question's box. At (0, 0) the items' positions are
    // those of the content node.
    if (ze::Menu* menu = ze::Menu::createWithItems(items)) {
        menu->setPosition(0, 0);
        c.addChild(menu);
    }
}

void GrownUpsCorner::musicSwitch() {
    ze::log("GrownUpsCorner::musicSwitch");
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playEffect(SoundManager::kClickEffect);
    sound->setMusicOn(!sound->isMusicOn());
    // A failed store does not undo the switch; `describeState()` reports it.
    storeFailed_ = !sound->storeSwitches();
    build();
}

void GrownUpsCorner::effectsSwitch() {
    ze::log("GrownUpsCorner::effectsSwitch");
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->setEffectsOn(!sound->isEffectsOn());
    // The click tells that effects are back on.
    sound->playEffect(SoundManager::kClickEffect);
    storeFailed_ = !sound->storeSwitches();
    build();
}

void GrownUpsCorner::askStartOver(int c) {
    ze::log("GrownUpsCorner::askStartOver %d", c);
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // Takes 0 to `kCharacterCount`, the last meaning everyone. Other values become -1, which shows
    // no question.
    asking_ = c >= 0 && c <= kCharacterCount ? c : -1;
    // Each question starts unticked, so a tick from an earlier one cannot delete looks.
    alsoLooks_ = false;
    build();
}

// Only flips the tick; it takes effect when `confirmStartOver()` hands it to `startOver()`.
void GrownUpsCorner::alsoLooks() {
    ze::log("GrownUpsCorner::alsoLooks");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    alsoLooks_ = !alsoLooks_;
    build();
}

void GrownUpsCorner::confirmStartOver() {
    ze::log("GrownUpsCorner::confirmStartOver");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    if (asking_ < 0)
        return;
    // With `asking_` 2 only character 2 starts over; with 4 the loop takes each in turn.
    for (int c = 0; c < kCharacterCount; ++c)
        if (asking_ == 4 || asking_ == c)
            startOver(c, alsoLooks_);
    // Kept for `describeState()`, and copied before the reset below wipes them.
    lastStartOver_ = asking_;
    lastAlsoLooks_ = alsoLooks_;
    asking_ = -1;
    alsoLooks_ = false;
    build();
}

void GrownUpsCorner::cancelStartOver() {
    ze::log("GrownUpsCorner::cancelStartOver");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    asking_ = -1;
    alsoLooks_ = false;
    build();
}

void GrownUpsCorner::closeGrownUps() {
    ze::log("GrownUpsCorner::closeGrownUps");
    SoundManager::sharedSoundManager()->playEffect(SoundManager::kClickEffect);
    // Removal may drop the last other reference to the corner; this one keeps it alive until the
    // method returns.
    ze::RefPtr<GrownUpsCorner> keep(this);
    setBackKeyEnabled(false);
    setMainMenuInput(true);
    // Cleared now rather than left to the destructor, so the door works even while something still
    // holds this corner.
    if (openCorner == this)
        openCorner = nullptr;
    removeFromParent(true);
}

// Goes back one step at a time: an open question is cancelled first, and the next press closes the
// corner.
void GrownUpsCorner::onBackKey() {
    ze::log("GrownUpsCorner::onBackKey");
    if (asking_ >= 0)
        cancelStartOver();
    else
        closeGrownUps();
}

ze::debug::Json GrownUpsCorner::describeState() const {
    using ze::debug::Json;
    SoundManager* sound = SoundManager::sharedSoundManager();
    Json j = Json::object();
    j["musicOn"] = sound->isMusicOn();
    j["effectsOn"] = sound->isEffectsOn();
    j["asking"] = asking_;
    j["alsoLooks"] = alsoLooks_;
    j["lastStartOver"] = lastStartOver_;
    j["lastAlsoLooks"] = lastAlsoLooks_;
    j["storeFailed"] = storeFailed_;
    return j;
}
