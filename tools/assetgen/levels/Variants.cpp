// Difference selection: candidate modifications ordered by the level's
// difficulty, measured one by one on the rendered pixels, kept when fair and
// independent of the others, then verified together on the whole picture.
#include "tools/assetgen/levels/Variants.h"

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/levels/Compose.h"
#include "tools/assetgen/levels/Difficulty.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace assetgen {
namespace {

constexpr int kMargin = 3;          // free pixels kept around the changed ones
constexpr int kSafeGap = 10;        // a little above the rules' minimum gap
constexpr int kAttempts = 8;
constexpr double kWidestBand = 100;   // of scores around the level's target: any score

struct DetailRange {
    int low, high;
};

DetailRange detailRange(Kind kind) {
    switch (kind) {
        case Kind::House: return {1, 4};
        case Kind::Tree: return {0, 7};
        case Kind::Pine: return {2, 4};
        case Kind::Bush: return {0, 6};
        case Kind::Flower: return {4, 9};
        case Kind::Mushroom: return {0, 5};
        case Kind::Cat: case Kind::Fish: case Kind::Person: case Kind::Snowman: return {0, 4};
        case Kind::Car: return {1, 2};
        case Kind::Boat: return {0, 3};
        case Kind::Sun: return {6, 14};
        case Kind::Kite: return {0, 5};
        case Kind::Balloons: case Kind::Lantern: return {1, 5};
        case Kind::Umbrella: return {3, 8};
        case Kind::Pumpkin: return {3, 6};
        case Kind::Fence: return {3, 8};
        case Kind::Bench: return {1, 3};
        case Kind::BeachBall: return {2, 4};
        default: return {0, 0};
    }
}

int styleBits(Kind kind) {
    switch (kind) {
        case Kind::House: case Kind::Person: return 7;
        case Kind::Pine: case Kind::Cat: case Kind::Rabbit: case Kind::Car: case Kind::Bike: case Kind::Sled:
        case Kind::Sun: case Kind::Kite: case Kind::Pumpkin: case Kind::Snowman: case Kind::Present: case Kind::Lamp:
        case Kind::Bird: case Kind::Butterfly: return 1;
        default: return 0;
    }
}

bool isAsymmetric(Kind kind) {
    switch (kind) {
        case Kind::Bird: case Kind::Cat: case Kind::Rabbit: case Kind::Duck: case Kind::Fish: case Kind::Car:
        case Kind::Bike: case Kind::Boat: case Kind::Sled: case Kind::House: case Kind::Umbrella: return true;
        default: return false;
    }
}

// The ways one object can change. `gentleness` (1 in the first levels of the curve, 0 in the last) widens
// moves and size changes, so early differences are bolder.
std::vector<Modification> candidatesFor(const Scene& scene, int index, double gentleness, Rng& rng) {
    const Item& it = scene.items[static_cast<size_t>(index)];
    std::vector<Modification> out;
    auto add = [&](Change change, Item changed) { out.push_back({index, changed, change}); };
    Item copy = it;
    copy.main = contrastingColour(it.main, rng);
    add(Change::Colour, copy);
    copy = it;
    copy.hidden = true;
    add(Change::Missing, copy);
    if (isAsymmetric(it.kind)) {
        copy = it;
        copy.flipped = !it.flipped;
        add(Change::Mirrored, copy);
    }
    copy = it;
    copy.size = it.size * (rng.chance(0.5) ? rng.range(1.3, 1.4) + 0.15 * gentleness : rng.range(0.68, 0.75) - 0.1 * gentleness);
    add(Change::Resized, copy);
    copy = it;
    const double shift = (rng.range(12, 22) + 14 * gentleness) * (rng.chance(0.5) ? 1 : -1);
    if (it.layer == Layer::Ground && rng.chance(0.3)) copy.y += shift * 0.6;
    else copy.x += shift;
    add(Change::Moved, copy);
    const DetailRange range = detailRange(it.kind);
    if (range.high > range.low) {
        copy = it;
        const int step = range.high - range.low >= 4 ? rng.between(1, 2) : 1;
        copy.detail = it.detail + step <= range.high && (it.detail - step < range.low || rng.chance(0.5)) ? it.detail + step
                                                                                                         : it.detail - step;
        add(Change::Detail, copy);
    }
    if (const int bits = styleBits(it.kind)) {
        copy = it;
        int bit = 1;
        while (true) {
            bit = 1 << rng.between(0, 2);
            if (bit & bits) break;
        }
        copy.style = it.style ^ bit;
        add(Change::Part, copy);
    }
    copy = it;
    copy.second = contrastingColour(it.second, rng);
    add(Change::Part, copy);
    return out;
}

bool insidePicture(const Box& box) {
    return box.x0 > -6 && box.y0 > -6 && box.x1 < kPictureWidth + 6 && box.y1 < kPictureHeight + 6;
}

PixelRect pixelRectOf(const Box& box) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x0))), y0 = std::max(0, static_cast<int>(std::floor(box.y0)));
    const int x1 = std::min(kPictureWidth, static_cast<int>(std::ceil(box.x1)));
    const int y1 = std::min(kPictureHeight, static_cast<int>(std::ceil(box.y1)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Grows one side of a rectangle to at least `minimum`, keeping it inside [0, limit).
void growSpan(int& start, int& length, int minimum, int limit) {
    if (length >= minimum) return;
    start = std::clamp(start - (minimum - length) / 2, 0, limit - minimum);
    length = minimum;
}

struct Measured {
    Box estimate;
    PixelRect rect;
};

// What a modification does on its own, before the other differences are known.
struct Measurement {
    Measured place;
    double score = 0;
    double faintestShare = 0;
    bool seenByAll = false;   // at least as clear as the rules demand in every vision
};

bool sameColour(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The same change of colour made with colours that are also clearly lighter or darker, for a change
// that some colour-vision deficiency cannot see; empty when `mod` changes no colour.
std::vector<Modification> lightnessRecolourings(const Scene& base, const Modification& mod, Rng& rng) {
    if (mod.index < 0) return {};
    const Item& before = base.items[static_cast<size_t>(mod.index)];
    Rgb Item::*field = !sameColour(mod.item.main, before.main) ? &Item::main
                       : !sameColour(mod.item.second, before.second) ? &Item::second
                                                                   : nullptr;
    if (!field) return {};
    std::vector<Modification> out;
    for (const Rgb& colour : lighterOrDarkerColours(before.*field, rng)) {
        Modification recoloured = mod;
        recoloured.item.*field = colour;
        out.push_back(recoloured);
    }
    return out;
}

// A rough clear share of each kind of change, to rank candidates before they are drawn.
double expectedShare(Change change) {
    switch (change) {
        case Change::Missing: case Change::Colour: case Change::Added: return 0.5;
        case Change::Resized: case Change::Moved: return 0.35;
        default: return 0.25;
    }
}

class VariantBuilder {
public:
    // Later attempts relax the level's own clear-share target towards the rules' floor, never below it.
    VariantBuilder(const Scene& base, const Picture& basePicture, int levelKey, const FairnessRules& rules, int attempt,
                   bool followCurve)
        : base_(base), basePicture_(basePicture), rules_(rules), curve_(levelCurve(levelKey)), target_(targetScore(levelKey)),
          targetShare_(std::max(rules.minClearShare + 0.01,
                                rules.minClearShare + 0.12 * (1.0 - curve_) - 0.04 * attempt)),
          followsCurve_(followCurve && attempt < kAttempts / 2) {}

    double target() const { return target_; }
    double gentleness() const { return 1 - curve_; }
    // While they follow the curve, gentle levels keep to larger and clearer changes (in the first level at least
    // two and a half times the smallest area and a clear share of 35 % in every vision) and hard ones to smaller
    // and fainter ones (in the last level at most 1.2 times the smallest area and a clear share of at most 25 %
    // in the faintest vision).
    bool fitsCurve(const Measurement& m) const {
        const double smallest = static_cast<double>(rules_.minSide) * rules_.minSide;
        const double area = static_cast<double>(m.place.rect.width) * m.place.rect.height, g = gentleness();
        return area >= smallest * (1 + 1.5 * g * g) && area <= smallest * (1.2 + 8 * g * g) &&
               m.faintestShare >= rules_.minClearShare + 0.2 * g * g && m.faintestShare <= 0.25 + 2 * g * g;
    }
    // The last attempts pick the fairest differences they can, wherever they fall on the curve.
    bool followsCurve() const { return followsCurve_; }

    // Where the change is expected, with the margin kept around it.
    Box estimateOf(const Modification& mod) const {
        Box estimate = itemBounds(mod.item);
        if (mod.index >= 0) estimate = unite(estimate, itemBounds(base_.items[static_cast<size_t>(mod.index)]));
        return expand(estimate, kMargin);
    }

    bool clearOf(const Box& estimate, const std::vector<Measured>& accepted) const {
        return std::none_of(accepted.begin(), accepted.end(),
                            [&](const Measured& other) { return intersects(estimate, expand(other.estimate, kSafeGap)); });
    }

    bool spaced(const PixelRect& rect, const std::vector<Measured>& accepted) const {
        return std::all_of(accepted.begin(), accepted.end(),
                           [&](const Measured& other) { return rectGap(rect, other.rect) >= kSafeGap; });
    }

    // Draws the change alone and measures its rectangle, clearness and difficulty. Empty when it cannot be a
    // difference: it reaches past where it was expected, is too large, or is less clear in normal vision than
    // the level asks (the simulations flatten hues, so the level's margin above the rules is asked of normal
    // vision only).
    std::optional<Measurement> measure(const Modification& mod) const {
        const Box estimate = estimateOf(mod);
        const PixelRect region = pixelRectOf(expand(estimate, 8));
        if (region.width < 8 || region.height < 8) return std::nullopt;
        const Picture before = pictureOf(drawRegion(base_, region).get());
        const Picture after = pictureOf(drawRegion(applyModifications(base_, {mod}), region).get());
        PixelRect rect;
        if (!measureChange(before, after, region, rect)) return std::nullopt;
        const PixelRect local{rect.x - region.x, rect.y - region.y, rect.width, rect.height};
        const VisionSteps steps = visionSteps(before, after, local, rules_.clearDelta);
        if (steps.clear[static_cast<size_t>(Vision::Normal)] < targetShare_ * steps.area) return std::nullopt;
        const ChangeStrength strength = faintestStrength(steps);
        Measurement m;
        m.place = {estimate, rect};
        m.score = difficultyScore({rect, strength.clearShare, strength.meanStep, mod.change, busynessAround(basePicture_, rect)});
        m.faintestShare = strength.clearShare;
        m.seenByAll = strength.clearShare >= rules_.minClearShare;
        return m;
    }

    // A guess at the score from the object's size and the kind of change, before anything is drawn.
    double likelyScore(const Modification& mod) const {
        const Box box = expand(itemBounds(mod.item), kMargin);
        const int width = std::max(rules_.minSide, static_cast<int>(box.x1 - box.x0));
        const int height = std::max(rules_.minSide, static_cast<int>(box.y1 - box.y0));
        return difficultyScore({{0, 0, width, height}, expectedShare(mod.change), 110, mod.change, 0.1});
    }

    // Candidates whose likely score is near the level's target come first, shuffled a little.
    double rank(const Modification& mod, Rng& rng) const {
        // Without the curve small changes come first: they leave the most room for the others.
        return rng.unit() + std::abs(likelyScore(mod) - (followsCurve_ ? target_ : 100)) / 15;
    }

    // Whether drawing `mod` could give a difference within `band` of the target that fits the curve: its
    // rectangle can be no larger than the place drawn for it, and its score is rarely far from the guess.
    // Saves drawing candidates that a narrow band would only turn away.
    bool mayFit(const Modification& mod, double band) const {
        if (band >= kWidestBand) return true;
        const Box region = expand(estimateOf(mod), 8);
        const double side = rules_.minSide, g = gentleness();
        const double most = std::max(side, region.x1 - region.x0) * std::max(side, region.y1 - region.y0);
        if (most < side * side * (1 + 1.5 * g * g)) return false;
        return band > 16 || std::abs(likelyScore(mod) - target_) <= band + 20;
    }

private:
    // The rectangle around every changed pixel, with a margin, grown to the minimum size.
    bool measureChange(const Picture& before, const Picture& after, const PixelRect& region, PixelRect& rect) const {
        int x0 = region.width, y0 = region.height, x1 = -1, y1 = -1;
        for (int y = 0; y < region.height; ++y)
            for (int x = 0; x < region.width; ++x)
                if (before.at(x, y) != after.at(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) return false;
        const bool spills = (x0 == 0 && region.x > 0) || (y0 == 0 && region.y > 0) ||
                            (x1 == region.width - 1 && region.right() < kPictureWidth) ||
                            (y1 == region.height - 1 && region.bottom() < kPictureHeight);
        if (spills) return false;   // the change reaches past where the object was expected
        rect = pixelRectOf({double(region.x + x0 - kMargin), double(region.y + y0 - kMargin),
                            double(region.x + x1 + 1 + kMargin), double(region.y + y1 + 1 + kMargin)});
        growSpan(rect.x, rect.width, rules_.minSide, kPictureWidth);
        growSpan(rect.y, rect.height, rules_.minSide, kPictureHeight);
        return rect.width <= rules_.maxSide && rect.height <= rules_.maxSide;
    }

    const Scene& base_;
    const Picture& basePicture_;
    FairnessRules rules_;
    double curve_;
    double target_;
    double targetShare_;
    bool followsCurve_;
};

std::vector<Modification> rankedCandidates(const Scene& base, const VariantBuilder& builder, const std::set<int>& usedItems,
                                           Rng& rng) {
    std::vector<std::pair<double, Modification>> ranked;
    for (int i = 0; i < static_cast<int>(base.items.size()); ++i) {
        const Item& it = base.items[static_cast<size_t>(i)];
        if (usedItems.count(i) || it.hidden || it.layer == Layer::Weather || !insidePicture(itemBounds(it))) continue;
        for (auto& mod : candidatesFor(base, i, builder.gentleness(), rng)) ranked.emplace_back(builder.rank(mod, rng), mod);
    }
    // Gentle levels offer more and larger additions: they have fewer objects of their own to change.
    const double gentleness = builder.gentleness();
    for (int i = 0; i < 14 + static_cast<int>(10 * gentleness); ++i) {
        Modification mod{-1, makeAddedItem(base, rng), Change::Added};
        mod.item.size *= 1 + 0.4 * gentleness;
        if (insidePicture(itemBounds(mod.item))) ranked.emplace_back(builder.rank(mod, rng), mod);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Modification> out;
    for (auto& entry : ranked) out.push_back(entry.second);
    return out;
}

// Takes candidates in rank order whose measured score lies within a band around the level's target,
// widening the band until enough are fair, and at most `perKind` of each kind of change per pass.
//
// A change that some colour-vision deficiency misses is first made again with lighter or darker colours.
// When that fails it holds its place while the rest are picked, so they stay what they would be without the
// colour-vision rule, and is then replaced by the next candidates that fit (perhaps another change of the
// same object).
class DifferencePicker {
public:
    DifferencePicker(const Scene& base, const std::vector<Modification>& candidates, const VariantBuilder& builder,
                     Rng& recolourRng)
        : base_(base), candidates_(candidates), builder_(builder), recolourRng_(recolourRng),
          rejected_(candidates.size(), false), measured_(candidates.size()), measuredYet_(candidates.size(), false) {}

    void pick(int count, std::vector<Modification>& chosen, std::vector<Measured>& measured) {
        std::vector<size_t> held;
        fill(count, chosen, measured, &held);
        for (auto at = held.rbegin(); at != held.rend(); ++at) {
            chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(*at));
            measured.erase(measured.begin() + static_cast<std::ptrdiff_t>(*at));
        }
        if (!held.empty()) fill(count, chosen, measured, nullptr);
    }

private:
    enum class Verdict { Accepted, Rejected, OutOfBand, UnseenBySome };

    // Adds candidates until `count` are chosen; with `held`, changes unseen by some are kept as places.
    void fill(int count, std::vector<Modification>& chosen, std::vector<Measured>& measured, std::vector<size_t>* held) {
        // Nearness to the target first, then the mix of kinds, both relaxed step by step; a builder that
        // gave up the curve only keeps the mix.
        const std::vector<std::pair<double, int>> passes =
            builder_.followsCurve()
                ? std::vector<std::pair<double, int>>{{8, 2}, {8, 3}, {16, 2}, {16, 3}, {30, 3}, {30, count}, {50, count}, {kWidestBand, count}}
                : std::vector<std::pair<double, int>>{{kWidestBand, 2}, {kWidestBand, 3}, {kWidestBand, count}};
        for (const auto& [band, perKind] : passes) {
            std::array<int, static_cast<size_t>(Change::Count)> perChange{};
            for (const auto& mod : chosen) ++perChange[static_cast<size_t>(mod.change)];
            for (size_t i = 0; i < candidates_.size(); ++i) {
                const Modification& mod = candidates_[i];
                if (static_cast<int>(chosen.size()) == count) return;
                if (rejected_[i] || perChange[static_cast<size_t>(mod.change)] >= perKind) continue;
                if (mod.index >= 0 && std::any_of(chosen.begin(), chosen.end(),
                                                  [&](const Modification& c) { return c.index == mod.index; }))
                    continue;
                Measured place;
                const Verdict verdict = judge(i, band, measured, chosen, place);
                if (verdict == Verdict::OutOfBand) continue;
                if (verdict == Verdict::Rejected || (verdict == Verdict::UnseenBySome && !held)) {
                    rejected_[i] = true;
                    continue;
                }
                if (verdict == Verdict::UnseenBySome) {
                    rejected_[i] = true;
                    held->push_back(chosen.size());
                    chosen.push_back(mod);
                }
                measured.push_back(place);
                ++perChange[static_cast<size_t>(mod.change)];
            }
        }
    }

    // Judges candidate `i` beside the accepted differences, and when only some deficiency misses it, its
    // lightness recolourings; an accepted modification is added to `chosen`.
    Verdict judge(size_t i, double band, const std::vector<Measured>& measured, std::vector<Modification>& chosen,
                  Measured& place) {
        const Modification& mod = candidates_[i];
        if (!builder_.clearOf(builder_.estimateOf(mod), measured)) return Verdict::Rejected;
        if (!measuredYet_[i] && !builder_.mayFit(mod, band)) return Verdict::OutOfBand;
        if (!measuredYet_[i]) measured_[i] = builder_.measure(mod), measuredYet_[i] = true;
        const std::optional<Measurement>& m = measured_[i];
        if (!m || !builder_.spaced(m->place.rect, measured)) return Verdict::Rejected;
        if (std::abs(m->score - builder_.target()) > band) return Verdict::OutOfBand;
        if (band < kWidestBand && !builder_.fitsCurve(*m)) return Verdict::OutOfBand;
        place = m->place;
        if (m->seenByAll) {
            chosen.push_back(mod);
            return Verdict::Accepted;
        }
        for (const Modification& recoloured : lightnessRecolourings(base_, mod, recolourRng_)) {
            const std::optional<Measurement> other = builder_.measure(recoloured);
            if (other && other->seenByAll && builder_.spaced(other->place.rect, measured) &&
                builder_.clearOf(other->place.estimate, measured)) {
                chosen.push_back(recoloured);
                place = other->place;
                return Verdict::Accepted;
            }
        }
        return Verdict::UnseenBySome;
    }

    const Scene& base_;
    const std::vector<Modification>& candidates_;
    const VariantBuilder& builder_;
    Rng& recolourRng_;
    std::vector<bool> rejected_;
    std::vector<std::optional<Measurement>> measured_;
    std::vector<bool> measuredYet_;
};

}  // namespace

SurfacePtr drawRegion(const Scene& scene, const PixelRect& region) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, region.width, region.height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, -region.x, -region.y);
    const bool whole = region.width == kPictureWidth && region.height == kPictureHeight;
    const Box box{double(region.x), double(region.y), double(region.right()), double(region.bottom())};
    drawScene(cr, scene, whole ? nullptr : &box);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

Picture pictureOf(cairo_surface_t* surface) {
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) picture.pixels[static_cast<size_t>(y) * picture.width + x] = row[x] | 0xFF000000u;
    }
    return picture;
}

Scene applyModifications(const Scene& base, const std::vector<Modification>& modifications) {
    Scene scene = base;
    std::vector<Item> added;
    for (const auto& mod : modifications) {
        if (mod.index >= 0) scene.items[static_cast<size_t>(mod.index)] = mod.item;
        else added.push_back(mod.item);
    }
    // Additions go where the base order puts them; moved items keep their place in it.
    for (const Item& item : added) {
        auto at = std::upper_bound(scene.items.begin(), scene.items.end(), item, [](const Item& a, const Item& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.y < b.y;
        });
        scene.items.insert(at, item);
    }
    return scene;
}

bool makeVariant(const Scene& base, const Picture& basePicture, int levelKey, int variant, bool followCurve,
                 std::set<int>& usedItems, Variant& result, std::string& error) {
    const FairnessRules rules;
    const PixelRect whole{0, 0, kPictureWidth, kPictureHeight};
    std::vector<std::string> problems;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Rng rng = Rng::from("variant", base.backdrop.season, levelKey, variant, attempt);
        // A stream of its own, so recolouring one difference leaves the choice of the others as it was.
        Rng recolourRng = Rng::from("recolour", base.backdrop.season, levelKey, variant, attempt);
        const VariantBuilder builder(base, basePicture, levelKey, rules, attempt, followCurve);
        std::vector<Modification> chosen;
        std::vector<Measured> measured;
        const std::vector<Modification> candidates = rankedCandidates(base, builder, usedItems, rng);
        DifferencePicker(base, candidates, builder, recolourRng).pick(rules.differenceCount, chosen, measured);
        if (static_cast<int>(chosen.size()) < rules.differenceCount) {
            problems = {"only " + std::to_string(chosen.size()) + " fair differences found"};
            continue;
        }
        result.scene = applyModifications(base, chosen);
        result.differences.clear();
        std::vector<PixelRect> rects;
        for (size_t i = 0; i < chosen.size(); ++i) {
            result.differences.push_back({chosen[i].change, measured[i].rect});
            rects.push_back(measured[i].rect);
        }
        result.picture = drawRegion(result.scene, whole);
        problems = checkFairness(basePicture, pictureOf(result.picture.get()), rects, rules);
        if (problems.empty()) {
            for (const auto& mod : chosen)
                if (mod.index >= 0) usedItems.insert(mod.index);
            return true;
        }
    }
    error = "no fair variant " + std::to_string(variant) + " for level " + std::to_string(levelKey) + ": " + problems.front();
    return false;
}

}  // namespace assetgen
