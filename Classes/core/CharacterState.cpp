/*
 * Scans the slots for worn records and for ids kept unshown.
 */
#include "core/CharacterState.h"

#include "core/GarmentRecord.h"

// `id` must not be -1, which matches any slot keeping nothing.
bool CharacterState::wornOrKept(int id) const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if ((worn[slot] && worn[slot]->getId() == id) || unresolvedWornDress[slot] == id)
            return true;
    return false;
}

// Ids kept in slots 0 and 2 give 1 | 4 = 5.
int CharacterState::keptMask() const {
    int mask = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (unresolvedWornDress[slot] != -1)
            mask |= 1 << slot;
    return mask;
}
