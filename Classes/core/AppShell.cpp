#include "core/AppShell.h"

#include "MainMenu/MainMenu.h"
#include "core/SoundManager.h"
#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "paint/PaintDressView.h"
#include "photo/cameragraph.h"

namespace {
// The design area every screen is laid out in, points (portrait).
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
} // namespace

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
    director.runWithScene(MainMenu::scene());
    return true;
}

void AppShell::applicationDidEnterBackground() {
    ze::log("AppShell::applicationDidEnterBackground");
    if (DressSelectViewScene::isRun()) {
        if (cameragraph* camera =
                DressSelectViewScene::sharedDressSelectViewScene()->getCameraGraph())
            camera->pausePreview();
    }
    if (PaintDressView::isRun())
        PaintDressView::sharedPaintDressView()->pausePaintDress();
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
    if (DressSelectViewScene::isRun()) {
        if (cameragraph* camera =
                DressSelectViewScene::sharedDressSelectViewScene()->getCameraGraph())
            camera->resumePreview();
    }
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}
