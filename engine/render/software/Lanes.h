// RGBA8 pixels two at a time in eight 16-bit lanes, written with the vector
// extensions of GCC and Clang so that each target's vector unit (SSE2, NEON,
// WebAssembly SIMD) or plain scalar code runs them. Every product of two
// channels (at most 255 * 256) fits a lane, so the results are exact.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine::software::lanes {

using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes8 = uint8_t __attribute__((vector_size(8)));

// Two pixels (8 bytes) widened to lanes, and back.
inline Lanes widen(const uint8_t* p) {
    Bytes8 bytes;
    std::memcpy(&bytes, p, 8);
    return __builtin_convertvector(bytes, Lanes);
}
// Two separate pixels widened to lanes.
inline Lanes widen(const uint8_t* first, const uint8_t* second) {
    uint8_t bytes[8];
    std::memcpy(bytes, first, 4);
    std::memcpy(bytes + 4, second, 4);
    return widen(bytes);
}
inline void narrow(uint8_t* p, Lanes lanes) {
    const Bytes8 bytes = __builtin_convertvector(lanes, Bytes8);
    std::memcpy(p, &bytes, 8);
}

// x / 255 rounded in every lane, exact for 0 <= x <= 255 * 255.
inline Lanes div255(Lanes x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Each pixel's alpha in all four of its lanes.
inline Lanes alphas(Lanes pixels) { return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7); }

// (a * (256 - w) + b * w) >> 8 per channel, `w` (0..256) the weight of b.
inline Lanes mix(Lanes a, Lanes b, Lanes w) { return (a * (256 - w) + b * w) >> 8; }

// Two straight-alpha source pixels drawn over two framebuffer pixels:
// s * a + d * (255 - a), over 255. a = 0 and a = 255 give d and s exactly.
inline void over(uint8_t* destination, Lanes source) {
    const Lanes a = alphas(source);
    narrow(destination, div255(source * a + widen(destination) * (255 - a)));
}

}  // namespace engine::software::lanes
