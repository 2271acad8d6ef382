#include "core/globals.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameTables.h"
#include "core/WornGarments.h"
#include "dressup/Dress.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/data/SettingsStore.h"
#include "engine/debug/StateRegistry.h"
#include "engine/platform/Language.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Director.h"

namespace {

globals* sharedInstance = nullptr; // lives for the process once made

using ze::debug::Json;

// The stored settings' keys; numbered keys append the number in decimal.
constexpr const char* kKeyPrompt = "isPrompt_1";
constexpr const char* kKeyGirlDisplay = "girlDressDisplay";
constexpr const char* kKeyBoyDisplay = "boyDressDisplay";
constexpr const char* kKeyCatDisplay = "catDressDisplay";
constexpr const char* kKeyPrincessDisplay = "princessDressDisplay";
constexpr const char* kKeyCharacterCount = "CharacterCount";
constexpr const char* kKeyMaxDresses = "MAX_DRESSES";
constexpr const char* kKeyBodyMask = "bodyMask";
constexpr const char* kKeyPaintedDress = "paintedDress";
constexpr const char* kKeyIconDisplay = "selectDressTool_IconDisplay";
constexpr const char* kKeyTakeOnDress = "takeOnDress";

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// Each character's first-open slide-in shows once: an absent flag reads as
// "not yet opened".
constexpr bool kFirstOpenDefault = false;

std::string hexColour(const std::uint8_t rgb[3]) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

// A painted picture is a file the game wrote into the writable directory,
// so its stored name is a bare file name. Anything else (empty, a directory,
// a path climbing out) is refused and the catalogue picture shown instead.
std::string paintedPictureName(std::string name, int c, int id) {
    if (name == "empty")
        return name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        ze::log("globals: character %d garment %d: stored painted picture '%s' is not a file "
                "name; showing the catalogue picture",
                c, id, name.c_str());
        return "empty";
    }
    return name;
}

// A stored count, or -1 when absent. Every save writes the full count, so a
// count that is stored but not positive (or unreadable) is damage: the
// tables are read whole rather than the rest of the save dropped.
int readCount(ze::SettingsStore& store, const char* key, int full) {
    int count = store.getIntegerForKey(key, -1);
    if (count > 0 || !store.hasKey(key))
        return count;
    ze::log("globals: stored %s is damaged (%s); reading %d", key,
            store.getStringForKey(key).c_str(), full);
    return full;
}

} // namespace

globals* globals::sharedGlobals() {
    if (!sharedInstance) {
        // The pointer is set before initialising: loading builds garment
        // sprites, and the picture rule reads the painted state from here.
        sharedInstance = new globals();
        if (!sharedInstance->init())
            ze::log("globals: initialisation failed");
    }
    return sharedInstance;
}

globals::~globals() {
    ze::debug::StateRegistry::shared().unregisterProvider("globals", this);
    if (sharedInstance == this)
        sharedInstance = nullptr;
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
    std::copy(std::begin(gametables::kSlotHitOrder), std::end(gametables::kSlotHitOrder),
              slotHitOrder);
    for (int c = 0; c < kCharacterCount; ++c) {
        bodyMask[c] = 0;
        for (int id = 0; id < kMaxDresses; ++id) {
            iconDisplay[c][id] = true;
            paintedDress[c][id] = "empty";
            stripOrder[c][id] = c == 0 ? gametables::kGirlStripOrder[id] : id;
        }
        for (int slot = 0; slot < kSlotCount; ++slot)
            wornDress[c][slot] = nullptr;
    }

    // 3. Language-dependent asset paths.
    switch (ze::Language::current()) {
    case ze::LanguageType::Korean:
        mainMenuSceneFile = "Publish/ko/MainMenu.ccbi";
        promotionBackgroundFile = "gfx/Res_Promotion/background_ko.png";
        photoWatermarkFile = "gfx/Photo/photo_shuiyin_ko.png";
        break;
    case ze::LanguageType::Japanese:
        mainMenuSceneFile = "Publish/jp/MainMenu.ccbi";
        promotionBackgroundFile = "gfx/Res_Promotion/background_jp.png";
        photoWatermarkFile = "gfx/Photo/photo_shuiyin_jp.png";
        break;
    default:
        mainMenuSceneFile = "Publish/MainMenu.ccbi";
        promotionBackgroundFile = "gfx/Res_Promotion/background.png";
        photoWatermarkFile = "gfx/Photo/photo_shuiyin.png";
        break;
    }

    // 4. Flags of a fresh launch.
    paintPromptDone = false;
    keepStripOffset = false;
    girlDressDisplay = false;
    boyDressDisplay = false;
    catDressDisplay = false;
    princessDressDisplay = false;
    showPromotion = true;
    paintMode = 1;
    stripOffset = 0;

    // 5. The stored settings.
    load();

    ze::debug::StateRegistry::shared().registerProvider(
        "globals", [this] { return describeState(); }, this);
    return true;
}

// ---- persistence ------------------------------------------------------------

void globals::load() {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    for (auto& character : unresolvedWornDress)
        std::fill(std::begin(character), std::end(character), -1);

    // 1. The five flags.
    paintPromptDone = store.getBoolForKey(kKeyPrompt, false);
    girlDressDisplay = store.getBoolForKey(kKeyGirlDisplay, kFirstOpenDefault);
    boyDressDisplay = store.getBoolForKey(kKeyBoyDisplay, kFirstOpenDefault);
    catDressDisplay = store.getBoolForKey(kKeyCatDisplay, kFirstOpenDefault);
    princessDressDisplay = store.getBoolForKey(kKeyPrincessDisplay, kFirstOpenDefault);

    // 2. The counts; nothing else was ever stored without them.
    int n = readCount(store, kKeyCharacterCount, kCharacterCount);
    int m = readCount(store, kKeyMaxDresses, kMaxDresses);
    if (n <= 0)
        return;
    // The tables hold 4 characters of 40 garments: a larger count (a foreign
    // or damaged store) must not index past them.
    if (n > kCharacterCount) {
        ze::log("globals: stored CharacterCount %d is more than %d; reading %d", n, kCharacterCount,
                kCharacterCount);
        n = kCharacterCount;
    }
    if (m > kMaxDresses) {
        ze::log("globals: stored MAX_DRESSES %d is more than %d; reading %d", m, kMaxDresses,
                kMaxDresses);
        m = kMaxDresses;
    }

    // 3. Occupied slots.
    int storedMask[kCharacterCount] = {};
    for (int c = 0; c < n; ++c) {
        bodyMask[c] = store.getIntegerForKey(numbered(kKeyBodyMask, c), 0);
        storedMask[c] = bodyMask[c];
    }

    // 4. Painted pictures, then strip icons.
    if (m > 0) {
        for (int c = 0; c < n; ++c)
            for (int id = 0; id < m; ++id)
                paintedDress[c][id] = paintedPictureName(
                    store.getStringForKey(numbered(kKeyPaintedDress, c * kMaxDresses + id),
                                          "empty"),
                    c, id);
        for (int c = 0; c < n; ++c)
            for (int id = 0; id < m; ++id)
                iconDisplay[c][id] =
                    store.getBoolForKey(numbered(kKeyIconDisplay, c * kMaxDresses + id), true);
    }

    // 5. Worn garments, rebuilt from each character's property list.
    for (int c = 0; c < n; ++c) {
        currentCharacter = c;
        setDressesData();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            int g = store.getIntegerForKey(numbered(kKeyTakeOnDress, c * kMaxDresses + slot), -1);
            bool keep = false;
            wornDress[c][slot] = restoreWornDress(c, slot, g, keep);
            if (g != -1 && !wornDress[c][slot]) {
                bodyMask[c] &= ~(1 << slot);
                if (keep) {
                    // Its list or picture cannot be read now: the id stays
                    // stored as it is until they can, rather than be lost.
                    unresolvedWornDress[c][slot] = g;
                    ze::log("globals: character %d slot %d: garment %d stays stored until it "
                            "can be shown",
                            c, slot, g);
                }
            }
        }
    }
    // 6. The occupied slots are the slots holding a record: a stored mask
    // that disagrees (a foreign or damaged store) would let a garment be put
    // on over a worn one that its bit does not show, and lose it. Slots kept
    // for garments that cannot be shown now are stored as they were.
    for (int c = 0; c < n; ++c) {
        int worn = 0;
        int kept = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (wornDress[c][slot])
                worn |= 1 << slot;
            if (unresolvedWornDress[c][slot] != -1)
                kept |= 1 << slot;
        }
        if ((worn | kept) != storedMask[c])
            ze::log("globals: character %d: stored bodyMask %d does not match the worn garments' "
                    "slots %d; using %d",
                    c, storedMask[c], worn | kept, worn);
        bodyMask[c] = worn;
        WornGarments(*this, c).check();
    }
    // 7. A garment taken from the strip is worn (or kept stored as worn); one
    // that is neither would be in neither the strip nor on the character.
    if (m > 0)
        for (int c = 0; c < n; ++c)
            for (int id = 0; id < kMaxDresses; ++id) {
                if (iconDisplay[c][id] || wornOrKept(c, id))
                    continue;
                iconDisplay[c][id] = true;
                ze::log("globals: character %d garment %d: stored as taken from the strip but not "
                        "worn; back in the strip",
                        c, id);
            }
    // 8. currentCharacter stays at the last character read.
}

bool globals::wornOrKept(int c, int id) const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if ((wornDress[c][slot] && wornDress[c][slot]->getId() == id) ||
            unresolvedWornDress[c][slot] == id)
            return true;
    return false;
}

Dress* globals::restoreWornDress(int c, int slot, int g, bool& keep) {
    keep = false;
    if (g == -1)
        return nullptr;
    // A garment the list no longer has cannot be shown; the slot stays empty.
    // With no list to read at all, nothing can be told about it yet (an id
    // outside the tables was never a garment).
    ze::Dictionary* entry = dressDictionary(g);
    if (!entry) {
        keep = !catalogueRead_ && g >= 0 && g < kMaxDresses;
        ze::log("globals: character %d slot %d: garment %d is not in its property list; slot left "
                "empty",
                c, slot, g);
        return nullptr;
    }
    // A garment is worn only over the slots its mask names; any other slot
    // was not written by this game.
    int mask = entry->intValue("mask");
    if (!(mask & (1 << slot))) {
        ze::log("globals: character %d slot %d: garment %d does not cover this slot (mask %d); "
                "slot left empty",
                c, slot, g, mask);
        return nullptr;
    }
    // One garment covering several slots is one record: the earlier slots
    // of the same character are searched first.
    for (int earlier = 0; earlier < slot; ++earlier) {
        Dress* d = wornDress[c][earlier];
        if (d && d->getId() == g)
            return d;
    }
    ze::Sprite* sprite = createDressSprite(c, g);
    if (!sprite) {
        keep = true;
        ze::log("globals: character %d slot %d: garment %d has no picture; slot left empty", c,
                slot, g);
        return nullptr;
    }
    Dress* dress = Dress::createOwned();
    if (!dress)
        return nullptr;
    dress->initWithIdAndParent(g);
    dress->setDress(sprite);
    return dress;
}

void globals::save() {
    ze::SettingsStore& store = ze::SettingsStore::shared();

    // 1. The five flags.
    store.setBoolForKey(kKeyPrompt, paintPromptDone);
    store.setBoolForKey(kKeyGirlDisplay, girlDressDisplay);
    store.setBoolForKey(kKeyBoyDisplay, boyDressDisplay);
    store.setBoolForKey(kKeyCatDisplay, catDressDisplay);
    store.setBoolForKey(kKeyPrincessDisplay, princessDressDisplay);

    // 2. The counts.
    store.setIntegerForKey(kKeyCharacterCount, kCharacterCount);
    store.setIntegerForKey(kKeyMaxDresses, kMaxDresses);

    // A garment kept stored while it cannot be shown gives way for good
    // once anything is worn over one of its slots.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            int kept = unresolvedWornDress[c][slot];
            if (kept == -1 || !wornDress[c][slot])
                continue;
            for (int& other : unresolvedWornDress[c])
                if (other == kept)
                    other = -1;
            // Displaced for good, it is back in the strip.
            if (!wornOrKept(c, kept))
                iconDisplay[c][kept] = true;
        }
    auto keptMask = [this](int c) {
        int mask = 0;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (unresolvedWornDress[c][slot] != -1)
                mask |= 1 << slot;
        return mask;
    };

    // 3. Occupied slots.
    for (int c = 0; c < kCharacterCount; ++c)
        store.setIntegerForKey(numbered(kKeyBodyMask, c), bodyMask[c] | keptMask(c));

    // 4. Painted pictures.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int id = 0; id < kMaxDresses; ++id)
            store.setStringForKey(numbered(kKeyPaintedDress, c * kMaxDresses + id),
                                  paintedDress[c][id]);

    // 5. Strip icons.
    for (int n = 0; n < kCharacterCount * kMaxDresses; ++n)
        store.setBoolForKey(numbered(kKeyIconDisplay, n),
                            iconDisplay[n / kMaxDresses][n % kMaxDresses]);

    // 6. Worn garments by id.
    for (int c = 0; c < kCharacterCount; ++c)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            Dress* d = wornDress[c][slot];
            store.setIntegerForKey(numbered(kKeyTakeOnDress, c * kMaxDresses + slot),
                                   d ? d->getId() : unresolvedWornDress[c][slot]);
        }

    // One flush: one transaction, one disk sync.
    if (store.flush()) {
        saveFailureShown_ = false;
        return;
    }
    ze::log("globals: the game state could not be written; it stays unsaved");
    // The player is told once, not at every later save that fails alike;
    // the store's trace line names the cause.
    if (!saveFailureShown_) {
        saveFailureShown_ = true;
        ze::MessageBox::show("The game could not be saved.", "Save failed");
    }
}

// ---- garment catalogue ------------------------------------------------------

void globals::setDressesData() {
    // 1. The property list of the current character.
    if (dressProperties) {
        dressProperties->removeAllObjects();
        dressProperties = nullptr;
    }
    std::string file = gametables::propertyListFile(currentCharacter);
    ze::RefPtr<ze::Dictionary> list = ze::PropertyList::readFile(file);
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
    if (!dressProperties || !dressKeys || id < 0 || id >= kMaxDresses)
        return nullptr;
    const ze::Value* key = dressKeys->valueAt(static_cast<std::size_t>(id));
    if (!key || !key->isText())
        return nullptr;
    return dressProperties->dictionaryForKey(key->asString());
}

// ---- flags --------------------------------------------------------------------

bool globals::isFristOpen() {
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
        if (name == "NULL" || added >= count)
            break;
        ze::SpriteFrame* frame = ze::SpriteFrameCache::shared().getSpriteFrameByName(name);
        if (!frame) {
            ze::log("globals: animation frame '%s' is not in the sprite-frame cache", name.c_str());
            continue;
        }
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

ze::debug::Json globals::describeState() const {
    Json out = Json::object();
    out["currentCharacter"] = currentCharacter;
    out["selectDressesIndex"] = selectDressesIndex;

    Json properties = nullptr;
    if (dressProperties) {
        properties = Json::object();
        properties["file"] = dressPropertiesFile_;
        properties["entries"] = static_cast<int>(dressProperties->count());
    }
    out["dressProperties"] = std::move(properties);
    Json keys = nullptr;
    if (dressKeys) {
        keys = Json::array();
        for (const ze::Value& v : dressKeys->values())
            keys.push_back(v.asString());
    }
    out["dressKeys"] = std::move(keys);

    Json masks = Json::array();
    Json icons = Json::array();
    Json painted = Json::array();
    Json strip = Json::array();
    Json worn = Json::array();
    Json records = Json::array();
    for (int c = 0; c < kCharacterCount; ++c) {
        masks.push_back(bodyMask[c]);
        Json ci = Json::array();
        Json cp = Json::array();
        Json cs = Json::array();
        for (int id = 0; id < kMaxDresses; ++id) {
            ci.push_back(iconDisplay[c][id]);
            cp.push_back(paintedDress[c][id]);
            cs.push_back(stripOrder[c][id]);
        }
        icons.push_back(std::move(ci));
        painted.push_back(std::move(cp));
        strip.push_back(std::move(cs));

        Json cw = Json::array();
        Json cr = Json::array();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            Dress* d = wornDress[c][slot];
            cw.push_back(d ? d->getId() : -1);
            if (!d) {
                cr.push_back(nullptr);
                continue;
            }
            // The record as built: the first slot holding the same record
            // tells one garment over several slots from several garments.
            Json r = Json::object();
            int first = slot;
            for (int earlier = 0; earlier < slot; ++earlier)
                if (wornDress[c][earlier] == d) {
                    first = earlier;
                    break;
                }
            r["id"] = d->getId();
            r["firstSlot"] = first;
            ze::Sprite* sprite = d->getDress();
            r["picture"] = sprite ? sprite->describePicture() : std::string();
            r["scale"] = sprite ? sprite->getScale() : 0.0f;
            r["anchorY"] = sprite ? sprite->getAnchorPoint().y : 0.0f;
            r["height"] = sprite ? sprite->getContentSize().height : 0.0f;
            cr.push_back(std::move(r));
        }
        worn.push_back(std::move(cw));
        records.push_back(std::move(cr));
    }
    out["bodyMask"] = std::move(masks);
    out["iconDisplay"] = std::move(icons);
    out["paintedDress"] = std::move(painted);
    out["stripOrder"] = std::move(strip);
    out["wornDress"] = std::move(worn);
    out["wornDressRecords"] = std::move(records);
    Json unresolved = Json::array();
    for (const auto& character : unresolvedWornDress) {
        Json cu = Json::array();
        for (int g : character)
            cu.push_back(g);
        unresolved.push_back(std::move(cu));
    }
    out["unresolvedWornDress"] = std::move(unresolved);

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
