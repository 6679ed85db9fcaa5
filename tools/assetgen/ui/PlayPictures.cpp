// Pictures of the play screen: the top and bottom bars, the timer and its bar,
// the tool and pause buttons, the progress lights, the wrong-tap cross, the
// players' badges and the big effect pictures (countdown, "go", "great",
// sparkle, flying coin and time-bonus frames).
#include <algorithm>
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"

namespace assetgen::ui {

namespace {

// The two bars mirror each other: the dark end of the gradient and the gold trim face the play
// area, and a thin light line marks the outer edge. At a height of 40 the top bar has its trim at
// 37 to 40 and the light line at 0; the bottom bar has them at 0 to 3 and 39 to 40.
void bar(Canvas& c, bool top) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, top ? rgb(110, 28, 36) : rgb(70, 14, 22), top ? rgb(70, 14, 22) : rgb(110, 28, 36), 0, h);
    // A faint diamond pattern keeps the bar from looking flat when stretched.
    setColor(cr, rgb(255, 220, 160, 0.06));
    // Starting one bar height left of the edge lets slanted lines that begin outside still cross
    // the left corner. All the lines go into one path and are stroked once, so the faint colour
    // does not build up where they cross.
    for (double x = -h; x < w + h; x += 16) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + h, h);
        cairo_move_to(cr, x + h, 0);
        cairo_line_to(cr, x, h);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const double trim = top ? h - 3 : 0;
    cairo_rectangle(cr, 0, trim, w, 3);
    fillVertical(cr, rgb(255, 225, 120), rgb(200, 130, 30), trim, trim + 3);
    cairo_rectangle(cr, 0, top ? 0 : h - 1, w, 1);
    setColor(cr, rgb(255, 255, 255, 0.12));
    cairo_fill(cr);
}

// A radius of half the height gives fully round ends. The outline is centred on the edge and
// reaches 0.6 points outside the given box, so callers leave at least that much margin.
void slot(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, rgb(30, 5, 10, 0.6));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(255, 210, 120, 0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Every measure is a fraction of `r`, so the same face serves the timer and the larger or smaller
// tool button. Call it with no path open: cairo_arc would join an existing current point to the
// circle with a straight line.
void clockFace(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, rgb(255, 255, 255), rgb(225, 235, 240), cy - r, cy + r, true);
    setColor(cr, rgb(60, 60, 70));
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.14);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
    cairo_stroke(cr);
    // Steps of 3 give the angles 0, 90, 180 and 270 degrees, so four ticks. They reuse the colour
    // and line width of the hands and end at 0.9 r, just inside the rim, whose inner edge is at
    // 0.92 r.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 0.78 * std::cos(a), cy + r * 0.78 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
    }
    cairo_stroke(cr);
}

// The countdown's frame: a clock, the word and the slot the seconds stand in
// (at 83 % of the width); 110 x 32 points, longer by what a long word needs
// beyond its 30 points.
constexpr double kTimeFrameWidth = 110, kTimeFrameHeight = 32, kTimeWordRoom = 30, kTimeWordX = 44;
// Shared by the measuring and the painting, so the width the picture is given is the width the
// word takes.
TextStyle timeWordStyle() { return {10, rgb(255, 230, 170), rgb(60, 10, 10), 2}; }
// Rounded up because picture sizes are whole points, and never negative, so a short word leaves
// the frame at its normal width. A word 37.2 points wide gives 8, and the picture becomes 118
// points wide.
double timeWordGrowth(cairo_t* cr, const Words& words) {
    return std::max(0.0, std::ceil(inkWidth(cr, words("play.time"), timeWordStyle()) - kTimeWordRoom));
}

// The slot comes first, then the clock's shadow, then the clock, which hides the slot's round left
// end. The word's room keeps its left edge at 29, where the clock ends, and grows to the right:
// without growth it spans 29 to 59, with a growth of 8 its centre moves to 48 and it spans 29 to
// 67.
void timeFrame(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    slot(cr, 14, 5, c.width() - 16, c.height() - 10);
    softShadow(c, [](cairo_t* s) { cairo_arc(s, 16, 16, 13, 0, 2 * M_PI); }, 0, 1, 2, rgb(0, 0, 0, 0.4));
    clockFace(cr, 16, 16, 13);
    const double growth = timeWordGrowth(cr, words);
    TextStyle style = timeWordStyle();
    style.room = kTimeWordRoom + growth;
    drawText(cr, words("play.time"), kTimeWordX + growth / 2, 16, style);
}

// The half-point inset keeps the whole one-point outline inside the picture. The fixed numbers of
// the lit part assume the 14 x 228 size given in playPictures: they leave 2 points at the sides
// and 4 above and below.
void timerFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 0.5, 0.5, c.width() - 1, c.height() - 1, 7);
    fillVertical(cr, rgb(255, 225, 120), rgb(190, 120, 30), 0, c.height(), true);
    setColor(cr, rgb(100, 50, 10));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The lit part of the bar, exactly under the shade: green when time is plenty,
    // red where the last seconds show.
    roundedRect(cr, 2, 4, 10, 220, 4);
    // The gradient runs over the lit part only, so the yellow stop at 0.55 lies at y = 125. The
    // source holds its own reference to the pattern, which is why ours is released right after the
    // fill.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 224);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.85, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.25, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 3.5, 6, 2.5, 216);
    setColor(cr, rgb(255, 255, 255, 0.35));
    cairo_fill(cr);
}

// Its 10 x 220 size and corner radius of 4 repeat those of the lit part in timerFrame; change them
// together, or colour will show around the shade.
void timerShade(Canvas& c) {
    roundedRect(c.cr(), 0, 0, c.width(), c.height(), 4);
    setColor(c.cr(), rgb(25, 10, 15, 0.88));
    cairo_fill(c.cr());
}

// The coin is drawn last to cover the slot's right end. At 76 points wide the slot ends at 65,
// which is also the coin's centre, and the coin reaches 75.
void coinSlot(Canvas& c) {
    slot(c.cr(), 1, 2, c.width() - 12, c.height() - 4);
    drawCoin(c, c.width() - 11, c.height() / 2, 10);
}

// The handle is drawn before the lens, so its inner end, about 0.71 r from the centre, disappears
// under the lens edge at 0.72 r.
void magnifierIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, r * 0.32);
    setColor(cr, rgb(110, 60, 20));
    cairo_move_to(cr, cx + r * 0.5, cy + r * 0.5);
    cairo_line_to(cr, cx + r * 1.15, cy + r * 1.15);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    setColor(cr, rgb(200, 240, 255, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(255, 255, 255));
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.22, cy - r * 0.22, r * 0.22, 0, 2 * M_PI);
    setColor(cr, rgb(255, 255, 255, 0.8));
    cairo_fill(cr);
}

void toolButton(Canvas& c, const ButtonLook& look, bool magnifier) {
    drawRoundBody(c, look);
    const double cx = c.width() / 2, cy = c.height() / 2 - 1;
    // The handle sticks out to the lower right, so the lens is moved up and left to make the whole
    // magnifier look centred; the clock needs no such shift.
    if (magnifier) magnifierIcon(c.cr(), cx - 3, cy - 3, c.width() * 0.26);
    else clockFace(c.cr(), cx, cy, c.width() * 0.28);
}

void pauseButton(Canvas& c) {
    drawRoundBody(c, looks::blue());
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2 - 1, h = c.height() * 0.36;
    // Both bars join one path, so a single fill and a single stroke paint them. Each is 4.4 points
    // wide and centred 3.6 from the middle, which leaves a gap of 2.8.
    for (double dx : {-3.6, 3.6}) roundedRect(cr, cx + dx - 2.2, cy - h / 2, 4.4, h, 1.5);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    setColor(cr, rgb(20, 70, 120));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// An unlit light ignores `core` and is painted in fixed greys, so its caller may pass an empty
// colour.
void light(Canvas& c, Color core, bool lit) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2, r = c.width() / 2 - 1.5;
    if (lit) {
        // The glow fades to nothing at half the picture's width, so it is not cut off at the
        // edges. Past that radius the pattern keeps its last, transparent stop, which lets
        // cairo_paint cover the whole canvas.
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r + 1.5);
        cairo_pattern_add_color_stop_rgba(glow, 0, core.r, core.g, core.b, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, core.r, core.g, core.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    if (lit) fillVertical(cr, core.lighter(0.55), core, cy - r, cy + r, true);
    else fillVertical(cr, rgb(110, 90, 90), rgb(50, 35, 40), cy - r, cy + r, true);
    setColor(cr, lit ? core.darker(0.4) : rgb(30, 20, 20));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.22, cy - r * 0.25, r * 0.22, 0, 2 * M_PI);
    setColor(cr, rgb(255, 255, 255, lit ? 0.85 : 0.3));
    cairo_fill(cr);
}

// The wide white stroke lies under the red one and leaves a rim of 1.75 points on each side. Both
// arms are laid out from the width alone, so the picture has to be square.
void cross(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), m = w * 0.2;
    auto path = [&](cairo_t* s) {
        cairo_move_to(s, m, m);
        cairo_line_to(s, w - m, w - m);
        cairo_move_to(s, w - m, m);
        cairo_line_to(s, m, w - m);
    };
    path(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    path(cr);
    setColor(cr, rgb(230, 30, 30));
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
}

// The outline grows with the text, 2.8 points at size 14. The score picture is measured with this
// same style, so a change here reaches both its size and its painting.
TextStyle captionStyle(double size, Color fill) { return {size, fill, rgb(60, 10, 10), size * 0.2}; }

void caption(Canvas& c, const std::string& text, double size, Color fill) {
    drawText(c.cr(), text, c.width() / 2, c.height() / 2, captionStyle(size, fill));
}

// A picture as wide as `style` needs for `text` and a point of air each side, or `width`.
PictureSize wideEnough(cairo_t* cr, const std::string& text, const TextStyle& style, double width, double height) {
    // An ink width of 40.3 with a minimum of 36 gives 43; up to 34 the minimum stands. The height
    // is passed through unchanged.
    return {static_cast<int>(std::max(width, std::ceil(inkWidth(cr, text, style) + 2))), static_cast<int>(height)};
}

// The body's two tones and the label's outline all derive from `colour`, so a further badge needs
// just a colour and a label.
void playerBadge(Canvas& c, Color colour, const std::string& label) {
    drawRoundBody(c, {colour.lighter(0.35), colour.darker(0.1), false});
    drawText(c.cr(), label, c.width() / 2, c.height() / 2 - 0.5, {11, palette::white, colour.darker(0.5), 2, true});
}

// The outline is stroked first and the white fill then covers its inner half, so the bar keeps its
// full 4 points with 1.2 points of brown around it. The 1.5 point inset leaves room for that.
void minusSign(Canvas& c) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 1.5, c.height() / 2 - 2, c.width() - 3, 4, 2);
    setColor(cr, rgb(90, 30, 10));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

// Sixteen rays stand 22.5 degrees apart, each about 10 degrees wide. They share one path and one
// radial fade, full up to a fifth of the radius and gone at its end.
void burst(cairo_t* cr, double cx, double cy, double r, Color colour) {
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The effects' big words keep their size, unsqueezed: a long word makes a wider
// picture, with 0.2 em each side for its halo (the glow keeps its size).
PictureSize bigTextSize(cairo_t* cr, const std::string& text, double size, double width, double height) {
    // The save and restore keep the font size chosen here from leaking into later measurements on
    // the same context.
    cairo_save(cr);
    selectFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The 0.4 em added here is more than the 0.3 em bigText holds back, so a word measured this
    // way is not squeezed. At size 50, an ink width of 140 gives 160 points, and bigText then has
    // 145 for it.
    return {static_cast<int>(std::max(width, std::ceil(e.width + size * 0.4))), static_cast<int>(height)};
}

void bigText(Canvas& c, const std::string& text, double size, Color top, Color bottom, Color glow) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2;
    // The height limits the glow, so a picture widened for a long word keeps the same burst: for
    // 150 x 80 the radius is 56, and it stays 56 at any greater width.
    burst(cr, cx, cy, std::min(c.width(), c.height() * 1.4) / 2, glow);
    selectFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double squeeze = std::min(1.0, (c.width() - size * 0.3) / e.width);
    // Words keep their shape: a squeezed one does not fit (the digits of the countdown may narrow).
    const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
    // These letters are drawn as a path here and not through drawText, so their size and any
    // squeeze are reported to the canvas by hand.
    c.noteTextSize(size);
    if (squeeze < 1 && !digits) c.reportFitProblem("\"" + text + "\": squeezed to fit the picture's width");
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    // Centres the ink itself, not the advance box: the bearings give the ink's offset from the pen
    // position. With a y bearing of -36 and a height of 36 the baseline lands 18 below the centre.
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, text.c_str());
    // Restoring before the painting undoes the squeeze for the outlines, so they keep an even
    // thickness. The path survives, because cairo does not keep it in the saved state.
    cairo_restore(cr);
    paintHeadline(c, {size * 0.05, size * 0.08, 0.5, size * 0.2, size * 0.1}, top, bottom, cy - e.height / 2,
                  cy + e.height / 2);
}

// Frame `index` (0..7) of the sparkle that marks a found difference.
void sparkleFrame(Canvas& c, int index) {
    cairo_t* cr = c.cr();
    const double t = index / 7.0, cx = c.width() / 2, cy = c.height() / 2, maxR = c.width() / 2 - 2;
    // The fade is slow at first and quick at the end: about 0.82 at index 3 and 0 at index 7, so
    // the last frame is fully transparent.
    const double fade = 1.0 - t * t;
    // An orange rim under each shape keeps the sparkle visible on light pictures.
    cairo_arc(cr, cx, cy, maxR * (0.25 + 0.7 * t), 0, 2 * M_PI);
    // The ring thins from 4 points to 1 while it widens. The orange stroke is 1.6 wider and is
    // drawn first, which leaves 0.8 showing on each side.
    const double ring = 3.0 * (1 - t) + 1.0;
    setColor(cr, rgb(230, 110, 20, 0.8 * fade));
    cairo_set_line_width(cr, ring + 1.6);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 235, 120, 0.95 * fade));
    cairo_set_line_width(cr, ring);
    cairo_stroke(cr);
    // Six small stars, 60 degrees apart, fly outward from 0.15 to 0.85 of the largest radius, turn
    // by 1.2 radians over the eight frames and shrink from 6 to 3.
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + t * 1.2;
        const double d = maxR * (0.15 + 0.7 * t);
        starPath(cr, cx + d * std::cos(a), cy + d * std::sin(a), 6 * (1 - 0.5 * t), 0.3, 4);
    }
    setColor(cr, rgb(230, 110, 20, 0.85 * fade));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 255, 225, fade));
    cairo_fill(cr);
    starPath(cr, cx, cy, maxR * 0.6 * (1 - t) + 2, 0.22, 4);
    setColor(cr, rgb(255, 170, 40, 0.7 * fade));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(255, 255, 255, 0.95 * fade));
    cairo_fill(cr);
}

// Each frame turns the coin by 30 degrees, so six frames make half a turn; the next would equal
// the first and the loop closes without a jump. At index 3 the coin is edge-on and the cosine is
// 0, so the minimum of 0.12 keeps it visible as a thin sliver.
void spinningCoin(Canvas& c, int index) {
    const double squash = std::abs(std::cos(index * M_PI / 6));
    drawCoin(c, c.width() / 2, c.height() / 2, c.height() / 2 - 2, std::max(squash, 0.12));
}

std::vector<PictureSpec> effects() {
    std::vector<PictureSpec> list = {
        {"three.png", 110, 110, [](Canvas& c) { bigText(c, "3", 96, rgb(255, 250, 160), rgb(255, 120, 30), palette::gold); }},
        {"two.png", 110, 110, [](Canvas& c) { bigText(c, "2", 96, rgb(255, 250, 160), rgb(255, 120, 30), palette::gold); }},
        {"one.png", 110, 110, [](Canvas& c) { bigText(c, "1", 96, rgb(255, 250, 160), rgb(255, 120, 30), palette::gold); }},
        grownToWords(worded("go.png", 150, 80,
                            [](Canvas& c, const Words& w) {
                                // The text size appears again in the size function below. Keep the
                                // two equal, or the picture is measured for a different word than
                                // the one painted.
                                bigText(c, w("play.go"), 50, rgb(200, 255, 150), rgb(40, 170, 60), palette::leaf);
                            }),
                     [](cairo_t* cr, const Words& w) { return bigTextSize(cr, w("play.go"), 50, 150, 80); }),
        grownToWords(worded("great.png", 220, 90,
                            [](Canvas& c, const Words& w) {
                                bigText(c, w("play.great"), 56, rgb(255, 250, 170), rgb(255, 110, 40), palette::gold);
                            }),
                     [](cairo_t* cr, const Words& w) { return bigTextSize(cr, w("play.great"), 56, 220, 90); }),
    };
    // File names count from 1 and frames from 0. The painters run after this loop has ended, so
    // they capture `i` by value.
    for (int i = 1; i <= 8; ++i)
        list.push_back({"gx" + std::to_string(i) + ".png", 48, 48, [i](Canvas& c) { sparkleFrame(c, i - 1); }});
    for (int i = 1; i <= 6; ++i)
        list.push_back({"jinbi" + std::to_string(i) + ".png", 24, 24, [i](Canvas& c) { spinningCoin(c, i - 1); }});
    // The seconds a find adds: 52 x 22 points, or wider for a long unit.
    const TextStyle bonus{16, rgb(190, 255, 140), rgb(20, 80, 20), 3.2, true};
    for (int i = 1; i <= 5; ++i) {
        // Both functions copy `bonus`, which is gone once effects returns, and using one style for
        // both keeps measured and painted widths equal. The picture grows once the ink is wider
        // than 50 points.
        list.push_back(grownToWords(worded("tapright" + std::to_string(i) + ".png", 52, 22,
                                           [i, bonus](Canvas& c, const Words& w) {
                                               drawText(c.cr(), w("play.bonusSeconds", i), c.width() / 2,
                                                        c.height() / 2, bonus);
                                           }),
                                    [i, bonus](cairo_t* cr, const Words& w) {
                                        return wideEnough(cr, w("play.bonusSeconds", i), bonus, 52, 22);
                                    }));
    }
    return list;
}

}  // namespace

// Nothing is painted here: each entry stores functions that are called later with a canvas.
// Several painters hold fixed positions that depend on the sizes listed, above all the timer frame
// and its shade.
std::vector<PictureSpec> playPictures() {
    std::vector<PictureSpec> list = {
        {"top.png", 480, 40, [](Canvas& c) { bar(c, true); }},
        {"bottom.png", 480, 40, [](Canvas& c) { bar(c, false); }},
        grownToWords(worded("time.png", kTimeFrameWidth, kTimeFrameHeight, timeFrame),
                     [](cairo_t* cr, const Words& w) {
                         // This is the same growth timeFrame works out again while painting, so
                         // the longer slot and the moved word match the picture's width.
                         return PictureSize{static_cast<int>(kTimeFrameWidth + timeWordGrowth(cr, w)),
                                            static_cast<int>(kTimeFrameHeight)};
                     }),
        {"proTimer.png", 14, 228, timerFrame},
        {"proTimeBlack.png", 10, 220, timerShade},
        {"coinlan.png", 76, 24, coinSlot},
        {"pause.png", 30, 30, pauseButton},
        {"find.png", 38, 38, [](Canvas& c) { toolButton(c, looks::orange(), true); }},
        {"clock.png", 38, 38, [](Canvas& c) { toolButton(c, looks::green(), false); }},
        {"light.png", 18, 18, [](Canvas& c) { light(c, {}, false); }},
        {"leftTap.png", 18, 18, [](Canvas& c) { light(c, rgb(255, 90, 60), true); }},
        {"rightTap.png", 18, 18, [](Canvas& c) { light(c, rgb(60, 150, 255), true); }},
        {"x3.png", 32, 32, cross},
        grownToWords(worded("fenshu.png", 36, 20,
                            [](Canvas& c, const Words& w) { caption(c, w("play.score"), 14, palette::gold); }),
                     [](cairo_t* cr, const Words& w) {
                         return wideEnough(cr, w("play.score"), captionStyle(14, palette::gold), 36, 20);
                     }),
        {"showWhich.png", 34, 20, [](Canvas& c) { caption(c, "/5", 15, palette::white); }},
        {"red.png", 28, 28, [](Canvas& c) { playerBadge(c, palette::playerRed, "1P"); }},
        {"blue.png", 28, 28, [](Canvas& c) { playerBadge(c, palette::playerBlue, "2P"); }},
        {"scorefu.png", 12, 16, minusSign},
    };
    // The loop keeps the list returned by effects alive until it ends, so its entries can be moved
    // out without copying their functions.
    for (auto& e : effects()) list.push_back(std::move(e));
    return list;
}

}  // namespace assetgen::ui
