#pragma once
// The painting screen: one worn garment coloured with a brush or a fill.

#include <string>
#include <vector>

#include "core/DoodleMode.h"
#include "core/Screen.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "paint/AreaMap.h"
#include "paint/DoodleInfo.h"
#include "paint/PaintCanvas.h"
#include "paint/PaletteStrip.h"

namespace ze {
struct Event;
class Dictionary;

class Menu;
class MenuItemSprite;
class Node;
class RenderTexture;
class Scene;
class Texture2D;
class Touch;
} // namespace ze

class BrushColor;

/// The screen on which the player colours the worn garment in slot
/// `globals::selectDressesIndex` of the current character.
///
/// The garment is shown large (base picture, paint canvas, line art) with the
/// palette along the bottom, the two tool buttons above it and the edit bar
/// (undo, redo, clear, back, finish) on top. Strokes are stamped into the
/// 641 x 641 canvas through the brush program, which lets paint only onto
/// pixels of the area the stroke started in; every stroke is recorded in the
/// history (`command`). Finish writes base, canvas and line art into
/// "<key>_big.png" in the writable directory and puts it on the character;
/// back discards the visit.
///
/// Stroke points are kept in view coordinates: design points with the origin
/// at the top left, y down. The dress picture's top-left corner lies at
/// (X/2 - 320.5, Y/2 - 80 - 320.5) there, (63.5, 111.5) for 768 x 1024.
///
/// One screen exists at a time (`sharedPaintDressView()`).
class PaintDressView : public ze::Layer, public Screen {
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

public:
    /// Dress picture size, points and pixels.
    static constexpr float kDressWidth = AreaMap::kWidth;
    static constexpr float kDressHeight = AreaMap::kHeight;
    /// Brush stamp sizes: the line brush's tip, and the fill's stamp, three
    /// times the dress so that it covers all of it from anywhere on it.
    static constexpr float kLineMask = 60;
    static constexpr float kAreaMask = 3 * AreaMap::kWidth;

    /// A new scene holding a new screen. Autoreleased.
    static ze::Scene* scene();
    /// A new screen; null when initialisation fails. Autoreleased.
    static PaintDressView* create();
    /// The live screen; null, with the trace line "sharedPaintDressView
    /// error!", when there is none.
    static PaintDressView* sharedPaintDressView();
    /// True while a screen exists.
    static bool isRun();

    bool init() override;

    // ---- the painting core ---------------------------------------------------

    /// Readies the brush for drawing: the area map and its texture, the brush
    /// program and its uniforms, the texture units. What it builds is kept
    /// while the garment and the graphics context stay the same (building the
    /// program costs a frozen frame at its first draw); `pausePaintDress` and
    /// `resumePaintDress` force a rebuild, and a brush released by a pause is
    /// made again here.
    void initGLContex();
    /// Sets the stamp size for `mode`, switches the mode display, then
    /// readies the brush.
    void setDoodleMode(DoodleMode mode);
    /// Tool buttons: the switch sound, then that tool.
    void beginLineMode(ze::Node* sender);
    void beginAreaMode(ze::Node* sender);
    /// Paint colour = palette entry `index`, alpha 1; readies the brush.
    void setPaintColor(int index);
    /// Colour of the selected swatch and the current mode again (after a
    /// replay changed them).
    void resetStatus();
    /// Picks the area under `p` (view coordinates): true and sets "u_area"
    /// when `p` lies in one; false (and "u_area" unchanged) otherwise, and
    /// always false when the area map was refused.
    bool setDrawArea(ze::Vec2 p);
    /// Places the brush sprite and sets "u_offset" for one stamp at `p`
    /// (view coordinates). Draws nothing.
    void drawPointAtLocation(ze::Vec2 p);
    /// Draws the brush sprite once into the canvas.
    void drawVisit();
    /// Replays one recorded stroke into the target the caller has begun.
    /// Leaves colour, mode and mode display at the stroke's values.
    void reDrawPointAtLocation(int colour, DoodleMode mode, std::vector<ze::Vec2> points);
    /// The graphics context is going: drops the garment texture from the
    /// cache and releases the brush sprite.
    void pausePaintDress();
    /// The graphics context was made again: reloads the garment texture,
    /// makes a new brush sprite and rebuilds the brush.
    void resumePaintDress();

    // ---- the screen -------------------------------------------------------------

    void createBackGround();
    void createColorToolMenu();
    void createCommandMenu();
    /// Mode display: the tool buttons as a radio pair, every swatch's look.
    void linePaint();
    void areaPaint();
    /// Shows the finish button with a pop-in, once.
    void displayFinishBtn();
    void undo(ze::Node* sender);
    void redo(ze::Node* sender);
    void clearColor(ze::Node* sender);
    /// Composes and saves the painted garment, then returns to dressing. A
    /// failed save keeps the screen as it was, usable, with every stroke.
    void finishPaint(ze::Node* sender);
    /// Composes base picture, canvas and line art, each centred, into a
    /// 641 x 641 picture saved as `name` in the writable directory (the
    /// cached texture of that file is dropped first). False when the target
    /// cannot be made or the file not written.
    bool saveFinishedPicture(const std::string& name);
    /// Back without saving.
    void returnBtnClick(ze::Node* sender);
    void onBackKey() override;

    // ---- the palette --------------------------------------------------------------

    void toolTouchBegin(const std::vector<ze::Touch*>& touches);
    void toolTouchMove(const std::vector<ze::Touch*>& touches);
    void toolTouchEnd(const std::vector<ze::Touch*>& touches);

    // ---- touches ----------------------------------------------------------------

    void onTouchesBegan(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    void onTouchesMoved(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    void onTouchesEnded(const std::vector<ze::Touch*>& touches, ze::Event* event) override;
    /// A cancelled touch keeps what it painted as a recorded stroke, so the
    /// canvas and the history agree; it never taps the palette. Only the
    /// first finger down is followed until it lifts.
    void onTouchesCancelled(const std::vector<ze::Touch*>& touches, ze::Event* event) override;

    // ---- what the history reads ---------------------------------------------------

    ze::RenderTexture* getCanvas() const { return canvas_.canvas(); }
    const std::vector<ze::Vec2>& getStrokePoints() const { return strokePoints_; }
    DoodleMode getMode() const { return mode_; }
    int getSelectedSwatch() const { return palette_.selectedIndex(); }
    bool isCleared() const { return cleared_; }
    /// Draws the garment's saved painting, if any, into the begun target at
    /// its centre. A file that cannot be read draws nothing (a trace line).
    void drawPaintedPicture();
    /// The brush sprite (null while paused). Not owned by the caller.
    ze::Sprite* getBrush() const { return canvas_.brush(); }
    /// The current value of "u_area".
    int getArea() const { return canvas_.area(); }

    /// The state dump's "screens.PaintDressView".
    ze::debug::Json describeState() const;

protected:
    PaintDressView() = default;
    /// Going to the background: `pausePaintDress`.
    void screenEnteredBackground() override { pausePaintDress(); }
    /// A re-created surface: `resumePaintDress`.
    void screenSurfaceRecreated() override { resumePaintDress(); }

    ~PaintDressView() override;

private:
    /// The phases of the painting finger's touch.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    /// The painting finger `touch` in `phase`: a stroke starts in the area
    /// under it (or a fill), follows it, and is recorded when it lifts or is
    /// cancelled; the palette strip follows the same finger.
    void followFinger(TouchPhase phase, ze::Touch& touch);
    /// The fill's particle burst at `p` (view coordinates) and its sound.
    void showFillBurst(ze::Vec2 p);
    /// The touch of `touches` that paints, or null.
    ze::Touch* followedTouch(const std::vector<ze::Touch*>& touches) const;
    /// View coordinates of a touch.
    ze::Vec2 viewPoint(const ze::Touch* touch) const;
    /// Turns the touches and back key of the screen and its menu on or off.
    void setInputEnabled(bool on);
    /// Leaves for a new dress-up scene through a fade.
    void returnToDressUp();
    /// The tool buttons as a radio pair and every swatch's look.
    void showToolLooks(bool line);
    /// Places the edit bar's buttons, back and finish by the finish
    /// picture's `finishSize`, and the two tool buttons above the palette.
    void placeCommandButtons(ze::MenuItemSprite* undoButton, ze::MenuItemSprite* redoButton,
                             ze::MenuItemSprite* clearButton, ze::MenuItemSprite* backButton,
                             ze::Size finishSize);

    // Painting geometry.
    ze::Size window_;
    ze::Vec2 dressCentre_; // window coordinates
    ze::Vec2 origin_;      // view coordinates of the dress picture's top left

    // The garment.
    int character_ = 0;
    int garmentId_ = -1;
    std::string garmentKey_;
    ze::Dictionary* properties_ = nullptr; // owned by the game state
    DoodleInfo info_;

    // The painting core.
    PaintCanvas canvas_;
    DoodleMode mode_ = kLineMode;
    std::vector<ze::Vec2> strokePoints_;
    ze::Vec2 previousPoint_;
    static constexpr int kNoTouch = -1;
    int followedTouch_ = kNoTouch; // id of the finger that paints

    // The screen.
    ze::RefPtr<ze::Sprite> basePicture_;
    ze::RefPtr<ze::Sprite> lineArt_;
    ze::RefPtr<ze::Menu> menu_;
    ze::RefPtr<ze::MenuItemSprite> finishButton_;
    ze::RefPtr<ze::MenuItemSprite> areaButton_;
    ze::RefPtr<ze::MenuItemSprite> lineButton_;
    ze::RefPtr<ze::Sprite> areaOn_, areaOff_, lineOn_, lineOff_;
    bool cleared_ = false;

    // The palette.
    PaletteStrip palette_;
};
