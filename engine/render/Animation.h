#pragma once
// A list of sprite frames with a delay per frame.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace ze {

class SpriteFrame;

/// The frames of a frame animation (retained) and the time each is shown.
/// `Animate` plays it on a sprite.
class Animation : public Ref {
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);

public:
    /// No frames, delay 0. Autoreleased.
    static Animation* create();
    /// `frames` (null entries skipped), each shown `delayPerUnit` seconds. Autoreleased.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    /// Appends a frame (retained); null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    /// Seconds each frame is shown (>= 0; the game uses 0.1).
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds < 0 ? 0 : seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// Times the frames run through per play (>= 1).
    void setLoops(unsigned loops) { loops_ = loops < 1 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    /// When true, the sprite shows its frame from before the play once it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    /// The frames in order. Do not store.
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    /// Frames x delay x loops, seconds.
    float getDuration() const {
        return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
    }

protected:
    Animation();
    ~Animation() override;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace ze
