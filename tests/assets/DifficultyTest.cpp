// The difficulty score, its measurement on pictures, the level curve, and the
// goals `--check` holds a season's curve to.
#include "tools/assetgen/Curve.h"
#include "tools/assetgen/levels/Difficulty.h"

#include <gtest/gtest.h>

#include <functional>

namespace assetgen {
namespace {

// Follows difficulty from a single score up to a whole season. Hand-made inputs test the score,
// painted pictures test how those inputs are measured, and the level curve is checked on its own.
// The goals are then run on synthetic seasons, one that follows the curve and several that each
// bend one figure. Plain grey pictures and kPlain serve as neutral starting points, so a change in
// the result can be traced to one cause.
constexpr uint32_t kGrey = 0xFF808080u;

Picture uniform(int width, int height) {
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, kGrey)};
}

// right() and bottom() lie just outside the area, so {25, 25, 20, 20} paints 400 pixels. Nothing
// is clipped: the area must lie inside the picture.
void paint(Picture& picture, const PixelRect& area, uint32_t colour) {
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) picture.pixels[static_cast<size_t>(y) * picture.width + x] = colour;
}

// The easy end of the scale: a large area, 60% of it clearly changed by a big step, an object
// missing and calm surroundings. It scores exactly 0, so it is the baseline for the harder cases.
const DifficultyInputs kPlain{{0, 0, 100, 100}, 0.6, 160, Change::Missing, 0};

TEST(DifficultyScore, EachHarderInputRaisesTheScoreWithinZeroToHundred) {
    struct Case {
        const char* name;
        std::function<void(DifficultyInputs&)> harden;
    };
    const Case cases[] = {
        {"smaller", [](DifficultyInputs& d) { d.rect = {0, 0, 60, 60}; }},
        {"less of it changes", [](DifficultyInputs& d) { d.clearShare = 0.3; }},
        {"by a smaller step", [](DifficultyInputs& d) { d.meanStep = 80; }},
        {"a subtler kind", [](DifficultyInputs& d) { d.change = Change::Detail; }},
        {"busier surroundings", [](DifficultyInputs& d) { d.busyness = 0.2; }},
    };
    EXPECT_EQ(difficultyScore(kPlain), 0);
    for (const Case& c : cases) {
        // Each case starts from a new copy, so its single change does not add to the ones before.
        DifficultyInputs harder = kPlain;
        c.harden(harder);
        EXPECT_GT(difficultyScore(harder), difficultyScore(kPlain)) << c.name;
    }
    // All five inputs are made hard together to get near the top of the scale, which must not pass
    // 100.
    const DifficultyInputs hardest{{0, 0, 48, 48}, 0.15, 40, Change::Detail, 1};
    EXPECT_GT(difficultyScore(hardest), 90);
    EXPECT_LE(difficultyScore(hardest), 100);
}

TEST(DifficultyMeasure, ReadsShareStepAndBusynessFromThePictures) {
    Picture base = uniform(200, 200);
    Picture changed = base;
    const PixelRect rect{20, 20, 50, 50};
    paint(changed, {25, 25, 20, 20}, 0xFF80E080u);   // green up by 96 in normal vision
    const DifficultyInputs calm = measureDifficulty(base, changed, rect, Change::Colour, 40);
    // 400 of the rectangle's 2500 pixels change, a share of 0.16, so 0.14 to 0.18 is accepted.
    EXPECT_NEAR(calm.clearShare, 400.0 / 2500, 0.02);   // at most that much in the faintest vision
    EXPECT_GT(calm.meanStep, 0);
    EXPECT_EQ(calm.busyness, 0);
    // Dark stripes two pixels wide, repeated every four, cover half of the columns.
    for (int x = 0; x < 200; x += 4) paint(base, {x, 0, 2, 200}, 0xFF202020u);
    // The copy is taken again after the stripes are painted, or they would count as differences
    // themselves.
    changed = base;
    paint(changed, {25, 25, 20, 20}, 0xFF80E080u);
    const DifficultyInputs busy = measureDifficulty(base, changed, rect, Change::Colour, 40);
    EXPECT_GT(busy.busyness, 0.4);
    // The painted block is the same in both measurements, so the higher score comes from the
    // stripes.
    EXPECT_GT(difficultyScore(busy), difficultyScore(calm));
}

TEST(LevelCurve, RisesThroughEachStageAndStartsEachStageGentlerThanTheLastEnded) {
    for (int stage = 0; stage < 3; ++stage) {
        // With 30 levels to a stage, stage 1 here covers levels 31 to 60.
        const int first = stage * kLevelsPerStage + 1, last = first + kLevelsPerStage - 1;
        for (int level = first + 1; level <= last; ++level) EXPECT_GT(levelCurve(level), levelCurve(level - 1)) << level;
        if (stage > 0) {
            // The curve is a rising sawtooth: level 31 is easier than level 30 but harder than
            // level 1.
            EXPECT_LT(levelCurve(first), levelCurve(first - 1)) << "stage " << stage + 1;
            EXPECT_GT(levelCurve(first), levelCurve(first - kLevelsPerStage)) << "stage " << stage + 1;
        }
    }
    EXPECT_EQ(levelCurve(1), 0);
    EXPECT_EQ(levelCurve(90), 1);
}

// A season whose every level has 24 differences with the figures `figures(level)` gives.
SeasonCurve seasonOf(const std::function<MeasuredDifference(int)>& figures) {
    SeasonCurve curve{1, {}};
    for (int level = 1; level <= 90; ++level)
        for (int n = 0; n < 24; ++n) {
            MeasuredDifference d = figures(level);
            // The level is set here, after the figures are made, so a figures function need not
            // get it right.
            d.level = level;
            curve.differences.push_back(d);
        }
    return curve;
}

// The figures move in a straight line with the curve. Level 1 (c = 0) gets score 40, area 6000 and
// clear share 0.4. Level 90 (c = 1) gets 80, 2500 and 0.2.
MeasuredDifference onCurve(int level) {
    const double c = levelCurve(level);
    return {level, 40 + 40 * c, 6000 - 3500 * c, 0.4 - 0.2 * c, 60};
}

TEST(CurveGoals, ASeasonOnTheCurvePassesAndEachMissedGoalIsNamed) {
    EXPECT_EQ(curveProblems(seasonOf(onCurve)), std::vector<std::string>{});
    struct Case {
        const char* name;
        std::function<MeasuredDifference(int)> figures;
        const char* expected;
    };
    // Each row spoils one figure of onCurve. Integer division gives the scores 40, 50 and 60, flat
    // within a stage, while the remainder repeats 40 to 69 in each stage. The area still falls,
    // but only to 3200 at level 90 instead of 2500, and the clear share only to 0.31 instead of
    // 0.2. The last row drops level 45 alone to 0.1.
    const Case cases[] = {
        {"flat within stages", [](int level) { auto d = onCurve(level); d.score = 40 + ((level - 1) / 30) * 10; return d; },
         "does not get harder"},
        {"no rise between stages", [](int level) { auto d = onCurve(level); d.score = 40 + (level - 1) % 30; return d; },
         "is not harder than stage"},
        {"late areas too large", [](int level) { auto d = onCurve(level); d.area = 5000 - 20 * level; return d; },
         "median area"},
        {"late shares too clear", [](int level) { auto d = onCurve(level); d.clearShare = 0.4 - 0.001 * level; return d; },
         "median clear share"},
        {"below the floor", [](int level) { auto d = onCurve(level); if (level == 45) d.clearShare = 0.1; return d; },
         "level 45 is below the fairness floors"},
    };
    for (const Case& c : cases) {
        const auto problems = curveProblems(seasonOf(c.figures));
        ASSERT_FALSE(problems.empty()) << c.name;
        // Only the first problem is compared, so the order in which curveProblems reports them
        // matters. Further problems are allowed.
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.name << ": " << problems.front();
    }
}

}  // namespace
}  // namespace assetgen
