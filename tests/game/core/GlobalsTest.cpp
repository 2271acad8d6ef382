// The game state: first-open flags, the garment catalogue's file and faults,
// the stored keys as written, and a load that stays inside its tables.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "dressup/Dress.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SettingsStore.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "tests/game/core/GameFixture.h"

namespace zb::test {
namespace {

class GlobalsTest : public GameFixture {
protected:
    globals* g = globals::sharedGlobals();

    /// A garment list with `count` garments named g0, g1, ... (pictures
    /// 8 x 8 red, covering the slots of `mask`, by default all) at the
    /// girl's list path, or at `list`.
    void writeGirlList(int count, const char* list = "gfx/property_character/Property_nvhai.plist",
                       int mask = (1 << kSlotCount) - 1) {
        std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>displayIndex</key><array>";
        for (int i = 0; i < count; ++i)
            text += "<string>g" + std::to_string(i) + "</string>";
        text += "</array>";
        for (int i = 0; i < count; ++i)
            text += "<key>g" + std::to_string(i) +
                    "</key><dict><key>kind</key><string>gfx/g.png</string><key>mask</key>"
                    "<integer>" +
                    std::to_string(mask) + "</integer></dict>";
        text += "</dict></plist>";
        writeFile(list, text);
        writePng("gfx/g.png", ze::test::solid(8, 8, ze::test::kRed));
    }
};

TEST_F(GlobalsTest, FirstOpenReadsEachCharactersOwnFlag) {
    // Only the princess has had her slide-in.
    g->princessDressDisplay = true;
    const struct {
        int character;
        bool firstOpen;
    } cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        g->currentCharacter = c.character;
        EXPECT_EQ(g->isFristOpen(), c.firstOpen) << "character " << c.character;
    }
}

TEST_F(GlobalsTest, SetFirstOpenValueMarksOnlyTheCurrentCharacter) {
    const struct {
        int character;
        bool globals::*flag;
    } cases[] = {{0, &globals::girlDressDisplay},
                 {1, &globals::princessDressDisplay},
                 {2, &globals::boyDressDisplay},
                 {3, &globals::catDressDisplay}};
    for (const auto& c : cases) {
        resetGlobals();
        g->currentCharacter = c.character;
        g->setFristOpenValue();
        EXPECT_FALSE(g->isFristOpen()) << "character " << c.character;
        for (const auto& other : cases)
            EXPECT_EQ(g->*other.flag, other.character == c.character)
                << "set " << c.character << ", flag of " << other.character;
    }
    resetGlobals();
    g->currentCharacter = -1;
    g->setFristOpenValue();
    EXPECT_FALSE(g->girlDressDisplay || g->princessDressDisplay || g->boyDressDisplay ||
                 g->catDressDisplay);
}

TEST_F(GlobalsTest, CatalogueFaultsLeaveAnEmptyOrTrimmedListNeverNull) {
    // No file at all: an empty catalogue, with a trace line.
    g->currentCharacter = 0;
    g->setDressesData();
    ASSERT_TRUE(g->dressProperties);
    ASSERT_TRUE(g->dressKeys);
    EXPECT_EQ(g->dressKeys->count(), 0u);
    EXPECT_EQ(g->dressDictionary(0), nullptr);
    EXPECT_TRUE(trace.has("no garment catalogue"));

    // A damaged file reads the same way.
    writeFile("gfx/property_character/Property_nvhai.plist", "<plist><dict><key>");
    g->setDressesData();
    ASSERT_TRUE(g->dressKeys);
    EXPECT_EQ(g->dressKeys->count(), 0u);

    // No "displayIndex": empty too.
    writeFile("gfx/property_character/Property_nvhai.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><dict/></dict>"
              "</plist>");
    g->setDressesData();
    ASSERT_TRUE(g->dressKeys);
    EXPECT_EQ(g->dressKeys->count(), 0u);
    EXPECT_TRUE(trace.has("no \"displayIndex\""));

    // More garments than the tables hold: the first 40.
    writeGirlList(45);
    g->setDressesData();
    ASSERT_TRUE(g->dressKeys);
    EXPECT_EQ(g->dressKeys->count(), 40u);
    EXPECT_NE(g->dressDictionary(39), nullptr);
    EXPECT_EQ(g->dressDictionary(40), nullptr);
}

TEST_F(GlobalsTest, ACharacterOutsideZeroToThreeReadsTheGirlsList) {
    writeGirlList(2);
    g->currentCharacter = 7;
    g->setDressesData();
    ASSERT_TRUE(g->dressKeys);
    EXPECT_EQ(g->dressKeys->count(), 2u);
    EXPECT_EQ(ze::debug::at(g->describeState(), "dressProperties.file")->get<std::string>(),
              "gfx/property_character/Property_nvhai.plist");
}

TEST_F(GlobalsTest, SaveWritesTheNumberedKeysInOneFlush) {
    writeGirlList(40);
    g->currentCharacter = 1;
    g->setDressesData();
    OwnedDress dress = Dress::createOwned();
    dress->initWithIdAndParent(33);
    WornGarments(*g, 1).occupy(std::move(dress), 3 << 19); // keys 1 x 40 + 19 and + 20
    g->paintedDress[1][5] = "g5_big.png";                  // key 45
    g->iconDisplay[3][39] = false;                         // key 159
    g->catDressDisplay = true;
    g->save();

    ze::SettingsStore& shared = ze::SettingsStore::shared();
    EXPECT_EQ(shared.pendingCount(), 0u);
    // A second store on the same file sees what reached the disk.
    std::string file = shared.getPath();
    shared.close();
    ze::SettingsStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.getIntegerForKey("CharacterCount", -1), 4);
    EXPECT_EQ(store.getIntegerForKey("MAX_DRESSES", -1), 40);
    EXPECT_EQ(store.getIntegerForKey("bodyMask1", -1), 3 << 19);
    EXPECT_EQ(store.getStringForKey("paintedDress45"), "g5_big.png");
    EXPECT_EQ(store.getStringForKey("paintedDress44"), "empty");
    EXPECT_FALSE(store.getBoolForKey("selectDressTool_IconDisplay159", true));
    EXPECT_TRUE(store.getBoolForKey("selectDressTool_IconDisplay158", false));
    EXPECT_EQ(store.getIntegerForKey("takeOnDress60", -2), 33);
    EXPECT_EQ(store.getIntegerForKey("takeOnDress59", -2), 33);
    EXPECT_EQ(store.getIntegerForKey("takeOnDress61", -2), -2); // numbers 61..79 are never used
    EXPECT_EQ(store.getIntegerForKey("takeOnDress80", -2), -1);
    EXPECT_TRUE(store.getBoolForKey("catDressDisplay", false));
    EXPECT_FALSE(store.getBoolForKey("isPrompt_1", true));
}

TEST_F(GlobalsTest, AFailedSaveTellsThePlayerOnceUntilASaveWorks) {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    ASSERT_FALSE(store.open(scratch_ + "missing/folder/settings.sqlite"));
    g->save();
    g->save();
    std::vector<ze::MessageBox::Shown> shown = ze::MessageBox::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Save failed");
    EXPECT_EQ(shown[0].text, "The game could not be saved.");
    EXPECT_TRUE(trace.has("settings: 415 settings not saved: no database file")) << trace.all();

    ASSERT_TRUE(store.open(scratch_ + "settings.sqlite"));
    g->save();
    ASSERT_TRUE(store.open(scratch_ + "missing/folder/settings.sqlite") == false);
    g->save();
    EXPECT_EQ(ze::MessageBox::shown().size(), 2u);
}

TEST_F(GlobalsTest, LoadReadsNoMoreThanTheTablesHold) {
    // A store claiming 9 characters of 99 garments (not one this game wrote).
    writeGirlList(40);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 9);
    store.setIntegerForKey("MAX_DRESSES", 99);
    store.setIntegerForKey("bodyMask3", 5);
    store.setIntegerForKey("bodyMask4", 6);
    store.setStringForKey("paintedDress159", "last_big.png");
    store.setStringForKey("paintedDress160", "beyond_big.png");
    store.setIntegerForKey("takeOnDress0", 2);
    store.setIntegerForKey("takeOnDress1", 99); // an id past the tables
    // The cat wears garment 1 over slots 0 and 2, as her stored mask says.
    writeGirlList(40, "gfx/property_character/Property_mao.plist");
    store.setIntegerForKey("takeOnDress120", 1);
    store.setIntegerForKey("takeOnDress122", 1);
    ASSERT_TRUE(store.flush());

    g->load();
    EXPECT_EQ(g->bodyMask[3], 5);
    EXPECT_FALSE(trace.has("character 3: stored bodyMask")) << trace.all();
    EXPECT_EQ(g->paintedDress[3][39], "last_big.png");
    EXPECT_EQ(g->paintedDress[0][0], "empty");
    EXPECT_EQ(g->currentCharacter, 3); // the last character the tables hold
    EXPECT_TRUE(trace.has("CharacterCount 9"));
    EXPECT_TRUE(trace.has("MAX_DRESSES 99"));
    // Girl: slot 0 restored (her list has garment 2), slot 1 left empty.
    ASSERT_TRUE(g->wornDress[0][0]);
    EXPECT_EQ(g->wornDress[0][0]->getId(), 2);
    EXPECT_EQ(g->wornDress[0][1], nullptr);
}

TEST_F(GlobalsTest, ACountOutsideTheIntegerRangeDoesNotDropTheWardrobe) {
    // A count of 2^31 once read as a negative number: nothing loaded, and
    // the next save wrote an empty wardrobe over the stored one.
    writeGirlList(40);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setStringForKey("paintedDress3", "top_big.png");
    store.setIntegerForKey("takeOnDress0", 2);
    ASSERT_TRUE(store.flush());
    std::string file = store.getPath();
    store.close();
    for (long long count : {1ll << 31, -(1ll << 33)}) {
        SCOPED_TRACE(count);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string update = "UPDATE settings SET value = " + std::to_string(count) +
                             " WHERE key = 'CharacterCount'";
        ASSERT_EQ(sqlite3_exec(db, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        store.close();
        resetGlobals();
        trace.lines.clear();

        g->load();
        EXPECT_TRUE(trace.has("'CharacterCount' holds " + std::to_string(count))) << trace.all();
        EXPECT_TRUE(trace.has("stored CharacterCount is damaged")) << trace.all();
        EXPECT_EQ(g->paintedDress[0][3], "top_big.png");
        ASSERT_TRUE(g->wornDress[0][0]);
        EXPECT_EQ(g->wornDress[0][0]->getId(), 2);
    }
}

TEST_F(GlobalsTest, AStoredNameThatIsNotUtf8KeepsTheStateDumpJson) {
    // The store gives back whatever bytes it held; the game keeps them, and
    // the dump shows each bad byte as U+FFFD.
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setStringForKey("paintedDress41", "pic\xff\xfe.png");
    ASSERT_TRUE(store.flush());

    g->load();
    EXPECT_EQ(g->paintedDress[1][1], "pic\xff\xfe.png");
    auto back = ze::debug::parse(ze::debug::dump(g->describeState(), 2));
    ASSERT_TRUE(back);
    EXPECT_EQ(ze::debug::at(*back, "paintedDress.1.1")->get<std::string>(),
              "pic\xef\xbf\xbd\xef\xbf\xbd.png");
}

TEST_F(GlobalsTest, LoadPutsAGarmentItCannotRestoreBackIntoTheStrip) {
    // Worn garment 7 of a list that now has 5: not on the character, so it
    // must not stay hidden from the strip either.
    writeGirlList(5);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setIntegerForKey("bodyMask0", 1 << 3);
    store.setIntegerForKey("takeOnDress3", 7);
    store.setBoolForKey("selectDressTool_IconDisplay7", false);
    store.setBoolForKey("selectDressTool_IconDisplay2", false); // not worn either
    ASSERT_TRUE(store.flush());

    g->load();
    EXPECT_EQ(g->wornDress[0][3], nullptr);
    EXPECT_EQ(g->bodyMask[0], 0);
    EXPECT_TRUE(g->iconDisplay[0][7]);
    EXPECT_TRUE(g->iconDisplay[0][2]);
    EXPECT_TRUE(trace.has("character 0 garment 2: stored as taken from the strip but not worn"))
        << trace.all();
}

TEST_F(GlobalsTest, LoadRefusesAGarmentStoredOverASlotOutsideItsMask) {
    // Every garment covers slot 3 only. Garment 1 is stored in 3 and 6,
    // garment 2 in 6 alone; both were taken from the strip.
    writeGirlList(5, "gfx/property_character/Property_nvhai.plist", 1 << 3);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setIntegerForKey("bodyMask0", (1 << 3) | (1 << 6));
    store.setIntegerForKey("takeOnDress3", 1);
    store.setIntegerForKey("takeOnDress6", 1);
    store.setIntegerForKey("takeOnDress10", 2);
    store.setBoolForKey("selectDressTool_IconDisplay1", false);
    store.setBoolForKey("selectDressTool_IconDisplay2", false);
    ASSERT_TRUE(store.flush());

    g->load();
    ASSERT_NE(g->wornDress[0][3], nullptr);
    EXPECT_EQ(g->wornDress[0][3]->getId(), 1);
    EXPECT_EQ(g->wornDress[0][6], nullptr);
    EXPECT_EQ(g->wornDress[0][10], nullptr);
    EXPECT_EQ(g->bodyMask[0], 1 << 3);
    EXPECT_TRUE(trace.has("character 0 slot 6: garment 1 does not cover this slot (mask 8)"))
        << trace.all();
    EXPECT_TRUE(trace.has("character 0 slot 10: garment 2 does not cover this slot"));
    EXPECT_FALSE(g->iconDisplay[0][1]); // still worn
    EXPECT_TRUE(g->iconDisplay[0][2]);
}

// An update that moves a garment to other slots keeps the outfit of a store
// written before it: the garment goes on over its own slots when they are
// free, and stays off when something worn holds one of them.
TEST_F(GlobalsTest, AGarmentStoredInTheSlotsOfAnEarlierPackageIsWornOverItsOwn) {
    // Every garment now covers slots 3 and 4; garment 2 was stored in 10,
    // garment 3 in 12 while garment 1 (stored in 3 and 4) holds them.
    for (const char* list : {"gfx/property_character/Property_nvhai.plist",
                             "gfx/property_character/Property_gongzhu.plist"})
        writeGirlList(5, list, (1 << 3) | (1 << 4));
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setIntegerForKey("bodyMask0", 1 << 10);
    store.setIntegerForKey("takeOnDress10", 2);
    store.setBoolForKey("selectDressTool_IconDisplay2", false);
    store.setIntegerForKey("bodyMask1", (1 << 3) | (1 << 4) | (1 << 12));
    store.setIntegerForKey("takeOnDress43", 1);
    store.setIntegerForKey("takeOnDress44", 1);
    store.setIntegerForKey("takeOnDress52", 3);
    store.setBoolForKey("selectDressTool_IconDisplay41", false);
    store.setBoolForKey("selectDressTool_IconDisplay43", false);
    ASSERT_TRUE(store.flush());

    g->load();
    ASSERT_NE(g->wornDress[0][3], nullptr);
    EXPECT_EQ(g->wornDress[0][3]->getId(), 2);
    EXPECT_EQ(g->wornDress[0][4], g->wornDress[0][3]);
    EXPECT_EQ(g->wornDress[0][10], nullptr);
    EXPECT_EQ(g->bodyMask[0], (1 << 3) | (1 << 4));
    EXPECT_FALSE(g->iconDisplay[0][2]);
    EXPECT_TRUE(trace.has("character 0 garment 2: stored in slot 10, worn again over its own "
                          "slots (mask 24)"))
        << trace.all();

    // The princess's garment 3 finds its slots taken by garment 1.
    ASSERT_NE(g->wornDress[1][3], nullptr);
    EXPECT_EQ(g->wornDress[1][3]->getId(), 1);
    EXPECT_EQ(g->wornDress[1][12], nullptr);
    EXPECT_TRUE(g->iconDisplay[1][3]);
}

// A character's list missing, cut short, or its garment's picture damaged at
// launch: what the store says she wears is kept until it can be shown again.
TEST_F(GlobalsTest, AGarmentThatCannotBeShownStaysStoredUntilItCan) {
    // The damaged picture first: once read whole, a picture stays cached.
    enum Damage { PictureDamaged, ListMissing, ListCutShort };
    for (Damage damage : {PictureDamaged, ListMissing, ListCutShort}) {
        SCOPED_TRACE(damage);
        resetGlobals();
        const std::string list = "gfx/property_character/Property_nvhai.plist";
        std::filesystem::remove(scratch_ + list);
        if (damage == ListCutShort)
            writeFile(list, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>display");
        if (damage == PictureDamaged) {
            writeGirlList(40);
            writeFile("gfx/g.png", "not a picture");
        }
        ze::SettingsStore& store = ze::SettingsStore::shared();
        store.setIntegerForKey("CharacterCount", 4);
        store.setIntegerForKey("MAX_DRESSES", 40);
        store.setIntegerForKey("bodyMask0", (1 << 4) | (1 << 5) | (1 << 9));
        store.setIntegerForKey("takeOnDress4", 3);
        store.setIntegerForKey("takeOnDress5", 3);
        store.setIntegerForKey("takeOnDress9", 8);
        store.setBoolForKey("selectDressTool_IconDisplay3", false);
        store.setBoolForKey("selectDressTool_IconDisplay8", false);
        ASSERT_TRUE(store.flush());

        g->load();
        EXPECT_EQ(g->wornDress[0][4], nullptr);
        EXPECT_EQ(g->bodyMask[0], 0);
        EXPECT_EQ(g->unresolvedWornDress[0][4], 3);
        EXPECT_EQ(g->unresolvedWornDress[0][5], 3);
        EXPECT_FALSE(g->iconDisplay[0][3]);

        // Another screen wears something over slot 9: garment 8 gives way;
        // garment 3 is saved back untouched.
        OwnedDress overOwner = Dress::createOwned();
        GarmentRecord* over = overOwner.get();
        over->initWithIdAndParent(20);
        WornGarments(*g, 0).occupy(std::move(overOwner), 1 << 9);
        g->save();
        EXPECT_EQ(store.getIntegerForKey("takeOnDress4", -2), 3);
        EXPECT_EQ(store.getIntegerForKey("takeOnDress5", -2), 3);
        EXPECT_EQ(store.getIntegerForKey("takeOnDress9", -2), 20);
        EXPECT_EQ(store.getIntegerForKey("bodyMask0", -2), (1 << 4) | (1 << 5) | (1 << 9));
        EXPECT_FALSE(store.getBoolForKey("selectDressTool_IconDisplay3", true));
        EXPECT_TRUE(store.getBoolForKey("selectDressTool_IconDisplay8", false));

        // Readable again: she wears it, one record over both slots.
        WornGarments(*g, 0).vacate(over);
        writeGirlList(40);
        g->load();
        ASSERT_NE(g->wornDress[0][4], nullptr);
        EXPECT_EQ(g->wornDress[0][4]->getId(), 3);
        EXPECT_EQ(g->wornDress[0][5], g->wornDress[0][4]);
        EXPECT_EQ(g->unresolvedWornDress[0][4], -1);
        EXPECT_EQ(g->bodyMask[0], (1 << 4) | (1 << 5) | (1 << 9));
    }
}

TEST_F(GlobalsTest, LoadMakesTheSlotMaskMatchTheWornGarments) {
    // The girl's stored mask shows slot 2 taken and slots 11 and 12 free,
    // while garment 5 is stored in 11 and 12 and nothing in 2.
    writeGirlList(40);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    store.setIntegerForKey("bodyMask0", 1 << 2);
    store.setIntegerForKey("takeOnDress11", 5);
    store.setIntegerForKey("takeOnDress12", 5);
    ASSERT_TRUE(store.flush());

    g->load();
    ASSERT_NE(g->wornDress[0][11], nullptr);
    EXPECT_EQ(g->wornDress[0][11], g->wornDress[0][12]);
    EXPECT_EQ(g->bodyMask[0], (1 << 11) | (1 << 12));
    EXPECT_TRUE(trace.has("character 0: stored bodyMask 4 does not match the worn garments' "
                          "slots 6144"))
        << trace.all();
    // Characters whose store agrees (nothing worn, mask 0) are not traced.
    EXPECT_FALSE(trace.has("character 1: stored bodyMask")) << trace.all();
    // Saved again, the store agrees with itself.
    g->save();
    EXPECT_EQ(store.getIntegerForKey("bodyMask0", -1), (1 << 11) | (1 << 12));
}

TEST_F(GlobalsTest, LoadRefusesPaintedPictureNamesThatAreNotFileNames) {
    writeGirlList(40);
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setIntegerForKey("CharacterCount", 4);
    store.setIntegerForKey("MAX_DRESSES", 40);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"girl_3.png", "girl_3.png"},
        {"empty", "empty"},
        {"", "empty"},
        {".", "empty"},
        {"..", "empty"},
        {"../../etc/passwd", "empty"},
        {"sub/x.png", "empty"},
        {"/tmp/picture.png", "empty"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        store.setStringForKey("paintedDress" + std::to_string(i), cases[i].first);
    ASSERT_TRUE(store.flush());

    g->load();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(g->paintedDress[0][i], cases[i].second) << "stored '" << cases[i].first << "'";
    EXPECT_TRUE(trace.has("garment 5: stored painted picture '../../etc/passwd' is not a file "
                          "name"))
        << trace.all();
}

TEST_F(GlobalsTest, FrameAnimationStopsAtNullOrTheCountAndSkipsUnknownFrames) {
    ze::Texture2D* sharp = ze::Texture2D::createWithImage(ze::test::solid(8, 8, ze::test::kRed));
    ze::Texture2D* smooth = ze::Texture2D::createWithImage(ze::test::solid(8, 8, ze::test::kBlue));
    auto& cache = ze::SpriteFrameCache::shared();
    cache.addSpriteFrame(ze::SpriteFrame::create(sharp, {0, 0, 8, 8}), "a_0001.png");
    cache.addSpriteFrame(ze::SpriteFrame::create(sharp, {0, 0, 4, 4}), "a_0002.png");
    cache.addSpriteFrame(ze::SpriteFrame::create(smooth, {0, 0, 8, 8}), "b_0001.png");

    const struct {
        std::vector<std::string> names;
        int count;
        std::size_t frames;
    } cases[] = {
        {{"a_0001.png", "a_0002.png", "NULL", "b_0001.png"}, 10, 2},
        {{"a_0001.png", "a_0002.png", "b_0001.png"}, 2, 2},
        {{"a_0001.png", "missing.png", "a_0002.png"}, 10, 2},
        {{"NULL", "a_0001.png"}, 10, 0},
    };
    for (const auto& c : cases) {
        ze::Animation* animation = g->animationWithFrameNameAlias(c.names, false, c.count);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->getFrames().size(), c.frames) << c.names[0] << " count " << c.count;
    }
    EXPECT_TRUE(trace.has("missing.png"));

    // Alias: the frames' textures sample nearest-neighbour; others stay smooth.
    EXPECT_FALSE(sharp->isAliased());
    g->animationWithFrameNameAlias({"a_0001.png"}, true, 1);
    EXPECT_TRUE(sharp->isAliased());
    EXPECT_FALSE(smooth->isAliased());
}

} // namespace
} // namespace zb::test
