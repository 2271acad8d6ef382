/*
 * Turns the engine's audio requests into calls on the page's script. A request arrives in play(),
 * which switches on its kind; kinds that load or unload a file first go through fileOf() to get a
 * full path, and the rest pass on just an effect id, a flag or a volume. No playing state is kept
 * here: an effect's id is the link between its start and a later stop, pause or resume. The result
 * matters to the caller for effects, where false means that nothing was started.
 */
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
// UTF8ToString makes a JavaScript string during the call, so the C++ path need not outlive it,
// even when the page goes on decoding later. The id comes from the engine and must be passed
// unchanged to stop, pause and resume.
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
    // Two tests are needed: the lookup may give no path, or give one for which no file exists.
    // Both end in the same empty string, which callers must check before calling the page.
    if (full.empty() || !ze::FileUtils::shared().isFileExist(path)) {
        ze::log("audio: cannot load '%s': no such file", path.c_str());
        return {};
    }
    return full;
}
} // namespace

bool WebAudioBackend::play(const ze::AudioEvent& request) {
    using Kind = ze::AudioEvent::Kind;
    switch (request.kind) {
    case Kind::PlayMusic:
        // Music that has no file stops the current track instead of leaving it playing under the
        // new request. The 0 asks the page to stop without releasing its data.
        if (std::string file = fileOf(request.path); !file.empty())
            zb_audio_play_music(file.c_str(), request.loop ? 1 : 0);
        else
            zb_audio_stop_music(0);
        return true;
    case Kind::StopMusic:
        zb_audio_stop_music(request.releaseData ? 1 : 0);
        return true;
    case Kind::PauseMusic:
        zb_audio_pause_music();
        return true;
    case Kind::ResumeMusic:
        zb_audio_resume_music();
        return true;
    case Kind::RewindMusic:
        zb_audio_rewind_music();
        return true;
    case Kind::MusicVolume:
        zb_audio_music_volume(static_cast<double>(request.volume));
        return true;
    case Kind::PreloadMusic:
    case Kind::PreloadEffect:
        if (std::string file = fileOf(request.path); !file.empty())
            zb_audio_preload(file.c_str());
        return true;
    case Kind::PlayEffect: {
        std::string file = fileOf(request.path);
        // Unlike music and preloads, a missing effect answers false, which the engine turns into
        // effect id 0, "no effect".
        if (file.empty())
            return false;
        zb_audio_play_effect(request.id, file.c_str(), request.loop ? 1 : 0,
                             static_cast<double>(request.volume));
        return true;
    }
    case Kind::StopEffect:
        zb_audio_stop_effect(request.id);
        return true;
    case Kind::PauseEffect:
        zb_audio_pause_effect(request.id);
        return true;
    case Kind::ResumeEffect:
        zb_audio_resume_effect(request.id);
        return true;
    case Kind::StopAllEffects:
        zb_audio_stop_all_effects();
        return true;
    case Kind::UnloadEffect:
        if (std::string file = fileOf(request.path); !file.empty())
            zb_audio_unload(file.c_str());
        return true;
    case Kind::EffectsVolume:
        zb_audio_effects_volume(static_cast<double>(request.volume));
        return true;
    }
    return true;
}

} // namespace zb::web
