// The native methods the Java side calls back: the confirmed exit, the
// gallery picker's answer and the outcome of a share. The Java side delivers
// them on the rendering thread (queued to the renderer).

#include <jni.h> // the exported functions' JNI types

#include <string>

#include "core/globals.h"
#include "dressup/DressSelectViewScene.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// The dress-up scene the answer is for, or null (with a trace line) when the
// player has left it: an answer that arrives late must not build a new scene.
DressSelectViewScene* waitingScene(const char* callback) {
    if (!DressSelectViewScene::isRun()) {
        ze::log("%s: no dress-up scene is open; ignored", callback);
        return nullptr;
    }
    return DressSelectViewScene::sharedDressSelectViewScene();
}

// The dress-up scene while it waits for the gallery's answer, or null (with a
// trace line): an answer that comes at any other time (say in the middle of a
// drag) would switch the buttons and touches under the player's finger.
DressSelectViewScene* galleryScene(const char* callback) {
    DressSelectViewScene* scene = waitingScene(callback);
    if (scene && !scene->isWaitingForGallery()) {
        ze::log("%s: the dress-up scene is not waiting for the gallery (status %d); ignored",
                callback, scene->getStatus());
        return nullptr;
    }
    return scene;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeExitOK(JNIEnv*, jobject) {
    ze::log("exit game!");
    // What the player put on since the last save (the dress-up scene's back
    // key leaves without one) would otherwise die with the process.
    // A garment in the middle of a drag is out of the strip and off the
    // character: settled first, so that the save does not record it as gone.
    if (DressSelectViewScene::isRun())
        DressSelectViewScene::sharedDressSelectViewScene()->settleDraggedDress();
    globals* g = globals::sharedGlobals();
    g->save();
    g->exit();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoOk(JNIEnv* env,
                                                                                 jobject,
                                                                                 jstring path) {
    std::string file = ze::Jni::toString(env, path);
    ze::log("%s %s", __func__, file.c_str());
    DressSelectViewScene* scene = galleryScene(__func__);
    if (!scene)
        return;
    // A picture chosen again under the same name may have changed: read it anew.
    if (!file.empty())
        ze::TextureCache::shared().removeTextureForKey(file);
    ze::Sprite* picture = file.empty() ? nullptr : ze::Sprite::create(file);
    if (!picture) {
        // Without a picture there is nothing to pose on: back to dressing.
        ze::log("%s: the picture '%s' cannot be shown", __func__, file.c_str());
        scene->returnFrameGallery();
        return;
    }
    scene->setGalleryPicture(picture);
    scene->createPhotographLayer();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_zimbarelle_nativeSelectPotoCancel(JNIEnv*,
                                                                                     jobject) {
    ze::log("%s", __func__);
    DressSelectViewScene* scene = galleryScene(__func__);
    if (!scene)
        return;
    scene->returnFrameGallery();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareComplete(JNIEnv*,
                                                                                     jobject) {
    ze::log("%s", __func__);
    DressSelectViewScene* scene = waitingScene(__func__);
    if (!scene)
        return;
    scene->ShareContentSucceeded();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareFailed(JNIEnv*,
                                                                                   jobject) {
    ze::log("%s", __func__);
    DressSelectViewScene* scene = waitingScene(__func__);
    if (!scene)
        return;
    scene->ShareContentFailed();
}

JNIEXPORT void JNICALL Java_com_tavrino_zimbarelle_OneKeyShareCallback_shareCancel(JNIEnv*,
                                                                                   jobject) {
    ze::log("%s", __func__);
    DressSelectViewScene* scene = waitingScene(__func__);
    if (!scene)
        return;
    scene->ShareContentCancelled();
}

} // extern "C"
