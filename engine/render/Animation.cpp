#include "engine/render/Animation.h"

#include "engine/render/SpriteFrame.h"

namespace ze {

namespace {
constexpr std::size_t kUsualFrameCount = 32;
} // namespace

Animation::Animation() = default;
Animation::~Animation() = default;

Animation* Animation::create() {
    return makeAutoreleased<Animation>();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return makeAutoreleased<Animation>(frames, delayPerUnit);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    for (SpriteFrame* frame : frames)
        addSpriteFrame(frame);
    setDelayPerUnit(delayPerUnit);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // Animations are built frame by frame, a few dozen at once when an idle
    // cycle starts: one allocation for the usual length, not one per doubling.
    if (frames_.empty())
        frames_.reserve(kUsualFrameCount);
    frames_.emplace_back(frame);
}

} // namespace ze
