// Pictures that help the player find the way: the message box's panel, ribbon
// and OK button, the first level's hint, the padlock of a locked mode and the
// small coin beside prices.
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"

namespace assetgen::ui {

namespace {

const Color kBoxFrame = rgb(250, 150, 40);

// The cream panel the box stretches; its corners (22 points) keep their size.
void messageBoxPanel(Canvas& c) { drawPanel(c, 3, 2, c.width() - 6, c.height() - 8, kBoxFrame, 0); }

// A ribbon without words: the box writes its title over it.
void messageBoxRibbon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height() - 4, r = h / 2;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 2, 1, w - 4, h - 2, r); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 2, 1, w - 4, h - 2, r);
    fillVertical(cr, kBoxFrame.lighter(0.35), kBoxFrame.darker(0.1), 1, h - 1, true);
    setColor(cr, kBoxFrame.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, 2, 1, w - 4, h - 2, r);
}

void messageBoxButton(Canvas& c) { drawButtonBody(c, looks::green(), c.height() * 0.42); }

// A cream pill with a tapping finger's rings at its left and the words beside.
// Words too long for one line take two, on a pill that fills the picture's height.
void firstFindHint(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const std::string text = words("hint.firstFind");
    const double ringX = 4 + (h - 10) / 2 + 4, ringY = h / 2 - 1, left = ringX + 14;
    TextStyle style{12, rgb(120, 60, 20), palette::white, 0, true, Align::center, w - 12 - left};
    style.height = heightOfLines(style, 2);
    const bool twoLines = wrapText(cr, text, style, style.room).lines.size() > 1;
    const double top = twoLines ? 1 : 4, pillH = twoLines ? h - 4 : h - 10;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 4, top, w - 8, pillH, pillH / 2); }, 0, 3, 4, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 4, top, w - 8, pillH, pillH / 2);
    fillVertical(cr, rgb(255, 251, 238), rgb(252, 230, 190), top, top + pillH, true);
    setColor(cr, kBoxFrame.darker(0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double radius : {3.5, 7.0, 10.5}) {
        cairo_arc(cr, ringX, ringY, radius, 0, 2 * M_PI);
        setColor(cr, radius < 4 ? kBoxFrame : kBoxFrame.withAlpha(0.9 - radius / 14));
        if (radius < 4) cairo_fill(cr);
        else {
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
    }
    drawText(cr, text, (left + w - 12) / 2, h / 2 - 1, style);
}

}  // namespace

void drawPadlock(cairo_t* cr, double cx, double cy, double size) {
    const double bodyW = size * 0.8, bodyH = size * 0.55, top = cy - size * 0.05;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top, size * 0.26, M_PI, 2 * M_PI);
    setColor(cr, rgb(90, 90, 100));
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke(cr);
    roundedRect(cr, cx - bodyW / 2, top, bodyW, bodyH, size * 0.1);
    fillVertical(cr, rgb(255, 225, 110), rgb(220, 150, 20), top, top + bodyH, true);
    setColor(cr, rgb(120, 70, 10));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_arc(cr, cx, top + bodyH * 0.45, size * 0.07, 0, 2 * M_PI);
    setColor(cr, rgb(90, 50, 10));
    cairo_fill(cr);
}

std::vector<PictureSpec> guidePictures() {
    return {
        {"msgboxPanel.png", 120, 90, messageBoxPanel},
        {"msgboxRibbon.png", 180, 38, messageBoxRibbon},
        {"msgboxOk.png", 84, 30, messageBoxButton},
        {"coinSmall.png", 14, 14, [](Canvas& c) { drawCoin(c, 7, 7, 6.3); }},
        worded("firstFindHint.png", 280, 34, firstFindHint),
    };
}

}  // namespace assetgen::ui
