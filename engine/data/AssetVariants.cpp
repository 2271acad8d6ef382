/*
 * Rebuilds the shared FileUtils search roots from scratch, denser variant first and 1x root last,
 * so a repeated call leaves no roots from an earlier density.
 */
#include "engine/data/AssetVariants.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace ze {

namespace {
// The variants beside the 1x package, densest last.
constexpr int kVariants[] = {2};
} // namespace

float useAssetPackage(const std::string& root, float density) {
    FileUtils& files = FileUtils::shared();
    files.setSearchRoots({});
    int chosen = 1;
    if (density > 1) {
        for (int scale : kVariants) {
            // Assigned before the test, so a density above the whole list keeps the last entry:
            // 1.5 and 3 both give 2.
            chosen = scale;
            if (static_cast<float>(scale) >= density)
                break;
        }
    }
    if (chosen != 1) {
        std::string base = root;
        // Without this "assets/" would become "assets/-2x"; the size check keeps a lone "/"
        // intact.
        while (base.size() > 1 && base.back() == '/')
            base.pop_back();
        std::string variant = base + "-" + std::to_string(chosen) + "x";
        std::error_code error;
        if (std::filesystem::is_directory(variant, error)) {
            files.addSearchRoot(variant, static_cast<float>(chosen));
        } else {
            log("assets: no %dx variant at '%s' for density %g: the 1x pictures are drawn", chosen,
                variant.c_str(), static_cast<double>(density));
            chosen = 1;
        }
    }
    files.addSearchRoot(root);
    return static_cast<float>(chosen);
}

} // namespace ze
