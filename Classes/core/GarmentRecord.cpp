#include "core/GarmentRecord.h"

#include "engine/base/Log.h"

namespace {
GarmentRecord::Maker& providedMaker() {
    static GarmentRecord::Maker maker = nullptr;
    return maker;
}
} // namespace

void GarmentRecord::provideMaker(Maker maker) {
    providedMaker() = maker;
}

OwnedDress GarmentRecord::makeWorn(int character, int id) {
    if (!providedMaker()) {
        ze::log("GarmentRecord: no maker of garment records; garment %d of character %d not made",
                id, character);
        return nullptr;
    }
    return providedMaker()(character, id);
}

GarmentRecord::~GarmentRecord() = default;

bool GarmentRecord::initWithIdAndParent(int id) {
    id_ = id;
    return true;
}

void GarmentRecord::setDress(ze::Sprite* sprite) {
    // The handle retains the new picture before it releases the old one, so
    // handing the same sprite again keeps it alive.
    dress_ = sprite;
}
