/*
 * Starts the test screen and follows the app's life cycle. Launch gives the director the shared
 * view before it sets the design size and runs the scene; background and foreground events are
 * counted in the shared state and pause or resume the director.
 */
#include "TestApp.h"

#include "TestLayer.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"

namespace testgame {

bool TestApp::applicationDidFinishLaunching() {
    ze::Director& director = ze::Director::instance();
    director.setOpenGLView(&ze::GLView::shared());
    ze::GLView::shared().setDesignResolutionSize(768, 1024, ze::ResolutionPolicy::ShowAll);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(TestLayer::scene());
    return true;
}

void TestApp::applicationDidEnterBackground() {
    ze::log("TestApp background");
    ++state().backgrounds;
    ze::Director::instance().pause();
}

void TestApp::applicationWillEnterForeground() {
    ze::log("TestApp foreground");
    ++state().foregrounds;
    ze::Director::instance().resume();
}

} // namespace testgame
