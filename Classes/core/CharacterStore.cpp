#include "core/CharacterStore.h"

#include <string>

#include "core/GarmentRecord.h"
#include "core/StoredKeys.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"

namespace {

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
    n = readCount(store, storedkeys::kKeyCharacterCount, kCharacterCount);
    m = readCount(store, storedkeys::kKeyMaxDresses, kMaxDresses);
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

} // namespace

CharacterStore::CharacterStore(globals& g, ze::SettingsStore& store) : g_(g), store_(store) {}

int CharacterStore::storedWorn(int c, int slot) const {
    return store_.getIntegerForKey(
        storedkeys::numbered(storedkeys::kKeyTakeOnDress, c * kMaxDresses + slot), -1);
}

void CharacterStore::load() {
    // The counts.
    int n = 0;
    int m = 0;
    if (!readCounts(store_, n, m))
        return;

    // Occupied slots, as stored: the worn garments decide them below.
    int storedMask[kCharacterCount] = {};
    for (int c = 0; c < n; ++c)
        storedMask[c] =
            store_.getIntegerForKey(storedkeys::numbered(storedkeys::kKeyBodyMask, c), 0);

    // Painted pictures, then strip icons.
    if (m > 0)
        readPicturesAndIcons(n, m);

    // Worn garments, rebuilt from each character's property list.
    for (int c = 0; c < n; ++c) {
        g_.currentCharacter = c;
        g_.setDressesData();
        loadWornRow(c);
    }
    // The occupied slots.
    for (int c = 0; c < n; ++c)
        reportStoredMask(c, storedMask[c]);
    // A garment taken from the strip is worn (or kept stored as worn); one
    // that is neither would be in neither the strip nor on the character.
    if (m > 0)
        for (int c = 0; c < n; ++c)
            for (int id = 0; id < kMaxDresses; ++id) {
                CharacterState& state = g_.characters[c];
                if (state.iconDisplay[id] || state.wornOrKept(id))
                    continue;
                state.iconDisplay[id] = true;
                ze::log("globals: character %d garment %d: stored as taken from the strip but not "
                        "worn; back in the strip",
                        c, id);
            }
    // currentCharacter stays at the last character read.
}

void CharacterStore::readPicturesAndIcons(int n, int m) {
    for (int c = 0; c < n; ++c)
        for (int id = 0; id < m; ++id)
            g_.characters[c].paintedDress[id] = paintedPictureName(
                store_.getStringForKey(
                    storedkeys::numbered(storedkeys::kKeyPaintedDress, c * kMaxDresses + id),
                    "empty"),
                c, id);
    for (int c = 0; c < n; ++c)
        for (int id = 0; id < m; ++id)
            g_.characters[c].iconDisplay[id] = store_.getBoolForKey(
                storedkeys::numbered(storedkeys::kKeyIconDisplay, c * kMaxDresses + id), true);
}

// The occupied slots are the slots holding a record (the row keeps them so):
// a stored mask that disagrees (a foreign or damaged store) would let a
// garment be put on over a worn one that its bit does not show, and lose it.
// Slots kept for garments that cannot be shown now are stored as they were.
void CharacterStore::reportStoredMask(int c, int storedMask) const {
    const CharacterState& state = g_.characters[c];
    int worn = state.bodyMask();
    int kept = state.keptMask();
    if ((worn | kept) != storedMask)
        ze::log("globals: character %d: stored bodyMask %d does not match the worn garments' "
                "slots %d; using %d",
                c, storedMask, worn | kept, worn);
}

void CharacterStore::loadWornRow(int c) {
    // The row is emptied first: a second load ends what the first made.
    WornGarments row(g_, c);
    row.clear();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int g = storedWorn(c, slot);
        bool keep = false;
        if (!restoreWornDress(row, c, slot, g, keep) && g != -1 && keep) {
            // Its list or picture cannot be read now: the id stays stored as
            // it is until they can, rather than be lost.
            g_.characters[c].unresolvedWornDress[slot] = g;
            ze::log("globals: character %d slot %d: garment %d stays stored until it can be shown",
                    c, slot, g);
        }
    }
    // A garment whose package moved it to other slots goes on again there.
    reseatMovedGarments(row, c);
}

bool CharacterStore::restoreWornDress(WornGarments& row, int c, int slot, int g, bool& keep) {
    keep = false;
    if (g == -1)
        return false;
    // A garment the list no longer has cannot be shown; the slot stays empty.
    // With no list to read at all, nothing can be told about it yet (an id
    // outside the tables was never a garment).
    ze::Dictionary* entry = g_.dressDictionary(g);
    if (!entry) {
        keep = !g_.catalogueRead() && g >= 0 && g < kMaxDresses;
        ze::log("globals: character %d slot %d: garment %d is not in its property list; slot left "
                "empty",
                c, slot, g);
        return false;
    }
    // A garment is worn only over the slots its mask names; any other slot
    // was not written by this game.
    int mask = entry->intValue("mask");
    if (!(mask & (1 << slot))) {
        ze::log("globals: character %d slot %d: garment %d does not cover this slot (mask %d); "
                "slot left empty",
                c, slot, g, mask);
        return false;
    }
    // One garment covering several slots is one record: the earlier slots
    // of the same character are searched first.
    for (int earlier = 0; earlier < slot; ++earlier) {
        GarmentRecord* d = row.at(earlier);
        if (d && d->getId() == g) {
            row.extend(d, 1 << slot);
            return true;
        }
    }
    OwnedDress dress = GarmentRecord::makeWorn(c, g);
    if (!dress) {
        keep = true;
        ze::log("globals: character %d slot %d: garment %d has no picture; slot left empty", c,
                slot, g);
        return false;
    }
    row.occupy(std::move(dress), 1 << slot);
    return true;
}

// A garment stored over slots its mask no longer names was worn under an
// earlier package, whose garments took other slots: it goes on again over
// its own slots when they are all free, so an update keeps the outfit.
void CharacterStore::reseatMovedGarments(WornGarments& row, int c) {
    const CharacterState& state = g_.characters[c];
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int g = storedWorn(c, slot);
        ze::Dictionary* entry = g == -1 ? nullptr : g_.dressDictionary(g);
        if (!entry || state.wornOrKept(g))
            continue;
        int mask = WornGarments::slotsIn(entry->intValue("mask"));
        if (mask == 0 || (mask & (1 << slot)))
            continue;
        bool free = true;
        for (int s = 0; s < kSlotCount; ++s)
            free =
                free && (!(mask & (1 << s)) || (!row.at(s) && state.unresolvedWornDress[s] == -1));
        if (!free)
            continue;
        OwnedDress record = GarmentRecord::makeWorn(c, g);
        if (!record)
            continue;
        row.occupy(std::move(record), mask);
        ze::log("globals: character %d garment %d: stored in slot %d, worn again over its own "
                "slots (mask %d)",
                c, g, slot, mask);
    }
}

// A garment kept stored while it cannot be shown gives way for good once
// anything is worn over one of its slots.
void CharacterStore::giveWayToWorn(CharacterState& state) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        int kept = state.unresolvedWornDress[slot];
        if (kept == -1 || !state.worn[slot])
            continue;
        for (int& other : state.unresolvedWornDress)
            if (other == kept)
                other = -1;
        // Displaced for good, it is back in the strip.
        if (!state.wornOrKept(kept))
            state.iconDisplay[kept] = true;
    }
}

void CharacterStore::save() {
    // The counts.
    store_.setIntegerForKey(storedkeys::kKeyCharacterCount, kCharacterCount);
    store_.setIntegerForKey(storedkeys::kKeyMaxDresses, kMaxDresses);

    for (CharacterState& state : g_.characters)
        giveWayToWorn(state);

    // Occupied slots.
    for (int c = 0; c < kCharacterCount; ++c)
        store_.setIntegerForKey(storedkeys::numbered(storedkeys::kKeyBodyMask, c),
                                g_.characters[c].bodyMask() | g_.characters[c].keptMask());

    // Painted pictures.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int id = 0; id < kMaxDresses; ++id)
            store_.setStringForKey(
                storedkeys::numbered(storedkeys::kKeyPaintedDress, c * kMaxDresses + id),
                g_.characters[c].paintedDress[id]);

    // Strip icons.
    for (int n = 0; n < kCharacterCount * kMaxDresses; ++n)
        store_.setBoolForKey(storedkeys::numbered(storedkeys::kKeyIconDisplay, n),
                             g_.characters[n / kMaxDresses].iconDisplay[n % kMaxDresses]);

    // Worn garments by id.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const CharacterState& state = g_.characters[c];
            GarmentRecord* d = state.worn[slot];
            store_.setIntegerForKey(
                storedkeys::numbered(storedkeys::kKeyTakeOnDress, c * kMaxDresses + slot),
                d ? d->getId() : state.unresolvedWornDress[slot]);
        }
}
