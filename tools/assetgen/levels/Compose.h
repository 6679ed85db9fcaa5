// Composes the scene of one level from its season and number.
#pragma once

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/levels/Scene.h"

#include <vector>

namespace assetgen {

// 0 for the first level of a season, 1 for the last.
double difficultyOf(int levelKey);

// The same season and level always give the same scene; no two levels give the same one.
Scene composeScene(int season, int levelKey);

// A new object fitting the scene at a free place, for the "added" kind of difference.
Item makeAddedItem(const Scene& scene, Rng& rng);

// A clearly different colour for an object.
Rgb contrastingColour(Rgb colour, Rng& rng);

// Lightness steps (CIE L*) that every colour-vision deficiency still sees.
constexpr double kClearLightnessChange = 25.0;

// Clearly different colours that are also clearly lighter or darker, in a random order: a change
// to one of them shows even to a player who cannot tell the two hues apart.
std::vector<Rgb> lighterOrDarkerColours(Rgb colour, Rng& rng);

// Size factor for an object standing at `y`: smaller towards the horizon.
double perspectiveAt(const Backdrop& backdrop, double y);

}  // namespace assetgen
