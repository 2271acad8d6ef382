/*
 * Forwards the game's requests to the Java side through a few helpers that fetch a method by name
 * and signature and then call it. Plain requests, requests with a text and integer queries go to
 * static methods of kMainClass, while callCommand serves the instance methods of kCommandClass. No
 * method handle is kept between calls. The camera frame is the one piece of state: getCameraData
 * fills cameraFrame_ and sets hasCameraFrame_, and getCameraDataLength reads both, so the length
 * has to be asked for after the frame.
 */
#include "bridge/OFJNIFunctions.h"

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

namespace {

constexpr const char* kMainClass = "com/tavrino/zimbarelle/zimbarelle";
constexpr const char* kCommandClass = "com/tavrino/zimbarelle/command";

// Static call: looked up now; a failed look-up calls nothing. True when the
// Java method ran (found and did not throw).
bool callStaticVoid(const char* method, const char* signature) {
    ze::MethodInfo info;
    if (!ze::Jni::getStaticMethodInfo(info, kMainClass, method, signature))
        return false;
    return ze::Jni::callStaticVoid(info);
}

// The signature must take one string and return nothing, because text is passed as the sole
// argument. Unlike the overload above, this one does not tell the caller whether the method ran.
void callStaticVoid(const char* method, const char* signature, const std::string& text) {
    ze::MethodInfo info;
    if (ze::Jni::getStaticMethodInfo(info, kMainClass, method, signature))
        ze::Jni::callStaticVoid(info, text);
}

int callStaticInt(const char* method) {
    ze::MethodInfo info;
    // A failed look-up gives 0, which a caller cannot tell from a Java method that really answered
    // 0.
    if (!ze::Jni::getStaticMethodInfo(info, kMainClass, method, "()I"))
        return 0;
    return ze::Jni::callStaticInt(info);
}

} // namespace

ze::JniObject OFJNIFunctions::getInstance(const char* classPath) {
    return ze::Jni::newInstance(classPath);
}

void OFJNIFunctions::callCommand(const char* method, const std::string& text) {
    // Looked up first, so that a Java side without the method makes no object.
    ze::MethodInfo info;
    // The look-up names the same class as the object made below, since info is then used for a
    // call on that object. An empty object ends the request without a call.
    if (!ze::Jni::getMethodInfo(info, kCommandClass, method, "(Ljava/lang/String;)V"))
        return;
    ze::JniObject target = getInstance(kCommandClass);
    if (target)
        ze::Jni::callVoid(target, info, text);
}

std::vector<std::uint32_t> OFJNIFunctions::cameraFrame_;
// Tells a frame that counts from old pixels still lying in cameraFrame_, which is not emptied when
// a fetch fails.
bool OFJNIFunctions::hasCameraFrame_ = false;

void OFJNIFunctions::exitDialog() {
    ze::log("OFJNIFunctions::exitDialog");
    callStaticVoid("exitDialog", "()V");
}

bool OFJNIFunctions::openGrownUpsCorner() {
    ze::log("OFJNIFunctions::openGrownUpsCorner");
    return callStaticVoid("openGrownUpsCorner", "()V");
}

void OFJNIFunctions::openFaceBook() {
    ze::log("OFJNIFunctions::openFaceBook");
    callStaticVoid("openFaceBook", "()V");
}

void OFJNIFunctions::openTwitter() {
    ze::log("OFJNIFunctions::openTwitter");
    callStaticVoid("openTwitter", "()V");
}

void OFJNIFunctions::openMoreGame() {
    ze::log("OFJNIFunctions::openMoreGame");
    callStaticVoid("openMoreGame", "()V");
}

void OFJNIFunctions::openTrophyPage() {
    ze::log("OFJNIFunctions::openTrophyPage");
    callStaticVoid("openTrophyPage", "()V");
}

void OFJNIFunctions::openGame() {
    ze::log("OFJNIFunctions::openGame");
    callStaticVoid("openGame", "()V");
}

void OFJNIFunctions::review() {
    ze::log("OFJNIFunctions::review");
    callStaticVoid("review", "()V");
}

bool OFJNIFunctions::openGrellary() {
    ze::log("OFJNIFunctions::openGrellary");
    // The Java method is spelled "openGallery", unlike the C++ name. The string has to match the
    // Java side exactly, or the look-up fails and the result is false.
    return callStaticVoid("openGallery", "()V");
}

void OFJNIFunctions::startCamera() {
    ze::log("OFJNIFunctions::startCamera");
    callStaticVoid("startCamera", "()V");
}

void OFJNIFunctions::finishCamera() {
    ze::log("OFJNIFunctions::finishCamera");
    callStaticVoid("finishCamera", "()V");
}

void OFJNIFunctions::switchCamera() {
    ze::log("OFJNIFunctions::switchCamera");
    callStaticVoid("switchCamera", "()V");
}

// The camera queries run twelve times a second while the camera screen is
// open; they write no trace line of their own.
int OFJNIFunctions::cameraNumber() {
    return callStaticInt("cameraNumber");
}

int OFJNIFunctions::isFrontCamera() {
    return callStaticInt("isFrontCamera");
}

int OFJNIFunctions::previewWidth() {
    return callStaticInt("previewWidth");
}

int OFJNIFunctions::previewHeight() {
    return callStaticInt("previewHeight");
}

const std::uint32_t* OFJNIFunctions::getCameraData() {
    // Cleared before anything can fail, so that both early returns leave getCameraDataLength at 0
    // although the buffer still holds the previous frame.
    hasCameraFrame_ = false;
    ze::MethodInfo info;
    if (!ze::Jni::getStaticMethodInfo(info, kMainClass, "getCameraData", "()[I"))
        return nullptr;
    auto frame = ze::Jni::callStaticIntArray(info);
    if (!frame)
        return nullptr;
    // Copied into one buffer that is reused from frame to frame.
    cameraFrame_.resize(frame->size());
    // Java ints are signed; the cast keeps the 32 bits as they are. For example -16776961 becomes
    // 0xFF0000FF, which a little-endian device stores as the bytes FF 00 00 FF: opaque red.
    for (std::size_t i = 0; i < frame->size(); ++i)
        cameraFrame_[i] = static_cast<std::uint32_t>((*frame)[i]);
    hasCameraFrame_ = true;
    return cameraFrame_.data();
}

std::size_t OFJNIFunctions::getCameraDataLength() {
    return hasCameraFrame_ ? cameraFrame_.size() : 0;
}

void OFJNIFunctions::saveToGallry(const std::string& path) {
    ze::log("OFJNIFunctions::saveToGallry");
    callCommand("saveToGallry", path);
}

void OFJNIFunctions::saveGalleryOkDialog() {
    ze::log("OFJNIFunctions::saveGalleryOkDialog");
    callStaticVoid("saveGalleryOkDialog", "()V");
}

void OFJNIFunctions::sharedFB(const std::string& path) {
    ze::log("OFJNIFunctions::sharedFB");
    callCommand("sharedFB", path);
}

void OFJNIFunctions::sharedWeiBo(const std::string& path) {
    ze::log("OFJNIFunctions::sharedWeiBo");
    callCommand("sharedWeiBo", path);
}

void OFJNIFunctions::sendEmail(const std::string& path) {
    ze::log("OFJNIFunctions::sendEmail");
    ze::log("imagePath is: %s", path.c_str());
    // The e-mail methods are static ones of the main class, so the path goes through
    // callStaticVoid and not through callCommand as for sharing.
    callStaticVoid("sendEmail", "(Ljava/lang/String;)V", path);
}

void OFJNIFunctions::sendTrophyEmail(const std::string& path) {
    ze::log("OFJNIFunctions::sendTrophyEmail");
    ze::log("imagePath is: %s", path.c_str());
    callStaticVoid("sendTrophyEmail", "(Ljava/lang/String;)V", path);
}

void OFJNIFunctions::postMessageToInternet(const std::string& path) {
    ze::log("OFJNIFunctions::postMessageToInternet");
    ze::log("imagePath is: %s", path.c_str());
}
