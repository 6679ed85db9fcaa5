// How hard one difference is to find, and how hard each level's differences
// should be.
//
// The score (0 easy to 100 hard) is measured from the pair itself, so the
// generator and `assetgen --check` judge a difference alike:
//   35 % its size: the rectangle's side, 100 pixels or more counts as easy, 48 as hard;
//   25 % how much of it changes: the clear share (pixels moving by the fairness
//        rules' clear step), as the vision that sees it least clearly sees it;
//        60 % or more easy, the 15 % floor hard;
//   10 % by how much: the mean step of its changed pixels in that same vision;
//   15 % the kind of change (an object missing is the plainest, a detail the subtlest);
//   15 % how busy its surroundings are: the share of edges in the base picture
//        around the rectangle.
// The level curve rises across a stage's 30 levels, starts each stage gentler
// than the last one ended, and rises from stage to stage.
#pragma once

#include "tools/assetgen/levels/Fairness.h"

#include <string>

namespace assetgen {

enum class Change { Colour, Missing, Added, Mirrored, Resized, Moved, Detail, Part, Count };
const char* changeName(Change change);
// Reads a name given by changeName; false for anything else.
bool changeNamed(const std::string& name, Change& change);

struct DifficultyInputs {
    PixelRect rect;
    double clearShare = 0;   // in the faintest vision
    double meanStep = 0;     // mean channel step of the changed pixels, in the same vision
    Change change = Change::Colour;
    double busyness = 0;     // share of edge pixels around the rectangle in the base picture
};

double difficultyScore(const DifficultyInputs& inputs);

// How strongly a rectangle changes, as the faintest vision sees it.
struct ChangeStrength {
    double clearShare = 0;
    double meanStep = 0;
};
ChangeStrength faintestStrength(const VisionSteps& steps);

// Share of edge pixels of `base` in `rect` widened by a margin, clipped to the picture.
double busynessAround(const Picture& base, const PixelRect& rect);

// Everything above for one difference of a pair of whole pictures.
DifficultyInputs measureDifficulty(const Picture& base, const Picture& changed, const PixelRect& rect, Change change,
                                   int clearDelta);

constexpr int kLevelsPerStage = 30;
// The curve, 0 to 1: where level `levelKey` (1 to 90) of a season stands.
double levelCurve(int levelKey);
// The score the differences of level `levelKey` aim at.
double targetScore(int levelKey);

}  // namespace assetgen
