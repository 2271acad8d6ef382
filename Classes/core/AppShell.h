#pragma once
// The application object: launch, background and foreground.

#include "engine/runtime/Application.h"

class Screen;

/// The game's application: sets up the view and runs the main menu at
/// launch, and keeps the screens that hold device or GPU resources across a
/// pause (each registered as a `Screen`).
///
/// Exactly one exists, made by the first surface creation and never deleted
/// (the engine's application singleton refers to it for the whole process).
class AppShell : public ze::Application {
public:
    AppShell() = default;
    ~AppShell() override = default;

    /// Design size 768 x 1024 points shown whole (show-all), 60 frames per
    /// second, the main menu as the first scene. Returns true.
    bool applicationDidFinishLaunching() override;
    /// Stops the camera if its photo screen is open, saves the game state,
    /// pauses the director and the background music.
    void applicationDidEnterBackground() override;
    /// Resumes the director and the background music, and starts the camera
    /// again if its photo screen is open (unless a re-created surface has
    /// already started it).
    void applicationWillEnterForeground() override;

    /// `screen` hears of the application's lifecycle events from now on, until
    /// it unregisters (at the latest in its destructor). Not owned.
    static void registerScreen(Screen* screen);
    /// `screen` hears of no more events; nothing happens when it was not
    /// registered.
    static void unregisterScreen(Screen* screen);
    /// The drawing surface was re-created: every registered screen rebuilds
    /// what the old graphics context took.
    static void surfaceRecreated();
};
