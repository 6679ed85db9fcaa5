// Fair-difference checks on two decoded pictures and their rectangles.
#include "tools/assetgen/levels/Fairness.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace assetgen {
namespace {

std::string describe(const PixelRect& r) {
    std::ostringstream out;
    out << r.x << "," << r.y << "," << r.width << "," << r.height;
    return out.str();
}

// Adds one line per broken rule, so a single rectangle can yield up to three. `index` counts from
// 0, the message from 1.
void checkShape(const PixelRect& r, int index, const Picture& picture, const FairnessRules& rules,
                std::vector<std::string>& problems) {
    const std::string name = "difference " + std::to_string(index + 1) + " (" + describe(r) + ")";
    // `right()` and `bottom()` are one past the last pixel, so a rectangle flush with the
    // picture's edge passes.
    if (r.x < 0 || r.y < 0 || r.right() > picture.width || r.bottom() > picture.height)
        problems.push_back(name + " reaches outside the picture");
    if (r.width < rules.minSide || r.height < rules.minSide)
        problems.push_back(name + " is smaller than " + std::to_string(rules.minSide) + " pixels");
    if (r.width > rules.maxSide || r.height > rules.maxSide)
        problems.push_back(name + " is larger than " + std::to_string(rules.maxSide) + " pixels");
}

void checkSpacing(const std::vector<PixelRect>& rects, const FairnessRules& rules, std::vector<std::string>& problems) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // Touching rectangles give 0, which is no overlap but still falls short of a positive
            // `minGap`.
            const int gap = rectGap(rects[i], rects[j]);
            const std::string pair = "differences " + std::to_string(i + 1) + " and " + std::to_string(j + 1);
            if (gap < 0) problems.push_back(pair + " overlap");
            else if (gap < rules.minGap) problems.push_back(pair + " are only " + std::to_string(gap) + " pixels apart");
        }
}

// Indexes both pictures by the size of `base`, so the sizes must already be known to match.
void checkStrayPixels(const Picture& base, const Picture& changed, const std::vector<PixelRect>& rects,
                      int strayDelta, std::vector<std::string>& problems) {
    size_t stray = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            // Comparing whole pixels first spares the channel work wherever the pictures agree. A
            // step of exactly `strayDelta` is still tolerated.
            if (base.at(x, y) == changed.at(x, y) || channelDelta(base.at(x, y), changed.at(x, y)) <= strayDelta) continue;
            if (std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) { return r.contains(x, y); })) continue;
            // The scan runs row by row, so the reported position is the topmost stray pixel, and
            // the leftmost in that row.
            if (stray++ == 0) firstX = x, firstY = y;
        }
    if (stray > 0)
        problems.push_back(std::to_string(stray) + " differing pixels lie outside every rectangle (first at " +
                           std::to_string(firstX) + "," + std::to_string(firstY) + ")");
}

}  // namespace

// Alpha counts like any colour channel. For 0xFF102030 and 0xFF183028 the channels move by 0, 8,
// 16 and 8, so the result is 16.
int channelDelta(uint32_t a, uint32_t b) {
    int delta = 0;
    // Each byte becomes an int before the subtraction, because an unsigned difference would wrap
    // instead of going negative.
    for (int shift = 0; shift < 32; shift += 8)
        delta = std::max(delta, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return delta;
}

// The larger axis gap decides, since rectangles overlap only when both axes do. With 50-pixel
// squares at 0,0 and 60,0 the gaps are 10 and -50, giving 10. Diagonal neighbours get the larger
// axis gap, not the corner distance.
int rectGap(const PixelRect& a, const PixelRect& b) {
    const int horizontal = std::max(b.x - a.right(), a.x - b.right());
    const int vertical = std::max(b.y - a.bottom(), a.y - b.bottom());
    return std::max(horizontal, vertical);
}

VisionSteps visionSteps(const Picture& base, const Picture& changed, const PixelRect& rect, int clearDelta) {
    VisionSteps steps;
    if (rect.width <= 0 || rect.height <= 0) return steps;
    // The area is taken before clipping, so any part outside the picture counts as unchanged and
    // lowers the share.
    steps.area = static_cast<double>(rect.width) * rect.height;
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.right(), base.width), y1 = std::min(rect.bottom(), base.height);
    // Flat-shaded pictures repeat the same pair of colours along a row, so the last steps are kept.
    uint32_t lastBefore = 0, lastAfter = 0;
    // The zero start values need no special case: equal pixels are skipped, so the first pair to
    // arrive cannot be 0 and 0 and fills these steps.
    std::array<int, kVisionCount> lastStep{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t before = base.at(x, y), after = changed.at(x, y);
            if (before == after) continue;   // the same pixel looks the same to everyone
            if (before != lastBefore || after != lastAfter) {
                for (Vision vision : kVisions)
                    lastStep[static_cast<size_t>(vision)] = channelDelta(seenWith(vision, before), seenWith(vision, after));
                lastBefore = before, lastAfter = after;
            }
            ++steps.changed;
            for (size_t i = 0; i < lastStep.size(); ++i) {
                steps.clear[i] += lastStep[i] >= clearDelta;
                steps.stepSum[i] += lastStep[i];
            }
        }
    return steps;
}

SharesByVision clearShares(const Picture& base, const Picture& changed, const PixelRect& rect, int clearDelta) {
    const VisionSteps steps = visionSteps(base, changed, rect, clearDelta);
    SharesByVision shares{};
    // An empty rectangle keeps all shares at 0 instead of dividing by zero.
    if (steps.area <= 0) return shares;
    for (size_t i = 0; i < shares.size(); ++i) shares[i] = static_cast<double>(steps.clear[i]) / steps.area;
    return shares;
}

// `min_element` returns the first of equal minima, so order settles ties. Shares are stored by
// enum value but looked up by position in `kVisions`, so both orders must agree.
Vision faintestVision(const SharesByVision& shares) {
    return kVisions[static_cast<size_t>(std::min_element(shares.begin(), shares.end()) - shares.begin())];
}

std::vector<std::string> checkFairness(const Picture& base, const Picture& changed,
                                       const std::vector<PixelRect>& rects, const FairnessRules& rules) {
    std::vector<std::string> problems;
    // Everything below reads both pictures at the same coordinates, and `at` has no bounds check,
    // so a mismatch ends the check here.
    if (base.width != changed.width || base.height != changed.height || base.width <= 0 || base.height <= 0) {
        problems.push_back("the pictures differ in size (" + std::to_string(base.width) + "x" + std::to_string(base.height) +
                           " and " + std::to_string(changed.width) + "x" + std::to_string(changed.height) + ")");
        return problems;
    }
    // A wrong count does not stop the check, so the remaining problems are reported in the same
    // run.
    if (static_cast<int>(rects.size()) != rules.differenceCount)
        problems.push_back(std::to_string(rects.size()) + " differences instead of " + std::to_string(rules.differenceCount));
    for (size_t i = 0; i < rects.size(); ++i) {
        checkShape(rects[i], static_cast<int>(i), base, rules, problems);
        const SharesByVision shares = clearShares(base, changed, rects[i], rules.clearDelta);
        const Vision faintest = faintestVision(shares);
        const double share = shares[static_cast<size_t>(faintest)];
        // A share equal to the minimum passes. The message cuts percentages to whole numbers, so
        // 0.149 reads as 14%.
        if (share < rules.minClearShare) {
            std::ostringstream out;
            out << "difference " << i + 1 << " (" << describe(rects[i]) << ") is too faint"
                << (faintest == Vision::Normal ? "" : std::string(" under ") + visionName(faintest)) << ": "
                << static_cast<int>(share * 100)
                << "% of its pixels differ clearly, " << static_cast<int>(rules.minClearShare * 100) << "% needed";
            problems.push_back(out.str());
        }
    }
    checkSpacing(rects, rules, problems);
    checkStrayPixels(base, changed, rects, rules.strayDelta, problems);
    return problems;
}

}  // namespace assetgen
