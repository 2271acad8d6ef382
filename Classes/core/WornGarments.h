#pragma once
// The worn-garment table of one character, kept through one interface.

#include <vector>

#include "core/WornTable.h"

class GarmentRecord;
class globals;

/// Garment mask bits that cover underwear: slot 5 hides the first underwear
/// picture, slot 6 the second. A garment over either hides it while worn.
inline constexpr int kUnderwear1Bit = 1 << 5;
inline constexpr int kUnderwear2Bit = 1 << 6;

/// The one way to change a character's `WornTable` (its row of
/// `globals::wornDress` and its `bodyMask`, changed only together).
///
/// The table's rule: a record covering several slots is the same pointer in
/// each, and the table owns it once; it owns no record that no slot holds;
/// `bodyMask` has exactly the bits of the slots that hold a record; no record
/// sits in two characters' rows. Debug builds check the rule after every
/// change and stop on a broken table; release builds trust it.
class WornGarments {
public:
    /// The row of `character` (0..3) in `g`.
    WornGarments(globals& g, int character);

    /// The record in `slot` (0..20), or null.
    GarmentRecord* at(int slot) const;

    /// Puts `record` into every slot of `mask` (bits above the last slot are
    /// ignored); the table becomes its owner. A record that held one of
    /// those slots leaves all of its slots and is handed back, in slot
    /// order. A mask without any slot leaves the table as it was and hands
    /// `record` itself back, so the caller sees it was not worn.
    std::vector<OwnedDress> occupy(OwnedDress record, int mask);

    /// Puts `record`, already worn in this row, over the slots of `mask` as
    /// well, handing back what it displaces as `occupy` does. A record this
    /// row does not hold is not put on (a trace line tells).
    std::vector<OwnedDress> extend(GarmentRecord* record, int mask);

    /// Takes `record` out of every slot that holds it and hands back its
    /// ownership; null when no slot held it.
    OwnedDress vacate(GarmentRecord* record);

    /// Takes every record off, ending each.
    void clear();

    /// True when the rule above holds for this row (and no record of it is
    /// in another character's row).
    bool consistent() const;

    /// Stops a debug build with a trace line when the rule is broken.
    void check() const;

    /// The bits of `mask` that name a slot.
    static int slotsIn(int mask);

private:
    /// Puts `record` over `slots`, handing back the records it displaces.
    std::vector<OwnedDress> cover(GarmentRecord* record, int slots);
    /// `vacate` without the check.
    OwnedDress take(GarmentRecord* record);

    globals& g_;
    int c_;
    WornTable& row_;
};
