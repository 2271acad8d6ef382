#include "extras/DressedCards.h"

#include <string>

#include "characters/boy.h"
#include "characters/cat.h"
#include "characters/character.h"
#include "characters/girl.h"
#include "characters/princess.h"
#include "core/GameTables.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/PropertyList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

/// The character's figure on its card: this scale, its feet this far above
/// the card's foot, the stage's floor line at `kFloor` design points.
constexpr float kFigureScale = 0.38f;
constexpr float kFeetAboveFoot = 26;
constexpr float kFloor = 130;

ze::RefPtr<character> makeCharacter(int c) {
    character* made = nullptr;
    switch (c) {
    case 1:
        made = princess::create();
        break;
    case 2:
        made = boy::create();
        break;
    case 3:
        made = cat::create();
        break;
    default:
        made = girl::create();
        break;
    }
    return ze::RefPtr<character>(made);
}

/// The card of `plain` with `figure` drawn over it, kept as a hidden child of
/// `owner` so that it lives (and comes back after a lost context) as long as
/// the card. Null when it cannot be drawn.
ze::Sprite* drawCard(const std::string& plain, character& figure, ze::Node& owner) {
    ze::Sprite* base = ze::Sprite::create(plain);
    ze::Renderer* renderer = ze::Renderer::current();
    if (!base || !renderer)
        return nullptr;
    ze::Size size = base->getContentSize();
    ze::RenderTexture* target =
        ze::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target)
        return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    base->setPosition(size.width / 2, size.height / 2);
    base->visit(*renderer, ze::AffineTransform::identity());
    ze::AffineTransform t;
    t.a = t.d = kFigureScale;
    t.tx = size.width / 2 - kFigureScale * figure.getPosition().x;
    t.ty = kFeetAboveFoot - kFigureScale * kFloor;
    // Its position on the stage is part of its own transform.
    figure.visit(*renderer, t);
    target->end();
    target->setVisible(false);
    owner.addChild(target);
    ze::Sprite* shown = ze::Sprite::createWithTexture(target->getTexture());
    if (shown)
        shown->setFlipY(true);
    return shown;
}

/// Pictures of their own for the garments whose sprites another character
/// still shows (the dress-up scene being left holds them until it goes).
void wearCopies(int c, character& figure) {
    globals* g = globals::sharedGlobals();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Dress* d = g->wornDress[c][slot];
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

void dressSelectionCards(ze::Menu* menu) {
    if (!menu || !ze::Renderer::current())
        return;
    globals* g = globals::sharedGlobals();
    // The game state is borrowed for each character and given back as it was.
    int current = g->currentCharacter;
    ze::RefPtr<ze::Dictionary> properties = std::move(g->dressProperties);
    ze::RefPtr<ze::Array> keys = std::move(g->dressKeys);
    for (int c = 0; c < kCharacterCount; ++c) {
        std::string name = "Botton" + std::to_string(c + 1) + "Click:";
        auto* item = dynamic_cast<ze::MenuItemSprite*>(menu->getChildByName(name));
        if (!item)
            continue;
        g->currentCharacter = c;
        g->dressProperties = ze::PropertyList::readFile(gametables::propertyListFile(c));
        g->dressKeys =
            g->dressProperties ? g->dressProperties->arrayForKey("displayIndex") : nullptr;
        ze::RefPtr<character> figure = makeCharacter(c);
        if (!figure || !g->dressKeys) {
            ze::log("dressSelectionCards: character %d cannot be drawn; its card stays", c);
            continue;
        }
        figure->createCharacter();
        wearCopies(c, *figure);
        std::string plain = "gfx/CharacterSelect/card_" + std::to_string(c + 1) + "_plain";
        ze::Sprite* normal = drawCard(plain + ".png", *figure, *item);
        ze::Sprite* pressed = drawCard(plain + "_down.png", *figure, *item);
        // The garments' sprites belong to the game state's records.
        figure->removeAllChildren(true);
        if (!normal || !pressed) {
            ze::log("dressSelectionCards: card %d cannot be drawn; it stays", c + 1);
            continue;
        }
        item->setNormalImage(normal);
        item->setSelectedImage(pressed);
    }
    g->currentCharacter = current;
    g->dressProperties = std::move(properties);
    g->dressKeys = std::move(keys);
}
