#pragma once
// The base of the four characters: a node assembled from part sprites that
// idles, reacts to garments and follows a dragged garment with its eyes.

#include <functional>
#include <string>

#include "characters/CharacterData.h"
#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace ze {
class FiniteTimeAction;
}

/// A character: one node holding a sprite per face or head part, the body,
/// underwear, base and shadow pictures, and the garments it wears.
///
/// The four subclasses (`girl`, `princess`, `boy`, `cat`) share one
/// procedure for every operation and differ only in their `CharacterData`.
/// The part and picture fields point at sprites the node owns as children;
/// a field the character does not use stays null. Garment sprites are owned
/// by their `Dress` records in the game state and outlive the character.
///
/// Animations swap the part sprites' frames; gaze following moves the eye
/// parts and turns the head parts and some garments. Both run together.
class character : public ze::Node {
public:
    // ---- the seven operations ------------------------------------------------

    /// Builds the sprites and puts back the garments the current character
    /// wears. Does nothing in the base class.
    virtual void createCharacter() {}
    /// Starts one idle cycle, never the same as the previous one. Does
    /// nothing in the base class.
    virtual void playStandbyAni() {}
    /// Looks toward `point` (the stage's coordinates) while a garment is
    /// dragged. Does nothing in the base class.
    virtual void moveDressAni(ze::Vec2 point) { (void)point; }
    /// Reacts to a garment of reaction kind `kind` ("actionindex") being put
    /// on. Does nothing in the base class.
    virtual void takeOnDressAni(int kind) { (void)kind; }
    /// A garment drag starts. Does nothing in the base class.
    virtual void startMoveDressAni() {}
    /// A garment drag ends: back to the rest pose. Does nothing in the base class.
    virtual void stopMoveDressAni() {}
    /// Sparkles over a rectangle of `size` centred on `point` (node
    /// coordinates) from "dressParticles.plist", with its sound.
    virtual void startParticles(ze::Vec2 point, ze::Size size);

    ~character() override;

    // ---- animations ------------------------------------------------------------

    /// The frame name of `part` in `expression` at frame `n` (from 1):
    /// "weixiao", "zui", 1 gives "weixiao_zui_0001.png".
    std::string aniTextureName(const std::string& expression, const std::string& part, int n) const;

    /// Idle cycle: blink, then disdain, with its voice.
    void standby1();
    /// Idle cycle: blink, then a smile, with its voice.
    void standby2();
    /// Idle cycle: blink, then a look left and right, with its voice.
    void standby3();
    /// Reaction: doubt.
    void doubt();
    /// Reaction: anger.
    void angry();
    /// Reaction: pulling a face.
    void psurprised();
    /// Reaction: surprise.
    void surprised();
    /// Reaction: pride.
    void proud();
    /// The voice of `standby1`.
    void playBuxieSound();
    /// The voice of `standby2`.
    void playWeixiaoSound();
    /// The voice of `standby3`.
    void playZuoyoukanSound();

    // ---- inspection ------------------------------------------------------------

    /// The class name: "girl", "princess", "boy" or "cat".
    const char* getClassName() const { return data_.className; }
    /// What the character shows now: "standby1" to "standby3" while an idle
    /// cycle runs, a reaction's name ("doubt", ...) while it runs, "still"
    /// after a reaction kind that chose nothing, "" before the first cycle.
    const std::string& getExpressionState() const { return expressionState_; }
    /// The sprite of a part or whole picture, or null when the character has
    /// none. Not owned by the caller.
    ze::Sprite* getPiece(CharacterPiece piece) const;
    /// The character's tables.
    const CharacterData& getData() const { return data_; }

    /// Shows or hides the underwear that a garment of `garmentMask` covers
    /// (slot 5 the first picture, slot 6 the second): hidden while it is
    /// worn, shown when it comes off.
    void showUnderwearUnder(int garmentMask, bool shown);

    // ---- part sprites (non-owning; children of this node) -----------------------

    ze::Sprite* bizi = nullptr;
    ze::Sprite* erduo_l = nullptr;
    ze::Sprite* erduo_r = nullptr;
    ze::Sprite* lian = nullptr;
    ze::Sprite* liuhai = nullptr;
    ze::Sprite* mei_l = nullptr;
    ze::Sprite* mei_r = nullptr;
    ze::Sprite* toufa = nullptr;
    ze::Sprite* yanbai_l = nullptr;
    ze::Sprite* yanbai_r = nullptr;
    ze::Sprite* yangaoguang_l = nullptr;
    ze::Sprite* yangaoguang_r = nullptr;
    ze::Sprite* yanpi_l = nullptr;
    ze::Sprite* yanpi_r = nullptr;
    ze::Sprite* yanzhu_l = nullptr;
    ze::Sprite* yanzhu_r = nullptr;
    ze::Sprite* zui = nullptr;
    ze::Sprite* hong_l = nullptr;
    ze::Sprite* hong_r = nullptr;
    ze::Sprite* toufahou = nullptr;
    ze::Sprite* huzi = nullptr;

    // ---- whole pictures (non-owning; children of this node) ---------------------

    ze::Sprite* bodySprite = nullptr;
    /// Hidden while a garment covers slot 5; null for characters without it.
    ze::Sprite* underwear1Sprite = nullptr;
    /// Hidden while a garment covers slot 6.
    ze::Sprite* underwear2Sprite = nullptr;
    ze::Sprite* baseSprite = nullptr;
    ze::Sprite* shadowSprite = nullptr;

    /// The last idle cycle chosen (0..2), -1 after `createCharacter`.
    int lastStandbyIndex = -1;
    /// The last reaction draw, -1 after `createCharacter`.
    int lastReactionIndex = -1;

protected:
    /// A character made of `data`, which must outlive it (static tables).
    explicit character(const CharacterData& data);

    // The shared procedures behind the subclasses' operations.

    /// `createCharacter`: atlases, sprites, worn garments, node position.
    void assemble();
    /// `playStandbyAni`: draws an idle cycle without immediate repeat and runs it.
    void chooseStandby();
    /// `takeOnDressAni`: stops every child's actions and runs the reaction
    /// the kind's rule chooses.
    void chooseReaction(int kind);
    /// `moveDressAni`: eyes and head toward `point`.
    void followDress(ze::Vec2 point);
    /// `stopMoveDressAni`: the rest pose.
    void restPose();

private:
    ze::Sprite*& pieceField(CharacterPiece piece);
    ze::FiniteTimeAction* expressionAction(CharacterExpression expression, CharacterPiece part);
    void runIdleCycle(const char* name, CharacterExpression main, void (character::*voice)());
    /// Runs `run` on every animated part the character has, in order; `last`
    /// is set for the last of them, which carries the call-backs.
    void eachAnimatedPart(const std::function<void(CharacterPiece, ze::Sprite&, bool last)>& run);
    void runReaction(const char* name, CharacterExpression expression);
    int drawWithoutRepeat(int modulus, int last) const;
    void putBackGarments();
    void dropUnknownGarment(int slot);
    void setTurn(ze::Sprite* sprite, GazeTurn turn, float r22, float r20, float r12);

    const CharacterData& data_;
    std::string expressionState_;
};
