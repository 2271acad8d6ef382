/*
 * Builds and switches one swatch of the painting palette. Its three sprites share one position,
 * with the highlight added first so that it lies under the two tool looks, of which one is visible
 * at a time. A chosen swatch lights its highlight and passes its colour index to the painting
 * screen, which in turn switches the looks when the tool changes.
 */
#include "paint/BrushColor.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "paint/PaintDressView.h"

namespace {
constexpr const char* kHighlightFile = "gfx/PaintDress/widget/btn_brush_selected.png";
}

BrushColor* BrushColor::create(PaintDressView* view, int index) {
    auto* swatch = ze::makeAutoreleased<BrushColor>();
    if (!swatch || !swatch->initWithIdAndParent(view, index))
        return nullptr;
    return swatch;
}

std::string BrushColor::brushColorName(const std::string& prefix, int n) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", n);
    std::string name = "paint_" + prefix + "_" + number + ".png";
    ze::log("%s", name.c_str());
    return name;
}

void BrushColor::initData(int index, PaintDressView* view) {
    index_ = index;
    parent_ = view;
}

bool BrushColor::initWithIdAndParent(PaintDressView* view, int index) {
    initData(index, view);
    setTag(index);
    highlight_ = ze::Sprite::create(kHighlightFile);
    // Colour indices count from 0 but the frame names from 01, hence the + 1: index 9 asks for
    // paint_brush_10.png and paint_color_10.png.
    brushLook_ = ze::Sprite::createWithSpriteFrameName(brushColorName("brush", index + 1));
    colourLook_ = ze::Sprite::createWithSpriteFrameName(brushColorName("color", index + 1));
    // A missing picture leaves that look out; the swatch still takes taps.
    for (ze::Sprite* s : {highlight_.get(), brushLook_.get(), colourLook_.get()})
        if (s)
            addChild(s);
    if (highlight_)
        highlight_->setVisible(false);
    if (brushLook_)
        brushLook_->setVisible(false);
    return true;
}

void BrushColor::updatePosition(int x, int y) {
    ze::Vec2 p(static_cast<float>(x), static_cast<float>(y));
    for (ze::Sprite* s : {highlight_.get(), brushLook_.get(), colourLook_.get()})
        if (s)
            s->setPosition(p);
}

// Leaves the previously chosen swatch alone; toolTouchEnd() of the screen calls unSelected() on
// that one first.
void BrushColor::selected() {
    if (highlight_)
        highlight_->setVisible(true);
    if (parent_)
        parent_->setPaintColor(index_);
}

void BrushColor::unSelected() {
    if (highlight_)
        highlight_->setVisible(false);
}

void BrushColor::linePaint() {
    if (brushLook_)
        brushLook_->setVisible(true);
    if (colourLook_)
        colourLook_->setVisible(false);
}

void BrushColor::areaPaint() {
    if (colourLook_)
        colourLook_->setVisible(true);
    if (brushLook_)
        brushLook_->setVisible(false);
}
