// What the grown-ups' corner changes: the sound manager's two switches, and
// starting over for one character with and without its looks.

#include <filesystem>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/LooksStore.h"
#include "core/SoundManager.h"
#include "core/StartOver.h"
#include "core/globals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/SettingsStore.h"

namespace {

using zb::test::GameFixture;

class GrownUpsTest : public GameFixture {
protected:
    void TearDown() override {
        // The sound manager lives for the process: back as every test expects.
        SoundManager::sharedSoundManager()->setMusicOn(true);
        SoundManager::sharedSoundManager()->setEffectsOn(true);
        ze::AudioEngine::shared().stopBackgroundMusic(false);
        GameFixture::TearDown();
    }
    bool exists(const std::string& file) const { return std::filesystem::exists(scratch_ + file); }
};

TEST_F(GrownUpsTest, SwitchesSilenceEffectsVoicesAndMusicAndAreKept) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->setEffectsOn(false);
    clearSounds();
    EXPECT_EQ(sound->playEffect("gfx/sound/click2.mp3"), 0u);
    EXPECT_EQ(sound->playEffectLoop("gfx/sound/character1/c01_weixiao.mp3", true), 0u);
    EXPECT_TRUE(effects().empty());

    // Music switched off before it starts waits, and starts when switched on.
    sound->setMusicOn(false);
    sound->playBackgroundMusic("gfx/sound/background.mp3", true);
    EXPECT_FALSE(ze::AudioEngine::shared().isBackgroundMusicPlaying());
    sound->setMusicOn(true);
    EXPECT_TRUE(ze::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(ze::AudioEngine::shared().getBackgroundMusicVolume(), 0.5f);
    sound->setMusicOn(false);
    EXPECT_FALSE(ze::AudioEngine::shared().isBackgroundMusicPlaying());

    ASSERT_TRUE(sound->storeSwitches());
    ze::SettingsStore& store = ze::SettingsStore::shared();
    EXPECT_FALSE(store.getBoolForKey(SoundManager::kMusicOnKey, true));
    EXPECT_FALSE(store.getBoolForKey(SoundManager::kEffectsOnKey, true));
    // The switch the game's own screens use is a separate one.
    EXPECT_TRUE(sound->isSoundOn());
}

TEST_F(GrownUpsTest, StartOverTakesEverythingOffOneCharacterAndKeepsItsLooksUnlessAsked) {
    startCharacter(0);
    globals& g = *globals::sharedGlobals();
    writeFile("c01_cape_big.png", "the painting screen's picture");
    g.paintedDress[0][39] = "c01_cape_big.png";
    wear(39);
    wear(13);
    g.iconDisplay[0][39] = g.iconDisplay[0][13] = false;
    g.unresolvedWornDress[0][7] = 26;
    // A look of the painted cape, with its own copy of the picture.
    LooksStore looks(0);
    std::optional<SavedLook> look = looks.currentLook();
    ASSERT_TRUE(look);
    ASSERT_TRUE(looks.save(0, *look));
    std::string copy;
    for (const OutfitPiece& p : looks.at(0)->pieces)
        if (p.id == 39)
            copy = p.painted;
    ASSERT_FALSE(copy.empty());
    // The boy wears his hat and keeps it.
    g.currentCharacter = 2;
    g.setDressesData();
    wear(2);

    startOver(0, false);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        EXPECT_EQ(g.wornDress[0][slot], nullptr) << slot;
        EXPECT_EQ(g.unresolvedWornDress[0][slot], -1) << slot;
    }
    EXPECT_EQ(g.bodyMask[0], 0);
    EXPECT_EQ(g.paintedDress[0][39], "empty");
    EXPECT_TRUE(g.iconDisplay[0][39]);
    EXPECT_TRUE(g.iconDisplay[0][13]);
    EXPECT_FALSE(exists("c01_cape_big.png"));
    EXPECT_TRUE(exists(copy)) << "the kept look still shows it";
    EXPECT_NE(g.wornDress[2][0], nullptr);
    // Saved: the store holds the empty slots.
    ze::SettingsStore& store = ze::SettingsStore::shared();
    EXPECT_EQ(store.getIntegerForKey("takeOnDress18", 0), -1);
    EXPECT_EQ(store.getStringForKey("paintedDress39", ""), "empty");
    EXPECT_EQ(store.getIntegerForKey("takeOnDress80", -1), 2);
    g.currentCharacter = 0;
    g.setDressesData();
    EXPECT_EQ(LooksStore(0).count(), 1);

    startOver(0, true);
    EXPECT_EQ(LooksStore(0).count(), 0);
    EXPECT_FALSE(exists(copy));
}

} // namespace
