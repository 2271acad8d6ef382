#pragma once
// The audio backend that plays through the sound device (SDL2_mixer).
//
// Built as its own library, `zengine_mixer`, so that the engine core does not
// link SDL: the desktop host links it and installs it with
// `AudioEngine::shared().setBackend(MixerAudioBackend::create())`.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace ze {

/// Plays music and effects on the sound device: MP3 and WAV files, decoded
/// data cached per path until stopped with release or unloaded, 32 effect
/// channels. A file that cannot be found or decoded is skipped with one trace
/// line ("audio: cannot load 'gfx/x.mp3': ...").
class MixerAudioBackend final : public AudioBackend {
public:
    /// A backend on the default sound device; when there is no usable device
    /// (or SDL's audio cannot start), a `RecordingAudioBackend` instead, with
    /// one trace line saying so. Never null.
    [[nodiscard]] static std::unique_ptr<AudioBackend> create();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void preloadMusic(const std::string& path) override;

    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    /// Number of effect channels playing now (for tests).
    int playingChannels() const;

private:
    MixerAudioBackend() = default;
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // The channel playing effect `id`, or -1.
    int channelOf(unsigned id) const;

    std::map<std::string, _Mix_Music*> musics_;
    std::map<std::string, Mix_Chunk*> chunks_;
    _Mix_Music* current_ = nullptr;
    std::string currentPath_;
    bool currentLoop_ = false;
    std::vector<unsigned> channelIds_;      // effect id per channel, 0 when free
    std::vector<Mix_Chunk*> channelChunks_; // chunk per channel
};

} // namespace ze
