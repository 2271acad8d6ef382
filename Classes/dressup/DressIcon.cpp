/*
 * Builds one cell of the tool strip and tells whether a point hits it. The garment and the
 * character index are fixed when the cell is built, so later calls keep using the same
 * `iconDisplay` entry even if the current character changes. That shared flag ties pulling out and
 * putting back together: `selected` clears it, `unSelected` sets it, and a cell whose flag is
 * false cannot be hit. Hit tests and `getPosition` work from the sprites' positions, so
 * `updatePosition` must have placed them first.
 */
#include "dressup/DressIcon.h"

#include <algorithm>
#include <cmath>

#include "core/PaintedPicture.h"
#include "core/globals.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Log.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/data/FileUtils.h"

DressIcon* DressIcon::create(ze::Node* parent, int position, ze::Array* keys,
                             ze::Dictionary* properties) {
    return ze::makeAutoreleased<DressIcon>(parent, position, keys, properties);
}

bool DressIcon::initWithIdAndParent(ze::Node* parent, int position, ze::Array* keys,
                                    ze::Dictionary* properties) {
    globals* g = globals::sharedGlobals();
    character_ =
        g->currentCharacter >= 0 && g->currentCharacter < kCharacterCount ? g->currentCharacter : 0;
    // 1. The garment shown here and its dictionary.
    parent_ = parent;
    position_ = position;
    int id = position >= 0 && position < kMaxDresses ? g->stripOrder[character_][position] : -1;
    ze::Dictionary* e = nullptr;
    if (id >= 0 && keys && properties && static_cast<std::size_t>(id) < keys->count())
        e = properties->dictionaryForKey(keys->stringAt(static_cast<std::size_t>(id)));
    // From here on a non-negative id is a valid index into the per-garment tables. Any other
    // position keeps -1 and ends up with no sprites, which still counts as a successful build.
    dressId_ = e && id < kMaxDresses ? id : -1;
    if (dressId_ < 0)
        return true;

    // 2. The cell frame.
    frame_ = ze::Sprite::create(e->valueForKey("iconBottomFrameIndex"));
    if (frame_) {
        frame_->setAnchorPoint({0.5f, 1.0f});
        addChild(frame_, 0, 200);
    }

    // 3. The icon: the strip picture, or the painted picture fitted to the icon box.
    const std::string& painted = g->paintedDress[character_][dressId_];
    painted_ = painted != "empty";
    if (!painted_) {
        icon_ = ze::Sprite::create(e->valueForKey("icon"));
    } else {
        std::string path = usablePaintedPicture(painted, "DressIcon");
        icon_ = path.empty() ? nullptr : ze::Sprite::create(path);
        if (!icon_) {
            // Without an icon the cell can never be picked up and the
            // garment would be lost: show the catalogue icon instead.
            ze::log("DressIcon: painted picture '%s' of garment %d cannot be shown; showing its "
                    "catalogue icon",
                    painted.c_str(), dressId_);
            // Clearing the flag skips the fitting below and makes `updatePosition` place the icon
            // like any catalogue one.
            painted_ = false;
            icon_ = ze::Sprite::create(e->valueForKey("icon"));
        }
        iconBoxWidth_ = e->intValue("iconwidth");
        iconBoxHeight_ = e->intValue("iconheight");
        if (icon_ && painted_) {
            ze::Size picture = icon_->getContentSize();
            if (picture.width > 0 && picture.height > 0) {
                // The larger ratio makes the picture cover the icon box, so it may overhang on one
                // axis. The scale is then cut to two decimals: a 350 by 350 picture in a 100 by
                // 120 box gives 0.342, used as 0.34.
                float s = std::max(static_cast<float>(iconBoxWidth_) / picture.width,
                                   static_cast<float>(iconBoxHeight_) / picture.height);
                icon_->setScale(std::trunc(100 * s) / 100);
            }
        }
    }
    if (icon_) {
        icon_->setAnchorPoint({0.5f, 1.0f});
        addChild(icon_, 0, position);
    }

    // 4. The cell's height in the strip.
    cellHeight_ = e->intValue("iconBottomFrameLength");

    // 5. A garment out of the strip shows no icon.
    if (icon_ && !g->iconDisplay[character_][dressId_])
        icon_->setVisible(false);
    return true;
}

void DressIcon::updatePosition(int x, int y) {
    auto fx = static_cast<float>(x);
    if (frame_)
        frame_->setPosition(fx, static_cast<float>(y));
    if (!icon_)
        return;
    // In cells up to 130 high, a painted picture as tall as its box is centred 20 points above the
    // cell's middle. With a box height of 100 and a cell height of 120 its top is at y + 50 - 60 +
    // 20 = y + 10.
    if (!painted_)
        icon_->setPosition(fx, static_cast<float>(y));
    else if (cellHeight_ > 130)
        icon_->setPosition(fx, static_cast<float>(y - 10));
    else
        icon_->setPosition(fx, static_cast<float>(y + iconBoxHeight_ / 2 - cellHeight_ / 2 + 20));
}

bool DressIcon::isSelected(int x, int y) const {
    if (dressId_ < 0 || !icon_ || !frame_)
        return false;
    if (!globals::sharedGlobals()->iconDisplay[character_][dressId_])
        return false;
    ze::Size f = frame_->getContentSize();
    ze::Vec2 i = icon_->getPosition();
    // The rectangle hangs from the icon's position, so it shifts with a painted icon's offset. An
    // icon at (100, 500) with a 140 by 120 frame is hit for x 30 to 170 and y 380 to 500.
    ze::Rect cell(i.x - 0.5f * f.width, i.y - f.height, f.width, f.height);
    return cell.containsPoint({static_cast<float>(x), static_cast<float>(y)});
}

void DressIcon::selected() {
    if (dressId_ < 0)
        return;
    // The flag lives in the globals, so a cell built later for this garment also starts with its
    // icon hidden.
    globals::sharedGlobals()->iconDisplay[character_][dressId_] = false;
    if (icon_)
        icon_->setVisible(false);
}

void DressIcon::unSelected() {
    if (dressId_ < 0)
        return;
    globals::sharedGlobals()->iconDisplay[character_][dressId_] = true;
    if (!icon_)
        return;
    icon_->setVisible(true);
    // The fade starts from the current opacity, so without this reset the icon would appear at
    // once.
    icon_->setOpacity(0);
    icon_->runAction(ze::FadeTo::create(0.5f, 255));
}

ze::Vec2 DressIcon::getPosition() const {
    ze::Vec2 i = icon_ ? icon_->getPosition() : (frame_ ? frame_->getPosition() : ze::Vec2());
    float fh = frame_ ? frame_->getContentSize().height : 0;
    return {i.x, i.y - 0.5f * fh};
}
