// Scene composition: a season's backdrop, a theme (village, park, lake, garden,
// beach, festival) and objects laid out far to near, with more clutter as the
// season goes on.
#include "tools/assetgen/levels/Compose.h"

#include "tools/assetgen/levels/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Builds a level's scene as a backdrop plus a list of items, and supplies the extra items and
// replacement colours for changing it. composeScene picks a theme, makes the backdrop, then fills
// the sky, far row, ground and weather, which read the horizon and water from that backdrop. Most
// items are coloured first and then given a free spot by placeItem. All steps share one generator
// seeded from the season and level key, so adding, removing or moving a random draw changes what
// comes after it. Seasons are numbered 1 to 4.
enum class Theme { Village, Park, Lake, Garden, Beach, Festival };

// Weights are relative to the sum of the list, and a kind may appear more than once, in which case
// its weights add up.
struct Weighted {
    Kind kind;
    int weight;
};

// Serves both as the source of item colours and as the candidates for a colour change, so an edit
// here affects both.
const std::vector<Rgb>& brightColours() {
    static const std::vector<Rgb> colours{
        {0.93, 0.26, 0.26}, {0.98, 0.6, 0.15}, {0.99, 0.85, 0.2}, {0.45, 0.78, 0.3}, {0.2, 0.65, 0.55},
        {0.25, 0.55, 0.92}, {0.45, 0.35, 0.85}, {0.85, 0.35, 0.75}, {0.98, 0.55, 0.65}, {0.55, 0.35, 0.25},
        {0.95, 0.95, 0.92}, {0.2, 0.25, 0.35}};
    return colours;
}

// The bright colours far from `colour` in some channel and at least `lightnessChange` away in lightness.
std::vector<Rgb> clearlyDifferentColours(Rgb colour, double lightnessChange) {
    const double lightness = lightnessOf(colour.r, colour.g, colour.b);
    std::vector<Rgb> options;
    for (const Rgb& c : brightColours()) {
        // The largest change in a single channel decides. From the red {0.93, 0.26, 0.26} the
        // orange differs by 0.34 and is refused, while the green differs by 0.52 and passes. A
        // colour differs from itself by 0, so it is not offered.
        const double delta = std::max({std::abs(c.r - colour.r), std::abs(c.g - colour.g), std::abs(c.b - colour.b)});
        if (delta > 0.45 && std::abs(lightnessOf(c.r, c.g, c.b) - lightness) >= lightnessChange) options.push_back(c);
    }
    return options;
}

const std::vector<Rgb>& wallColours() {
    static const std::vector<Rgb> colours{{0.98, 0.9, 0.75}, {0.95, 0.75, 0.6}, {0.8, 0.88, 0.95}, {0.99, 0.96, 0.88},
                                          {0.85, 0.75, 0.9},  {0.75, 0.9, 0.75}, {0.98, 0.8, 0.82}};
    return colours;
}

const std::vector<Rgb>& roofColours() {
    static const std::vector<Rgb> colours{{0.75, 0.22, 0.2}, {0.35, 0.4, 0.55}, {0.55, 0.32, 0.22}, {0.2, 0.5, 0.45},
                                          {0.6, 0.25, 0.5}};
    return colours;
}

// Seasons 1 to 3 draw from the generator; the default returns a fixed bare brown without a draw.
Rgb crownColour(int season, Rng& rng) {
    switch (season) {
        case 1: return rng.pick(std::vector<Rgb>{{0.55, 0.82, 0.4}, {0.65, 0.86, 0.45}, {0.98, 0.78, 0.85}});
        case 2: return rng.pick(std::vector<Rgb>{{0.25, 0.62, 0.25}, {0.3, 0.7, 0.3}, {0.2, 0.55, 0.3}});
        case 3: return rng.pick(std::vector<Rgb>{{0.95, 0.55, 0.15}, {0.85, 0.3, 0.15}, {0.98, 0.78, 0.2}, {0.7, 0.4, 0.15}});
        default: return {0.45, 0.35, 0.3};
    }
}

// The default is a near-white, with no draw, to go with the brown crown of season 4.
Rgb fruitColour(int season, Rng& rng) {
    switch (season) {
        case 1: return rng.pick(std::vector<Rgb>{{0.99, 0.7, 0.8}, {1, 1, 1}, {0.95, 0.5, 0.7}});
        case 2: return rng.pick(std::vector<Rgb>{{0.9, 0.15, 0.15}, {0.99, 0.75, 0.2}});
        case 3: return rng.pick(std::vector<Rgb>{{0.7, 0.15, 0.1}, {0.99, 0.85, 0.3}});
        default: return {0.97, 0.98, 1.0};
    }
}

Backdrop makeBackdrop(int season, Theme theme, Rng& rng) {
    Backdrop b;
    b.season = season;
    b.horizon = rng.range(150, 195);
    struct Palette {
        Rgb skyTop, skyBottom, groundFar, groundNear, hillFar, hillNear, path, water;
    };
    static const Palette palettes[4] = {
        {{0.42, 0.68, 0.95}, {0.82, 0.93, 1.0}, {0.62, 0.85, 0.45}, {0.42, 0.72, 0.3}, {0.62, 0.8, 0.62}, {0.5, 0.75, 0.45},
         {0.86, 0.78, 0.6}, {0.35, 0.65, 0.9}},
        {{0.2, 0.55, 0.95}, {0.7, 0.88, 1.0}, {0.45, 0.75, 0.3}, {0.3, 0.62, 0.22}, {0.4, 0.65, 0.5}, {0.3, 0.58, 0.3},
         {0.88, 0.78, 0.55}, {0.2, 0.55, 0.85}},
        {{0.5, 0.62, 0.85}, {0.98, 0.85, 0.65}, {0.82, 0.66, 0.35}, {0.66, 0.48, 0.24}, {0.72, 0.55, 0.45}, {0.68, 0.45, 0.25},
         {0.6, 0.5, 0.4}, {0.35, 0.5, 0.7}},
        {{0.55, 0.68, 0.88}, {0.9, 0.94, 1.0}, {0.92, 0.95, 1.0}, {0.85, 0.9, 0.97}, {0.78, 0.85, 0.95}, {0.88, 0.92, 0.98},
         {0.75, 0.8, 0.88}, {0.55, 0.7, 0.85}},
    };
    // The season must be 1 to 4, as it indexes the table directly.
    const Palette& p = palettes[season - 1];
    const double tint = rng.range(-0.04, 0.04);
    // Shifts red and blue in opposite directions, so a positive tint warms the sky and a negative
    // one cools it. With 0.04 the season 4 skyBottom {0.9, 0.94, 1.0} becomes {0.94, 0.94, 0.96}.
    // Both ends of the sky share one tint, and the ground colours stay as listed.
    auto tinted = [tint](Rgb c) { return Rgb{std::clamp(c.r + tint, 0.0, 1.0), c.g, std::clamp(c.b - tint, 0.0, 1.0)}; };
    b.skyTop = tinted(p.skyTop);
    b.skyBottom = tinted(p.skyBottom);
    b.groundFar = p.groundFar;
    b.groundNear = p.groundNear;
    // The first range sits 20 to 45 above the horizon and takes the far colour, the second 2 to 14
    // above it. Values inside braces are evaluated from left to right, so the draws keep a fixed
    // order.
    b.hills = {{b.horizon - rng.range(20, 45), rng.range(12, 28), rng.range(0, 6.28), rng.range(1.5, 3.5), p.hillFar},
               {b.horizon - rng.range(2, 14), rng.range(6, 16), rng.range(0, 6.28), rng.range(2, 4.5), p.hillNear}};
    b.waterColour = p.water;
    b.pathColour = p.path;
    if (theme == Theme::Lake) {
        b.water = true;
        // The lake starts at least 40 below the horizon, which leaves a strip of ground on its far
        // side for addGround to use.
        b.waterTop = b.horizon + rng.range(40, 70);
        b.waterBottom = b.waterTop + rng.range(90, 130);
    } else if (theme == Theme::Beach) {
        b.water = true;
        b.sand = true;
        // The sea reaches up to the horizon, so a beach has ground on the near side only.
        b.waterTop = b.horizon;
        b.waterBottom = b.horizon + rng.range(90, 120);
    } else {
        b.path = rng.chance(0.6);
        // Position and bend are drawn even when there is no path, so the number of draws does not
        // depend on that chance.
        b.pathX = rng.range(120, 280);
        b.pathBend = rng.range(-60, 60);
    }
    return b;
}

std::vector<Weighted> groundKinds(int season, Theme theme) {
    // The shared kinds come first, then the season's and the theme's are appended. A flower in a
    // season 1 garden has weight 6 + 5 = 11 out of 40.
    std::vector<Weighted> kinds{{Kind::Person, 4}, {Kind::Bush, 3}, {Kind::Rock, 1}, {Kind::Cat, 2}, {Kind::Bench, 1}};
    auto add = [&](std::initializer_list<Weighted> more) { kinds.insert(kinds.end(), more); };
    switch (season) {
        case 1: add({{Kind::Flower, 6}, {Kind::Rabbit, 3}, {Kind::Umbrella, 2}, {Kind::Bike, 2}, {Kind::Tree, 3}, {Kind::Mushroom, 1}}); break;
        case 2: add({{Kind::Flower, 3}, {Kind::BeachBall, 2}, {Kind::Umbrella, 2}, {Kind::Car, 2}, {Kind::Tree, 3}, {Kind::Bike, 2}}); break;
        case 3: add({{Kind::Pumpkin, 4}, {Kind::Mushroom, 3}, {Kind::Lantern, 2}, {Kind::Tree, 4}, {Kind::Car, 2}, {Kind::Umbrella, 1}}); break;
        default: add({{Kind::Snowman, 4}, {Kind::Sled, 3}, {Kind::Present, 3}, {Kind::Pine, 4}, {Kind::Tree, 2}, {Kind::Lantern, 1}}); break;
    }
    switch (theme) {
        case Theme::Village: add({{Kind::House, 5}, {Kind::Fence, 2}, {Kind::Lamp, 2}, {Kind::Car, 1}}); break;
        case Theme::Park: add({{Kind::Lamp, 2}, {Kind::Bench, 2}, {Kind::Person, 2}, {Kind::Tree, 2}}); break;
        case Theme::Lake: add({{Kind::Duck, 3}, {Kind::Tree, 2}}); break;
        case Theme::Garden: add({{Kind::Flower, 5}, {Kind::Fence, 2}, {Kind::Bush, 2}, {Kind::House, 1}, {Kind::Mushroom, 2}}); break;
        case Theme::Beach: add({{Kind::BeachBall, 3}, {Kind::Umbrella, 4}, {Kind::Person, 2}}); break;
        case Theme::Festival:
            add({{Kind::Lantern, 4}, {Kind::Present, 2}, {Kind::Balloons, 3}, {Kind::House, 2}, {Kind::Person, 2}});
            break;
    }
    // Must follow both switches, because the season's list has already added cars and trees.
    if (theme == Theme::Beach) std::erase_if(kinds, [](const Weighted& w) { return w.kind == Kind::Car || w.kind == Kind::Tree; });
    return kinds;
}

Kind pickWeighted(const std::vector<Weighted>& kinds, Rng& rng) {
    int total = 0;
    for (const auto& k : kinds) total += k.weight;
    // With weights 4, 3 and 1 the total is 8. A roll of 5 fails the first test, drops to 1 and
    // picks the second kind.
    int roll = rng.between(0, total - 1);
    for (const auto& k : kinds) {
        if (roll < k.weight) return k.kind;
        roll -= k.weight;
    }
    // With positive weights the loop returns before this point. The list must not be empty.
    return kinds.front().kind;
}

// Size in pixels of each kind standing at the very front.
double frontSize(Kind kind) {
    switch (kind) {
        // Callers multiply by perspectiveAt, so a house of 150 shrinks to 63 at the horizon.
        case Kind::House: return 150;
        case Kind::Tree: return 175;
        case Kind::Pine: return 165;
        case Kind::Bush: return 55;
        case Kind::Flower: return 62;
        case Kind::Mushroom: return 48;
        case Kind::Cat: return 62;
        case Kind::Rabbit: return 58;
        case Kind::Duck: return 52;
        case Kind::Fish: return 40;
        case Kind::Person: return 115;
        case Kind::Car: return 105;
        case Kind::Bike: return 80;
        case Kind::Boat: return 100;
        case Kind::Sled: return 70;
        case Kind::Umbrella: return 95;
        case Kind::Pumpkin: return 58;
        case Kind::Lantern: return 62;
        case Kind::Snowman: return 105;
        case Kind::Present: return 52;
        case Kind::Fence: return 55;
        case Kind::Lamp: return 140;
        case Kind::Bench: return 62;
        case Kind::Rock: return 42;
        case Kind::Balloons: return 80;
        case Kind::BeachBall: return 42;
        // Kinds used only in the sky or as weather get their size from the caller and need no
        // entry here.
        default: return 40;
    }
}

void colourItem(Item& it, int season, Rng& rng) {
    // All three colours are drawn for every kind before the switch replaces some, so a case lists
    // only what differs. The kind must be set before the call.
    it.main = rng.pick(brightColours());
    it.second = rng.pick(brightColours());
    it.accent = rng.pick(brightColours());
    switch (it.kind) {
        case Kind::House:
            it.main = rng.pick(wallColours());
            it.second = rng.pick(roofColours());
            it.detail = rng.between(1, 3);
            it.style = rng.between(0, 7);
            break;
        case Kind::Tree:
            it.main = crownColour(season, rng);
            it.accent = fruitColour(season, rng);
            it.detail = rng.between(season == 4 ? 2 : 0, 6);
            break;
        case Kind::Pine:
            it.main = rng.pick(std::vector<Rgb>{{0.15, 0.45, 0.3}, {0.2, 0.5, 0.25}, {0.1, 0.4, 0.35}});
            it.detail = rng.between(2, 4);
            // The chance is drawn only in season 4; in other seasons the style is 0 and no number
            // is used up.
            it.style = season == 4 && rng.chance(0.3) ? 1 : 0;
            break;
        case Kind::Bush:
            it.main = season == 3 ? Rgb{0.7, 0.45, 0.2} : Rgb{0.3, 0.6, 0.28};
            it.detail = rng.between(0, 5);
            break;
        case Kind::Cat:
            it.main = rng.pick(std::vector<Rgb>{{0.95, 0.6, 0.25}, {0.35, 0.33, 0.35}, {0.95, 0.95, 0.92}, {0.6, 0.5, 0.45}});
            // Derived from the coat just picked, so it has to come after it.
            it.second = shade(it.main, 0.6);
            it.detail = rng.between(0, 3);
            it.style = rng.between(0, 1);
            break;
        case Kind::Rabbit:
            it.main = rng.pick(std::vector<Rgb>{{0.95, 0.95, 0.95}, {0.75, 0.6, 0.5}, {0.6, 0.6, 0.62}});
            it.style = rng.between(0, 1);
            break;
        case Kind::Duck:
            it.main = rng.pick(std::vector<Rgb>{{0.98, 0.9, 0.35}, {0.95, 0.95, 0.95}, {0.6, 0.45, 0.3}});
            // Half of the ducks get a green second colour, the others a single colour throughout.
            it.second = rng.chance(0.5) ? Rgb{0.2, 0.55, 0.35} : it.main;
            break;
        case Kind::Person:
            it.accent = rng.pick(std::vector<Rgb>{{0.2, 0.15, 0.1}, {0.55, 0.35, 0.15}, {0.95, 0.8, 0.4}, {0.1, 0.1, 0.12}});
            it.detail = rng.between(0, 3);
            it.style = rng.between(0, 7);
            break;
        case Kind::Sun:
            it.main = {1.0, 0.85, 0.25};
            it.second = {1.0, 0.65, 0.2};
            it.detail = rng.between(8, 12);
            it.style = rng.between(0, 1);
            break;
        case Kind::Cloud: it.main = {0.98, 0.98, 1.0}; it.detail = rng.between(0, 2); break;
        case Kind::Pumpkin:
            it.main = rng.pick(std::vector<Rgb>{{0.98, 0.55, 0.12}, {0.95, 0.7, 0.2}, {0.9, 0.45, 0.1}});
            it.detail = rng.between(3, 5);
            it.style = rng.between(0, 1);
            break;
        case Kind::Lantern:
            it.main = rng.pick(std::vector<Rgb>{{0.9, 0.15, 0.15}, {0.98, 0.6, 0.15}, {0.95, 0.3, 0.45}});
            it.second = {0.98, 0.8, 0.25};
            it.detail = rng.between(1, 4);
            break;
        case Kind::Snowman: it.detail = rng.between(1, 3); it.style = rng.between(0, 1); it.second = {0.15, 0.15, 0.18}; break;
        case Kind::Flower: it.detail = rng.between(5, 8); it.accent = {0.99, 0.85, 0.25}; break;
        case Kind::Mushroom: it.main = rng.chance(0.6) ? Rgb{0.88, 0.15, 0.12} : Rgb{0.7, 0.45, 0.25}; it.detail = rng.between(1, 4); break;
        case Kind::Fence: it.main = rng.chance(0.5) ? Rgb{0.96, 0.95, 0.9} : Rgb{0.7, 0.5, 0.3}; it.detail = rng.between(4, 7); break;
        case Kind::Lamp: it.main = {0.25, 0.28, 0.32}; it.style = rng.between(0, 1); break;
        case Kind::Bench: it.main = {0.65, 0.42, 0.25}; it.detail = rng.between(1, 3); break;
        case Kind::Rock: it.main = rng.pick(std::vector<Rgb>{{0.6, 0.6, 0.62}, {0.55, 0.5, 0.45}}); break;
        case Kind::Leaf: it.main = rng.pick(std::vector<Rgb>{{0.95, 0.55, 0.15}, {0.85, 0.25, 0.1}, {0.98, 0.8, 0.2}}); break;
        case Kind::Boat: it.detail = rng.between(0, 3); break;
        case Kind::Fish: it.detail = rng.between(0, 3); break;
        case Kind::Kite: it.detail = rng.between(1, 4); it.style = rng.between(0, 1); break;
        case Kind::Balloons: it.detail = rng.between(1, 4); break;
        case Kind::Umbrella: it.detail = rng.between(4, 7); break;
        case Kind::Present: it.style = rng.between(0, 1); break;
        case Kind::Car: it.detail = rng.between(1, 2); it.style = rng.between(0, 1); break;
        // The main colour stays the random bright one from above, and the second is a shade of it.
        case Kind::Bird: it.style = rng.between(0, 1); it.second = shade(it.main, 0.75); break;
        case Kind::Butterfly: it.style = rng.between(0, 1); break;
        case Kind::BeachBall: it.detail = rng.between(2, 4); break;
        case Kind::Bike: case Kind::Sled: it.style = rng.between(0, 1); break;
        default: break;
    }
}

double overlapShare(const Box& a, const Box& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    // Boxes that only touch count as apart. Past this test both boxes have a positive area, so the
    // division is sound.
    if (w <= 0 || h <= 0) return 0;
    // Measured against the smaller box, so a 10 by 10 item fully inside a 100 by 100 one scores 1,
    // although it covers just 1% of the large one.
    return w * h / std::min(a.width() * a.height(), b.width() * b.height());
}

// Places an item at a random spot of its zone where it does not mostly hide another one.
bool placeItem(Scene& scene, Item it, double yLow, double yHigh, double sizeBase, Rng& rng) {
    // After 24 crowded tries the item is given up. The callers here ignore the result, so a full
    // scene may hold fewer items than were asked for.
    for (int attempt = 0; attempt < 24; ++attempt) {
        // The height comes first because the size of a ground item depends on it. Other layers
        // keep their base size, apart from the 15% variation.
        it.y = rng.range(yLow, yHigh);
        it.size = sizeBase * (it.layer == Layer::Ground ? perspectiveAt(scene.backdrop, it.y) : 1.0) * rng.range(0.85, 1.15);
        // Measured at x = 0 just to learn the width, which sets the range for x.
        const Box probe = itemBounds({.kind = it.kind, .x = 0, .y = it.y, .size = it.size});
        const double half = probe.width() / 2;
        // An inset of 60% of the half width lets an item hang a little over the edge. The bound of
        // 200 on both sides keeps low from passing high for very wide items: a half width of 400
        // would ask for 240 and gets 200.
        it.x = rng.range(std::min(half * 0.6, 200.0), std::max(kPictureWidth - half * 0.6, 200.0));
        const Box box = itemBounds(it);
        const bool crowded = std::any_of(scene.items.begin(), scene.items.end(), [&](const Item& other) {
            // Only items of the same layer compete for space, so a house may stand in front of the
            // far row. Up to 35% overlap is accepted.
            return other.layer == it.layer && overlapShare(box, itemBounds(other)) > 0.35;
        });
        if (!crowded) {
            scene.items.push_back(it);
            return true;
        }
    }
    return false;
}

Theme pickTheme(int season, Rng& rng) {
    // Repeated entries act as weights. Village is listed twice, and season 2 adds Beach twice,
    // which makes two of eight entries; no other season can get a beach.
    std::vector<Theme> themes{Theme::Village, Theme::Park, Theme::Lake, Theme::Garden, Theme::Festival, Theme::Village};
    if (season == 2) themes.insert(themes.end(), {Theme::Beach, Theme::Beach});
    if (season == 1) themes.push_back(Theme::Garden);
    return rng.pick(themes);
}

void addSky(Scene& scene, int season, Theme theme, Rng& rng) {
    const Backdrop& b = scene.backdrop;
    // The calls below pass a size of 0, since placeItem sets the size from its own base argument.
    auto skyItem = [&](Kind kind, Layer layer, double size) {
        Item it{.kind = kind, .layer = layer, .size = size, .seed = static_cast<uint32_t>(rng.next())};
        it.flipped = rng.chance(0.5);
        colourItem(it, season, rng);
        return it;
    };
    // The chance of a sun is 95% in season 2, 45% in season 4 and 70% otherwise. It lies behind
    // the hills, so they can cover its lower part.
    if (rng.chance(season == 2 ? 0.95 : season == 4 ? 0.45 : 0.7))
        placeItem(scene, skyItem(Kind::Sun, Layer::BehindHills, 0), 45, b.horizon - 55, rng.range(65, 85), rng);
    // The count is drawn once, when the loop starts, and then runs down to zero.
    for (int i = rng.between(1, 3); i > 0; --i)
        placeItem(scene, skyItem(Kind::Cloud, rng.chance(0.5) ? Layer::BehindHills : Layer::Air, 0), 30, b.horizon - 40,
                  rng.range(38, 60), rng);
    for (int i = rng.between(0, 3); i > 0; --i)
        placeItem(scene, skyItem(Kind::Bird, Layer::Air, 0), 30, b.horizon - 20, rng.range(22, 32), rng);
    // A festival tries at least one flyer; other themes may have none.
    const int flyers = rng.between(theme == Theme::Festival ? 1 : 0, 2);
    for (int i = 0; i < flyers; ++i) {
        // Seasons 1 and 3 favour kites, at 70% against balloons. The other two split evenly
        // between balloons and birds.
        const Kind kind = season == 1 || season == 3 ? (rng.chance(0.7) ? Kind::Kite : Kind::Balloons)
                                                     : (rng.chance(0.5) ? Kind::Balloons : Kind::Bird);
        placeItem(scene, skyItem(kind, Layer::Air, 0), 50, b.horizon - 30, kind == Kind::Kite ? 55 : 62, rng);
    }
    if (season == 1 || season == 2)
        for (int i = rng.between(0, 2); i > 0; --i)
            placeItem(scene, skyItem(Kind::Butterfly, Layer::Air, 0), b.horizon + 40, 420, 26, rng);
}

void addFarRow(Scene& scene, int season, Rng& rng) {
    // One base height for the whole row, with at most 10 of variation per item, keeps it in a line
    // just below the horizon.
    const double y = scene.backdrop.horizon + rng.range(6, 16);
    for (int i = rng.between(2, 5); i > 0; --i) {
        // The third entry doubles pines in season 4 and trees in the others.
        const Kind kind = rng.pick(std::vector<Kind>{Kind::House, Kind::Tree, season == 4 ? Kind::Pine : Kind::Tree, Kind::Pine});
        Item it{.kind = kind, .layer = Layer::Far, .seed = static_cast<uint32_t>(rng.next())};
        colourItem(it, season, rng);
        // The far layer gets no perspective, so these base sizes are already small: 55 for a
        // house, less than the 63 one would have at the horizon.
        placeItem(scene, it, y, y + 10, kind == Kind::House ? 55 : 65, rng);
    }
}

void addGround(Scene& scene, int season, Theme theme, double difficulty, Rng& rng) {
    const Backdrop& b = scene.backdrop;
    const auto kinds = groundKinds(season, theme);
    // Difficulty 0 asks for 16 items and difficulty 1 for 30, plus up to 4 more.
    const int count = static_cast<int>(16 + difficulty * 14) + rng.between(0, 4);
    for (int i = 0; i < count; ++i) {
        Item it{.kind = pickWeighted(kinds, rng), .flipped = rng.chance(0.5), .seed = static_cast<uint32_t>(rng.next())};
        colourItem(it, season, rng);
        double low = b.horizon + 25, high = kPictureHeight - 4;
        // Ducks are exempt, so this limit does not hold them on the far shore.
        if (b.water && !b.sand && it.kind != Kind::Duck && rng.chance(0.6)) high = b.waterTop + 6;   // behind the lake
        if (b.water && !b.sand && rng.chance(0.5)) low = b.waterBottom + 20;                        // in front of it
        // On a beach the upper limit is moved below the sea, so ground items stand on the sand.
        if (b.sand) low = b.waterBottom + 10;
        // Both lake rules can apply at once and turn the range round. With water from 240 to 340,
        // high is 246 and low is 360; the item then gets 360 to 370, in front of the lake.
        placeItem(scene, it, low, std::max(high, low + 10), frontSize(it.kind), rng);
    }
    if (b.water) {
        for (int i = rng.between(2, 4); i > 0; --i) {
            // The last entry doubles boats at the beach and ducks on the lake.
            const Kind kind = rng.pick(std::vector<Kind>{Kind::Boat, Kind::Duck, Kind::Fish, b.sand ? Kind::Boat : Kind::Duck});
            Item it{.kind = kind, .flipped = rng.chance(0.5), .seed = static_cast<uint32_t>(rng.next())};
            colourItem(it, season, rng);
            // Boats start further down because they are larger. The water is at least 90 deep, so
            // high stays above low, and the max below matters only if those ranges shrink.
            const double low = b.waterTop + (kind == Kind::Boat ? 30 : 18), high = b.waterBottom - 6;
            placeItem(scene, it, low, std::max(high, low + 4), frontSize(kind), rng);
        }
    }
}

void addWeather(Scene& scene, int season, Rng& rng) {
    // Seasons 1 and 2 return before any draw.
    if (season != 3 && season != 4) return;
    const Kind kind = season == 3 ? Kind::Leaf : Kind::Snowflake;
    for (int i = rng.between(8, 18); i > 0; --i) {
        Item it{.kind = kind, .layer = Layer::Weather, .seed = static_cast<uint32_t>(rng.next())};
        colourItem(it, season, rng);
        it.x = rng.range(5, kPictureWidth - 5);
        it.y = rng.range(5, kPictureHeight - 5);
        it.size = rng.range(7, 12);
        it.flipped = rng.chance(0.5);
        // Added without placeItem, so flakes and leaves may overlap freely and none is dropped.
        scene.items.push_back(it);
    }
}

}  // namespace

// Level 1 gives 0, level 46 about 0.51 and level 90 gives 1. Keys outside that span are held at
// the nearest end.
double difficultyOf(int levelKey) { return std::clamp((levelKey - 1) / 89.0, 0.0, 1.0); }

double perspectiveAt(const Backdrop& backdrop, double y) {
    // The horizon must lie above the bottom of the picture, or the division fails. Heights above
    // the horizon count as 0.
    const double t = std::clamp((y - backdrop.horizon) / (kPictureHeight - backdrop.horizon), 0.0, 1.0);
    // The scale is 0.42 at the horizon, 0.72 halfway down and 1.02 at the bottom edge.
    return 0.42 + 0.6 * t;
}

Scene composeScene(int season, int levelKey) {
    Rng rng = Rng::from("scene", season, levelKey);
    const Theme theme = pickTheme(season, rng);
    Scene scene;
    // Has to come before the add functions, which take the horizon and the water limits from it.
    scene.backdrop = makeBackdrop(season, theme, rng);
    addSky(scene, season, theme, rng);
    addFarRow(scene, season, rng);
    addGround(scene, season, theme, difficultyOf(levelKey), rng);
    addWeather(scene, season, rng);
    // Items are stored in the order they were created, so they are sorted once at the end, when
    // nothing more is added.
    sortForDrawing(scene.items);
    return scene;
}

// Returns a new item without adding it to the scene. It looks at the backdrop but not at the other
// items, so any check for overlap is left to the caller.
Item makeAddedItem(const Scene& scene, Rng& rng) {
    const int season = scene.backdrop.season;
    const double horizon = scene.backdrop.horizon;
    static const std::vector<Kind> sky{Kind::Bird, Kind::Balloons, Kind::Kite, Kind::Cloud};
    // A fresh list on each call, because the season extends it; the sky list does not change and
    // is shared.
    std::vector<Kind> ground{Kind::Flower, Kind::Cat, Kind::Rabbit, Kind::Rock, Kind::BeachBall, Kind::Present, Kind::Bush};
    if (season == 3) ground.insert(ground.end(), {Kind::Pumpkin, Kind::Mushroom, Kind::Lantern});
    // Present is already in the base list, so this second entry makes it more likely in season 4.
    if (season == 4) ground.insert(ground.end(), {Kind::Snowman, Kind::Present, Kind::Sled});
    const bool inSky = rng.chance(0.3);
    Item it{.kind = inSky ? rng.pick(sky) : rng.pick(ground), .layer = inSky ? Layer::Air : Layer::Ground,
            .flipped = rng.chance(0.5), .seed = static_cast<uint32_t>(rng.next())};
    colourItem(it, season, rng);
    const Backdrop& b = scene.backdrop;
    if (inSky) {
        it.y = rng.range(35, horizon - 30);
        it.size = it.kind == Kind::Bird ? rng.range(26, 34) : rng.range(50, 62);
    } else {
        // Starts below the sea on a beach, and elsewhere 40 below the horizon.
        const double low = b.sand ? b.waterBottom + 10 : horizon + 40;
        it.y = rng.range(low, kPictureHeight - 6);
        it.size = frontSize(it.kind) * perspectiveAt(b, it.y) * rng.range(0.9, 1.1);
        // An item that falls on the lake or within 10 of its edges is moved to 25 in front of it,
        // so that it does not stand on water.
        if (b.water && !b.sand && it.y > b.waterTop - 10 && it.y < b.waterBottom + 10) it.y = b.waterBottom + 25;
    }
    it.x = rng.range(30, kPictureWidth - 30);
    return it;
}

Rgb contrastingColour(Rgb colour, Rng& rng) {
    // A lightness change of 0 is met by any colour, so only the channel test filters here.
    const std::vector<Rgb> options = clearlyDifferentColours(colour, 0.0);
    // With no candidate left, each channel is inverted and no random number is drawn.
    if (options.empty()) return {1 - colour.r, 1 - colour.g, 1 - colour.b};
    return rng.pick(options);
}

std::vector<Rgb> lighterOrDarkerColours(Rgb colour, Rng& rng) {
    // Colours must pass both the channel test and kClearLightnessChange. The result can be empty,
    // as there is no inverted colour to fall back on, so callers must handle that.
    std::vector<Rgb> options = clearlyDifferentColours(colour, kClearLightnessChange);
    // Shuffled so that a caller taking the candidates in order does not favour the start of the
    // palette.
    rng.shuffle(options);
    return options;
}

}  // namespace assetgen
