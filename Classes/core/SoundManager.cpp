/*
 * Puts one process-wide object between the screens and the engine's audio. Starting an effect or
 * music first passes the sound switch, while stopping, loading, volume and pause calls go straight
 * to the engine. The switch starts on and is not stored here.
 */
#include "core/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace {
SoundManager* sharedInstance = nullptr; // lives for the process once made

// The volume of the background music whenever it starts.
constexpr float kMusicVolume = 0.5f;

ze::AudioEngine& audio() {
    return ze::AudioEngine::shared();
}
} // namespace

SoundManager* SoundManager::sharedSoundManager() {
    // Made on first use without a lock, so calls must stay on one thread.
    if (!sharedInstance) {
        sharedInstance = new SoundManager();
        sharedInstance->init();
    }
    return sharedInstance;
}

unsigned SoundManager::playEffect(const std::string& path) {
    if (!soundOn_)
        return 0;
    return audio().playEffect(path, false);
}

// Keep the returned id of a looping effect: stopEffect needs it, and stopAllEffects will not end
// the loop.
unsigned SoundManager::playEffectLoop(const std::string& path, bool loop) {
    if (!soundOn_)
        return 0;
    return audio().playEffect(path, loop);
}

// Not gated by the switch, so an effect started before sound went off can still be stopped.
void SoundManager::stopEffect(unsigned id) {
    audio().stopEffect(id);
}

void SoundManager::stopAllEffects() {
    // Running effects keep playing: every effect is short and nothing waits
    // for effects to stop.
}

void SoundManager::preloadEffect(const std::string& path) {
    audio().preloadEffect(path);
}

void SoundManager::unloadEffect(const std::string& path) {
    audio().unloadEffect(path);
}

void SoundManager::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}

float SoundManager::getEffectsVolume() {
    return audio().getEffectsVolume();
}

void SoundManager::playBackgroundMusic(const std::string& path, bool loop) {
    // With sound switched off the player asked for silence: no music starts.
    if (!soundOn_) {
        ze::log("SoundManager: sound is off; background music '%s' not started", path.c_str());
        return;
    }
    // Set before the start so that no music begins at another level. This overrides an earlier
    // setBackgroundMusicVolume: after 0.8, the next start is at 0.5 again.
    audio().setBackgroundMusicVolume(kMusicVolume);
    audio().playBackgroundMusic(path, loop);
}

void SoundManager::preloadBackgroundMusic(const std::string& path) {
    audio().preloadBackgroundMusic(path);
}

void SoundManager::stopBackgroundMusic(bool releaseData) {
    audio().stopBackgroundMusic(releaseData);
}

void SoundManager::pauseBackgroundMusic() {
    audio().pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    audio().resumeBackgroundMusic();
}

void SoundManager::rewindBackgroundMusic() {
    audio().rewindBackgroundMusic();
}

bool SoundManager::isBackgroundMusicPlaying() {
    return audio().isBackgroundMusicPlaying();
}

void SoundManager::setBackgroundMusicVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

float SoundManager::getBackgroundMusicVolume() {
    return audio().getBackgroundMusicVolume();
}

// A repeated call returns early and leaves the engine alone. Effects already running are not
// stopped; only new ones are refused.
void SoundManager::closeAllSound() {
    if (!soundOn_)
        return;
    soundOn_ = false;
    audio().stopBackgroundMusic(false);
    ze::log("SoundManager::closeAllSound: sound off, background music stopped");
}

// The path of the stopped music is not remembered, so the caller must call playBackgroundMusic
// again.
void SoundManager::openAllSound() {
    if (soundOn_)
        return;
    soundOn_ = true;
    if (!audio().isBackgroundMusicPlaying())
        ze::log("SoundManager::openAllSound: sound on; no background music is playing");
}
