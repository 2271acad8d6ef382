#pragma once
// The game state of one character: what it wears, which of its garments were
// painted, and its tool strip.

#include <string>

#include "core/WornTable.h"

/// Number of characters: 0 girl, 1 princess, 2 boy, 3 cat.
inline constexpr int kCharacterCount = 4;
/// Garment ids per character (positions in a property list's "displayIndex").
inline constexpr int kMaxDresses = 40;

/// Everything the game keeps of one character. The game state owns the four
/// of them (`globals::characters`) and also shows each field as one table
/// over all characters, under the field's own name.
struct CharacterState {
    /// The worn garments and the covered slots (`globals::wornDress` and
    /// `globals::bodyMask`).
    WornTable worn;
    /// Per garment id: painted file name (relative to the writable path), or
    /// "empty".
    std::string paintedDress[kMaxDresses];
    /// Per garment id: the icon is shown in the tool strip.
    bool iconDisplay[kMaxDresses] = {};
    /// Per strip position: the garment id shown there.
    int stripOrder[kMaxDresses] = {};
    /// Per slot: the stored garment id that could not be shown at load (its
    /// property list or picture unreadable), kept to be saved again
    /// unchanged; -1 when none. The slot itself is empty.
    int unresolvedWornDress[kSlotCount] = {};

    /// The covered slots, as `globals::bodyMask` shows them.
    int bodyMask() const { return worn.mask(); }
    /// True when garment `id` is worn, or kept stored as worn.
    bool wornOrKept(int id) const;
    /// The slots kept for garments that cannot be shown now.
    int keptMask() const;
};
