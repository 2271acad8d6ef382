/*
 * Turns each audio request into an entry in an event log and a change to a small model of what
 * would be playing. A request method first records its event, then updates the music state,
 * volumes or active effects, and last hands the event to the virtual play hook, so a derived
 * backend sees the model already changed. The log grows until it is cleared; a separate read
 * position lets a reader take just the events added since its last visit.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"

namespace ze {

const char* toString(AudioEvent::Kind kind) {
    switch (kind) {
    case AudioEvent::Kind::PlayMusic:
        return "playMusic";
    case AudioEvent::Kind::StopMusic:
        return "stopMusic";
    case AudioEvent::Kind::PauseMusic:
        return "pauseMusic";
    case AudioEvent::Kind::ResumeMusic:
        return "resumeMusic";
    case AudioEvent::Kind::RewindMusic:
        return "rewindMusic";
    case AudioEvent::Kind::MusicVolume:
        return "musicVolume";
    case AudioEvent::Kind::PreloadMusic:
        return "preloadMusic";
    case AudioEvent::Kind::PlayEffect:
        return "playEffect";
    case AudioEvent::Kind::StopEffect:
        return "stopEffect";
    case AudioEvent::Kind::PauseEffect:
        return "pauseEffect";
    case AudioEvent::Kind::ResumeEffect:
        return "resumeEffect";
    case AudioEvent::Kind::StopAllEffects:
        return "stopAllEffects";
    case AudioEvent::Kind::PreloadEffect:
        return "preloadEffect";
    case AudioEvent::Kind::UnloadEffect:
        return "unloadEffect";
    case AudioEvent::Kind::EffectsVolume:
        return "effectsVolume";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new kind has no name here.
    return "unknown";
}

// The returned reference points into the events_ vector, so it holds only until the next record or
// clear; callers fill in the remaining fields at once.
AudioEvent& RecordingAudioBackend::record(AudioEvent::Kind kind, const std::string& path) {
    AudioEvent& event = events_.emplace_back();
    event.kind = kind;
    event.path = path;
    TimeValue now = clock::now();
    // Joins both clock parts into seconds: 12 s and 500000 us give 12.5.
    event.time = static_cast<double>(now.seconds) + static_cast<double>(now.microseconds) * 1e-6;
    return event;
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    AudioEvent& event = record(AudioEvent::Kind::PlayMusic, path);
    event.loop = loop;
    event.volume = musicVolume_;
    // A missing asset is only noted in the event; the model still goes to Playing.
    event.found = FileUtils::shared().isFileExist(path);
    musicPath_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
    play(event);
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    // Recorded before the path is cleared below, so the event still names the music being stopped.
    AudioEvent& event = record(AudioEvent::Kind::StopMusic, musicPath_);
    event.releaseData = releaseData;
    musicState_ = MusicState::Stopped;
    if (releaseData)
        musicPath_.clear();
    play(event);
}

void RecordingAudioBackend::pauseMusic() {
    const AudioEvent& event = record(AudioEvent::Kind::PauseMusic, musicPath_);
    // Only playing music can be paused, so a pause while stopped cannot let a later resume start
    // it.
    if (musicState_ == MusicState::Playing)
        musicState_ = MusicState::Paused;
    play(event);
}

void RecordingAudioBackend::resumeMusic() {
    const AudioEvent& event = record(AudioEvent::Kind::ResumeMusic, musicPath_);
    if (musicState_ == MusicState::Paused)
        musicState_ = MusicState::Playing;
    play(event);
}

void RecordingAudioBackend::rewindMusic() {
    const AudioEvent& event = record(AudioEvent::Kind::RewindMusic, musicPath_);
    // Also restarts paused music, and stopped music whose path was kept because its data was not
    // released.
    if (!musicPath_.empty())
        musicState_ = MusicState::Playing;
    play(event);
}

// `kept` refers to the member holding this volume, which is updated before play runs.
void RecordingAudioBackend::setVolume(AudioEvent::Kind kind, float volume, float& kept) {
    AudioEvent& event = record(kind);
    event.volume = volume;
    kept = volume;
    play(event);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    setVolume(AudioEvent::Kind::MusicVolume, volume, musicVolume_);
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    play(record(AudioEvent::Kind::PreloadMusic, path));
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                       float volume) {
    AudioEvent& event = record(AudioEvent::Kind::PlayEffect, path);
    event.id = id;
    event.loop = loop;
    event.volume = volume;
    event.found = FileUtils::shared().isFileExist(path);
    activeEffects_[id] = path;
    return play(event);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    auto it = activeEffects_.find(id);
    // The path is copied into the event before the entry is erased; an unknown id is still
    // recorded, with an empty path.
    AudioEvent& event =
        record(AudioEvent::Kind::StopEffect, it == activeEffects_.end() ? "" : it->second);
    event.id = id;
    if (it != activeEffects_.end())
        activeEffects_.erase(it);
    play(event);
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    // Only the event shows the pause: the effect stays in activeEffects_, which does not tell
    // paused from playing.
    AudioEvent& event = record(AudioEvent::Kind::PauseEffect);
    event.id = id;
    play(event);
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    AudioEvent& event = record(AudioEvent::Kind::ResumeEffect);
    event.id = id;
    play(event);
}

void RecordingAudioBackend::stopAllEffects() {
    const AudioEvent& event = record(AudioEvent::Kind::StopAllEffects);
    activeEffects_.clear();
    play(event);
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    play(record(AudioEvent::Kind::PreloadEffect, path));
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    const AudioEvent& event = record(AudioEvent::Kind::UnloadEffect, path);
    // Several ids may share one path; if 3 and 5 both play it, both entries go.
    std::erase_if(activeEffects_, [&](const auto& entry) { return entry.second == path; });
    play(event);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    setVolume(AudioEvent::Kind::EffectsVolume, volume, effectsVolume_);
}

std::vector<AudioEvent> RecordingAudioBackend::takeNewEvents() {
    if (taken_ > events_.size())
        taken_ = events_.size();
    // With five events and taken_ at 3, this copies those at indices 3 and 4, and taken_ then
    // becomes 5.
    std::vector<AudioEvent> result(events_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                   events_.end());
    taken_ = events_.size();
    return result;
}

std::vector<AudioEvent> RecordingAudioBackend::starts(const std::vector<AudioEvent>& events) {
    std::vector<AudioEvent> result;
    std::copy_if(events.begin(), events.end(), std::back_inserter(result), [](const auto& e) {
        return e.kind == AudioEvent::Kind::PlayMusic || e.kind == AudioEvent::Kind::PlayEffect;
    });
    return result;
}

void RecordingAudioBackend::clear() {
    events_.clear();
    // Without this reset, a position of 5 followed by two new events would be cut to 2, and those
    // two would never be handed out.
    taken_ = 0;
}

} // namespace ze
