// Landscape pieces for backgrounds and season cards (see Scenery.h).
#include "tools/assetgen/ui/Scenery.h"

#include <cmath>
#include <random>

namespace assetgen::ui::scenery {

// Draws landscape pieces with cairo, each from a few proportions of the size it is given, so that
// a piece scales as a whole. A piece builds a path, colours it and leaves the next shape to start
// afresh, and later shapes paint over earlier ones, which makes the order of drawing matter. Y
// grows downwards, so heights are subtracted from the ground line. The trees share one tapered
// trunk, and the scattered shapes and blossom dots come from seeded generators.
void sky(cairo_t* cr, double x, double y, double w, double h, const Color& top, const Color& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, top, bottom, y, y + h);
}

// The crest is the sum of two sine waves whose weights, 0.6 and 0.4, add up to 1, so it stays
// within `amplitude` of `crestY`. `phase` shifts both waves by different amounts, which changes
// the outline and doesn't just slide it. `w` must not be zero, as it divides.
void hills(cairo_t* cr, double x, double w, double bottom, double crestY, double amplitude, double phase,
           const Color& top, const Color& lower) {
    cairo_move_to(cr, x, bottom);
    // Sampling runs up to one step past the right edge, because a width that is no multiple of 4
    // would otherwise end short. With w = 10 the samples fall at 0, 4, 8 and 12.
    for (double px = x; px <= x + w + 4; px += 4) {
        const double t = (px - x) / w;
        const double y = crestY + amplitude * (0.6 * std::sin(t * 5.1 + phase) + 0.4 * std::sin(t * 11.3 + phase * 2.3));
        cairo_line_to(cr, px, y);
    }
    cairo_line_to(cr, x + w + 4, bottom);
    cairo_close_path(cr);
    // The gradient starts at the highest point the crest can reach, so bands with the same crest
    // settings shade alike whatever their phase.
    fillVertical(cr, top, lower, crestY - amplitude, bottom);
}

// Each puff is an x offset, a y offset and a radius, all as fractions of the width. At width 100
// the second puff sits 8 left of and 12 above the centre with radius 26.
void cloud(cairo_t* cr, double cx, double cy, double width, double alpha) {
    const double puffs[][3] = {{-0.3, 0.05, 0.2}, {-0.08, -0.12, 0.26}, {0.18, -0.05, 0.22}, {0.34, 0.08, 0.15}};
    for (const auto& p : puffs) {
        // Without a new sub-path, cairo would join each circle to the end of the one before with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * width, cy + p[1] * width, p[2] * width, 0, 2 * M_PI);
    }
    roundedRect(cr, cx - 0.42 * width, cy, 0.84 * width, 0.2 * width, 0.1 * width);
    fillVertical(cr, rgb(255, 255, 255, alpha), rgb(220, 236, 248, alpha), cy - 0.35 * width, cy + 0.2 * width);
}

void sun(cairo_t* cr, double cx, double cy, double radius) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, radius * 0.5, cx, cy, radius * 2.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius * 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the one obtained
    // at creation.
    cairo_pattern_destroy(glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    fillVertical(cr, rgb(255, 250, 170), rgb(255, 190, 50), cy - radius, cy + radius);
}

namespace {
// The trunk narrows from the full width at the ground to 60% at the top: a width of 10 ends at 6.
void trunk(cairo_t* cr, double x, double groundY, double width, double height) {
    cairo_move_to(cr, x - width / 2, groundY);
    cairo_line_to(cr, x - width * 0.3, groundY - height);
    cairo_line_to(cr, x + width * 0.3, groundY - height);
    cairo_line_to(cr, x + width / 2, groundY);
    cairo_close_path(cr);
    fillVertical(cr, rgb(140, 90, 50), rgb(100, 60, 30), groundY - height, groundY);
}
}  // namespace

// The trunk reaches 0.6 of the size and the crown begins at 0.35, so the crown must be drawn
// second to hide the trunk's top. The highest blob ends at 0.95 + 0.24 = 1.19 sizes above the
// ground, just under the gradient's start at 1.2.
void blossomTree(cairo_t* cr, double x, double groundY, double size, const Color& crown) {
    trunk(cr, x, groundY, size * 0.16, size * 0.6);
    const double blobs[][3] = {{0, -0.75, 0.32}, {-0.28, -0.6, 0.25}, {0.28, -0.62, 0.26}, {-0.12, -0.95, 0.24},
                               {0.16, -0.92, 0.22}};
    for (const auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + b[0] * size, groundY + b[1] * size, b[2] * size, 0, 2 * M_PI);
    }
    fillVertical(cr, crown.lighter(0.3), crown.darker(0.12), groundY - size * 1.2, groundY - size * 0.35);
    // Highlights that read as blossoms or fruit.
    std::mt19937 rng(static_cast<unsigned>(x * 7 + size));
    // The seed comes from the tree's x and size, so moving or resizing a tree can also rearrange
    // its dots.
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 9; ++i) {
        cairo_new_sub_path(cr);
        // For size 100 the dot centres lie up to 38 to either side and between 50 and 100 above
        // the ground, which is within the crown's area.
        cairo_arc(cr, x + u(rng) * size * 0.38, groundY - size * 0.75 + u(rng) * size * 0.25, size * 0.045, 0, 2 * M_PI);
    }
    setColor(cr, crown.lighter(0.6));
    cairo_fill(cr);
}

// Three triangles overlap from the bottom up, each narrower than the last. At height 100 they span
// 15 to 60, 40 to 85 and 65 to 110 above the ground, so the tip stands a tenth higher than
// `height`.
void pineTree(cairo_t* cr, double x, double groundY, double height, bool snowy) {
    trunk(cr, x, groundY, height * 0.1, height * 0.2);
    for (int layer = 0; layer < 3; ++layer) {
        const double base = groundY - height * (0.15 + 0.25 * layer), top = base - height * 0.45;
        const double half = height * (0.34 - 0.08 * layer);
        cairo_move_to(cr, x - half, base);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x + half, base);
        cairo_close_path(cr);
        fillVertical(cr, rgb(60, 150, 80), rgb(25, 95, 55), top, base);
        if (snowy) {
            // At 45% of the way down, a layer is 45% of its base width, so the snow's corners lie
            // exactly on the slopes. The curve between them gives the snow a wavy lower edge.
            cairo_move_to(cr, x - half * 0.45, top + (base - top) * 0.45);
            cairo_line_to(cr, x, top);
            cairo_line_to(cr, x + half * 0.45, top + (base - top) * 0.45);
            cairo_curve_to(cr, x + half * 0.2, top + (base - top) * 0.55, x - half * 0.2, top + (base - top) * 0.4,
                           x - half * 0.45, top + (base - top) * 0.45);
            setColor(cr, rgb(250, 252, 255));
            cairo_fill(cr);
        }
    }
}

void palmTree(cairo_t* cr, double x, double groundY, double height) {
    cairo_move_to(cr, x - height * 0.05, groundY);
    cairo_curve_to(cr, x, groundY - height * 0.5, x + height * 0.1, groundY - height * 0.8, x + height * 0.18,
                   groundY - height);
    cairo_line_to(cr, x + height * 0.24, groundY - height);
    cairo_curve_to(cr, x + height * 0.14, groundY - height * 0.8, x + height * 0.06, groundY - height * 0.5,
                   x + height * 0.06, groundY);
    cairo_close_path(cr);
    setColor(cr, rgb(150, 100, 55));
    cairo_fill(cr);
    // The crown sits midway between the trunk's top corners at 0.18 and 0.24 of the height, so it
    // must move with them.
    const double tx = x + height * 0.21, ty = groundY - height;
    for (int i = 0; i < 6; ++i) {
        // Six fronds fan over the upper half circle in steps of 36 degrees. The added 0.12 of the
        // height lowers every end, so the outermost two hang below the crown while the middle ones
        // still rise.
        const double a = M_PI + i * M_PI / 5;
        const double ex = tx + height * 0.45 * std::cos(a), ey = ty + height * 0.3 * std::sin(a) + height * 0.12;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + (ex - tx) * 0.5, ty - height * 0.12, ex, ey - height * 0.05, ex, ey);
        // The second curve returns to the crown, which closes the frond, and one fill after the
        // loop colours all six.
        cairo_curve_to(cr, ex - (ex - tx) * 0.2, ey - height * 0.02, tx + (ex - tx) * 0.4, ty - height * 0.02, tx, ty);
    }
    setColor(cr, rgb(50, 160, 70));
    cairo_fill(cr);
}

// At size 100 the body's centre is 30 above the ground and the head's is 76.8. The head sinks
// slightly into the body because only 0.8 of its radius is added. The hat reaches about 112, so
// leave room above `size`.
void snowman(cairo_t* cr, double x, double groundY, double size) {
    const double r1 = size * 0.3, r2 = size * 0.21;
    cairo_arc(cr, x, groundY - r1, r1, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, groundY - 2 * r1 - r2 * 0.8, r2, 0, 2 * M_PI);
    // The fill is asked to keep the path because the stroke below outlines the same two circles.
    fillVertical(cr, rgb(255, 255, 255), rgb(200, 220, 240), groundY - size, groundY, true);
    setColor(cr, rgb(150, 170, 200));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // This repeats the head's centre from the arc above; nose, eyes and hat hang on it, so both
    // must change together.
    const double hy = groundY - 2 * r1 - r2 * 0.8;
    cairo_move_to(cr, x, hy + r2 * 0.1);
    cairo_line_to(cr, x + r2 * 0.8, hy + r2 * 0.25);
    cairo_line_to(cr, x, hy + r2 * 0.35);
    setColor(cr, rgb(255, 130, 30));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_arc(cr, x + side * r2 * 0.35, hy - r2 * 0.25, r2 * 0.1, 0, 2 * M_PI);
        setColor(cr, rgb(40, 40, 50));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - r2 * 0.9, hy - r2 * 0.95, r2 * 1.8, r2 * 0.3);
    cairo_rectangle(cr, x - r2 * 0.55, hy - r2 * 1.7, r2 * 1.1, r2 * 0.8);
    setColor(cr, palette::coral);
    cairo_fill(cr);
}

// `size` is the width of the walls. At 100 the walls are 70 high, the roof peaks at 120, and the
// eaves stick out 12 on each side.
void house(cairo_t* cr, double x, double groundY, double size, const Color& wall, const Color& roof) {
    const double w = size, h = size * 0.7;
    cairo_rectangle(cr, x - w / 2, groundY - h, w, h);
    fillVertical(cr, wall.lighter(0.15), wall.darker(0.1), groundY - h, groundY);
    cairo_move_to(cr, x - w * 0.62, groundY - h);
    cairo_line_to(cr, x, groundY - h - size * 0.5);
    cairo_line_to(cr, x + w * 0.62, groundY - h);
    cairo_close_path(cr);
    fillVertical(cr, roof.lighter(0.2), roof.darker(0.15), groundY - h - size * 0.5, groundY - h);
    cairo_rectangle(cr, x - w * 0.12, groundY - h * 0.55, w * 0.24, h * 0.55);
    setColor(cr, rgb(120, 70, 40));
    cairo_fill(cr);
    // The windows cover 0.22 to 0.42 of the width from the middle, clear of the door's edge at
    // 0.12 and the wall's at 0.5.
    for (int side : {-1, 1}) cairo_rectangle(cr, x + side * w * 0.32 - w * 0.1, groundY - h * 0.75, w * 0.2, w * 0.18);
    setColor(cr, rgb(255, 240, 160));
    cairo_fill(cr);
}

void scatter(cairo_t* cr, double x, double y, double w, double h, int count, Flake kind, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < count; ++i) {
        // The draws happen in this order, and a leaf takes one more for its colour. Adding or
        // dropping a draw rearranges every later shape for the same seed. Only the centres are
        // kept inside the rectangle, so shapes may stick out.
        const double px = x + u(rng) * w, py = y + u(rng) * h, s = 2.2 + u(rng) * 2.5, a = u(rng) * M_PI;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        switch (kind) {
        case Flake::petal:
            // A unit circle scaled unevenly becomes an ellipse. Its path keeps the scale and
            // rotation after the restore, since paths are not part of cairo's saved state; the
            // colour is, so it is set afterwards.
            cairo_scale(cr, s * 1.2, s * 0.7);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, rgb(255, 190, 215, 0.9));
            cairo_fill(cr);
            break;
        case Flake::leaf:
            cairo_move_to(cr, -s, 0);
            cairo_curve_to(cr, -s * 0.3, -s, s * 0.6, -s * 0.6, s * 1.2, 0);
            cairo_curve_to(cr, s * 0.6, s * 0.6, -s * 0.3, s, -s, 0);
            cairo_restore(cr);
            setColor(cr, u(rng) < 0.5 ? rgb(240, 120, 30, 0.95) : rgb(220, 60, 30, 0.95));
            cairo_fill(cr);
            break;
        case Flake::snow:
            cairo_arc(cr, 0, 0, s * 0.55, 0, 2 * M_PI);
            cairo_restore(cr);
            setColor(cr, rgb(255, 255, 255, 0.9));
            cairo_fill(cr);
            break;
        }
    }
}

void sea(cairo_t* cr, double x, double w, double top, double bottom) {
    cairo_rectangle(cr, x, top, w, bottom - top);
    fillVertical(cr, rgb(60, 190, 230), rgb(20, 110, 190), top, bottom);
    setColor(cr, rgb(255, 255, 255, 0.55));
    cairo_set_line_width(cr, 1.2);
    for (double yy = top + 4; yy < bottom; yy += 6) {
        // Each row starts at an offset taken from its y, so the waves don't line up in columns. At
        // y = 10 the offset is 37 modulo 20, which is 17.
        for (double xx = x + std::fmod(yy * 3.7, 20); xx < x + w; xx += 22) {
            cairo_move_to(cr, xx, yy);
            cairo_curve_to(cr, xx + 2, yy - 1.5, xx + 4, yy - 1.5, xx + 6, yy);
        }
    }
    // All the crests are collected in one path and stroked once.
    cairo_stroke(cr);
}

}  // namespace assetgen::ui::scenery
