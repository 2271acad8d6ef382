/*
 * Runs the screen on which a worn garment is painted, from picking the garment up to saving the
 * result and going back to the dress-up scene. Touches are narrowed to one followed finger, whose
 * points go both to the palette and, when they start inside an area of the dress, to the canvas as
 * stamps. A finished stroke is handed to the shared command history, which serves undo and redo.
 * Colour, stamp size and tool are sent to the brush again at each touch, because redrawing old
 * strokes changes them. Finishing flattens the layers into one picture file and records its name
 * for the garment.
 */
#include "paint/PaintDressView.h"

#include <cstdint>

#include "core/AppShell.h"
#include "core/GarmentRecord.h"
#include "core/PaintedPicture.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileUtils.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/TransitionFade.h"
#include "paint/BrushColor.h"
#include "paint/PaletteStrip.h"
#include "paint/StrokePath.h"
#include "paint/command.h"

namespace {
PaintDressView* sharedInstance = nullptr; // not owned: the scene graph owns the screen

constexpr const char* kPaintDressViewStateKey = "screens.PaintDressView";
constexpr const char* kHistoryStateKey = "screens.command";

constexpr const char* kClickEffect = "gfx/sound/click2.mp3";
constexpr const char* kSwitchEffect = "gfx/sound/switchmode.mp3";
constexpr const char* kFillEffect = "gfx/sound/fillcolor.mp3";
constexpr const char* kFillParticles = "clickParticle.plist";
constexpr const char* kBrushTip = "gfx/PaintDress/widget/brushtip.png";
constexpr const char* kBackground = "gfx/PaintDress/background/paint_bg.jpg";
constexpr const char* kEditBar = "gfx/PaintDress/widget/btn_edit_bg.png";
constexpr const char* kUndoPicture = "gfx/PaintDress/widget/btn_edit_undo_01.png";
constexpr const char* kRedoPicture = "gfx/PaintDress/widget/btn_edit_redo_01.png";
constexpr const char* kClearPicture = "gfx/PaintDress/widget/btn_edit_clear_01.png";
constexpr const char* kFinishPicture = "gfx/PaintDress/widget/btn_ok.png";
constexpr const char* kBackPicture = "gfx/DressSelect/widget/btn_back_03.png";
constexpr const char* kAreaTool = "gfx/PaintDress/widget/brush_select_01_un.png";
constexpr const char* kAreaToolSelected = "gfx/PaintDress/widget/brush_select_01.png";
constexpr const char* kLineTool = "gfx/PaintDress/widget/brush_select_02_un.png";
constexpr const char* kLineToolSelected = "gfx/PaintDress/widget/brush_select_02.png";

// The dress pictures sit this far above the window's centre.
constexpr float kDressLift = 80;
// The edit bar's centre lies this far below the window's top.
constexpr float kEditBarDrop = 39;
// Centre spacing of the undo, redo and clear buttons, and their height
// above the edit bar's centre.
constexpr float kEditSpacing = 97;
// Measured in the menu's space, like the spacing above; placeCommandButtons uses both.
constexpr float kEditRowLift = 10;
// Bottom edge of the tool buttons, on top of the palette.
constexpr float kToolBottom = 152;
constexpr float kPressedScale = 1.2f;
constexpr int kAreaToolTag = 5;
constexpr int kLineToolTag = 6;
constexpr int kParticleZ = 255;
constexpr float kFadeTime = 0.5f;
constexpr float kFinishPopTime = 0.3f;

// Null when the file does not load; the callers pass that on or test for it, so a missing picture
// does not stop the screen from being built.
ze::Sprite* picture(const char* file, float scale) {
    ze::Sprite* s = ze::Sprite::create(file);
    if (s)
        s->setScale(scale);
    return s;
}

} // namespace

// ---- creation -------------------------------------------------------------------

ze::Scene* PaintDressView::scene() {
    // Without a view no scene is made, so the caller sees null instead of an empty screen.
    PaintDressView* view = create();
    if (!view)
        return nullptr;
    ze::Scene* scene = ze::Scene::create();
    scene->addChild(view);
    return scene;
}

PaintDressView* PaintDressView::create() {
    return ze::makeAutoreleased<PaintDressView>();
}

// Logs and returns null when no screen is alive; isRun() asks the same question without the log
// line.
PaintDressView* PaintDressView::sharedPaintDressView() {
    if (!sharedInstance)
        ze::log("sharedPaintDressView error!");
    return sharedInstance;
}

bool PaintDressView::isRun() {
    return sharedInstance != nullptr;
}

bool PaintDressView::init() {
    ze::log("PaintDressView::init");
    if (!Layer::init())
        return false;

    // The garment: the worn one in the chosen slot.
    globals* g = globals::sharedGlobals();
    character_ = g->currentCharacter;
    int slot = g->selectDressesIndex;
    // Character and slot are checked against their ranges before they index wornDress, because the
    // slot can hold -1: returnBtnClick sets it to that. Any failure here ends in a null
    // properties_ and a false result.
    GarmentRecord* dress =
        character_ >= 0 && character_ < kCharacterCount && slot >= 0 && slot < kSlotCount
            ? g->wornDress[character_][slot]
            : nullptr;
    properties_ = dress ? g->dressDictionary(dress->getId()) : nullptr;
    if (!properties_) {
        ze::log("PaintDressView: slot %d of character %d holds no garment to paint", slot,
                character_);
        return false;
    }
    garmentId_ = dress->getId();
    // The key names the saved picture in finishPaint, so it is fetched while the garment is at
    // hand. It stays empty when the dictionary has no value at that index.
    if (const ze::Value* key = g->dressKeys->valueAt(static_cast<std::size_t>(garmentId_)))
        garmentKey_ = key->asString();

    // Published only after the garment checks, so a screen that refuses to open never becomes the
    // shared one.
    sharedInstance = this;
    // Pauses and re-created surfaces reach the brush.
    AppShell::registerScreen(this);
    cleared_ = false;
    window_ = ze::Director::instance().getWinSize();
    // The centre is in window points with y upwards, the origin in view points with y downwards,
    // which is why the lift is added in one and subtracted in the other. In a 640 x 960 window
    // with a 641-point dress, the centre is (320, 560) and the origin (-0.5, 79.5): the centre
    // lies 960 - 560 = 400 below the top, and 400 - 320.5 = 79.5.
    dressCentre_ = {window_.width / 2, window_.height / 2 + kDressLift};
    origin_ = {window_.width / 2 - kDressWidth / 2,
               window_.height / 2 - kDressLift - kDressHeight / 2};
    setTouchEnabled(true);
    setBackKeyEnabled(true);

    createBackGround();
    createColorToolMenu();
    createCommandMenu();

    const std::string& basemap = properties_->valueForKey("basemap");
    const std::string& lineart = properties_->valueForKey("lineart");
    // The three layers of the dress are added in drawing order: base picture, canvas, line art.
    // The paint thus covers the base while the outlines stay visible over it, and
    // saveFinishedPicture repeats the same order.
    basePicture_ = ze::Sprite::create(basemap);
    if (basePicture_) {
        basePicture_->setPosition(dressCentre_);
        addChild(basePicture_.get());
    }
    info_ = {properties_->valueForKey("area"), properties_->valueForKey("shadow"),
             properties_->valueForKey("texture"), kBrushTip};
    canvas_.create(this, dressCentre_, origin_, info_);
    lineArt_ = ze::Sprite::create(lineart);
    if (lineArt_) {
        lineArt_->setPosition(dressCentre_);
        addChild(lineArt_.get());
    }

    // A stored value other than kAreaMode opens the line tool, so mode_ starts as one of the two
    // known modes.
    mode_ = g->paintMode == kAreaMode ? kAreaMode : kLineMode;
    // This also runs the canvas's first ready(), which the warm-up below depends on: without a
    // program and an area texture, warmUp() returns at once.
    setDoodleMode(mode_);
    palette_.select(0);

    // A garment finished before reopens with its earlier result.
    if (getCanvas() && g->paintedDress[character_][garmentId_] != "empty") {
        // The earlier result goes into the canvas itself, not onto a node above it, so new
        // strokes, clearing and saving treat it as paint.
        getCanvas()->begin();
        drawPaintedPicture();
        getCanvas()->end();
    }
    canvas_.warmUp();

    auto& registry = ze::debug::StateRegistry::shared();
    // The provider captures this screen, so the destructor must unregister it; the last argument
    // is the owner both calls name.
    registry.registerProvider(
        kPaintDressViewStateKey, [this] { return describeState(); }, this);
    registry.registerProvider(
        kHistoryStateKey, [] { return command::sharedCommand()->describeState(); }, this);
    return true;
}

PaintDressView::~PaintDressView() {
    ze::log("PaintDressView::~PaintDressView");
    auto& registry = ze::debug::StateRegistry::shared();
    registry.unregisterProvider(kPaintDressViewStateKey, this);
    registry.unregisterProvider(kHistoryStateKey, this);
    // The brush's textures are let go first, so that the cache can drop them.
    canvas_.release();
    // Another screen may have taken the pointer by now, and its entry must survive the end of this
    // one. The test also covers a screen whose init() failed before it was published.
    if (sharedInstance == this)
        sharedInstance = nullptr;
    AppShell::unregisterScreen(this);
    ze::TextureCache::shared().removeUnusedTextures();
}

// ---- the painting core ------------------------------------------------------------

void PaintDressView::initGLContex() {
    // Callers use this after each change of colour or stamp side, since it is what sends them to
    // the program. It is cheap to repeat because the canvas keeps what it has built.
    canvas_.ready();
}

// The stamp side is set before initGLContex() so that the mask uniform goes out with the new
// value. The member mode_ is left alone on purpose: a redraw passes the mode of an old stroke
// here, and the player's own choice must outlive it.
void PaintDressView::setDoodleMode(DoodleMode mode) {
    canvas_.setStampSide(mode == kAreaMode ? kAreaMask : kLineMask);
    if (mode == kAreaMode)
        areaPaint();
    else
        linePaint();
    initGLContex();
}

void PaintDressView::beginLineMode(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::beginLineMode");
    SoundManager::sharedSoundManager()->playEffect(kSwitchEffect);
    mode_ = kLineMode;
    setDoodleMode(mode_);
}

void PaintDressView::beginAreaMode(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::beginAreaMode");
    SoundManager::sharedSoundManager()->playEffect(kSwitchEffect);
    mode_ = kAreaMode;
    setDoodleMode(mode_);
}

// Changes the brush only; the selected swatch is kept by the palette, which resetStatus() reads.
void PaintDressView::setPaintColor(int index) {
    canvas_.setColour(palette::colour(index));
    initGLContex();
}

// Brings the brush back to the player's swatch and tool. A redraw of recorded strokes leaves the
// colour and mode of the last one behind, and the next stroke would otherwise be painted with
// them.
void PaintDressView::resetStatus() {
    canvas_.setColour(palette::colour(palette_.selectedIndex()));
    setDoodleMode(mode_);
}

bool PaintDressView::setDrawArea(ze::Vec2 p) {
    return canvas_.pickArea(p);
}

void PaintDressView::drawPointAtLocation(ze::Vec2 p) {
    canvas_.placeStamp(p);
}

void PaintDressView::drawVisit() {
    canvas_.stamp();
}

// The target must already be begun by the caller, as replay() draws without opening one. Colour
// comes before mode because setDoodleMode() sends both to the program; afterwards the brush keeps
// these settings until resetStatus().
void PaintDressView::reDrawPointAtLocation(int colour, DoodleMode mode,
                                           std::vector<ze::Vec2> points) {
    canvas_.setColour(palette::colour(colour));
    setDoodleMode(mode);
    canvas_.replay(points);
}

void PaintDressView::pausePaintDress() {
    ze::log("PaintDressView::pausePaintDress");
    // No touch outlives the background: a stroke in progress is kept as drawn.
    if (followedTouch_ != kNoTouch && !strokePoints_.empty())
        command::sharedCommand()->addNewLine();
    followedTouch_ = kNoTouch;
    canvas_.pause();
}

void PaintDressView::resumePaintDress() {
    ze::log("PaintDressView::resumePaintDress");
    canvas_.resume();
}

// Draws into whatever target is current, so the caller brackets it with begin() and end(). The
// name "empty" marks a garment with no saved painting; a file that cannot be used is logged and
// leaves the canvas as it was.
void PaintDressView::drawPaintedPicture() {
    globals* g = globals::sharedGlobals();
    const std::string& name = g->paintedDress[character_][garmentId_];
    if (name == "empty")
        return;
    std::string path = usablePaintedPicture(name, "PaintDressView");
    ze::Sprite* painted = path.empty() ? nullptr : ze::Sprite::create(path);
    if (!painted) {
        ze::log("PaintDressView: the painted picture '%s' cannot be read; painting on the "
                "unpainted garment",
                name.c_str());
        return;
    }
    // The centre is given in the canvas's own space, since the picture has no parent and is
    // visited with the identity transform.
    painted->setPosition(AreaMap::kCentre);
    painted->visit(*ze::Renderer::current(), ze::AffineTransform::identity());
}

// ---- the screen -----------------------------------------------------------------------

void PaintDressView::createBackGround() {
    if (ze::Sprite* bg = ze::Sprite::create(kBackground)) {
        bg->setPosition(window_.width / 2, window_.height / 2);
        addChild(bg);
    }
}

void PaintDressView::createColorToolMenu() {
    palette_.build(this, window_.width);
}

void PaintDressView::createCommandMenu() {
    float X = window_.width;
    float Y = window_.height;
    if (ze::Sprite* bar = ze::Sprite::create(kEditBar)) {
        bar->setPosition(X / 2, Y - kEditBarDrop);
        addChild(bar);
    }
    // Wraps a member function as the button's callback and names the button after the action. Null
    // comes back when the item cannot be made, and later steps test for it.
    auto item = [this](ze::Node* normal, ze::Node* selected, ze::Node* disabled, const char* name,
                       void (PaintDressView::*handler)(ze::Node*)) -> ze::MenuItemSprite* {
        ze::MenuItemSprite* button = ze::MenuItemSprite::create(
            normal, selected, disabled,
            [this, handler](ze::Node* sender) { (this->*handler)(sender); });
        if (button)
            button->setName(name);
        return button;
    };
    auto plain = [&](const char* file, const char* name,
                     void (PaintDressView::*handler)(ze::Node*)) -> ze::MenuItemSprite* {
        return item(picture(file, 1), picture(file, kPressedScale), nullptr, name, handler);
    };
    ze::MenuItemSprite* undoButton = plain(kUndoPicture, "undo", &PaintDressView::undo);
    ze::MenuItemSprite* redoButton = plain(kRedoPicture, "redo", &PaintDressView::redo);
    ze::MenuItemSprite* clearButton =
        plain(kClearPicture, "clearColor", &PaintDressView::clearColor);
    ze::Sprite* greyFinish = picture(kFinishPicture, 1);
    if (greyFinish)
        greyFinish->setColor({128, 128, 128});
    finishButton_ = item(picture(kFinishPicture, 1), picture(kFinishPicture, kPressedScale),
                         greyFinish, "finishPaint", &PaintDressView::finishPaint);
    ze::MenuItemSprite* backButton =
        plain(kBackPicture, "returnBtnClick", &PaintDressView::returnBtnClick);
    // The tool buttons' normal looks: the active tool shows its selected
    // picture (see showToolLooks).
    areaOff_ = picture(kAreaTool, 1);
    areaOn_ = picture(kAreaToolSelected, 1);
    lineOff_ = picture(kLineTool, 1);
    lineOn_ = picture(kLineToolSelected, 1);
    areaButton_ = item(areaOff_.get(), picture(kAreaToolSelected, 1), nullptr, "beginAreaMode",
                       &PaintDressView::beginAreaMode);
    lineButton_ = item(lineOff_.get(), picture(kLineToolSelected, 1), nullptr, "beginLineMode",
                       &PaintDressView::beginLineMode);

    // Must run before the buttons join the menu: it sets the tool buttons' tags, which addChild()
    // below is given through getTag().
    placeCommandButtons(undoButton, redoButton, clearButton, backButton,
                        greyFinish ? greyFinish->getContentSize() : ze::Size());

    menu_ = ze::Menu::create();
    for (ze::MenuItemSprite* m : {undoButton, redoButton, clearButton, finishButton_.get(),
                                  backButton, areaButton_.get(), lineButton_.get()})
        if (m)
            menu_->addChild(m, 1, m->getTag());
    menu_->setPosition(0, Y - kEditBarDrop);
    addChild(menu_.get());
}

void PaintDressView::placeCommandButtons(ze::MenuItemSprite* undoButton,
                                         ze::MenuItemSprite* redoButton,
                                         ze::MenuItemSprite* clearButton,
                                         ze::MenuItemSprite* backButton, ze::Size finishSize) {
    // Positions are in the menu's space, whose origin lies at the edit bar's
    // centre height on the window's left edge.
    float X = window_.width;
    float Y = window_.height;
    // The finish button's centre ends up two thirds of its height below the window's top. With a
    // height of 90 in a 960-point window, top is 39 - 60 = -21, the menu lies at 921, and 921 - 21
    // = 900 = 960 - 60.
    float top = kEditBarDrop - 2 * finishSize.height / 3;
    if (undoButton)
        undoButton->setPosition(X / 2 - kEditSpacing, kEditRowLift);
    if (redoButton)
        redoButton->setPosition(X / 2, kEditRowLift);
    if (clearButton)
        clearButton->setPosition(X / 2 + kEditSpacing, kEditRowLift);
    if (finishButton_) {
        finishButton_->setPosition(X - 2 * finishSize.width / 3, top);
        // Hidden until displayFinishBtn() shows it, so that an untouched garment offers nothing to
        // save.
        finishButton_->setVisible(false);
    }
    // Mirrors the finish button at the left edge, using that button's size so both sit at the same
    // height and inset.
    if (backButton)
        backButton->setPosition(2 * finishSize.width / 3, top);
    auto placeTool = [&](ze::MenuItemSprite* tool, float side, int tag) {
        if (!tool)
            return;
        ze::Size a = tool->getContentSize();
        // The side is -1 or +1, so the two tools meet at the window's middle, each half its own
        // width away. Subtracting Y and adding the bar's drop undoes the menu's offset: for a tool
        // 60 high in a 960-point window, y is 39 - 960 + 152 + 30 = -739, which is 182 in the
        // window, with the bottom edge at 152.
        tool->setPosition(X / 2 + side * a.width / 2,
                          kEditBarDrop - Y + kToolBottom + a.height / 2);
        tool->setTag(tag);
    };
    placeTool(areaButton_.get(), -1, kAreaToolTag);
    placeTool(lineButton_.get(), +1, kLineToolTag);
}

void PaintDressView::showToolLooks(bool line) {
    auto show = [](ze::MenuItemSprite* item, ze::Sprite* look) {
        // This runs at every touch that begins, through resetStatus(), so an item that already has
        // the right look is left alone.
        if (item && look && item->getNormalImage() != look)
            item->setNormalImage(look);
    };
    show(lineButton_.get(), line ? lineOn_.get() : lineOff_.get());
    // The area button gets the opposite look, so exactly one tool appears active.
    show(areaButton_.get(), line ? areaOff_.get() : areaOn_.get());
    palette_.showLooks(line);
}

void PaintDressView::linePaint() {
    showToolLooks(true);
}

void PaintDressView::areaPaint() {
    showToolLooks(false);
}

void PaintDressView::displayFinishBtn() {
    // A button already on show is not popped again, which would make it shrink and bounce at each
    // further call.
    if (!finishButton_ || finishButton_->isVisible())
        return;
    finishButton_->setVisible(true);
    // Starts at a tenth of its size so that the elastic action has something to grow from; it ends
    // at full scale.
    finishButton_->setScale(0.1f);
    finishButton_->runAction(
        ze::EaseElasticOut::create(ze::ScaleTo::create(kFinishPopTime, 1.0f), 1.0f));
}

void PaintDressView::undo(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::undo");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    // The history does the redrawing, so the brush may be left with an old stroke's colour and
    // tool; the next touch puts that right.
    command::sharedCommand()->undo();
}

void PaintDressView::redo(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::redo");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    command::sharedCommand()->redo();
}

void PaintDressView::clearColor(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::clearColor");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    // Cleared to full transparency, so the base picture shows through again. An earlier saved
    // painting drawn in by init() goes too, as it is part of the canvas.
    if (getCanvas())
        getCanvas()->clear(0, 0, 0, 0);
    cleared_ = true;
    command::sharedCommand()->clear();
    // A cleared dress counts as a result, so it can be saved as well.
    displayFinishBtn();
}

// The menu takes touches on its own, so it has to be switched together with the screen's touches
// and the back key. Each way out switches them off first, so that a second tap cannot start the
// exit again.
void PaintDressView::setInputEnabled(bool on) {
    if (menu_)
        menu_->setTouchEnabled(on);
    setTouchEnabled(on);
    setBackKeyEnabled(on);
}

void PaintDressView::finishPaint(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::finishPaint");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    setInputEnabled(false);
    globals* g = globals::sharedGlobals();
    ze::log("Global_SelectDressesIndex is: %d", g->selectDressesIndex);

    // The name depends only on the garment's key, so painting the same garment again replaces its
    // earlier picture.
    std::string name = garmentKey_ + "_big.png";
    std::string path = ze::FileUtils::shared().getWritablePath() + name;
    bool saved = saveFinishedPicture(name);
    if (!saved) {
        // Nothing changed: the player is told and may try again or leave.
        ze::log("wen jian bao cun shi bai!!!");
        ze::MessageBox::show("The painting could not be saved.", "Save failed");
        setInputEnabled(true);
        return;
    }

    // Recorded only once the file is written, so that the stored name does not point to a picture
    // that was never saved.
    g->paintedDress[character_][garmentId_] = name;
    g->save();
    GarmentRecord* dress = g->wornDress[character_][g->selectDressesIndex];
    if (ze::Sprite* painted = ze::Sprite::create(path); painted && dress) {
        float f = properties_->floatValue("scanf");
        // Written as a negated test so that a NaN falls back to 1 as well as zero and negative
        // values.
        if (!(f > 0))
            f = 1;
        painted->setScale(f);
        float h = painted->getContentSize().height;
        // Moves the anchor 110 scaled points above the picture's middle, so the picture hangs that
        // much lower on its position. With f = 0.5 and h = 641 the anchor is 0.5 + 110 / 320.5,
        // about 0.84. A height of zero keeps the middle and avoids the division.
        painted->setAnchorPoint({0.5f, h > 0 ? 0.5f + 110.0f / (f * h) : 0.5f});
        dress->setDress(painted);
    }
    // The history is shared and outlives this screen, so its strokes are dropped before another
    // garment is opened.
    command::sharedCommand()->clear();
    g->keepStripOffset = true;
    // Read back by init(), so the next garment opens with the same tool.
    g->paintMode = mode_;
    returnToDressUp();
}

// Flattens base picture, paint and line art into a fresh target and writes it under `name`. The
// screen's own sprites are borrowed for this and put back afterwards; the result is that of the
// file write, or false when no target can be made.
bool PaintDressView::saveFinishedPicture(const std::string& name) {
    ze::RenderTexture* target =
        ze::RenderTexture::create(static_cast<int>(kDressWidth), static_cast<int>(kDressHeight));
    if (!target)
        return false;
    // The file is read again the next time it is shown.
    ze::TextureCache::shared().removeTextureForKey(ze::FileUtils::shared().getWritablePath() +
                                                   name);
    ze::Renderer& renderer = *ze::Renderer::current();
    // Without a picture under it, the canvas is the first layer: copied in
    // inside GL, the line art drawn over it.
    ze::RenderTexture* canvas = getCanvas();
    // The copy is tried only without a base picture, since it fills the target's first layer. When
    // it fails, the canvas is drawn as a sprite in the loop instead.
    bool copied = !basePicture_ && canvas && target->copyFrom(*canvas);
    if (copied)
        target->begin();
    else
        target->beginWithClear(0, 0, 0, 0);
    for (ze::Sprite* s :
         {basePicture_.get(), canvas && !copied ? canvas->getSprite() : nullptr, lineArt_.get()}) {
        if (!s)
            continue;
        // On the screen these sprites are placed around the dress's centre in the window; in the
        // target they must be centred on the picture itself.
        s->setPosition(AreaMap::kCentre);
        s->visit(renderer, ze::AffineTransform::identity());
    }
    target->end();
    // The sprites still belong to the screen, which stays visible during the fade or when saving
    // fails, so their positions are restored. The canvas's sprite goes back to (0, 0) because it
    // is placed relative to the canvas node.
    if (basePicture_)
        basePicture_->setPosition(dressCentre_);
    if (lineArt_)
        lineArt_->setPosition(dressCentre_);
    if (getCanvas())
        getCanvas()->getSprite()->setPosition(0, 0);
    return target->saveToFile(name);
}

// Leaves without saving: the strokes go with the history, and the garment's recorded picture stays
// what it was. The tool is still remembered.
void PaintDressView::returnBtnClick(ze::Node* sender) {
    (void)sender;
    ze::log("PaintDressView::returnBtnClick");
    SoundManager::sharedSoundManager()->playEffect(kClickEffect);
    setInputEnabled(false);
    globals* g = globals::sharedGlobals();
    g->selectDressesIndex = -1;
    command::sharedCommand()->clear();
    g->keepStripOffset = true;
    g->paintMode = mode_;
    returnToDressUp();
}

void PaintDressView::onBackKey() {
    ze::log("PaintDressView::onBackKey");
    // Takes the same path as the button; the null sender does no harm because the handler ignores
    // it.
    returnBtnClick(nullptr);
}

void PaintDressView::returnToDressUp() {
    ze::Scene* next = ScreenDirectory::make(screens::kDressSelectViewScene);
    if (!next) {
        ze::log("PaintDressView: the dress-up scene cannot be built; staying");
        // Both callers have switched input off, so staying here without this line would leave a
        // screen that no longer answers.
        setInputEnabled(true);
        return;
    }
    ze::Director::instance().replaceScene(ze::TransitionFade::create(kFadeTime, next));
}

// ---- the palette ---------------------------------------------------------------------------

void PaintDressView::toolTouchBegin(const std::vector<ze::Touch*>& touches) {
    ze::log("brush touch begin");
    // The palette gets the raw window location, not the flipped view point used for painting. It
    // is told of the followed finger wherever that lands.
    if (!touches.empty())
        palette_.touchBegin(touches.front()->getLocation());
}

void PaintDressView::toolTouchMove(const std::vector<ze::Touch*>& touches) {
    ze::log("brush touch move");
    if (!touches.empty())
        palette_.touchMove(touches.front()->getLocation());
}

void PaintDressView::toolTouchEnd(const std::vector<ze::Touch*>& touches) {
    (void)touches;
    ze::log("brush touch end");
    palette_.touchEnd();
}

// ---- touches -------------------------------------------------------------------------------

ze::Vec2 PaintDressView::viewPoint(const ze::Touch* touch) const {
    ze::Vec2 p = touch->getLocation();
    // Touches count y from the bottom, the canvas from the top: in a 960-point window a touch at y
    // = 700 becomes 260.
    return {p.x, window_.height - p.y};
}

// Null when the batch does not hold the followed finger, which is how the handlers below ignore
// other fingers.
ze::Touch* PaintDressView::followedTouch(const std::vector<ze::Touch*>& touches) const {
    for (ze::Touch* t : touches)
        if (t->getId() == followedTouch_)
            return t;
    return nullptr;
}

void PaintDressView::onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    // One finger paints; others that land meanwhile are ignored, so that a
    // second finger neither ends nor steers the stroke in progress.
    if (touches.empty())
        return;
    // With a finger already followed, only that same finger can get through here; followFinger()
    // then treats it as a new start after a lost end.
    ze::Touch* touch = followedTouch_ == kNoTouch ? touches.front() : followedTouch(touches);
    if (touch)
        followFinger(TouchPhase::Began, *touch);
}

void PaintDressView::onTouchesMoved(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (ze::Touch* touch = followedTouch(touches))
        followFinger(TouchPhase::Moved, *touch);
}

void PaintDressView::onTouchesEnded(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (ze::Touch* touch = followedTouch(touches))
        followFinger(TouchPhase::Ended, *touch);
}

void PaintDressView::onTouchesCancelled(const std::vector<ze::Touch*>& touches, ze::Event* event) {
    (void)event;
    if (ze::Touch* touch = followedTouch(touches))
        followFinger(TouchPhase::Cancelled, *touch);
}

void PaintDressView::followFinger(TouchPhase phase, ze::Touch& touch) {
    ze::Vec2 p = viewPoint(&touch);
    switch (phase) {
    case TouchPhase::Began:
        // The followed finger begins again: its end never came. Its stroke
        // stays painted, so it is recorded.
        if (followedTouch_ != kNoTouch && !strokePoints_.empty())
            command::sharedCommand()->addNewLine();
        followedTouch_ = touch.getId();
        // This marks the stroke as not begun. If the touch starts outside the areas the list stays
        // empty, and the later phases then serve the palette only.
        strokePoints_.clear();
        // Must come before the area is picked and the first stamp drawn, since ready() can rebuild
        // the program and sends the colour and stamp size.
        resetStatus();
        toolTouchBegin({&touch});
        if (setDrawArea(p)) {
            // Painting something new makes undone strokes obsolete; a touch that picks no area
            // leaves them available for redo.
            command::sharedCommand()->redoClear();
            if (mode_ == kAreaMode)
                showFillBurst(p);
            strokePoints_.push_back(p);
            drawPointAtLocation(p);
            drawVisit();
        }
        // Kept even when nothing was painted; for a stroke it is where the first move starts to
        // lay stamps.
        previousPoint_ = p;
        return;
    case TouchPhase::Moved:
        toolTouchMove({&touch});
        // The area tool fills with its single large stamp, so moving adds nothing. The area chosen
        // at the start stays in force, so a line dragged over a border does not colour the
        // neighbour.
        if (mode_ != kLineMode || strokePoints_.empty())
            return;
        // Touches arrive with gaps between them, so the way from the last point is filled with
        // stamps. Each one is also recorded, which lets a replay repeat the line from the points
        // alone.
        for (ze::Vec2 s : strokeStamps(previousPoint_, p)) {
            strokePoints_.push_back(s);
            drawPointAtLocation(s);
            drawVisit();
        }
        previousPoint_ = p;
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // Released before the stroke is recorded, so that a later pause does not take it for one
        // still running. The lifting point itself adds no stamp.
        followedTouch_ = kNoTouch;
        // A cancelled touch never taps the palette.
        if (phase == TouchPhase::Ended)
            toolTouchEnd({&touch});
        else
            palette_.dropDrag();
        if (!strokePoints_.empty())
            command::sharedCommand()->addNewLine();
        return;
    }
}

void PaintDressView::showFillBurst(ze::Vec2 p) {
    if (ze::ParticleSystem* burst = ze::ParticleSystem::create(kFillParticles)) {
        burst->setAutoRemoveOnFinish(true);
        // Nodes count y from the bottom, so the view point is flipped back here.
        burst->setPosition(p.x, window_.height - p.y);
        addChild(burst, kParticleZ);
    }
    SoundManager::sharedSoundManager()->playEffect(kFillEffect);
}

// ---- state dump ---------------------------------------------------------------------------

ze::debug::Json PaintDressView::describeState() const {
    using ze::debug::Json;
    Json s = Json::object();
    s["mode"] = mode_;
    s["selectedSwatch"] = palette_.selectedIndex();
    Json colour = Json::object();
    ze::Color4F c = canvas_.colour();
    colour["r"] = c.r;
    colour["g"] = c.g;
    colour["b"] = c.b;
    colour["a"] = c.a;
    s["color"] = std::move(colour);
    s["maskSize"] = Json::array({canvas_.stampSize().width, canvas_.stampSize().height});
    s["strokePoints"] = static_cast<int>(strokePoints_.size());
    s["previousPoint"] = Json::array({previousPoint_.x, previousPoint_.y});
    s["area"] = canvas_.area();
    s["paletteX"] = palette_.layer() ? palette_.layer()->getPosition().x : 0.0f;
    ze::Vec2 begin = palette_.beginPoint();
    s["paletteBegin"] = Json::array({begin.x, begin.y});
    s["paletteSpeed"] = palette_.speed();
    s["finishVisible"] = finishButton_ && finishButton_->isVisible();
    s["cleared"] = cleared_;
    s["garmentKey"] = garmentKey_;
    s["garmentId"] = garmentId_;
    s["brush"] = canvas_.brush() != nullptr;
    s["areaMap"] = canvas_.areaMap().isLoaded();
    s["touch"] = isTouchEnabled();
    s["backKey"] = isBackKeyEnabled();
    s["menuTouch"] = menu_ && menu_->isTouchEnabled();
    Json highlighted = Json::array();
    for (const BrushColor* b : palette_.swatches())
        if (b->isHighlighted())
            highlighted.push_back(b->getIndex());
    s["highlighted"] = std::move(highlighted);
    // What the canvas holds: painted pixels and the areas they lie in.
    if (ze::RenderTexture* canvas = getCanvas()) {
        // Reads the whole canvas back and visits each pixel, so the cost of a dump grows with the
        // canvas and not with the number of strokes.
        ze::Image picture = canvas->newImage();
        int painted = 0;
        // One flag for each value a map byte can take, so the byte can index it without a check.
        bool inArea[256] = {};
        const std::vector<std::uint8_t>& areas = canvas_.areaMap().bytes();
        // Four bytes make a pixel and the fourth is its alpha. For 641 x 641 there are 1643524
        // bytes; the last pixel, 410880, has its alpha at 1643523, just inside the limit.
        for (std::size_t i = 0; i * 4 + 3 < picture.byteSize(); ++i) {
            if (picture.data()[i * 4 + 3] == 0)
                continue;
            ++painted;
            // With no area bytes loaded the pixels are still counted, but the list of areas stays
            // empty.
            if (i < areas.size())
                inArea[areas[i]] = true;
        }
        s["paintedPixels"] = painted;
        Json list = Json::array();
        // Walking the flags in order gives a sorted list without duplicates, so two dumps can be
        // compared directly.
        for (int a = 0; a < 256; ++a)
            if (inArea[a])
                list.push_back(a);
        s["paintedAreas"] = std::move(list);
    }
    return s;
}
