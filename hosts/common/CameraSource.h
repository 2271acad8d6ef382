#pragma once
// A host's own camera behind the stand-in Java side.

#include <cstdint>
#include <vector>

namespace zb::common {

/// The camera as the game's queries see it.
struct CameraState {
    int width = 0;      ///< previewWidth, pixels
    int height = 0;     ///< previewHeight, pixels
    bool front = false; ///< isFrontCamera
    int count = 0;      ///< cameraNumber
};

/// A real camera (a capture device, the browser's camera) that a host hands
/// to its `JavaSide`. Whenever the camera has nothing to show (no device, a
/// refusal, a failure it cannot mend itself) the stand-in's moving test
/// pattern and its answers stand in for it, on every host alike.
///
/// Called on the rendering thread, without the Java side's lock; a camera
/// that captures on a thread of its own guards what it shares.
class CameraSource {
public:
    /// What the camera shows at the moment.
    enum class Showing {
        Pattern, ///< nothing of its own: the stand-in camera answers
        Waiting, ///< starting (a permission pending): no frame yet
        Device,  ///< its own frames
    };

    virtual ~CameraSource() = default;

    virtual Showing showing() const = 0;
    /// While it shows its device, every answer (at least one camera); while
    /// it waits, the number of cameras when known (0 when not) and nothing
    /// else.
    virtual CameraState state() const = 0;
    /// The newest frame into `pixels` (RGBA bytes in memory, rows from the
    /// top) at the size `state()` answers right after; false when there is
    /// none yet. Asked only while it shows its device.
    virtual bool latestFrame(std::vector<std::uint32_t>& pixels) = 0;

    /// Starts the camera ("startCamera").
    virtual void start() = 0;
    /// Stops it ("finishCamera").
    virtual void stop() = 0;
    /// Moves to the next camera ("switchCamera"); false when it does not
    /// take the switch, and the stand-in camera turns instead.
    virtual bool switchToNext() = 0;
};

} // namespace zb::common
