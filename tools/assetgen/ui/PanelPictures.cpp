// Panels drawn over other screens and the result screens: the pause title,
// the shop's dimmer, offer panels, tabs and buttons, the skills board with its
// stars and upgrade button, and the panels and badges of the four result
// screens.
//
// The skills layer places its stars, prices and buttons on the 1024 × 768
// reference layout, so their positions spread with the window width while the
// board keeps its size; the board therefore puts each caption where it reads
// right at every width from 4:3 to 21:9 (rows by height, columns either side of
// the centre). The shop holds its panel and buttons to the left up to 16:9 and
// keeps their distance from the middle on a wider window. Where a language's
// words need more room than the Chinese, a panel grows to them and the screen
// follows its size. The numbers they show (prices, amounts, coins, what a
// skill level adds) come from the game's rule tables.
#include <algorithm>
#include <cmath>

#include "Classes/rules/ShopOffers.h"
#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/RuleTexts.h"

namespace assetgen::ui {

namespace {

TextStyle plaqueStyle(const Color& colour, double h, double w);

// A plaque filling the top `h` points of the picture (the rest stays clear).
void plaqueBand(Canvas& c, const std::string& text, const Color& colour, double h) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 4, 4, w - 8, h - 10, h * 0.3); }, 0, 3, 4, rgb(0, 0, 0, 0.45));
    roundedRect(cr, 4, 4, w - 8, h - 10, h * 0.3);
    fillVertical(cr, colour.lighter(0.3), colour.darker(0.1), 4, h - 6, true);
    setColor(cr, colour.darker(0.5));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    drawGloss(cr, 4, 4, w - 8, h - 10, h * 0.3);
    drawText(cr, text, w / 2, h / 2 - 2, plaqueStyle(colour, h, w));
}

void plaque(Canvas& c, const std::string& text, const Color& colour) { plaqueBand(c, text, colour, c.height()); }

TextStyle plaqueStyle(const Color& colour, double h, double w) {
    return {h * 0.46, palette::white, colour.darker(0.55), h * 0.08, true, Align::center, w - 10};
}

// A plaque `height` points high, as wide as its text needs and at least `width`.
SizeForWords plaqueSize(int width, int height, std::string name) {
    return [width, height, name](cairo_t* cr, const Words& words) {
        const double ink = neededRoom(cr, words(name), plaqueStyle(palette::white, height, width));
        return PictureSize{std::max(width, static_cast<int>(std::ceil(ink + 10))), height};
    };
}

void dimmer(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(c.width() / 2, c.height() / 2, 60, c.width() / 2, c.height() / 2,
                                                     c.width() / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0.05, 0.1, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0.02, 0.05, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// ----- shop

struct Offer {
    std::string title, detail;
    enum { clock, magnifier, coins } icon;
};

void offerIcon(const Canvas& c, decltype(Offer::icon) icon, double cx, double cy) {
    cairo_t* cr = c.cr();
    switch (icon) {
    case Offer::clock:
        cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
        fillVertical(cr, rgb(160, 230, 90), rgb(60, 160, 50), cy - 11, cy + 11, true);
        setColor(cr, rgb(30, 90, 30));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
        setColor(cr, palette::white);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy - 5);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + 3.5, cy + 1);
        setColor(cr, rgb(50, 50, 60));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        break;
    case Offer::magnifier:
        cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
        fillVertical(cr, rgb(255, 214, 90), rgb(255, 130, 30), cy - 11, cy + 11, true);
        setColor(cr, rgb(130, 60, 10));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 2, cy + 2);
        cairo_line_to(cr, cx + 7, cy + 7);
        setColor(cr, rgb(110, 60, 20));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        cairo_arc(cr, cx - 2, cy - 2, 5, 0, 2 * M_PI);
        setColor(cr, rgb(210, 245, 255));
        cairo_fill_preserve(cr);
        setColor(cr, palette::white);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        break;
    case Offer::coins:
        drawCoin(c, cx - 3, cy + 3, 8);
        drawCoin(c, cx + 4, cy - 3, 8);
        break;
    }
}

// Rows sit 81, 39, -2 and -44 points above the picture's centre, where the
// offer buttons are placed: 64 points wide, centred 100 points right of the
// picture's centre at every shape. The panel's body starts `kOfferInset` points
// in from the picture's left edge and stops short of its right and bottom
// edges by its drop shadow's reach, so the shadow fades out inside the picture
// instead of ending in a hard square behind the rounded corners. Where an offer's
// text needs more room, the picture widens to the right and the shop moves the
// buttons right by as much: the room grows by the widening.
constexpr double kOfferPanelWidth = 330, kOfferPanelHeight = 230;
constexpr double kOfferInset = 35;
// How far a panel's drop shadow reaches past its right and bottom edges.
constexpr double kOfferShadowRight = 5, kOfferShadowBelow = 8;
constexpr double kOfferButtonOffset = (489 - 309) * 568 / 1024.0, kOfferButtonWidth = 64;
constexpr double kOfferTextLeft = kOfferInset + 48;
const TextStyle kOfferTitle{14, palette::ink, palette::white, 0, true, Align::left};
const TextStyle kOfferDetail{10, rgb(170, 90, 30), palette::white, 0, true, Align::left};

// An offer's texts end before its button.
double offerTextRoom(double w) {
    const double buttonLeft = kOfferPanelWidth / 2 + kOfferButtonOffset + (w - kOfferPanelWidth) - kOfferButtonWidth / 2;
    return buttonLeft - kOfferTextLeft - 4;
}

void offerPanel(Canvas& c, const std::vector<Offer>& offers, const std::string& footer, const Color& frame) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), left = kOfferInset;
    const double bodyW = w - kOfferInset - kOfferShadowRight, bodyH = h - kOfferShadowBelow;
    drawPanel(c, left, 0, bodyW, bodyH, frame, 0);
    const double rowOffsets[] = {81, 39, -2, -44};
    for (std::size_t i = 0; i < offers.size() && i < 4; ++i) {
        const double cy = h / 2 - rowOffsets[i];
        roundedRect(cr, left + 10, cy - 18, bodyW - 20, 36, 12);
        setColor(cr, i % 2 ? rgb(255, 225, 170, 0.8) : rgb(255, 238, 200, 0.8));
        cairo_fill_preserve(cr);
        setColor(cr, rgb(200, 150, 80, 0.8));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        offerIcon(c, offers[i].icon, left + 30, cy);
        TextStyle title = kOfferTitle, detail = kOfferDetail;
        title.room = detail.room = offerTextRoom(w);
        drawText(cr, offers[i].title, kOfferTextLeft, cy - 7, title);
        drawText(cr, offers[i].detail, kOfferTextLeft, cy + 9, detail);
    }
    // Below the rows: a foot line that wraps grows upwards.
    TextStyle foot{10, rgb(140, 90, 40), palette::white, 0, false, Align::center, bodyW - 16};
    foot.height = heightOfLines(foot, 2);
    const double growth = wrapText(cr, footer, foot, foot.room).height - foot.size;
    drawText(cr, footer, left + bodyW / 2, bodyH - 17 - growth / 2, foot);
}

void tab(Canvas& c, const std::string& text, bool active) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Color top = active ? rgb(255, 214, 90) : rgb(200, 170, 140);
    const Color bottom = active ? rgb(255, 140, 40) : rgb(150, 115, 90);
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 3, 3, w - 6, h - 6, 12); }, 0, 2, 3, rgb(0, 0, 0, 0.35));
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    fillVertical(cr, top, bottom, 3, h - 3, true);
    setColor(cr, bottom.darker(0.45));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (active) drawGloss(cr, 3, 3, w - 6, h - 6, 12);
    drawText(cr, text, w / 2, h / 2 - 1,
             {17, active ? palette::white : rgb(245, 235, 225), bottom.darker(0.5), 3, true, Align::center, w - 12});
}

void smallButton(Canvas& c, const ButtonLook& look, const std::string& text) {
    drawButtonBody(c, look, c.height() * 0.42);
    drawText(c.cr(), text, c.width() / 2, c.height() / 2 - 1,
             {14, palette::white, look.bottom.darker(0.5), 2.8, true, Align::center, c.width() - 8});
}

// ----- skills

struct SkillCaption {
    std::string name, effect;
};

// A caption's pill is centred 125 points from the board's centre; on a 4:3
// window (426 points wide) its column shows 4 to 209 points from the centre.
constexpr double kCaptionRoom = 2 * (209 - 125);

// Where a caption is too long for one line on 4:3, the name keeps its line and
// what a level adds goes below it, both from the column's left end: clear of
// the price (from 78 points left of the centre on 21:9 in the left column, from
// 117 right of it on 4:3 in the right one) and above the stars.
constexpr double kStackedLeft[2] = {-200, 8};      // from the board's centre
constexpr double kStackedEffectEnd[2] = {-80, 115};

// A skill's name and what a level adds on a pill centred on x, or stacked from
// the column's left end where that would not fit the column on 4:3.
void skillCaption(Canvas& c, const SkillCaption& caption, double cx, int column, double y) {
    cairo_t* cr = c.cr();
    const double x = cx + (column == 0 ? -125 : 125);
    const TextStyle nameStyle{12, rgb(110, 50, 170), palette::white, 0, true, Align::left};
    const TextStyle effectStyle{10, rgb(160, 90, 30), palette::white, 0, true, Align::left};
    const double nameW = textWidth(cr, caption.name, 12), effectW = textWidth(cr, caption.effect, 10);
    if (nameW + effectW + 22 <= kCaptionRoom) {
        const double left = x - (nameW + 6 + effectW) / 2;
        roundedRect(cr, left - 8, y - 8, nameW + effectW + 22, 16, 8);
        setColor(cr, rgb(255, 255, 255, 0.7));
        cairo_fill(cr);
        drawText(cr, caption.name, left, y, nameStyle);
        drawText(cr, caption.effect, left + nameW + 6, y, effectStyle);
        return;
    }
    const double left = cx + kStackedLeft[column], effectY = y + 13;
    if (left + nameW + 16 > cx + (column == 0 ? -4 : 209) || left + effectW + 16 > cx + kStackedEffectEnd[column])
        c.reportFitProblem("\"" + caption.name + " " + caption.effect + "\": wider than a column on 4:3");
    roundedRect(cr, left, y - 8, nameW + 16, 16, 8);
    roundedRect(cr, left, effectY - 7, effectW + 16, 15, 7);
    setColor(cr, rgb(255, 255, 255, 0.7));
    cairo_fill(cr);
    drawText(cr, caption.name, left + 8, y, nameStyle);
    drawText(cr, caption.effect, left + 8, effectY, effectStyle);
}

// The board is centred on the window; rows lie at fixed heights and the two
// columns either side of the centre, where the stars, buttons and labels land.
void skillBoard(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    drawPanel(c, 4, 30, w - 8, h - 34, rgb(120, 80, 200), 0);
    // Row bands (top-down picture coordinates).
    const double bands[][2] = {{55, 127}, {127, 194}, {194, 261}};
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 10, bands[i][0], w - 20, bands[i][1] - bands[i][0]);
        setColor(cr, i % 2 ? rgb(235, 220, 255, 0.55) : rgb(255, 245, 225, 0.4));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, 58);
    cairo_line_to(cr, cx, 258);
    setColor(cr, rgb(150, 110, 200, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SkillCaption captions[rules::kSkillCount];
    for (std::size_t i = 0; i < rules::kSkillCount; ++i)
        captions[i] = {skillNameText(rules::kAllSkills[i], words), skillStepText(rules::kAllSkills[i], words)};
    const double captionY[3] = {68, 135, 201};
    for (int i = 0; i < 6; ++i) skillCaption(c, captions[i], cx, i % 2, captionY[i / 2]);
    // Title on a ribbon over the top edge.
    const double tw = 170, th = 36;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, cx - tw / 2, 4, tw, th, 12); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, cx - tw / 2, 4, tw, th, 12);
    fillVertical(cr, rgb(210, 160, 255), rgb(130, 70, 200), 4, 4 + th, true);
    setColor(cr, rgb(70, 30, 120));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, cx - tw / 2, 4, tw, th, 12);
    drawText(cr, words("skills.title"), cx, 4 + th / 2 - 1,
             {20, palette::white, rgb(70, 30, 120), 3.4, true, Align::center, tw - 12});
    drawText(cr, words("skills.footer"), cx, h - 16,
             {10, rgb(110, 70, 160), palette::white, 0, false, Align::center, w - 40});
}

// 12 points wide, so that a row of five stays apart on a 4:3 window, where the
// reference layout's 30-unit step is 12.5 points.
void skillStar(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    starPath(cr, 6, 6.35, 5.7, 0.48);
    if (lit) fillVertical(cr, rgb(255, 240, 120), rgb(255, 150, 20), 0, 12, true);
    else fillVertical(cr, rgb(90, 80, 100), rgb(50, 45, 60), 0, 12, true);
    setColor(cr, lit ? rgb(170, 90, 10) : rgb(30, 25, 40));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// ----- result screens

// A result panel's title ribbon is 180 points wide, or as wide as its title needs within the panel.
constexpr double kRibbonWidth = 180, kRibbonPadding = 14, kRibbonMargin = 12;
const TextStyle kRibbonTitle{22, palette::white, palette::outline, 3.6, true, Align::center};

void resultPanel(Canvas& c, const std::string& header, const Color& frame,
                 const std::function<void(Canvas&, double headerBottom)>& body) {
    const double w = c.width(), h = c.height();
    drawPanel(c, 0, 14, w, h - 14, frame, 0);
    cairo_t* cr = c.cr();
    const double needed = std::ceil(neededRoom(cr, header, kRibbonTitle) + kRibbonPadding + 6);
    const double tw = std::clamp(needed, kRibbonWidth, w - 2 * kRibbonMargin), th = 38;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, w / 2 - tw / 2, 0, tw, th, 14); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, w / 2 - tw / 2, 0, tw, th, 14);
    fillVertical(cr, frame.lighter(0.35), frame.darker(0.1), 0, th, true);
    setColor(cr, frame.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, w / 2 - tw / 2, 0, tw, th, 14);
    TextStyle title = kRibbonTitle;
    title.stroke = frame.darker(0.55);
    title.room = tw - kRibbonPadding;
    drawText(cr, header, w / 2, th / 2 - 1, title);
    body(c, th);
}

// How much taller than one line `text` stands once wrapped into its room.
double wrappedGrowth(cairo_t* cr, const std::string& text, const TextStyle& style) {
    return wrapText(cr, text, style, style.room).height - style.size;
}

// A row's caption ends just left of the panel's centre, where its number label
// starts, and keeps clear of the row's left end.
constexpr double kCaptionGap = 10, kCaptionInset = 34;
TextStyle rowCaptionStyle(double w) {
    return {15, rgb(120, 60, 20), palette::white, 0, true, Align::right, w / 2 - kCaptionGap - kCaptionInset};
}

void rowCaption(cairo_t* cr, double w, double y, const std::string& text) {
    roundedRect(cr, 24, y - 14, w - 48, 28, 14);
    setColor(cr, rgb(240, 200, 140, 0.45));
    cairo_fill(cr);
    drawText(cr, text, w / 2 - kCaptionGap, y, rowCaptionStyle(w));
}

// A result panel `width` points wide, or wider where a row's caption needs it:
// the panel grows either side of its centre, where the numbers stand.
SizeForWords resultPanelSize(int width, int height, std::vector<std::string> captions) {
    return [width, height, captions](cairo_t* cr, const Words& words) {
        double needed = width;
        for (const std::string& name : captions)
            needed = std::max(needed, 2 * (neededRoom(cr, words(name), rowCaptionStyle(width)) + kCaptionGap + kCaptionInset));
        return PictureSize{2 * static_cast<int>(std::ceil(needed / 2)), height};
    };
}

void clearPanel(Canvas& c, const Words& words) {
    resultPanel(c, words("result.clear"), rgb(250, 150, 40), [&words](Canvas& c, double) {
        cairo_t* cr = c.cr();
        // Tray under the three stars (they land 32 points above the panel's centre).
        roundedRect(cr, 50, 83 - 26, c.width() - 100, 52, 26);
        setColor(cr, rgb(120, 70, 20, 0.15));
        cairo_fill(cr);
        rowCaption(cr, c.width(), 141, words("result.score"));
        rowCaption(cr, c.width(), 172, words("result.coins"));
    });
}

void timeOutPanel(Canvas& c, const Words& words) {
    resultPanel(c, words("result.timeUp"), rgb(90, 150, 220), [&words](Canvas& c, double) {
        cairo_t* cr = c.cr();
        const double cx = c.width() / 2;
        cairo_arc(cr, cx, 82, 26, 0, 2 * M_PI);
        fillVertical(cr, rgb(255, 255, 255), rgb(215, 230, 240), 56, 108, true);
        setColor(cr, rgb(70, 90, 120));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, 82);
        cairo_line_to(cr, cx, 64);
        cairo_move_to(cr, cx, 82);
        cairo_line_to(cr, cx + 12, 88);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // A line that wraps takes its further lines from the space below the panel's two lines.
        const double room = c.width() - 24;
        TextStyle first{16, rgb(90, 60, 40), palette::white, 0, true, Align::center, room};
        TextStyle second{13, rgb(200, 100, 40), palette::white, 0, true, Align::center, room};
        first.height = heightOfLines(first, 2), second.height = heightOfLines(second, 2);
        const std::string line1 = words("result.timeUp.line1"), line2 = words("result.timeUp.line2");
        const double firstGrowth = wrappedGrowth(cr, line1, first), secondGrowth = wrappedGrowth(cr, line2, second);
        drawText(cr, line1, cx, 130, first);
        drawText(cr, line2, cx, 154 + firstGrowth + secondGrowth / 2, second);
    });
}

void endlessPanel(Canvas& c, const Words& words) {
    resultPanel(c, words("result.timeUp"), rgb(230, 80, 70), [&words](Canvas& c, double) {
        cairo_t* cr = c.cr();
        rowCaption(cr, c.width(), 95, words("result.thisRun"));
        rowCaption(cr, c.width(), 140, words("result.best"));
        drawStar(c, 40, 140, 10, true);
    });
}

void versusSide(Canvas& c, const Words& words, const Color& colour) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 4, 4, w - 8, h - 10, 18); }, 0, 3, 5, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 4, 4, w - 8, h - 10, 18);
    fillVertical(cr, colour.lighter(0.75).withAlpha(0.92), colour.lighter(0.45).withAlpha(0.92), 4, h - 6, true);
    setColor(cr, colour.darker(0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The score slot, where the player's points stand.
    roundedRect(cr, 20, h * 0.55, w - 40, 36, 14);
    setColor(cr, colour.darker(0.2).withAlpha(0.35));
    cairo_fill(cr);
    drawText(cr, words("result.score"), w / 2, h * 0.55 - 10, {13, colour.darker(0.5), palette::white, 0, true, Align::center, w - 24});
}

constexpr int kBadgeWidth = 110, kBadgeHeight = 44;

// The word's room: clear of the crown, on a badge `w` points wide.
TextStyle badgeStyle(bool crown, double w) {
    const double left = crown ? 32 : 10, x = w / 2 + (crown ? 8 : 0);
    return {20, palette::white, palette::outline, 3.4, true, Align::center, 2 * (x - left)};
}

void ribbonBadge(Canvas& c, const std::string& text, const Color& colour, bool crown) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 4, 8, w - 8, h - 14, (h - 14) / 2); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 4, 8, w - 8, h - 14, (h - 14) / 2);
    fillVertical(cr, colour.lighter(0.35), colour.darker(0.1), 8, h - 6, true);
    setColor(cr, colour.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, 4, 8, w - 8, h - 14, (h - 14) / 2);
    if (crown) {
        cairo_move_to(cr, 10, 20);
        cairo_line_to(cr, 12, 6);
        cairo_line_to(cr, 17, 13);
        cairo_line_to(cr, 21, 3);
        cairo_line_to(cr, 25, 13);
        cairo_line_to(cr, 30, 6);
        cairo_line_to(cr, 32, 20);
        cairo_close_path(cr);
        fillVertical(cr, rgb(255, 245, 140), rgb(255, 170, 20), 3, 20, true);
        setColor(cr, rgb(150, 80, 0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    TextStyle style = badgeStyle(crown, w);
    style.stroke = colour.darker(0.55);
    drawText(cr, text, w / 2 + (crown ? 8 : 0), h / 2 + 1, style);
}

// A badge is 110 points wide, or as wide as its word needs.
SizeForWords badgeSize(std::string name, bool crown) {
    return [name, crown](cairo_t* cr, const Words& words) {
        const TextStyle style = badgeStyle(crown, kBadgeWidth);
        const double needed = neededRoom(cr, words(name), style) - style.room + kBadgeWidth;
        return PictureSize{std::max(kBadgeWidth, static_cast<int>(std::ceil(needed))), kBadgeHeight};
    };
}

// The rows of the tools tab, in the order of the shop's exchanges.
std::vector<Offer> toolOffers(const Words& words) {
    const std::vector<OfferText> texts = toolOfferTexts(words);
    std::vector<Offer> offers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const bool addTime = rules::shopExchanges()[i].tool == rules::Tool::AddTime;
        offers.push_back({texts[i].title, texts[i].detail, addTime ? Offer::clock : Offer::magnifier});
    }
    return offers;
}

// The rows of the coins tab, in the order of the shop's packs.
std::vector<Offer> coinPacks(const Words& words) {
    std::vector<Offer> offers;
    for (const OfferText& text : coinPackTexts(words)) offers.push_back({text.title, text.detail, Offer::coins});
    return offers;
}

// Both tabs' panels are as wide as the longest offer text of either needs, so
// their buttons stand in the same places.
PictureSize offerPanelSize(cairo_t* cr, const Words& words) {
    double needed = offerTextRoom(kOfferPanelWidth);
    for (const auto& offers : {toolOffers(words), coinPacks(words)}) {
        for (const Offer& offer : offers)
            needed = std::max({needed, neededRoom(cr, offer.title, kOfferTitle), neededRoom(cr, offer.detail, kOfferDetail)});
    }
    const double widening = needed - offerTextRoom(kOfferPanelWidth);
    return {static_cast<int>(kOfferPanelWidth) + 2 * static_cast<int>(std::ceil(widening / 2)),
            static_cast<int>(kOfferPanelHeight)};
}

}  // namespace

std::vector<PictureSpec> panelPictures() {
    return {
        // The pause screen centres its title a little above the row of buttons: the
        // plaque takes the top of the picture so that the buttons stand clear below it.
        worded("pausetu.png", 220, 120,
               [](Canvas& c, const Words& w) { plaqueBand(c, w("pause.title"), rgb(60, 160, 220), 54); }),
        {"black2.png", 760, 320, dimmer},
        grownToWords(worded("itemtiao1.png", 330, 230,
                            [](Canvas& c, const Words& w) {
                                offerPanel(c, toolOffers(w), toolsFooterText(w), rgb(250, 150, 40));
                            }),
                     offerPanelSize),
        grownToWords(worded("itemtiao2.png", 330, 230,
                            [](Canvas& c, const Words& w) {
                                offerPanel(c, coinPacks(w), w("shop.coins.footer"), rgb(240, 180, 40));
                            }),
                     offerPanelSize),
        worded("item1.png", 104, 34, [](Canvas& c, const Words& w) { tab(c, w("shop.tab.tools"), true); }),
        worded("item2.png", 104, 34, [](Canvas& c, const Words& w) { tab(c, w("shop.tab.tools"), false); }),
        worded("shop1.png", 104, 34, [](Canvas& c, const Words& w) { tab(c, w("shop.tab.coins"), true); }),
        worded("shop2.png", 104, 34, [](Canvas& c, const Words& w) { tab(c, w("shop.tab.coins"), false); }),
        worded("toolBtn1.png", 64, 30,
               [](Canvas& c, const Words& w) { smallButton(c, looks::green(), w("shop.exchange")); }),
        worded("toolBtn2.png", 64, 30, [](Canvas& c, const Words& w) { smallButton(c, looks::orange(), w("shop.buy")); }),
        worded("jinengbg.png", 740, 290, skillBoard),
        {"skillStar.png", 12, 12, [](Canvas& c) { skillStar(c, true); }},
        {"skillStarhei.png", 12, 12, [](Canvas& c) { skillStar(c, false); }},
        worded("upBtn.png", 50, 26, [](Canvas& c, const Words& w) { smallButton(c, looks::green(), w("skills.upgrade")); }),
        grownToWords(worded("clearPanel.png", 320, 230, clearPanel),
                     resultPanelSize(320, 230, {"result.score", "result.coins"})),
        worded("timeoutPanel.png", 300, 190, timeOutPanel),
        grownToWords(worded("endlessPanel.png", 300, 200, endlessPanel),
                     resultPanelSize(300, 200, {"result.thisRun", "result.best"})),
        worded("vsSideRed.png", 170, 190, [](Canvas& c, const Words& w) { versusSide(c, w, palette::playerRed); }),
        worded("vsSideBlue.png", 170, 190, [](Canvas& c, const Words& w) { versusSide(c, w, palette::playerBlue); }),
        {"vsEmblem.png", 72, 44, [](Canvas& c) { plaque(c, "VS", rgb(150, 90, 220)); }},
        worded("vsTitle.png", 190, 40, [](Canvas& c, const Words& w) { plaque(c, w("result.vsOver"), rgb(150, 90, 220)); }),
        grownToWords(worded("winBadge.png", kBadgeWidth, kBadgeHeight,
                            [](Canvas& c, const Words& w) { ribbonBadge(c, w("result.win"), rgb(250, 170, 30), true); }),
                     badgeSize("result.win", true)),
        grownToWords(worded("loseBadge.png", kBadgeWidth, kBadgeHeight,
                            [](Canvas& c, const Words& w) { ribbonBadge(c, w("result.lose"), rgb(140, 140, 150), false); }),
                     badgeSize("result.lose", false)),
        grownToWords(worded("negBadge.png", 56, 28,
                            [](Canvas& c, const Words& w) { plaque(c, w("result.negative"), palette::coral); }),
                     plaqueSize(56, 28, "result.negative")),
    };
}

}  // namespace assetgen::ui
