#pragma once
// The audio front: background music and sound effects.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace ze {

/// The one front through which the engine and the game play sound: a single
/// background-music channel and any number of effects.
///
/// Sound goes to the installed backend. Until a host installs one, a
/// `RecordingAudioBackend` keeps every request (tests and the headless host
/// read it there). Volumes are 0..1; values outside are clamped, NaN reads 0.
/// Both volumes start at 1. Called on the rendering thread.
class AudioEngine {
public:
    /// The process-wide front.
    static AudioEngine& shared();

    /// Installs `backend` (null installs a fresh recording backend) and gives
    /// it the current volumes. The previous backend is destroyed.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend in use. Owned by the front; valid until the next `setBackend`.
    AudioBackend& getBackend() const { return *backend_; }

    // ---- background music ---------------------------------------------

    /// Starts `path` (an asset path) as the background music, replacing any.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the music; `releaseData` also frees its data.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Restarts the current music from its beginning.
    void rewindBackgroundMusic();
    /// True while the music plays.
    bool isBackgroundMusicPlaying() const;
    /// Loads `path` ahead of playing it.
    void preloadBackgroundMusic(const std::string& path);
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // ---- effects ----------------------------------------------------------

    /// Plays the effect at `path` once (or looping until stopped). Returns its
    /// id (1 and up, counting up; 0 is never an id), or 0 when it could not be played.
    unsigned playEffect(const std::string& path, bool loop = false);
    /// Stops effect `id`; ids that ended, never existed or are 0 are ignored.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    /// Loads the effect at `path` ahead of playing it.
    void preloadEffect(const std::string& path);
    /// Frees the effect at `path`, stopping what plays it.
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
};

} // namespace ze
