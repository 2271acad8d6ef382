#pragma once
// The state dump that hosts hand to scripts and tests.

#include <cstddef>

#include "engine/debug/Json.h"

namespace ze {
class RecordingAudioBackend;
} // namespace ze

namespace zb::common {

class JavaSide;
class TraceRecorder;

/// What a dump reads besides the engine's own registry and scene.
struct StateDumpSources {
    const ze::RecordingAudioBackend& audio;
    std::size_t soundMark; ///< sounds before this index were reported already
    const JavaSide& java;
    const TraceRecorder& trace;
    std::size_t traceMark; ///< trace lines before this index were reported already
};

/// The live state: "scene", "globals", "screens", "graph", the sounds and
/// trace lines since the marks, the Java side's calls, and whatever else the
/// game registered. Rendering thread only.
ze::debug::Json stateDump(const StateDumpSources& sources);

} // namespace zb::common
