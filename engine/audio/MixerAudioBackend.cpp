/*
 * Plays sound through SDL_mixer, loading each file on first use and keeping the decoded music and
 * chunks in maps keyed by asset path. Playing goes from path to cached data to a mixer channel;
 * two vectors indexed by channel remember which effect id and chunk were last started there. Those
 * entries outlive the sound, so id lookups also ask the mixer whether the channel is still active.
 * Cached data is owned here and is freed on release, on unload or in the destructor.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>       // audio subsystem start and stop
#include <SDL_mixer.h> // decoding and mixing

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

namespace ze {

namespace {
constexpr int kChannels = 32;
// Maps 0..1 to the mixer's integer scale, rounding to nearest: with a maximum of 128, 0.3 gives
// 38.4 + 0.5, cut to 38. The cast rounds correctly only for non-negative input, which the front's
// clamping provides.
int mixVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); recording sound requests instead", SDL_GetError());
        return std::make_unique<RecordingAudioBackend>();
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: no audio device (%s); recording sound requests instead", Mix_GetError());
        // Each failure path undoes just what was started before it, in reverse order. From here on
        // the backend's destructor does this work.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<RecordingAudioBackend>();
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The vectors take the size the mixer reports, not the size asked for, so every channel it can
    // return has an entry.
    int channels = Mix_AllocateChannels(kChannels);
    backend->channelIds_.assign(static_cast<std::size_t>(channels), 0);
    backend->channelChunks_.assign(static_cast<std::size_t>(channels), nullptr);
    return backend;
}

// The order matters: playback halts before the data it reads is freed, and the data is freed while
// the mixer is still open. SDL's audio subsystem goes last because the mixer runs on it.
MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [path, music] : musics_)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- music ---------------------------------------------------------------

_Mix_Music* MixerAudioBackend::music(const std::string& path) {
    // Only successful loads are cached, so a path that failed is looked up and tried again on the
    // next request.
    if (auto it = musics_.find(path); it != musics_.end())
        return it->second;
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) {
        log("audio: cannot load '%s': not in the search roots", path.c_str());
        return nullptr;
    }
    Mix_Music* loaded = Mix_LoadMUS(full.c_str());
    if (!loaded) {
        log("audio: cannot load '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musics_[path] = loaded;
    return loaded;
}

void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* loaded = music(path);
    if (!loaded)
        return;
    // Set only after a successful load: a missing file leaves the previous music playing and still
    // current.
    current_ = loaded;
    currentPath_ = path;
    currentLoop_ = loop;
    if (Mix_PlayMusic(loaded, loop ? -1 : 1) != 0)
        log("audio: cannot play '%s': %s", path.c_str(), Mix_GetError());
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without release, the current music stays set, so a later rewind can start it again. With
    // release, the cache entry must go along with the data, or the next play of that path would
    // get a freed pointer.
    if (releaseData && current_) {
        Mix_FreeMusic(current_);
        musics_.erase(currentPath_);
        current_ = nullptr;
        currentPath_.clear();
    }
}

void MixerAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void MixerAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::rewindMusic() {
    // Starting again works for every format, unlike seeking.
    if (current_)
        Mix_PlayMusic(current_, currentLoop_ ? -1 : 1);
}

bool MixerAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing, so the pause state needs its own test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}
void MixerAudioBackend::preloadMusic(const std::string& path) {
    (void)music(path);
}

// ---- effects ---------------------------------------------------------------

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end())
        return it->second;
    std::string full = FileUtils::shared().fullPathForFilename(path);
    if (full.empty()) {
        log("audio: cannot load '%s': not in the search roots", path.c_str());
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(full.c_str());
    if (!loaded) {
        log("audio: cannot load '%s': %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = loaded;
    return loaded;
}

int MixerAudioBackend::channelOf(unsigned id) const {
    // An id stays in its slot after the effect ends, so a match counts only while the channel is
    // active. A paused channel is still active to the mixer, which lets resumeEffect find it.
    for (std::size_t c = 0; c < channelIds_.size(); ++c)
        if (channelIds_[c] == id && Mix_Playing(static_cast<int>(c)))
            return static_cast<int>(c);
    return -1;
}

bool MixerAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    Mix_Chunk* loaded = chunk(path);
    if (!loaded)
        return false;
    // The -1 picks the first free channel; with all of them busy the call fails and the effect is
    // dropped. The last argument counts extra repeats, so 0 plays once, whereas the music call
    // takes 1 for a single play.
    int channel = Mix_PlayChannel(-1, loaded, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelIds_.size()) {
        log("audio: cannot play '%s': %s", path.c_str(), Mix_GetError());
        return false;
    }
    // A channel keeps its volume from earlier use, so it is set again for each effect.
    Mix_Volume(channel, mixVolume(volume));
    channelIds_[static_cast<std::size_t>(channel)] = id;
    channelChunks_[static_cast<std::size_t>(channel)] = loaded;
    return true;
}

void MixerAudioBackend::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerAudioBackend::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void MixerAudioBackend::preloadEffect(const std::string& path) {
    (void)chunk(path);
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    // A path that was never loaded, or is already unloaded, is ignored.
    auto it = chunks_.find(path);
    if (it == chunks_.end())
        return;
    // A chunk must not be freed while a channel still mixes it.
    for (std::size_t c = 0; c < channelChunks_.size(); ++c)
        if (channelChunks_[c] == it->second) {
            Mix_HaltChannel(static_cast<int>(c));
            channelChunks_[c] = nullptr;
            channelIds_[c] = 0;
        }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    Mix_Volume(-1, mixVolume(volume));
}

int MixerAudioBackend::playingChannels() const {
    // With -1 the mixer returns a count of active channels, paused ones included.
    return Mix_Playing(-1);
}

} // namespace ze
