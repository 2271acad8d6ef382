/*
 * Supplies shared pieces for the photo screens: lending the character, bars and hints, buttons and
 * a window-sized render target. Missing pictures, targets or stages are tolerated here, so callers
 * must handle the null or zero results.
 */
#include "photo/PosingParts.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Director.h"
#include "engine/widgets/MenuItemSprite.h"
#include "photo/PanZoomLayer.h"
#include "photo/PhotoStage.h"

namespace posing {

// A 320 by 480 picture in a 640 by 1136 window gives 2 and about 2.37; the larger fills the height
// and lets the width overflow.
float coverScale(ze::Size picture, ze::Size win) {
    if (picture.width <= 0 || picture.height <= 0)
        return 1;
    return std::max(win.width / picture.width, win.height / picture.height);
}

// Keep the result for returnCharacter, which needs it to put the character back.
ze::Vec2 borrowCharacter(PanZoomLayer* holder) {
    PhotoStage* stage = photoStage();
    return stage && holder ? stage->lendCharacter(holder) : ze::Vec2();
}

void returnCharacter(ze::Vec2 saved) {
    if (PhotoStage* stage = photoStage())
        stage->takeCharacterBack(saved);
}

void addBarsAndHints(ze::Node* screen) {
    ze::Size win = ze::Director::instance().getWinSize();
    if (ze::Sprite* bottom = ze::Sprite::create("gfx/Photo/05_btn_bg_01.png")) {
        bottom->setPosition(win.width / 2, bottom->getContentSize().height / 2);
        screen->addChild(bottom, 0);
    }
    if (ze::Sprite* top = ze::Sprite::create("gfx/Photo/05_btn_bg_02.png")) {
        top->setPosition(win.width / 2, win.height - top->getContentSize().height / 2);
        screen->addChild(top, 0);
    }
    ze::Sprite* finger = ze::Sprite::create("gfx/Photo/finger_2.png");
    // All three hints share this height. Without the finger picture it is the window's top edge.
    float y = win.height - (finger ? finger->getContentSize().height : 0) / 2;
    if (finger) {
        finger->setPosition(win.width / 2, y);
        screen->addChild(finger, 0);
    }
    if (ze::Sprite* rotate = ze::Sprite::create("gfx/Photo/xuanzhuan.png")) {
        rotate->setPosition(win.width / 4, y);
        screen->addChild(rotate, 0);
    }
    if (ze::Sprite* scale = ze::Sprite::create("gfx/Photo/suofang.png")) {
        scale->setPosition(3 * win.width / 4, y);
        screen->addChild(scale, 0);
    }
}

// The handler must not be empty, since calling an empty std::function throws.
ze::MenuItemSprite* button(const char* file, const char* name, std::function<void()> handler) {
    ze::Sprite* normal = ze::Sprite::create(file);
    ze::Sprite* pressed = ze::Sprite::create(file);
    if (!normal || !pressed) {
        ze::log("photo: the button picture '%s' is missing", file);
        return nullptr;
    }
    // Both states use the same picture, so the larger scale is what shows the press.
    pressed->setScale(1.2f);
    ze::MenuItemSprite* item = ze::MenuItemSprite::create(
        normal, pressed, [handler = std::move(handler)](ze::Node*) { handler(); });
    if (item)
        item->setName(name);
    return item;
}

ze::RenderTexture* windowTarget(const char* what) {
    ze::Size win = ze::Director::instance().getWinSize();
    // The casts drop fractions: a width of 640.5 becomes 640.
    ze::RenderTexture* target =
        ze::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target)
        ze::log("photo: no render target for %s", what);
    return target;
}

} // namespace posing
