/*
 * Dresses the scene's character in an outfit as a chain of single flights. start() takes off what
 * does not belong, queues the rest in waiting_ and calls launchNext(), which sends up one sprite.
 * The sprite's closing action calls land(), which hands the garment to the scene and, after a
 * pause, leads back to launchNext() until the queue is empty and finish() runs. flying_ spans the
 * whole chain, pauses included, while picture_ and inAirId_ describe just the garment in the air.
 */
#include "dressup/OutfitFlight.h"

#include <algorithm>

#include "characters/character.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressLayer.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"

namespace {
/// The flying picture starts this small, as if pulled out of its cell.
constexpr float kStartScale = 0.2f;
/// Over the strip and the stage.
constexpr int kFlightZ = 255;
} // namespace

OutfitFlight* OutfitFlight::create(DressSelectViewScene* scene) {
    return ze::makeAutoreleased<OutfitFlight>(scene);
}

bool OutfitFlight::init(DressSelectViewScene* scene) {
    if (!ze::Node::init() || !scene)
        return false;
    scene_ = scene;
    return true;
}

OutfitFlight::~OutfitFlight() = default;

// Settling comes before the checks, so a call that returns early has still ended the previous
// flight. An empty outfit takes everything off, and launchNext() then finishes at once.
void OutfitFlight::start(std::vector<OutfitPiece> outfit) {
    settle();
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    if (c < 0 || c >= kCharacterCount || !scene_->getCharacter())
        return;
    ze::log("OutfitFlight::start %d garments", static_cast<int>(outfit.size()));
    // What stays on: a garment of the outfit already worn with its picture.
    auto wornAlready = [&](const OutfitPiece& p) {
        // An empty `painted` accepts whatever picture the garment has now; otherwise it must equal
        // the recorded one, or the garment comes off and flies on again.
        for (GarmentRecord* d : g->wornDress[c])
            if (d && d->getId() == p.id &&
                (p.painted.empty() || p.painted == g->paintedDress[c][p.id]))
                return true;
        return false;
    };
    // Everything else comes off first.
    std::vector<GarmentRecord*> off;
    // One garment can fill several slots, hence the search in `off`. Removal waits until this walk
    // over wornDress is done.
    for (GarmentRecord* d : g->wornDress[c]) {
        if (!d || std::find(off.begin(), off.end(), d) != off.end())
            continue;
        bool kept = std::any_of(outfit.begin(), outfit.end(), [&](const OutfitPiece& p) {
            return p.id == d->getId() && wornAlready(p);
        });
        if (!kept)
            off.push_back(d);
    }
    for (GarmentRecord* d : off)
        scene_->takeOffWorn(d);
    waiting_.clear();
    for (OutfitPiece& p : outfit)
        if (!wornAlready(p))
            waiting_.push_back(std::move(p));
    flying_ = true;
    scene_->updateStatus(scene_->getStatus());
    launchNext();
}

void OutfitFlight::launchNext() {
    globals* g = globals::sharedGlobals();
    int c = g->currentCharacter;
    while (!waiting_.empty()) {
        OutfitPiece piece = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        ze::Dictionary* entry = g->dressDictionary(piece.id);
        if (!entry) {
            ze::log("OutfitFlight: garment %d is not in the catalogue; skipped", piece.id);
            continue;
        }
        if (!piece.painted.empty())
            g->paintedDress[c][piece.id] = piece.painted;
        ze::Sprite* picture = createDressSprite(c, piece.id);
        if (!picture) {
            ze::log("OutfitFlight: garment %d has no picture; skipped", piece.id);
            continue;
        }
        // From its cell in the strip (as the strip's flights reckon it) to
        // where the garment sits on the character.
        DressLayer* strip = scene_->getToolLayer();
        ze::Vec2 from =
            strip ? strip->getIconPoint(piece.id) + strip->getContainer()->getPosition() * 2
                  : ze::Vec2();
        if (strip)
            strip->takeOutDress(piece.id);
        ze::Dictionary* pos = entry->dictionaryForKey("pos");
        ze::Vec2 offset(static_cast<float>(pos ? pos->intValue("x") : 0),
                        static_cast<float>(pos ? pos->intValue("y") : 0));
        target_ = scene_->getCharacter()->getPosition() + offset;
        // The sprite's own scale is kept before it is shrunk: at scale 1 it starts at 0.2 and
        // grows back to 1. settle() needs target_ and targetScale_ to end the flight early.
        targetScale_ = picture->getScale();
        picture->setPosition(from);
        picture->setScale(targetScale_ * kStartScale);
        scene_->addChild(picture, kFlightZ);
        picture_ = picture;
        inAirId_ = piece.id;
        picture->runAction(ze::Sequence::create(
            {ze::Spawn::create({ze::EaseOut::create(ze::MoveTo::create(kFlightSeconds, target_), 2),
                                ze::ScaleTo::create(kFlightSeconds, targetScale_)}),
             ze::CallFunc::create([this] { land(); })}));
        return;
    }
    finish();
}

// The members are cleared first, so a repeated call stops at the null check. The local reference
// keeps the sprite alive between leaving its parent and being handed to the scene.
void OutfitFlight::land() {
    ze::RefPtr<ze::Sprite> picture = std::move(picture_);
    int id = inAirId_;
    inAirId_ = -1;
    if (!picture)
        return;
    picture->removeFromParent(true);
    scene_->takeOnDress(picture.get(), id);
    if (waiting_.empty()) {
        finish();
        return;
    }
    // The pause runs on this node, so stopAllActions() in settle() cancels it. Three garments take
    // 3 x 0.35 + 2 x 0.3 = 1.65 seconds.
    runAction(ze::Sequence::create(
        {ze::DelayTime::create(kPauseSeconds), ze::CallFunc::create([this] { launchNext(); })}));
}

void OutfitFlight::settle() {
    if (!flying_)
        return;
    ze::log("OutfitFlight: settling the outfit in the air");
    stopAllActions();
    // Must be emptied before land(), which would otherwise schedule another launch.
    waiting_.clear();
    if (picture_) {
        picture_->stopAllActions();
        picture_->setPosition(target_);
        picture_->setScale(targetScale_);
        land();
    }
    // Ends a flight caught in its pause, with no picture in the air; after land() has finished the
    // flight this does nothing.
    finish();
}

void OutfitFlight::finish() {
    if (!flying_)
        return;
    flying_ = false;
    waiting_.clear();
    scene_->updateStatus(scene_->getStatus());
}
