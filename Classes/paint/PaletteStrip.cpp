/*
 * Scrolls a strip of colour swatches with one finger and turns a short touch into a colour choice.
 * touchBegin decides whether the finger holds the strip, touchMove shifts it and measures speed,
 * and touchEnd picks a swatch or starts a glide. They share dragging_, so moves and lifts after a
 * missed or dropped drag do nothing. build has to run first, since it makes the layer the touches
 * move and the swatches that select and showLooks work on.
 */
#include "paint/PaletteStrip.h"

#include <cmath>
#include <cstdint>

#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "paint/BrushColor.h"
#include "paint/PaintDressView.h"
#include "paint/PaletteLayout.h"

namespace {
constexpr const char* kSwatchTapEffect = "gfx/sound/switchmode.mp3";
constexpr const char* kPaletteBacking = "gfx/PaintDress/widget/pain_brush_di.png";
constexpr const char* kBrushAtlas = "gfx/PaintDress/widget/pain_brush.plist";
constexpr const char* kColourAtlas = "gfx/PaintDress/widget/pain_color.plist";
// Centre height of the palette's backing picture.
constexpr float kPaletteBackingY = 109;
constexpr float kSnapBackTime = 0.4f;
constexpr float kFlingTime = 2.0f;
constexpr float kPaletteEaseRate = 2.0f;

std::int64_t stripClockMilliseconds() {
    return ze::clock::now().milliseconds();
}
} // namespace

ze::Color4F palette::colour(int index) {
    if (index < 0 || index >= kPaletteSize)
        index = 0;
    const std::uint8_t* rgb = globals::sharedGlobals()->paletteColours[index];
    // Scales each byte to 0..1, so 51 becomes 0.2.
    return {static_cast<float>(rgb[0] / 255.0), static_cast<float>(rgb[1] / 255.0),
            static_cast<float>(rgb[2] / 255.0), 1.0f};
}

void PaletteStrip::build(PaintDressView* screen, float windowWidth) {
    windowWidth_ = windowWidth;
    auto& frames = ze::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile(kBrushAtlas);
    frames.addSpriteFramesWithFile(kColourAtlas);
    strip_ = ze::Layer::create();
    if (ze::Sprite* backing = ze::Sprite::create(kPaletteBacking)) {
        backing->setPosition(windowWidth / 2, kPaletteBackingY);
        screen->addChild(backing);
    }
    // The list holds bare pointers to the previous strip's children, so it is emptied before new
    // swatches go in.
    swatches_.clear();
    for (int i = 0; i < palette::kSwatchCount; ++i) {
        BrushColor* swatch = BrushColor::create(screen, i);
        if (!swatch)
            continue;
        strip_->addChild(swatch, 0, i);
        ze::Vec2 p = palette::swatchPosition(i);
        swatch->updatePosition(static_cast<int>(p.x), static_cast<int>(p.y));
        swatches_.push_back(swatch);
    }
    screen->addChild(strip_.get());
    strip_->setContentSize({palette::kContentWidth, palette::kContentHeight});
    strip_->setPosition(0, 0);
}

void PaletteStrip::touchBegin(ze::Vec2 p) {
    dragging_ = false;
    if (!strip_)
        return;
    // Working in the strip's own space makes the bounds follow the scroll: with the strip at x =
    // -720 and its parent at the origin, a finger at 100 tests as 820. The edges count as inside.
    ze::Vec2 local = strip_->convertToNodeSpace(p);
    if (local.x < 0 || local.x > palette::kContentWidth || local.y < 0 ||
        local.y > palette::kContentHeight)
        return;
    // A finger on the strip holds it: a glide stops where it is.
    strip_->stopAllActions();
    dragging_ = true;
    begin_ = p;
    // Starting at the landing point lets a finger that lifts without moving pass the tap test in
    // touchEnd.
    anchor_ = p;
    lastTime_ = stripClockMilliseconds();
}

void PaletteStrip::touchMove(ze::Vec2 p) {
    if (!dragging_)
        return;
    float dx = p.x - anchor_.x;
    std::int64_t now = stripClockMilliseconds();
    auto dt = static_cast<float>(now - lastTime_);
    ze::log("distance: %f", static_cast<double>(dx));
    ze::log("time interval: %f", static_cast<double>(dt));
    // Two samples in the same millisecond would divide by zero, so the earlier speed and time
    // stay. Otherwise 12 points in 16 ms give 12 * 1000 / 16 = 750 points per second.
    if (dt != 0) {
        speed_ = dx * 1000 / dt;
        lastTime_ = now;
        ze::log("touch speed: %f", static_cast<double>(speed_));
    }
    float newX = std::trunc(strip_->getPosition().x + dx);
    if (palette::followsDrag(newX, windowWidth_)) {
        // The anchor advances with the strip, so the next dx is just the travel since this sample.
        anchor_ = p;
        strip_->setPosition(newX, strip_->getPosition().y);
        return;
    }
    // Past the rubber band: spring back into the range and drop the drag.
    strip_->runAction(ze::EaseOut::create(
        ze::MoveTo::create(kSnapBackTime, {palette::clampX(newX, windowWidth_), 0}),
        kPaletteEaseRate));
    // Later moves then cannot fight the spring, and the lift neither taps nor flings.
    dragging_ = false;
}

void PaletteStrip::touchEnd() {
    if (!dragging_)
        return;
    dragging_ = false;
    // Compares net travel on both axes: a last followed point 5 points from the start still taps,
    // 6 points flings.
    if (std::fabs(anchor_.x - begin_.x) <= palette::kTapSlop &&
        std::fabs(anchor_.y - begin_.y) <= palette::kTapSlop) {
        SoundManager::sharedSoundManager()->playEffect(kSwatchTapEffect);
        int index = palette::swatchAt(strip_->convertToNodeSpace(begin_));
        if (index != selected_)
            select(index);
        return;
    }
    ze::log("touch speed: %f", static_cast<double>(speed_));
    // Taking the sign of speed_ matters only for the logged t; the glide lasts kFlingTime whatever
    // the distance.
    float a = speed_ >= 0 ? palette::kFlingDeceleration : -palette::kFlingDeceleration;
    float t = std::fabs(speed_ / a);
    ze::log("t is:%f", static_cast<double>(t));
    float distance = palette::flingDistance(speed_);
    ze::log("ZENG LIANG IS:%f", static_cast<double>(distance));
    float x = strip_->getPosition().x;
    ze::log("dang qian wei zhi wei:%f", static_cast<double>(x));
    // A speed of 1200 glides 1200 * 1200 / 12000 = 120 points; from x = -50 that would reach 70,
    // so the target is limited to 0.
    float target = palette::clampX(x + distance, windowWidth_);
    ze::log("s is: %f", static_cast<double>(target));
    strip_->runAction(
        ze::EaseOut::create(ze::MoveTo::create(kFlingTime, {target, 0}), kPaletteEaseRate));
}

void PaletteStrip::select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= swatches_.size())
        return;
    // The old highlight goes first, so choosing the current swatch again still ends with it
    // highlighted.
    if (static_cast<std::size_t>(selected_) < swatches_.size())
        swatches_[static_cast<std::size_t>(selected_)]->unSelected();
    selected_ = index;
    swatches_[static_cast<std::size_t>(index)]->selected();
}

void PaletteStrip::showLooks(bool line) {
    for (BrushColor* s : swatches_) {
        if (line)
            s->linePaint();
        else
            s->areaPaint();
    }
}
