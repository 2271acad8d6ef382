#pragma once
// Test support for the painting screen: the girl wearing the cape (garment
// 39, slot 11) opened on a real painting screen, touches in the screen's own
// view coordinates, and the cape's area map from the package to choose
// painting points that hold whatever the package draws.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/globals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Scene.h"
#include "paint/AreaMap.h"
#include "paint/PaintDressView.h"
#include "paint/command.h"

namespace zb::test {

class PaintFixture : public GameFixture {
protected:
    static constexpr int kCape = 39;
    static constexpr int kCapeSlot = 18;
    static constexpr const char* kCapeArea = "gfx/PaintDress/dress/character1/c01_cape.area";

    void SetUp() override {
        GameFixture::SetUp();
        startCharacter(0);
        wear(kCape);
        globals::sharedGlobals()->selectDressesIndex = kCapeSlot;
        globals::sharedGlobals()->paintMode = kLineMode;
        ASSERT_TRUE(map_.load(std::string(ZB_TEST_ASSET_DIR) + "/" + kCapeArea));
    }
    void TearDown() override {
        command::sharedCommand()->clear();
        GameFixture::TearDown();
    }

    /// Opens a new painting screen as the running scene.
    PaintDressView* open() {
        ze::Scene* scene = PaintDressView::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        if (ze::Director::instance().getRunningScene())
            ze::Director::instance().replaceScene(scene);
        else
            ze::Director::instance().runWithScene(scene);
        frames(1);
        ze::AutoreleasePool::current().drain();
        view_ = PaintDressView::sharedPaintDressView();
        return view_;
    }

    /// The view point of dress pixel (px, py): its centre.
    ze::Vec2 at(int px, int py) const {
        return {63.5f + static_cast<float>(px) + 0.5f, 111.5f + static_cast<float>(py) + 0.5f};
    }
    int areaOf(int px, int py) const {
        return map_.bytes()[static_cast<std::size_t>(py * AreaMap::kWidth + px)];
    }
    /// The first pixel (row by row from the top) of `area` that `accept`
    /// takes, e.g. with its whole stamp inside the area.
    std::optional<std::pair<int, int>>
    findPixel(int area, const std::function<bool(int, int)>& accept = {}) const {
        for (int y = 0; y < AreaMap::kHeight; ++y)
            for (int x = 0; x < AreaMap::kWidth; ++x)
                if (areaOf(x, y) == area && (!accept || accept(x, y)))
                    return std::make_pair(x, y);
        return std::nullopt;
    }
    /// True when the square of side 2r + 1 around (x, y) is all `area`.
    bool squareIn(int area, int x, int y, int r) const {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= AreaMap::kWidth || py >= AreaMap::kHeight ||
                    areaOf(px, py) != area)
                    return false;
            }
        return true;
    }

    void down(ze::Vec2 view) {
        touch_ = std::make_unique<ze::Touch>(1, view);
        view_->onTouchesBegan({touch_.get()}, nullptr);
    }
    void move(ze::Vec2 view) {
        touch_->setTouchInfo(view);
        view_->onTouchesMoved({touch_.get()}, nullptr);
    }
    void up() { view_->onTouchesEnded({touch_.get()}, nullptr); }
    void tap(ze::Vec2 view) {
        down(view);
        up();
    }
    /// A touch through `points` (view coordinates): down at the first, a
    /// move to each other, up at the last.
    void stroke(const std::vector<ze::Vec2>& points) {
        down(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            move(points[i]);
        up();
    }

    ze::Image canvas() const { return view_->getCanvas()->newImage(); }
    static int alpha(const ze::Image& img, int x, int y) {
        return img.data()[(static_cast<std::size_t>(y) * img.width() + x) * 4 + 3];
    }
    static std::size_t paintedCount(const ze::Image& img) {
        std::size_t n = 0;
        for (std::size_t i = 3; i < img.byteSize(); i += 4)
            n += img.data()[i] != 0;
        return n;
    }
    /// Largest channel difference between two pictures of one size.
    static int difference(const ze::Image& a, const ze::Image& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.byteSize(); ++i)
            worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
        return worst;
    }

    /// The area with the most pixels (the garment's body).
    int largestArea() const {
        std::vector<std::size_t> counts(256);
        for (std::uint8_t b : map_.bytes())
            ++counts[b];
        int best = 0;
        for (int a = 0; a < AreaMap::kNoArea; ++a)
            if (counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(best)])
                best = a;
        return best;
    }
    /// A pixel of an area other than `except` with a square of side 2r + 1
    /// inside it, for the largest r of 30, 10 and 2 that some area has.
    std::optional<std::pair<int, int>> pixelInAnotherArea(int except) const {
        for (int r : {30, 10, 2})
            for (int a = 0; a < AreaMap::kNoArea; ++a) {
                if (a == except)
                    continue;
                if (auto p = findPixel(a, [&](int x, int y) { return squareIn(a, x, y, r); }))
                    return p;
            }
        return std::nullopt;
    }

    AreaMap map_;
    PaintDressView* view_ = nullptr;
    std::unique_ptr<ze::Touch> touch_;
};

} // namespace zb::test
