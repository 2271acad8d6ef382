#include "hosts/web/audio/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

// The page's half (web-audio.js, loaded before the game). Paths are full
// paths of the page's file system.
// clang-format off
EM_JS(void, zb_audio_play_music, (const char* path, int loop), {
    Module.zbAudio.playMusic(UTF8ToString(path), !!loop);
});
EM_JS(void, zb_audio_stop_music, (int release), { Module.zbAudio.stopMusic(!!release); });
EM_JS(void, zb_audio_pause_music, (), { Module.zbAudio.pauseMusic(); });
EM_JS(void, zb_audio_resume_music, (), { Module.zbAudio.resumeMusic(); });
EM_JS(void, zb_audio_rewind_music, (), { Module.zbAudio.rewindMusic(); });
EM_JS(void, zb_audio_music_volume, (double volume), { Module.zbAudio.setMusicVolume(volume); });
EM_JS(void, zb_audio_preload, (const char* path), { Module.zbAudio.preload(UTF8ToString(path)); });
EM_JS(void, zb_audio_unload, (const char* path), { Module.zbAudio.unload(UTF8ToString(path)); });
EM_JS(void, zb_audio_play_effect, (unsigned id, const char* path, int loop, double volume), {
    Module.zbAudio.playEffect(id, UTF8ToString(path), !!loop, volume);
});
EM_JS(void, zb_audio_stop_effect, (unsigned id), { Module.zbAudio.stopEffect(id); });
EM_JS(void, zb_audio_pause_effect, (unsigned id), { Module.zbAudio.pauseEffect(id); });
EM_JS(void, zb_audio_resume_effect, (unsigned id), { Module.zbAudio.resumeEffect(id); });
EM_JS(void, zb_audio_stop_all_effects, (), { Module.zbAudio.stopAllEffects(); });
EM_JS(void, zb_audio_effects_volume, (double volume), { Module.zbAudio.setEffectsVolume(volume); });
// clang-format on

namespace zb::web {

namespace {
// The file behind an asset path, or empty (with a trace line) when there is none.
std::string fileOf(const std::string& path) {
    std::string full = ze::FileUtils::shared().fullPathForFilename(path);
    if (full.empty() || !ze::FileUtils::shared().isFileExist(path)) {
        ze::log("audio: cannot load '%s': no such file", path.c_str());
        return {};
    }
    return full;
}
} // namespace

void WebAudioBackend::playMusic(const std::string& path, bool loop) {
    recording_.playMusic(path, loop);
    std::string file = fileOf(path);
    if (file.empty())
        zb_audio_stop_music(0);
    else
        zb_audio_play_music(file.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic(bool releaseData) {
    recording_.stopMusic(releaseData);
    zb_audio_stop_music(releaseData ? 1 : 0);
}

void WebAudioBackend::pauseMusic() {
    recording_.pauseMusic();
    zb_audio_pause_music();
}

void WebAudioBackend::resumeMusic() {
    recording_.resumeMusic();
    zb_audio_resume_music();
}

void WebAudioBackend::rewindMusic() {
    recording_.rewindMusic();
    zb_audio_rewind_music();
}

bool WebAudioBackend::isMusicPlaying() const {
    return recording_.isMusicPlaying();
}

void WebAudioBackend::setMusicVolume(float volume) {
    recording_.setMusicVolume(volume);
    zb_audio_music_volume(static_cast<double>(volume));
}

void WebAudioBackend::preloadMusic(const std::string& path) {
    recording_.preloadMusic(path);
    if (std::string file = fileOf(path); !file.empty())
        zb_audio_preload(file.c_str());
}

bool WebAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float volume) {
    recording_.playEffect(id, path, loop, volume);
    std::string file = fileOf(path);
    if (file.empty())
        return false;
    zb_audio_play_effect(id, file.c_str(), loop ? 1 : 0, static_cast<double>(volume));
    return true;
}

void WebAudioBackend::stopEffect(unsigned id) {
    recording_.stopEffect(id);
    zb_audio_stop_effect(id);
}

void WebAudioBackend::pauseEffect(unsigned id) {
    recording_.pauseEffect(id);
    zb_audio_pause_effect(id);
}

void WebAudioBackend::resumeEffect(unsigned id) {
    recording_.resumeEffect(id);
    zb_audio_resume_effect(id);
}

void WebAudioBackend::stopAllEffects() {
    recording_.stopAllEffects();
    zb_audio_stop_all_effects();
}

void WebAudioBackend::preloadEffect(const std::string& path) {
    recording_.preloadEffect(path);
    if (std::string file = fileOf(path); !file.empty())
        zb_audio_preload(file.c_str());
}

void WebAudioBackend::unloadEffect(const std::string& path) {
    recording_.unloadEffect(path);
    if (std::string file = fileOf(path); !file.empty())
        zb_audio_unload(file.c_str());
}

void WebAudioBackend::setEffectsVolume(float volume) {
    recording_.setEffectsVolume(volume);
    zb_audio_effects_volume(static_cast<double>(volume));
}

} // namespace zb::web
