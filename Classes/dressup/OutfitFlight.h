#pragma once
// Dressing the character in a whole outfit, garment after garment.

#include <string>
#include <vector>

#include "core/LooksStore.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

class DressSelectViewScene;

/// Puts an outfit on the dress-up scene's character: what it wears that is
/// not in the outfit fades off (its icons back in the strip), then each
/// garment leaves its strip cell and flies onto the character, one after
/// another, landing as a dropped garment does (the take sound, the
/// character's reaction, displacing whatever holds its slots).
///
/// While an outfit flies the scene's buttons and touch layer stay off (see
/// `flying`); a new outfit, the back key or leaving the scene first settles
/// the one in the air (`settle`). A child of the scene it dresses.
class OutfitFlight : public ze::Node {
public:
    /// Seconds of one garment's flight from the strip onto the character.
    static constexpr float kFlightSeconds = 0.35f;
    /// Seconds between one garment landing and the next taking off.
    static constexpr float kPauseSeconds = 0.3f;

    /// A flight for `scene` (not retained: the scene owns this node).
    static OutfitFlight* create(DressSelectViewScene* scene);

    /// Dresses the current character in `outfit`, settling a flight in the
    /// air first. A garment already worn with the same picture stays on.
    void start(std::vector<OutfitPiece> outfit);
    /// True while garments are still to land.
    bool flying() const { return flying_; }
    /// Lands the garment in the air at once and drops the ones still
    /// waiting; nothing when no outfit flies.
    void settle();
    /// Ids still waiting to fly, in order, and the one in the air (-1).
    const std::vector<OutfitPiece>& waiting() const { return waiting_; }
    int inAir() const { return inAirId_; }

private:
    OutfitFlight() = default;
    ~OutfitFlight() override;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
    bool init(DressSelectViewScene* scene);
    using ze::Node::init;

    /// Sends the next waiting garment on its way, or ends the flight.
    void launchNext();
    /// The garment in the air reached the character.
    void land();
    /// Turns the scene's buttons and touches back on.
    void finish();

    DressSelectViewScene* scene_ = nullptr;
    std::vector<OutfitPiece> waiting_;
    ze::RefPtr<ze::Sprite> picture_;
    int inAirId_ = -1;
    ze::Vec2 target_;
    float targetScale_ = 1;
    bool flying_ = false;
};
