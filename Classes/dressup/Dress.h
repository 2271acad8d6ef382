#pragma once
// One worn garment: its id and the sprite that shows it.

#include "core/GarmentRecord.h"

/// The record of a garment a character wears.
///
/// Never put into the scene graph itself; only its sprite is. Records live in
/// the game state's `wornDress` table (see `globals`), which holds them as
/// `GarmentRecord`s: every record there is a `Dress`.
class Dress final : public GarmentRecord {
public:
    /// A new record owned by the caller (not autoreleased: the game state's
    /// worn table takes it over).
    static OwnedDress createOwned();
    /// The record of garment `id` of `character` with its picture (see
    /// `createDressSprite`), owned by the caller; null when no picture
    /// loads. The game state's way to rebuild worn garments at load.
    static OwnedDress createWorn(int character, int id);
    /// `record` as the `Dress` it is; null for null.
    static Dress* of(GarmentRecord* record) { return static_cast<Dress*>(record); }

    /// True when (x, y), in the character node's coordinates and already
    /// truncated by the caller, lies in the garment's touch rectangle (edges
    /// included): "width" wide, centred on the sprite's position, and "height"
    /// high around the picture's centre 110 points below it. The garment's
    /// values come from the loaded property list; false without a sprite or
    /// when the list has no such garment.
    bool isSelected(int x, int y);

    ~Dress() override;

private:
    Dress() = default;
    template <class T, class... Args> friend T* ze::makeAutoreleased(Args&&... args);
};

/// Builds a garment's sprite by the picture rule: the unpainted "kind"
/// picture at scale 1, or the painted file in the writable path at scale
/// "scanf"; anchor 110 points above the picture's centre as shown. `id` is
/// looked up in the loaded property list (that of `currentCharacter`). A
/// painted file that no longer loads falls back to the "kind" picture with
/// a trace line. Null when no picture loads (a trace line names it).
/// Autoreleased.
ze::Sprite* createDressSprite(int character, int id);
