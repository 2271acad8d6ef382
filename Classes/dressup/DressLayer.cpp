#include "dressup/DressLayer.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "dressup/DressIcon.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"

namespace {

constexpr const char* kDressLayerStateKey = "screens.DressLayer";
constexpr const char* kLongPressKey = "selectedDress";

/// `value` held between two bounds given in either order.
float clampEither(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

DressLayer* DressLayer::create() {
    return ze::makeAutoreleased<DressLayer>();
}

bool DressLayer::init() {
    if (!ze::Layer::init())
        return false;
    globals* g = globals::sharedGlobals();
    g->setDressesData();
    createTool(g->dressKeys.get(), g->dressProperties.get());

    ze::debug::StateRegistry::shared().registerProvider(
        kDressLayerStateKey,
        [this] {
            using ze::debug::Json;
            Json j = Json::object();
            j["offset"] = container_ ? container_->getPosition().y : 0.0f;
            j["speed"] = speed_;
            j["decided"] = decided_;
            j["draggingIcon"] = draggingIcon_;
            j["beginPoint"] = ze::debug::pointJson(beginPoint_);
            j["previousPoint"] = ze::debug::pointJson(previousPoint_);
            j["draggedDressId"] = draggedDressId_;
            j["contentHeight"] = container_ ? container_->getContentSize().height : 0.0f;
            j["moving"] = container_ && container_->getNumberOfRunningActions() > 0;
            Json glide = Json::object();
            glide["distance"] = lastGlideDistance_;
            glide["target"] = lastGlideTarget_;
            j["lastGlide"] = std::move(glide);
            Json cells = Json::array();
            for (DressIcon* cell : cells_) {
                Json c = Json::object();
                c["id"] = cell->getDressId();
                c["top"] = cell->getFrame() ? cell->getFrame()->getPosition().y : 0.0f;
                c["iconVisible"] = cell->getIcon() && cell->getIcon()->isVisible();
                cells.push_back(std::move(c));
            }
            j["cells"] = std::move(cells);
            return j;
        },
        this);
    return true;
}

DressLayer::~DressLayer() {
    ze::debug::StateRegistry::shared().unregisterProvider(kDressLayerStateKey, this);
}

std::int64_t DressLayer::now() {
    return ze::clock::now().milliseconds();
}

void DressLayer::createTool(ze::Array* keys, ze::Dictionary* properties) {
    ze::Size win = ze::Director::instance().getWinSize();
    globals* g = globals::sharedGlobals();
    // 1. A fresh container for the cells.
    container_ = ze::Layer::create();
    cells_.clear();
    // 2. Position 0 is the lowest cell; the spacing adds the cell heights of
    // garments 0, 1, 2, ... in the order of the list.
    int total = 0;
    std::size_t count = keys ? std::min<std::size_t>(keys->count(), kMaxDresses) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        int position = static_cast<int>(i);
        DressIcon* cell = DressIcon::create(container_.get(), position, keys, properties);
        if (!cell)
            continue;
        container_->addChild(cell, 0, position);
        cells_.push_back(cell);
        ze::Dictionary* e = properties ? properties->dictionaryForKey(keys->stringAt(i)) : nullptr;
        total += e ? e->intValue("iconBottomFrameLength") : 0;
        cell->updatePosition(static_cast<int>(std::trunc(win.width - 75)), total);
    }
    // 3. Over the stage.
    addChild(container_.get(), 200);
    // 4. Unless kept, the strip opens at its top.
    auto h = static_cast<float>(total);
    if (!g->keepStripOffset)
        g->stripOffset = static_cast<int>(std::trunc(win.height - h));
    // 5. At the kept or top offset, inside its ends.
    container_->setPosition(0, clampEither(static_cast<float>(g->stripOffset), win.height - h, 0));
    // 6. Anchored at its foot, one column wide and all cells high.
    container_->setAnchorPoint({0, 0});
    container_->setContentSize({kColumnWidth, h});
    // 7. The first opening of a character slides the strip in.
    if (g->isFristOpen()) {
        g->setFristOpenValue();
        container_->setPosition(0, 0);
        container_->runAction(
            ze::EaseElasticOut::create(ze::MoveTo::create(3.0f, {0, win.height - h}), 1.0f));
    }
}

DressIcon* DressLayer::cellShowing(int garmentId) const {
    for (DressIcon* cell : cells_)
        if (cell->getDressId() == garmentId)
            return cell;
    return nullptr;
}

void DressLayer::unSelectedDress(int garmentId) {
    if (DressIcon* cell = cellShowing(garmentId))
        cell->unSelected();
}

void DressLayer::takeOutDress(int garmentId) {
    if (DressIcon* cell = cellShowing(garmentId))
        cell->selected();
}

ze::Vec2 DressLayer::getIconPoint(int garmentId) const {
    DressIcon* cell = cellShowing(garmentId);
    if (!cell)
        return {};
    return container_->convertToNodeSpace(cell->getPosition());
}

DressIcon* DressLayer::iconUnder(ze::Vec2 point) const {
    ze::Vec2 local = container_->convertToNodeSpace(point);
    auto x = static_cast<int>(std::trunc(local.x));
    auto y = static_cast<int>(std::trunc(local.y));
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if ((*it)->isSelected(x, y))
            return *it;
    return nullptr;
}

void DressLayer::glide() {
    float v = speed_;
    // 1.-2. Decelerate to rest: d = v |v| / (2 a).
    double a = v < 0 ? -kDeceleration : kDeceleration;
    double t = std::fabs(v / a);
    double d = 0.5 * a * t * t;
    // 3. The glide's end, inside the strip's ends.
    float h = ze::Director::instance().getWinSize().height;
    float target = clampEither(static_cast<float>(container_->getPosition().y + d),
                               h - container_->getContentSize().height, 0);
    lastGlideDistance_ = d;
    lastGlideTarget_ = target;
    // 4. Always two seconds, however short the distance.
    container_->runAction(
        ze::EaseOut::create(ze::MoveTo::create(kGlideSeconds, {0, target}), 2.0f));
}

void DressLayer::scrollStep() {
    globals* g = globals::sharedGlobals();
    float h = ze::Director::instance().getWinSize().height;
    ze::Vec2 c = currentPoint_;
    ze::Vec2 q = previousPoint_;
    // 1. The finger's speed, points a second, for a fling.
    float distance = c.y - q.y;
    std::int64_t t = now();
    std::int64_t interval = t - lastTime_;
    if (interval != 0) {
        speed_ = distance * 1000 / static_cast<float>(interval);
        lastTime_ = t;
    }
    // 2. Where the container would go, in whole points.
    ze::Vec2 at = container_->getPosition();
    float y = std::trunc(at.y + c.y - q.y);
    float content = container_->getContentSize().height;
    // 3. Within half a window of the ends: follow the finger.
    if (-(content - 0.5f * h) < y && y < 0.5f * h) {
        previousPoint_ = c;
        container_->setPosition(at.x, y);
        g->stripOffset = static_cast<int>(y);
        return;
    }
    // 4. Pulled more than half a window past an end: spring back and let the
    // rest of this touch go.
    container_->runAction(ze::EaseOut::create(
        ze::MoveTo::create(kSpringBackSeconds, {0, clampEither(y, h - content, 0)}), 2.0f));
    beginPoint_ = {};
}

void DressLayer::pullOut(DressIcon* cell, ze::Vec2 point) {
    cell->selected();
    int id = cell->getDressId();
    if (id == -1)
        return;
    draggingIcon_ = true;
    draggedDressId_ = id;
    if (DressSelectViewScene::isRun())
        DressSelectViewScene::sharedDressSelectViewScene()->startMoveIcon(id, point);
    // A strip that was moving keeps gliding while the garment is pulled.
    glide();
}

bool DressLayer::touchToolLayerBegan(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressLayer::touchToolLayerBegan");
    // 1. A new touch: nothing pulled, nothing decided.
    draggingIcon_ = false;
    beginPoint_ = touch->getLocation();
    // 2. A glide or spring-back stops under the finger.
    if (container_->getNumberOfRunningActions() > 0)
        container_->stopAllActions();
    // 3. Start measuring from here.
    previousPoint_ = beginPoint_;
    lastTime_ = now();
    decided_ = false;
    // 4. A press held half a second pulls the garment out.
    scheduleOnce([this](float dt) { selectedDress(dt); }, kLongPressKey, kLongPressSeconds);
    // 5. Every touch on the strip is taken.
    return true;
}

void DressLayer::selectedDress(float dt) {
    (void)dt;
    ze::log("DressLayer::selectedDress");
    // 1. The long press has fired.
    unschedule(kLongPressKey);
    decided_ = true;
    // 2.-4. A long press between cells or on a hidden icon leaves a scroll.
    DressIcon* cell = iconUnder(beginPoint_);
    if (!cell)
        return;
    pullOut(cell, beginPoint_);
}

void DressLayer::touchToollayerMoved(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressLayer::touchToollayerMoved");
    float w = ze::Director::instance().getWinSize().width;
    // 1. A move is no long press.
    unschedule(kLongPressKey);
    // 2. An abandoned touch does nothing more.
    if (beginPoint_ == ze::Vec2())
        return;
    currentPoint_ = touch->getLocation();
    ze::Vec2 c = currentPoint_;
    ze::Vec2 q = previousPoint_;
    bool leftOfColumn = w - c.x > kColumnWidth;
    // 3. A pulled garment follows the finger.
    if (decided_ && draggingIcon_) {
        if (DressSelectViewScene::isRun())
            DressSelectViewScene::sharedDressSelectViewScene()->moveingDress(c);
        return;
    }
    // 4. A pure scroll.
    if (decided_) {
        if (!leftOfColumn)
            scrollStep();
        return;
    }
    // 5. Sideways out of the column pulls the garment under the previous point.
    if (2 * std::fabs(static_cast<double>(c.x) - q.x) > std::fabs(static_cast<double>(c.y) - q.y) &&
        leftOfColumn) {
        decided_ = true;
        DressIcon* cell = iconUnder(q);
        if (!cell)
            return;
        pullOut(cell, c);
        return;
    }
    // 6. Still undecided: a later sideways move can still pull.
    draggingIcon_ = false;
    if (!leftOfColumn)
        scrollStep();
}

void DressLayer::touchtoolLayerEnded(ze::Touch* touch, ze::Event* event) {
    (void)event;
    ze::log("DressLayer::touchtoolLayerEnded");
    float w = ze::Director::instance().getWinSize().width;
    // A touch that ends before half a second is no long press.
    unschedule(kLongPressKey);
    // 1. An abandoned touch does nothing more.
    if (beginPoint_ == ze::Vec2())
        return;
    if (draggingIcon_) {
        // 2. The scene decides where the garment goes.
        if (DressSelectViewScene::isRun())
            DressSelectViewScene::sharedDressSelectViewScene()->moveEnd(draggedDressId_,
                                                                        touch->getLocation());
    } else if (w - previousPoint_.x > kColumnWidth) {
        // 3. Last scrolled outside the column: nothing more.
        return;
    } else if (std::fabs(previousPoint_.x - beginPoint_.x) <= 2 &&
               std::fabs(previousPoint_.y - beginPoint_.y) <= 2) {
        // 4. A tap does nothing.
    } else {
        // 5. A fling.
        glide();
    }
    // 6. The touch is over.
    beginPoint_ = {};
}

void DressLayer::touchtoolLayerCancelled(ze::Touch* touch, ze::Event* event) {
    ze::log("DressLayer::touchtoolLayerCancelled");
    touchtoolLayerEnded(touch, event);
    // A cancelled touch does not glide.
    if (container_->getNumberOfRunningActions() > 0)
        container_->stopAllActions();
}

void DressLayer::visit(ze::Renderer& renderer, const ze::AffineTransform& parentTransform) {
    if (container_ && isVisible()) {
        float h = ze::Director::instance().getWinSize().height;
        float offset = container_->getPosition().y;
        for (DressIcon* cell : cells_) {
            // The cell's sprites in the container's space (the cell sits at 0, 0).
            ze::Rect box;
            bool any = false;
            for (ze::Sprite* sprite : {cell->getFrame(), cell->getIcon()}) {
                if (!sprite)
                    continue;
                box = any ? box.unionWith(sprite->boundingBox()) : sprite->boundingBox();
                any = true;
            }
            cell->setVisible(any && box.maxY() + offset >= 0 && box.minY() + offset <= h);
        }
    }
    ze::Layer::visit(renderer, parentTransform);
}

void DressLayer::abandonTouch() {
    unschedule(kLongPressKey);
    draggingIcon_ = false;
    beginPoint_ = {};
}
