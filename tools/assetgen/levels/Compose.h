// Composes the scene of one level from its season and number.
#pragma once

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/levels/Scene.h"

namespace assetgen {

// 0 for the first level of a season, 1 for the last.
double difficultyOf(int levelKey);

// The same season and level always give the same scene; no two levels give the same one.
Scene composeScene(int season, int levelKey);

// A new object fitting the scene at a free place, for the "added" kind of difference.
Item makeAddedItem(const Scene& scene, Rng& rng);

// A clearly different colour for an object.
Rgb contrastingColour(Rgb colour, Rng& rng);

// Size factor for an object standing at `y`: smaller towards the horizon.
double perspectiveAt(const Backdrop& backdrop, double y);

}  // namespace assetgen
