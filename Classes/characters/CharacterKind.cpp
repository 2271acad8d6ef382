/*
 * Maps the public operations of a character onto the protected steps of the base class, adding
 * trace lines and the handling of the expression atlases. The dropsAtlasesWhenMade flag picks one
 * of two moments for dropping them, construction or destruction. Dropping at construction has to
 * come before createCharacter, which loads the atlases again through assemble.
 */
#include "characters/CharacterKind.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
void dropAtlases(const CharacterData& data) {
    for (const char* atlas : data.atlasFiles)
        if (atlas)
            ze::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas);
}
} // namespace

CharacterOperations::CharacterOperations(const CharacterData& data) : character(data) {
    // Loaded afresh by createCharacter; kept in the cache afterwards.
    if (data.dropsAtlasesWhenMade)
        dropAtlases(data);
}

CharacterOperations::~CharacterOperations() {
    if (!getData().dropsAtlasesWhenMade)
        dropAtlases(getData());
}

void CharacterOperations::createCharacter() {
    assemble();
}

void CharacterOperations::playStandbyAni() {
    ze::log("%s::playStandbyAni", getData().className);
    chooseStandby();
}

void CharacterOperations::moveDressAni(ze::Vec2 point) {
    followDress(point);
}

void CharacterOperations::takeOnDressAni(int kind) {
    ze::log("%s::takeOnDressAni %d", getData().className, kind);
    chooseReaction(kind);
}

void CharacterOperations::startMoveDressAni() {
    // Starting a drag changes nothing on the character; the turning begins with moveDressAni.
    if (getData().tracesDragStart)
        ze::log("%s::startMoveDressAni", getData().className);
}

void CharacterOperations::stopMoveDressAni() {
    restPose();
}
