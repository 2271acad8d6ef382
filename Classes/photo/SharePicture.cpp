#include "photo/SharePicture.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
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
    written_ = std::async(std::launch::async,
                          [picture = std::move(picture), file] { return picture.savePng(file); });
}

bool SharePicture::wait() {
    if (written_.valid()) {
        result_ = written_.get();
        if (!result_)
            ze::log("imagereview: '%s' could not be written", path().c_str());
    }
    return result_;
}
