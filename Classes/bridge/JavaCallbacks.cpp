// The native methods the Java side calls back: the confirmed exit, the
// gallery picker's answer and the outcome of a share. Each one takes its
// arguments at once and hands its work to the engine's rendering-thread
// queue, so that it acts on the scene graph at the start of the next frame,
// on the rendering thread, whichever thread the Java side called from.

#include <jni.h> // the exported functions' JNI types

#include <functional>
#include <string>

#include "bridge/GrownUpsAnswer.h"
#include "bridge/JavaAnswers.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/RenderThreadQueue.h"

namespace {

// The dress-up scene the answer is for, or null (with a trace line) when the
// player has left it: an answer that arrives late must not build a new scene.
JavaAnswers* waitingScene(const char* callback) {
    JavaAnswers* scene = Current<JavaAnswers>::get();
    if (!scene)
        ze::log("%s: no dress-up scene is open; ignored", callback);
    return scene;
}

// The dress-up scene while it waits for the gallery's answer, or null (with a
// trace line): an answer that comes at any other time (say in the middle of a
// drag) would switch the buttons and touches under the player's finger.
JavaAnswers* galleryScene(const char* callback) {
    JavaAnswers* scene = waitingScene(callback);
    if (scene && !scene->isWaitingForGallery()) {
        ze::log("%s: the dress-up scene is not waiting for the gallery (status %d); ignored",
                callback, scene->getStatus());
        return nullptr;
    }
    return scene;
}

void exitConfirmed() {
    ze::log("exit game!");
    // What the player put on since the last save (the dress-up scene's back
    // key leaves without one) would otherwise die with the process.
    // A garment in the middle of a drag is out of the strip and off the
    // character: settled first, so that the save does not record it as gone.
    if (JavaAnswers* scene = Current<JavaAnswers>::get())
        scene->settleDraggedDress();
    globals* g = globals::sharedGlobals();
    g->save();
    g->exit();
}

constexpr const char* kPhotoOk = "Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk";
constexpr const char* kPhotoCancel =
    "Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel";
constexpr const char* kShareComplete =
    "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete";
constexpr const char* kShareFailed = "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed";
constexpr const char* kShareCancel = "Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel";

void photoChosen(const std::string& file) {
    ze::log("%s %s", kPhotoOk, file.c_str());
    JavaAnswers* scene = galleryScene(kPhotoOk);
    if (!scene)
        return;
    // A picture chosen again under the same name may have changed: read it anew.
    if (!file.empty())
        ze::TextureCache::shared().removeTextureForKey(file);
    ze::Sprite* picture = file.empty() ? nullptr : ze::Sprite::create(file);
    if (!picture) {
        // Without a picture there is nothing to pose on: back to dressing.
        ze::log("%s: the picture '%s' cannot be shown", kPhotoOk, file.c_str());
        ze::MessageBox::show("The picture could not be opened.", "Picture not opened");
        scene->returnFrameGallery();
        return;
    }
    scene->setGalleryPicture(picture);
    scene->createPhotographLayer();
}

void photoCancelled() {
    ze::log("%s", kPhotoCancel);
    if (JavaAnswers* scene = galleryScene(kPhotoCancel))
        scene->returnFrameGallery();
}

enum class ShareOutcome { Complete, Failed, Cancel };

void shareEnded(ShareOutcome outcome) {
    const char* name = outcome == ShareOutcome::Complete ? kShareComplete
                       : outcome == ShareOutcome::Failed ? kShareFailed
                                                         : kShareCancel;
    ze::log("%s", name);
    JavaAnswers* scene = waitingScene(name);
    if (!scene)
        return;
    switch (outcome) {
    case ShareOutcome::Complete:
        scene->ShareContentSucceeded();
        break;
    case ShareOutcome::Failed:
        scene->ShareContentFailed();
        break;
    case ShareOutcome::Cancel:
        scene->ShareContentCancelled();
        break;
    }
}

void post(std::function<void()> task) {
    ze::RenderThreadQueue::shared().post(std::move(task));
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {
    post(exitConfirmed);
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK(JNIEnv*, jobject) {
    post([] {
        if (GrownUpsAnswer* door = Current<GrownUpsAnswer>::get())
            door->grownUpPassed();
        else
            ze::log("Java_com_tavrino_zimbarelle_zimbarelle_nativeGrownUpsOK: no main menu is "
                    "open; ignored");
    });
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv* env,
                                                                                 jobject,
                                                                                 jstring path) {
    // The Java string lives for this call only: its text is taken now.
    std::string file = ze::Jni::toString(env, path);
    post([file] { photoChosen(file); });
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv*,
                                                                                     jobject) {
    post(photoCancelled);
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv*,
                                                                                     jobject) {
    post([] { shareEnded(ShareOutcome::Complete); });
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv*,
                                                                                   jobject) {
    post([] { shareEnded(ShareOutcome::Failed); });
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv*,
                                                                                   jobject) {
    post([] { shareEnded(ShareOutcome::Cancel); });
}

} // extern "C"
