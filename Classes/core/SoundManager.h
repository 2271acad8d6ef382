#pragma once
// The single front through which every screen plays sound.

#include <string>

#include "engine/scene/Node.h"

/// Forwards to the engine's audio, gates effects with a sound-on switch and
/// fixes the background music volume at 0.5 when music starts. A grown-up
/// may also switch music and effects off separately; those two switches are
/// read from the settings store when the instance is made.
///
/// Paths are asset paths ("gfx/sound/click2.mp3"); volumes are 0..1. Never
/// added to a scene. Rendering thread only.
class SoundManager : public ze::Node {
public:
    /// The instance, created on first use with sound on; lives for the process.
    static SoundManager* sharedSoundManager();

    /// The click every button and panel of the screens plays.
    static constexpr const char* kClickEffect = "gfx/sound/click2.mp3";

    /// Plays an effect once; returns its id, 0 when sound is off (the audio
    /// engine is then not touched).
    unsigned playEffect(const std::string& path);
    /// Plays an effect, looping when `loop`; returns its id, 0 when sound is off.
    unsigned playEffectLoop(const std::string& path, bool loop);
    /// Stops the effect `id` (0 and ended ids are ignored).
    void stopEffect(unsigned id);
    /// Does nothing: running effects keep playing.
    void stopAllEffects();
    /// Loads an effect ahead of playing it.
    void preloadEffect(const std::string& path);
    /// Frees an effect, stopping what plays it.
    void unloadEffect(const std::string& path);
    /// The effects' volume, 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume();

    /// Sets the music volume to 0.5, then starts the music. While sound is
    /// switched off no music starts (a trace line says so).
    void playBackgroundMusic(const std::string& path, bool loop);
    /// Loads the music ahead of playing it.
    void preloadBackgroundMusic(const std::string& path);
    /// Stops the music; `releaseData` also frees its data.
    void stopBackgroundMusic(bool releaseData);
    /// Pauses and resumes the music (the application's background and
    /// foreground do this whatever the switch says).
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Restarts the music from its beginning.
    void rewindBackgroundMusic();
    /// True while music plays.
    bool isBackgroundMusicPlaying();
    /// The music volume, 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume();

    /// Switches sound off and stops the music (data kept), if it was on.
    void closeAllSound();
    /// Switches sound back on; does not restart the music.
    void openAllSound();
    /// True while effects (and the start of music) are allowed.
    bool isSoundOn() const { return soundOn_; }

    // ---- a grown-up's switches, kept in the settings store ------------------

    /// Store keys of the switches (bool, true when absent).
    static constexpr const char* kMusicOnKey = "musicOn";
    static constexpr const char* kEffectsOnKey = "soundEffectsOn";
    /// Music off stops it (data kept) and keeps later music from starting;
    /// on starts the last music asked for again.
    void setMusicOn(bool on);
    bool isMusicOn() const { return musicOn_; }
    /// Effects and the characters' voices: off plays none of them.
    void setEffectsOn(bool on);
    bool isEffectsOn() const { return effectsOn_; }
    /// Writes both switches and flushes the store; false when it could not
    /// be written.
    bool storeSwitches();

private:
    SoundManager() = default;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool effectsOn_ = true;
    /// The music last asked for, to start when music is switched on.
    std::string music_;
    bool musicLoops_ = true;
};
