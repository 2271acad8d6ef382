// The sound-device backend on SDL's dummy device, and its fallback when no
// device can be opened.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/data/FileUtils.h"
#include "tests/engine/data/TraceCapture.h"

namespace ze {
namespace {

// A RIFF WAVE file: 16-bit mono PCM at 44.1 kHz, `seconds` of a quiet square wave.
std::string wave(double seconds) {
    // The cast drops a fraction of a sample. Two seconds give 88,200 samples, so 176,400 bytes of
    // sample data.
    auto samples = static_cast<std::uint32_t>(44100 * seconds);
    std::string out;
    // WAVE numbers are little-endian. Shifting the value puts the low byte first whatever the
    // host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make the 36.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per sample
    // frame, bits per sample. A decoder needs them in this order and in agreement.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    // The sign flips every 50 samples between -1024 (0xfc00) and 1024, which makes a 441 Hz tone.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16((i / 50) % 2 ? 0x0400 : 0xfc00);
    return out;
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // FileUtils is shared by the whole process, so the roots are saved before they are
        // replaced and TearDown puts them back.
        roots_ = FileUtils::shared().getSearchRoots();
        FileUtils::shared().setSearchRoots({assets.path()});
        assets.write("gfx/sound/click2.wav", wave(2.0));
        assets.write("gfx/sound/background.wav", wave(2.0));
        assets.write("gfx/sound/broken.mp3", "this is no sound file");
    }
    void TearDown() override { FileUtils::shared().setSearchRoots(roots_); }

    test::ScratchDir assets;
    test::TraceCapture trace;

private:
    std::vector<std::string> roots_;
};

TEST_F(MixerAudioBackendTest, WithoutADeviceItFallsBackToRecording) {
    // SDL takes the driver name from the environment, so it is set before create() and removed at
    // once to keep it from later tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<AudioBackend> backend = MixerAudioBackend::create();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(trace.count("audio: no audio device"), 1u);
}

TEST_F(MixerAudioBackendTest, PlaysEffectsAndMusicOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioBackend> created = MixerAudioBackend::create();
    unsetenv("SDL_AUDIODRIVER");
    auto* mixer = dynamic_cast<MixerAudioBackend*>(created.get());
    // If no device opened, the first trace line tells why.
    ASSERT_NE(mixer, nullptr) << (trace.lines.empty() ? "" : trace.lines[0]);

    EXPECT_TRUE(mixer->playEffect(1, "gfx/sound/click2.wav", false, 1.0f));
    EXPECT_TRUE(mixer->playEffect(2, "gfx/sound/click2.wav", true, 0.5f));
    EXPECT_EQ(mixer->playingChannels(), 2);
    mixer->stopEffect(1);
    EXPECT_EQ(mixer->playingChannels(), 1);
    mixer->stopEffect(1); // already stopped: ignored
    // Channel 2 still loops this file, so unloading has to stop it as well.
    mixer->unloadEffect("gfx/sound/click2.wav");
    EXPECT_EQ(mixer->playingChannels(), 0);

    mixer->playMusic("gfx/sound/background.wav", true);
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->pauseMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->resumeMusic();
    EXPECT_TRUE(mixer->isMusicPlaying());
    // Stopping without release keeps the track, which lets rewindMusic() start it again below.
    mixer->stopMusic(false);
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->rewindMusic();
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->stopMusic(true);
    mixer->rewindMusic(); // released: nothing to restart
    EXPECT_FALSE(mixer->isMusicPlaying());
    // The streamed message is evaluated only on failure, so lines[0] is not read while the list is
    // empty.
    EXPECT_TRUE(trace.lines.empty()) << trace.lines[0];

    // A failed load is reported by the result and one trace line, and leaves the device usable.
    EXPECT_FALSE(mixer->playEffect(3, "gfx/sound/missing.wav", false, 1.0f));
    EXPECT_FALSE(mixer->playEffect(4, "gfx/sound/broken.mp3", false, 1.0f));
    mixer->playMusic("gfx/sound/missing.mp3", false);
    EXPECT_FALSE(mixer->isMusicPlaying());
    EXPECT_EQ(trace.count("audio: cannot load 'gfx/sound/missing.wav'"), 1u);
    EXPECT_EQ(trace.count("audio: cannot load 'gfx/sound/broken.mp3'"), 1u);
    EXPECT_EQ(trace.count("audio: cannot load 'gfx/sound/missing.mp3'"), 1u);
}

} // namespace
} // namespace ze
