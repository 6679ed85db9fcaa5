// The fairness checker on small synthetic picture pairs: each case breaks one rule.
#include "tools/assetgen/levels/Fairness.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// An opaque mid grey. The faint colour used below, 0xFF989898, lies 24 levels above it in each of
// red, green and blue.
constexpr uint32_t kGrey = 0xFF808080u;

struct Block {
    PixelRect area;
    uint32_t colour;
};

struct FairnessCase {
    const char* name;
    std::vector<PixelRect> rects;
    std::vector<Block> changes;   // painted on the changed picture
    // The text is matched as a substring, so a case names just the telling part of a message and
    // survives rewording around it.
    const char* expected;         // part of the one problem reported; empty for a fair pair
    // Differs from the base picture's 200 only in the sizesDiffer case, which sets 202.
    int changedWidth = 200;
};

void PrintTo(const FairnessCase& c, std::ostream* out) { *out << c.name; }

// One factor is widened to size_t before multiplying, so the pixel count is not computed in int.
Picture uniform(int width, int height) {
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, kGrey)};
}

// Nothing is clipped here, so a block must lie inside the picture. The outsidePicture case
// respects this: its rectangle runs to x = 220, but its block stops at 175 + 25 = 200.
void paint(Picture& picture, const Block& block) {
    for (int y = block.area.y; y < block.area.bottom(); ++y)
        for (int x = block.area.x; x < block.area.right(); ++x) picture.pixels[static_cast<size_t>(y) * picture.width + x] = block.colour;
}

class FairnessCheck : public ::testing::TestWithParam<FairnessCase> {};

// Both pictures start as the same grey, so the painted blocks are the sole differences in content.
// Demanding exactly one problem also shows that a broken rule does not set off reports from the
// others.
TEST_P(FairnessCheck, ReportsExactlyTheBrokenRule) {
    const FairnessCase& c = GetParam();
    const Picture base = uniform(200, 200);
    Picture changed = uniform(c.changedWidth, 200);
    for (const Block& block : c.changes) paint(changed, block);
    FairnessRules rules;
    // Taking the expected count from the case keeps a wrong number of rectangles from being
    // reported next to the rule under test.
    rules.differenceCount = static_cast<int>(c.rects.size());
    const auto problems = checkFairness(base, changed, c.rects, rules);
    if (std::string(c.expected).empty()) {
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems.front());
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
}

const PixelRect kLeft{10, 10, 50, 50};
const PixelRect kRight{100, 10, 50, 50};
// Sits 10 pixels inside kLeft: it covers 20 to 49 on both axes, the rectangle 10 to 59.
const Block kLeftChange{{20, 20, 30, 30}, 0xFFE02020u};
const Block kRightChange{{110, 20, 30, 30}, 0xFF2020E0u};

// Each set of numbers breaks its rule narrowly. In tooClose the left rectangle ends at 60 and the
// next starts at 64, leaving 4 pixels. In strayPixel one pixel is a single red level off.
INSTANTIATE_TEST_SUITE_P(
    Rules, FairnessCheck,
    ::testing::Values(
        FairnessCase{"fair", {kLeft, kRight}, {kLeftChange, kRightChange}, ""},
        FairnessCase{"strayPixel", {kLeft, kRight}, {kLeftChange, kRightChange, {{180, 180, 1, 1}, 0xFF818080u}},
                     "outside every rectangle"},
        FairnessCase{"overlapping", {kLeft, {40, 40, 50, 50}}, {kLeftChange, {{50, 50, 30, 30}, 0xFF000000u}}, "overlap"},
        FairnessCase{"tooClose", {kLeft, {64, 10, 50, 50}}, {kLeftChange, {{74, 20, 30, 30}, 0xFF000000u}},
                     "only 4 pixels apart"},
        FairnessCase{"tooSmall", {{10, 10, 40, 50}}, {{{15, 15, 25, 30}, 0xFFE02020u}}, "smaller than 48"},
        FairnessCase{"tooLarge", {{10, 10, 150, 60}}, {{{10, 10, 150, 60}, 0xFFE02020u}}, "larger than 144"},
        FairnessCase{"outsidePicture", {{170, 10, 50, 50}}, {{{175, 15, 25, 40}, 0xFFE02020u}}, "outside the picture"},
        FairnessCase{"invisibleColourChange", {kLeft}, {{{10, 10, 50, 50}, 0xFF989898u}}, "too faint"},
        FairnessCase{"onePixelLine", {kLeft}, {{{10, 30, 50, 1}, 0xFF000000u}}, "too faint"},
        FairnessCase{"sizesDiffer", {kLeft}, {}, "differ in size", 202}),
    [](const auto& info) { return std::string(info.param.name); });

// The gap is one rectangle's start minus the other's end: 18 - 10 = 8, and 0 when they touch. In
// the last check the axes give 30 - 10 = 20 and 15 - 10 = 5, so 20 is the answer.
TEST(RectGap, IsNegativeForOverlapAndCountsFreePixelsOtherwise) {
    EXPECT_LT(rectGap({0, 0, 10, 10}, {5, 5, 10, 10}), 0);
    EXPECT_EQ(rectGap({0, 0, 10, 10}, {10, 0, 10, 10}), 0);
    EXPECT_EQ(rectGap({0, 0, 10, 10}, {0, 18, 10, 10}), 8);
    EXPECT_EQ(rectGap({0, 0, 10, 10}, {30, 15, 10, 10}), 20);   // apart on both axes: the larger gap counts
}

}  // namespace
}  // namespace assetgen
