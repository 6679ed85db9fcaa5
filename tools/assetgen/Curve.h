// The difficulty curve of a built set: every difference's score (see
// levels/Difficulty.h) measured from the written pictures, the goals the set
// must reach, and a plot of it for `--review`.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct MeasuredDifference {
    int level = 0;            // 1 to 90
    double score = 0;
    double area = 0;          // of the rectangle, in picture pixels
    double clearShare = 0;    // in the faintest vision
    int shortestSide = 0;
};

struct SeasonCurve {
    int season = 0;
    std::vector<MeasuredDifference> differences;
};

// Measures every difference of a season from its file, pictures and the generator's records (which name the
// kind of each change); false with a message when something cannot be read.
bool measureSeasonCurve(const std::filesystem::path& folder, int season, unsigned threads, SeasonCurve& curve,
                        std::string& error);

// Median of a figure over the differences of levels `first` to `last`.
double medianOver(const SeasonCurve& curve, int first, int last, double MeasuredDifference::*figure);

// Lines describing the curve of a season: the medians the goals compare.
std::vector<std::string> describeCurve(const SeasonCurve& curve);
// Every goal the season misses, one readable line each; empty when it reaches them all.
std::vector<std::string> curveProblems(const SeasonCurve& curve);

// Writes a PNG with one panel per season: every level's median score (with its range), and the medians of
// the rectangle area and the clear share.
bool writeCurvePlot(const std::vector<SeasonCurve>& curves, const std::filesystem::path& file, std::string& error);

}  // namespace assetgen
