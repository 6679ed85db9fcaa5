// The audio backend on the browser's Web Audio: the browser's own decoder
// (MP3, WAV), one looping music source and any number of effect sources,
// each group behind its own gain. Files are read from the Emscripten file
// system and decoded once; one that cannot be decoded is logged once and
// stays silent. Platform: Emscripten builds.
//
// Browsers start audio only after a gesture. The context is made at once and
// resumed on the page's first tap or key, so the game never waits for one:
// music asked for earlier starts then (from its beginning), effects asked for
// before it are dropped rather than piled up. The player above keeps its
// state meanwhile, so "is music playing" and the audio switches answer the same.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// nullptr (after a log line) when the browser has no Web Audio.
std::unique_ptr<AudioBackend> createWebAudioBackend();

}  // namespace engine
