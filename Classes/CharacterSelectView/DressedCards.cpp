#include "CharacterSelectView/DressedCards.h"

#include <string>

#include "core/DressedFigure.h"
#include "core/globals.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

/// The character's figure on its card: this scale, standing this far above
/// the card's foot, in the middle.
constexpr float kFigureScale = 0.38f;
constexpr float kFeetAboveFoot = 26;

/// The card of `plain` with character `c` drawn over it, kept as a hidden
/// child of `owner` so that it lives (and comes back after a lost context)
/// as long as the card. Null when it cannot be drawn.
ze::Sprite* drawCard(const std::string& plain, int c, ze::Node& owner) {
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
    bool drawn = dressedfigure::draw(c, *renderer, kFigureScale, {size.width / 2, kFeetAboveFoot});
    target->end();
    if (!drawn)
        return nullptr;
    target->setVisible(false);
    owner.addChild(target);
    ze::Sprite* shown = ze::Sprite::createWithTexture(target->getTexture());
    if (shown)
        shown->setFlipY(true);
    return shown;
}

} // namespace

void dressSelectionCards(ze::Menu* menu) {
    if (!menu || !ze::Renderer::current())
        return;
    for (int c = 0; c < kCharacterCount; ++c) {
        std::string name = "Botton" + std::to_string(c + 1) + "Click:";
        auto* item = dynamic_cast<ze::MenuItemSprite*>(menu->getChildByName(name));
        if (!item)
            continue;
        std::string plain = "gfx/CharacterSelect/card_" + std::to_string(c + 1) + "_plain";
        ze::Sprite* normal = drawCard(plain + ".png", c, *item);
        ze::Sprite* pressed = drawCard(plain + "_down.png", c, *item);
        if (!normal || !pressed) {
            ze::log("dressSelectionCards: card %d cannot be drawn; it stays", c + 1);
            continue;
        }
        item->setNormalImage(normal);
        item->setSelectedImage(pressed);
    }
}
