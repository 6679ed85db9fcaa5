// Drawing helpers for the interface pictures: a cairo canvas measured in
// points (two pixels per point), the game's palette, rounded shapes, soft
// shadows, outlined text in the canvas's face (the CJK one unless a language
// sets another) and the recurring ornaments (stars, coins, glossy buttons).
// Every picture of the interface is drawn with these, so the whole set shares
// one look. A canvas keeps every text that does not fit: drawn past the
// picture's edges, past the room its caller gives it, or squeezed.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/PixelDensity.h"

namespace assetgen::ui {

// Pictures are drawn at the engine's pixel density, in whole pixels.
constexpr int kPixelsPerPoint = static_cast<int>(engine::kPixelsPerPoint);

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color mixed(const Color& other, double t) const;
    Color lighter(double t) const;  // towards white
    Color darker(double t) const;   // towards black
};

constexpr Color rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// One palette for every screen.
namespace palette {
constexpr Color sky = rgb(42, 184, 210);
constexpr Color deepSky = rgb(20, 112, 150);
constexpr Color gold = rgb(255, 200, 60);
constexpr Color orange = rgb(255, 138, 42);
constexpr Color coral = rgb(242, 89, 75);
constexpr Color leaf = rgb(108, 194, 74);
constexpr Color grass = rgb(60, 150, 60);
constexpr Color cream = rgb(255, 246, 224);
constexpr Color outline = rgb(107, 58, 30);
constexpr Color berry = rgb(129, 14, 12);
constexpr Color playerRed = rgb(232, 68, 58);
constexpr Color playerBlue = rgb(47, 127, 224);
constexpr Color white = rgb(255, 255, 255);
constexpr Color ink = rgb(60, 36, 20);
}  // namespace palette

// A transparent picture of whole points; drawing units are points.
class Canvas {
public:
    Canvas(int widthPoints, int heightPoints);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool savePng(const std::filesystem::path& file, std::string& error) const;

    // The face text is painted in.
    const std::string& fontFamily() const { return fontFamily_; }
    void setFontFamily(std::string family) { fontFamily_ = std::move(family); }
    // Every text painted so far that does not fit, as "\"text\": why".
    const std::vector<std::string>& fitProblems() const { return fitProblems_; }
    void reportFitProblem(std::string problem) { fitProblems_.push_back(std::move(problem)); }
    // The size of every text painted, in order.
    const std::vector<double>& textSizes() const { return textSizes_; }
    void noteTextSize(double size) { textSizes_.push_back(size); }
    // The canvas `cr` draws on.
    static Canvas* of(cairo_t* cr);

private:
    int width_, height_;
    std::string fontFamily_;
    std::vector<std::string> fitProblems_;
    std::vector<double> textSizes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using PathFunction = std::function<void(cairo_t*)>;

void setColor(cairo_t* cr, const Color& c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRatio = 0.45, int points = 5);
// Fills the current path with a vertical gradient from `top` to `bottom`, between y0 and y1.
void fillVertical(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1, bool preserve = false);

// Where a shadow reaching a picture's edge ends: cut off there, or faded out
// over its blur's reach toward that edge (so no hard edge shows).
enum class ShadowAtEdges { cutOff, fadeOut };

// A blurred copy of the shape under it, offset by (dx, dy), as if lit from above.
void softShadow(const Canvas& canvas, const PathFunction& path, double dx, double dy, double blurPoints,
                const Color& color, ShadowAtEdges atEdges = ShadowAtEdges::cutOff);

// How a headline is dressed: its shadow, a white halo and a dark outline.
struct HeadlineStyle {
    double shadowDy, shadowBlur, shadowAlpha;
    double haloWidth, outlineWidth;
};
// Paints the text path now on the canvas as a headline (shadow, halo, outline,
// then a vertical gradient from `top` to `bottom` between y0 and y1); clears the path.
void paintHeadline(Canvas& c, const HeadlineStyle& style, const Color& top, const Color& bottom, double y0,
                   double y1);

enum class Align { left, center, right };

struct TextStyle {
    double size = 16;
    Color fill = palette::white;
    Color stroke = palette::outline;
    double strokeWidth = 3;  // 0: no outline
    bool bold = true;
    Align align = Align::center;
    // The width the text may take around x (as `align` places it); 0: up to the picture's edges.
    double room = 0;
    // The height the text may take, centred on y; when a line is wider than its
    // room and the height holds more lines, the text wraps at spaces. 0: one line.
    double height = 0;
};

// Draws `text` with its centre line at y (vertical centre of the capitals and
// CJK glyphs), at its size: on one line when that fits the room, else broken at
// spaces onto as few lines as fit the room and the height, the block centred on
// y. What still does not fit (a word wider than the room, more lines than the
// height holds) is painted as well as it goes and kept as a fit problem.
void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold = true);
// The width the ink of `text` takes in `style`, outline included.
double inkWidth(cairo_t* cr, const std::string& text, const TextStyle& style);
// The room `style` must give `text` on one line, as it aligns it (its ink,
// outline included, from the point it is aligned to): for art that grows to its text.
double neededRoom(cairo_t* cr, const std::string& text, const TextStyle& style);

// A text broken into lines for a room.
struct TextLines {
    std::vector<std::string> lines;
    double width = 0;   // the room the widest line needs
    double height = 0;  // of the block: a line pitch per line
};
// `text` broken at spaces into as few lines as keep within `width` (one line
// when it fits or `width` is 0); a word wider than `width` stands on its own line.
TextLines wrapText(cairo_t* cr, const std::string& text, const TextStyle& style, double width);
// The distance between the centre lines of two wrapped lines.
double linePitch(const TextStyle& style);
// The height `lines` lines of `style` take: a box of it holds that many.
double heightOfLines(const TextStyle& style, int lines);

// An installed file's path, size and time: changes when a package puts another version
// there, without reading the file.
std::string installedFileStamp(const std::filesystem::path& file);
// The font files fontconfig picks for `families`, regular and bold, stamped as installed
// files: changes when another font, or another version of one, would paint the words.
std::string faceStamp(const std::vector<std::string>& families);
// Selects the canvas's face at `size` (points).
void selectFace(cairo_t* cr, double size, bool bold = true);
// Records a fit problem when the box (x0, y0)-(x1, y1), in the current user
// space, pokes out of the picture; `size` is the text's size.
void checkTextBox(cairo_t* cr, const std::string& text, double size, double x0, double y0, double x1, double y1);

// Ornaments.
void drawStar(const Canvas& canvas, double cx, double cy, double radius, bool lit);
void drawCoin(const Canvas& canvas, double cx, double cy, double radius, double squash = 1.0);
void drawGloss(cairo_t* cr, double x, double y, double w, double h, double radius);

struct ButtonLook {
    Color top, bottom;
    bool pressed = false;
};

namespace looks {
ButtonLook orange(bool pressed = false);
ButtonLook green(bool pressed = false);
ButtonLook blue(bool pressed = false);
ButtonLook red(bool pressed = false);
ButtonLook purple(bool pressed = false);
ButtonLook grey(bool pressed = false);
}  // namespace looks

// A rounded glossy button body filling the canvas (leaving room for its shadow).
void drawButtonBody(const Canvas& canvas, const ButtonLook& look, double radius);
// A round glossy button body filling the canvas.
void drawRoundBody(const Canvas& canvas, const ButtonLook& look);
// A framed cream panel with a coloured header strip when headerHeight > 0; its
// shadow fades out toward any picture edge the panel reaches.
void drawPanel(const Canvas& canvas, double x, double y, double w, double h, const Color& frame, double headerHeight);

}  // namespace assetgen::ui
