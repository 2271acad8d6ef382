#pragma once
// The dress-up stage as the photo screens see it.

#include "core/Current.h"
#include "engine/base/Geometry.h"

namespace ze {
class Node;
class Sprite;
} // namespace ze

/// What the photo screens and the review need of the stage they open over:
/// lending the character and taking it back, the gallery picture, the review
/// layer, and being closed. The dress-up scene attaches itself as
/// `Current<PhotoStage>` while it exists; `photoStage()` reaches it.
class PhotoStage {
public:
    virtual ~PhotoStage() = default;
    /// Takes the character off the stage into `holder`, at the window's
    /// centre line and its own height, and restarts its idle chain. Returns
    /// where it stood on the stage (zero when there is no character).
    virtual ze::Vec2 lendCharacter(ze::Node* holder) = 0;
    /// Puts the character back on the stage at `saved`, unscaled and
    /// unrotated.
    virtual void takeCharacterBack(ze::Vec2 saved) = 0;
    /// The picture chosen in the device gallery, or null. Not owned by the caller.
    virtual ze::Sprite* getGalleryPicture() const = 0;
    /// Opens the photo review of `sprite`.
    virtual void createPhotoLayer(ze::Sprite* sprite) = 0;
    /// The review closed.
    virtual void closePhotoView() = 0;
    /// The backdrop photo screen was left.
    virtual void closePhotoGraphView() = 0;
    /// The camera photo screen was left.
    virtual void closeCameraGraphView() = 0;
};

/// The stage the photo screens are open over; null, with the trace line
/// "photoStage: no dress-up stage", when there is none.
PhotoStage* photoStage();
