#pragma once
// The headless device: an off-screen GL context, a fixed-step clock, stand-ins
// for the speaker and the Java side, and the game's entry points.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Geometry.h"
#include "engine/debug/Json.h"
#include "hosts/headless/FrameStats.h"
#include "hosts/headless/Options.h"

namespace ze {
class EglHeadlessContext;
class RecordingAudioBackend;
class Renderer;
} // namespace ze

namespace zb::common {
class JavaSide;
class TraceRecorder;
} // namespace zb::common

namespace zb::headless {

/// Everything a phone would be to the game, off screen and on a fixed step.
///
/// One host exists at a time: it installs process-wide engine state (the
/// clock, the log sink, the audio and JNI backends, the director's frame
/// sink) and its destructor takes them down again. Rendering thread only.
class HeadlessHost {
public:
    /// Seconds per frame of the fixed-step clock.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    /// Frames drawn between two waits for the driver outside `--bench` runs
    /// (one game second).
    static constexpr int kFramesPerFinish = 60;

    /// Prepares the host for `options`; nothing happens until `start()`.
    explicit HeadlessHost(Options options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    /// Sets the asset root, the writable directory, the language, the audio
    /// and JNI stand-ins, the clock and the GL context, then loads and starts
    /// the game (JNI_OnLoad, surface created). False with `error` set when
    /// the context or the game cannot start.
    [[nodiscard]] bool start(std::string& error);

    /// Runs `count` frames of 1/60 s each (nothing once the game has ended).
    void advance(int count);
    /// True once the game ended the director (e.g. after a confirmed exit).
    bool hasEnded() const;

    /// Touch phases of the raw input.
    enum class TouchPhase { Down, Move, Up, Cancel };
    /// Sends one touch at a design point (origin bottom left), converted to
    /// view pixels of the frame.
    void touch(TouchPhase phase, int id, ze::Vec2 designPoint);
    /// Sends one move event carrying every touch of `ids`, each at its design
    /// point of `designPoints` (same length), as a phone reports two fingers.
    void moveTouches(const std::vector<int>& ids, const std::vector<ze::Vec2>& designPoints);
    /// The view pixel (origin top left) of a design point under show-all.
    ze::Vec2 toView(ze::Vec2 designPoint) const;

    /// The back key, the background and foreground events.
    void backKey();
    void background();
    void foreground();
    /// Loses the GL context as a phone does: the engine hears it first
    /// (`ze::platform::contextWillBeLost`), a new context is made, and the
    /// surface-created entry runs again, which restores the renderer and
    /// reloads every texture once. False with `error` on failure.
    [[nodiscard]] bool surfaceLost(std::string& error);

    /// Queues the native callback `name` (see `javaCallbackNames()`); it runs
    /// at the start of the next frame.
    void javaCallback(const std::string& name, const std::string& argument);
    /// The stand-in Java side (answers, missing methods, camera).
    common::JavaSide& javaSide();

    /// The centre (design points) of the visible menu item named `name` in
    /// the running scene, or nothing.
    std::optional<ze::Vec2> menuItemCentre(const std::string& name) const;

    /// Writes the last drawn frame as a PNG file. False with `error` on failure.
    [[nodiscard]] bool writeShot(const std::string& path, std::string& error);
    /// The live state dump. Sounds and trace lines are those since the
    /// previous `markDumped()`.
    ze::debug::Json dump() const;
    /// Starts the next window of sounds, trace lines and Java calls.
    void markDumped();

    /// Per-frame measurements (recorded only with `--bench`).
    const FrameStats& stats() const { return stats_; }

private:
    void frame();

    Options options_;
    std::string ownedTempDir_; // a fresh data directory this host made, or empty
    ze::ManualClock clock_;
    std::unique_ptr<common::TraceRecorder> trace_;
    std::unique_ptr<ze::EglHeadlessContext> context_;
    std::unique_ptr<ze::Renderer> renderer_;
    std::unique_ptr<common::JavaSide> java_;
    ze::RecordingAudioBackend* audio_ = nullptr; // owned by the audio engine
    std::size_t traceMark_ = 0;
    std::size_t soundMark_ = 0;
    bool started_ = false;
    int framesSinceFinish_ = 0; // frames drawn since the driver last finished its work
    FrameStats stats_;
};

} // namespace zb::headless
