// The game state: first-open flags, the garment catalogue's file and faults,
// the stored keys as written, and a load that stays inside its tables.

#include <string>
#include <utility>
#include <vector>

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
    /// 8 x 8 red) at the girl's list path, or at `list`.
    void writeGirlList(int count,
                       const char* list = "gfx/property_character/Property_nvhai.plist") {
        std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>displayIndex</key><array>";
        for (int i = 0; i < count; ++i)
            text += "<string>g" + std::to_string(i) + "</string>";
        text += "</array>";
        for (int i = 0; i < count; ++i)
            text += "<key>g" + std::to_string(i) +
                    "</key><dict><key>kind</key><string>gfx/g.png</string></dict>";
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
    Dress* dress = Dress::createOwned();
    dress->initWithIdAndParent(33);
    g->wornDress[1][20] = dress; // key 1 x 40 + 20
    g->wornDress[1][19] = dress;
    g->bodyMask[1] = 3 << 19;
    g->paintedDress[1][5] = "g5_big.png"; // key 45
    g->iconDisplay[3][39] = false;        // key 159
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
    store.setBoolForKey("selectDressTool_IconDisplay2", false); // not worn: left as stored
    ASSERT_TRUE(store.flush());

    g->load();
    EXPECT_EQ(g->wornDress[0][3], nullptr);
    EXPECT_EQ(g->bodyMask[0], 0);
    EXPECT_TRUE(g->iconDisplay[0][7]);
    EXPECT_FALSE(g->iconDisplay[0][2]);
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
