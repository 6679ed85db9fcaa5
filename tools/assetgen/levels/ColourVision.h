// How the level pictures look to players with one of the three common
// colour-vision deficiencies, so a difference can be checked for them too.
//
// The simulation is the Machado, Oliveira and Fernandes (2009) model at full
// severity, applied in linear RGB: sRGB decode, the deficiency's matrix, clamp
// to the displayable range, sRGB encode.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace assetgen {

struct Picture;

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr int kVisionCount = 4;
constexpr std::array<Vision, kVisionCount> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                    Vision::Tritanopia};

// "normal", "protanopia", "deuteranopia", "tritanopia".
const char* visionName(Vision vision);
// Reads one of the names above; false for anything else.
bool visionNamed(const std::string& name, Vision& vision);

// A packed 0xAARRGGBB pixel as `vision` sees it; alpha is kept.
uint32_t seenWith(Vision vision, uint32_t pixel);
Picture seenWith(Vision vision, const Picture& picture);

// CIE lightness L* (0 black to 100 white) of an sRGB colour with components in [0, 1].
double lightnessOf(double r, double g, double b);

}  // namespace assetgen
