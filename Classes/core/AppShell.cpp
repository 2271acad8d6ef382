#include "core/AppShell.h"

#include <algorithm>
#include <vector>

#include "core/Screen.h"
#include "core/ScreenDirectory.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

namespace {
// The design area every screen is laid out in, points (portrait).
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;

// The screens that hear of pauses, in the order in which they registered.
// Not owned: each one leaves the list before it dies.
std::vector<Screen*>& registeredScreens() {
    static std::vector<Screen*> screens;
    return screens;
}

// A copy, so that a screen may register or leave while it hears of an event.
template <class Event> void tellScreens(Event event) {
    std::vector<Screen*> screens = registeredScreens();
    for (Screen* s : screens)
        if (std::find(registeredScreens().begin(), registeredScreens().end(), s) !=
            registeredScreens().end())
            event(*s);
}
} // namespace

void AppShell::registerScreen(Screen* screen) {
    auto& screens = registeredScreens();
    if (screen && std::find(screens.begin(), screens.end(), screen) == screens.end())
        screens.push_back(screen);
}

void AppShell::unregisterScreen(Screen* screen) {
    auto& screens = registeredScreens();
    screens.erase(std::remove(screens.begin(), screens.end(), screen), screens.end());
}

void AppShell::surfaceRecreated() {
    tellScreens([](Screen& s) { s.screenSurfaceRecreated(); });
}

bool AppShell::applicationDidFinishLaunching() {
    ze::Director& director = ze::Director::instance();
    // 1. The view.
    director.setOpenGLView(&ze::GLView::shared());
    // 2. The whole design area stays visible, scaled uniformly, with bars.
    ze::GLView::shared().setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                 ze::ResolutionPolicy::ShowAll);
    // 3. No frame statistics.
    director.setDisplayStats(false);
    // 4. 60 frames per second.
    setAnimationInterval(1.0 / 60.0);
    // 5. The main menu.
    director.runWithScene(ScreenDirectory::make(screens::kMainMenu));
    return true;
}

void AppShell::applicationDidEnterBackground() {
    ze::log("AppShell::applicationDidEnterBackground");
    // The camera stops and a stroke in the middle is finished.
    tellScreens([](Screen& s) { s.screenEnteredBackground(); });
    // A phone may end a background application without warning: what was
    // put on since the last save would die with it.
    globals::sharedGlobals()->save();
    ze::Director::instance().pause();
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    ze::log("AppShell::applicationWillEnterForeground");
    ze::Director::instance().resume();
    // Coming back with the same graphics context re-creates no surface: the
    // camera screen would stay frozen on its last frame.
    tellScreens([](Screen& s) { s.screenWillEnterForeground(); });
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
