#pragma once
// The single front through which every screen plays sound.

#include <string>

#include "engine/scene/Node.h"

/// Forwards to the engine's audio, gates effects with a sound-on switch and
/// fixes the background music volume at 0.5 when music starts.
class SoundManager : public ze::Node {
public:
    /// The instance, created on first use with sound on; lives for the process.
    static SoundManager* sharedSoundManager();

    /// Plays an effect once; returns its id, 0 when sound is off.
    unsigned playEffect(const std::string& path);
    /// Plays an effect, looping when `loop`; returns its id, 0 when sound is off.
    unsigned playEffectLoop(const std::string& path, bool loop);
    void stopEffect(unsigned id);
    /// Does nothing: running effects keep playing.
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume();

    /// Sets the music volume to 0.5, then starts the music.
    void playBackgroundMusic(const std::string& path, bool loop);
    void preloadBackgroundMusic(const std::string& path);
    void stopBackgroundMusic(bool releaseData);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();

    /// Switches sound off and stops the music (data kept), if it was on.
    void closeAllSound();
    /// Switches sound back on; does not restart the music.
    void openAllSound();
    bool isSoundOn() const { return soundOn_; }

private:
    SoundManager() = default;
    bool soundOn_ = true;
};
