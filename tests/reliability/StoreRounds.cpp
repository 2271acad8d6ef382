// Writes the game's 415 settings over and over, one round number a flush,
// and prints each round once it is flushed: the kill trials stop it at
// random moments and check that the file holds one whole round.
// Usage: zb_store_rounds FILE

#include <cstdio>
#include <string>

#include "engine/data/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zb_store_rounds FILE\n");
        return 2;
    }
    ze::SettingsStore store;
    if (!store.open(argv[1]))
        return 1;
    for (long round = 1;; ++round) {
        const int value = static_cast<int>(round);
        for (const char* key : {"isPrompt_1", "girlDressDisplay", "boyDressDisplay",
                                "catDressDisplay", "princessDressDisplay"})
            store.setBoolForKey(key, round % 2 == 0);
        store.setIntegerForKey("CharacterCount", value);
        store.setIntegerForKey("MAX_DRESSES", value);
        for (int c = 0; c < 4; ++c)
            store.setIntegerForKey("bodyMask" + std::to_string(c), value);
        for (int n = 0; n < 160; ++n) {
            store.setStringForKey("paintedDress" + std::to_string(n), std::to_string(round));
            store.setBoolForKey("selectDressTool_IconDisplay" + std::to_string(n), round % 2 == 0);
        }
        for (int c = 0; c < 4; ++c)
            for (int slot = 0; slot < 21; ++slot)
                store.setIntegerForKey("takeOnDress" + std::to_string(c * 40 + slot), value);
        if (!store.flush())
            return 1;
        std::printf("%ld\n", round);
        std::fflush(stdout);
    }
}
