#pragma once
// Changes a node's opacity to a value over a duration.

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace ze {

/// Changes the target's opacity linearly from its value at the start to
/// `opacity` (0..255), rounding to the nearest step.
class FadeTo : public ActionInterval {
public:
    /// `duration` in seconds. Autoreleased.
    static FadeTo* create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool init(float duration, std::uint8_t opacity);

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
    template <class T, class... Args> friend T* makeAutoreleased(Args&&... args);
};

} // namespace ze
