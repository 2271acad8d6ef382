/*
 * Forwards each sound request to one replaceable backend and keeps what must outlast a backend
 * change: the two volumes and the last effect id. Volumes are clamped here before they are stored
 * and passed on, so a backend gets values in 0..1. The backend pointer is never null, which is why
 * the calls use it unchecked.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/RecordingAudioBackend.h"

namespace ze {

namespace {
float clampVolume(float volume) {
    // std::clamp would hand NaN back unchanged, because every comparison with it is false; hence
    // the separate test.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

AudioEngine& AudioEngine::shared() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Ids keep counting across backends, so an id from the old backend is not soon given to a new
    // effect.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}
void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
void AudioEngine::rewindBackgroundMusic() {
    backend_->rewindMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}
void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    backend_->preloadMusic(path);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    // The id is used up even when the backend refuses the effect.
    unsigned id = ++lastEffectId_;
    // For a 32-bit unsigned, 4294967295 + 1 wraps to 0, and the second increment gives 1.
    if (lastEffectId_ == 0) // after 2^32 effects: skip the "no effect" id
        id = ++lastEffectId_;
    return backend_->playEffect(id, path, loop, effectsVolume_) ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0)
        backend_->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned id) {
    if (id != 0)
        backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    if (id != 0)
        backend_->resumeEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::preloadEffect(const std::string& path) {
    backend_->preloadEffect(path);
}
void AudioEngine::unloadEffect(const std::string& path) {
    backend_->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace ze
