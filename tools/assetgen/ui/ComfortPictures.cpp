// Pictures of the play screen's notes: the seconds that float up where time
// is added ("+30秒", green like the find bonus) or taken ("-10秒", red like the
// wrong-tap cross), the note the add-time tool shows when the count is full,
// the pair counter's strip ("2/3"), and the notice of a level that cannot be
// played with its way back; the arrow buttons of the paged screens.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"

namespace assetgen::ui {

namespace {

const Color kGainedTop = rgb(220, 255, 170);
const Color kGainedBottom = rgb(90, 210, 60);
const Color kGainedStroke = rgb(20, 80, 20);
const Color kLostTop = rgb(255, 220, 200);
const Color kLostBottom = rgb(240, 70, 50);
const Color kLostStroke = rgb(100, 10, 10);

// '+' to '9' in ASCII order; the cells for ',' '.' '/' are painted but never shown.
constexpr char kSignedCharacters[] = "+,-./0123456789";

PictureSpec signedStrip(std::string file, Color top, Color bottom, Color stroke) {
    const DigitStripStyle style{13, 20, top, bottom, stroke, 19};
    const std::string characters = kSignedCharacters;
    return {std::move(file), style.cellWidth * static_cast<int>(characters.size()), style.cellHeight,
            [characters, style](Canvas& c) { paintDigitStrip(c, characters, style); }};
}

PictureSpec unit(std::string file, Color fill, Color stroke) {
    return worded(std::move(file), 22, 20, [fill, stroke](Canvas& c, const Words& w) {
        drawText(c.cr(), w("play.secondsUnit"), c.width() / 2, c.height() / 2, {16, fill, stroke, 3.2, true});
    });
}

// A cream panel with its title on a ribbon over the top edge, the game's panel look.
void ribbonPanel(Canvas& c, const std::string& title, const Color& ribbon) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    drawPanel(c, 4, 18, w - 8, h - 22, rgb(230, 150, 60), 0);
    const double tw = std::min(190.0, w - 40), th = 34;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, cx - tw / 2, 2, tw, th, 12); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, cx - tw / 2, 2, tw, th, 12);
    fillVertical(cr, ribbon.lighter(0.35), ribbon.darker(0.1), 2, 2 + th, true);
    setColor(cr, ribbon.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, cx - tw / 2, 2, tw, th, 12);
    drawText(cr, title, cx, 2 + th / 2 - 1, {19, palette::white, ribbon.darker(0.5), 3.4, true, Align::center, tw - 12});
}

// A green glossy button with its word.
void greenButton(Canvas& c, const std::string& word) {
    drawButtonBody(c, looks::green(), 12);
    drawText(c.cr(), word, c.width() / 2, c.height() / 2 - 1, {18, palette::white, rgb(20, 90, 30), 3, true, Align::center,
                                                               c.width() - 16});
}

// The notice's two lines stand 26 points apart; a line that wraps pushes the
// next down, and the panel grows by as much (the notice keeps its top in place).
constexpr int kNoticeWidth = 360, kNoticeHeight = 170;
TextStyle noticeLine(double w) {
    TextStyle body{15, rgb(110, 60, 20), palette::white, 0, true, Align::center, w - 40};
    body.height = heightOfLines(body, 3);
    return body;
}

double noticeGrowth(cairo_t* cr, const std::string& line, double w) {
    const TextStyle body = noticeLine(w);
    return wrapText(cr, line, body, body.room).height - body.size;
}

void unplayablePanel(Canvas& c, const Words& w) {
    ribbonPanel(c, w("unplayable.title"), rgb(240, 110, 60));
    cairo_t* cr = c.cr();
    const std::string line1 = w("unplayable.line1"), line2 = w("unplayable.line2");
    const double growth1 = noticeGrowth(cr, line1, c.width()), growth2 = noticeGrowth(cr, line2, c.width());
    drawText(cr, line1, c.width() / 2, 72 + growth1 / 2, noticeLine(c.width()));
    drawText(cr, line2, c.width() / 2, 98 + growth1 + growth2 / 2, noticeLine(c.width()));
}

PictureSize noticeSize(cairo_t* cr, const Words& w) {
    const double growth = noticeGrowth(cr, w("unplayable.line1"), kNoticeWidth) +
                          noticeGrowth(cr, w("unplayable.line2"), kNoticeWidth);
    return {kNoticeWidth, kNoticeHeight + static_cast<int>(std::ceil(growth))};
}

// The note is as wide as its words.
constexpr int kTimeFullWidth = 84, kTimeFullHeight = 24;
const TextStyle kTimeFullStyle{16, rgb(255, 245, 170), rgb(110, 50, 0), 3.2, true};

PictureSize timeFullSize(cairo_t* cr, const Words& w) {
    const double needed = neededRoom(cr, w("play.timeFull"), kTimeFullStyle) + 1;
    return {std::max(kTimeFullWidth, 2 * static_cast<int>(std::ceil(needed / 2))), kTimeFullHeight};
}

// A round orange button with a white arrow pointing left (-1) or right (+1).
void pageArrow(Canvas& c, int direction) {
    drawRoundBody(c, looks::orange());
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2, cy = c.height() / 2 - 0.8, r = c.width() * 0.2;
    cairo_move_to(cr, cx + direction * r * 1.1, cy);
    cairo_line_to(cr, cx - direction * r * 0.7, cy - r);
    cairo_line_to(cr, cx - direction * r * 0.7, cy + r);
    cairo_close_path(cr);
    setColor(cr, palette::white);
    cairo_fill_preserve(cr);
    setColor(cr, rgb(150, 60, 0));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

}  // namespace

std::vector<PictureSpec> comfortPictures() {
    const DigitStripStyle pairStyle{12, 16, rgb(255, 255, 255), rgb(255, 230, 150), rgb(90, 30, 10), 16};
    return {
        {"pairnumber.png", pairStyle.cellWidth * 11, pairStyle.cellHeight,
         [pairStyle](Canvas& c) { paintDigitStrip(c, "/0123456789", pairStyle); }},
        signedStrip("secondsPlus.png", kGainedTop, kGainedBottom, kGainedStroke),
        signedStrip("secondsMinus.png", kLostTop, kLostBottom, kLostStroke),
        unit("secondsPlusUnit.png", kGainedBottom, kGainedStroke),
        unit("secondsMinusUnit.png", kLostBottom, kLostStroke),
        grownToWords(worded("unplayable.png", kNoticeWidth, kNoticeHeight, unplayablePanel), noticeSize),
        {"pageLeft.png", 30, 30, [](Canvas& c) { pageArrow(c, -1); }},
        {"pageRight.png", 30, 30, [](Canvas& c) { pageArrow(c, +1); }},
        worded("noticeBack.png", 120, 44, [](Canvas& c, const Words& w) { greenButton(c, w("notice.back")); }),
        grownToWords(worded("timeFull.png", kTimeFullWidth, kTimeFullHeight,
                            [](Canvas& c, const Words& w) {
                                drawText(c.cr(), w("play.timeFull"), c.width() / 2, c.height() / 2, kTimeFullStyle);
                            }),
                     timeFullSize),
    };
}

}  // namespace assetgen::ui
