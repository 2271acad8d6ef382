// The game state's persistence: every stored setting read into the fields
// at start-up and written back in one flush.

#include <algorithm>

#include "core/CharacterStore.h"
#include "core/StoredKeys.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/MessageBox.h"

namespace {

// Each character's first-open slide-in shows once: an absent flag reads as
// "not yet opened".
constexpr bool kFirstOpenDefault = false;

} // namespace

void globals::load() {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    for (auto& character : unresolvedWornDress)
        std::fill(std::begin(character), std::end(character), -1);

    // 1. The five flags.
    paintPromptDone = store.getBoolForKey(storedkeys::kKeyPrompt, false);
    girlDressDisplay = store.getBoolForKey(storedkeys::kKeyGirlDisplay, kFirstOpenDefault);
    boyDressDisplay = store.getBoolForKey(storedkeys::kKeyBoyDisplay, kFirstOpenDefault);
    catDressDisplay = store.getBoolForKey(storedkeys::kKeyCatDisplay, kFirstOpenDefault);
    princessDressDisplay = store.getBoolForKey(storedkeys::kKeyPrincessDisplay, kFirstOpenDefault);

    // 2. The counts, then every character's state.
    CharacterStore(*this, store).load();
}

void globals::save() {
    ze::SettingsStore& store = ze::SettingsStore::shared();

    // 1. The five flags.
    store.setBoolForKey(storedkeys::kKeyPrompt, paintPromptDone);
    store.setBoolForKey(storedkeys::kKeyGirlDisplay, girlDressDisplay);
    store.setBoolForKey(storedkeys::kKeyBoyDisplay, boyDressDisplay);
    store.setBoolForKey(storedkeys::kKeyCatDisplay, catDressDisplay);
    store.setBoolForKey(storedkeys::kKeyPrincessDisplay, princessDressDisplay);

    // 2. The counts, then every character's state.
    CharacterStore(*this, store).save();

    // One flush: one transaction, one disk sync.
    if (store.flush()) {
        saveFailureShown_ = false;
        return;
    }
    ze::log("globals: the game state could not be written; it stays unsaved");
    // The player is told once, not at every later save that fails alike;
    // the store's trace line names the cause.
    if (!saveFailureShown_) {
        saveFailureShown_ = true;
        ze::MessageBox::show("The game could not be saved.", "Save failed");
    }
}
