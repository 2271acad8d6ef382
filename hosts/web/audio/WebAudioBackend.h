#pragma once
// The engine's audio on the browser's Web Audio: the page decodes the
// package's MP3 and WAV files and plays them.

#include "engine/audio/RecordingAudioBackend.h"

namespace zb::web {

/// Plays music and effects through the page's audio context (web-audio.js).
/// Every request is first recorded and modelled as the recording backend
/// does (the state dump reads the sounds and whether music plays from it),
/// then handed to the page.
///
/// Browsers start an audio context only after the player's first touch, so
/// music asked for before it starts then, from its beginning; effects asked
/// for before it are dropped (a click that comes late would be wrong).
/// Files decode once, asynchronously, on first use; a sound asked for while
/// it decodes starts when it is ready unless it was stopped meanwhile. A
/// file that is missing or cannot be decoded is skipped with one trace line.
/// The page suspends the context while it is hidden.
class WebAudioBackend final : public ze::RecordingAudioBackend {
protected:
    bool play(const ze::AudioEvent& request) override;
};

} // namespace zb::web
