#pragma once
// Scales a node to a factor over a duration.

#include "engine/actions/ActionInterval.h"

namespace ze {

/// Changes the target's x and y scale linearly from their values at the start
/// to the given ones.
class ScaleTo : public ActionInterval {
public:
    /// Uniform scale; `duration` in seconds. Autoreleased.
    static ScaleTo* create(float duration, float scale);
    /// Per-axis scale; `duration` in seconds. Autoreleased.
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool init(float duration, float scaleX, float scaleY);

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
