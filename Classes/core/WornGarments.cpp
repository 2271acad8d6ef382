/*
 * Changes one character's worn row so that slots, mask and ownership move together. occupy and
 * extend go through cover, which evicts whatever held the wanted slots by way of take; vacate and
 * clear use take directly. The public changes end in check, which in debug builds runs consistent
 * over the row. Displaced records go back to the caller as owning pointers.
 */
#include "core/WornGarments.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "core/GarmentRecord.h"
#include "core/globals.h"
#include "engine/base/Log.h"

WornGarments::WornGarments(globals& g, int character)
    : g_(g), c_(character), row_(g.characters[character].worn) {
    assert(character >= 0 && character < kCharacterCount && "WornGarments: no such character");
}

GarmentRecord* WornGarments::at(int slot) const {
    return slot >= 0 && slot < kSlotCount ? row_[slot] : nullptr;
}

int WornGarments::slotsIn(int mask) {
    // With 21 slots the kept bits are 0x1FFFFF, so a mask of 1 << 21 alone yields 0.
    return mask & ((1 << kSlotCount) - 1);
}

std::vector<OwnedDress> WornGarments::occupy(OwnedDress record, int mask) {
    int slots = slotsIn(mask);
    if (!record || slots == 0) {
        std::vector<OwnedDress> back;
        back.push_back(std::move(record));
        return back;
    }
    // cover gets the raw pointer before the move below empties `record`. Between the two lines the
    // slots hold a record the table does not own yet, so check has to wait until after the push.
    std::vector<OwnedDress> displaced = cover(record.get(), slots);
    row_.owned_.push_back(std::move(record));
    check();
    return displaced;
}

std::vector<OwnedDress> WornGarments::extend(GarmentRecord* record, int mask) {
    if (!row_.owns(record)) {
        ze::log("WornGarments: character %d does not wear this garment; it is not put on", c_);
        return {};
    }
    std::vector<OwnedDress> displaced = cover(record, slotsIn(mask));
    check();
    return displaced;
}

std::vector<OwnedDress> WornGarments::cover(GarmentRecord* record, int slots) {
    std::vector<OwnedDress> displaced;
    for (int s = 0; s < kSlotCount; ++s) {
        if (!((slots >> s) & 1))
            continue;
        GarmentRecord* held = row_.slots_[s];
        // A record that already holds the slot is not displaced by itself. If A holds slots 2 and
        // 3 and B covers both, take(A) at slot 2 clears both slots, so slot 3 is found empty and A
        // is handed back once.
        if (held && held != record)
            displaced.push_back(take(held));
        row_.slots_[s] = record;
        row_.mask_ |= 1 << s;
    }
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
    for (int s = 0; s < kSlotCount; ++s) {
        if (row_.slots_[s] == record) {
            row_.slots_[s] = nullptr;
            row_.mask_ &= ~(1 << s);
        }
    }
    auto owner = std::find_if(row_.owned_.begin(), row_.owned_.end(),
                              [record](const OwnedDress& d) { return d.get() == record; });
    if (owner == row_.owned_.end())
        return nullptr;
    // Moved out before the erase, since erasing an entry that still owns the record would release
    // it.
    OwnedDress taken = std::move(*owner);
    row_.owned_.erase(owner);
    return taken;
}

void WornGarments::clear() {
    // The returned owner is dropped at once, which releases the record. Its other slots are null
    // when the loop reaches them, and take ignores null.
    for (int s = 0; s < kSlotCount; ++s)
        take(row_.slots_[s]);
    row_.mask_ = 0;
    row_.owned_.clear();
    check();
}

bool WornGarments::consistent() const {
    int occupied = 0;
    for (int s = 0; s < kSlotCount; ++s) {
        GarmentRecord* d = row_[s];
        if (!d)
            continue;
        occupied |= 1 << s;
        if (!row_.owns(d))
            return false;
        for (int other = 0; other < kCharacterCount; ++other)
            if (other != c_ &&
                std::count(g_.wornDress[other].begin(), g_.wornDress[other].end(), d))
                return false;
    }
    // Every record owned once, and worn.
    for (auto d = row_.owned_.begin(); d != row_.owned_.end(); ++d)
        if (!*d || std::count(row_.begin(), row_.end(), d->get()) == 0 ||
            std::any_of(d + 1, row_.owned_.end(),
                        [d](const OwnedDress& later) { return later.get() == d->get(); }))
            return false;
    // Compares the bits gathered from the slots with the stored mask: records in slots 0 and 2
    // require exactly 5.
    return occupied == row_.mask();
}

void WornGarments::check() const {
#ifndef NDEBUG
    if (consistent())
        return;
    ze::log("WornGarments: character %d: the worn-garment table is broken (bodyMask %d)", c_,
            row_.mask());
    assert(false && "WornGarments: the worn-garment table is broken");
#endif
}
