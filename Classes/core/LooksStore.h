#pragma once
// The looks a player keeps for each character, in the settings store.

#include <array>
#include <optional>
#include <string>
#include <vector>

/// One garment of an outfit: its id and, for a painted one, the painted
/// picture's file name in the writable path (empty: the picture the game
/// state names now).
struct OutfitPiece {
    int id = -1;
    std::string painted;
};

/// One saved look: the garments worn (a painted one with the look's own copy
/// of its picture) and the look's small picture for its card.
struct SavedLook {
    std::vector<OutfitPiece> pieces;
    /// File name of the card picture in the writable path; empty when none.
    std::string picture;
};

/// The saved looks of one character: up to `kLooks` places, each empty or
/// holding a look.
///
/// Stored under keys of its own beside the game state's: "look" + (c x 6 +
/// place) holds the garments as text ("id" or "id=painted file", comma
/// separated; empty for a free place), "lookPicture" + (c x 6 + place) the
/// card picture's file name, "lookSerial" the number of the next file name.
/// The files live in the writable path and are never written twice: a
/// painted garment's picture is copied into "look_<serial>_<id>.png" when a
/// look is saved (the painting screen only ever writes "<garment>_big.png"),
/// so painting the garment again or taking it off never changes a look. A
/// file goes only when its last look is deleted and the game state does not
/// show it either.
///
/// Reading checks each look against the character's catalogue, which must be
/// the one loaded (`globals::dressProperties`): a look naming a garment the
/// catalogue lacks, a painted picture that is gone, or two garments sharing a
/// slot is skipped with a trace line (its place shows free, its key is left
/// as it is until a new look is saved there); the others load.
class LooksStore {
public:
    static constexpr int kLooks = 6;

    /// Reads and checks the looks of `character` (0..3).
    explicit LooksStore(int character);

    /// The look in `place` (0..5), or empty.
    const std::optional<SavedLook>& at(int place) const;
    /// The first free place, or -1 when all six hold a look.
    int firstFree() const;
    /// Number of looks held.
    int count() const;

    /// What the character wears now as a look, its painted pictures copied
    /// into files of the looks' own (reused when already one). Empty pieces
    /// when nothing is worn; nullopt when a copy could not be written.
    std::optional<SavedLook> currentLook() const;
    /// Keeps `look` in `place` and flushes the settings store. False when
    /// the store could not be written: nothing changes then (the place keeps
    /// what it held, the look's new files are removed).
    bool save(int place, SavedLook look);
    /// Deletes the look in `place` and flushes; its files go unless another
    /// look or the game state still shows them.
    void remove(int place);
    /// Deletes every look of `character`, damaged ones too, with their
    /// files (see `remove`), and flushes. Needs no catalogue.
    static void removeAllOf(int character);
    /// Removes `file` (a file of the looks' own) from the writable path
    /// unless a look or the game state still names it.
    static void dropIfUnused(const std::string& file);

    /// The text a look is stored as, and back (nullopt for text that is not
    /// a look's: the check against the catalogue is separate).
    static std::string encode(const SavedLook& look);
    static std::optional<std::vector<OutfitPiece>> decode(const std::string& text);
    /// The store keys of `character`'s `place`.
    static std::string garmentsKey(int character, int place);
    static std::string pictureKey(int character, int place);
    /// A new file name of the looks' own, "look_<serial>_<what>.png".
    static std::string newFileName(const std::string& what);
    /// True when a look of any character, or the game state, names `file`.
    static bool fileInUse(const std::string& file);

private:
    /// Checks a decoded look of the loaded catalogue; the reason it fails,
    /// or empty.
    std::string fault(const std::vector<OutfitPiece>& pieces) const;
    void forget(int place);

    int c_;
    std::array<std::optional<SavedLook>, kLooks> looks_;
};
