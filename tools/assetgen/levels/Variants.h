// Changed pictures: picks eight fair differences for one variant of a scene.
//
// Each difference modifies one object (or adds one); its rectangle is measured
// from the pixels that really change, and the finished pair is checked against
// the fairness rules before anything is written.
#pragma once

#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/Fairness.h"
#include "tools/assetgen/levels/Scene.h"

#include <cairo.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace assetgen {


// Replaces the item at `index` by `item`, or adds `item` when `index` is -1.
struct Modification {
    int index = -1;
    Item item;
    Change change = Change::Colour;
};

struct Difference {
    Change change = Change::Colour;
    PixelRect rect;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Variant {
    Scene scene;
    std::vector<Difference> differences;
    SurfacePtr picture;   // the changed picture, as verified
};

// Draws the part `region` of the scene on an opaque surface of the region's size.
SurfacePtr drawRegion(const Scene& scene, const PixelRect& region);
Picture pictureOf(cairo_surface_t* surface);

Scene applyModifications(const Scene& base, const std::vector<Modification>& modifications);

// Makes variant `variant` (1 to 3) of a level. Items listed in `usedItems` are left alone and the
// items this variant changes are added, so the three variants change different things.
// With `followCurve` the differences aim at the level's place on the difficulty curve (see Difficulty.h)
// before settling for any fair ones. Fails only when no fair set of differences could be found.
bool makeVariant(const Scene& base, const Picture& basePicture, int levelKey, int variant, bool followCurve,
                 std::set<int>& usedItems, Variant& result, std::string& error);

}  // namespace assetgen
