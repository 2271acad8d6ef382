#include "dressup/FigurePainter.h"

#include <string>

#include "characters/MakeCharacter.h"
#include "characters/character.h"
#include "core/GameTables.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Renderer.h"

namespace {

/// The stage floor the characters stand on, design points.
constexpr float kFloor = 130;

/// Pictures of their own for the garments whose sprites another character
/// still shows (a dress-up scene being left holds them until it goes).
void wearCopies(int c, character& figure) {
    globals* g = globals::sharedGlobals();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        GarmentRecord* d = g->wornDress[c][slot];
        ze::Sprite* own = d ? d->getDress() : nullptr;
        if (!own || own->getParent() == &figure || figure.getChildByTag(d->getId()))
            continue;
        ze::Dictionary* e = g->dressDictionary(d->getId());
        ze::Sprite* copy = e ? createDressSprite(c, d->getId()) : nullptr;
        if (!copy)
            continue;
        ze::Dictionary* pos = e->dictionaryForKey("pos");
        copy->setPosition(static_cast<float>(pos ? pos->intValue("x") : 0),
                          static_cast<float>(pos ? pos->intValue("y") : 0));
        figure.addChild(copy, e->intValue("layerIndex"), d->getId());
        figure.showUnderwearUnder(e->intValue("mask"), false);
    }
}

} // namespace

bool paintDressedFigure(int c, ze::Renderer& renderer, float scale, ze::Vec2 feet) {
    if (c < 0 || c >= kCharacterCount)
        return false;
    globals* g = globals::sharedGlobals();
    // The game state is borrowed for the character and given back as it was.
    int current = g->currentCharacter;
    ze::RefPtr<ze::Dictionary> properties = std::move(g->dressProperties);
    ze::RefPtr<ze::Array> keys = std::move(g->dressKeys);
    g->currentCharacter = c;
    g->dressProperties = ze::PropertyList::readFile(gametables::propertyListFile(c));
    g->dressKeys = g->dressProperties ? g->dressProperties->arrayForKey("displayIndex") : nullptr;
    ze::RefPtr<character> figure = g->dressKeys ? ze::RefPtr<character>(makeCharacter(c)) : nullptr;
    bool drawn = false;
    if (figure) {
        figure->createCharacter();
        wearCopies(c, *figure);
        // Its place on the stage is part of its own transform.
        ze::AffineTransform t;
        t.a = t.d = scale;
        t.tx = feet.x - scale * figure->getPosition().x;
        t.ty = feet.y - scale * kFloor;
        figure->visit(renderer, t);
        // The garments' sprites belong to the game state's records.
        figure->removeAllChildren(true);
        drawn = true;
    } else {
        ze::log("paintDressedFigure: character %d cannot be built", c);
    }
    g->currentCharacter = current;
    g->dressProperties = std::move(properties);
    g->dressKeys = std::move(keys);
    return drawn;
}
