/*
 * Builds a character out of layered sprites and gives it three behaviours: idle cycles, reactions
 * to a garment, and a gaze that follows a drag. assemble must run first, since it makes the
 * sprites the rest works on. An idle cycle or reaction puts one action on each animated part, and
 * the last part's sequence ends by calling playStandbyAni, so the idling renews itself until
 * chooseReaction stops it. The gaze sets positions and rotations directly, outside those actions.
 * Worn garments are read from the wornDress table in globals, under currentCharacter.
 */
#include "characters/character.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/GarmentRecord.h"
#include "core/SoundManager.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/ParticleSystem.h"

namespace {

constexpr float kFrameDelay = 0.1f;
constexpr const char* kCharacterStateKey = "screens.character";

} // namespace

// The provider captures this, so the destructor has to unregister it. It is registered before
// assemble has made the sprites, hence the null checks; the values are read when the provider
// runs, not stored here.
character::character(const CharacterData& data) : data_(data) {
    ze::debug::StateRegistry::shared().registerProvider(
        kCharacterStateKey,
        [this] {
            ze::debug::Json j = ze::debug::Json::object();
            j["class"] = data_.className;
            j["lastStandbyIndex"] = lastStandbyIndex;
            j["lastReactionIndex"] = lastReactionIndex;
            j["expression"] = expressionState_;
            j["pupilOffset"] =
                ze::debug::pointJson(yanzhu_l ? yanzhu_l->getPosition() : ze::Vec2());
            j["headTurn"] = bizi ? bizi->getRotation() : 0.0f;
            j["position"] = ze::debug::pointJson(getPosition());
            j["underwear1Visible"] = underwear1Sprite && underwear1Sprite->isVisible();
            j["underwear2Visible"] = underwear2Sprite && underwear2Sprite->isVisible();
            // Garment sprites carry their garment id as tag; parts and pictures -1.
            ze::debug::Json garments = ze::debug::Json::array();
            for (ze::Node* child : getChildren())
                if (child->getTag() >= 0)
                    garments.push_back(child->getTag());
            j["garments"] = std::move(garments);
            return j;
        },
        this);
}

character::~character() {
    ze::debug::StateRegistry::shared().unregisterProvider(kCharacterStateKey, this);
}

// Returns a reference so that assemble can store a new sprite through it. The enum value is used
// as the index without a check; getPiece adds the range check.
ze::Sprite*& character::pieceField(CharacterPiece piece) {
    // The fields in the order of CharacterPiece.
    static constexpr ze::Sprite* character::*kFields[] = {
        &character::bizi,
        &character::erduo_l,
        &character::erduo_r,
        &character::lian,
        &character::liuhai,
        &character::mei_l,
        &character::mei_r,
        &character::toufa,
        &character::yanbai_l,
        &character::yanbai_r,
        &character::yangaoguang_l,
        &character::yangaoguang_r,
        &character::yanpi_l,
        &character::yanpi_r,
        &character::yanzhu_l,
        &character::yanzhu_r,
        &character::zui,
        &character::hong_l,
        &character::hong_r,
        &character::toufahou,
        &character::huzi,
        &character::shadowSprite,
        &character::bodySprite,
        &character::baseSprite,
        &character::underwear1Sprite,
        &character::underwear2Sprite,
    };
    // Catches a missing or surplus entry at compile time, but not two entries in the wrong order.
    static_assert(std::size(kFields) == kUnderwear2Picture + 1);
    return this->*kFields[piece];
}

ze::Sprite* character::getPiece(CharacterPiece piece) const {
    if (piece < 0 || piece > kUnderwear2Picture)
        return nullptr;
    // pieceField is not const because it hands out a writable reference. Here the pointer is just
    // read, so the cast modifies nothing.
    return const_cast<character*>(this)->pieceField(piece);
}

std::string character::aniTextureName(const std::string& expression, const std::string& part,
                                      int n) const {
    char number[16];
    // Pads the frame number to four digits: expression "a", part "b" and n = 7 give
    // "a_b_0007.png". The result has to equal a frame name in the atlases.
    std::snprintf(number, sizeof number, "%04d", n);
    return expression + "_" + part + "_" + number + ".png";
}

// ---- assembly -----------------------------------------------------------------

void character::assemble() {
    // The order of the steps matters: the atlases must be cached before sprites are made from
    // frame names, and the underwear sprites must exist before putBackGarments can hide them.
    globals* g = globals::sharedGlobals();
    // 1. The expression atlases.
    for (const char* atlas : data_.atlasFiles)
        if (atlas)
            ze::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas);
    // 2. No idle cycle or reaction chosen yet.
    lastStandbyIndex = -1;
    lastReactionIndex = -1;
    // 3. Part sprites, in the order of the part table, from frame 1 of the
    // initial expression. The parts a character creates are those it draws.
    const char* initial = expressionNames[data_.initialExpression];
    for (int p = 0; p < kPartCount; ++p) {
        auto piece = static_cast<CharacterPiece>(p);
        // A part outside drawingOrder gets no sprite here, which is why later steps test the
        // pieces for null.
        if (std::find(data_.drawingOrder.begin(), data_.drawingOrder.end(), piece) ==
            data_.drawingOrder.end())
            continue;
        pieceField(piece) =
            ze::Sprite::createWithSpriteFrameName(aniTextureName(initial, partNames[p], 1));
    }
    // 4. The whole pictures.
    bodySprite = ze::Sprite::create(bodyPictures[tableIndex(g->currentCharacter)]);
    underwear1Sprite =
        data_.underwear1Picture ? ze::Sprite::create(data_.underwear1Picture) : nullptr;
    underwear2Sprite =
        data_.underwear2Picture ? ze::Sprite::create(data_.underwear2Picture) : nullptr;
    baseSprite = ze::Sprite::create(data_.basePicture);
    shadowSprite = ze::Sprite::create(data_.shadowPicture);
    // 5. The base picture's registration point lies 110 points above its centre.
    if (baseSprite) {
        // With a height of 440 the anchor's y is 110 / 440 + 0.5 = 0.75, which is 330 points up,
        // 110 above the middle at 220. The turns in followDress then pivot on that point. A height
        // of 0 is left out because of the division.
        float h = baseSprite->getContentSize().height;
        if (h > 0)
            baseSprite->setAnchorPoint({0.5f, 110.0f / h + 0.5f});
    }
    // 6. The whole pictures at their places.
    if (bodySprite)
        bodySprite->setPosition(data_.bodyPosition);
    if (underwear1Sprite)
        underwear1Sprite->setPosition(data_.underwear1Position);
    if (underwear2Sprite)
        underwear2Sprite->setPosition(data_.underwear2Position);
    if (shadowSprite)
        shadowSprite->setPosition(data_.shadowPosition);
    // 7. Back to front, all at z-order 0.
    for (CharacterPiece piece : data_.drawingOrder)
        if (ze::Sprite* sprite = pieceField(piece))
            addChild(sprite);
    // 8. The garments the character wears.
    putBackGarments();
    // 9. The head origin in the 768 x 1024 design.
    float h = ze::Director::instance().getWinSize().height;
    // In a window 1024 points high, y is 1024 - 247 - 62 + 110 = 825. followDress measures a drag
    // from this position.
    setPosition(data_.nodeX, h - 247 - 62 + 110);
}

void character::putBackGarments() {
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    // An index outside the table shows no garments, while the body picture above falls back to the
    // girl's through tableIndex.
    if (c < 0 || c >= kCharacterCount)
        return;
    for (int i = 0; i < kSlotCount; ++i) {
        GarmentRecord* d = g->wornDress[c][i];
        if (!d)
            continue;
        ze::Sprite* s = d->getDress();
        ze::Dictionary* e = g->dressDictionary(d->getId());
        if (!s || !e) {
            dropUnknownGarment(i);
            continue;
        }
        // A garment on several slots is attached at the first of them only.
        if (s->getParent())
            continue;
        int id = d->getId();
        // A garment without a "pos" entry is placed at 0, 0.
        ze::Dictionary* pos = e->dictionaryForKey("pos");
        int x = pos ? pos->intValue("x") : 0;
        int y = pos ? pos->intValue("y") : 0;
        int mask = e->intValue("mask");
        // The id becomes the tag that the state dump collects. The parts lie at z-order 0, so a
        // positive layerIndex puts the garment in front of them and a negative one behind.
        addChild(s, e->intValue("layerIndex"), id);
        s->setPosition(static_cast<float>(x), static_cast<float>(y));
        // A character left in the middle of a drag may have left it turned.
        s->setRotation(0);
        showUnderwearUnder(mask, false);
        // The sparkles mark the garment attached at the selected slot, centred 110 points below
        // its position.
        if (i == g->selectDressesIndex)
            startParticles({static_cast<float>(x), static_cast<float>(y - 110)},
                           {static_cast<float>(e->intValue("width")),
                            static_cast<float>(e->intValue("height"))});
    }
}

void character::dropUnknownGarment(int slot) {
    // A stored garment the property list no longer has (or whose picture is
    // gone) cannot be shown or touched: take it off, and give its icon back
    // to the strip so that nothing is lost.
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    GarmentRecord* d = g->wornDress[c][slot];
    int id = d->getId();
    ze::log("character: garment %d of character %d cannot be shown (not in the property list or "
            "no picture); it is taken off",
            id, c);
    // The id was read before the record is given up. dropped holds what vacate returns until the
    // end of this function, so d is not used after that.
    OwnedDress dropped = WornGarments(*g, c).vacate(d);
    if (id >= 0 && id < kMaxDresses)
        g->iconDisplay[c][id] = true;
}

// Touches just the pieces whose bit is set in garmentMask. A garment with neither bit leaves both
// as they were, so the calls for several garments add up.
void character::showUnderwearUnder(int garmentMask, bool shown) {
    if ((garmentMask & kUnderwear1Bit) && underwear1Sprite)
        underwear1Sprite->setVisible(shown);
    if ((garmentMask & kUnderwear2Bit) && underwear2Sprite)
        underwear2Sprite->setVisible(shown);
}

void character::startParticles(ze::Vec2 point, ze::Size size) {
    // The sparkle sound plays even when the particle file cannot be read.
    ze::ParticleSystem* particles = ze::ParticleSystem::create("dressParticles.plist");
    if (particles) {
        // The variance reaches to both sides of the emitter's position, so half the garment's size
        // spreads the sparkles over all of it: 200 x 100 gives 100 and 50.
        particles->setPosVar({size.width * 0.5f, size.height * 0.5f});
        addChild(particles, 255);
        particles->setPosition(point);
    }
    SoundManager::sharedSoundManager()->playEffect("gfx/sound/particleEffects.mp3");
}

// ---- idle cycles and reactions --------------------------------------------------

ze::FiniteTimeAction* character::expressionAction(CharacterExpression expression,
                                                  CharacterPiece part) {
    // The count belongs to the expression and not to the part, so the actions of all parts are
    // planned for the same length and stay in step. With n = 12 that is 1.2 s.
    int n = data_.frameCounts[expression];
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        names.push_back(aniTextureName(expressionNames[expression], partNames[part], i));
    ze::Animation* animation =
        globals::sharedGlobals()->animationWithFrameNameAlias(names, true, n);
    // The chain's callbacks ride on these actions, so the expression lasts
    // its full 0.1 s x N even when frames are missing from the atlas: the
    // frames found play at their pace and the part then holds its picture.
    // Without a single frame the part keeps its picture for the same time.
    const float duration = kFrameDelay * static_cast<float>(n);
    if (!animation || animation->getFrames().empty())
        return ze::DelayTime::create(duration);
    animation->setDelayPerUnit(kFrameDelay);
    ze::Animate* animate = ze::Animate::create(animation);
    if (static_cast<int>(animation->getFrames().size()) >= n)
        return animate;
    // A spawn lasts as long as its longest member. With 8 of 10 frames found, the pictures take
    // 0.8 s and the delay carries the action on to 1.0 s.
    return ze::Spawn::create({animate, ze::DelayTime::create(duration)});
}

// One cycle is a wait, the blink, a second wait, the main expression and a short rest. With 3
// blink frames and 10 main frames it lasts 1 + 0.3 + 1 + 1 + 0.5 = 3.8 s. name goes into the state
// dump; voice is a member pointer because the call comes later, from inside the sequence.
void character::runIdleCycle(const char* name, CharacterExpression main,
                             void (character::*voice)()) {
    expressionState_ = name;
    eachAnimatedPart([&](CharacterPiece part, ze::Sprite& sprite, bool last) {
        ze::FiniteTimeAction* blink = expressionAction(kZhayan, part);
        ze::FiniteTimeAction* expression = expressionAction(main, part);
        if (!last) {
            sprite.runAction(ze::Sequence::create({ze::DelayTime::create(1.0f), blink,
                                                   ze::DelayTime::create(1.0f), expression,
                                                   ze::DelayTime::create(0.5f)}));
        } else {
            // Keeps the timing of the other parts and adds two instant call-backs: the voice as
            // the main expression begins, and playStandbyAni at the end to choose the next cycle.
            // On every part they would start one new cycle per part.
            sprite.runAction(ze::Sequence::create(
                {ze::DelayTime::create(1.0f), blink, ze::DelayTime::create(1.0f),
                 ze::CallFunc::create([this, voice] { (this->*voice)(); }), expression,
                 ze::DelayTime::create(0.5f), ze::CallFunc::create([this] { playStandbyAni(); })}));
        }
    });
}

void character::eachAnimatedPart(
    const std::function<void(CharacterPiece, ze::Sprite&, bool)>& run) {
    // The call-backs ride on the last part the character has.
    std::size_t last = data_.animatedParts.size();
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
    // without wrapping. If the third of three parts has no sprite, last becomes 1 and the second
    // part carries the call-backs. With no sprite at all, last stays at size and run is not
    // called.
    for (std::size_t i = data_.animatedParts.size(); i-- > 0;)
        if (getPiece(data_.animatedParts[i])) {
            last = i;
            break;
        }
    for (std::size_t i = 0; i < data_.animatedParts.size(); ++i)
        if (ze::Sprite* sprite = getPiece(data_.animatedParts[i]))
            run(data_.animatedParts[i], *sprite, i == last);
}

// Starts at once, without the blink and the waits of an idle cycle, and plays the voice alongside.
// Earlier actions must have been stopped, as chooseReaction does, or the restart pending in the
// idle cycle would still fire and overlap with this one.
void character::runReaction(const char* name, CharacterExpression expression) {
    expressionState_ = name;
    eachAnimatedPart([&](CharacterPiece part, ze::Sprite& sprite, bool last) {
        ze::FiniteTimeAction* animation = expressionAction(expression, part);
        if (!last)
            sprite.runAction(animation);
        else
            sprite.runAction(ze::Sequence::create(
                {animation, ze::CallFunc::create([this] { playStandbyAni(); })}));
    });
    SoundManager::sharedSoundManager()->playEffect(data_.voices[expression]);
}

// The three cycles share their timing rule and differ in expression and voice; chooseStandby maps
// the values 0, 1 and 2 onto them.
void character::standby1() {
    runIdleCycle("standby1", kBuxie, &character::playBuxieSound);
}
void character::standby2() {
    runIdleCycle("standby2", kWeixiao, &character::playWeixiaoSound);
}
void character::standby3() {
    runIdleCycle("standby3", kZuoyoukan, &character::playZuoyoukanSound);
}

void character::doubt() {
    runReaction("doubt", kYihuo);
}
void character::angry() {
    runReaction("angry", kShengqi);
}
void character::psurprised() {
    runReaction("psurprised", kGaoguai);
}
void character::surprised() {
    runReaction("surprised", kJingya);
}
void character::proud() {
    runReaction("proud", kDeyi);
}

// The three voice methods run from the sequence built in runIdleCycle, after the blink and the
// second wait, and not when the cycle is chosen.
void character::playBuxieSound() {
    ze::log("%s::playBuxieSound", data_.className);
    SoundManager::sharedSoundManager()->playEffect(data_.voices[kBuxie]);
}
void character::playWeixiaoSound() {
    ze::log("%s::playWeixiaoSound", data_.className);
    SoundManager::sharedSoundManager()->playEffect(data_.voices[kWeixiao]);
}
void character::playZuoyoukanSound() {
    ze::log("%s::playZuoyoukanSound", data_.className);
    SoundManager::sharedSoundManager()->playEffect(data_.voices[kZuoyoukan]);
}

// Draws again until the value differs from last. With modulus 3 and last 1, a raw 4 gives 1 and is
// rejected; a following 8 gives 2 and is returned.
int character::drawWithoutRepeat(int modulus, int last) const {
    int r = ze::random::next() % modulus;
    while (r == last)
        r = ze::random::next() % modulus;
    return r;
}

void character::chooseStandby() {
    // The -1 set by assemble equals none of 0, 1 and 2, so the first choice is open to all three
    // cycles.
    int r = drawWithoutRepeat(3, lastStandbyIndex);
    lastStandbyIndex = r;
    if (r == 0)
        standby1();
    else if (r == 1)
        standby2();
    else
        standby3();
}

void character::chooseReaction(int kind) {
    // 1. Ends the idle cycle with its pending restart, or an earlier reaction.
    for (ze::Node* child : getChildren())
        child->stopAllActions();
    // 2. The reaction for this kind, never the same one twice running.
    const ReactionRule& rule = kind >= 0 && kind < static_cast<int>(data_.kindRules.size())
                                   ? data_.kindRules[static_cast<std::size_t>(kind)]
                                   : data_.otherKinds;
    Reaction reaction = Reaction::None;
    // A modulus of 0 leaves lastReactionIndex alone and the reaction at None. A larger one must
    // not exceed 5, the size of choices. The last index is shared by all kinds: after kind 0 drew
    // 2, kind 1 cannot draw 2 next, even if its table has another reaction there.
    if (rule.modulus > 0) {
        int r = drawWithoutRepeat(rule.modulus, lastReactionIndex);
        lastReactionIndex = r;
        reaction = rule.choices[static_cast<std::size_t>(r)];
    }
    // 3. Play it.
    switch (reaction) {
    case Reaction::doubt:
        doubt();
        break;
    case Reaction::angry:
        angry();
        break;
    case Reaction::psurprised:
        psurprised();
        break;
    case Reaction::surprised:
        surprised();
        break;
    case Reaction::proud:
        proud();
        break;
    case Reaction::None:
        // Still until the next playStandbyAni.
        expressionState_ = "still";
        break;
    }
}

// ---- gaze following -------------------------------------------------------------

void character::setTurn(ze::Sprite* sprite, GazeTurn turn, float r22, float r20, float r12) {
    if (!sprite)
        return;
    switch (turn) {
    case GazeTurn::R22:
        sprite->setRotation(r22);
        break;
    case GazeTurn::R20:
        sprite->setRotation(r20);
        break;
    case GazeTurn::R12:
        sprite->setRotation(r12);
        break;
    // Leaves the rotation as it is; it does not reset it to 0.
    case GazeTurn::None:
        break;
    }
}

// point must be in the coordinates of the character's own position, those of its parent. A garment
// 100 points to the right at equal height gives dx = 100, dy = 0 and a = asin(1), about 1.571. The
// first eye pair moves to (2, 0), the other eye pieces to (1, 0), and the turns come to about -11,
// -10 and -6 degrees.
void character::followDress(ze::Vec2 point) {
    ze::Vec2 c = getPosition();
    float dx = point.x - c.x;
    float dy = point.y - c.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // Right on the character's origin there is no direction: look ahead.
    if (distance == 0.0f) {
        restPose();
        return;
    }
    // The angle is 0 straight above or below and grows to either side, with the sign of dx.
    // Rounding could carry the quotient just past 1, where asin yields NaN, so it is clamped.
    float a = std::asin(std::clamp(dx / distance, -1.0f, 1.0f));
    // The positions are set outright from the current offset, so repeated calls during a drag do
    // not add up. The pieces in the next loop move half as far.
    for (CharacterPiece eye : {kYanzhuL, kYanzhuR})
        if (ze::Sprite* s = getPiece(eye))
            s->setPosition(dx / 50, dy / 50);
    for (CharacterPiece eye : {kYanpiL, kYanpiR, kYanbaiL, kYanbaiR})
        if (ze::Sprite* s = getPiece(eye))
            s->setPosition(dx / 100, dy / 100);
    double t = static_cast<double>(a) / 3.14;
    auto r22 = static_cast<float>(t * -22);
    auto r20 = static_cast<float>(t * -20);
    auto r12 = static_cast<float>(t * -12);
    for (int p = 0; p < kPartCount; ++p)
        setTurn(getPiece(static_cast<CharacterPiece>(p)),
                data_.partTurns[static_cast<std::size_t>(p)], r22, r20, r12);
    // The base picture is turned apart from the partTurns table, by the same rule for every
    // character.
    setTurn(baseSprite, GazeTurn::R20, r22, r20, r12);
    globals* g = globals::sharedGlobals();
    int ch = g->currentCharacter;
    if (ch < 0 || ch >= kCharacterCount)
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GazeTurn turn = data_.slotTurns[static_cast<std::size_t>(slot)];
        if (turn == GazeTurn::None)
            continue;
        // A garment worn on several slots is turned once for each slot that has a turn, so the
        // last such slot decides its angle.
        if (GarmentRecord* d = g->wornDress[ch][slot])
            setTurn(d->getDress(), turn, r22, r20, r12);
    }
}

// Undoes followDress on the same groups of sprites, so a piece moved or turned there has to be
// reset here too. Parts and slots marked None are passed over because followDress does not rotate
// them.
void character::restPose() {
    for (CharacterPiece eye : {kYanzhuL, kYanzhuR, kYanpiL, kYanpiR, kYanbaiL, kYanbaiR})
        if (ze::Sprite* s = getPiece(eye))
            s->setPosition(0, 0);
    for (int p = 0; p < kPartCount; ++p)
        if (data_.partTurns[static_cast<std::size_t>(p)] != GazeTurn::None)
            if (ze::Sprite* s = getPiece(static_cast<CharacterPiece>(p)))
                s->setRotation(0);
    if (baseSprite)
        baseSprite->setRotation(0);
    globals* g = globals::sharedGlobals();
    int ch = g->currentCharacter;
    if (ch < 0 || ch >= kCharacterCount)
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (data_.slotTurns[static_cast<std::size_t>(slot)] == GazeTurn::None)
            continue;
        if (GarmentRecord* d = g->wornDress[ch][slot])
            if (ze::Sprite* s = d->getDress())
                s->setRotation(0);
    }
}
