/*
 * Runs a modal dialog from set-up to a single answer. initOverlay builds the backdrop, panel and
 * menu and registers the state provider; open then adds the overlay to the running scene, and
 * entering the scene captures the back key. A choice or the loss of the scene ends in close, which
 * reports to the callback at most once. A file-wide pointer to the open dialog keeps a second one
 * from opening.
 */
#include "engine/dialogs/ModalOverlay.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/StateRegistry.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"

namespace ze {

namespace {
// Over everything a screen adds to its scene.
constexpr int kOverlayZ = INT_MAX / 2;
constexpr const char* kFont = "Arial";
// Set by open and cleared by close or the destructor; it does not retain the dialog.
ModalOverlay* gCurrent = nullptr;
} // namespace

ModalOverlay* ModalOverlay::current() {
    return gCurrent;
}

ModalOverlay::~ModalOverlay() {
    // Another dialog may have opened since this one closed, so the shared pointer and the key
    // capture are given up only if they still refer to this one.
    if (gCurrent == this)
        gCurrent = nullptr;
    if (Director::instance().getBackKeyDispatcher().getCapture() == this)
        Director::instance().getBackKeyDispatcher().setCapture(nullptr);
    // The provider captured a bare `this`, so it has to go before the object does. The key is
    // empty if set-up stopped before storing it.
    if (!stateKey_.empty())
        debug::StateRegistry::shared().unregisterProvider("screens." + stateKey_, this);
}

bool ModalOverlay::initOverlay(const std::string& stateKey, Size panelSize, Done done) {
    if (!Layer::init())
        return false;
    stateKey_ = stateKey;
    done_ = std::move(done);
    Size win = Director::instance().getWinSize();
    // The backdrop is optional, but the panel and menu are not: addText and addButton use them
    // without a check.
    if (LayerColor* dim = LayerColor::create({0, 0, 0, 150}, win.width, win.height))
        addChild(dim, 0);
    panel_ = LayerColor::create({255, 250, 240, 255}, panelSize.width, panelSize.height);
    if (!panel_)
        return false;
    // Centres the panel by its corner: a window 960 wide and a panel 560 wide give x = 200.
    panel_->setPosition((win.width - panelSize.width) / 2, (win.height - panelSize.height) / 2);
    addChild(panel_, 1);
    menu_ = Menu::create();
    if (!menu_)
        return false;
    menu_->setPosition(0, 0);
    // One below the overlay's own value, so the buttons get a touch before the overlay swallows
    // it.
    menu_->setTouchPriority(kModalTouchPriority - 1);
    panel_->addChild(menu_, 10);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kModalTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    debug::StateRegistry::shared().registerProvider(
        "screens." + stateKey_, [this] { return describe(); }, this);
    return true;
}

bool ModalOverlay::canOpen(const std::string& what) {
    if (gCurrent) {
        log("%s: another dialog is open; not shown", what.c_str());
        return false;
    }
    if (!Director::instance().getRunningScene()) {
        log("%s: no running scene to show it over", what.c_str());
        return false;
    }
    return true;
}

bool ModalOverlay::open() {
    if (!canOpen(stateKey_))
        return false;
    Scene* scene = Director::instance().getRunningScene();
    // Set before addChild, so code that runs during the add already finds this dialog as the
    // current one.
    gCurrent = this;
    scene->addChild(this, kOverlayZ);
    log("%s: open", stateKey_.c_str());
    return true;
}

void ModalOverlay::onEnter() {
    Layer::onEnter();
    Director::instance().getBackKeyDispatcher().setCapture(this);
}

void ModalOverlay::onExit() {
    if (Director::instance().getBackKeyDispatcher().getCapture() == this)
        Director::instance().getBackKeyDispatcher().setCapture(nullptr);
    Layer::onExit();
    // The scene went away under the dialog: it closes unanswered.
    if (!closed_)
        close(kDismissed);
}

void ModalOverlay::close(int choice) {
    if (closed_)
        return;
    // Set before the removal below, so if that leads to onExit, the dialog is not closed a second
    // time.
    closed_ = true;
    if (gCurrent == this)
        gCurrent = nullptr;
    log("%s: closed (%d)", stateKey_.c_str(), choice);
    RefPtr<ModalOverlay> keep(this); // the owner may drop its last reference
    // The callback is moved to a local and called last, when the dialog is already off the scene
    // and no longer current. It may therefore open another dialog at once.
    Done done = std::move(done_);
    done_ = nullptr;
    if (getParent())
        removeFromParent(true);
    if (done)
        done(choice);
}

bool ModalOverlay::onTouchBegan(Touch*, Event*) {
    return true; // whatever the buttons leave stops here
}

void ModalOverlay::onBackKey() {
    log("%s: back key", stateKey_.c_str());
    dismiss();
}

Label* ModalOverlay::addText(const std::string& text, float size, Vec2 centre, Color3B color) {
    Label* label = Label::create(text, kFont, size);
    if (!label)
        return nullptr;
    label->setColor(color);
    label->setPosition(centre.x, centre.y);
    // The centre is in panel coordinates, because the label is a child of the panel.
    panel_->addChild(label, 5);
    return label;
}

MenuItem* ModalOverlay::addButton(const std::string& label, const std::string& name, Vec2 centre,
                                  Size size, Color3B fill, std::function<void()> handler) {
    MenuItem* item = MenuItem::create([handler = std::move(handler)](Node*) { handler(); });
    if (!item)
        return nullptr;
    item->setName(name);
    item->setContentSize(size);
    item->setPosition(centre.x, centre.y);
    if (LayerColor* face =
            LayerColor::create({fill.r, fill.g, fill.b, 255}, size.width, size.height))
        item->addChild(face, 0);
    // The text size follows the button: a height of 80 gives 36. Its position is relative to the
    // item, so half the size is the middle.
    if (Label* text = Label::create(label, kFont, size.height * 0.45f)) {
        text->setPosition(size.width / 2, size.height / 2);
        item->addChild(text, 1);
    }
    // The menu sits at the panel's origin, so the item's centre is in panel coordinates too.
    menu_->addChild(item);
    return item;
}

debug::Json ModalOverlay::describe() const {
    debug::Json j = debug::Json::object();
    j["open"] = !closed_;
    j["touchPriority"] = getTouchPriority();
    return j;
}

} // namespace ze
