#pragma once
// The device side of audio: what the audio front asks a backend to do.

#include <string>

namespace ze {

/// Plays what `AudioEngine` asks for. One music channel and any number of
/// effects, each effect named by an id the front hands out (1 and up).
/// Paths are asset paths as the game names them ("gfx/sound/click2.mp3");
/// a backend that opens files resolves them with `FileUtils`. Volumes are
/// 0..1, already clamped by the front. Called on the rendering thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `path` on the music channel from its beginning, replacing any
    /// music; `loop` repeats it forever.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    /// Stops the music; `releaseData` also frees its decoded data.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// Restarts the current music from its beginning.
    virtual void rewindMusic() = 0;
    /// True while music plays (not paused, not stopped, not ended).
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    /// Loads `path` ahead of playing it.
    virtual void preloadMusic(const std::string& path) = 0;

    /// Starts effect `id` from `path` at `volume`; `loop` repeats it until
    /// stopped. False (with a trace line) when it cannot be played.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float volume) = 0;
    /// Stops effect `id`; an id that ended or never existed is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    /// Loads the effect at `path` ahead of playing it.
    virtual void preloadEffect(const std::string& path) = 0;
    /// Frees the effect at `path`, stopping whatever plays it.
    virtual void unloadEffect(const std::string& path) = 0;
    /// Volume of every effect, playing ones included.
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace ze
