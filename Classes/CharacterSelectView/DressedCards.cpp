#include "CharacterSelectView/DressedCards.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/DressedFigure.h"
#include "core/GarmentRecord.h"
#include "core/globals.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/GLContext.h"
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

/// A card as drawn last, kept for the next time the selection opens: drawing
/// a character builds it from its pictures and atlases, which is slow.
struct DrawnCard {
    std::string signature;
    /// The GL context the drawing was made in: another one means drawing again.
    std::uint32_t context = 0;
    ze::RefPtr<ze::RenderTexture> normal;
    ze::RefPtr<ze::RenderTexture> pressed;
};

std::array<DrawnCard, kCharacterCount>& drawnCards() {
    // Never destroyed: the engine's own registry of render targets may be
    // gone when the process's statics are torn down.
    static auto* cards = new std::array<DrawnCard, kCharacterCount>();
    return *cards;
}

/// What character `c`'s card shows: each slot's garment and painted picture
/// (with the file's size and time, as painting again keeps its name).
std::string signatureOf(int c) {
    globals* g = globals::sharedGlobals();
    std::string s;
    for (GarmentRecord* d : g->wornDress[c]) {
        if (!d) {
            s += "-,";
            continue;
        }
        const std::string& painted = g->paintedDress[c][d->getId()];
        s += std::to_string(d->getId()) + "=" + painted;
        if (painted != "empty") {
            std::error_code ec;
            std::filesystem::path file(ze::FileUtils::shared().getWritablePath() + painted);
            auto size = std::filesystem::file_size(file, ec);
            auto time = std::filesystem::last_write_time(file, ec);
            s += ":" + std::to_string(ec ? 0 : size) + ":" +
                 std::to_string(ec ? 0
                                   : std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         time.time_since_epoch())
                                         .count());
        }
        s += ",";
    }
    return s;
}

/// The card of `plain` with character `c` drawn over it; null when it
/// cannot be drawn.
ze::RefPtr<ze::RenderTexture> drawCard(const std::string& plain, int c) {
    ze::Sprite* base = ze::Sprite::create(plain);
    ze::Renderer* renderer = ze::Renderer::current();
    if (!base || !renderer)
        return nullptr;
    ze::Size size = base->getContentSize();
    ze::RefPtr<ze::RenderTexture> target(
        ze::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    if (!target)
        return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    base->setPosition(size.width / 2, size.height / 2);
    base->visit(*renderer, ze::AffineTransform::identity());
    bool drawn = dressedfigure::draw(c, *renderer, kFigureScale, {size.width / 2, kFeetAboveFoot});
    target->end();
    return drawn ? target : nullptr;
}

ze::Sprite* showing(ze::RenderTexture& target) {
    ze::Sprite* shown = ze::Sprite::createWithTexture(target.getTexture());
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
        DrawnCard& card = drawnCards()[static_cast<std::size_t>(c)];
        std::string signature = signatureOf(c);
        if (!card.normal || !card.pressed || card.signature != signature ||
            card.context != ze::GLContext::generation()) {
            std::string plain = "gfx/CharacterSelect/card_" + std::to_string(c + 1) + "_plain";
            card = DrawnCard{signature, ze::GLContext::generation(), drawCard(plain + ".png", c),
                             drawCard(plain + "_down.png", c)};
            ze::log("dressSelectionCards: card %d drawn", c + 1);
        }
        ze::Sprite* normal = card.normal ? showing(*card.normal) : nullptr;
        ze::Sprite* pressed = card.pressed ? showing(*card.pressed) : nullptr;
        if (!normal || !pressed) {
            ze::log("dressSelectionCards: card %d cannot be drawn; it stays", c + 1);
            card = DrawnCard{};
            continue;
        }
        item->setNormalImage(normal);
        item->setSelectedImage(pressed);
    }
}

ze::RenderTexture* dressedCardPicture(int n) {
    if (n < 1 || n > kCharacterCount)
        return nullptr;
    return drawnCards()[static_cast<std::size_t>(n - 1)].normal.get();
}
