// The audio backend on SDL2_mixer (MP3, WAV, OGG as the mixer was built):
// one looping music stream and sixteen mixed effect channels; effects are
// decoded once and kept. A file that cannot be decoded is logged once and
// stays silent. Platform: wherever SDL2 and SDL2_mixer build.
//
// `createSdlAudioBackend` opens the sound device; on a machine without one it
// logs a single line and returns nullptr, so the player keeps its silent
// backend (and its state still answers as if music played).
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<AudioBackend> createSdlAudioBackend();

}  // namespace engine
