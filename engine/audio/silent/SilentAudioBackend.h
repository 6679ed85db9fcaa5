// The audio backend that plays nothing: what the player uses until a front
// end installs a real one, on a machine without a sound device, headless and
// in the tests. It keeps no state; the player above it answers "is music
// playing" as if it played, so the game behaves the same with or without it.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<AudioBackend> createSilentAudioBackend();

}  // namespace engine
