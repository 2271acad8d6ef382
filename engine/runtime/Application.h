#pragma once
// The game's application object, called at launch and on pause and resume.

namespace ze {

/// The base of the game's application object. Exactly one exists: its
/// constructor registers it as `Application::shared()`, its destructor
/// unregisters it. The host owns it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application, or null before one is made.
    static Application* shared();

    /// Sets up the view and runs the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (the host paused).
    virtual void applicationDidEnterBackground() {}
    /// The app comes back to the foreground (the host resumed).
    virtual void applicationWillEnterForeground() {}

    /// Sets the director's animation interval, seconds per frame.
    virtual void setAnimationInterval(double seconds);

    /// Starts the game: calls applicationDidFinishLaunching(). Returns 0 on
    /// success, 1 when launching failed.
    int run();
};

} // namespace ze
