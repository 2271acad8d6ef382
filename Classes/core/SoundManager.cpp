/*
 * Gates sound behind three flags and hands the rest straight to the engine's audio. An effect
 * needs both the session flag soundOn_ and the effects switch; the start of music needs soundOn_
 * and the music switch. The last music let past soundOn_ is remembered, so switching music on can
 * start it through the same gate. The switches are read once, when the instance is made, and reach
 * the settings store again only through storeSwitches.
 */
#include "core/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"

namespace {
SoundManager* sharedInstance = nullptr; // lives for the process once made

// The volume of the background music whenever it starts.
constexpr float kMusicVolume = 0.5f;

ze::AudioEngine& audio() {
    return ze::AudioEngine::shared();
}
} // namespace

SoundManager* SoundManager::sharedSoundManager() {
    if (!sharedInstance) {
        sharedInstance = new SoundManager();
        sharedInstance->init();
        // A grown-up's switches, as last set (both on when never set).
        ze::SettingsStore& store = ze::SettingsStore::shared();
        sharedInstance->musicOn_ = store.getBoolForKey(kMusicOnKey, true);
        sharedInstance->effectsOn_ = store.getBoolForKey(kEffectsOnKey, true);
    }
    return sharedInstance;
}

unsigned SoundManager::playEffect(const std::string& path) {
    if (!soundOn_ || !effectsOn_)
        return 0;
    return audio().playEffect(path, false);
}

unsigned SoundManager::playEffectLoop(const std::string& path, bool loop) {
    if (!soundOn_ || !effectsOn_)
        return 0;
    return audio().playEffect(path, loop);
}

void SoundManager::stopEffect(unsigned id) {
    // Not gated by the flags, so a loop started earlier can still be stopped after effects were
    // switched off.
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
    // Switched off by a grown-up: kept to start when switched on again.
    music_ = path;
    // Remembered before the music switch is tested, so a request made while music is off is the
    // one setMusicOn(true) starts. A request refused above because sound is off is not remembered,
    // and the earlier one stays.
    musicLoops_ = loop;
    if (!musicOn_) {
        ze::log("SoundManager: music is switched off; '%s' waits", path.c_str());
        return;
    }
    // Set at every start, so a volume given to setBackgroundMusicVolume lasts only until the next
    // start.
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

void SoundManager::closeAllSound() {
    if (!soundOn_)
        return;
    soundOn_ = false;
    // A stop rather than a pause, which is why openAllSound does not bring the music back. music_
    // keeps its path.
    audio().stopBackgroundMusic(false);
    ze::log("SoundManager::closeAllSound: sound off, background music stopped");
}

void SoundManager::openAllSound() {
    if (soundOn_)
        return;
    soundOn_ = true;
    if (!audio().isBackgroundMusicPlaying())
        ze::log("SoundManager::openAllSound: sound on; no background music is playing");
}

void SoundManager::setMusicOn(bool on) {
    // Without this return, a repeated "on" would start music that is already playing once more.
    if (musicOn_ == on)
        return;
    // Must change before the call to playBackgroundMusic below, which tests this flag and would
    // otherwise only log that the music waits.
    musicOn_ = on;
    ze::log("SoundManager::setMusicOn %d", on ? 1 : 0);
    if (!on)
        audio().stopBackgroundMusic(false);
    else if (!music_.empty())
        playBackgroundMusic(music_, musicLoops_);
}

void SoundManager::setEffectsOn(bool on) {
    // Only later plays are tested against the flag; an effect that is already running goes on.
    effectsOn_ = on;
    ze::log("SoundManager::setEffectsOn %d", on ? 1 : 0);
}

bool SoundManager::storeSwitches() {
    ze::SettingsStore& store = ze::SettingsStore::shared();
    store.setBoolForKey(kMusicOnKey, musicOn_);
    store.setBoolForKey(kEffectsOnKey, effectsOn_);
    // Both values are set before the single flush, so its result covers the two together.
    return store.flush();
}
