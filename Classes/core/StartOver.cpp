/*
 * Resets one character in the shared game state and saves once, after all changes. Worn garments
 * go first; then each garment id gets its painted and strip entries reset, and the picture left
 * behind is handled by kind.
 */
#include "core/StartOver.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/LooksStore.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace {

/// The painting screen's own picture of a garment: "<garment>_big.png" in
/// the writable path itself.
bool paintingFile(const std::string& name) {
    const std::string suffix = "_big.png";
    // The strict size test refuses a bare "_big.png" and keeps the subtraction from wrapping.
    // "a_big.png" passes, while "x/a_big.png" fails on its slash.
    return name.size() > suffix.size() && name.find('/') == std::string::npos &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

void startOver(int c, bool alsoLooks) {
    if (c < 0 || c >= kCharacterCount)
        return;
    ze::log("startOver: character %d%s", c, alsoLooks ? " and its looks" : "");
    globals& g = *globals::sharedGlobals();
    WornGarments(g, c).clear();
    for (int slot = 0; slot < kSlotCount; ++slot)
        g.unresolvedWornDress[c][slot] = -1;
    for (int id = 0; id < kMaxDresses; ++id) {
        // Copied because the next line overwrites the entry, and the name is still needed to
        // remove the picture.
        std::string painted = g.paintedDress[c][id];
        g.paintedDress[c][id] = "empty";
        g.iconDisplay[c][id] = true;
        if (paintingFile(painted)) {
            std::error_code ec;
            std::filesystem::remove(ze::FileUtils::shared().getWritablePath() + painted, ec);
        } else if (painted != "empty") {
            // A look's own copy: it stays while a kept look shows it.
            LooksStore::dropIfUnused(painted);
        }
    }
    if (alsoLooks)
        LooksStore::removeAllOf(c);
    g.save();
}
