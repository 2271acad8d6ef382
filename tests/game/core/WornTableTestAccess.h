#pragma once
// A way around `WornGarments` for tests that plant a broken worn table to see
// its check stop it.

#include "core/WornTable.h"

struct WornTableTestAccess {
    /// Puts `record` into `slot` without owning it or touching the mask.
    static void plant(WornTable& table, int slot, GarmentRecord* record) {
        table.slots_[slot] = record;
    }
    /// Sets the mask of covered slots as it is.
    static void setMask(WornTable& table, int mask) { table.mask_ = mask; }
};
