// Drawing helpers shared by every interface picture (see Painter.h).
#include "tools/assetgen/ui/Painter.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace assetgen::ui {

namespace {
// Draws interface artwork with cairo: text, shadows, headlines, stars, coins, buttons and panels,
// laid out in points on a canvas that stores kPixelsPerPoint pixels per point. A canvas attaches
// its own address to its cairo context, so text helpers that receive just the context can look up
// the font family and report text that does not fit. Shapes are built in layers, where order
// matters: blurred shadow, gradient fill that keeps the path, outline, then highlight. Text is
// measured, broken into lines if needed, and drawn line by line; a fit problem is reported to the
// canvas but does not stop the drawing. The stamps at the end describe the font files that
// fontconfig picks, as plain strings.
constexpr char kDefaultFontFamily[] = "WenQuanYi Micro Hei";
// Cairo identifies user data by the address of its key, so the content is irrelevant, but
// attaching and looking up must both use this one object.
const cairo_user_data_key_t kCanvasKey{};

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate.
double mix(double a, double b, double t) { return a + (b - a) * t; }

// One horizontal and one vertical running-sum pass over an 8-bit alpha surface.
void boxBlur(cairo_surface_t* surface, int radius) {
    // Pixels are read and written directly below, so pending cairo drawing must land first, and
    // cairo must be told of the change afterwards.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Holds a copy of the row or column being blurred, so results written in place do not feed
    // into later sums. It is sized for the longer direction because both passes share it.
    std::vector<int> line(std::max(w, h));
    const int span = 2 * radius + 1;
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) line[j] = at(i, j);
            int sum = 0;
            // Positions outside the line repeat its end pixel, so a shape touching the border
            // keeps its strength there instead of thinning out. For 10, 20, 30 and radius 1 the
            // first sum is 10 + 10 + 20 = 40, which gives 13.
            for (int j = -radius; j <= radius; ++j) sum += line[std::clamp(j, 0, length - 1)];
            for (int j = 0; j < length; ++j) {
                at(i, j) = static_cast<unsigned char>(sum / span);
                // Slides the window by one pixel, so the cost per pixel does not grow with the
                // radius. In the same example 40 + 30 - 10 = 60 gives 20 for the second pixel.
                sum += line[std::min(j + radius + 1, length - 1)] - line[std::max(j - radius, 0)];
            }
        }
    };
    // Rows first, then columns over the row results. Offsets use the stride, not the width,
    // because cairo may pad rows.
    pass(h, w, [&](int y, int x) -> unsigned char& { return data[y * stride + x]; });
    pass(w, h, [&](int x, int y) -> unsigned char& { return data[y * stride + x]; });
    cairo_surface_mark_dirty(surface);
}

// Along an edge the mask reaches, each pixel keeps a share of its value that
// rises smoothly from nothing at the edge to all of it `reach` pixels in.
std::vector<double> edgeFades(int length, bool nearEdge, bool farEdge, int reach) {
    std::vector<double> fades(length, 1.0);
    const auto ramp = [reach](int distance) {
        // The half pixel measures from the pixel's centre, so even the outermost pixel keeps a
        // little. With reach 6, distance 0 gives t = 0.083 and a share of about 0.02, distance 2
        // gives about 0.38, and distance 6 gives 1. The reach must be above zero.
        const double t = std::min(1.0, (distance + 0.5) / reach);
        return t * t * (3 - 2 * t);
    };
    for (int i = 0; i < length; ++i) {
        // The shares multiply, so in a length shorter than two reaches a pixel is dimmed from both
        // ends.
        if (nearEdge) fades[i] *= ramp(i);
        if (farEdge) fades[i] *= ramp(length - 1 - i);
    }
    return fades;
}

// A blurred mask that reaches an edge of its picture would end there in a hard
// line; fading it out over `reach` pixels toward each such edge keeps it soft.
void fadeTowardReachedEdges(cairo_surface_t* mask, int reach) {
    cairo_surface_flush(mask);
    const int w = cairo_image_surface_get_width(mask);
    const int h = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const auto at = [&](int x, int y) -> unsigned char& { return data[y * stride + x]; };
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < h; ++y) {
        // One non-zero pixel is enough to count an edge as reached. The mask must be at least one
        // pixel wide and high for these lookups.
        left |= at(0, y) > 0;
        right |= at(w - 1, y) > 0;
    }
    for (int x = 0; x < w; ++x) {
        top |= at(x, 0) > 0;
        bottom |= at(x, h - 1) > 0;
    }
    // A mask that stays clear of the border is left exactly as it was.
    if (!(left || right || top || bottom)) return;
    const std::vector<double> across = edgeFades(w, left, right, reach), down = edgeFades(h, top, bottom, reach);
    // Near a corner where two edges are reached, both factors apply, so the mask falls off along
    // both directions.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = static_cast<unsigned char>(std::lround(at(x, y) * across[x] * down[y]));
    cairo_surface_mark_dirty(mask);
}
}  // namespace

// Alpha is mixed along with the colour channels.
Color Color::mixed(const Color& o, double t) const { return {mix(r, o.r, t), mix(g, o.g, t), mix(b, o.b, t), mix(a, o.a, t)}; }
Color Color::lighter(double t) const { return mixed({1, 1, 1, a}, t); }
Color Color::darker(double t) const { return mixed({0, 0, 0, a}, t); }

// The context is created from surface_, so the class must declare surface_ before cr_: members are
// initialised in declaration order, not in the order of this list.
Canvas::Canvas(int widthPoints, int heightPoints)
    : width_(widthPoints),
      height_(heightPoints),
      fontFamily_(kDefaultFontFamily),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPoints * kPixelsPerPoint,
                                          heightPoints * kPixelsPerPoint)),
      cr_(cairo_create(surface_)) {
    // The context now points back at this object, which must therefore stay at its address while
    // the context is in use. The null callback means the context does not own the canvas.
    cairo_set_user_data(cr_, &kCanvasKey, this, nullptr);
    // From here on coordinates and line widths are in points. Code that works in pixels has to
    // undo this scale, as softShadow does.
    cairo_scale(cr_, kPixelsPerPoint, kPixelsPerPoint);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::filesystem::path& file, std::string& error) const {
    cairo_surface_flush(surface_);
    std::error_code ec;
    // The result is not checked here: if the folder cannot be made, writing the PNG fails and that
    // status becomes the error. On success `error` is left untouched.
    std::filesystem::create_directories(file.parent_path(), ec);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// Returns null for a context that no Canvas set up, such as the mask context in softShadow, so
// callers check the result.
Canvas* Canvas::of(cairo_t* cr) { return static_cast<Canvas*>(cairo_get_user_data(cr, &kCanvasKey)); }

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius so that opposite corners cannot overlap: a 10 by 4 box with radius 6 gets
    // radius 2 and half-round ends.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to wherever the current point
    // was. The four arcs then run clockwise from the top right, and cairo draws the straight sides
    // between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outerRadius, double innerRatio, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, since y grows downward, and alternates outer and inner corners. Five
        // points give ten corners 36 degrees apart: the first at -90 degrees on the outer radius,
        // the next at -54 on the inner one.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outerRadius : outerRadius * innerRatio;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1, bool preserve) {
    // Beyond y0 and y1 the end colours simply continue, as cairo pads gradients by default, so the
    // span need not cover the whole path.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // Keeping the path lets the caller stroke an outline around the same shape without building it
    // again.
    if (preserve) cairo_fill_preserve(cr); else cairo_fill(cr);
    // Drops just the local reference; the context keeps its own while the pattern is its source.
    cairo_pattern_destroy(p);
}

// The callback builds its path on a separate mask context in plain canvas points. A transform set
// on the canvas's own context is not applied to the shadow, so callers should give untransformed
// coordinates.
void softShadow(const Canvas& canvas, const PathFunction& path, double dx, double dy, double blurPoints,
                const Color& color, ShadowAtEdges atEdges) {
    const int w = static_cast<int>(canvas.width()) * kPixelsPerPoint;
    const int h = static_cast<int>(canvas.height()) * kPixelsPerPoint;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, kPixelsPerPoint, kPixelsPerPoint);
    // Comes after the scale, so the offset is in points too.
    cairo_translate(m, dx, dy);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    // Converts half the blur to pixels, with a minimum of 1 so that some softening remains. At 2
    // pixels per point, a blur of 6 points gives radius 6.
    const int radius = std::max(1, static_cast<int>(blurPoints * kPixelsPerPoint / 2));
    constexpr int kBlurPasses = 3;
    // Repeating the box average brings it close to a Gaussian blur. Each pass can spread ink by
    // one radius, so three passes reach 3 * radius pixels, the distance also used for the edge
    // fade.
    for (int i = 0; i < kBlurPasses; ++i) boxBlur(mask, radius);
    if (atEdges == ShadowAtEdges::fadeOut) fadeTowardReachedEdges(mask, kBlurPasses * radius);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The mask is already in pixels; leaving the point scale on would enlarge it a second time.
    cairo_identity_matrix(cr);
    setColor(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

// Works on the path already present in the canvas's context and uses it up. The coordinates are
// copied in user space and replayed on the shadow mask, so they match when the context has the
// plain canvas transform.
void paintHeadline(Canvas& c, const HeadlineStyle& style, const Color& top, const Color& bottom, double y0,
                   double y1) {
    cairo_t* cr = c.cr();
    cairo_path_t* path = cairo_copy_path(cr);
    // Clears the path so that appending the copy later does not leave the shape in it twice.
    cairo_new_path(cr);
    softShadow(c, [path](cairo_t* s) { cairo_append_path(s, path); }, 0, style.shadowDy, style.shadowBlur,
               rgb(0, 0, 0, style.shadowAlpha));
    cairo_append_path(cr, path);
    setColor(cr, palette::white);
    // Strokes are centred on the contour, so the widest goes first and each later layer covers its
    // middle. The halo shows just where it is wider than the outline, and the fill hides the inner
    // half of both: an outline of 4 points shows 2 outside the letters.
    cairo_set_line_width(cr, style.haloWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, style.outlineWidth);
    cairo_stroke_preserve(cr);
    fillVertical(cr, top, bottom, y0, y1);
    cairo_path_destroy(path);
}

// Changes the context's font state; callers here wrap it in save and restore. Measuring and
// drawing must both go through it, or widths would be taken from another face.
void selectFace(cairo_t* cr, double size, bool bold) {
    const Canvas* canvas = Canvas::of(cr);
    cairo_select_font_face(cr, canvas ? canvas->fontFamily().c_str() : kDefaultFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void checkTextBox(cairo_t* cr, const std::string& text, double size, double x0, double y0, double x1, double y1) {
    Canvas* canvas = Canvas::of(cr);
    if (!canvas || text.empty()) return;
    // The size is noted before the edge check, so it is recorded for text that fits as well.
    canvas->noteTextSize(size);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    // All four corners are converted because under rotation the extremes need not come from just
    // two of them. The comparison is then in pixels, whatever transform is active.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
        cairo_user_to_device(cr, &x, &y);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    // Half a pixel of antialiasing may touch the edge.
    const double w = canvas->width() * kPixelsPerPoint + 0.5, h = canvas->height() * kPixelsPerPoint + 0.5;
    if (left < -0.5 || top < -0.5 || right > w || bottom > h)
        canvas->reportFitProblem("\"" + text + "\": runs past the picture's edge");
}

namespace {
// Where a line's ink reaches across, outline included, drawn at x as `style` aligns it.
struct LineSpan {
    double penLeft;  // where the pen starts
    double x0, x1;   // the ink's left and right ends
    // Kept so that drawLine can place the ink vertically without measuring again.
    cairo_text_extents_t extents;
};

// The face must be selected.
LineSpan lineSpan(cairo_t* cr, const std::string& text, const TextStyle& style, double x) {
    LineSpan span{};
    cairo_text_extents(cr, text.c_str(), &span.extents);
    const cairo_text_extents_t& e = span.extents;
    span.penLeft = x;
    // Alignment uses the advance, while x0 and x1 describe the ink. Centred at 0 with advance 20,
    // bearing 1, ink width 18 and stroke 4, the pen starts at -10 and the ink runs from -11 to 11.
    if (style.align == Align::center) span.penLeft = x - e.x_advance / 2;
    if (style.align == Align::right) span.penLeft = x - e.x_advance;
    const double margin = style.strokeWidth / 2;
    span.x0 = span.penLeft + e.x_bearing - margin;
    span.x1 = span.penLeft + e.x_bearing + e.width + margin;
    return span;
}

// The room's left end for a text at x.
double roomLeft(const TextStyle& style, double x) {
    if (style.align == Align::left) return x;
    if (style.align == Align::right) return x - style.room;
    return x - style.room / 2;
}

bool withinRoom(const LineSpan& span, const TextStyle& style, double x) {
    const double left = roomLeft(style, x);
    // A quarter point of slack absorbs rounding in the measurements.
    return span.x0 >= left - 0.25 && span.x1 <= left + style.room + 0.25;
}

// The ink box of a text, outline included, inside the picture and inside its room.
void checkFit(cairo_t* cr, const std::string& text, const TextStyle& style, double x, const LineSpan& span,
              double inkTop, double inkHeight) {
    const double margin = style.strokeWidth / 2;
    checkTextBox(cr, text, style.size, span.x0, inkTop - margin, span.x1, inkTop + inkHeight + margin);
    Canvas* canvas = Canvas::of(cr);
    // A room of zero or less means no limit was set, so just the picture's edges count.
    if (!canvas || style.room <= 0 || text.empty()) return;
    if (!withinRoom(span, style, x))
        canvas->reportFitProblem("\"" + text + "\": wider than its room of " + std::to_string(style.room) + " points");
}

// Here y is the vertical middle of the line, not its baseline: size 20 at y = 50 puts the baseline
// at 57.2.
void drawLine(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    selectFace(cr, style.size, style.bold);
    const LineSpan span = lineSpan(cr, text, style, x);
    const cairo_text_extents_t& e = span.extents;
    // The CJK glyphs and digits sit about 0.36 em above the baseline at their middle.
    const double baseline = y + style.size * 0.36;
    checkFit(cr, text, style, x, span, baseline + e.y_bearing, e.height);
    cairo_move_to(cr, span.penLeft, baseline);
    // Taking the glyphs as a path lets outline and fill use the same contour. The fill comes last
    // and covers the stroke's inner half, so half of strokeWidth shows outside, which is the
    // margin lineSpan adds.
    cairo_text_path(cr, text.c_str());
    if (style.strokeWidth > 0) {
        setColor(cr, style.stroke);
        cairo_set_line_width(cr, style.strokeWidth);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The words of a text, each with the spaces before it, in phrases: a run of two
// or more spaces parts phrases, when `phrases` is set.
struct Word {
    std::string spaceBefore, text;
};
std::vector<std::vector<Word>> wordsOf(const std::string& text, bool phrases) {
    // Starts with one empty part so that parts.back() is valid from the first word on. A text of
    // spaces alone returns that single empty part.
    std::vector<std::vector<Word>> parts(1);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t wordStart = text.find_first_not_of(' ', at);
        // Trailing spaces are dropped.
        if (wordStart == std::string::npos) break;
        std::string spaces = text.substr(at, wordStart - at);
        // Leading spaces open no new phrase, since the current one is still empty. With `phrases`
        // set, "ab  cd ef" gives "ab" and "cd ef"; without it, one part that keeps the double
        // space before "cd".
        if (phrases && spaces.size() >= 2 && !parts.back().empty()) parts.emplace_back();
        const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
        parts.back().push_back({parts.back().empty() ? "" : spaces, text.substr(wordStart, wordEnd - wordStart)});
        at = wordEnd;
    }
    return parts;
}

using FitsWidth = std::function<bool(const std::string& line, double width)>;

// Greedy: each line of each part takes words while it fits `width`.
std::vector<std::string> fillLines(const std::vector<std::vector<Word>>& parts, double width, const FitsWidth& fits) {
    std::vector<std::string> lines;
    for (const auto& part : parts) {
        bool lineOpen = false;
        for (const Word& word : part) {
            // Words are never split: one that is too wide by itself still gets its own line, so a
            // returned line can exceed the width. Each part begins a new line because lineOpen is
            // reset.
            if (lineOpen && fits(lines.back() + word.spaceBefore + word.text, width)) {
                lines.back() += word.spaceBefore + word.text;
                continue;
            }
            lines.push_back(word.text);
            lineOpen = true;
        }
    }
    return lines;
}

// As few lines as fit `width`, then as even as that count of lines allows, so
// a wrapped text does not end on a stub.
std::vector<std::string> evenLines(const std::vector<std::vector<Word>>& parts, double width, const FitsWidth& fits) {
    std::vector<std::string> best = fillLines(parts, width, fits);
    double low = 0, high = width;
    // Halves the range between a width that needs too many lines and one that does not, keeping
    // the lines of the narrowest width that worked. Four words 30 wide with gaps of 5 fill width
    // 100 as three and one; 50 needs four lines and is rejected, 75 gives two and two and is kept.
    for (int i = 0; i < 16; ++i) {
        const double mid = (low + high) / 2;
        std::vector<std::string> lines = fillLines(parts, mid, fits);
        if (lines.size() <= best.size()) high = mid, best = std::move(lines);
        else low = mid;
    }
    return best;
}

// One line when the text fits; else broken between phrases when that takes no
// more lines than breaking anywhere, else anywhere.
std::vector<std::string> breakLines(const std::string& text, double width, const FitsWidth& fits) {
    // A text that fits is returned as it stands, with its spacing intact.
    if (fits(text, width)) return {text};
    std::vector<std::string> anywhere = evenLines(wordsOf(text, false), width, fits);
    std::vector<std::string> byPhrase = evenLines(wordsOf(text, true), width, fits);
    // On a tie the phrase breaks win; they lose just when they cost an extra line.
    return byPhrase.size() <= anywhere.size() ? byPhrase : anywhere;
}

// The width `style` allows a text at x: its room, or up to the picture's edges.
double allowedWidth(cairo_t* cr, const TextStyle& style, double x) {
    if (style.room > 0) return style.room;
    const Canvas* canvas = Canvas::of(cr);
    const double w = canvas ? canvas->width() : 0;
    if (style.align == Align::left) return w - x;
    if (style.align == Align::right) return x;
    // Centred text grows equally both ways, so the nearer edge decides: at x = 60 in a picture 200
    // wide, 120 is allowed.
    return 2 * std::min(x, w - x);
}
}  // namespace

double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    selectFace(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The advance, which includes the blank space beside the glyphs and no outline, unlike
    // inkWidth.
    return e.x_advance;
}

namespace {
LineSpan measuredSpan(cairo_t* cr, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    selectFace(cr, style.size, style.bold);
    // Measured at x = 0, so the ends are offsets from the anchor and x0 is negative where ink lies
    // left of it.
    const LineSpan span = lineSpan(cr, text, style, 0);
    cairo_restore(cr);
    return span;
}
}  // namespace

double inkWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    const LineSpan span = measuredSpan(cr, text, style);
    return span.x1 - span.x0;
}

double neededRoom(cairo_t* cr, const std::string& text, const TextStyle& style) {
    const LineSpan span = measuredSpan(cr, text, style);
    if (style.align == Align::left) return std::max(span.x1, 0.0);
    if (style.align == Align::right) return std::max(-span.x0, 0.0);
    // The room is centred on the anchor, so the longer side counts twice: ink from -11 to 13 needs
    // 26, not 24.
    return 2 * std::max(-span.x0, span.x1);
}

double linePitch(const TextStyle& style) { return style.size * 1.15; }

// The first line takes the font size and each further one a pitch: three lines of size 20 take 20
// + 2 * 23 = 66.
double heightOfLines(const TextStyle& style, int lines) { return style.size + linePitch(style) * (lines - 1); }

TextLines wrapText(cairo_t* cr, const std::string& text, const TextStyle& style, double width) {
    TextLines wrapped;
    // A width of zero or less sets no limit and yields a single line. The slack equals that of
    // withinRoom.
    auto fits = [&](const std::string& line, double w) { return width <= 0 || neededRoom(cr, line, style) <= w + 0.25; };
    wrapped.lines = breakLines(text, width, fits);
    for (const std::string& line : wrapped.lines) wrapped.width = std::max(wrapped.width, neededRoom(cr, line, style));
    wrapped.height = heightOfLines(style, static_cast<int>(wrapped.lines.size()));
    return wrapped;
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
    const double width = allowedWidth(cr, style, x);
    // A copy whose room can be changed for each trial width during line breaking, while `style`
    // stays as given for the drawing.
    TextStyle room = style;
    room.room = width;
    auto fits = [&](const std::string& line, double w) {
        cairo_save(cr);
        selectFace(cr, style.size, style.bold);
        room.room = w;
        const bool within = withinRoom(lineSpan(cr, line, room, x), room, x);
        cairo_restore(cr);
        return within;
    };
    // Without a height the text stays on one line even if it is too wide; drawLine's own check
    // then reports it.
    if (style.height <= 0 || fits(text, width)) return drawLine(cr, text, x, y, style);
    const std::vector<std::string> lines = breakLines(text, width, fits);
    const double pitch = linePitch(style);
    // Too many lines are reported and still drawn, past the allowed height.
    if (heightOfLines(style, static_cast<int>(lines.size())) > style.height + 0.25) {
        if (Canvas* canvas = Canvas::of(cr))
            canvas->reportFitProblem("\"" + text + "\": " + std::to_string(lines.size()) +
                                     " lines, more than its height of " + std::to_string(style.height) + " points holds");
    }
    // Centres the block of lines on y. Three lines with pitch 23 around y = 50 sit at 27, 50 and
    // 73.
    const double firstY = y - pitch * static_cast<double>(lines.size() - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) drawLine(cr, lines[i], x, firstY + pitch * static_cast<double>(i), style);
}

void drawStar(const Canvas& canvas, double cx, double cy, double radius, bool lit) {
    cairo_t* cr = canvas.cr();
    softShadow(canvas, [&](cairo_t* c) { starPath(c, cx, cy, radius, 0.48); }, 0, radius * 0.08, radius * 0.15,
               rgb(0, 0, 0, 0.35));
    starPath(cr, cx, cy, radius, 0.48);
    if (lit) {
        fillVertical(cr, rgb(255, 240, 120), rgb(255, 160, 20), cy - radius, cy + radius, true);
        setColor(cr, rgb(190, 100, 10));
    } else {
        fillVertical(cr, rgb(150, 140, 130), rgb(95, 85, 80), cy - radius, cy + radius, true);
        setColor(cr, rgb(70, 60, 55));
    }
    // The lower limit keeps the outline visible on small stars; the radius takes over above about
    // 11 points.
    cairo_set_line_width(cr, std::max(1.0, radius * 0.09));
    cairo_stroke(cr);
    // Highlight on the upper facet.
    starPath(cr, cx, cy - radius * 0.12, radius * 0.55, 0.48);
    setColor(cr, rgb(255, 255, 255, lit ? 0.45 : 0.18));
    cairo_fill(cr);
}

void drawCoin(const Canvas& canvas, double cx, double cy, double radius, double squash) {
    cairo_t* cr = canvas.cr();
    // Keeps an edge-on coin at least 8% as wide as it is high, which also avoids a zero scale that
    // cairo could not invert. Radius 20 with squash 0 gives 1.6.
    const double rx = std::max(radius * squash, radius * 0.08);
    // Builds the path under a scale that is undone before stroking. The path survives the restore,
    // so the outline has an even width instead of being squeezed with the ellipse.
    auto ellipse = [&](cairo_t* c, double scale) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx * scale, radius * scale);
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    };
    softShadow(canvas, [&](cairo_t* c) { ellipse(c, 1.0); }, 0, radius * 0.1, radius * 0.15, rgb(0, 0, 0, 0.3));
    ellipse(cr, 1.0);
    fillVertical(cr, rgb(255, 225, 90), rgb(220, 130, 10), cy - radius, cy + radius, true);
    setColor(cr, rgb(160, 80, 0));
    cairo_set_line_width(cr, std::max(0.8, radius * 0.1));
    cairo_stroke(cr);
    ellipse(cr, 0.72);
    setColor(cr, rgb(200, 110, 0, 0.8));
    cairo_set_line_width(cr, std::max(0.6, radius * 0.07));
    cairo_stroke(cr);
    // On a narrow coin the mark would be an unreadable sliver, so it is left out.
    if (squash > 0.45) {
        TextStyle mark{radius * 0.95, rgb(255, 240, 170), rgb(170, 85, 0), radius * 0.12, true, Align::center};
        cairo_save(cr);
        // Moving the origin to the coin's centre makes the mark narrow around that point. The
        // text's edge check still holds, as it converts corners to pixels.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squash, 1);
        drawText(cr, "¥", 0, 0, mark);
        cairo_restore(cr);
    }
    // Shine.
    cairo_save(cr);
    cairo_translate(cr, cx - rx * 0.35, cy - radius * 0.45);
    cairo_scale(cr, rx * 0.35, radius * 0.18);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, rgb(255, 255, 255, 0.55));
    cairo_fill(cr);
}

void drawGloss(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    // The highlight starts at 0.07 of the height and is 0.45 high, so it ends at 0.52, exactly
    // where its gradient reaches the faint end.
    roundedRect(cr, x + w * 0.06, y + h * 0.07, w * 0.88, h * 0.45, radius * 0.8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.52);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace looks {
namespace {
ButtonLook make(Color top, Color bottom, bool pressed) {
    // The bottom is darkened a little more than the top. The flag goes along so that the body
    // functions can shift the shape, shorten its shadow and leave out the gloss.
    if (pressed) return {top.darker(0.18), bottom.darker(0.22), true};
    return {top, bottom, false};
}
}  // namespace
ButtonLook orange(bool pressed) { return make(rgb(255, 214, 90), rgb(255, 130, 30), pressed); }
ButtonLook green(bool pressed) { return make(rgb(160, 230, 90), rgb(60, 160, 50), pressed); }
ButtonLook blue(bool pressed) { return make(rgb(120, 215, 250), rgb(30, 130, 210), pressed); }
ButtonLook red(bool pressed) { return make(rgb(255, 140, 120), rgb(210, 50, 45), pressed); }
ButtonLook purple(bool pressed) { return make(rgb(210, 160, 255), rgb(130, 70, 200), pressed); }
ButtonLook grey(bool pressed) { return make(rgb(200, 200, 200), rgb(120, 120, 125), pressed); }
}  // namespace looks

void drawButtonBody(const Canvas& canvas, const ButtonLook& look, double radius) {
    cairo_t* cr = canvas.cr();
    // The margin leaves space for outline and shadow, with 1.5 points extra below. On a canvas 40
    // high the body is 33.5 high and ends at 36, or at 37 when pressed, as it moves down by one
    // point.
    const double inset = 2.5, w = canvas.width() - 2 * inset, h = canvas.height() - 2 * inset - 1.5;
    const double y = inset + (look.pressed ? 1.0 : 0.0);
    softShadow(canvas, [&](cairo_t* c) { roundedRect(c, inset, y, w, h, radius); }, 0, look.pressed ? 0.8 : 1.8, 2.0,
               rgb(0, 0, 0, 0.4));
    roundedRect(cr, inset, y, w, h, radius);
    fillVertical(cr, look.top, look.bottom, y, y + h, true);
    setColor(cr, look.bottom.darker(0.45));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (!look.pressed) drawGloss(cr, inset, y, w, h, radius);
}

void drawRoundBody(const Canvas& canvas, const ButtonLook& look) {
    cairo_t* cr = canvas.cr();
    // Sits 0.8 points above the middle to leave space for the shadow and drops to the middle when
    // pressed. A 40 by 40 canvas gives radius 17.5 and centre y 19.2 or 20.
    const double cx = canvas.width() / 2, cy = canvas.height() / 2 - 0.8 + (look.pressed ? 0.8 : 0.0);
    const double r = std::min(canvas.width(), canvas.height()) / 2 - 2.5;
    auto circle = [&](cairo_t* c) { cairo_new_sub_path(c); cairo_arc(c, cx, cy, r, 0, 2 * M_PI); };
    softShadow(canvas, circle, 0, look.pressed ? 0.8 : 1.6, 1.8, rgb(0, 0, 0, 0.4));
    circle(cr);
    fillVertical(cr, look.top, look.bottom, cy - r, cy + r, true);
    setColor(cr, look.bottom.darker(0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (!look.pressed) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.42);
        // The flattened ellipse reaches from 0.87 r above the centre to 0.03 r below it, inside
        // the body. The restore comes before the gradient is made, so its coordinates are plain
        // points.
        cairo_scale(cr, r * 0.72, r * 0.45);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.04);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void drawPanel(const Canvas& canvas, double x, double y, double w, double h, const Color& frame, double headerHeight) {
    cairo_t* cr = canvas.cr();
    // Low panels get smaller corners: height 60 gives radius 10, and from 96 up it stays at 16.
    const double radius = std::min(16.0, h / 6);
    softShadow(canvas, [&](cairo_t* c) { roundedRect(c, x, y, w, h, radius); }, 0, 3, 6, rgb(0, 0, 0, 0.35),
               ShadowAtEdges::fadeOut);
    roundedRect(cr, x, y, w, h, radius);
    // Fills the whole panel with the frame colour; the inner box drawn over it leaves a 5 point
    // border visible.
    fillVertical(cr, frame.lighter(0.2), frame.darker(0.1), y, y + h);
    const double border = 5;
    roundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, radius - 3);
    fillVertical(cr, rgb(255, 251, 238), rgb(252, 236, 200), y, y + h, true);
    setColor(cr, frame.darker(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (headerHeight > 0) {
        cairo_save(cr);
        roundedRect(cr, x + border, y + border, w - 2 * border, h - 2 * border, radius - 3);
        // Clipping to the inner box rounds the header's top corners and keeps it off the border.
        // The band starts at the panel's top, so its first 5 points are cut away and headerHeight
        // points remain visible.
        cairo_clip(cr);
        cairo_rectangle(cr, x, y, w, border + headerHeight);
        fillVertical(cr, frame.lighter(0.35), frame, y, y + border + headerHeight);
        cairo_restore(cr);
    }
    // Drawn last so that the outline lies on top of the frame.
    roundedRect(cr, x, y, w, h, radius);
    setColor(cr, frame.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

std::string installedFileStamp(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file whose size cannot be read still gets a distinct text, so its appearing or vanishing
    // changes the stamp.
    if (ec) return file.string() + " missing";
    const auto time = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    // If just the time cannot be read, 0 stands in for it. A change of path, size or modification
    // time gives another stamp.
    return file.string() + " " + std::to_string(size) + " " + std::to_string(ec ? 0 : time);
}

namespace {
// The stamp and face index of the font fontconfig matches to `name` (a family, maybe with ":bold").
std::string matchedFontFile(const std::string& name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return "unparsed " + name;
    // Both substitutions must run before matching, since they fill in the configured rules and
    // defaults that FcFontMatch relies on. A family that is not installed can match a substitute,
    // and the stamp then describes that font.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return "no match for " + name;
    FcChar8* file = nullptr;
    int index = 0;
    std::string identity = "no file for " + name;
    // The file string belongs to `match`, so it has to be copied into the stamp before the pattern
    // is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // One file can hold several faces, so the index is needed to tell them apart; it stays 0
        // if the pattern has none.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        identity = installedFileStamp(reinterpret_cast<const char*>(file)) + " face " + std::to_string(index);
    }
    FcPatternDestroy(match);
    return identity;
}
}  // namespace

std::string faceStamp(const std::vector<std::string>& families) {
    std::string stamp;
    for (const auto& family : families)
        for (const char* weight : {"", ":bold"}) stamp += matchedFontFile(family + weight) + ";";
    return stamp;
}

}  // namespace assetgen::ui
