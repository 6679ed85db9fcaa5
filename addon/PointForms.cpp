// Window-relative placement helpers.
#include "addon/PointForms.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace {
// Turns reference-layout coordinates and percentages into window points, and spreads a row of
// pieces between two ends. The placement functions read the window size afresh on each call, so
// results go stale when the window changes. The held forms add heldShift to a place on the
// 568-point reference width, and fall back to the plain forms when the window is not wider than
// high.
engine::Size windowSize() { return engine::Director::shared().winSize(); }
}  // namespace

engine::Vec2 designPoint(float x, float y) {
    engine::Size window = windowSize();
    // The reference layout's divisors, as single-precision steps.
    if (window.width > window.height)
        return {window.width * (x / 10.24f) / 100.0f, window.height * (y / 7.68f) / 100.0f};
    // Dividing by 7.68 or 10.24 gives a percentage of 768 or 1024: 384 of 768 is 50, half the
    // window width. A square window also lands here.
    return {window.width * (x / 7.68f) / 100.0f, window.height * (y / 10.24f) / 100.0f};
}

float heldShift(HeldTo side) {
    engine::Size window = windowSize();
    if (window.width <= window.height) return 0;
    // Negative on a window narrower than the reference: at 480 it is -88, so centre pieces move 44
    // points left and right pieces 88.
    const float spare = window.width - kReferenceDesignWidth;
    switch (side) {
        case HeldTo::Left: return 0;
        case HeldTo::Centre: return spare / 2;
        case HeldTo::Right: return spare;
    }
    return 0;
}

engine::Vec2 heldPoint(float x, float y, HeldTo side) {
    engine::Size window = windowSize();
    if (window.width <= window.height) return designPoint(x, y);
    // Example: x = 1024 held right on a window 668 wide gives 568 + 100 = 668, the right edge.
    return {kReferenceDesignWidth * (x / 10.24f) / 100.0f + heldShift(side), window.height * (y / 7.68f) / 100.0f};
}

std::optional<std::vector<float>> fitRow(const std::vector<RowSpan>& clusters, float minX, float maxX, float gap) {
    float needed = 0;
    for (const RowSpan& span : clusters) needed += span.maxX - span.minX;
    // The guard keeps size() - 1 from wrapping round on an empty row, which answers an empty list
    // if the room is not negative.
    if (!clusters.empty()) needed += gap * float(clusters.size() - 1);
    if (needed > maxX - minX) return std::nullopt;
    std::vector<float> starts;
    float earliest = minX;  // pushed right, off the left end and each left neighbour
    for (const RowSpan& span : clusters) {
        starts.push_back(std::max(span.minX, earliest));
        earliest = starts.back() + (span.maxX - span.minX) + gap;
    }
    float latest = maxX;  // then pulled left, off the right end and each right neighbour
    // Since the total was checked to fit, pulling left cannot push the first cluster past minX,
    // apart from rounding. Spans 0-50 and 150-210 in a room of 0-200 with gap 10 start at 0 and
    // 150; this pass moves the second to 140, giving shifts 0 and -10.
    for (std::size_t i = clusters.size(); i-- > 0;) {
        const float width = clusters[i].maxX - clusters[i].minX;
        starts[i] = std::min(starts[i], latest - width);
        latest = starts[i] - gap;
    }
    std::vector<float> shifts;
    for (std::size_t i = 0; i < clusters.size(); ++i) shifts.push_back(starts[i] - clusters[i].minX);
    return shifts;
}

engine::Vec2 heldPercentPoint(float percentX, float percentY, HeldTo side) {
    engine::Size window = windowSize();
    if (window.width <= window.height) return windowPercentPoint(percentX, percentY);
    return {kReferenceDesignWidth * percentX / 100.0f + heldShift(side), window.height * percentY / 100.0f};
}

engine::Vec2 windowPercentPoint(float percentX, float percentY) {
    engine::Size window = windowSize();
    return {window.width * percentX / 100.0f, window.height * percentY / 100.0f};
}

engine::Vec2 sizePercentPoint(engine::Size size, float percentX, float percentY) {
    return {size.width * percentX / 100.0f, size.height * percentY / 100.0f};
}

float longSide() {
    engine::Size window = windowSize();
    return std::max(window.width, window.height);
}
