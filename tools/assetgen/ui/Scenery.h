// Small landscape pieces for the backgrounds and the season cards: sky, rolling
// hills, clouds, sun, trees for each season, snow and falling petals or leaves.
// Positions are in points of the picture being drawn.
#pragma once

#include "tools/assetgen/ui/Painter.h"

namespace assetgen::ui::scenery {

void sky(cairo_t* cr, double x, double y, double w, double h, const Color& top, const Color& bottom);
// A band of hills whose crest wanders around `crestY` by `amplitude`.
void hills(cairo_t* cr, double x, double w, double bottom, double crestY, double amplitude, double phase,
           const Color& top, const Color& lower);
void cloud(cairo_t* cr, double cx, double cy, double width, double alpha = 0.95);
void sun(cairo_t* cr, double cx, double cy, double radius);
void blossomTree(cairo_t* cr, double x, double groundY, double size, const Color& crown);
void pineTree(cairo_t* cr, double x, double groundY, double height, bool snowy);
void palmTree(cairo_t* cr, double x, double groundY, double height);
void snowman(cairo_t* cr, double x, double groundY, double size);
void house(cairo_t* cr, double x, double groundY, double size, const Color& wall, const Color& roof);
// Scatters `count` small shapes (petals, leaves, snowflakes) with a fixed pattern.
enum class Flake { petal, leaf, snow };
void scatter(cairo_t* cr, double x, double y, double w, double h, int count, Flake kind, unsigned seed);
void sea(cairo_t* cr, double x, double w, double top, double bottom);

}  // namespace assetgen::ui::scenery
