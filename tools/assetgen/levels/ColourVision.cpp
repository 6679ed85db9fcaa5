// Colour-vision simulation through lookup tables for the sRGB transfer curve,
// so checking every changed pixel of a set stays cheap.
#include "tools/assetgen/levels/ColourVision.h"

#include "tools/assetgen/levels/Fairness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado, Oliveira and Fernandes 2009, severity 1.0, acting on linear RGB.
const Matrix& matrixOf(Vision vision) {
    // Each row yields one output channel from linear red, green and blue. In all three matrices
    // the rows sum to 1 within rounding, so greys stay grey.
    static const Matrix protanopia{{{0.152286f, 1.052583f, -0.204868f},
                                    {0.114503f, 0.786281f, 0.099216f},
                                    {-0.003882f, -0.048116f, 1.051998f}}};
    static const Matrix deuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                      {0.280085f, 0.672501f, 0.047413f},
                                      {-0.011820f, 0.042940f, 0.968881f}}};
    static const Matrix tritanopia{{{1.255528f, -0.076749f, -0.178779f},
                                    {-0.078411f, 0.930809f, 0.147602f},
                                    {0.004733f, 0.691367f, 0.303900f}}};
    switch (vision) {
        case Vision::Protanopia: return protanopia;
        case Vision::Deuteranopia: return deuteranopia;
        // Normal would land here as well, so seenWith has to return before it asks for a matrix.
        default: return tritanopia;
    }
}

// Takes a component in 0..1, not a byte: 128/255 decodes to about 0.216.
double decode(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double encode(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

const std::array<float, 256>& decodeTable() {
    // Filled once on first use, after which an 8-bit channel is decoded by a plain lookup.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) values[static_cast<size_t>(i)] = static_cast<float>(decode(i / 255.0));
        return values;
    }();
    return table;
}

// Linear values in steps of 1/kEncodeSteps; fine enough that the nearest 8-bit value is always found.
constexpr int kEncodeSteps = 65535;

const std::vector<uint8_t>& encodeTable() {
    static const std::vector<uint8_t> table = [] {
        // One entry more than the steps, so that linear 1.0 has its own index. Even where the
        // curve is steepest, one step moves the result by only 12.92 * 255 / 65535, about 0.05 of
        // an 8-bit level.
        std::vector<uint8_t> values(kEncodeSteps + 1);
        for (int i = 0; i <= kEncodeSteps; ++i)
            values[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(encode(double(i) / kEncodeSteps) * 255.0));
        return values;
    }();
    return table;
}

uint32_t encodeChannel(float linear) {
    // The matrices have negative entries and entries above 1, so saturated colours can leave the
    // range. Pure blue under protanopia gives red -0.205, which would be an invalid index.
    const float clamped = std::clamp(linear, 0.0f, 1.0f);
    return encodeTable()[static_cast<size_t>(std::lround(clamped * kEncodeSteps))];
}

}  // namespace

const char* visionName(Vision vision) {
    // Indexed by the enum's value, so the order must match Vision. visionNamed compares with the
    // same table.
    static const char* names[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    return names[static_cast<size_t>(vision)];
}

bool visionNamed(const std::string& name, Vision& vision) {
    for (Vision v : kVisions)
        if (name == visionName(v)) return vision = v, true;
    return false;
}

uint32_t seenWith(Vision vision, uint32_t pixel) {
    // Returning here keeps normal pixels bit for bit.
    if (vision == Vision::Normal) return pixel;
    const auto& decoded = decodeTable();
    const float linear[3] = {decoded[(pixel >> 16) & 0xFF], decoded[(pixel >> 8) & 0xFF], decoded[pixel & 0xFF]};
    const Matrix& m = matrixOf(vision);
    uint32_t out = pixel & 0xFF000000u;
    for (int row = 0; row < 3; ++row) {
        const auto& k = m[static_cast<size_t>(row)];
        // Rows 0, 1 and 2 go to shifts 16, 8 and 0. Opaque red 0xFFFF0000 under protanopia becomes
        // 0xFF6D5F00, its negative blue clamped to 0.
        out |= encodeChannel(k[0] * linear[0] + k[1] * linear[1] + k[2] * linear[2]) << (16 - 8 * row);
    }
    return out;
}

Picture seenWith(Vision vision, const Picture& picture) {
    // Starting from a copy keeps everything but the pixels and leaves the input untouched.
    Picture seen = picture;
    for (uint32_t& pixel : seen.pixels) pixel = seenWith(vision, pixel);
    return seen;
}

double lightnessOf(double r, double g, double b) {
    const double luminance = 0.2126 * decode(r) + 0.7152 * decode(g) + 0.0722 * decode(b);
    // The cube root serves all but very dark colours, and the two branches meet at lightness 8.
    // White gives 100, and a grey of 0.5 about 53.
    return luminance > 216.0 / 24389.0 ? 116.0 * std::cbrt(luminance) - 16.0 : luminance * 24389.0 / 27.0;
}

}  // namespace assetgen
