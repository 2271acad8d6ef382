/*
 * Keeps a character's outfits as text and picture names in the shared settings store, with the
 * ones that passed their checks held in `looks_`. The constructor decodes and checks each stored
 * text; currentLook builds a new look from what is worn, and save stores it. Files are removed
 * through dropFile, which asks fileInUse, and that reads the store and the game state, not
 * `looks_`. So the keys must stop naming a file before it is dropped, or it stays on disk.
 */
#include "core/LooksStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "core/GarmentRecord.h"
#include "core/WornGarments.h"
#include "core/globals.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/DurableFile.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"

namespace {

constexpr const char* kSerialKey = "lookSerial";
/// Every file a look owns starts so; the painting screen's never do.
constexpr const char* kOwnPrefix = "look_";

std::string writable(const std::string& file) {
    return ze::FileUtils::shared().getWritablePath() + file;
}

// Searching backwards from position 0 can match only at the start, so a name with the prefix
// further in, or an empty name, gives false.
bool ownFile(const std::string& file) {
    return file.rfind(kOwnPrefix, 0) == 0;
}

/// Removes `file` from the writable path unless something still names it.
void dropFile(const std::string& file) {
    // The prefix test keeps the painting screen's pictures from being deleted here. The empty test
    // comes first because "" would equal the picture key of a free place.
    if (file.empty() || !ownFile(file) || LooksStore::fileInUse(file))
        return;
    // With an error code the removal does not throw, so a file that is already gone is simply
    // passed over.
    std::error_code ec;
    std::filesystem::remove(writable(file), ec);
}

std::vector<std::string> filesOf(const SavedLook& look) {
    std::vector<std::string> files;
    if (!look.picture.empty())
        files.push_back(look.picture);
    for (const OutfitPiece& p : look.pieces)
        if (!p.painted.empty())
            files.push_back(p.painted);
    return files;
}

} // namespace

// The numbers run on from one character to the next: character 2, place 3 gives 2 x 6 + 3 = 15, so
// "look15". A place of 6 or more would land on the next character's keys.
std::string LooksStore::garmentsKey(int character, int place) {
    return "look" + std::to_string(character * kLooks + place);
}

std::string LooksStore::pictureKey(int character, int place) {
    return "lookPicture" + std::to_string(character * kLooks + place);
}

// Garment 12 plain and garment 40 painted give "12,40=look_7_40.png". No pieces give an empty
// text, which is also how a free place is stored.
std::string LooksStore::encode(const SavedLook& look) {
    std::string text;
    for (const OutfitPiece& p : look.pieces) {
        if (!text.empty())
            text += ',';
        text += std::to_string(p.id);
        if (!p.painted.empty())
            text += '=' + p.painted;
    }
    return text;
}

// Empty text gives an empty list, not nullopt; it is `fault` that refuses a look without garments.
// One bad entry refuses the whole text.
std::optional<std::vector<OutfitPiece>> LooksStore::decode(const std::string& text) {
    std::vector<OutfitPiece> pieces;
    std::size_t at = 0;
    // The position may equal the length so that a trailing comma is noticed: "12," leaves it at 3,
    // one more pass reads an empty entry, and the text is refused. After a proper last entry it is
    // length + 1 and the loop ends.
    while (at <= text.size() && !text.empty()) {
        std::size_t end = std::min(text.find(',', at), text.size());
        std::string entry = text.substr(at, end - at);
        std::size_t eq = entry.find('=');
        std::string number = entry.substr(0, eq);
        // At most three digits and nothing else, so std::stoi can neither throw nor overflow, and
        // signs and spaces are refused.
        if (number.empty() || number.size() > 3 ||
            !std::all_of(number.begin(), number.end(),
                         [](char ch) { return ch >= '0' && ch <= '9'; }))
            return std::nullopt;
        OutfitPiece piece{std::stoi(number), {}};
        if (eq != std::string::npos) {
            piece.painted = entry.substr(eq + 1);
            // Only a file of the looks' own, in the writable path itself.
            if (!ownFile(piece.painted) || piece.painted.find('/') != std::string::npos ||
                piece.painted.find("..") != std::string::npos)
                return std::nullopt;
        }
        pieces.push_back(std::move(piece));
        at = end + 1;
    }
    return pieces;
}

LooksStore::LooksStore(int character) : c_(character) {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    for (int n = 0; n < kLooks; ++n) {
        std::string text = store.getStringForKey(garmentsKey(c_, n), "");
        if (text.empty())
            continue;
        std::optional<std::vector<OutfitPiece>> pieces = decode(text);
        // The pieces are looked into only when decoding succeeded; an empty reason means the look
        // is kept.
        std::string why = !pieces ? "its text is not a look" : fault(*pieces);
        if (!why.empty()) {
            ze::log("LooksStore: character %d look %d skipped: %s", c_, n, why.c_str());
            continue;
        }
        looks_[static_cast<std::size_t>(n)] =
            SavedLook{std::move(*pieces), store.getStringForKey(pictureKey(c_, n), "")};
    }
}

// Collects the slots as bits in `taken`: garments covering 0011 and 0110 share bit 0010, so the
// second is refused.
std::string LooksStore::fault(const std::vector<OutfitPiece>& pieces) const {
    globals* g = globals::sharedGlobals();
    if (pieces.empty())
        return "it holds no garment";
    int taken = 0;
    for (const OutfitPiece& p : pieces) {
        // Decoded ids can reach 999, so the id is compared with the table size before the
        // catalogue is asked.
        ze::Dictionary* entry = p.id < kMaxDresses ? g->dressDictionary(p.id) : nullptr;
        if (!entry)
            return "garment " + std::to_string(p.id) + " is not in the catalogue";
        int slots = WornGarments::slotsIn(entry->intValue("mask"));
        if (slots == 0)
            return "garment " + std::to_string(p.id) + " covers no slot";
        if (slots & taken)
            return "garment " + std::to_string(p.id) + " shares a slot with another";
        taken |= slots;
        if (!p.painted.empty() && !ze::FileUtils::shared().isFileExist(writable(p.painted)))
            return "the painted picture '" + p.painted + "' is gone";
    }
    return {};
}

const std::optional<SavedLook>& LooksStore::at(int place) const {
    // A reference is returned, so the empty answer for a place out of range needs an object that
    // outlives the call.
    static const std::optional<SavedLook> none;
    return place >= 0 && place < kLooks ? looks_[static_cast<std::size_t>(place)] : none;
}

int LooksStore::firstFree() const {
    for (int n = 0; n < kLooks; ++n)
        if (!looks_[static_cast<std::size_t>(n)])
            return n;
    return -1;
}

int LooksStore::count() const {
    return static_cast<int>(
        std::count_if(looks_.begin(), looks_.end(),
                      [](const std::optional<SavedLook>& l) { return l.has_value(); }));
}

// With serial 7 and "40" the name is "look_7_40.png" and 8 is stored for the next. The number is
// used up even when the file is never written, and it is not flushed here.
std::string LooksStore::newFileName(const std::string& what) {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    int serial = store.getIntegerForKey(kSerialKey, 0);
    store.setIntegerForKey(kSerialKey, serial + 1);
    return std::string(kOwnPrefix) + std::to_string(serial) + "_" + what + ".png";
}

std::optional<SavedLook> LooksStore::currentLook() const {
    globals* g = globals::sharedGlobals();
    SavedLook look;
    std::vector<GarmentRecord*> seen;
    for (GarmentRecord* d : g->wornDress[c_]) {
        // A garment covering several slots appears in the row once for each, as the same pointer.
        // Listed twice, it would share slots with itself and `fault` would refuse the look at the
        // next load.
        if (!d || std::find(seen.begin(), seen.end(), d) != seen.end())
            continue;
        seen.push_back(d);
        OutfitPiece piece{d->getId(), {}};
        const std::string& painted = g->paintedDress[c_][piece.id];
        // "empty" marks a garment without painting and leaves the piece's name empty. A file with
        // the looks' prefix is named again without a copy; any other is copied under a new name.
        if (painted != "empty" && ownFile(painted)) {
            piece.painted = painted;
        } else if (painted != "empty") {
            std::string copy = newFileName(std::to_string(piece.id));
            // The copy is written durably: a power cut leaves it whole or absent.
            std::optional<std::vector<std::uint8_t>> bytes =
                ze::FileUtils::shared().getFileData(writable(painted));
            ze::DurableWrite written;
            if (bytes)
                written = ze::writeFileDurably(writable(copy), *bytes);
            else
                written.error = "it could not be read";
            if (!written) {
                ze::log("LooksStore: the painted picture '%s' could not be kept: %s",
                        painted.c_str(), written.error.c_str());
                // Copies made for earlier garments go, as nothing names them yet; reused files
                // stay because `paintedDress` still names them.
                for (const std::string& f : filesOf(look))
                    dropFile(f);
                return std::nullopt;
            }
            piece.painted = copy;
        }
        look.pieces.push_back(std::move(piece));
    }
    return look;
}

bool LooksStore::save(int place, SavedLook look) {
    if (place < 0 || place >= kLooks)
        return false;
    ze::SettingsStore& store = ze::SettingsStore::shared();
    // The old values come from the store, not from `looks_`, because a look skipped at load still
    // has its text there and must survive a failed save.
    std::string oldText = store.getStringForKey(garmentsKey(c_, place), "");
    std::string oldPicture = store.getStringForKey(pictureKey(c_, place), "");
    store.setStringForKey(garmentsKey(c_, place), encode(look));
    store.setStringForKey(pictureKey(c_, place), look.picture);
    if (!store.flush()) {
        ze::log("LooksStore: character %d look %d could not be saved", c_, place);
        // Nothing changes: the place keeps its text, the new files go.
        store.setStringForKey(garmentsKey(c_, place), oldText);
        store.setStringForKey(pictureKey(c_, place), oldPicture);
        // The keys are restored before this, otherwise fileInUse would find the new names and keep
        // the files.
        for (const std::string& f : filesOf(look))
            dropFile(f);
        return false;
    }
    // By now the keys name the new look, so a picture that both the old and the new look use is
    // found in use and kept.
    std::optional<SavedLook> old = std::move(looks_[static_cast<std::size_t>(place)]);
    looks_[static_cast<std::size_t>(place)] = std::move(look);
    if (old)
        for (const std::string& f : filesOf(*old))
            dropFile(f);
    return true;
}

// Neither checks the place nor flushes; `remove` does both around it. The keys are cleared before
// the files are dropped, so the look does not hold its own files.
void LooksStore::forget(int place) {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    std::optional<SavedLook> old = std::move(looks_[static_cast<std::size_t>(place)]);
    looks_[static_cast<std::size_t>(place)].reset();
    store.setStringForKey(garmentsKey(c_, place), "");
    store.setStringForKey(pictureKey(c_, place), "");
    if (old)
        for (const std::string& f : filesOf(*old))
            dropFile(f);
}

void LooksStore::remove(int place) {
    if (place < 0 || place >= kLooks)
        return;
    forget(place);
    if (!ze::SettingsStore::shared().flush())
        ze::log("LooksStore: deleting character %d look %d is not written yet", c_, place);
}

// Works from the stored text alone, without `fault`. Names are gathered before their keys are
// cleared; empty or repeated ones do no harm in dropFile. A LooksStore already built keeps its
// `looks_` unchanged.
void LooksStore::removeAllOf(int character) {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    std::vector<std::string> files;
    for (int n = 0; n < kLooks; ++n) {
        files.push_back(store.getStringForKey(pictureKey(character, n), ""));
        if (auto pieces = decode(store.getStringForKey(garmentsKey(character, n), "")))
            for (const OutfitPiece& p : *pieces)
                files.push_back(p.painted);
        store.setStringForKey(garmentsKey(character, n), "");
        store.setStringForKey(pictureKey(character, n), "");
    }
    for (const std::string& f : files)
        dropFile(f);
    if (!store.flush())
        ze::log("LooksStore: deleting character %d's looks is not written yet", character);
}

void LooksStore::dropIfUnused(const std::string& file) {
    dropFile(file);
}

// Goes through all characters, since a file may be named outside the one at hand. Texts are only
// decoded, not checked against a catalogue, so a look skipped at load for a missing garment still
// holds its files.
bool LooksStore::fileInUse(const std::string& file) {
    globals* g = globals::sharedGlobals();
    for (const auto& row : g->paintedDress)
        for (const std::string& name : row)
            if (name == file)
                return true;
    ze::SettingsStore& store = ze::SettingsStore::shared();
    for (int c = 0; c < kCharacterCount; ++c)
        for (int n = 0; n < kLooks; ++n) {
            if (store.getStringForKey(pictureKey(c, n), "") == file)
                return true;
            if (auto pieces = decode(store.getStringForKey(garmentsKey(c, n), "")))
                for (const OutfitPiece& p : *pieces)
                    if (p.painted == file)
                        return true;
        }
    return false;
}
