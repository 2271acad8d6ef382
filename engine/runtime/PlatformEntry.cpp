/*
 * Forwards host events to the director's loop, touch dispatcher, back-key dispatcher and frame
 * sink, or to the application. It keeps no state: the receiver is looked up on each call. The
 * application and the frame sink may be absent, and then the call only logs a line.
 */
#include "engine/runtime/PlatformEntry.h"

#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameSink.h"

namespace ze::platform {

namespace {
TouchDispatcher& touches() {
    return Director::instance().getTouchDispatcher();
}
} // namespace

void renderFrame(double dt) {
    Director::instance().mainLoop(dt);
}

void touchesBegin(int id, float x, float y) {
    // One touch goes on as arrays of length one that point at the parameters, so they are valid
    // only until this call returns.
    touches().handleTouchesBegin(1, &id, &x, &y);
}

void touchesMove(int n, const int* ids, const float* xs, const float* ys) {
    // Only the count and null can be checked here; each array must really hold `n` elements.
    if (n <= 0 || !ids || !xs || !ys) {
        log("platform: touchesMove without touches ignored");
        return;
    }
    touches().handleTouchesMove(n, ids, xs, ys);
}

void touchesEnd(int id, float x, float y) {
    touches().handleTouchesEnd(1, &id, &x, &y);
}

void touchesCancel(int n, const int* ids, const float* xs, const float* ys) {
    if (n <= 0 || !ids || !xs || !ys) {
        log("platform: touchesCancel without touches ignored");
        return;
    }
    touches().handleTouchesCancel(n, ids, xs, ys);
}

void backKey() {
    Director::instance().getBackKeyDispatcher().dispatchBackKey();
}

void pause() {
    // Only the application is told; nothing here stops renderFrame().
    if (Application* app = Application::shared())
        app->applicationDidEnterBackground();
    else
        log("platform: pause without an application");
}

void resume() {
    if (Application* app = Application::shared())
        app->applicationWillEnterForeground();
    else
        log("platform: resume without an application");
}

void contextWillBeLost() {
    if (FrameSink* sink = Director::instance().getFrameSink())
        sink->willLoseContext();
    else
        log("platform: context about to be lost without a frame sink");
}

void contextRecreated() {
    if (FrameSink* sink = Director::instance().getFrameSink())
        sink->contextRecreated();
    else
        log("platform: context re-created without a frame sink; nothing restored");
}

} // namespace ze::platform
