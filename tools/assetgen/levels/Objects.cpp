// The drawn objects of the level pictures: houses, trees, animals, people,
// vehicles, weather and festive things, each in a flat illustrated style with
// dark outlines.
//
// Every object is drawn in its own unit frame: the anchor at the origin, one
// unit = the item's size in pixels, up is negative y. Mirroring flips that frame.
#include "tools/assetgen/levels/Scene.h"

#include "tools/assetgen/Rng.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {

// Paints a level scene with Cairo, from the sky gradient through hills, ground, water and path to
// the single items. drawScene walks the sorted items once, and drawItem moves into an item's unit
// frame and calls the drawing function that infoOf finds for its kind. Those functions build paths
// through Pen and paint them back to front. The same table holds each kind's extent, which
// itemBounds turns into pixels so that drawScene can skip items outside a wanted region. Irregular
// shapes use generators seeded from the item or backdrop, so drawing the same data again repeats
// them. Items must have gone through sortForDrawing first.
constexpr double kPi = 3.14159265358979323846;

const Rgb kWhite{1, 1, 1}, kInk{0.16, 0.13, 0.14}, kSnow{0.97, 0.98, 1.0}, kSkin{0.98, 0.82, 0.68};
const Rgb kBark{0.45, 0.3, 0.2}, kGlass{0.62, 0.84, 0.97}, kLit{1.0, 0.9, 0.5}, kOrange{0.98, 0.55, 0.15};

// Wraps a borrowed Cairo context. The shape methods only add to the current path, while paint,
// silhouette, flat and stroke use it up, so several shapes can be gathered and coloured in one go.
// A shape left unpainted would be coloured with the next one.
struct Pen {
    cairo_t* cr;
    double line;   // outline width in unit coordinates
    int season;

    void set(Rgb c, double alpha = 1) const { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }
    // Fills the current path and outlines it in a dark tone of the fill.
    void paint(Rgb c) const {
        set(c);
        // The path is kept for the outline; the stroke below then clears it.
        cairo_fill_preserve(cr);
        set(mixed(shade(c, 0.4), kInk, 0.5));
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    // Outlines only the outer edge of overlapping shapes: a wide stroke under the fill.
    void silhouette(Rgb c) const {
        set(mixed(shade(c, 0.4), kInk, 0.5));
        // Half of a stroke falls inside the shape and is hidden by the fill, so doubling the width
        // leaves one full line width visible outside.
        cairo_set_line_width(cr, line * 2);
        cairo_stroke_preserve(cr);
        set(c);
        cairo_fill(cr);
    }
    void flat(Rgb c, double alpha = 1) const {
        set(c, alpha);
        cairo_fill(cr);
    }
    // The width is in unit coordinates and grows with the item: 0.05 on an item of size 100 is 5
    // pixels.
    void stroke(Rgb c, double width) const {
        set(c);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // The scaling applies only while the path is built. It is undone before any stroke, so the
    // outline keeps an even width on a flat ellipse. The new sub-path prevents a line from the
    // previous point to the start of the arc.
    void ellipse(double cx, double cy, double rx, double ry) const {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    }
    void circle(double cx, double cy, double r) const { ellipse(cx, cy, r, r); }
    void rect(double x, double y, double w, double h) const { cairo_rectangle(cr, x, y, w, h); }
    // Four quarter arcs run round from the top right corner, and Cairo joins the end of each to
    // the start of the next with a straight side. The radius must not exceed half the shorter
    // side, or the arcs would cross.
    void rounded(double x, double y, double w, double h, double r) const {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    }
    // Each call opens and closes its own sub-path, so polygons added one after another stay
    // separate under a shared paint.
    void polygon(std::initializer_list<std::array<double, 2>> points) const {
        bool first = true;
        for (const auto& p : points) {
            if (first) cairo_move_to(cr, p[0], p[1]);
            else cairo_line_to(cr, p[0], p[1]);
            first = false;
        }
        cairo_close_path(cr);
    }
    void segment(double x0, double y0, double x1, double y1) const {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    // Unlike the other shapes this one paints at once, so the path must be empty when it is
    // called. The white glint sits up and to the right of the centre.
    void eye(double x, double y, double r) const {
        circle(x, y, r);
        flat(kInk);
        circle(x + r * 0.35, y - r * 0.35, r * 0.35);
        flat(kWhite);
    }
};

// Spots inside a disc that stay put when the count changes, so a changed count adds or removes one.
std::array<double, 2> spotInDisc(uint32_t seed, int index, double radius) {
    // A fresh generator per index makes each spot independent of how many others are drawn.
    Rng rng = Rng::from("spot", seed, index);
    // The square root spreads spots evenly over the area instead of crowding the centre. The lower
    // bound of 0.05 keeps them at least 0.22 of the radius away from it.
    const double angle = rng.range(0, 2 * kPi), distance = radius * std::sqrt(rng.range(0.05, 1.0));
    return {std::cos(angle) * distance, std::sin(angle) * distance};
}

void drawHouse(const Pen& p, const Item& it) {
    // The three style bits combine freely: style 5 has a flat roof and a gable window but no
    // chimney.
    const bool flatRoof = it.style & 1, chimney = it.style & 2, gableWindow = it.style & 4;
    // Drawn first so that the roof covers the chimney's foot.
    if (chimney) {
        p.rect(0.18, -0.98, 0.11, 0.3);
        p.paint(mixed(it.second, kBark, 0.5));
    }
    p.rect(-0.42, -0.56, 0.84, 0.56);
    p.paint(it.main);
    if (flatRoof) p.polygon({{-0.5, -0.56}, {-0.36, -0.86}, {0.36, -0.86}, {0.5, -0.56}});
    else p.polygon({{-0.52, -0.54}, {0, -0.95}, {0.52, -0.54}});
    p.paint(it.second);
    // The snow goes on before the gable window, which would otherwise be hidden under it.
    if (p.season == 4) {   // snow on the roof
        if (flatRoof) p.polygon({{-0.4, -0.78}, {-0.36, -0.88}, {0.36, -0.88}, {0.4, -0.78}});
        else p.polygon({{-0.3, -0.72}, {0, -0.97}, {0.3, -0.72}, {0.1, -0.78}, {-0.1, -0.74}});
        p.paint(kSnow);
    }
    if (gableWindow) {
        p.circle(0, flatRoof ? -0.7 : -0.68, 0.08);
        p.paint(kLit);
    }
    p.rect(-0.09, -0.3, 0.18, 0.3);
    p.paint(it.accent);
    p.circle(0.05, -0.15, 0.018);
    p.flat(kInk);
    const int upper = std::clamp(it.detail, 1, 4);
    for (int i = 0; i < upper; ++i) {
        // Centres the windows in equal shares of the wall: two windows stand at -0.21 and 0.21.
        const double cx = -0.42 + 0.84 * (i + 0.5) / upper;
        p.rect(cx - 0.075, -0.5, 0.15, 0.13);
        p.paint(i % 2 ? kGlass : kLit);
        p.segment(cx, -0.5, cx, -0.37);
        p.stroke(kWhite, p.line);
    }
    for (double cx : {-0.27, 0.27}) {
        p.rect(cx - 0.075, -0.26, 0.15, 0.14);
        p.paint(kGlass);
    }
}

// Builds a leafy ball from six circles about 60 degrees apart plus one in the middle. All seven
// share a path, so silhouette draws one outer outline. The seed fixes the jitter, so a recoloured
// crown keeps its shape.
void drawCrown(const Pen& p, Rgb colour, double cy, double r, uint32_t seed) {
    Rng rng = Rng::from("crown", seed);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + rng.range(-0.3, 0.3);
        p.circle(std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.45, r * rng.range(0.5, 0.62));
    }
    p.circle(0, cy, r * 0.7);
    p.silhouette(colour);
    // A lighter, partly transparent patch at the upper left suggests light on the crown.
    p.circle(-r * 0.25, cy - r * 0.25, r * 0.35);
    p.flat(mixed(colour, kWhite, 0.25), 0.6);
}

// The detail counts lumps of snow in season 4 and coloured dots otherwise. The season 4 branch
// returns early and uses fixed colours, so the item's main and accent colours have no effect
// there.
void drawTree(const Pen& p, const Item& it) {
    p.polygon({{-0.07, 0}, {-0.04, -0.5}, {0.04, -0.5}, {0.07, 0}});
    p.paint(kBark);
    if (p.season == 4) {   // bare branches carrying snow
        for (int side : {-1, 1}) {
            p.segment(0, -0.38, side * 0.26, -0.72);
            p.segment(side * 0.12, -0.55, side * 0.02, -0.86);
            p.segment(side * 0.18, -0.62, side * 0.34, -0.6);
        }
        p.stroke(kBark, 0.04);
        // At least one lump is drawn, so details 0 and 1 look alike in season 4.
        for (int i = 0; i < std::max(it.detail, 1); ++i) {
            const auto s = spotInDisc(it.seed, i, 0.3);
            p.ellipse(s[0], -0.68 + s[1] * 0.6, 0.07, 0.035);
            p.paint(kSnow);
        }
        return;
    }
    drawCrown(p, it.main, -0.66, 0.36, it.seed);
    for (int i = 0; i < it.detail; ++i) {   // blossom, apples or bright leaves
        // Going from three dots to four leaves the first three where they were.
        const auto s = spotInDisc(it.seed, i, 0.3);
        p.circle(s[0], -0.66 + s[1] * 0.8, 0.07);
        p.paint(it.accent);
    }
}

void drawPine(const Pen& p, const Item& it) {
    p.rect(-0.05, -0.18, 0.1, 0.18);
    p.paint(kBark);
    // Details below 2 or above 4 look the same as those limits.
    const int tiers = std::clamp(it.detail, 2, 4);
    for (int i = 0; i < tiers; ++i) {
        // Tiers are stacked upwards, each narrower and painted over the tip of the one below. With
        // three tiers the bottoms lie at about -0.14, -0.41 and -0.67 and the half widths are
        // 0.36, 0.29 and 0.22.
        const double bottom = -0.14 - i * 0.8 / tiers, half = 0.36 * (1.0 - 0.6 * i / tiers);
        p.polygon({{-half, bottom}, {0, bottom - 0.85 / tiers - 0.12}, {half, bottom}});
        p.paint(it.main);
        if (p.season == 4) {
            p.polygon({{-half * 0.7, bottom - 0.04}, {0, bottom - 0.85 / tiers - 0.1}, {half * 0.7, bottom - 0.04},
                       {0, bottom - 0.1}});
            p.paint(kSnow);
        }
    }
    if (it.style & 1) {   // a star on top
        p.circle(0, -1.0, 0.06);
        p.paint(kLit);
    }
}

void drawBush(const Pen& p, const Item& it) {
    // The middle circle sits 0.15 higher. All three are painted as one silhouette, so no outline
    // shows where they overlap.
    for (double cx : {-0.45, 0.0, 0.45}) p.circle(cx, -0.42 - (cx == 0 ? 0.15 : 0), 0.42);
    p.silhouette(it.main);
    for (int i = 0; i < it.detail; ++i) {
        const auto s = spotInDisc(it.seed, i, 0.45);
        // The round spread of spots is stretched sideways and flattened to suit the bush: radius
        // 0.45 becomes 0.675 across and 0.27 up or down.
        p.circle(s[0] * 1.5, -0.5 + s[1] * 0.6, 0.09);
        p.paint(it.accent);
    }
    if (p.season == 4) {
        p.ellipse(0, -0.9, 0.45, 0.12);
        p.paint(kSnow);
    }
}

void drawFlower(const Pen& p, const Item& it) {
    p.segment(0, 0, 0, -0.6);
    p.stroke({0.25, 0.55, 0.2}, 0.06);
    p.ellipse(0.12, -0.28, 0.13, 0.05);
    p.paint({0.35, 0.7, 0.3});
    // Fewer than four petals are never drawn, so details 0 to 4 give the same flower.
    const int petals = std::clamp(it.detail, 4, 9);
    for (int i = 0; i < petals; ++i) {
        // Subtracting a quarter turn points the first petal up, as up is negative y. Four petals
        // then point up, right, down and left.
        const double a = 2 * kPi * i / petals - kPi / 2;
        cairo_save(p.cr);
        cairo_translate(p.cr, 0, -0.75);
        cairo_rotate(p.cr, a);
        p.ellipse(0.19, 0, 0.14, 0.08);
        // Restoring undoes the rotation but keeps the petal's path in place, ready for the paint
        // below.
        cairo_restore(p.cr);
        p.paint(it.main);
    }
    p.circle(0, -0.75, 0.09);
    p.paint(it.accent);
}

void drawMushroom(const Pen& p, const Item& it) {
    p.rounded(-0.14, -0.5, 0.28, 0.5, 0.08);
    p.paint({0.96, 0.92, 0.82});
    cairo_move_to(p.cr, -0.5, -0.45);
    // Both control points lie well above the cap's ends, which bends the curve into a dome over
    // the stem.
    cairo_curve_to(p.cr, -0.45, -1.05, 0.45, -1.05, 0.5, -0.45);
    cairo_close_path(p.cr);
    p.paint(it.main);
    for (int i = 0; i < it.detail; ++i) {
        // Spreads the dots along an arch from left to right: two dots lie at 45 and 135 degrees,
        // at x of about -0.21 and 0.21.
        const double a = kPi * (i + 0.5) / std::max(it.detail, 1);
        p.circle(-std::cos(a) * 0.3, -0.5 - std::sin(a) * 0.25, 0.07);
        p.paint(kWhite);
    }
}

// The origin is near the middle of the body rather than at its feet. The tail goes under the body
// and the wing over it, both in the second colour.
void drawBird(const Pen& p, const Item& it) {
    p.polygon({{-0.5, -0.05}, {-0.8, -0.22}, {-0.78, 0.12}});
    p.paint(it.second);
    p.ellipse(-0.05, 0, 0.48, 0.3);
    p.paint(it.main);
    p.circle(0.38, -0.22, 0.22);
    p.paint(it.main);
    p.polygon({{0.56, -0.27}, {0.78, -0.2}, {0.56, -0.14}});
    p.paint(kOrange);
    p.eye(0.44, -0.27, 0.05);
    if (it.style & 1) p.polygon({{-0.3, -0.1}, {0.15, -0.1}, {-0.1, -0.62}});   // wing raised
    else p.polygon({{-0.35, -0.05}, {0.15, -0.08}, {-0.25, 0.2}});
    p.paint(it.second);
}

// Both sides are built from the same numbers with the sign of x switched, and the body comes last
// to cover the wing roots.
void drawButterfly(const Pen& p, const Item& it) {
    for (int side : {-1, 1}) {
        p.ellipse(side * 0.28, -0.18, 0.28, 0.26);
        p.paint(it.main);
        p.ellipse(side * 0.22, 0.18, 0.2, 0.18);
        p.paint(it.second);
        if (it.style & 1) {
            p.circle(side * 0.3, -0.2, 0.09);
            p.paint(it.accent);
        }
    }
    p.ellipse(0, 0, 0.05, 0.3);
    p.paint(kInk);
}

// The tail is a stroked curve and cannot be outlined by paint, so it is drawn twice: dark at width
// 0.16, then in the main colour at 0.11, leaving a rim of 0.025 on each side. The curve is built
// again because stroking clears it.
void drawCat(const Pen& p, const Item& it) {
    cairo_move_to(p.cr, -0.3, -0.08);
    cairo_curve_to(p.cr, -0.75, -0.1, -0.7, -0.6, -0.5, -0.75);
    p.stroke(mixed(shade(it.main, 0.4), kInk, 0.5), 0.16);
    cairo_move_to(p.cr, -0.3, -0.08);
    cairo_curve_to(p.cr, -0.75, -0.1, -0.7, -0.6, -0.5, -0.75);
    p.stroke(it.main, 0.11);
    p.ellipse(-0.05, -0.3, 0.36, 0.3);
    p.paint(it.main);
    for (int i = 0; i < it.detail; ++i) {
        // Stripes start at -0.28 and step towards the head; four of them end at 0.14.
        const double x = -0.28 + i * 0.14;
        p.segment(x, -0.56, x + 0.03, -0.36);
        p.stroke(it.second, 0.06);
    }
    // Both ears are painted before the head, which hides their lower edges.
    p.polygon({{0.12, -0.8}, {0.18, -1.0}, {0.28, -0.84}});
    p.polygon({{0.36, -0.84}, {0.48, -1.0}, {0.5, -0.78}});
    p.paint(it.main);
    p.circle(0.3, -0.7, 0.22);
    p.paint(it.main);
    p.eye(0.24, -0.74, 0.04);
    p.eye(0.38, -0.74, 0.04);
    p.polygon({{0.3, -0.66}, {0.27, -0.62}, {0.33, -0.62}});
    p.flat({0.9, 0.45, 0.5});
    if (it.style & 1) {   // a collar with a bell
        p.segment(0.14, -0.5, 0.44, -0.5);
        p.stroke(it.accent, 0.06);
        p.circle(0.3, -0.46, 0.05);
        p.paint(kLit);
    }
}

// Only the main colour and the lowest style bit change how a rabbit looks. The ears come before
// the head so that it covers their roots.
void drawRabbit(const Pen& p, const Item& it) {
    p.ellipse(-0.1, -0.28, 0.34, 0.28);
    p.paint(it.main);
    p.circle(-0.42, -0.3, 0.1);
    p.paint(kWhite);
    for (double dx : {0.16, 0.32}) {
        p.ellipse(dx, -0.92, 0.07, 0.24);
        p.paint(it.main);
        p.ellipse(dx, -0.9, 0.03, 0.16);
        p.flat({0.98, 0.7, 0.75});
    }
    p.circle(0.26, -0.58, 0.2);
    p.paint(it.main);
    p.eye(0.34, -0.62, 0.04);
    if (it.style & 1) {   // a carrot
        p.polygon({{0.42, -0.46}, {0.72, -0.3}, {0.44, -0.36}});
        p.paint(kOrange);
    }
}

void drawDuck(const Pen& p, const Item& it) {
    // The hull closes along a nearly flat upper edge, and the folded wing is laid over that edge.
    cairo_move_to(p.cr, -0.6, -0.35);
    cairo_curve_to(p.cr, -0.55, 0.05, 0.45, 0.05, 0.5, -0.25);
    cairo_line_to(p.cr, 0.1, -0.3);
    cairo_close_path(p.cr);
    p.paint(it.main);
    p.ellipse(-0.1, -0.28, 0.25, 0.1);
    p.paint(shade(it.main, 0.85));
    p.circle(0.35, -0.62, 0.2);
    p.paint(it.second);
    p.polygon({{0.52, -0.64}, {0.8, -0.58}, {0.52, -0.52}});
    p.paint(kOrange);
    p.eye(0.4, -0.68, 0.04);
    // The half transparent ripple is drawn last, across the bottom of the hull, so the duck seems
    // to sit in the water.
    p.ellipse(0, 0.02, 0.7, 0.06);
    p.flat(kWhite, 0.5);
}

void drawFish(const Pen& p, const Item& it) {
    p.polygon({{-0.4, 0}, {-0.75, -0.3}, {-0.75, 0.3}});
    p.paint(it.second);
    p.ellipse(0, 0, 0.5, 0.3);
    p.paint(it.main);
    for (int i = 0; i < it.detail; ++i) {
        // Stripes run from the tail towards the eye, 0.15 apart; four of them end at x = 0.2. The
        // eye is drawn after them and stays on top.
        const double x = -0.25 + i * 0.15;
        p.segment(x, -0.26, x, 0.26);
        p.stroke(it.second, 0.07);
    }
    p.eye(0.3, -0.06, 0.06);
}

// Paints legs, clothes, arms, head and hair in that order, with the extras last. The style bits
// are independent, so style 7 means a dress, a hat and a bag together.
void drawPerson(const Pen& p, const Item& it) {
    const Rgb trousers = it.second, hair = it.accent;
    p.rounded(-0.14, -0.42, 0.12, 0.42, 0.04);
    p.rounded(0.02, -0.42, 0.12, 0.42, 0.04);
    p.paint(trousers);
    if (it.style & 2) {   // a dress instead of a shirt
        p.polygon({{-0.14, -0.78}, {0.14, -0.78}, {0.28, -0.34}, {-0.28, -0.34}});
    } else {
        p.rounded(-0.18, -0.8, 0.36, 0.44, 0.08);
    }
    p.paint(it.main);
    for (int i = 0; i < it.detail; ++i) {   // stripes across the shirt
        // The first stripe is the highest and each further one is 0.1 lower, so a higher detail
        // adds stripes at the bottom.
        p.rect(-0.17, -0.72 + i * 0.1, 0.34, 0.05);
        p.flat(mixed(it.main, kWhite, 0.65));
    }
    p.segment(-0.16, -0.74, -0.3, -0.46);
    p.segment(0.16, -0.74, 0.32, -0.5);
    p.stroke(kSkin, 0.07);
    p.circle(0, -0.93, 0.14);
    p.paint(kSkin);
    // With y pointing down, the angles from pi to two pi pass over the top, so this is the upper
    // half of the head.
    cairo_arc(p.cr, 0, -0.95, 0.15, kPi, 2 * kPi);
    cairo_close_path(p.cr);
    p.paint(hair);
    p.eye(0.05, -0.92, 0.02);
    if (p.season == 4) {   // a scarf
        p.rounded(-0.16, -0.82, 0.32, 0.06, 0.03);
        // The red part of the hair colour picks the scarf: 0.6 gives red, 0.5 gives blue. A new
        // accent colour can therefore change hair and scarf at once.
        p.paint(it.accent.r > 0.5 ? Rgb{0.85, 0.15, 0.2} : Rgb{0.2, 0.5, 0.9});
    }
    if (it.style & 1) {   // a hat
        p.rect(-0.1, -1.2, 0.2, 0.14);
        p.ellipse(0, -1.06, 0.2, 0.04);
        p.paint(mixed(it.main, kInk, 0.4));
    }
    if (it.style & 4) {   // a bag in the hand
        p.rounded(0.26, -0.5, 0.16, 0.16, 0.03);
        p.paint({0.7, 0.4, 0.2});
    }
}

void drawWheel(const Pen& p, double cx, double cy, double r) {
    p.circle(cx, cy, r);
    p.paint({0.18, 0.18, 0.2});
    p.circle(cx, cy, r * 0.45);
    p.paint({0.8, 0.8, 0.82});
}

void drawCar(const Pen& p, const Item& it) {
    // The cabin comes first because the body starts a little higher than the cabin ends and covers
    // its lower edge.
    p.polygon({{-0.32, -0.55}, {0.22, -0.55}, {0.42, -0.32}, {-0.46, -0.32}});
    p.paint(it.main);
    // Detail 0 counts as one window, and everything above 2 as two.
    const int windows = std::clamp(it.detail, 1, 2);
    if (windows == 1) p.polygon({{-0.26, -0.5}, {0.2, -0.5}, {0.34, -0.34}, {-0.38, -0.34}});
    else {
        p.polygon({{-0.26, -0.5}, {-0.05, -0.5}, {-0.05, -0.34}, {-0.38, -0.34}});
        p.polygon({{0.01, -0.5}, {0.2, -0.5}, {0.34, -0.34}, {0.01, -0.34}});
    }
    p.paint(kGlass);
    p.rounded(-0.7, -0.36, 1.4, 0.26, 0.08);
    p.paint(it.main);
    if (it.style & 1) {
        p.rect(-0.7, -0.27, 1.4, 0.06);
        p.flat(it.accent);
    }
    p.rect(0.6, -0.32, 0.08, 0.06);
    p.paint(kLit);
    // The wheels go on top of the body and end at 0.02, just below the anchor, which is the lower
    // extent given in the table.
    drawWheel(p, -0.4, -0.1, 0.12);
    drawWheel(p, 0.4, -0.1, 0.12);
}

void drawBike(const Pen& p, const Item& it) {
    // The wheels are stroked rings without a fill, so the background shows through them.
    for (double cx : {-0.38, 0.38}) {
        p.circle(cx, -0.22, 0.22);
        p.stroke({0.2, 0.2, 0.22}, 0.05);
    }
    // The six frame tubes are collected into one path, so a single stroke gives them the same
    // colour and width.
    p.segment(-0.38, -0.22, -0.05, -0.22);
    p.segment(-0.05, -0.22, 0.28, -0.52);
    p.segment(-0.38, -0.22, -0.14, -0.52);
    p.segment(-0.14, -0.52, 0.28, -0.52);
    p.segment(0.28, -0.52, 0.38, -0.22);
    p.segment(-0.05, -0.22, -0.18, -0.6);
    p.stroke(it.main, 0.06);
    p.rounded(-0.26, -0.64, 0.18, 0.05, 0.02);
    p.paint(kInk);
    p.segment(0.28, -0.52, 0.26, -0.68);
    p.stroke(kInk, 0.04);
    if (it.style & 1) {   // a basket
        p.rect(0.26, -0.74, 0.22, 0.16);
        p.paint({0.8, 0.6, 0.3});
    }
}

void drawBoat(const Pen& p, const Item& it) {
    p.polygon({{-0.55, -0.22}, {0.55, -0.22}, {0.38, 0}, {-0.4, 0}});
    p.paint(it.main);
    p.segment(0, -0.22, 0, -1.0);
    p.stroke(kBark, 0.04);
    p.polygon({{0.03, -0.98}, {0.45, -0.3}, {0.03, -0.3}});
    p.paint(it.second);
    for (int i = 0; i < it.detail; ++i) {   // bands across the sail
        // The sail narrows to nothing at -0.98, and this finds its outer edge at height y. The
        // first band at -0.4 reaches about 0.36. A fifth band at -1.0 would lie above the tip,
        // where the edge comes out below 0.03, and the limit below makes its width zero.
        const double y = -0.4 - i * 0.15, half = 0.42 * (y + 0.98) / 0.68;
        cairo_rectangle(p.cr, 0.03, y - 0.04, std::max(half - 0.03, 0.0), 0.07);
        p.flat(it.accent);
    }
    p.polygon({{-0.03, -0.9}, {-0.38, -0.3}, {-0.03, -0.3}});
    p.paint(kWhite);
}

void drawSled(const Pen& p, const Item& it) {
    // The runner is one open line whose front end curls upwards; the seat is painted after it and
    // the struts join the two.
    cairo_move_to(p.cr, -0.6, -0.05);
    cairo_line_to(p.cr, 0.5, -0.05);
    cairo_curve_to(p.cr, 0.65, -0.05, 0.68, -0.2, 0.58, -0.25);
    p.stroke(kInk, 0.05);
    p.rounded(-0.55, -0.34, 1.05, 0.14, 0.04);
    p.paint(it.main);
    for (double x : {-0.35, 0.3}) {
        p.segment(x, -0.2, x, -0.05);
        p.stroke(kInk, 0.05);
    }
    if (it.style & 1) {   // a passenger's present
        p.rect(-0.35, -0.62, 0.32, 0.28);
        p.paint(it.accent);
    }
}

void drawSun(const Pen& p, const Item& it) {
    const int rays = std::clamp(it.detail, 6, 14);
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * kPi * i / rays;
        // Each ray is a thin triangle with its base on the circle of radius 0.3 and its tip at
        // 0.5. The disc painted afterwards hides the inner ends of the rays.
        p.polygon({{std::cos(a - 0.12) * 0.3, std::sin(a - 0.12) * 0.3},
                   {std::cos(a) * 0.5, std::sin(a) * 0.5},
                   {std::cos(a + 0.12) * 0.3, std::sin(a + 0.12) * 0.3}});
        p.paint(it.second);
    }
    p.circle(0, 0, 0.3);
    p.paint(it.main);
    if (it.style & 1) {   // a smiling face
        p.eye(-0.1, -0.05, 0.035);
        p.eye(0.1, -0.05, 0.035);
        // Angles between 0.2 pi and 0.8 pi pass through straight down on the screen, which makes
        // the arc a smile.
        cairo_arc(p.cr, 0, 0.02, 0.13, 0.2 * kPi, 0.8 * kPi);
        p.stroke(kInk, 0.03);
    }
}

void drawCloud(const Pen& p, const Item& it) {
    Rng rng = Rng::from("cloud", it.seed);
    // Gives three to five puffs, repeating every three steps: detail 4 has four puffs, and details
    // 0 and 3 both have three.
    const int puffs = 3 + (it.detail % 3);
    for (int i = 0; i < puffs; ++i) {
        // Runs evenly from -1 at the left puff to 1 at the right one. The end puffs are not
        // raised, as 1 - t * t is zero there, and the middle ones rise the most.
        const double t = puffs == 1 ? 0.0 : (i / (puffs - 1.0)) * 2 - 1;
        p.circle(t * 0.55, -0.05 - (1 - t * t) * 0.2 * rng.range(0.8, 1.2), 0.24);
    }
    // A long bar gives the cloud its level base and is merged with the puffs into one silhouette.
    p.rounded(-0.75, -0.15, 1.5, 0.3, 0.15);
    p.silhouette(it.main);
}

void drawKite(const Pen& p, const Item& it) {
    cairo_move_to(p.cr, 0, 0.5);
    cairo_curve_to(p.cr, 0.2, 0.7, -0.2, 0.85, 0.05, 1.05);
    p.stroke(kInk, 0.02);
    for (int i = 0; i < it.detail; ++i) {   // bows on the tail
        const double y = 0.62 + i * 0.14, x = 0.05 * std::sin(i * 2.0);
        // The corners are listed crosswise, so the sides cross in the middle and make the two
        // halves of a bow.
        p.polygon({{x - 0.1, y - 0.05}, {x + 0.1, y + 0.05}, {x + 0.1, y - 0.05}, {x - 0.1, y + 0.05}});
        p.paint(it.accent);
    }
    p.polygon({{0, -0.5}, {0.34, -0.1}, {0, 0.5}, {-0.34, -0.1}});
    p.paint(it.main);
    if (it.style & 1) {
        // Colours two opposite quarters, upper right and lower left, and leaves the others in the
        // main colour.
        p.polygon({{0, -0.5}, {0.34, -0.1}, {0, -0.1}});
        p.polygon({{0, 0.5}, {-0.34, -0.1}, {0, -0.1}});
        p.paint(it.second);
    }
    p.segment(0, -0.5, 0, 0.5);
    p.segment(-0.34, -0.1, 0.34, -0.1);
    p.stroke(kInk, 0.02);
}

const std::array<Rgb, 5> kBalloonColours{{{0.95, 0.25, 0.3}, {0.25, 0.6, 0.95}, {1.0, 0.8, 0.2}, {0.5, 0.85, 0.35}, {0.8, 0.4, 0.9}}};

void drawBalloons(const Pen& p, const Item& it) {
    const int count = std::clamp(it.detail, 1, 5);
    for (int i = 0; i < count; ++i) {
        // The balloons fan out over 1.1 radians: three of them stand at -0.55, 0 and 0.55. A
        // single one is handled apart because count - 1 would be zero. A changed count spaces the
        // whole bunch anew.
        const double angle = (count == 1 ? 0.0 : (i / (count - 1.0) - 0.5) * 1.1);
        const double bx = std::sin(angle) * 0.45, by = -0.25 - std::cos(angle) * 0.35;
        // All strings start at the same knot below the balloons, and each is drawn before its own
        // balloon.
        p.segment(0, 0.5, bx, by + 0.2);
        p.stroke(kInk, 0.02);
        p.ellipse(bx, by, 0.17, 0.21);
        // The seed shifts the starting place in the palette, and the remainder keeps the index
        // within its five colours.
        p.paint(i == 0 ? it.main : kBalloonColours[(i + it.seed) % kBalloonColours.size()]);
    }
}

void drawUmbrella(const Pen& p, const Item& it) {
    p.segment(0, -0.75, 0, 0);
    p.stroke(kInk, 0.04);
    // The half circle runs through the lowest point and ends at the origin, so the hook meets the
    // foot of the shaft.
    cairo_arc(p.cr, 0.08, 0, 0.08, 0, kPi);
    p.stroke(kInk, 0.04);
    const int segments = std::clamp(it.detail, 3, 8);
    for (int i = 0; i < segments; ++i) {
        // The panels divide the upper half circle from left to right; four panels cover 45 degrees
        // each.
        const double a0 = kPi + kPi * i / segments, a1 = kPi + kPi * (i + 1) / segments;
        // The panels meet 0.15 above the centre of their arc, so the canopy's lower edge rises
        // towards the shaft.
        cairo_move_to(p.cr, 0, -0.75);
        cairo_arc(p.cr, 0, -0.6, 0.55, a0, a1);
        cairo_close_path(p.cr);
        p.paint(i % 2 ? it.second : it.main);
    }
}

void drawPumpkin(const Pen& p, const Item& it) {
    const int ridges = std::clamp(it.detail, 3, 6);
    for (int i = 0; i < ridges; ++i) {
        const double x = -0.4 + 0.8 * (i + 0.5) / ridges;
        // The ridges are wider than their spacing so that neighbours overlap: with four, the
        // centres are 0.2 apart and each reaches 0.21 to either side.
        p.ellipse(x, -0.35, 0.8 / ridges * 0.75 + 0.06, 0.34);
        p.paint(it.main);
    }
    p.rect(-0.04, -0.8, 0.08, 0.14);
    p.paint({0.35, 0.5, 0.2});
    if (it.style & 1) {   // a carved face
        p.polygon({{-0.22, -0.45}, {-0.1, -0.45}, {-0.16, -0.56}});
        p.polygon({{0.1, -0.45}, {0.22, -0.45}, {0.16, -0.56}});
        p.polygon({{-0.22, -0.28}, {0.22, -0.28}, {0.12, -0.18}, {-0.12, -0.18}});
        p.flat({0.35, 0.15, 0.05});
    }
}

void drawLantern(const Pen& p, const Item& it) {
    p.segment(0, -1.0, 0, -0.85);
    p.stroke(kInk, 0.03);
    p.ellipse(0, -0.55, 0.35, 0.3);
    p.paint(it.main);
    for (int i = 0; i < it.detail; ++i) {
        const double x = -0.24 + 0.48 * (i + 0.5) / it.detail;
        // The ribs get shorter towards the sides to follow the round body. Since x stays within
        // 0.24, the value under the root cannot become negative. Two ribs stand at -0.12 and 0.12,
        // each about 0.26 high above and below the middle.
        p.ellipse(x, -0.55, 0.03, 0.28 * std::sqrt(1 - (x / 0.36) * (x / 0.36)));
        p.flat(shade(it.main, 0.65));
    }
    p.rect(-0.14, -0.88, 0.28, 0.06);
    p.rect(-0.14, -0.28, 0.28, 0.06);
    p.paint(kLit);
    p.polygon({{-0.05, -0.22}, {0.05, -0.22}, {0.09, 0}, {-0.09, 0}});
    p.paint(it.second);
}

// Three balls are painted from the bottom up, each over the one below, and the scarf then covers
// the seam under the head.
void drawSnowman(const Pen& p, const Item& it) {
    p.circle(0, -0.25, 0.26);
    p.paint(kSnow);
    p.circle(0, -0.64, 0.19);
    p.paint(kSnow);
    p.circle(0, -0.93, 0.14);
    p.paint(kSnow);
    for (int i = 0; i < it.detail; ++i) {
        // Buttons are counted from the top: three of them lie at -0.74, -0.63 and -0.52.
        p.circle(0, -0.74 + i * 0.11, 0.035);
        p.flat(kInk);
    }
    for (int side : {-1, 1}) p.segment(side * 0.17, -0.68, side * 0.42, -0.84);
    p.stroke(kBark, 0.035);
    p.rounded(-0.17, -0.84, 0.34, 0.07, 0.03);
    p.paint(it.main);
    p.eye(-0.05, -0.96, 0.025);
    p.eye(0.05, -0.96, 0.025);
    p.polygon({{0.02, -0.92}, {0.22, -0.9}, {0.02, -0.88}});
    p.paint(kOrange);
    if (it.style & 1) {   // a top hat
        p.rect(-0.11, -1.26, 0.22, 0.2);
        p.ellipse(0, -1.06, 0.19, 0.035);
        p.paint(it.second);
    }
}

void drawPresent(const Pen& p, const Item& it) {
    p.rect(-0.45, -0.7, 0.9, 0.7);
    p.paint(it.main);
    if (it.style & 1)
        for (int i = 0; i < 3; ++i) {
            p.circle(-0.28 + i * 0.28, -0.2 - (i % 2) * 0.3, 0.08);
            p.flat(mixed(it.main, kWhite, 0.6));
        }
    p.rect(-0.08, -0.7, 0.16, 0.7);
    p.flat(it.second);
    // The lid covers the upper end of the ribbon on the box, so the ribbon is drawn again on the
    // lid.
    p.rect(-0.5, -0.86, 1.0, 0.18);
    p.paint(it.main);
    p.rect(-0.08, -0.86, 0.16, 0.18);
    p.flat(it.second);
    p.ellipse(-0.14, -0.94, 0.14, 0.08);
    p.ellipse(0.14, -0.94, 0.14, 0.08);
    p.paint(it.second);
}

void drawFence(const Pen& p, const Item& it) {
    const int pickets = std::clamp(it.detail, 3, 8);
    p.rect(-1.0, -0.7, 2.0, 0.1);
    p.rect(-1.0, -0.35, 2.0, 0.1);
    p.paint(it.main);
    for (int i = 0; i < pickets; ++i) {
        // Pickets stand in the middle of equal shares of a fence two units wide: four of them
        // stand at -0.75, -0.25, 0.25 and 0.75. The rails are painted first and lie behind them.
        const double x = -1.0 + 2.0 * (i + 0.5) / pickets;
        p.polygon({{x - 0.07, 0}, {x - 0.07, -0.85}, {x, -0.98}, {x + 0.07, -0.85}, {x + 0.07, 0}});
        p.paint(it.main);
    }
}

void drawLamp(const Pen& p, const Item& it) {
    p.rect(-0.03, -0.85, 0.06, 0.85);
    p.paint(it.main);
    p.polygon({{-0.12, -0.85}, {0.12, -0.85}, {0.08, -1.0}, {-0.08, -1.0}});
    // The lowest style bit only changes the glass, from grey to a lit yellow.
    p.paint(it.style & 1 ? kLit : Rgb{0.75, 0.8, 0.85});
    p.rect(-0.08, -0.04, 0.16, 0.04);
    p.paint(it.main);
}

void drawBench(const Pen& p, const Item& it) {
    for (double x : {-0.5, 0.4}) {
        p.rect(x, -0.35, 0.08, 0.35);
        p.paint(kInk);
    }
    p.rect(-0.6, -0.4, 1.2, 0.08);
    p.paint(it.main);
    const int slats = std::clamp(it.detail, 1, 3);
    for (int i = 0; i < slats; ++i) {
        // Slats are added upwards from the seat, so a lower detail takes away the top one first.
        p.rect(-0.6, -0.56 - i * 0.14, 1.2, 0.08);
        p.paint(it.main);
    }
}

void drawRock(const Pen& p, const Item& it) {
    Rng rng = Rng::from("rock", it.seed);
    // Entries in braces are evaluated from left to right, so the two random draws have a fixed
    // order and a seed gives the same outline each time.
    p.polygon({{-0.6, 0}, {-0.5, -0.5 * rng.range(0.8, 1.1)}, {-0.1, -0.9}, {0.35, -0.75 * rng.range(0.8, 1.1)},
               {0.6, -0.2}, {0.55, 0}});
    p.paint(it.main);
    if (p.season == 4) {
        p.ellipse(-0.05, -0.78, 0.3, 0.1);
        p.paint(kSnow);
    }
}

void drawLeaf(const Pen& p, const Item& it) {
    // Two curves, mirror images of each other, meet at the top and bottom tips. The origin is the
    // middle of the leaf.
    cairo_move_to(p.cr, 0, -0.5);
    cairo_curve_to(p.cr, 0.45, -0.2, 0.3, 0.3, 0, 0.5);
    cairo_curve_to(p.cr, -0.3, 0.3, -0.45, -0.2, 0, -0.5);
    p.paint(it.main);
}

void drawSnowflake(const Pen& p, const Item&) {
    // Three lines through the centre, 60 degrees apart, make six arms. Colours, style and detail
    // have no effect on a snowflake.
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        p.segment(-std::cos(a) * 0.5, -std::sin(a) * 0.5, std::cos(a) * 0.5, std::sin(a) * 0.5);
    }
    p.stroke(kWhite, 0.1);
}

void drawBeachBall(const Pen& p, const Item& it) {
    p.circle(0, -0.5, 0.5);
    p.paint(kWhite);
    const int bands = std::clamp(it.detail, 2, 4);
    for (int i = 0; i < bands; ++i) {
        // Each coloured wedge fills half of its share and leaves the white ball showing in the
        // other half. Three bands cover 0 to 60, 120 to 180 and 240 to 300 degrees.
        const double a = 2 * kPi * i / bands;
        cairo_move_to(p.cr, 0, -0.5);
        cairo_arc(p.cr, 0, -0.5, 0.5, a, a + kPi / bands);
        cairo_close_path(p.cr);
        p.paint(i % 2 ? it.second : it.main);
    }
}

using Drawer = void (*)(const Pen&, const Item&);

// Ties a drawing function to the space it takes up. The extent must cover what the function draws,
// or drawScene could skip an item that reaches into the wanted region. One half width serves both
// sides, so mirroring an item does not change its box.
struct KindInfo {
    Drawer draw;
    double halfWidth, top, bottom;   // extent in units of the item's size around its anchor
};

// Rows are found by the number of the kind, so they must stand in the order of the Kind enum. A
// new kind needs its row at the same place; a row left out at the end would hold a null function.
// Kind::Count itself is not a valid argument.
const KindInfo& infoOf(Kind kind) {
    static const std::array<KindInfo, static_cast<size_t>(Kind::Count)> table{{
        {drawHouse, 0.56, -1.0, 0.02},     {drawTree, 0.5, -1.08, 0.02},     {drawPine, 0.4, -1.08, 0.02},
        {drawBush, 0.9, -1.0, 0.02},       {drawFlower, 0.36, -0.98, 0.04},  {drawMushroom, 0.52, -0.85, 0.02},
        {drawBird, 0.82, -0.66, 0.24},     {drawButterfly, 0.58, -0.46, 0.38}, {drawCat, 0.76, -1.03, 0.02},
        {drawRabbit, 0.76, -1.2, 0.02},    {drawDuck, 0.82, -0.84, 0.1},     {drawFish, 0.78, -0.34, 0.34},
        {drawPerson, 0.44, -1.28, 0.02},   {drawCar, 0.72, -0.58, 0.02},     {drawBike, 0.64, -0.76, 0.02},
        {drawBoat, 0.58, -1.02, 0.02},     {drawSled, 0.7, -0.66, 0.02},     {drawSun, 0.52, -0.52, 0.52},
        {drawCloud, 0.8, -0.5, 0.18},      {drawKite, 0.38, -0.52, 1.1},     {drawBalloons, 0.66, -0.82, 0.52},
        {drawUmbrella, 0.58, -1.18, 0.1},  {drawPumpkin, 0.5, -0.82, 0.02},  {drawLantern, 0.38, -1.02, 0.02},
        {drawSnowman, 0.45, -1.3, 0.02},   {drawPresent, 0.52, -1.04, 0.02}, {drawFence, 1.02, -1.0, 0.02},
        {drawLamp, 0.14, -1.02, 0.02},     {drawBench, 0.62, -0.88, 0.02},   {drawRock, 0.62, -0.92, 0.02},
        {drawLeaf, 0.3, -0.52, 0.52},      {drawSnowflake, 0.52, -0.52, 0.52}, {drawBeachBall, 0.52, -1.02, 0.02},
    }};
    return table[static_cast<size_t>(kind)];
}

void drawItem(cairo_t* cr, const Item& it, int season) {
    if (it.hidden) return;
    cairo_save(cr);
    cairo_translate(cr, it.x, it.y);
    // A negative horizontal scale mirrors the item around its anchor. The size must not be zero,
    // since Cairo rejects such a scale and the next line divides by it.
    cairo_scale(cr, it.flipped ? -it.size : it.size, it.size);
    // Dividing by the size cancels the scaling, so outlines are 1.5 pixels wide on every item: at
    // size 60 the unit width is 0.025.
    const Pen pen{cr, 1.5 / it.size, season};
    infoOf(it.kind).draw(pen, it);
    cairo_restore(cr);
    // Restoring the state does not remove the current path, so it is cleared here to keep it out
    // of the next drawing.
    cairo_new_path(cr);
}

void drawHill(cairo_t* cr, const Hill& hill) {
    // The outline starts and ends two pixels beyond the picture, so the hill's side edges stay out
    // of sight.
    cairo_move_to(cr, -2, kPictureHeight);
    for (int x = -2; x <= kPictureWidth + 2; x += 8) {
        const double t = x / static_cast<double>(kPictureWidth);
        // The two wave weights add up to 1, so the ridge stays within one amplitude above or below
        // baseY. A positive sum raises it, as y grows downwards.
        const double y = hill.baseY - hill.amplitude * (0.6 * std::sin(t * hill.waves * kPi + hill.phase) +
                                                        0.4 * std::sin(t * hill.waves * 2.3 * kPi + hill.phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kPictureWidth + 2, kPictureHeight);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, hill.colour.r, hill.colour.g, hill.colour.b);
    cairo_fill(cr);
}

void fillGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, y0, kPictureWidth, y1 - y0);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so only the reference made
    // here is given up.
    cairo_pattern_destroy(gradient);
}

void drawWater(cairo_t* cr, const Backdrop& b) {
    fillGradient(cr, b.waterTop, b.waterBottom, mixed(b.waterColour, kWhite, 0.2), b.waterColour);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 2);
    // The seed comes from the backdrop alone, so the waves are the same each time this backdrop is
    // drawn, whatever the items are.
    Rng rng = Rng::from("waves", static_cast<int>(b.waterTop), static_cast<int>(b.horizon));
    // Water from 300 to 340 gets waves at 310 and 324; 338 is too close to the lower edge.
    for (double y = b.waterTop + 10; y < b.waterBottom - 4; y += 14) {
        // A wave starts at least 60 pixels before the right edge and is at most 50 long, so it
        // ends inside the picture.
        const double x = rng.range(0, kPictureWidth - 60), length = rng.range(20, 50);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + length / 3, y - 3, x + 2 * length / 3, y + 3, x + length, y);
        cairo_stroke(cr);
    }
    if (b.sand) fillGradient(cr, b.waterBottom, kPictureHeight, {0.97, 0.88, 0.65}, {0.93, 0.8, 0.55});
}

// Goes down the left side, across the bottom and back up the right side. The path widens from 12
// pixels at the horizon to 180 at the bottom, which gives it depth.
void drawPath(cairo_t* cr, const Backdrop& b) {
    cairo_move_to(cr, b.pathX - 6, b.horizon);
    cairo_curve_to(cr, b.pathX + b.pathBend, b.horizon + 100, b.pathX - b.pathBend - 60, 380, b.pathX - 90, kPictureHeight);
    cairo_line_to(cr, b.pathX + 90, kPictureHeight);
    cairo_curve_to(cr, b.pathX - b.pathBend + 60, 380, b.pathX + b.pathBend + 10, b.horizon + 100, b.pathX + 6, b.horizon);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, b.pathColour.r, b.pathColour.g, b.pathColour.b);
    cairo_fill(cr);
}

}  // namespace

Box unite(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box expand(const Box& box, double margin) { return {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin}; }

// Boxes that only touch do not count: one ending at x = 10 and one starting there are apart.
bool intersects(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The box ignores the hidden and flipped flags. The margin of 2 pixels covers the outline, which
// reaches up to 1.5 pixels beyond a silhouette. A bench of size 100 at (200, 300) gives x from 136
// to 264 and y from 210 to 304.
Box itemBounds(const Item& item) {
    const KindInfo& info = infoOf(item.kind);
    const double line = 2.0;
    return {item.x - info.halfWidth * item.size - line, item.y + info.top * item.size - line,
            item.x + info.halfWidth * item.size + line, item.y + info.bottom * item.size + line};
}

// Within a layer, items lower in the picture come later and cover those behind them. The stable
// sort keeps the given order where layer and y are equal, so overlaps do not flip between runs.
void sortForDrawing(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.y < b.y;
    });
}

// A null region draws every item that is not hidden. With a region, only items near it are drawn,
// but the backdrop is always drawn whole; no clipping is set here.
void drawScene(cairo_t* cr, const Scene& scene, const Box* only) {
    const Backdrop& b = scene.backdrop;
    cairo_set_tolerance(cr, 0.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The gradient runs 40 pixels past the horizon, where the ground covers it later, so the sky
    // has not quite reached its bottom colour at the horizon.
    fillGradient(cr, 0, b.horizon + 40, b.skyTop, b.skyBottom);
    auto draw = [&](const Item& it) {
        // Leaving an item out does not change how the others look, because no random state is
        // shared between them.
        if (!only || intersects(expand(itemBounds(it), 4), *only)) drawItem(cr, it, b.season);
    };
    auto item = scene.items.begin();
    // Stops at the first item of another layer, so items behind the hills must be at the front of
    // the list.
    for (; item != scene.items.end() && item->layer == Layer::BehindHills; ++item) draw(*item);
    for (const Hill& hill : b.hills) drawHill(cr, hill);
    // Painted after the hills, so everything of them below the horizon is covered.
    fillGradient(cr, b.horizon, kPictureHeight, b.groundFar, b.groundNear);
    if (b.water) drawWater(cr, b);
    if (b.path) drawPath(cr, b);
    // Carries on where the first loop stopped, so no item is visited twice.
    for (; item != scene.items.end(); ++item) draw(*item);
}

}  // namespace assetgen
