#pragma once
// The frame loop and the running scene.

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/runtime/BackKeyDispatcher.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"

namespace ze {

class FrameSink;
class GLView;
class Scene;

/// Runs the game: owns the scheduler, the action manager and the input
/// dispatchers, holds the running scene and advances everything one frame
/// per `mainLoop()` call.
///
/// Scene changes: `runWithScene()` starts the first scene at once.
/// `replaceScene()` only records the next scene; the switch happens at the
/// next safe point of the frame loop: before the scheduler's update, or
/// right after it (so a scene replaced by an action or call-back is switched
/// before the frame is drawn). The old scene gets onExit and cleanup there,
/// never in the middle of a call-back, so a call-back may replace the scene
/// that runs it.
///
/// All of it runs on the rendering thread.
class Director {
public:
    /// The process-wide director (never destroyed).
    static Director& instance();

    /// The view the director reads sizes from; not owned (usually
    /// `GLView::shared()`). Null until the game sets it.
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* getOpenGLView() const { return view_; }

    /// What frames are drawn into (not owned); null draws nothing.
    void setFrameSink(FrameSink* sink) { sink_ = sink; }
    FrameSink* getFrameSink() const { return sink_; }

    /// Starts the first scene now. With a scene already running it acts as
    /// replaceScene (with a trace line). Null is refused with a trace line.
    void runWithScene(Scene* scene);
    /// Makes `scene` the running scene at the next safe point (see above).
    /// Null is refused with a trace line.
    void replaceScene(Scene* scene);
    /// The running scene, or null. Not owned.
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene waiting to replace the running one, or null.
    Scene* getNextScene() const { return next_.get(); }

    /// The design size in points (what scenes and layers cover); zero without
    /// a view.
    Size getWinSize() const;
    /// The visible part of the design area (all of it under show-all).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// A view point (frame pixels, origin top left) in design points (origin
    /// bottom left), honouring the show-all bars. Unchanged without a view.
    Vec2 convertToGL(Vec2 viewPoint) const;
    /// The inverse of convertToGL.
    Vec2 convertToUI(Vec2 glPoint) const;

    /// Freezes the scheduler (and with it actions and timers); frames are
    /// still drawn and input still arrives.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    /// Stops the game: at the end of the current frame (or now, outside a
    /// frame) the scene exits and is released and `hasEnded()` turns true;
    /// later frames do nothing. Hosts end their loop on it.
    void end();
    bool hasEnded() const { return ended_; }

    /// Texels a point of the pictures the host chose for the screen (the
    /// asset package's variant, `useAssetPackage`): 1 by default, 2 with the
    /// 2x pictures. Layout, positions and sizes stay in points whatever it
    /// is; pictures made for the screen (render targets the size of the
    /// design) may use it to match the screen's density.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale_; }

    /// Seconds per frame the host should aim for (> 0), e.g. 1/60.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Whether the frame statistics are shown (kept for the host; nothing is
    /// drawn by the core).
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    /// Runs one frame of `dt` seconds (the host's fixed or measured step):
    /// the render-thread queue, the scene switch, the scheduler (unless
    /// paused; it updates the actions), the scene switch again, drawing when
    /// a frame sink is set, then the autorelease pool is drained.
    void mainLoop(double dt);
    /// Frames run since start (or reset).
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    /// The dt of the frame being run (or the last one), seconds.
    float getDeltaTime() const { return deltaTime_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    BackKeyDispatcher& getBackKeyDispatcher() { return backKeyDispatcher_; }

    /// Back to the state at start, for tests: the scene (running and next)
    /// exits and is released, every schedule, action, handler and queued
    /// task is dropped, the pool drained; pause, end, view and sink cleared.
    void reset();

private:
    Director();
    ~Director();

    void applyNextScene();
    void purge();

    GLView* view_ = nullptr;
    FrameSink* sink_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    BackKeyDispatcher backKeyDispatcher_;
    double animationInterval_ = 1.0 / 60.0;
    float contentScale_ = 1;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool ended_ = false;
    bool endRequested_ = false;
    bool inFrame_ = false;
    bool displayStats_ = false;
};

} // namespace ze
