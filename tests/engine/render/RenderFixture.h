#pragma once
// Test support: a headless GL context with a renderer, pictures made in code,
// pixel probes and trace capture (`TraceCapture`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/EglHeadlessContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Node.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze::test {

/// Colour equality within `tolerance` per channel, with a readable failure.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g)
               << "," << int(expected.b) << "," << int(expected.a) << ") +-" << tolerance;
    return ::testing::AssertionSuccess();
}

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

/// A picture of `width` x `height` in four quadrants, as seen: red top
/// left, green top right, blue bottom left, white bottom right.
inline Image quadrants(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool left = x < width / 2, top = y < height / 2;
            image.setPixel(x, y, top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite));
        }
    return image;
}

/// One colour all over.
inline Image solid(int width, int height, Color4B color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, color);
    return image;
}

/// A context of `kSize` x `kSize` pixels whose design size equals the frame,
/// so one point is one pixel; a renderer; a scratch directory set as the
/// writable path. Everything is torn down after each test.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zengine-render-XXXXXX").string();
        scratch_ = mkdtemp(pattern.data());
        scratch_ += '/';
        FileUtils::shared().setWritablePath(scratch_);
        FileUtils::shared().setSearchRoots({scratch_});
        context_ = EglHeadlessContext::create(kSize, kSize);
        ASSERT_TRUE(context_) << "no headless GL context";
        renderer_ = std::make_unique<Renderer>();
        setFrame(kSize, kSize, kSize, kSize);
        Director::instance().setOpenGLView(&GLView::shared());
    }

    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        SpriteFrameCache::shared().removeAllSpriteFrames();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::current().drain();
        renderer_.reset();
        context_.reset();
        GLView::shared().reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    /// Frame of `fw` x `fh` pixels showing a design area of `dw` x `dh` points.
    void setFrame(int fw, int fh, float dw, float dh) {
        if (context_->framebufferWidth() != fw || context_->framebufferHeight() != fh) {
            ASSERT_TRUE(context_->resize(fw, fh));
        }
        GLView::shared().setFrameSize(static_cast<float>(fw), static_cast<float>(fh));
        GLView::shared().setDesignResolutionSize(dw, dh, ResolutionPolicy::ShowAll);
    }

    /// Draws `root` as one frame and reads the whole framebuffer back.
    Image drawFrame(Node* root) {
        Renderer& r = *renderer_;
        r.beginFrame(GLView::shared());
        if (root)
            root->visit(r, AffineTransform::identity());
        r.endFrame();
        return r.readPixels(0, 0, context_->framebufferWidth(), context_->framebufferHeight());
    }

    /// The pixel at (x, y) with y up from the bottom, as design points are.
    static Color4B at(const Image& image, int x, int y) {
        return image.pixel(x, image.height() - 1 - y);
    }

    /// Writes a picture as a PNG file in the scratch directory; returns its path.
    std::string writePng(const std::string& name, const Image& image) {
        std::string path = scratch_ + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(image.savePng(path));
        return path;
    }
    /// Writes raw bytes to a file in the scratch directory; returns its path.
    std::string writeFile(const std::string& name, std::string_view bytes) {
        std::filesystem::path path = scratch_ + name;
        std::filesystem::create_directories(path.parent_path());
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path.string();
    }

    /// Simulates a lost context: the renderer saves what it must, the
    /// context is destroyed and a new one made.
    void loseContext() {
        renderer_->willLoseContext();
        int w = context_->framebufferWidth(), h = context_->framebufferHeight();
        context_.reset();
        context_ = EglHeadlessContext::create(w, h);
        ASSERT_TRUE(context_);
        renderer_->contextRecreated();
    }

    std::string scratch_;
    std::unique_ptr<EglHeadlessContext> context_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace ze::test
