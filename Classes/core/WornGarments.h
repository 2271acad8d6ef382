#pragma once
// The worn-garment table of one character, kept through one interface.

#include <vector>

#include "engine/base/RefPtr.h"

class GarmentRecord;
class globals;

/// The one reference the worn-garment table holds on a record, once handed
/// to a caller: the record dies when the last handle goes.
using OwnedDress = ze::RefPtr<GarmentRecord>;

/// Garment mask bits that cover underwear: slot 5 hides the first underwear
/// picture, slot 6 the second. A garment over either hides it while worn.
inline constexpr int kUnderwear1Bit = 1 << 5;
inline constexpr int kUnderwear2Bit = 1 << 6;

/// One character's row of `globals::wornDress` and its `bodyMask`, changed
/// only together.
///
/// The table's rule: a record covering several slots is the same pointer in
/// each and the table holds one reference on it; `bodyMask` has exactly the
/// bits of the slots that hold a record; no record sits in two characters'
/// rows. Debug builds check the rule after every change and stop on a
/// broken table; release builds trust it.
class WornGarments {
public:
    /// The row of `character` (0..3) in `g`.
    WornGarments(globals& g, int character);

    /// The record in `slot` (0..20), or null.
    GarmentRecord* at(int slot) const;

    /// Puts `record` into every slot of `mask` (bits above the last slot are
    /// ignored); the table takes over the handle's reference. A record that
    /// held one of those slots leaves all of its slots and is handed back,
    /// in slot order. A mask without any slot leaves the table as it was and
    /// hands `record` itself back, so the caller sees it was not worn.
    std::vector<OwnedDress> occupy(OwnedDress record, int mask);

    /// Takes `record` out of every slot that holds it and hands back the
    /// table's reference; null when no slot held it.
    OwnedDress vacate(GarmentRecord* record);

    /// Takes every record off, releasing each once.
    void clear();

    /// True when the rule above holds for this row (and no record of it is
    /// in another character's row).
    bool consistent() const;

    /// Stops a debug build with a trace line when the rule is broken.
    void check() const;

    /// The bits of `mask` that name a slot.
    static int slotsIn(int mask);

private:
    /// `vacate` without the check.
    OwnedDress take(GarmentRecord* record);

    globals& g_;
    int c_;
};
