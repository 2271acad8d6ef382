#pragma once
// The stored settings of the four characters' state.

namespace ze {
class SettingsStore;
}

struct CharacterState;
class WornGarments;
class globals;

/// Reads `globals::characters` from the settings store and writes it back,
/// under the keys every earlier build wrote: "CharacterCount" and
/// "MAX_DRESSES", then per character "bodyMask" + c, and numbered c x 40 + id
/// (or + slot) "paintedDress", "selectDressTool_IconDisplay" and
/// "takeOnDress". The rules that keep a foreign or damaged store sound are
/// those of `globals::load`.
class CharacterStore {
public:
    CharacterStore(globals& g, ze::SettingsStore& store);

    /// Reads what was stored; nothing when no character count was ever
    /// stored. Leaves `currentCharacter` at the last character read, with
    /// its property list loaded.
    void load();
    /// Writes every character's state (the store is not flushed).
    void save();

private:
    /// Painted pictures, then strip icons, of the first `n` characters'
    /// first `m` garments.
    void readPicturesAndIcons(int n, int m);
    /// Rebuilds character `c`'s worn garments (its property list loaded).
    void loadWornRow(int c);
    /// Wears stored garment `g` in `slot` of `row`; false for an empty or
    /// unusable slot, with `keep` set when the garment cannot be shown now
    /// but may be later.
    bool restoreWornDress(WornGarments& row, int c, int slot, int g, bool& keep);
    /// Puts garments stored over slots their mask no longer names on again
    /// over their own slots.
    void reseatMovedGarments(WornGarments& row, int c);
    /// Traces a stored mask that differs from the slots now covered or kept.
    void reportStoredMask(int c, int storedMask) const;
    /// Forgets the garments kept stored over slots that something is now
    /// worn over; their icons go back into the strip.
    static void giveWayToWorn(CharacterState& state);
    /// The stored worn garment id of `slot` of character `c`, or -1.
    int storedWorn(int c, int slot) const;

    globals& g_;
    ze::SettingsStore& store_;
};
