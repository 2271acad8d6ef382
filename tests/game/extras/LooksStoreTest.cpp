// Kept looks: damaged or foreign looks in the store, a store that cannot be
// written, and the files looks share with each other and the game state.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/LooksStore.h"
#include "core/globals.h"
#include "dressup/Dress.h"
#include "dressup/DressExtras.h"
#include "dressup/DressSelectViewScene.h"
#include "dressup/LooksPanel.h"
#include "engine/data/DurableFile.h"
#include "engine/data/SettingsStore.h"
#include "engine/platform/MessageBox.h"

namespace {

using zb::test::GameFixture;

class LooksStoreTest : public GameFixture {
protected:
    bool exists(const std::string& file) const { return std::filesystem::exists(scratch_ + file); }
    /// A painted picture of garment `id` under `file`, as the painting screen
    /// leaves one (any 641 x 641 picture will do).
    void paint(int id, const std::string& file) {
        std::filesystem::copy_file(std::string(ZB_TEST_ASSET_DIR) +
                                       "/gfx/PaintDress/dress/character1/c01_cape_basemap.png",
                                   scratch_ + file,
                                   std::filesystem::copy_options::overwrite_existing);
        globals::sharedGlobals()->paintedDress[0][id] = file;
    }
    std::string readAll(const std::string& file) const {
        std::ifstream in(scratch_ + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LooksStoreTest, DamagedAndForeignLooksAreSkippedAndTheOthersLoad) {
    startCharacter(0);
    writeFile("look_7_39.png", "not read here");
    ze::SettingsStore& store = ze::SettingsStore::shared();
    struct Case {
        const char* text;
        const char* why;
    } bad[] = {
        {"99", "garment 99 is not in the catalogue"},
        {"19,9", "garment 9 shares a slot with another"},
        {"39=look_3_39.png", "the painted picture 'look_3_39.png' is gone"},
        {"3,", "its text is not a look"},
        {"x1", "its text is not a look"},
        {"39=../settings.sqlite", "its text is not a look"},
    };
    for (int n = 0; n < 6; ++n)
        store.setStringForKey(LooksStore::garmentsKey(0, n), bad[n].text);
    // The girl's places are all damaged; the boy's first look is sound.
    store.setStringForKey(LooksStore::garmentsKey(2, 0), "39=look_7_39.png,26");
    LooksStore girl(0);
    EXPECT_EQ(girl.count(), 0);
    EXPECT_EQ(girl.firstFree(), 0);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(traced("look " + std::to_string(n) + " skipped: " + bad[n].why), 1u) << n;
    // A damaged look's key stays until a look is saved in its place.
    EXPECT_EQ(store.getStringForKey(LooksStore::garmentsKey(0, 1), ""), "19,9");

    startCharacter(2);
    LooksStore boy(2);
    ASSERT_EQ(boy.count(), 1);
    ASSERT_EQ(boy.at(0)->pieces.size(), 2u);
    EXPECT_EQ(boy.at(0)->pieces[0].painted, "look_7_39.png");
    EXPECT_EQ(boy.at(0)->pieces[1].id, 26);
}

TEST_F(LooksStoreTest, TextRoundTrip) {
    SavedLook look{{{3, ""}, {39, "look_12_39.png"}, {0, ""}}, "look_13_card.png"};
    std::string text = LooksStore::encode(look);
    EXPECT_EQ(text, "3,39=look_12_39.png,0");
    auto back = LooksStore::decode(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[1].id, 39);
    EXPECT_EQ((*back)[1].painted, "look_12_39.png");
    for (const char* bad : {",", "1,,2", "-1", "1=c01_cape_big.png", "1=look_/x.png", "12345"})
        EXPECT_FALSE(LooksStore::decode(bad)) << bad;
}

TEST_F(LooksStoreTest, ALookSavedWhileTheStoreCannotBeWrittenIsToldAndChangesNothing) {
    startCharacter(0);
    wear(39);
    paint(39, "c01_cape_big.png");
    DressSelectViewScene* scene = enterStage();
    scene->getExtras()->openLooks(nullptr);
    LooksPanel* panel = scene->getExtras()->getLooksPanel();
    ASSERT_NE(panel, nullptr);

    ASSERT_FALSE(ze::SettingsStore::shared().open(scratch_ + "missing/folder/settings.sqlite"));
    panel->saveLook(0);
    EXPECT_FALSE(panel->getStore().at(0));
    ASSERT_EQ(ze::MessageBox::shown().size(), 1u);
    EXPECT_EQ(ze::MessageBox::shown()[0].title, "Save failed");
    // The copies made for the look are gone again; what she wears is as it was.
    for (const auto& f : std::filesystem::directory_iterator(scratch_))
        EXPECT_NE(f.path().filename().string().rfind("look_", 0), 0u) << f.path();
    globals& g = *globals::sharedGlobals();
    EXPECT_EQ(g.paintedDress[0][39], "c01_cape_big.png");
    ASSERT_NE(g.wornDress[0][18], nullptr);
    EXPECT_EQ(g.wornDress[0][18]->getId(), 39);

    // Once the store works again the same tap keeps the look.
    ASSERT_TRUE(ze::SettingsStore::shared().open(scratch_ + "settings.sqlite"));
    panel->saveLook(0);
    ASSERT_TRUE(panel->getStore().at(0));
    EXPECT_TRUE(exists(panel->getStore().at(0)->pieces[0].painted));
    EXPECT_TRUE(exists(panel->getStore().at(0)->picture));
    EXPECT_EQ(LooksStore(0).count(), 1) << "read back from the store";
}

TEST_F(LooksStoreTest, ALooksCopyOfAPaintedPictureIsWholeAndAGoneOneKeepsNoLook) {
    startCharacter(0);
    wear(39);
    paint(39, "c01_cape_big.png");
    LooksStore looks(0);
    std::optional<SavedLook> look = looks.currentLook();
    ASSERT_TRUE(look);
    std::string copy = look->pieces[0].painted;
    ASSERT_NE(copy, "c01_cape_big.png");
    EXPECT_EQ(readAll(copy), readAll("c01_cape_big.png"));
    for (const auto& entry : std::filesystem::directory_iterator(scratch_))
        EXPECT_FALSE(ze::isDurableTemporary(entry.path().filename().string()))
            << entry.path().filename();

    // The painted picture gone before it is copied: no look, and no stray file.
    std::filesystem::remove(scratch_ + "c01_cape_big.png");
    globals::sharedGlobals()->paintedDress[0][39] = "c01_cape_big.png";
    std::size_t before = std::distance(std::filesystem::directory_iterator(scratch_), {});
    EXPECT_FALSE(looks.currentLook());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_), {}), before);
}

TEST_F(LooksStoreTest, PicturesStayWhileALookOrTheGameStateShowsThem) {
    startCharacter(0);
    wear(39);
    paint(39, "c01_cape_big.png");
    LooksStore looks(0);
    std::optional<SavedLook> first = looks.currentLook();
    ASSERT_TRUE(first);
    std::string copy = first->pieces[0].painted;
    ASSERT_TRUE(looks.save(0, *first));
    ASSERT_TRUE(exists(copy));
    // Painted again: the painting screen writes its own file, the look's
    // copy is untouched.
    paint(39, "c01_cape_big.png");
    EXPECT_EQ(looks.at(0)->pieces[0].painted, copy);

    // Worn again, the look's copy is what the game state shows; a second look
    // of the same outfit shares it rather than copying it again.
    globals::sharedGlobals()->paintedDress[0][39] = copy;
    std::optional<SavedLook> second = looks.currentLook();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pieces[0].painted, copy);
    ASSERT_TRUE(looks.save(1, *second));

    looks.remove(0);
    EXPECT_TRUE(exists(copy)) << "the second look still shows it";
    looks.remove(1);
    EXPECT_TRUE(exists(copy)) << "the game state still shows it";
    EXPECT_TRUE(exists("c01_cape_big.png"));
    // Taken off and painted anew, nothing shows the copy: deleting a look now
    // takes it (a look saved and deleted again to see it go).
    globals::sharedGlobals()->paintedDress[0][39] = "c01_cape_big.png";
    ASSERT_TRUE(looks.save(2, SavedLook{{{39, copy}}, ""}));
    looks.remove(2);
    EXPECT_FALSE(exists(copy));
    EXPECT_TRUE(exists("c01_cape_big.png")) << "never a file of the painting screen";
}

} // namespace
