// Difference selection: candidate modifications ordered by the level's
// difficulty, measured one by one on the rendered pixels, kept when fair and
// independent of the others, then verified together on the whole picture.
#include "tools/assetgen/levels/Variants.h"

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/levels/Compose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kMargin = 3;          // free pixels kept around the changed ones
constexpr int kSafeGap = 10;        // a little above the rules' minimum gap
constexpr int kAttempts = 8;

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

std::vector<Modification> candidatesFor(const Scene& scene, int index, Rng& rng) {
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
    copy.size = it.size * (rng.chance(0.5) ? rng.range(1.3, 1.4) : rng.range(0.68, 0.75));
    add(Change::Resized, copy);
    copy = it;
    const double shift = rng.range(12, 22) * (rng.chance(0.5) ? 1 : -1);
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

double changeRank(Change change, double difficulty) {
    // Early levels favour plain changes (colour, missing, added), late ones subtle ones (details, small moves).
    // Details, parts and mirroring pass the clear-share rule less often, so they are tried earlier to keep the mix.
    static const std::array<double, static_cast<size_t>(Change::Count)> early{0.0, 0.0, 0.1, 0.1, 0.2, 0.4, 0.1, 0.1};
    static const std::array<double, static_cast<size_t>(Change::Count)> late{0.3, 0.3, 0.3, -0.1, 0.2, 0.1, -0.3, -0.2};
    const auto i = static_cast<size_t>(change);
    return early[i] + (late[i] - early[i]) * difficulty;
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

enum class Verdict { Accepted, Rejected, UnseenBySome };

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

class VariantBuilder {
public:
    // Later attempts relax the level's own target towards the rules' floor, never below it.
    VariantBuilder(const Scene& base, int levelKey, const FairnessRules& rules, int attempt)
        : base_(base), difficulty_(difficultyOf(levelKey)), rules_(rules),
          targetShare_(std::max(rules.minClearShare + 0.01,
                                rules.minClearShare + 0.12 * (1.0 - difficultyOf(levelKey)) - 0.04 * attempt)) {}

    // Whether `mod`'s change is fair beside the accepted ones: as clear as the level asks in normal vision,
    // and at least as clear as the rules demand as each colour-vision deficiency sees it (the simulations
    // flatten hues, so the level's own margin above the rules is asked of normal vision only).
    // `measured` is filled unless the verdict is Rejected.
    Verdict judge(const Modification& mod, const std::vector<Measured>& accepted, Measured& measured) const {
        Box estimate = itemBounds(mod.item);
        if (mod.index >= 0) estimate = unite(estimate, itemBounds(base_.items[static_cast<size_t>(mod.index)]));
        estimate = expand(estimate, kMargin);
        for (const auto& other : accepted)
            if (intersects(estimate, expand(other.estimate, kSafeGap))) return Verdict::Rejected;
        const PixelRect region = pixelRectOf(expand(estimate, 8));
        if (region.width < 8 || region.height < 8) return Verdict::Rejected;
        const Picture before = pictureOf(drawRegion(base_, region).get());
        const Picture after = pictureOf(drawRegion(applyModifications(base_, {mod}), region).get());
        PixelRect rect;
        if (!measureChange(before, after, region, rect)) return Verdict::Rejected;
        for (const auto& other : accepted)
            if (rectGap(rect, other.rect) < kSafeGap) return Verdict::Rejected;
        const PixelRect local{rect.x - region.x, rect.y - region.y, rect.width, rect.height};
        const SharesByVision shares = clearShares(before, after, local, rules_.clearDelta);
        if (shares[static_cast<size_t>(Vision::Normal)] < targetShare_) return Verdict::Rejected;
        measured = {estimate, rect};
        const bool seenByAll = shares[static_cast<size_t>(faintestVision(shares))] >= rules_.minClearShare;
        return seenByAll ? Verdict::Accepted : Verdict::UnseenBySome;
    }

    double rank(const Modification& mod, Rng& rng) const {
        const double area = std::min(1.0, mod.item.size * mod.item.size / (120.0 * 120.0));
        return rng.unit() + changeRank(mod.change, difficulty_) + (difficulty_ - 0.5) * 0.6 * area;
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
    double difficulty_;
    FairnessRules rules_;
    double targetShare_;
};

std::vector<Modification> rankedCandidates(const Scene& base, const VariantBuilder& builder, const std::set<int>& usedItems,
                                           Rng& rng) {
    std::vector<std::pair<double, Modification>> ranked;
    for (int i = 0; i < static_cast<int>(base.items.size()); ++i) {
        const Item& it = base.items[static_cast<size_t>(i)];
        if (usedItems.count(i) || it.hidden || it.layer == Layer::Weather || !insidePicture(itemBounds(it))) continue;
        for (auto& mod : candidatesFor(base, i, rng)) ranked.emplace_back(builder.rank(mod, rng), mod);
    }
    for (int i = 0; i < 14; ++i) {
        Modification mod{-1, makeAddedItem(base, rng), Change::Added};
        if (insidePicture(itemBounds(mod.item))) ranked.emplace_back(builder.rank(mod, rng), mod);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Modification> out;
    for (auto& entry : ranked) out.push_back(entry.second);
    return out;
}

// Takes candidates in rank order, at most `perKind` of each kind of change, until enough are fair.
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
          rejected_(candidates.size(), false) {}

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
    // Adds candidates until `count` are chosen; with `held`, changes unseen by some are kept as places.
    void fill(int count, std::vector<Modification>& chosen, std::vector<Measured>& measured, std::vector<size_t>* held) {
        for (int perKind : {2, 3, count}) {
            std::array<int, static_cast<size_t>(Change::Count)> perChange{};
            for (const auto& mod : chosen) ++perChange[static_cast<size_t>(mod.change)];
            for (size_t i = 0; i < candidates_.size(); ++i) {
                const Modification& mod = candidates_[i];
                if (static_cast<int>(chosen.size()) == count) return;
                if (rejected_[i] || perChange[static_cast<size_t>(mod.change)] >= perKind) continue;
                if (mod.index >= 0 &&
                    std::any_of(chosen.begin(), chosen.end(), [&](const Modification& c) { return c.index == mod.index; }))
                    continue;
                Measured place;
                const Verdict verdict = judgeForEveryone(mod, measured, chosen, place);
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

    // Judges `mod`, and when only some deficiency misses it, its lightness recolourings; an accepted
    // modification is added to `chosen`.
    Verdict judgeForEveryone(const Modification& mod, const std::vector<Measured>& measured,
                             std::vector<Modification>& chosen, Measured& place) {
        const Verdict verdict = builder_.judge(mod, measured, place);
        if (verdict == Verdict::Accepted) chosen.push_back(mod);
        if (verdict != Verdict::UnseenBySome) return verdict;
        for (const Modification& recoloured : lightnessRecolourings(base_, mod, recolourRng_)) {
            Measured recolouredPlace;
            if (builder_.judge(recoloured, measured, recolouredPlace) == Verdict::Accepted) {
                chosen.push_back(recoloured);
                place = recolouredPlace;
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
};

}  // namespace

const char* changeName(Change change) {
    static const char* names[] = {"colour", "missing", "added", "mirrored", "resized", "moved", "detail", "part"};
    return names[static_cast<size_t>(change)];
}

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

bool makeVariant(const Scene& base, const Picture& basePicture, int levelKey, int variant, std::set<int>& usedItems,
                 Variant& result, std::string& error) {
    const FairnessRules rules;
    const PixelRect whole{0, 0, kPictureWidth, kPictureHeight};
    std::vector<std::string> problems;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Rng rng = Rng::from("variant", base.backdrop.season, levelKey, variant, attempt);
        // A stream of its own, so recolouring one difference leaves the choice of the others as it was.
        Rng recolourRng = Rng::from("recolour", base.backdrop.season, levelKey, variant, attempt);
        const VariantBuilder builder(base, levelKey, rules, attempt);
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
