#include "dressup/Dress.h"

#include <string>

#include "core/PaintedPicture.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace {
// The anchor lies this many display points above the picture's centre.
constexpr float kAnchorLift = 110.0f;
} // namespace

OwnedDress Dress::createOwned() {
    OwnedDress dress(new Dress());
    if (!dress->init())
        return nullptr;
    return dress;
}

Dress::~Dress() = default;

OwnedDress Dress::createWorn(int character, int id) {
    ze::Sprite* sprite = createDressSprite(character, id);
    if (!sprite)
        return nullptr;
    OwnedDress dress = createOwned();
    if (!dress)
        return nullptr;
    dress->initWithIdAndParent(id);
    dress->setDress(sprite);
    return dress;
}

bool Dress::isSelected(int x, int y) {
    ze::Dictionary* dict = globals::sharedGlobals()->dressDictionary(getId());
    ze::Sprite* picture = getDress();
    if (!dict || !picture)
        return false;
    int w = dict->intValue("width");
    int h = dict->intValue("height");
    ze::Vec2 p = picture->getPosition();

    // 1. Centred horizontally on the anchor point.
    float left = p.x - static_cast<float>(w / 2);
    // 2. Around the picture's centre, 110 points below the anchor; a painted
    // picture may be shown at another scale, so paintable garments use "height".
    float bottom = dict->boolValue("canpaint")
                       ? p.y - static_cast<float>(h / 2) - kAnchorLift
                       : p.y - 0.5f * picture->getContentSize().height - kAnchorLift;
    // 3. Edges included.
    ze::Rect rect(left, bottom, static_cast<float>(w), static_cast<float>(h));
    return rect.containsPoint(ze::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

ze::Sprite* createDressSprite(int character, int id) {
    globals* g = globals::sharedGlobals();
    ze::Dictionary* dict = g->dressDictionary(id);
    if (!dict || character < 0 || character >= kCharacterCount) {
        ze::log("createDressSprite: character %d has no garment %d", character, id);
        return nullptr;
    }

    // 2. A painted picture from the writable directory, at scale "scanf".
    const std::string& painted = g->paintedDress[character][id];
    if (painted != "empty") {
        std::string path = usablePaintedPicture(painted, "createDressSprite");
        float scale = dict->floatValue("scanf");
        if (!(scale > 0)) {
            ze::log("createDressSprite: garment %d has no usable \"scanf\"; showing its painted "
                    "picture at scale 1",
                    id);
            scale = 1;
        }
        ze::Sprite* sprite = path.empty() ? nullptr : ze::Sprite::create(path);
        if (sprite && sprite->getContentSize().height > 0) {
            sprite->setScale(scale);
            sprite->setAnchorPoint(
                {0.5f, 0.5f + kAnchorLift / (scale * sprite->getContentSize().height)});
            return sprite;
        }
        // Better the unpainted garment than an invisible one.
        ze::log("createDressSprite: painted picture '%s' of garment %d cannot be shown; showing "
                "its catalogue picture",
                painted.c_str(), id);
    }

    // 1. The catalogue picture at scale 1.
    ze::Sprite* sprite = ze::Sprite::create(dict->valueForKey("kind"));
    if (!sprite)
        return nullptr;
    float h = sprite->getContentSize().height;
    sprite->setAnchorPoint({0.5f, h > 0 ? 0.5f + kAnchorLift / h : 0.5f});
    return sprite;
}
