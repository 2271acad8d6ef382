#pragma once
// What the application shell tells the screens that hold device or GPU
// resources.

/// A screen that must hear of the application's pauses: the shell forwards
/// each lifecycle event to every registered screen, in the order in which
/// they registered.
///
/// A screen registers itself with `AppShell::registerScreen` once it holds
/// what needs the events and unregisters in its destructor. The back key
/// and the state dump reach screens through the engine's own registrations
/// (its back-key dispatcher and state registry), not through the shell.
class Screen {
public:
    virtual ~Screen() = default;
    /// The application goes to the background: let go of the device (a camera
    /// preview) and finish what must not run on (a stroke).
    virtual void screenEnteredBackground() {}
    /// The application came back to the foreground with its graphics context.
    virtual void screenWillEnterForeground() {}
    /// The drawing surface was re-created: every GL object is gone and the
    /// engine has restored its own; the screen rebuilds the rest.
    virtual void screenSurfaceRecreated() {}
};
