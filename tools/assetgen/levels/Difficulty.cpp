// The difficulty score of a difference and the curve the levels follow.
#include "tools/assetgen/levels/Difficulty.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr std::array<const char*, static_cast<size_t>(Change::Count)> kChangeNames{
    "colour", "missing", "added", "mirrored", "resized", "moved", "detail", "part"};
// How subtle each kind of change is, 0 plain to 1 subtle, in the order of `Change`.
constexpr std::array<double, static_cast<size_t>(Change::Count)> kChangeSubtlety{0.3, 0.0, 0.2, 0.8, 0.5, 0.6, 0.9, 0.7};

constexpr double kEasySide = 100, kHardSide = 48;
constexpr double kEasyShare = 0.6, kHardShare = 0.15;
constexpr double kEasyStep = 160, kHardStep = 40;
constexpr double kBusyEdges = 0.35;   // an edge share at which the surroundings count as fully busy
constexpr int kEdgeStep = 24;         // neighbouring pixels this far apart in a channel make an edge
constexpr int kSurroundings = 16;     // pixels around the rectangle that count as its surroundings

// 0 at `easy`, 1 at `hard`, straight between them.
double hardness(double value, double easy, double hard) { return std::clamp((value - easy) / (hard - easy), 0.0, 1.0); }

}  // namespace

const char* changeName(Change change) { return kChangeNames[static_cast<size_t>(change)]; }

bool changeNamed(const std::string& name, Change& change) {
    for (size_t i = 0; i < kChangeNames.size(); ++i)
        if (name == kChangeNames[i]) return change = static_cast<Change>(i), true;
    return false;
}

double difficultyScore(const DifficultyInputs& inputs) {
    const double side = std::sqrt(static_cast<double>(inputs.rect.width) * inputs.rect.height);
    const double score = 0.35 * hardness(side, kEasySide, kHardSide) +
                         0.25 * hardness(inputs.clearShare, kEasyShare, kHardShare) +
                         0.10 * hardness(inputs.meanStep, kEasyStep, kHardStep) +
                         0.15 * kChangeSubtlety[static_cast<size_t>(inputs.change)] +
                         0.15 * std::clamp(inputs.busyness / kBusyEdges, 0.0, 1.0);
    return 100 * score;
}

ChangeStrength faintestStrength(const VisionSteps& steps) {
    if (steps.area <= 0 || steps.changed == 0) return {};
    const auto faintest = static_cast<size_t>(std::min_element(steps.clear.begin(), steps.clear.end()) - steps.clear.begin());
    return {static_cast<double>(steps.clear[faintest]) / steps.area, steps.stepSum[faintest] / static_cast<double>(steps.changed)};
}

double busynessAround(const Picture& base, const PixelRect& rect) {
    const int x0 = std::max(rect.x - kSurroundings, 0), y0 = std::max(rect.y - kSurroundings, 0);
    const int x1 = std::min(rect.right() + kSurroundings, base.width - 1);
    const int y1 = std::min(rect.bottom() + kSurroundings, base.height - 1);
    if (x1 <= x0 || y1 <= y0) return 0;
    size_t edges = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t here = base.at(x, y);
            edges += channelDelta(here, base.at(x + 1, y)) >= kEdgeStep || channelDelta(here, base.at(x, y + 1)) >= kEdgeStep;
        }
    return static_cast<double>(edges) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

DifficultyInputs measureDifficulty(const Picture& base, const Picture& changed, const PixelRect& rect, Change change,
                                   int clearDelta) {
    const ChangeStrength strength = faintestStrength(visionSteps(base, changed, rect, clearDelta));
    return {rect, strength.clearShare, strength.meanStep, change, busynessAround(base, rect)};
}

double levelCurve(int levelKey) {
    const int index = std::clamp(levelKey, 1, 3 * kLevelsPerStage) - 1;
    const double stage = index / kLevelsPerStage;
    const double within = static_cast<double>(index % kLevelsPerStage) / (kLevelsPerStage - 1);
    // A stage climbs one and a half stage steps, so the next one starts below where it ended.
    return (stage + 1.5 * within) / 3.5;
}

double targetScore(int levelKey) {
    constexpr double kEasiest = 40, kHardest = 80;
    return kEasiest + (kHardest - kEasiest) * levelCurve(levelKey);
}

}  // namespace assetgen
