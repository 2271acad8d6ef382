#include "hosts/common/JavaMethods.h"

namespace zb::common {

const std::vector<JavaMethod>& javaMethods() {
    static const std::vector<JavaMethod> methods = {
        {kMainClass, "exitDialog", "()V", true},
        {kMainClass, "openGrownUpsCorner", "()V", true},
        {kMainClass, "openFaceBook", "()V", true},
        {kMainClass, "openTwitter", "()V", true},
        {kMainClass, "openMoreGame", "()V", true},
        {kMainClass, "openTrophyPage", "()V", true},
        {kMainClass, "openGame", "()V", true},
        {kMainClass, "review", "()V", true},
        {kMainClass, "openGallery", "()V", true},
        {kMainClass, "startCamera", "()V", true},
        {kMainClass, "finishCamera", "()V", true},
        {kMainClass, "switchCamera", "()V", true},
        {kMainClass, "cameraNumber", "()I", true},
        {kMainClass, "isFrontCamera", "()I", true},
        {kMainClass, "previewWidth", "()I", true},
        {kMainClass, "previewHeight", "()I", true},
        {kMainClass, "getCameraData", "()[I", true},
        {kCommandClass, "saveToGallry", "(Ljava/lang/String;)V", false},
        {kMainClass, "saveGalleryOkDialog", "()V", true},
        {kCommandClass, "sharedFB", "(Ljava/lang/String;)V", false},
        {kCommandClass, "sharedWeiBo", "(Ljava/lang/String;)V", false},
        {kMainClass, "sendEmail", "(Ljava/lang/String;)V", true},
        {kMainClass, "sendTrophyEmail", "(Ljava/lang/String;)V", true},
    };
    return methods;
}

// The match is exact and ignores class and signature. That is enough while each name occurs once
// in the table; of two overloads only the first would be found.
const JavaMethod* findJavaMethod(const std::string& name) {
    for (const JavaMethod& method : javaMethods())
        if (method.name == name)
            return &method;
    return nullptr;
}

} // namespace zb::common
