#pragma once
// The game-state singleton: every field that screens share, its built-in
// tables, the language-dependent asset paths, and its persistence.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CharacterState.h"
#include "core/DoodleMode.h"
#include "core/PerCharacter.h"
#include "engine/base/RefPtr.h"
#include "engine/data/Array.h"
#include "engine/data/Dictionary.h"
#include "engine/debug/Json.h"
#include "engine/scene/Layer.h"

namespace ze {
class Animation;
} // namespace ze

/// Colours of the painting palette.
inline constexpr int kPaletteSize = 64;

/// The whole shared game state.
///
/// Created and loaded on the first `sharedGlobals()` call and never released.
/// Other screens read and write the fields directly. Field names are the
/// ones the rest of the game uses; only `load()` and `save()` touch the
/// settings store.
class globals : public ze::Layer {
public:
    /// The single instance, created, initialised and loaded on first use.
    static globals* sharedGlobals();

    /// Reads every stored setting into the fields, rebuilding worn garments.
    ///
    /// Stored values are taken as they are, with these exceptions that keep
    /// the tables sound (each with a trace line): counts above 4 characters
    /// or 40 garments read only what the tables hold; a worn garment id that
    /// the character's readable property list no longer has, or that sits in
    /// a slot outside its "mask", leaves its slot empty (its `bodyMask` bit
    /// cleared); a worn garment that cannot be shown now (its list missing or
    /// damaged, or its picture unreadable) leaves its slot empty but is kept
    /// in `unresolvedWornDress`, to be stored again as it was; a garment
    /// stored as taken from the strip that is not worn goes back into the
    /// strip; a painted picture that no longer exists shows the catalogue
    /// picture instead (see `createDressSprite`).
    void load();
    /// Writes every stored field, then flushes the settings store once. A
    /// failed flush leaves the previous save as it was and shows a "Save
    /// failed" message box, once until a save succeeds again.
    /// Garments of `unresolvedWornDress` are written back into their slots
    /// (and mask bits) unless something is now worn over one of their slots.
    void save();
    /// Loads the property list of `currentCharacter` into `dressProperties`
    /// and `dressKeys`. A missing or damaged list, or one without a
    /// "displayIndex" array, leaves an empty catalogue (never null) with a
    /// trace line; a list of more than 40 garments keeps its first 40.
    void setDressesData();
    /// True when `currentCharacter`'s first-open flag is still unset; false
    /// for any value outside 0..3.
    bool isFristOpen();
    /// Sets `currentCharacter`'s first-open flag; does not save.
    void setFristOpenValue();
    /// A frame animation of the named sprite frames, stopping at "NULL" or
    /// after `count` frames; with `alias` each frame's texture samples
    /// nearest-neighbour. Autoreleased; the caller sets the frame delay.
    ze::Animation* animationWithFrameNameAlias(const std::vector<std::string>& names, bool alias,
                                               int count);
    /// Ends the director: the application closes.
    void exit();

    /// The state dump's "globals" object: every field under its own name,
    /// plus `wornDressRecords` (per character and slot: null, or the worn
    /// record's id, first slot, picture, scale, anchor and picture height).
    ze::debug::Json describeState() const;

    /// The dictionary of garment `id` of the loaded list, or null when the id
    /// is not in it. Not retained for the caller.
    ze::Dictionary* dressDictionary(int id) const;
    /// True when the last `setDressesData` read a list with a "displayIndex"
    /// array (a list that was read may still lack a garment).
    bool catalogueRead() const { return catalogueRead_; }

    // ---- fields, in declaration order ------------------------------------

    /// Character being dressed; -1 before any choice.
    int currentCharacter = -1;
    /// Slot of the worn garment chosen for painting; -1 when none.
    int selectDressesIndex = 0;
    /// The current character's whole garment property list.
    ze::RefPtr<ze::Dictionary> dressProperties;
    /// Its "displayIndex" array: entry id names garment id's dictionary.
    ze::RefPtr<ze::Array> dressKeys;
    /// The state of each character, character 0 first. The tables below show
    /// one field of it over all characters, as `table[c][...]`.
    CharacterState characters[kCharacterCount];
    /// Per character, bit s set while slot s is covered. Read only: it
    /// changes with the worn garments, through `WornGarments`.
    PerCharacter<&CharacterState::bodyMask> bodyMask{characters};
    /// Per character and garment id: the icon is shown in the tool strip.
    PerCharacter<&CharacterState::iconDisplay> iconDisplay{characters};
    /// Per character and garment id: painted file name (relative to the
    /// writable path), or "empty".
    PerCharacter<&CharacterState::paintedDress> paintedDress{characters};
    /// Per character and strip position: the garment id shown there.
    PerCharacter<&CharacterState::stripOrder> stripOrder{characters};
    /// Per character and slot: the worn garment, or null. A garment covering
    /// several slots is the same record in each, owned once by the
    /// character's table. Read only: changed through `WornGarments`.
    PerCharacter<&CharacterState::worn> wornDress{characters};
    /// Per character and slot: the stored garment id that could not be shown
    /// at load (its property list or picture unreadable), kept to be saved
    /// again unchanged; -1 when none. The slot itself is empty.
    PerCharacter<&CharacterState::unresolvedWornDress> unresolvedWornDress{characters};
    /// Order in which the stage tests worn slots under a touch.
    int slotHitOrder[kSlotCount] = {};
    /// The painting palette, red, green, blue.
    std::uint8_t paletteColours[kPaletteSize][3] = {};
    /// The player has opened the painting screen at least once.
    bool paintPromptDone = false;
    bool girlDressDisplay = false;
    bool boyDressDisplay = false;
    bool catDressDisplay = false;
    bool princessDressDisplay = false;
    /// The tool strip keeps `stripOffset` when rebuilt.
    bool keepStripOffset = false;
    /// The next main menu shows the promotion overlay.
    bool showPromotion = true;
    /// Saved vertical position of the tool strip's content, points.
    int stripOffset = 0;
    /// Tool the painting screen opens with.
    DoodleMode paintMode = kAreaMode;
    std::string mainMenuSceneFile;
    std::string promotionBackgroundFile;
    std::string photoWatermarkFile;

private:
    globals() = default;
    ~globals() override;
    bool init() override;

    /// The file `dressProperties` was read from.
    std::string dressPropertiesFile_;
    /// The player was told that saving failed, and no save has worked since.
    bool saveFailureShown_ = false;
    /// The last `setDressesData` read a list with a "displayIndex" array.
    bool catalogueRead_ = false;
};
