#pragma once
// The dress-up scene: stage, tool strip, touch layer and the photo buttons.

#include <string>
#include <vector>

#include "bridge/JavaAnswers.h"
#include "core/WornGarments.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/debug/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "photo/PhotoStage.h"

namespace ze {
class Dictionary;
struct Event;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class RenderTexture;
class Touch;
} // namespace ze

class Dress;
class DressBackground;
class DressExtras;
class DressLayer;
class DressSelectViewControl;
class cameragraph;
class character;
class imagereview;
class photograph;

/// The dress-up scene's status: which of its parts take touches. The numbers
/// are the ones `getStatus`, `updateStatus` and the state dump use.
enum class StageStatus : int {
    /// Dressing: buttons and touch layer on.
    Dressing = 0,
    /// A photo screen is open, or the gallery was asked: both off.
    Posing = 1,
    /// The review of a stage photo is open: both off.
    Reviewing = 2,
    /// A garment is being dragged: the buttons off.
    Dragging = 3,
};

/// The scene in which the player dresses the chosen character.
///
/// Owns the stage (`DressBackground`, behind everything), the tool strip
/// (`DressLayer`), the button menu and the transparent touch layer
/// (`DressSelectViewControl`) through which single touches reach drag and
/// drop. Its status decides which parts take touches:
///
/// | status | meaning                                   | buttons | touch layer |
/// |--------|-------------------------------------------|---------|-------------|
/// | 0      | idle: dressing                            | on      | on          |
/// | 1      | a photo screen is open / gallery asked    | off     | off         |
/// | 2      | the review of a stage photo is open       | off     | off         |
/// | 3      | a garment is being dragged                | off     | unchanged   |
///
/// One scene exists at a time; `sharedDressSelectViewScene()` reaches it.
class DressSelectViewScene : public ze::Scene, public PhotoStage, public JavaAnswers {
public:
    /// A new scene for `globals::currentCharacter`, which becomes the shared
    /// one. Autoreleased; null when initialisation fails.
    static DressSelectViewScene* create();
    /// The existing scene; when none exists logs
    /// "sharedDressSelectViewScene error!" and creates one. Never null. Not
    /// retained for the caller.
    static DressSelectViewScene* sharedDressSelectViewScene();
    /// True while a scene exists.
    static bool isRun();

    /// Stores the status and switches touch handling: 0 menu and touch layer
    /// on; 1 and 2 both off; 3 the menu off; other values only stored.
    void updateStatus(int status);
    /// `updateStatus` by name.
    void updateStatus(StageStatus status) { updateStatus(static_cast<int>(status)); }
    /// The current status (see the class comment).
    int getStatus() const override { return static_cast<int>(status_); }
    /// Switches the touch layer's touches and back key and the menu's touches
    /// together.
    void setTouchEnabled(bool on);

    /// The stage's character. Not owned by the caller.
    character* getCharacter() const;
    /// The stage, so that the photo screens can put the character back on it.
    /// Not owned by the caller.
    DressBackground* getStage() const { return stage_.get(); }
    /// The tool strip. Not owned by the caller.
    DressLayer* getToolLayer() const { return toolLayer_.get(); }
    /// The touch layer. Not owned by the caller.
    DressSelectViewControl* getControl() const { return control_.get(); }
    /// The button menu. Not owned by the caller.
    ze::Menu* getMenu() const { return menu_.get(); }
    /// Starts the character's idle chain (`playStandbyAni`).
    void startStandByAni();
    /// Lends the character to a photo screen's `holder` (see `PhotoStage`).
    ze::Vec2 lendCharacter(ze::Node* holder) override;
    /// Takes the character back from a photo screen (see `PhotoStage`).
    void takeCharacterBack(ze::Vec2 saved) override;

    // ---- menu callbacks ---------------------------------------------------

    /// Stage photo: renders backdrop and character into a picture for review.
    void photoWithBackground(ze::Ref* sender);
    /// Gallery photo: asks the Java side to open the device gallery (status 1
    /// until it answers); back to status 0 when the call does not reach it.
    void photographs(ze::Ref* sender);
    /// Camera photo: hides the dress-up parts and opens the camera screen.
    void photoWithCamera(ze::Ref* sender);
    /// Back button: saves the game state and returns to character selection.
    void backButtonClick(ze::Ref* sender);

    // ---- photo screens and the Java side ------------------------------------

    /// Opens the backdrop photo screen over the stored gallery picture;
    /// status 1. Called when the gallery returned a picture.
    void createPhotographLayer() override;
    /// The gallery picker was cancelled: status 0.
    void returnFrameGallery() override;
    /// Opens the photo review of `sprite`; status 2.
    void createPhotoLayer(ze::Sprite* sprite) override;
    /// The review closed: back to the photo screen still open (status 1), or
    /// to dressing with the character at its home position (status 0).
    void closePhotoView() override;
    /// The backdrop photo screen was left; the character is back on the stage.
    void closePhotoGraphView() override;
    /// The camera photo screen was left; the character is back on the stage.
    void closeCameraGraphView() override;
    /// Forwarded to the open photo review.
    void ShareContentSucceeded() override;
    /// Forwarded to the open photo review.
    void ShareContentFailed() override;
    /// Forwarded to the open photo review.
    void ShareContentCancelled() override;

    /// Stores the picture chosen in the device gallery (retained), or clears
    /// it with null. Read by the backdrop photo screen.
    void setGalleryPicture(ze::Sprite* sprite) override;
    /// The picture chosen in the device gallery, or null. Not owned by the caller.
    ze::Sprite* getGalleryPicture() const override { return galleryPicture_.get(); }
    /// True while the camera photo screen is open.
    bool isCameraGraphOpen() const { return cameraGraph_ != nullptr; }
    /// The open camera photo screen, or null. Not owned by the caller.
    cameragraph* getCameraGraph() const { return cameraGraph_.get(); }
    /// The open photo review, or null. Not owned by the caller.
    imagereview* getPhotoView() const { return photoView_.get(); }
    /// True while the gallery was asked and has not answered (status 1): the
    /// only time its answer is taken.
    bool isWaitingForGallery() const override {
        return status_ == StageStatus::Posing && galleryAsked_;
    }

    /// The back key, delivered through the touch layer: in status 1 and 2
    /// only the click; otherwise back to character selection without saving.
    void pressKeyBack();

    // ---- touch routing (from the touch layer) -------------------------------

    /// A single touch began; true claims it.
    bool touchBegin(ze::Touch* touch, ze::Event* event);
    void touchMove(ze::Touch* touch, ze::Event* event);
    void touchEnd(ze::Touch* touch, ze::Event* event);
    void touchCancelled(ze::Touch* touch, ze::Event* event);

    // ---- drag operations ----------------------------------------------------

    /// A garment pulled out of the strip at `point` (design points).
    void startMoveIcon(int garmentId, ze::Vec2 point);
    /// A worn garment pulled off the character at `point`; the stage has
    /// already taken it out of its slots.
    void startMoveDress(int garmentId, ze::Vec2 point);
    /// The finger moved to `point` during a drag.
    void moveingDress(ze::Vec2 point);
    /// The finger lifted at `point` during a drag of `garmentId`.
    void moveEnd(int garmentId, ze::Vec2 point);
    /// Flies `picture` back into the strip cell of `garmentId`.
    void takeOffDress(ze::Sprite* picture, int garmentId);
    /// End of the flight into the strip.
    void displayDressIcon();
    /// End of the flight onto the character.
    void addDressToCharacter();
    /// Puts `picture` of garment `garmentId` on the character, displacing
    /// every garment that holds one of its slots.
    void takeOnDress(ze::Sprite* picture, int garmentId);
    /// Takes worn `record` off the current character: it fades out as a
    /// displaced garment does and its icon returns to the strip.
    void takeOffWorn(GarmentRecord* record);
    /// The surprise outfit and the looks. Not owned by the caller.
    DressExtras* getExtras() const { return extras_.get(); }
    /// End of a displaced garment's fade: `node` is its picture.
    void dressDisappearAni(ze::Node* node);

    /// Touch on the strip: true when the current touch began on it.
    bool isStripTouch() const { return stripTouch_; }
    /// The garment id of the current or last drag (set when a drag starts and
    /// when it is dropped).
    int getDraggedDressId() const { return draggedDressId_; }
    /// Number of displaced garments still fading out.
    std::size_t getDisplacedCount() const { return displacedDresses_.size(); }
    /// The last stage photo's render target, or null. Not owned by the caller.
    ze::RenderTexture* getStagePhoto() const { return stagePhoto_.get(); }
    /// The paint hint shown, or null. Not owned by the caller.
    ze::Sprite* getPaintHint() const { return paintHint_.get(); }

    /// Leaving the running scene, however it is replaced: a garment in the
    /// middle of a drag is settled first (see `settleDraggedDress`).
    void onExit() override;
    /// Settles a garment in the middle of a drag before the scene is left or
    /// the game state saved: a garment flying onto the character is put on,
    /// any other goes back into the strip, so that none is lost. Nothing
    /// happens when no garment is dragged.
    void settleDraggedDress() override;

    ~DressSelectViewScene() override;

private:
    DressSelectViewScene() = default;
    bool init() override;
    void createMenu();
    /// The state dump's "screens.DressSelectViewScene" object.
    ze::debug::Json describeState() const;
    /// The dragged picture of `garmentId` by the garment picture rule; an
    /// empty sprite (and `pictureMissing_`) when the picture does not load.
    ze::Sprite* buildDraggedPicture(int garmentId);
    /// Shows the animated paint hint centred on `point`, replacing any other.
    void showPaintHint(ze::Vec2 point);
    /// Shows or hides the strip, the touch layer and the menu.
    void showDressingParts(bool visible);

    /// Flies the dropped `picture` to where the garment of `entry` sits on
    /// the character; `addDressToCharacter` puts it on when it lands.
    void flyOntoCharacter(ze::Sprite* picture, ze::Dictionary& entry);
    /// What putting a garment on came to.
    enum class Wearing { NotWorn, Worn, Displacing };
    /// The steps of `takeOnDress`: the dropped picture joins `wearer` where
    /// it lies, with the take sound and the character's reaction.
    void attachToWearer(character& wearer, ze::Sprite* picture, int garmentId,
                        ze::Dictionary& entry);
    /// A new record of the garment takes the slots of `mask` in character
    /// `c`'s table; each garment it displaces fades out. A mask without slots
    /// puts nothing on and gives the garment back to the strip.
    Wearing wearRecord(int c, ze::Sprite* picture, int garmentId, int mask);
    /// A garment pushed off its slots: its underwear shows again, its icon
    /// returns to the strip, and its picture fades out holding the record.
    void fadeOutDisplaced(OwnedDress held);
    /// Fades a displaced garment's `picture` out; its record goes at the end.
    void fadeOut(ze::Sprite& picture);

    /// Where the dragged picture is flying.
    enum class Flight { None, ToStrip, ToCharacter };
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);

    ze::RefPtr<DressLayer> toolLayer_;
    ze::RefPtr<DressBackground> stage_;
    ze::RefPtr<DressSelectViewControl> control_;
    ze::RefPtr<DressExtras> extras_;
    /// The open photo review and photo screens, or null.
    ze::RefPtr<imagereview> photoView_;
    ze::RefPtr<photograph> photoGraph_;
    ze::RefPtr<cameragraph> cameraGraph_;
    ze::RefPtr<ze::Menu> menu_;
    ze::RefPtr<ze::Sprite> galleryPicture_;
    /// Any number `updateStatus` was given; the four named ones act.
    StageStatus status_ = StageStatus::Dressing;
    ze::RefPtr<ze::MenuItemSprite> backButton_;
    ze::RefPtr<ze::MenuItemSprite> photoButton_;
    ze::RefPtr<ze::MenuItemSprite> galleryButton_;
    ze::RefPtr<ze::MenuItemSprite> cameraButton_;
    bool stripTouch_ = false;
    int draggedDressId_ = -1;
    ze::Vec2 characterHome_;
    /// Displaced garments fading out; each record is destroyed when its fade ends.
    std::vector<OwnedDress> displacedDresses_;
    ze::RefPtr<ze::Sprite> paintHint_;
    /// The stage photo's render target, kept so its sprite stays valid.
    ze::RefPtr<ze::RenderTexture> stagePhoto_;
    Flight flight_ = Flight::None;
    /// The end point of the current flight, scene coordinates.
    ze::Vec2 flightTarget_;
    /// The dragged garment's picture did not load.
    bool pictureMissing_ = false;
    /// The gallery was asked and its answer has not come yet.
    bool galleryAsked_ = false;
};
