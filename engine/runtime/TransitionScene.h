#pragma once
// A scene that shows the change from the running scene to the next one.

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace ze {

/// The base of scene transitions: runs for a duration while the outgoing
/// scene (the one running when the transition started) and the incoming
/// scene both stay running, then makes the director run the incoming scene.
///
/// Pass it to `Director::replaceScene()`. Touches are not dispatched while it
/// runs. Subclasses draw the change in `visit()` (the base draws only the
/// incoming scene) and may animate through `update(dt)` / actions;
/// `getProgress()` tells how far it is.
class TransitionScene : public Scene {
public:
    /// Cuts to `scene` after `duration` seconds. Autoreleased; null when
    /// `scene` is null.
    static TransitionScene* create(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    /// The incoming scene. Not owned by the caller.
    Scene* getInScene() const { return in_.get(); }
    /// The scene that ran when the transition started, or null. Not owned by
    /// the caller.
    Scene* getOutScene() const { return out_.get(); }
    /// Seconds, >= 0.
    float getDuration() const { return duration_; }
    /// 0 at the start, 1 at the end.
    float getProgress() const;
    /// Ends the transition now: the director runs the incoming scene.
    void finish();

protected:
    /// `duration` in seconds (negative taken as 0); `scene` retained, null fails.
    bool initWithDuration(float duration, Scene* scene);

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

} // namespace ze
