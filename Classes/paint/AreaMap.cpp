#include "paint/AreaMap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

bool AreaMap::load(const std::string& file) {
    auto& files = ze::FileUtils::shared();
    std::optional<std::vector<std::uint8_t>> data =
        files.getFileData(files.fullPathForFilename(file));
    std::size_t size = data ? data->size() : 0;
    if (!data || !assign(std::move(*data))) {
        ze::log("PaintDressView: the area map '%s' holds %zu of %zu bytes; painting is off",
                file.c_str(), size, kBytes);
        return false;
    }
    return true;
}

bool AreaMap::assign(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < kBytes) {
        bytes_.clear();
        return false;
    }
    bytes.resize(kBytes);
    bytes_ = std::move(bytes);
    return true;
}

int AreaMap::pickIndex(ze::Vec2 q) {
    // Truncation toward zero of each factor, as the product is formed in
    // floating point and clamped before it becomes an index again.
    double index =
        std::trunc(static_cast<double>(q.y)) * kWidth + std::trunc(static_cast<double>(q.x));
    double last = static_cast<double>(kWidth - 1) * (kHeight - 1);
    if (!(index >= 0)) // negative, and NaN from a point at infinity
        index = 0;
    return static_cast<int>(std::min(index, last));
}

int AreaMap::areaAt(ze::Vec2 q) const {
    if (bytes_.empty())
        return kNoArea;
    return bytes_[static_cast<std::size_t>(pickIndex(q))];
}
