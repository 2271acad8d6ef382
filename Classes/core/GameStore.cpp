// The game state's persistence: every stored setting read into the fields
// at start-up and written back in one flush.

#include <algorithm>
#include <string>

#include "core/GarmentRecord.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/MessageBox.h"

namespace {

// The stored settings' keys; numbered keys append the number in decimal.
constexpr const char* kKeyPrompt = "isPrompt_1";
constexpr const char* kKeyGirlDisplay = "girlDressDisplay";
constexpr const char* kKeyBoyDisplay = "boyDressDisplay";
constexpr const char* kKeyCatDisplay = "catDressDisplay";
constexpr const char* kKeyPrincessDisplay = "princessDressDisplay";
constexpr const char* kKeyCharacterCount = "CharacterCount";
constexpr const char* kKeyMaxDresses = "MAX_DRESSES";
constexpr const char* kKeyBodyMask = "bodyMask";
constexpr const char* kKeyPaintedDress = "paintedDress";
constexpr const char* kKeyIconDisplay = "selectDressTool_IconDisplay";
constexpr const char* kKeyTakeOnDress = "takeOnDress";

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// Each character's first-open slide-in shows once: an absent flag reads as
// "not yet opened".
constexpr bool kFirstOpenDefault = false;

// A painted picture is a file the game wrote into the writable directory,
// so its stored name is a bare file name. Anything else (empty, a directory,
// a path climbing out) is refused and the catalogue picture shown instead.
std::string paintedPictureName(std::string name, int c, int id) {
    if (name == "empty")
        return name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        ze::log("globals: character %d garment %d: stored painted picture '%s' is not a file "
                "name; showing the catalogue picture",
                c, id, name.c_str());
        return "empty";
    }
    return name;
}

// A stored count, or -1 when absent. Every save writes the full count, so a
// count that is stored but not positive (or unreadable) is damage: the
// tables are read whole rather than the rest of the save dropped.
int readCount(ze::SettingsStore& store, const char* key, int full) {
    int count = store.getIntegerForKey(key, -1);
    if (count > 0 || !store.hasKey(key))
        return count;
    ze::log("globals: stored %s is damaged (%s); reading %d", key,
            store.getStringForKey(key).c_str(), full);
    return full;
}

// The stored counts of characters and garments, limited to what the tables
// hold; false when nothing was ever stored (nothing else is without them).
bool readCounts(ze::SettingsStore& store, int& n, int& m) {
    n = readCount(store, kKeyCharacterCount, kCharacterCount);
    m = readCount(store, kKeyMaxDresses, kMaxDresses);
    if (n <= 0)
        return false;
    // The tables hold 4 characters of 40 garments: a larger count (a foreign
    // or damaged store) must not index past them.
    if (n > kCharacterCount) {
        ze::log("globals: stored CharacterCount %d is more than %d; reading %d", n, kCharacterCount,
                kCharacterCount);
        n = kCharacterCount;
    }
    if (m > kMaxDresses) {
        ze::log("globals: stored MAX_DRESSES %d is more than %d; reading %d", m, kMaxDresses,
                kMaxDresses);
        m = kMaxDresses;
    }
    return true;
}

// Painted pictures, then strip icons, of the first `n` characters' first `m`
// garments.
void readPicturesAndIcons(globals& g, ze::SettingsStore& store, int n, int m) {
    for (int c = 0; c < n; ++c)
        for (int id = 0; id < m; ++id)
            g.paintedDress[c][id] = paintedPictureName(
                store.getStringForKey(numbered(kKeyPaintedDress, c * kMaxDresses + id), "empty"), c,
                id);
    for (int c = 0; c < n; ++c)
        for (int id = 0; id < m; ++id)
            g.iconDisplay[c][id] =
                store.getBoolForKey(numbered(kKeyIconDisplay, c * kMaxDresses + id), true);
}

// The occupied slots are the slots holding a record (the row keeps them so):
// a stored mask that disagrees (a foreign or damaged store) would let a
// garment be put on over a worn one that its bit does not show, and lose it.
// Slots kept for garments that cannot be shown now are stored as they were.
void reportStoredMask(const globals& g, int c, int storedMask) {
    int worn = 0;
    int kept = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (g.wornDress[c][slot])
            worn |= 1 << slot;
        if (g.unresolvedWornDress[c][slot] != -1)
            kept |= 1 << slot;
    }
    if ((worn | kept) != storedMask)
        ze::log("globals: character %d: stored bodyMask %d does not match the worn garments' "
                "slots %d; using %d",
                c, storedMask, worn | kept, worn);
}

} // namespace

void globals::load() {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    for (auto& character : unresolvedWornDress)
        std::fill(std::begin(character), std::end(character), -1);

    // 1. The five flags.
    paintPromptDone = store.getBoolForKey(kKeyPrompt, false);
    girlDressDisplay = store.getBoolForKey(kKeyGirlDisplay, kFirstOpenDefault);
    boyDressDisplay = store.getBoolForKey(kKeyBoyDisplay, kFirstOpenDefault);
    catDressDisplay = store.getBoolForKey(kKeyCatDisplay, kFirstOpenDefault);
    princessDressDisplay = store.getBoolForKey(kKeyPrincessDisplay, kFirstOpenDefault);

    // 2. The counts.
    int n = 0;
    int m = 0;
    if (!readCounts(store, n, m))
        return;

    // 3. Occupied slots, as stored: the worn garments decide them below.
    int storedMask[kCharacterCount] = {};
    for (int c = 0; c < n; ++c)
        storedMask[c] = store.getIntegerForKey(numbered(kKeyBodyMask, c), 0);

    // 4. Painted pictures, then strip icons.
    if (m > 0)
        readPicturesAndIcons(*this, store, n, m);

    // 5. Worn garments, rebuilt from each character's property list.
    for (int c = 0; c < n; ++c) {
        currentCharacter = c;
        setDressesData();
        loadWornRow(store, c);
    }
    // 6. The occupied slots.
    for (int c = 0; c < n; ++c)
        reportStoredMask(*this, c, storedMask[c]);
    // 7. A garment taken from the strip is worn (or kept stored as worn); one
    // that is neither would be in neither the strip nor on the character.
    if (m > 0)
        for (int c = 0; c < n; ++c)
            for (int id = 0; id < kMaxDresses; ++id) {
                if (iconDisplay[c][id] || wornOrKept(c, id))
                    continue;
                iconDisplay[c][id] = true;
                ze::log("globals: character %d garment %d: stored as taken from the strip but not "
                        "worn; back in the strip",
                        c, id);
            }
    // 8. currentCharacter stays at the last character read.
}

void globals::loadWornRow(ze::SettingsStore& store, int c) {
    // The row is emptied first: a second load releases what the first made.
    WornGarments row(*this, c);
    row.clear();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int g = store.getIntegerForKey(numbered(kKeyTakeOnDress, c * kMaxDresses + slot), -1);
        bool keep = false;
        GarmentRecord* record = restoreWornDress(c, slot, g, keep);
        if (record) {
            // A record already worn in an earlier slot keeps its one
            // reference; a new one hands its own to the row.
            bool earlier = false;
            for (int s = 0; s < slot; ++s)
                earlier = earlier || row.at(s) == record;
            row.occupy(earlier ? OwnedDress(record) : OwnedDress::adopt(record), 1 << slot);
        } else if (g != -1 && keep) {
            // Its list or picture cannot be read now: the id stays stored as
            // it is until they can, rather than be lost.
            unresolvedWornDress[c][slot] = g;
            ze::log("globals: character %d slot %d: garment %d stays stored until it can be shown",
                    c, slot, g);
        }
    }
    // A garment whose package moved it to other slots goes on again there.
    reseatMovedGarments(store, row, c);
}

// A garment stored over slots its mask no longer names was worn under an
// earlier package, whose garments took other slots: it goes on again over
// its own slots when they are all free, so an update keeps the outfit.
void globals::reseatMovedGarments(ze::SettingsStore& store, WornGarments& row, int c) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int g = store.getIntegerForKey(numbered(kKeyTakeOnDress, c * kMaxDresses + slot), -1);
        ze::Dictionary* entry = g == -1 ? nullptr : dressDictionary(g);
        if (!entry || wornOrKept(c, g))
            continue;
        int mask = entry->intValue("mask") & ((1 << kSlotCount) - 1);
        if (mask == 0 || (mask & (1 << slot)))
            continue;
        bool free = true;
        for (int s = 0; s < kSlotCount; ++s)
            free = free && (!(mask & (1 << s)) || (!row.at(s) && unresolvedWornDress[c][s] == -1));
        if (!free)
            continue;
        GarmentRecord* record = GarmentRecord::makeWorn(c, g);
        if (!record)
            continue;
        row.occupy(OwnedDress::adopt(record), mask);
        ze::log("globals: character %d garment %d: stored in slot %d, worn again over its own "
                "slots (mask %d)",
                c, g, slot, mask);
    }
}

bool globals::wornOrKept(int c, int id) const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if ((wornDress[c][slot] && wornDress[c][slot]->getId() == id) ||
            unresolvedWornDress[c][slot] == id)
            return true;
    return false;
}

GarmentRecord* globals::restoreWornDress(int c, int slot, int g, bool& keep) {
    keep = false;
    if (g == -1)
        return nullptr;
    // A garment the list no longer has cannot be shown; the slot stays empty.
    // With no list to read at all, nothing can be told about it yet (an id
    // outside the tables was never a garment).
    ze::Dictionary* entry = dressDictionary(g);
    if (!entry) {
        keep = !catalogueRead_ && g >= 0 && g < kMaxDresses;
        ze::log("globals: character %d slot %d: garment %d is not in its property list; slot left "
                "empty",
                c, slot, g);
        return nullptr;
    }
    // A garment is worn only over the slots its mask names; any other slot
    // was not written by this game.
    int mask = entry->intValue("mask");
    if (!(mask & (1 << slot))) {
        ze::log("globals: character %d slot %d: garment %d does not cover this slot (mask %d); "
                "slot left empty",
                c, slot, g, mask);
        return nullptr;
    }
    // One garment covering several slots is one record: the earlier slots
    // of the same character are searched first.
    for (int earlier = 0; earlier < slot; ++earlier) {
        GarmentRecord* d = wornDress[c][earlier];
        if (d && d->getId() == g)
            return d;
    }
    GarmentRecord* dress = GarmentRecord::makeWorn(c, g);
    if (!dress) {
        keep = true;
        ze::log("globals: character %d slot %d: garment %d has no picture; slot left empty", c,
                slot, g);
    }
    return dress;
}

void globals::save() {
    ze::SettingsStore& store = ze::SettingsStore::shared();

    // 1. The five flags.
    store.setBoolForKey(kKeyPrompt, paintPromptDone);
    store.setBoolForKey(kKeyGirlDisplay, girlDressDisplay);
    store.setBoolForKey(kKeyBoyDisplay, boyDressDisplay);
    store.setBoolForKey(kKeyCatDisplay, catDressDisplay);
    store.setBoolForKey(kKeyPrincessDisplay, princessDressDisplay);

    // 2. The counts.
    store.setIntegerForKey(kKeyCharacterCount, kCharacterCount);
    store.setIntegerForKey(kKeyMaxDresses, kMaxDresses);

    // A garment kept stored while it cannot be shown gives way for good
    // once anything is worn over one of its slots.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            int kept = unresolvedWornDress[c][slot];
            if (kept == -1 || !wornDress[c][slot])
                continue;
            for (int& other : unresolvedWornDress[c])
                if (other == kept)
                    other = -1;
            // Displaced for good, it is back in the strip.
            if (!wornOrKept(c, kept))
                iconDisplay[c][kept] = true;
        }
    auto keptMask = [this](int c) {
        int mask = 0;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (unresolvedWornDress[c][slot] != -1)
                mask |= 1 << slot;
        return mask;
    };

    // 3. Occupied slots.
    for (int c = 0; c < kCharacterCount; ++c)
        store.setIntegerForKey(numbered(kKeyBodyMask, c), bodyMask[c] | keptMask(c));

    // 4. Painted pictures.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int id = 0; id < kMaxDresses; ++id)
            store.setStringForKey(numbered(kKeyPaintedDress, c * kMaxDresses + id),
                                  paintedDress[c][id]);

    // 5. Strip icons.
    for (int n = 0; n < kCharacterCount * kMaxDresses; ++n)
        store.setBoolForKey(numbered(kKeyIconDisplay, n),
                            iconDisplay[n / kMaxDresses][n % kMaxDresses]);

    // 6. Worn garments by id.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            GarmentRecord* d = wornDress[c][slot];
            store.setIntegerForKey(numbered(kKeyTakeOnDress, c * kMaxDresses + slot),
                                   d ? d->getId() : unresolvedWornDress[c][slot]);
        }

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
