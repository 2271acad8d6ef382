#pragma once
// The game in a window: SDL2 events become touches, keys and lifecycle
// events; frames run at 60 a second.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "hosts/common/WheelPinch.h"

union SDL_Event;

namespace ze {
class Renderer;
}

namespace zb::desktop {

class DesktopJavaSide;
class SdlGLContext;

/// The desktop host's settings, from its command line.
struct DesktopOptions {
    std::string assetDir;        ///< --assets: root of the asset package
    std::string dataDir;         ///< --data: writable directory; empty = the user's data folder
    std::optional<int> language; ///< --lang: the engine's language code; none = the locale's
    int windowWidth = 576;       ///< --size W x H, window points
    int windowHeight = 768;
    /// --density: device pixels a point, which picks the pictures' variant;
    /// 0 = the window's drawable pixels over its points (2 on a 2x display)
    float density = 0;
    std::string shotPath;    ///< where F12 writes its shot (ZB_DESKTOP_SHOT); empty = data folder
    int shotAfterFrames = 0; ///< > 0: one shot after that many frames (ZB_DESKTOP_SHOT_AFTER)
};

/// Runs the game in a window until the window closes or the game ends.
///
/// Input: the left mouse button is finger 0 (down, moves while held, up);
/// the wheel is a two-finger pinch about the pointer, shift+wheel a
/// two-finger turn (`common::WheelPinch`); Escape, Backspace and the system's Back
/// key are the back key; F12 writes a screenshot. Minimising or losing focus
/// sends the background event, restoring or regaining focus the foreground
/// event; a resize sets the frame size (show-all keeps the design whole).
class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Opens the window, starts the game and runs frames until the window is
    /// closed or the game ends. 0 then; 1 with `error` set when the window,
    /// the context or the game cannot start.
    int run(std::string& error);

private:
    bool start(std::string& error);
    void handle(const SDL_Event& event);
    ze::Vec2 toView(int windowX, int windowY) const;
    void setBackground(bool background);
    void writeShot();

    DesktopOptions options_;
    std::unique_ptr<SdlGLContext> context_;
    std::unique_ptr<ze::Renderer> renderer_;
    std::unique_ptr<DesktopJavaSide> java_;
    common::WheelPinch pinch_;
    bool mouseDown_ = false;
    bool background_ = false;
    bool quit_ = false;
    bool shotWanted_ = false;
    long frames_ = 0;
};

} // namespace zb::desktop
