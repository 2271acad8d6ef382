#pragma once
// Turns a node to an angle over a duration, the short way round.

#include "engine/actions/ActionInterval.h"

namespace ze {

/// Turns the target to `degrees` (clockwise). The start angle is taken modulo
/// 360 and the turn goes the shorter way (at most 180 degrees), so the final
/// rotation equals `degrees` modulo 360.
class RotateTo : public ActionInterval {
public:
    /// `duration` in seconds, `degrees` clockwise. Autoreleased.
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool init(float duration, float degrees);

private:
    float destination_ = 0;
    float start_ = 0;
    float diff_ = 0;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
