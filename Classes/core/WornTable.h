#pragma once
// The worn-garment table of one character as data: which record covers each
// slot, the mask of covered slots, and the one owner of every record.

#include <memory>
#include <vector>

class GarmentRecord;

/// Garment slots per character.
inline constexpr int kSlotCount = 21;

/// Ends a garment record made with a count of 1 for its one owner.
struct ReleaseGarment {
    void operator()(GarmentRecord* record) const;
};

/// The one owner of a garment record: the worn table while it is worn, the
/// caller once the table hands it back (a displaced garment lives until its
/// picture has faded out).
using OwnedDress = std::unique_ptr<GarmentRecord, ReleaseGarment>;

/// One character's worn garments, read by anyone and changed only through
/// `WornGarments`, which keeps its rule (see there).
///
/// Each slot holds a non-owning pointer; a garment covering several slots is
/// the same record in each, owned once by the table.
class WornTable {
public:
    /// The record covering `slot` (0..20), or null.
    GarmentRecord* operator[](int slot) const { return slots_[slot]; }
    /// The slots in order, slot 0 first.
    GarmentRecord* const* begin() const { return slots_; }
    GarmentRecord* const* end() const { return slots_ + kSlotCount; }
    /// Bit s set while slot s is covered.
    int mask() const { return mask_; }
    /// True when this table owns `record`.
    bool owns(const GarmentRecord* record) const;

private:
    friend class WornGarments;
    /// Tests plant broken tables through it to see the rule's check stop them.
    friend struct WornTableTestAccess;

    GarmentRecord* slots_[kSlotCount] = {};
    int mask_ = 0;
    std::vector<OwnedDress> owned_;
};
