// The sound manager: the sound switch gates effects and the start of music,
// music always starts at half volume, and stopping all effects stops none.

#include <gtest/gtest.h>

#include <memory>

#include "core/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace zb::test {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<ze::RecordingAudioBackend>();
        audio = backend.get();
        ze::AudioEngine::shared().setBackend(std::move(backend));
        sound->openAllSound();
        audio->clear();
    }
    void TearDown() override { sound->openAllSound(); }

    SoundManager* sound = SoundManager::sharedSoundManager();
    ze::RecordingAudioBackend* audio = nullptr; // owned by the audio engine
};

TEST_F(SoundManagerTest, MusicStartsAtHalfVolumeWhateverWasSetBefore) {
    sound->setBackgroundMusicVolume(0.9f);
    sound->playBackgroundMusic("gfx/sound/background.mp3", true);
    EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_EQ(audio->musicPath(), "gfx/sound/background.mp3");
}

TEST_F(SoundManagerTest, SoundOffPlaysNoEffectAndStartsNoMusic) {
    sound->playBackgroundMusic("gfx/sound/background.mp3", true);
    sound->closeAllSound();
    EXPECT_FALSE(sound->isSoundOn());
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), "gfx/sound/background.mp3"); // data kept

    audio->clear();
    EXPECT_EQ(sound->playEffect("gfx/sound/click2.mp3"), 0u);
    EXPECT_EQ(sound->playEffectLoop("gfx/sound/take.mp3", true), 0u);
    sound->playBackgroundMusic("gfx/sound/background.mp3", true);
    EXPECT_TRUE(audio->events().empty()) << "the audio engine was asked for something";

    // Back on: effects play again; the music waits for its next start.
    sound->openAllSound();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_NE(sound->playEffect("gfx/sound/click2.mp3"), 0u);
}

TEST_F(SoundManagerTest, StopAllEffectsLeavesRunningEffectsPlaying) {
    unsigned loop = sound->playEffectLoop("gfx/sound/take.mp3", true);
    ASSERT_NE(loop, 0u);
    sound->stopAllEffects();
    EXPECT_EQ(audio->activeEffects().count(loop), 1u);
    sound->stopEffect(loop);
    EXPECT_EQ(audio->activeEffects().count(loop), 0u);
}

} // namespace
} // namespace zb::test
