// The description of one level picture: a backdrop and a list of drawn objects.
//
// A base picture and its changed pictures are drawn from the same description,
// the changed ones with a few objects modified, so everything else stays
// pixel-identical.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 480;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb shade(Rgb c, double factor) { return {c.r * factor, c.g * factor, c.b * factor}; }
inline Rgb mixed(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

enum class Kind {
    House, Tree, Pine, Bush, Flower, Mushroom, Bird, Butterfly, Cat, Rabbit, Duck, Fish, Person,
    Car, Bike, Boat, Sled, Sun, Cloud, Kite, Balloons, Umbrella, Pumpkin, Lantern, Snowman,
    Present, Fence, Lamp, Bench, Rock, Leaf, Snowflake, BeachBall, Count
};

// Where an object stands in the depth order.
enum class Layer { BehindHills = 0, Far = 1, Ground = 2, Air = 3, Weather = 4 };

struct Item {
    Kind kind = Kind::Rock;
    Layer layer = Layer::Ground;
    double x = 0, y = 0;     // anchor in pixels: bottom centre, or centre for things in the air
    double size = 40;        // height in pixels
    bool flipped = false;
    Rgb main{}, second{}, accent{};
    int detail = 0;          // a kind's countable detail: windows, petals, stripes, fruit, rays...
    int style = 0;           // a kind's switchable parts, one bit each: hat, chimney, face...
    uint32_t seed = 0;       // fixed small variations inside the object
    bool hidden = false;
};

struct Hill {
    double baseY, amplitude, phase, waves;
    Rgb colour;
};

struct Backdrop {
    int season = 1;
    double horizon = 190;
    Rgb skyTop, skyBottom, groundNear, groundFar;
    std::vector<Hill> hills;
    bool water = false;       // a lake or the sea between waterTop and waterBottom
    double waterTop = 0, waterBottom = 0;
    Rgb waterColour;
    bool path = false;
    double pathX = 200, pathBend = 0;
    Rgb pathColour;
    bool sand = false;        // a beach from the water's edge down
};

struct Scene {
    Backdrop backdrop;
    std::vector<Item> items;  // in drawing order
};

// Box in pixels.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

Box unite(const Box& a, const Box& b);
Box expand(const Box& box, double margin);
bool intersects(const Box& a, const Box& b);

// A generous estimate of where the item draws.
Box itemBounds(const Item& item);

// Sorts items into drawing order: by layer, then from the back (top) to the front (bottom).
void sortForDrawing(std::vector<Item>& items);

// Draws the scene; the context's user space is the picture's pixels. With `only`, objects
// whose bounds miss that box are skipped (for fast drawing of a small part).
void drawScene(cairo_t* cr, const Scene& scene, const Box* only = nullptr);

}  // namespace assetgen
