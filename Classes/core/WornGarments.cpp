#include "core/WornGarments.h"

#include <cassert>
#include <utility>

#include "core/GarmentRecord.h"
#include "core/globals.h"
#include "engine/base/Log.h"

WornGarments::WornGarments(globals& g, int character) : g_(g), c_(character) {
    assert(character >= 0 && character < kCharacterCount && "WornGarments: no such character");
}

GarmentRecord* WornGarments::at(int slot) const {
    return slot >= 0 && slot < kSlotCount ? g_.wornDress[c_][slot] : nullptr;
}

int WornGarments::slotsIn(int mask) {
    return mask & ((1 << kSlotCount) - 1);
}

std::vector<OwnedDress> WornGarments::occupy(OwnedDress record, int mask) {
    std::vector<OwnedDress> displaced;
    int slots = slotsIn(mask);
    if (!record || slots == 0) {
        displaced.push_back(std::move(record));
        return displaced;
    }
    // A record already in the row keeps its one reference; the handle's goes.
    bool alreadyHeld = false;
    for (GarmentRecord* d : g_.wornDress[c_])
        alreadyHeld = alreadyHeld || d == record.get();
    for (int s = 0; s < kSlotCount; ++s) {
        if (!((slots >> s) & 1))
            continue;
        GarmentRecord* held = g_.wornDress[c_][s];
        if (held && held != record.get())
            displaced.push_back(take(held));
        g_.wornDress[c_][s] = record.get();
        g_.bodyMask[c_] |= 1 << s;
    }
    // The slots now carry the handle's reference.
    if (!alreadyHeld)
        record->retain();
    record = nullptr;
    check();
    return displaced;
}

OwnedDress WornGarments::vacate(GarmentRecord* record) {
    OwnedDress taken = take(record);
    check();
    return taken;
}

OwnedDress WornGarments::take(GarmentRecord* record) {
    if (!record)
        return nullptr;
    bool held = false;
    for (int s = 0; s < kSlotCount; ++s) {
        if (g_.wornDress[c_][s] == record) {
            g_.wornDress[c_][s] = nullptr;
            g_.bodyMask[c_] &= ~(1 << s);
            held = true;
        }
    }
    return held ? OwnedDress::adopt(record) : nullptr;
}

void WornGarments::clear() {
    for (int s = 0; s < kSlotCount; ++s)
        take(g_.wornDress[c_][s]);
    g_.bodyMask[c_] = 0;
    check();
}

bool WornGarments::consistent() const {
    int occupied = 0;
    for (int s = 0; s < kSlotCount; ++s) {
        GarmentRecord* d = g_.wornDress[c_][s];
        if (!d)
            continue;
        occupied |= 1 << s;
        if (d->referenceCount() == 0)
            return false;
        for (int other = 0; other < kCharacterCount; ++other) {
            if (other == c_)
                continue;
            for (GarmentRecord* o : g_.wornDress[other])
                if (o == d)
                    return false;
        }
    }
    return occupied == g_.bodyMask[c_];
}

void WornGarments::check() const {
#ifndef NDEBUG
    if (consistent())
        return;
    ze::log("WornGarments: character %d: the worn-garment table is broken (bodyMask %d)", c_,
            g_.bodyMask[c_]);
    assert(false && "WornGarments: the worn-garment table is broken");
#endif
}
