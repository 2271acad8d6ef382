/*
 * Gives up a record's one count when its owner ends, and looks up ownership by pointer, answering
 * false for null.
 */
#include "core/WornTable.h"

#include <algorithm>

#include "core/GarmentRecord.h"

void ReleaseGarment::operator()(GarmentRecord* record) const {
    if (record)
        record->release();
}

bool WornTable::owns(const GarmentRecord* record) const {
    return record && std::any_of(owned_.begin(), owned_.end(),
                                 [record](const OwnedDress& d) { return d.get() == record; });
}
