/*
 * Builds the process-wide game state, reads the garment catalogue of the current character and
 * describes the state for the dump. init first sets defaults from the built-in tables and the
 * language, then calls load, so the stored settings come after the defaults. setDressesData
 * depends on currentCharacter and has to run again when that changes, because dressDictionary
 * looks ids up in whatever catalogue was read last. The first-open flags are also picked by
 * currentCharacter. describeState only reads, and gives worn garments both as plain ids and as
 * detailed records.
 */
#include "core/globals.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameTables.h"
#include "core/GarmentRecord.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Language.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"

namespace {

globals* globalsInstance = nullptr; // lives for the process once made

using ze::debug::Json;

// Two lower-case hex digits per channel, so {255, 128, 0} becomes "ff8000". The buffer holds those
// six characters and the terminator.
std::string hexColour(const std::uint8_t rgb[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

// The three asset paths that depend on the device language.
void chooseAssetPaths(globals& g) {
    // Any language other than Korean and Japanese takes the default files, so all three paths are
    // set on every branch.
    switch (ze::Language::current()) {
    case ze::LanguageType::Korean:
        g.mainMenuSceneFile = "Publish/ko/MainMenu.ccbi";
        g.promotionBackgroundFile = "gfx/Res_Promotion/background_ko.png";
        g.photoWatermarkFile = "gfx/Photo/photo_shuiyin_ko.png";
        break;
    case ze::LanguageType::Japanese:
        g.mainMenuSceneFile = "Publish/jp/MainMenu.ccbi";
        g.promotionBackgroundFile = "gfx/Res_Promotion/background_jp.png";
        g.photoWatermarkFile = "gfx/Photo/photo_shuiyin_jp.png";
        break;
    default:
        g.mainMenuSceneFile = "Publish/MainMenu.ccbi";
        g.promotionBackgroundFile = "gfx/Res_Promotion/background.png";
        g.photoWatermarkFile = "gfx/Photo/photo_shuiyin.png";
        break;
    }
}

} // namespace

globals* globals::sharedGlobals() {
    if (!globalsInstance) {
        // The pointer is set before initialising: loading builds garment
        // sprites, and the picture rule reads the painted state from here.
        globalsInstance = new globals();
        // A failed init is only logged. The instance stays in place, so callers still get a
        // pointer and later calls do not try init again.
        if (!globalsInstance->init())
            ze::log("globals: initialisation failed");
    }
    return globalsInstance;
}

globals::~globals() {
    // The registered provider captured `this`, so it has to go before the object does.
    ze::debug::StateRegistry::shared().unregisterProvider("globals", this);
    // Only the shared instance clears the pointer; after that, the next sharedGlobals call builds
    // a new one.
    if (globalsInstance == this)
        globalsInstance = nullptr;
}

bool globals::init() {
    if (!Layer::init())
        return false;

    // 1. No character chosen yet.
    currentCharacter = -1;

    // 2. Built-in tables.
    for (int i = 0; i < kPaletteSize; ++i)
        for (int k = 0; k < 3; ++k)
            paletteColours[i][k] = gametables::kPaletteColours[i][k];
    // Copies the whole built-in order, so slotHitOrder must have room for at least as many entries
    // as the table.
    std::copy(std::begin(gametables::kSlotHitOrder), std::end(gametables::kSlotHitOrder),
              slotHitOrder);
    // The worn table starts empty (every slot null, every mask 0) and from
    // then on changes only through WornGarments.
    for (int c = 0; c < kCharacterCount; ++c) {
        for (int id = 0; id < kMaxDresses; ++id) {
            iconDisplay[c][id] = true;
            paintedDress[c][id] = "empty";
            // Character 0 starts with an order of its own. For the others position and garment id
            // agree, so stripOrder[2][7] starts as 7.
            stripOrder[c][id] = c == 0 ? gametables::kGirlStripOrder[id] : id;
        }
    }

    // 3. Language-dependent asset paths.
    chooseAssetPaths(*this);

    // 4. Flags of a fresh launch.
    paintPromptDone = false;
    keepStripOffset = false;
    girlDressDisplay = false;
    boyDressDisplay = false;
    catDressDisplay = false;
    princessDressDisplay = false;
    showPromotion = true;
    paintMode = kAreaMode;
    stripOffset = 0;

    // 5. The stored settings.
    load();

    // Registered last, so a dump cannot meet half-initialised state. Passing `this` as the owner
    // is what lets the destructor unregister this provider.
    ze::debug::StateRegistry::shared().registerProvider(
        "globals", [this] { return describeState(); }, this);
    return true;
}

// ---- garment catalogue ------------------------------------------------------

void globals::setDressesData() {
    // 1. The property list of the current character.
    if (dressProperties) {
        // Emptied as well as let go, so whoever still holds the old dictionary finds no entries in
        // it.
        dressProperties->removeAllObjects();
        dressProperties = nullptr;
    }
    std::string file = gametables::propertyListFile(currentCharacter);
    ze::RefPtr<ze::Dictionary> list = ze::PropertyList::readFile(file);
    // Cleared before the outcome is known and set again only when a "displayIndex" array was
    // found. This tells a catalogue that was read from the empty one put in its place after a
    // failure.
    catalogueRead_ = false;
    if (!list) {
        // The reader wrote why; the catalogue is empty rather than missing,
        // so every screen that walks it finds no garments.
        ze::log("globals: no garment catalogue for character %d ('%s'); it is empty",
                currentCharacter, file.c_str());
        list = ze::Dictionary::create();
    }
    dressProperties = list;
    dressPropertiesFile_ = file;

    // 2. Its "displayIndex" array.
    if (dressKeys) {
        dressKeys->removeAllObjects();
        dressKeys = nullptr;
    }
    // dressProperties is non-null here even after a failed read, because step 1 put an empty
    // dictionary in its place. Such a dictionary has no array, so a failed read ends with empty
    // keys too.
    ze::Array* keys = dressProperties->arrayForKey("displayIndex");
    if (!keys) {
        ze::log("globals: '%s' has no \"displayIndex\" array; the catalogue is empty",
                file.c_str());
        keys = ze::Array::create();
    } else if (keys->count() > static_cast<std::size_t>(kMaxDresses)) {
        catalogueRead_ = true;
        // Every per-garment table holds 40 ids; later entries have no place.
        ze::log("globals: '%s' lists %zu garments; only the first %d are used", file.c_str(),
                keys->count(), kMaxDresses);
        // A new array is filled, so the one inside dressProperties keeps its full length. With 45
        // entries, ids 0 to 39 are copied and the last 5 get no id.
        ze::Array* first = ze::Array::create();
        for (int id = 0; id < kMaxDresses; ++id)
            first->addObject(*keys->valueAt(static_cast<std::size_t>(id)));
        keys = first;
    } else {
        catalogueRead_ = true;
    }
    dressKeys = keys;
}

ze::Dictionary* globals::dressDictionary(int id) const {
    // Null before the first setDressesData and for ids outside 0 to 39, so callers have to test
    // the result.
    if (!dressProperties || !dressKeys || id < 0 || id >= kMaxDresses)
        return nullptr;
    // The lookup takes two steps: the id picks a name in dressKeys, and the name picks the
    // garment's dictionary. The list may hold fewer than 40 names, or an entry that is not text,
    // hence the test before the name is used.
    const ze::Value* key = dressKeys->valueAt(static_cast<std::size_t>(id));
    if (!key || !key->isText())
        return nullptr;
    return dressProperties->dictionaryForKey(key->asString());
}

// ---- flags --------------------------------------------------------------------

bool globals::isFristOpen() {
    // Each flag is read inverted: false, the value init sets, answers true until setFristOpenValue
    // raises it. With no character chosen (-1) the answer is false.
    switch (currentCharacter) {
    case 0:
        return !girlDressDisplay;
    case 1:
        return !princessDressDisplay;
    case 2:
        return !boyDressDisplay;
    case 3:
        return !catDressDisplay;
    default:
        return false;
    }
}

void globals::setFristOpenValue() {
    // The pairing of numbers and flags must match isFristOpen, where 1 is the princess and 2 the
    // boy. If they differed, a character would go on being reported as opened for the first time.
    // Only memory changes here; nothing is saved.
    switch (currentCharacter) {
    case 0:
        girlDressDisplay = true;
        break;
    case 1:
        princessDressDisplay = true;
        break;
    case 2:
        boyDressDisplay = true;
        break;
    case 3:
        catDressDisplay = true;
        break;
    default:
        break;
    }
}

// ---- utilities ------------------------------------------------------------------

ze::Animation* globals::animationWithFrameNameAlias(const std::vector<std::string>& names,
                                                    bool alias, int count) {
    ze::Animation* animation = ze::Animation::create();
    int added = 0;
    for (const std::string& name : names) {
        // The name "NULL" ends the list early. `count` limits the frames added, not the names
        // read: with count 2 and the names a, b, c, d, where b is not cached, the animation gets a
        // and c.
        if (name == "NULL" || added >= count)
            break;
        ze::SpriteFrame* frame = ze::SpriteFrameCache::shared().getSpriteFrameByName(name);
        if (!frame) {
            ze::log("globals: animation frame '%s' is not in the sprite-frame cache", name.c_str());
            continue;
        }
        // The setting belongs to the texture, so it also affects other frames and sprites that
        // draw from the same one.
        if (alias && frame->getTexture())
            frame->getTexture()->setAliasTexParameters();
        animation->addSpriteFrame(frame);
        ++added;
    }
    return animation;
}

void globals::exit() {
    ze::Director::instance().end();
}

// ---- state dump -------------------------------------------------------------------

namespace {

// A per-character table as an array of arrays, character 0 first.
template <auto Field> Json perCharacter(const PerCharacter<Field>& rows) {
    Json out = Json::array();
    for (const auto& row : rows) {
        Json r = Json::array();
        for (const auto& value : row)
            r.push_back(value);
        out.push_back(std::move(r));
    }
    return out;
}

// The worn record in `slot` of `row` as built, or null: the first slot
// holding the same record tells one garment over several slots from several
// garments.
Json wornRecord(const WornTable& row, int slot) {
    GarmentRecord* d = row[slot];
    if (!d)
        return nullptr;
    Json r = Json::object();
    // Compares pointers, not ids. One record over slots 4 and 5 reports firstSlot 4 in both, while
    // two records with the same id each report their own slot.
    int first = slot;
    for (int earlier = 0; earlier < slot; ++earlier)
        if (row[earlier] == d) {
            first = earlier;
            break;
        }
    r["id"] = d->getId();
    r["firstSlot"] = first;
    ze::Sprite* sprite = d->getDress();
    // A record without a sprite still writes every key, with an empty text or 0, so the shape of
    // the dump does not vary.
    r["picture"] = sprite ? sprite->describePicture() : std::string();
    r["scale"] = sprite ? sprite->getScale() : 0.0f;
    r["anchorY"] = sprite ? sprite->getAnchorPoint().y : 0.0f;
    r["height"] = sprite ? sprite->getContentSize().height : 0.0f;
    return r;
}

// The characters' tables, each under its own name, and `wornDressRecords`.
void describeCharacters(const globals& g, Json& out) {
    Json masks = Json::array();
    Json worn = Json::array();
    Json records = Json::array();
    for (const CharacterState& state : g.characters) {
        masks.push_back(state.bodyMask());
        Json cw = Json::array();
        Json cr = Json::array();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Both lists keep one entry per slot, so positions line up: an empty slot is -1 here
            // and null among the records.
            cw.push_back(state.worn[slot] ? state.worn[slot]->getId() : -1);
            cr.push_back(wornRecord(state.worn, slot));
        }
        worn.push_back(std::move(cw));
        records.push_back(std::move(cr));
    }
    out["bodyMask"] = std::move(masks);
    out["iconDisplay"] = perCharacter(g.iconDisplay);
    out["paintedDress"] = perCharacter(g.paintedDress);
    out["stripOrder"] = perCharacter(g.stripOrder);
    out["wornDress"] = std::move(worn);
    out["wornDressRecords"] = std::move(records);
    out["unresolvedWornDress"] = perCharacter(g.unresolvedWornDress);
}

} // namespace

ze::debug::Json globals::describeState() const {
    Json out = Json::object();
    out["currentCharacter"] = currentCharacter;
    out["selectDressesIndex"] = selectDressesIndex;

    // Stays null until a catalogue has been set, which differs from a catalogue with 0 entries.
    Json properties = nullptr;
    if (dressProperties) {
        properties = Json::object();
        // The name of the file that was asked for; it is given even when reading failed and the
        // entries are 0.
        properties["file"] = dressPropertiesFile_;
        properties["entries"] = static_cast<int>(dressProperties->count());
    }
    out["dressProperties"] = std::move(properties);
    Json keys = nullptr;
    // Null means no key list was set yet; an empty array means the catalogue offers no garments.
    if (dressKeys) {
        keys = Json::array();
        for (const ze::Value& v : dressKeys->values())
            keys.push_back(v.asString());
    }
    out["dressKeys"] = std::move(keys);

    // Adds its keys straight into `out`, so the characters' tables sit at the top level beside the
    // flags.
    describeCharacters(*this, out);

    Json hitOrder = Json::array();
    for (int slot : slotHitOrder)
        hitOrder.push_back(slot);
    out["slotHitOrder"] = std::move(hitOrder);
    Json palette = Json::array();
    for (const auto& colour : paletteColours)
        palette.push_back(hexColour(colour));
    out["paletteColours"] = std::move(palette);

    out["paintPromptDone"] = paintPromptDone;
    out["girlDressDisplay"] = girlDressDisplay;
    out["boyDressDisplay"] = boyDressDisplay;
    out["catDressDisplay"] = catDressDisplay;
    out["princessDressDisplay"] = princessDressDisplay;
    out["keepStripOffset"] = keepStripOffset;
    out["showPromotion"] = showPromotion;
    out["stripOffset"] = stripOffset;
    out["paintMode"] = paintMode;
    out["mainMenuSceneFile"] = mainMenuSceneFile;
    out["promotionBackgroundFile"] = promotionBackgroundFile;
    out["photoWatermarkFile"] = photoWatermarkFile;
    return out;
}
