// Writes a game save into a data directory through the game's own
// globals::save(), for the restore test that reads it in a second run.
//
//     zb_menus_store_writer DATA_DIR ASSET_DIR
//
// The save holds, besides the defaults:
// - girl: garment 29 in slots 12 and 14 (one record), garment 19 painted (its
//   picture written as c01_sundress_big.png) in slots 10 and 11;
// - princess: garment 40 in slot 0, an id her list does not have;
// - boy: garment 13 painted, but its picture file is missing, in slot 10;
// - cat: garment 26 in slots 12 and 14; the prompt and the girl's first-open
//   flag set; icons of the worn garments hidden.
// It prints "scanf19=V" with garment 19's "scanf" as the game reads it.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/WornGarments.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "engine/data/FileUtils.h"

namespace {

void wear(globals* g, int c, int id, std::initializer_list<int> slots) {
    OwnedDress dress = Dress::createOwned();
    dress->initWithIdAndParent(id);
    int mask = 0;
    for (int slot : slots)
        mask |= 1 << slot;
    WornGarments(*g, c).occupy(std::move(dress), mask);
    if (id < kMaxDresses)
        g->iconDisplay[c][id] = false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR ASSET_DIR\n", argv[0]);
        return 2;
    }
    std::string data = argv[1];
    std::string assets = argv[2];
    std::filesystem::create_directories(data);
    ze::FileUtils::shared().setSearchRoots({assets});
    ze::FileUtils::shared().setWritablePath(data);

    globals* g = globals::sharedGlobals(); // loads the (empty) store
    wear(g, 0, 29, {12, 14});
    wear(g, 0, 19, {10, 11});
    g->paintedDress[0][19] = "c01_sundress_big.png";
    wear(g, 1, 40, {0});
    wear(g, 2, 13, {10});
    g->paintedDress[2][13] = "c03_tee_star_big.png"; // never written
    wear(g, 3, 26, {12, 14});
    g->paintPromptDone = true;
    g->girlDressDisplay = true;
    g->save();

    // The painted picture: the garment's 641 x 641 base picture stands in.
    std::error_code ec;
    std::filesystem::copy_file(std::filesystem::path(assets) /
                                   "gfx/PaintDress/dress/character1/c01_sundress_basemap.png",
                               std::filesystem::path(data) / "c01_sundress_big.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "cannot write the painted picture: %s\n", ec.message().c_str());
        return 1;
    }

    g->currentCharacter = 0;
    g->setDressesData();
    ze::Dictionary* sundress = g->dressDictionary(19);
    if (!sundress) {
        std::fprintf(stderr, "the girl's list has no garment 19\n");
        return 1;
    }
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, sundress->floatValue("scanf")).ptr;
    std::printf("scanf19=%.*s\n", static_cast<int>(end - text), text);
    return 0;
}
