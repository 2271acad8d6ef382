#pragma once
// An audio backend that plays nothing and keeps every request.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace ze {

/// One request that reached the recording backend.
struct AudioEvent {
    /// What was asked.
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        RewindMusic,
        MusicVolume,
        PreloadMusic,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        EffectsVolume,
    };
    Kind kind = Kind::PlayMusic;
    std::string path;  ///< asset path, for the kinds that name one
    bool loop = false; ///< PlayMusic, PlayEffect
    /// PlayMusic: the music volume in force; PlayEffect: the effects volume;
    /// the volume kinds: the new volume. 0..1.
    float volume = 0.0f;
    unsigned id = 0;          ///< the effect kinds
    bool releaseData = false; ///< StopMusic
    bool found = false;       ///< PlayMusic, PlayEffect: the path names an existing asset
    double time = 0.0;        ///< seconds of the engine's clock when asked
};

/// Name of an event kind as the state dump writes it ("playMusic", "playEffect", ...).
const char* toString(AudioEvent::Kind kind);

/// Keeps every request with its path, loop flag, volume, id and time, and
/// models the music channel's state (playing, paused, stopped) and the set of
/// effects started and not stopped. Plays nothing, so effects never end on
/// their own. Used by tests, by the headless host (its state dump lists the
/// music and effects started since the previous dump with `takeNewEvents`),
/// and as the fallback when no audio device is available.
///
/// A backend that plays somewhere the model cannot see (a page's audio)
/// derives from it and overrides `play` alone: the requests stay recorded
/// and modelled the same way, and the state dump reads them from here.
class RecordingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) final;
    void stopMusic(bool releaseData) final;
    void pauseMusic() final;
    void resumeMusic() final;
    void rewindMusic() final;
    bool isMusicPlaying() const final { return musicState_ == MusicState::Playing; }
    void setMusicVolume(float volume) final;
    void preloadMusic(const std::string& path) final;

    bool playEffect(unsigned id, const std::string& path, bool loop, float volume) final;
    void stopEffect(unsigned id) final;
    void pauseEffect(unsigned id) final;
    void resumeEffect(unsigned id) final;
    void stopAllEffects() final;
    void preloadEffect(const std::string& path) final;
    void unloadEffect(const std::string& path) final;
    void setEffectsVolume(float volume) final;

    /// Every request since creation or the last `clear()`, in order. Do not store.
    const std::vector<AudioEvent>& events() const { return events_; }
    /// The requests since the previous call (all of them on the first call).
    std::vector<AudioEvent> takeNewEvents();
    /// Only the starts (PlayMusic and PlayEffect) among `events`.
    static std::vector<AudioEvent> starts(const std::vector<AudioEvent>& events);
    /// Forgets every request (the modelled state stays).
    void clear();

    /// The path of the current music ("" when none was started or it was
    /// stopped with its data released).
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicPaused() const { return musicState_ == MusicState::Paused; }
    bool isMusicLooping() const { return musicLoop_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    /// Effects started and not stopped or unloaded: id -> path.
    const std::map<unsigned, std::string>& activeEffects() const { return activeEffects_; }

protected:
    /// Plays `request`, called once it is recorded and modelled (a stop
    /// carries the path of what it stops, when known). The answer is
    /// `playEffect`'s: false (with a trace line) when the effect cannot be
    /// played. Called on the rendering thread. The default plays nothing and
    /// answers true.
    virtual bool play(const AudioEvent& request) {
        (void)request;
        return true;
    }

private:
    enum class MusicState { Stopped, Playing, Paused };
    AudioEvent& record(AudioEvent::Kind kind, const std::string& path = {});
    // Records a volume request of `kind`, keeps it in `kept` and plays it.
    void setVolume(AudioEvent::Kind kind, float volume, float& kept);

    std::vector<AudioEvent> events_;
    std::size_t taken_ = 0;
    std::string musicPath_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<unsigned, std::string> activeEffects_;
};

} // namespace ze
