/*
 * Turns a picture's file name into a full path after three checks, each relying on the one before:
 * the file exists, its dimensions can be read, and they fit. The first failure logs its reason and
 * returns an empty string.
 */
#include "core/PaintedPicture.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"

std::string usablePaintedPicture(const std::string& name, const char* reader) {
    std::string path = ze::FileUtils::shared().getWritablePath() + name;
    if (!ze::FileUtils::shared().isFileExist(path)) {
        ze::log("%s: the painted picture '%s' is missing", reader, name.c_str());
        return {};
    }
    std::optional<ze::Image::Dimensions> size = ze::Image::readDimensions(path);
    if (!size) {
        ze::log("%s: the painted picture '%s' cannot be read", reader, name.c_str());
        return {};
    }
    // Both sides must match exactly: 641 x 640 is refused.
    if (size->width != kPaintedPictureSide || size->height != kPaintedPictureSide) {
        ze::log("%s: the painted picture '%s' is %d x %d, not %d x %d; it is not shown", reader,
                name.c_str(), size->width, size->height, kPaintedPictureSide, kPaintedPictureSide);
        return {};
    }
    return path;
}
