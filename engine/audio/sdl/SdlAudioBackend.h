// The audio backend on SDL2_mixer: one music stream and mixed effect channels.
//
// `create` opens the sound device; on a machine without one it logs a single
// line and returns nullptr, and the player keeps its silent backend.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<AudioBackend> createSdlAudioBackend();

}  // namespace engine
