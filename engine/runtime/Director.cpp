/*
 * Drives the game frame by frame and switches scenes between its steps. Requests made during a
 * frame are only recorded: `replaceScene` fills `next_` and `end` sets `endRequested_`, and
 * `mainLoop` acts on them where no scene call-back is on the stack. A frame runs queued tasks,
 * switches, updates, switches again, draws, then ends the game if asked. `running_` and `next_`
 * hold references, so a scene stays alive while it runs or waits.
 */
#include "engine/runtime/Director.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/runtime/FrameSink.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/RenderThreadQueue.h"
#include "engine/runtime/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace ze {

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still find
    // their action manager and scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director() {
    // Actions advance as a scheduler update, so whatever stops the scheduler stops them too.
    scheduler_.scheduleUpdate(&actionManager_, Scheduler::kPrioritySystem, false,
                              [this](float dt) { actionManager_.update(dt); });
}

Director::~Director() = default;

// ---- scenes ----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene with a null scene ignored");
        return;
    }
    if (running_ || next_) {
        log("Director: runWithScene while a scene runs; replacing it instead");
        replaceScene(scene);
        return;
    }
    // Set before `onEnter`, so code run there already finds this scene through `getRunningScene`.
    running_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with a null scene ignored");
        return;
    }
    if (ended_ || endRequested_) {
        log("Director: replaceScene after end ignored");
        return;
    }
    // The last request wins: a scene already waiting here loses this reference without being
    // entered by the director.
    next_ = scene;
}

void Director::applyNextScene() {
    if (!next_)
        return;
    // Emptied before any scene call-back runs, so a `replaceScene` made from `onExit` or `onEnter`
    // is kept for the next switch.
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    RefPtr<Scene> old = running_;
    running_ = next;
    // A transition keeps the old scene running until it ends; otherwise the
    // old scene leaves now. `old` keeps it alive through its exit.
    if (old && old != next && !dynamic_cast<TransitionScene*>(next.get())) {
        old->onExit();
        old->cleanup();
    }
    // The incoming scene of a finished transition is already running.
    if (!next->isRunning())
        next->onEnter();
}

// ---- geometry --------------------------------------------------------------

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{};
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size{};
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2{};
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return view_ ? view_->convertToGL(viewPoint) : viewPoint;
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    return view_ ? view_->convertToView(glPoint) : glPoint;
}

// ---- state -----------------------------------------------------------------

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::end() {
    endRequested_ = true;
    // Inside a frame only the flag is set, and `mainLoop` purges after drawing would have ended.
    if (!inFrame_)
        purge();
}

void Director::purge() {
    endRequested_ = false;
    // Set before the scene exits, so a `replaceScene` from its `onExit` is refused.
    ended_ = true;
    next_ = nullptr;
    if (running_) {
        // The local reference keeps the scene alive through both calls while `running_` is already
        // null.
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        old->onExit();
        old->cleanup();
    }
}

void Director::setContentScaleFactor(float scale) {
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(scale > 0)) {
        log("Director: content scale %g refused", static_cast<double>(scale));
        return;
    }
    contentScale_ = scale;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// ---- the frame -------------------------------------------------------------

void Director::mainLoop(double dt) {
    if (ended_)
        return;
    if (dt < 0) {
        log("Director: negative frame time %g taken as 0", dt);
        dt = 0;
    }
    inFrame_ = true;
    deltaTime_ = static_cast<float>(dt);

    // Tasks run before the first switch, so a scene replaced by one is switched before this
    // frame's update.
    RenderThreadQueue::shared().run();
    applyNextScene();
    if (!paused_)
        scheduler_.update(deltaTime_);
    applyNextScene();

    // Once an end is requested the frame is not drawn, though it still counts in `totalFrames_`.
    if (sink_ && !endRequested_) {
        sink_->beginFrame(view_ ? *view_ : GLView::shared());
        if (running_)
            running_->visit(sink_->renderer(), AffineTransform::identity());
        sink_->endFrame();
    }

    ++totalFrames_;
    inFrame_ = false;
    if (endRequested_)
        purge();
    // Drained last, so objects autoreleased during the update or the drawing last until the frame
    // is over.
    AutoreleasePool::current().drain();
}

void Director::reset() {
    // A waiting scene is just let go; `onExit` and `cleanup` below go to the running one.
    next_ = nullptr;
    contentScale_ = 1;
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        old->onExit();
        old->cleanup();
    }
    // The scene has left by now, so its exit code still found the scheduler, actions and
    // dispatchers in their normal state.
    scheduler_.unscheduleAll();
    scheduler_.setTimeScale(1);
    actionManager_.removeAllActions();
    touchDispatcher_.removeAllHandlers();
    touchDispatcher_.cancelAllTouches();
    touchDispatcher_.setDispatchEvents(true);
    backKeyDispatcher_.removeAllHandlers();
    RenderThreadQueue::shared().clear();
    view_ = nullptr;
    sink_ = nullptr;
    animationInterval_ = 1.0 / 60.0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    paused_ = ended_ = endRequested_ = inFrame_ = displayStats_ = false;
    AutoreleasePool::current().drain();
}

} // namespace ze
