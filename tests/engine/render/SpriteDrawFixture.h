#pragma once
// Test support: sprites drawn against references of the same picture that
// the renderer draws whole, with the quads it was given and the largest
// difference between two frames.

#include <algorithm>
#include <cstdlib>

#include "engine/render/GLProgram.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace ze::test {

/// A render fixture for comparing a sprite's cheaper drawing (trimmed,
/// meshed, unblended) with the whole picture.
class SpriteDrawFixture : public RenderFixture {
protected:
    /// A program of the sprite's own kind, linked once per test. A sprite
    /// with a program of its own is drawn whole (its program may read any
    /// texel), which makes it the reference. Lives until the test ends.
    GLProgram* wholeProgram() {
        if (!wholeProgram_)
            wholeProgram_ = GLProgram::createLinked(GLProgram::kPositionTextureColorVertex,
                                                    GLProgram::kPositionTextureColorFragment);
        return wholeProgram_;
    }

    /// Draws `sprite` as the only node and returns the frame; the quads and
    /// batches the renderer was given go to `capture`.
    Image drawRecorded(Sprite* sprite, Renderer::Capture& capture) {
        renderer_->setCapture(&capture);
        Image frame = drawFrame(sprite);
        renderer_->setCapture(nullptr);
        return frame;
    }

    /// The largest per-channel difference between two frames of one size.
    static int largestDifference(const Image& a, const Image& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.byteSize(); ++i)
            worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
        return worst;
    }

private:
    GLProgram* wholeProgram_ = nullptr; // autoreleased; the pool drains at TearDown
};

} // namespace ze::test
