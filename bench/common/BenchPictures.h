// Pictures for the renderer benchmarks, made in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace bench {

// A picture with texture detail and, optionally, a round transparent edge.
inline engine::RefPtr<engine::Texture> makePicture(int width, int height, bool roundAlpha) {
    std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t((x ^ y) & 0xFF);
            float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            p[3] = roundAlpha ? uint8_t(dx * dx + dy * dy < 0.25f ? 255 : 0) : 255;
        }
    return engine::Texture::fromPixels(width, height, std::move(rgba));
}

}  // namespace bench
