// `assetgen --review DIR OUT`: contact sheets of picture pairs for people to judge.
#pragma once

#include "tools/assetgen/levels/ColourVision.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct ReviewPair {
    int season = 1, level = 1, variant = 1;
};

struct ReviewOptions {
    std::vector<Vision> visions{Vision::Normal};   // the season sheets, once per vision
    std::optional<ReviewPair> pair;                 // instead, this one pair in every vision
    unsigned threads = 1;                           // for measuring the difficulty curve
};

// Writes OUT/review_season1.png ... review_season4.png: several pairs per season, base and
// changed picture side by side with every difference outlined; for a simulated vision the
// pictures are shown as that vision sees them, in review_season1_deuteranopia.png and so on.
// Also writes OUT/difficulty_curve.png (see Curve.h).
// With a pair, writes OUT/review_S_L_V.png: that pair in normal vision and in each simulation.
bool writeReviewSheets(const std::filesystem::path& assets, const std::filesystem::path& out, const ReviewOptions& options,
                       std::string& error);

}  // namespace assetgen
