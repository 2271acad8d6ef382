// The audio front over the recording backend: what reaches the backend, and
// what the recording keeps for tests and the headless state dump.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

using Kind = AudioEvent::Kind;

class AudioEngineTest : public ::testing::Test {
protected:
    // The engine is shared by all tests in the process, so each one starts by replacing the
    // backend and volumes that the previous test left. A null backend makes the engine use a
    // recording one, which recording() relies on. Setting the volumes is itself recorded, so
    // clear() must come last; otherwise the event counts and indexes in the tests would be
    // shifted.
    void SetUp() override {
        audio.setBackend(nullptr);
        audio.setBackgroundMusicVolume(1.0f);
        audio.setEffectsVolume(1.0f);
        recording().clear();
    }
    // Looks the backend up on every call because setBackend() replaces the object. The cast to a
    // reference throws if the backend is not a recording one, so a wrong setup fails at once.
    RecordingAudioBackend& recording() {
        return dynamic_cast<RecordingAudioBackend&>(audio.getBackend());
    }
    AudioEngine& audio = AudioEngine::shared();
};

TEST_F(AudioEngineTest, MusicRequestsAreRecordedWithTheVolumeInForce) {
    audio.setBackgroundMusicVolume(0.5f);
    audio.playBackgroundMusic("gfx/sound/background.mp3", true);
    const auto& events = recording().events();
    // Changing the volume is an event of its own, so the play request is at index 1 and carries
    // the 0.5 set before it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::MusicVolume);
    EXPECT_EQ(events[1].kind, Kind::PlayMusic);
    EXPECT_EQ(events[1].path, "gfx/sound/background.mp3");
    EXPECT_TRUE(events[1].loop);
    EXPECT_FLOAT_EQ(events[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_STREQ(toString(events[1].kind), "playMusic");
}

TEST_F(AudioEngineTest, MusicChannelStates) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.rewindBackgroundMusic(); // nothing started: stays silent
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("m.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(recording().isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic(false); // data kept: resume does not restart, rewind does
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.rewindBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Releasing the data also forgets the path, so the rewind below has nothing to restart, unlike
    // the one after the stop that kept it.
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(recording().musicPath(), "");
    EXPECT_TRUE(recording().events().back().releaseData);
    audio.rewindBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsGetDistinctIdsAndStopOnlyThemselves) {
    audio.setEffectsVolume(0.25f);
    unsigned click = audio.playEffect("gfx/sound/click2.mp3");
    unsigned loop = audio.playEffect("gfx/sound/loop.mp3", true);
    EXPECT_NE(click, 0u);
    EXPECT_GT(loop, click);
    EXPECT_EQ(recording().activeEffects().size(), 2u);

    audio.stopEffect(click);
    audio.stopEffect(0);      // "no effect": never reaches the backend
    audio.stopEffect(999999); // unknown: recorded, harmless
    ASSERT_EQ(recording().activeEffects().size(), 1u);
    EXPECT_EQ(recording().activeEffects().begin()->first, loop);

    // Index 0 is the effects volume, 1 the click and 2 the loop; the stops that follow do not move
    // them.
    const AudioEvent& started = recording().events()[2];
    EXPECT_EQ(started.kind, Kind::PlayEffect);
    EXPECT_EQ(started.id, loop);
    EXPECT_TRUE(started.loop);
    EXPECT_FLOAT_EQ(started.volume, 0.25f);

    // Unloading a file also ends the effects playing from it, so the loop needs no stop of its
    // own.
    audio.unloadEffect("gfx/sound/loop.mp3");
    EXPECT_TRUE(recording().activeEffects().empty());
    audio.playEffect("a.mp3");
    audio.stopAllEffects();
    EXPECT_TRUE(recording().activeEffects().empty());
}

TEST_F(AudioEngineTest, TakeNewEventsGivesWhatHappenedSinceThePreviousTake) {
    audio.playBackgroundMusic("m.mp3", true);
    audio.playEffect("a.mp3");
    auto first = recording().takeNewEvents();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(recording().takeNewEvents().empty());

    audio.pauseBackgroundMusic();
    audio.playEffect("b.mp3");
    // The stop counts as an event whether or not id 1 is still playing, so the second take holds
    // three: pause, play and stop. starts() then leaves only the play of b.mp3.
    audio.stopEffect(1);
    auto second = recording().takeNewEvents();
    ASSERT_EQ(second.size(), 3u);
    auto starts = RecordingAudioBackend::starts(second);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].path, "b.mp3");
    EXPECT_EQ(recording().events().size(), 5u); // the history keeps everything
}

TEST_F(AudioEngineTest, EventsCarryTheClockAndWhetherTheFileExists) {
    test::ScratchDir assets;
    assets.write("gfx/sound/click2.mp3", "ID3");
    FileUtils& files = FileUtils::shared();
    auto roots = files.getSearchRoots();
    files.setSearchRoots({assets.path()});
    // The scratch folder becomes the only search root, so what is found depends on the one file
    // written above and not on the game's own assets.
    ManualClock manual({100, 250000});
    // The clock starts at 100 s and 250000 microseconds, which is 100.25; advancing by 0.5 gives
    // the second event 100.75.
    clock::install(&manual);

    audio.playEffect("gfx/sound/click2.mp3");
    manual.advance(0.5);
    // The name differs from the written file by two swapped letters. The request is still
    // recorded, but with found false.
    audio.playEffect("gfx/sound/clikc2.mp3");

    // The clock and the search roots are put back before the checks, because a failed ASSERT
    // leaves the test at once. The engine would then keep a pointer to a local clock that no
    // longer exists, and later tests would search the scratch folder.
    clock::install(nullptr);
    files.setSearchRoots(roots);
    const auto& events = recording().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].found);
    EXPECT_FALSE(events[1].found);
    EXPECT_DOUBLE_EQ(events[0].time, 100.25);
    EXPECT_DOUBLE_EQ(events[1].time, 100.75);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndPassedToANewBackend) {
    // NaN has a case of its own because every ordered comparison with it is false, so a clamp made
    // of plain comparisons can let it through; here it must become 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f},
                                             {NAN, 0.0f},  {0.0f, 0.0f},  {1.0f, 1.0f}};
    for (auto [given, expected] : cases) {
        audio.setBackgroundMusicVolume(given);
        audio.setEffectsVolume(given);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), expected) << given;
        EXPECT_FLOAT_EQ(recording().effectsVolume(), expected) << given;
    }
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.75f);
    // The new backend has seen neither setter call, so these values can only come from the engine.
    // They differ from each other so that a mix-up of music and effects would show.
    audio.setBackend(std::make_unique<RecordingAudioBackend>());
    EXPECT_FLOAT_EQ(recording().musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(recording().effectsVolume(), 0.75f);
}

// A backend that plays elsewhere sees each request once it is recorded, and
// its answer is the effect's.
TEST_F(AudioEngineTest, APlayingBackendGetsEachRequestAfterTheRecording) {
    class Player final : public RecordingAudioBackend {
    public:
        std::vector<std::pair<Kind, std::size_t>> seen; // kind, events recorded by then
    protected:
        // Notes how many events the history holds when the request arrives. A count of 1 at the
        // first request proves that it was recorded before play() ran; otherwise it would be 0.
        // Only the effect missing.wav is refused.
        bool play(const AudioEvent& request) override {
            seen.emplace_back(request.kind, events().size());
            return request.kind != Kind::PlayEffect || request.path != "missing.wav";
        }
    };
    audio.setBackend(std::make_unique<Player>());
    // The engine owns the backend after the move, so the test reaches it through a reference,
    // valid until the next setBackend().
    auto& player = dynamic_cast<Player&>(audio.getBackend());
    player.seen.clear(); // the volumes handed to a new backend
    player.clear();

    EXPECT_NE(audio.playEffect("click.wav"), 0u);
    // A refused effect gives id 0 but stays in the history, which is why the music that follows is
    // seen at count 3 and not 2.
    EXPECT_EQ(audio.playEffect("missing.wav"), 0u);
    audio.playBackgroundMusic("m.mp3", true);
    audio.stopBackgroundMusic(true);
    const std::vector<std::pair<Kind, std::size_t>> expected = {
        {Kind::PlayEffect, 1}, {Kind::PlayEffect, 2}, {Kind::PlayMusic, 3}, {Kind::StopMusic, 4}};
    EXPECT_EQ(player.seen, expected);
    EXPECT_EQ(player.events()[3].path, "m.mp3"); // a stop names what it stops
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

} // namespace
} // namespace ze
