/*
 * Blends a run of RGBA8 pixels into the destination in place, in integer arithmetic. blendSpan
 * compares the factor pair with the common ones and hands the run to a loop made for it; other
 * pairs go to a general loop that looks up a factor per channel.
 */
#include "engine/render/software/Blend.h"

#include "engine/render/software/Lanes.h"

#include <algorithm>
#include <cstring>

namespace engine::software {
namespace {

// These are GL's own enum values, so one BlendFunc serves both renderers.
constexpr uint32_t kZero = 0, kOne = 1, kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302,
                   kOneMinusSrcAlpha = 0x0303, kDstAlpha = 0x0304, kOneMinusDstAlpha = 0x0305, kDstColor = 0x0306,
                   kOneMinusDstColor = 0x0307, kSrcAlphaSaturate = 0x0308;

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline int div255(int x) { x += 128; return (x + (x >> 8)) >> 8; }
// Clamps the top only; callers pass sums that are never negative.
inline uint8_t sat(int x) { return static_cast<uint8_t>(x > 255 ? 255 : x); }

// s * a + d * (255 - a) / 255 with no branch, two pixels at a time.
void blendAlpha(uint8_t* __restrict d, const uint8_t* __restrict s, int n) {
    int i = 0;
    for (; i + 2 <= n; i += 2) lanes::over(d + i * 4, lanes::widen(s + i * 4));
    // Takes the odd pixel left over: 5 pixels make two pairs and one here.
    for (; i < n; ++i) {
        const uint8_t* p = s + i * 4;
        uint8_t* q = d + i * 4;
        const int a = p[3], inv = 255 - a;
        // The weights add up to 255, so no clamp is needed. Source 200 with alpha 128 over 100
        // gives (25600 + 12700) / 255, rounded to 150.
        for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>(div255(p[c] * a + q[c] * inv));
    }
}

void blendAdditive(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n; ++i, d += 4, s += 4) {
        int a = s[3];
        if (a == 0) continue;
        d[0] = sat(d[0] + div255(s[0] * a));
        d[1] = sat(d[1] + div255(s[1] * a));
        d[2] = sat(d[2] + div255(s[2] * a));
        d[3] = sat(d[3] + div255(a * a));
    }
}

void blendPremultiplied(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n; ++i, d += 4, s += 4) {
        int inv = 255 - s[3];
        // Source colour is added unscaled, so a colour brighter than its alpha can pass 255 and
        // needs the clamp.
        for (int c = 0; c < 4; ++c) d[c] = sat(s[c] + div255(d[c] * inv));
    }
}

void blendOneOne(uint8_t* d, const uint8_t* s, int n) {
    for (int i = 0; i < n * 4; ++i) d[i] = sat(d[i] + s[i]);
}

void blendReplace(uint8_t* d, const uint8_t* s, int n) { std::copy(s, s + n * 4, d); }

// One factor for the colour channels (c = 0..2) or alpha (c = 3), 0..255.
int factor(uint32_t f, const uint8_t* s, const uint8_t* d, int c) {
    switch (f) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcColor: return s[c];
    case kOneMinusSrcColor: return 255 - s[c];
    case kSrcAlpha: return s[3];
    case kOneMinusSrcAlpha: return 255 - s[3];
    case kDstAlpha: return d[3];
    case kOneMinusDstAlpha: return 255 - d[3];
    case kDstColor: return d[c];
    case kOneMinusDstColor: return 255 - d[c];
    // Limits the source to the room left in destination alpha; the alpha channel itself gets
    // factor one.
    case kSrcAlphaSaturate: return c == 3 ? 255 : std::min<int>(s[3], 255 - d[3]);
    default: return f == kOne ? 255 : 0;
    }
}

void blendGeneric(uint8_t* d, const uint8_t* s, int n, BlendFunc blend) {
    for (int i = 0; i < n; ++i, d += 4, s += 4) {
        // Factors may read any destination channel, so results wait here until all four are
        // computed.
        uint8_t out[4];
        for (int c = 0; c < 4; ++c)
            out[c] = sat(div255(s[c] * factor(blend.source, s, d, c)) + div255(d[c] * factor(blend.destination, s, d, c)));
        d[0] = out[0]; d[1] = out[1]; d[2] = out[2]; d[3] = out[3];
    }
}

}  // namespace

void blendSpan(uint8_t* destination, const uint8_t* source, int count, BlendFunc blend) {
    if (count <= 0) return;
    // blendAlpha takes __restrict pointers, so the two spans must not overlap.
    if (blend == BlendFunc::alphaBlend()) return blendAlpha(destination, source, count);
    if (blend == BlendFunc::additive()) return blendAdditive(destination, source, count);
    if (blend == BlendFunc::premultiplied()) return blendPremultiplied(destination, source, count);
    if (blend == BlendFunc{kOne, kOne}) return blendOneOne(destination, source, count);
    if (blend == BlendFunc{kOne, kZero}) return blendReplace(destination, source, count);
    blendGeneric(destination, source, count, blend);
}

}  // namespace engine::software
