#pragma once
// The engine's audio on the browser's Web Audio: the page decodes the
// package's MP3 and WAV files and plays them.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace zb::web {

/// Plays music and effects through the page's audio context (web-audio.js),
/// and keeps every request in a `RecordingAudioBackend` for the state dump.
///
/// Browsers start an audio context only after the player's first touch, so
/// music asked for before it starts then, from its beginning; effects asked
/// for before it are dropped (a click that comes late would be wrong).
/// Files decode once, asynchronously, on first use; a sound asked for while
/// it decodes starts when it is ready unless it was stopped meanwhile. A
/// file that is missing or cannot be decoded is skipped with one trace line.
/// The page suspends the context while it is hidden.
class WebAudioBackend final : public ze::AudioBackend {
public:
    /// What the game asked for, for the state dump. Lives as long as this backend.
    ze::RecordingAudioBackend& recording() { return recording_; }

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

private:
    ze::RecordingAudioBackend recording_;
};

} // namespace zb::web
