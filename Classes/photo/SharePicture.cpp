#include "photo/SharePicture.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"

namespace {
constexpr const char* kShareFile = "shareImage.png";
} // namespace

SharePicture::~SharePicture() {
    if (written_.valid())
        written_.wait();
}

std::string SharePicture::path() {
    return ze::FileUtils::shared().getWritablePath() + kShareFile;
}

void SharePicture::write(ze::Image picture) {
    // The previous writing, if any, finishes before the file is started again.
    if (written_.valid())
        written_.wait();
    result_ = false;
    std::string file = path();
    auto encode = [picture = std::move(picture), file] { return picture.savePng(file); };
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads: the file is written when first needed.
    written_ = std::async(std::launch::deferred, std::move(encode));
#else
    written_ = std::async(std::launch::async, std::move(encode));
#endif
}

bool SharePicture::wait() {
    if (written_.valid()) {
        result_ = written_.get();
        if (!result_) {
            ze::log("imagereview: '%s' could not be written", path().c_str());
            // Saving and sharing do nothing without the picture: the player
            // is told, once for each picture.
            ze::MessageBox::show("The photo could not be saved.", "Save failed");
        }
    }
    return result_;
}
