// The decoration frames sheet and the star burst (see Sheets.h). The sheet is
// packed in rows by height; its property list uses the common packer layout
// (format 2, frame rectangles in pixels of the sheet picture).
#include "tools/assetgen/ui/Sheets.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/ui/Painter.h"

namespace assetgen::ui {

namespace {
// Produces two picture and property list pairs: a sheet of small decorations and a star burst. For
// the sheet, a table of frames is packed into rows, each frame is painted at its place, and the
// same positions are written to the property list, so packing has to come first. Layout and
// painting work in points, and only the property list converts to pixels. Each job holds its
// output names, a recipe and a function that does the work when called, saves the picture first
// and stops if that fails.
struct Frame {
    std::string name;
    int width, height;  // points
    std::function<void(cairo_t*, double w, double h)> paint;
    int x = 0, y = 0;  // points within the sheet, set by the packer
};

// Puff centres are fractions of the frame's width and height, but the radii follow the width
// alone, so the circles stay round in a flat frame. In the 96 by 42 frame the second puff has a
// radius of about 26. What goes beyond the frame is cut off by the clip in framesSheetJob.
void cloud(cairo_t* cr, double w, double h) {
    const double puffs[][3] = {{0.22, 0.62, 0.22}, {0.42, 0.42, 0.3}, {0.66, 0.48, 0.26}, {0.82, 0.66, 0.17}};
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0] * w, p[1] * h, p[2] * w * 0.9, 0, 2 * M_PI);
    }
    roundedRect(cr, 0.1 * w, 0.55 * h, 0.8 * w, 0.38 * h, 0.19 * h);
    fillVertical(cr, rgb(255, 255, 255, 0.95), rgb(215, 235, 248, 0.95), 0, h);
}

// The tilted ellipse is a unit circle drawn through a rotation and an uneven scale. Restoring
// before the fill leaves the shape tilted but lets the gradient run straight down the frame.
void petal(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, w * 0.45, h * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, rgb(255, 220, 235), rgb(245, 140, 180), 0, h);
}

void leaf(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.1, h * 0.9);
    cairo_curve_to(cr, w * 0.1, h * 0.2, w * 0.6, h * 0.0, w * 0.95, h * 0.05);
    cairo_curve_to(cr, w * 0.9, h * 0.5, w * 0.6, h * 0.95, w * 0.1, h * 0.9);
    // The path is kept after the fill so that the stroke can outline the leaf; the midrib is then
    // a path of its own.
    fillVertical(cr, rgb(255, 170, 40), rgb(210, 70, 20), 0, h, true);
    setColor(cr, rgb(140, 50, 10));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.12, h * 0.88);
    cairo_line_to(cr, w * 0.8, h * 0.15);
    cairo_stroke(cr);
}

// Six arms stand 60 degrees apart, each with a pair of twigs starting at 60% of its length. In an
// 18 point frame an arm is 8.1 long and its twigs leave 4.86 from the centre, each 2.43 long.
// Everything is gathered into one stroke, so the crossing lines at the centre don't build up
// opacity.
void snowflake(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.45;
    cairo_set_line_width(cr, 1.4);
    setColor(cr, rgb(255, 255, 255, 0.95));
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, ex, ey);
        for (int side : {-1, 1}) {
            const double bx = cx + r * 0.6 * std::cos(a), by = cy + r * 0.6 * std::sin(a);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + r * 0.3 * std::cos(a + side * 0.8), by + r * 0.3 * std::sin(a + side * 0.8));
        }
    }
    cairo_stroke(cr);
}

void flower(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.26;
    for (int i = 0; i < 5; ++i) {
        // Starting at minus a quarter turn points the first petal upwards. In a 26 point frame the
        // petals reach 6.76 + 5.75 = 12.51 from the centre, just inside the 13 available.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.85, 0, 2 * M_PI);
    }
    fillVertical(cr, rgb(255, 160, 200), rgb(240, 80, 130), 0, h);
    cairo_arc(cr, cx, cy, r * 0.6, 0, 2 * M_PI);
    setColor(cr, rgb(255, 215, 60));
    cairo_fill(cr);
}

void sparkle(cairo_t* cr, double w, double h) {
    starPath(cr, w / 2, h / 2, std::min(w, h) * 0.48, 0.22, 4);
    setColor(cr, rgb(255, 250, 200, 0.95));
    cairo_fill(cr);
}

// The two wing curves meet in the middle and stay an open line, so the bird is stroked and not
// filled.
void bird(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.05, h * 0.3);
    cairo_curve_to(cr, w * 0.25, h * 0.0, w * 0.4, h * 0.2, w * 0.5, h * 0.65);
    cairo_curve_to(cr, w * 0.6, h * 0.2, w * 0.75, h * 0.0, w * 0.95, h * 0.3);
    setColor(cr, rgb(60, 70, 90, 0.85));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Twelve rays stand 30 degrees apart and start at 1.2 radii, which leaves a ring of space around
// the disc. In the 64 point frame the radius is 19.2 and the tips reach 31.1, so a larger factor
// would soon run into the frame's edge at 32.
void sun(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.3;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 1.2 * std::cos(a - 0.12), cy + r * 1.2 * std::sin(a - 0.12));
        cairo_line_to(cr, cx + r * 1.62 * std::cos(a), cy + r * 1.62 * std::sin(a));
        cairo_line_to(cr, cx + r * 1.2 * std::cos(a + 0.12), cy + r * 1.2 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    setColor(cr, rgb(255, 210, 80, 0.9));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, rgb(255, 245, 150), rgb(255, 170, 40), cy - r, cy + r);
}

void butterfly(cairo_t* cr, double w, double h) {
    for (int side : {-1, 1}) {
        // Each wing gets its own save and restore, because the next wing's position is given in
        // frame coordinates, not in those of the scaled circle.
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * w * 0.22, h * 0.4);
        cairo_scale(cr, w * 0.22, h * 0.32);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * w * 0.16, h * 0.75);
        cairo_scale(cr, w * 0.14, h * 0.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    }
    fillVertical(cr, rgb(255, 200, 90), rgb(250, 110, 60), 0, h);
    // The body is 2.4 points wide whatever the frame's size, and is drawn last to cover the wings'
    // inner edges.
    roundedRect(cr, w / 2 - 1.2, h * 0.2, 2.4, h * 0.7, 1.2);
    setColor(cr, rgb(70, 40, 30));
    cairo_fill(cr);
}

// The names become the keys in the property list, and the sizes fix both the space on the sheet
// and the area handed to the painter. The order here matters only between frames of equal height.
std::vector<Frame> decorationFrames() {
    return {
        {"deco_cloud_big", 96, 42, cloud},   {"deco_cloud_small", 62, 28, cloud},
        {"deco_sun", 64, 64, sun},           {"deco_flower", 26, 26, flower},
        {"deco_butterfly", 24, 20, butterfly}, {"deco_bird", 24, 14, bird},
        {"deco_leaf", 18, 16, leaf},         {"deco_snowflake", 18, 18, snowflake},
        {"deco_petal", 16, 14, petal},       {"deco_sparkle", 18, 18, sparkle},
    };
}

// Shelf packing: tallest first, rows left to right; returns the sheet height in points.
int pack(std::vector<Frame>& frames, int sheetWidth) {
    // This reorders the caller's vector, and painting and property list then follow the new order.
    // The stable sort keeps frames of equal height, such as the snowflake and the sparkle, in
    // table order, so the layout doesn't depend on the sort's inner workings.
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.height > b.height; });
    // The gap surrounds the sheet as well as separating the frames, which keeps neighbouring
    // pictures apart when the texture is smoothed.
    constexpr int gap = 2;
    int x = gap, y = gap, rowHeight = 0;
    for (auto& f : frames) {
        // With a 256 point sheet the sun and both clouds bring x to 230; the flower would need
        // 258, so it opens a second row at y = 2 + 64 + 2 = 68. A frame is placed even if an empty
        // row can't hold it, so no width may exceed the sheet's minus two gaps.
        if (x + f.width + gap > sheetWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + gap;
        rowHeight = std::max(rowHeight, f.height);
    }
    // The last row is still open after the loop, so its height is added here. For the present
    // table that gives 68 + 26 + 2 = 96.
    return y + rowHeight + gap;
}

std::string braces(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

// Expects frames that have been packed already, since it reads their x and y. Names and the
// texture are written without XML escaping, so they must not contain characters such as & or <.
std::string sheetPlist(const std::vector<Frame>& frames, const std::string& texture, int widthPx, int heightPx) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& f : frames) {
        // Everything read from the sheet is in pixels. At a factor of 2, a 64 point frame at (2,
        // 2) would be written as {{4,4},{128,128}}.
        const int px = f.x * kPixelsPerPoint, py = f.y * kPixelsPerPoint;
        const int pw = f.width * kPixelsPerPoint, ph = f.height * kPixelsPerPoint;
        const std::string rect = "{" + braces(px, py) + "," + braces(pw, ph) + "}";
        // Frames are neither trimmed nor turned, hence the zero offset, the false rotation and a
        // source rectangle that equals the full size.
        out << "        <key>" << f.name << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>" << rect << "</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0}," << braces(pw, ph) << "}</string>\n"
            << "            <key>sourceSize</key>\n            <string>" << braces(pw, ph) << "</string>\n"
            << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << texture << "</string>\n"
        << "        <key>size</key>\n        <string>" << braces(widthPx, heightPx) << "</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << texture << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

// Sets `error` only on failure and leaves it alone otherwise.
bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    // The error code keeps this call from throwing and isn't examined: if the folder still doesn't
    // exist, opening the file fails and the check below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.good()) error = "cannot write " + file.string();
    return out.good();
}
}  // namespace

// The output names are repeated as literals inside the function, so a renamed file must be changed
// in both places. Both jobs start their recipe with the same digest, and the words after it tell
// them apart.
Job framesSheetJob() {
    Job job;
    job.outputs = {"uisheet.png", "uisheet.plist"};
    job.recipe = std::string(digests::kSheets) + " frames sheet";
    job.make = [](const std::filesystem::path& folder, std::string& error) {
        auto frames = decorationFrames();
        constexpr int sheetWidth = 256;
        int height = pack(frames, sheetWidth);
        // Rounds an odd height up to the next even one: 95 becomes 96, while 96 stays.
        height += height % 2;
        Canvas canvas(sheetWidth, height);
        for (const auto& f : frames) {
            cairo_save(canvas.cr());
            // The clip is set in sheet coordinates, before the origin moves to the frame's corner.
            // Painters can then draw from (0, 0) and can't spill into a neighbour. The restore
            // lifts both the clip and the shift before the next frame.
            cairo_rectangle(canvas.cr(), f.x, f.y, f.width, f.height);
            cairo_clip(canvas.cr());
            cairo_translate(canvas.cr(), f.x, f.y);
            f.paint(canvas.cr(), f.width, f.height);
            cairo_restore(canvas.cr());
        }
        if (!canvas.savePng(folder / "uisheet.png", error)) return false;
        const std::string plist =
            sheetPlist(frames, "uisheet.png", sheetWidth * kPixelsPerPoint, height * kPixelsPerPoint);
        return writeText(folder / "uisheet.plist", plist, error);
    };
    return job;
}

namespace {
// The values are strings so that they reach the file exactly as typed. An angle of 90 with a
// variance of 180 sends sparks in every direction, at speeds from 90 to 210. Sparks are emitted
// for 0.3 seconds and live up to 0.6 + 0.25, so the burst is over after about 1.15 seconds. The
// texture named at the end must match the picture saved by starParticlesJob.
std::string particlePlist() {
    // The common particle-designer keys; colours are 0..1, sizes in points, times in seconds.
    const std::vector<std::pair<std::string, std::string>> reals = {
        {"angle", "90"}, {"angleVariance", "180"}, {"duration", "0.3"},
        {"finishColorAlpha", "0"}, {"finishColorBlue", "0.05"}, {"finishColorGreen", "0.55"}, {"finishColorRed", "1"},
        {"finishColorVarianceAlpha", "0"}, {"finishColorVarianceBlue", "0"}, {"finishColorVarianceGreen", "0.1"},
        {"finishColorVarianceRed", "0"}, {"finishParticleSize", "3"}, {"finishParticleSizeVariance", "2"},
        {"gravityx", "0"}, {"gravityy", "-240"}, {"maxParticles", "50"}, {"maxRadius", "0"},
        {"maxRadiusVariance", "0"}, {"minRadius", "0"}, {"particleLifespan", "0.6"},
        {"particleLifespanVariance", "0.25"}, {"radialAccelVariance", "0"}, {"radialAcceleration", "-60"},
        {"rotatePerSecond", "0"}, {"rotatePerSecondVariance", "0"}, {"rotationEnd", "360"},
        {"rotationEndVariance", "90"}, {"rotationStart", "0"}, {"rotationStartVariance", "180"},
        {"sourcePositionVariancex", "6"}, {"sourcePositionVariancey", "6"}, {"sourcePositionx", "0"},
        {"sourcePositiony", "0"}, {"speed", "150"}, {"speedVariance", "60"}, {"startColorAlpha", "1"},
        {"startColorBlue", "0.2"}, {"startColorGreen", "0.85"}, {"startColorRed", "1"},
        {"startColorVarianceAlpha", "0"}, {"startColorVarianceBlue", "0.2"}, {"startColorVarianceGreen", "0.05"},
        {"startColorVarianceRed", "0"}, {"startParticleSize", "12"}, {"startParticleSizeVariance", "5"},
        {"tangentialAccelVariance", "30"}, {"tangentialAcceleration", "0"},
    };
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    // Every entry in the table is written as a real, so the keys that need an integer or a string
    // are added separately below.
    for (const auto& [key, value] : reals) out << "    <key>" << key << "</key>\n    <real>" << value << "</real>\n";
    // GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA: gold sparks that stay gold over the light result panel
    // (an additive glow washes out to white there).
    out << "    <key>blendFuncDestination</key>\n    <integer>771</integer>\n"
        << "    <key>blendFuncSource</key>\n    <integer>770</integer>\n"
        << "    <key>emitterType</key>\n    <integer>0</integer>\n"
        << "    <key>textureFileName</key>\n    <string>starparticle.png</string>\n"
        << "</dict>\n</plist>\n";
    return out.str();
}
}  // namespace

Job starParticlesJob() {
    Job job;
    job.outputs = {"star.plist", "starparticle.png"};
    job.recipe = std::string(digests::kSheets) + " star particles";
    job.make = [](const std::filesystem::path& folder, std::string& error) {
        Canvas canvas(16, 16);
        cairo_t* cr = canvas.cr();
        // The glow is centred in the 16 point canvas and fades out at radius 8, where it meets the
        // edges. The corners stay transparent, so no square shows around a spark.
        cairo_pattern_t* glow = cairo_pattern_create_radial(8, 8, 0, 8, 8, 8);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        // The opacity is still 0.6 at 35% of the radius, 2.8 points out, which keeps a bright core
        // before the long fade.
        cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        // The four-pointed star lies over the glow. Both are white so that the start and finish
        // colours in the property list decide the spark's tint.
        starPath(cr, 8, 8, 7.5, 0.3, 4);
        setColor(cr, rgb(255, 255, 255, 0.9));
        cairo_fill(cr);
        if (!canvas.savePng(folder / "starparticle.png", error)) return false;
        return writeText(folder / "star.plist", particlePlist(), error);
    };
    return job;
}

}  // namespace assetgen::ui
