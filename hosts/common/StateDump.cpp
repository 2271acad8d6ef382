/*
 * Builds one JSON object from the values the game registered and from live readings of the running
 * scene, the audio backend, the Java side and the trace. A registered scene name goes before the
 * one worked out from the scene. The marks are only read, so a caller that doesn't advance them
 * between dumps gets the same sounds and trace lines again.
 */
#include "hosts/common/StateDump.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/debug/GraphDump.h"
#include "engine/debug/StateRegistry.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/JavaSide.h"
#include "hosts/common/TraceRecorder.h"

namespace zb::common {

using ze::debug::Json;

namespace {

Json soundEvent(const ze::AudioEvent& e) {
    Json j = Json::object();
    j["path"] = e.path;
    j["loop"] = e.loop;
    j["volume"] = e.volume;
    // Only a started effect carries an id; music entries go without the key.
    if (e.kind == ze::AudioEvent::Kind::PlayEffect)
        j["id"] = e.id;
    j["found"] = e.found;
    return j;
}

} // namespace

Json stateDump(const StateDumpSources& sources) {
    // Collected once and kept to the end, because the lookups below and the final loop all read
    // from it.
    Json registered = ze::debug::StateRegistry::shared().collect();
    ze::Scene* scene = ze::Director::instance().getRunningScene();

    Json out = Json::object();
    // A registered name counts only when it is a string; otherwise the running scene is asked, and
    // with no scene the name is empty.
    const Json* sceneName = ze::debug::at(registered, "scene");
    if (sceneName && sceneName->is_string())
        out["scene"] = *sceneName;
    else
        out["scene"] = scene ? ze::debug::screenName(*scene) : std::string();
    const Json* globals = ze::debug::at(registered, "globals");
    out["globals"] = globals ? *globals : Json::object();
    const Json* screens = ze::debug::at(registered, "screens");
    out["screens"] = screens ? *screens : Json::object();
    out["graph"] = scene ? ze::debug::dumpGraph(*scene) : Json();

    // Sounds started since the previous dump, and the channel's state now.
    // (References into a Json object die when it grows: fill locals first.)
    Json music = Json::array();
    Json effects = Json::array();
    const auto& events = sources.audio.events();
    // With five events and a mark of 3, events 3 and 4 are reported; a mark at or past the end
    // leaves both arrays empty.
    for (std::size_t i = sources.soundMark < events.size() ? sources.soundMark : events.size();
         i < events.size(); ++i) {
        if (events[i].kind == ze::AudioEvent::Kind::PlayMusic)
            music.push_back(soundEvent(events[i]));
        else if (events[i].kind == ze::AudioEvent::Kind::PlayEffect)
            effects.push_back(soundEvent(events[i]));
    }
    Json sounds = Json::object();
    sounds["music"] = std::move(music);
    sounds["effects"] = std::move(effects);
    sounds["musicVolume"] = sources.audio.musicVolume();
    sounds["effectsVolume"] = sources.audio.effectsVolume();
    sounds["currentMusic"] = sources.audio.musicPath();
    sounds["musicPlaying"] = sources.audio.isMusicPlaying();
    sounds["musicPaused"] = sources.audio.isMusicPaused();
    out["sounds"] = std::move(sounds);

    out["java"] = sources.java.calls();

    Json trace = Json::array();
    // The recorder returns copies, so moving the text out of them leaves its own lines whole.
    for (std::string& line : sources.trace.linesSince(sources.traceMark))
        trace.push_back(std::move(line));
    out["trace"] = std::move(trace);

    // Anything else the game registered goes beside the fixed keys.
    for (const auto& [key, value] : registered.items())
        if (key != "scene" && key != "globals" && key != "screens")
            out[key] = value;
    return out;
}

} // namespace zb::common
