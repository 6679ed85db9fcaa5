// The layout rule: points held to a side keep their distance from it as on
// the 16:9 reference (and stand exactly where the described point stands
// there); rows of clusters slide the least that keeps them apart and between
// their ends.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "addon/PointForms.h"
#include "tests/addon/AddonTestSupport.h"

namespace {

TEST(LayoutRule, HeldPointsKeepTheirDistanceFromTheirSide) {
    struct Case {
        float width;
        HeldTo side;
        float x;  // of the reference point 512 (the reference's 284)
    };
    for (const Case& c : {Case{568, HeldTo::Left, 284}, Case{568, HeldTo::Centre, 284}, Case{568, HeldTo::Right, 284},
                          Case{426, HeldTo::Left, 284}, Case{426, HeldTo::Centre, 213}, Case{426, HeldTo::Right, 142},
                          Case{746, HeldTo::Left, 284}, Case{746, HeldTo::Centre, 373}, Case{746, HeldTo::Right, 462}}) {
        useWindow(c.width, 320);
        SCOPED_TRACE(::testing::Message() << c.width << " side " << int(c.side));
        EXPECT_FLOAT_EQ(heldPoint(512, 384, c.side).x, c.x);
        EXPECT_FLOAT_EQ(heldPoint(512, 384, c.side).y, 160);
        EXPECT_FLOAT_EQ(heldPercentPoint(50, 50, c.side).x, c.x);
    }
    // On the reference every hold is the described point, to the bit.
    useWindow(568, 320);
    for (HeldTo side : {HeldTo::Left, HeldTo::Centre, HeldTo::Right})
        for (float x : {15.0f, 333.3f, 950.0f}) EXPECT_EQ(heldPoint(x, 720, side), designPoint(x, 720));
    // A window higher than wide has no reference: the described point.
    useWindow(320, 480);
    EXPECT_EQ(heldPoint(384, 512, HeldTo::Right), designPoint(384, 512));
}

TEST(LayoutRule, RowsSlideTheLeastThatKeepsThemApartAndBetweenTheirEnds) {
    struct Case {
        const char* what;
        std::vector<RowSpan> clusters;
        float minX, maxX;
        std::optional<std::vector<float>> slides;
    };
    const Case cases[] = {
        {"room for all: nothing moves", {{10, 20}, {30, 40}}, 0, 100, std::vector<float>{0, 0}},
        {"past the right end: slides left", {{10, 20}, {85, 105}}, 0, 100, std::vector<float>{0, -5}},
        {"pushes its neighbour", {{10, 20}, {75, 95}, {96, 110}}, 0, 100, std::vector<float>{0, -11, -10}},
        {"past the left end: slides right", {{-8, 2}, {30, 40}}, 0, 100, std::vector<float>{8, 0}},
        {"overlapping neighbours part", {{40, 60}, {50, 70}}, 0, 100, std::vector<float>{0, 12}},
        {"exactly the room", {{0, 50}, {0, 48}}, 0, 100, std::vector<float>{0, 52}},
        {"too wide", {{0, 50}, {0, 49}}, 0, 100, std::nullopt},
        {"nothing to fit", {}, 0, 100, std::vector<float>{}},
    };
    for (const Case& c : cases) EXPECT_EQ(fitRow(c.clusters, c.minX, c.maxX, 2), c.slides) << c.what;
}

}  // namespace
