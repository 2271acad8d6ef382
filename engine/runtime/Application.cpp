/*
 * Registers the latest application object for global access and turns the launch result into an
 * exit code; run returns once launching is done and contains no frame loop.
 */
#include "engine/runtime/Application.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace ze {

namespace {
Application* sharedApplication = nullptr;
}

Application::Application() {
    if (sharedApplication)
        log("Application: a second application object replaces the first");
    sharedApplication = this;
}

Application::~Application() {
    // An older object destroyed after its replacement must leave the newer registration in place.
    if (sharedApplication == this)
        sharedApplication = nullptr;
}

Application* Application::shared() {
    return sharedApplication;
}

void Application::setAnimationInterval(double seconds) {
    Director::instance().setAnimationInterval(seconds);
}

int Application::run() {
    if (!applicationDidFinishLaunching()) {
        log("Application: launching failed");
        return 1;
    }
    return 0;
}

} // namespace ze
