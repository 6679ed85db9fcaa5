// Blending one span of source colours (straight RGBA8) into the framebuffer
// with GL blend factors. Common factor pairs get their own loops.
#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine::software {

void blendSpan(uint8_t* destination, const uint8_t* source, int count, BlendFunc blend);

}  // namespace engine::software
