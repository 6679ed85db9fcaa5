// The picture the browser shows over the paused game while its viewport is
// taller than wide: a phone standing upright, a curved arrow, the same phone
// lying on its side with the game on its screen, and the words asking the
// player to turn the device. The page shows it before the first level too, so
// it is small and goes with the title's pictures.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/Scenery.h"

namespace assetgen::ui {
namespace {

using namespace scenery;

constexpr double kPhoneLong = 74, kPhoneShort = 42;
const Color kPhoneBody = rgb(70, 80, 110);
const Color kFrame = rgb(230, 150, 60);

// A phone whose body is w x h with its top-left corner at (x, y); its screen
// shows the sky and hills, and two small framed pictures when it lies landscape.
void phone(cairo_t* cr, double x, double y, double w, double h) {
    const double bezel = std::min(w, h) * 0.1;
    roundedRect(cr, x, y, w, h, bezel * 1.6);
    fillVertical(cr, kPhoneBody.lighter(0.25), kPhoneBody.darker(0.2), y, y + h, true);
    setColor(cr, kPhoneBody.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    const double sx = x + bezel, sy = y + bezel, sw = w - 2 * bezel, sh = h - 2 * bezel;
    cairo_save(cr);
    roundedRect(cr, sx, sy, sw, sh, bezel * 0.6);
    cairo_clip(cr);
    sky(cr, sx, sy, sw, sh, palette::sky, rgb(190, 238, 245));
    hills(cr, sx, sw, sy + sh, sy + sh * 0.7, sh * 0.05, 1.1, rgb(120, 200, 90), palette::grass);
    if (w > h) {
        const double pw = sw * 0.34, ph = sh * 0.56, py = sy + sh * 0.2;
        for (double px : {sx + sw * 0.12, sx + sw * 0.54}) {
            roundedRect(cr, px, py, pw, ph, 1.5);
            setColor(cr, palette::white);
            cairo_fill_preserve(cr);
            setColor(cr, kFrame);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// A thick arrow along the arc of radius r about (cx, cy) from angle a0 to a1 (clockwise), head at a1.
void turnArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1 - 0.25);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke(cr);
    const double tipX = cx + r * std::cos(a1), tipY = cy + r * std::sin(a1);
    const double backAngle = a1 - 0.45, back = r;
    const double bx = cx + back * std::cos(backAngle), by = cy + back * std::sin(backAngle);
    const double nx = std::cos(backAngle), ny = std::sin(backAngle);  // outwards from the centre
    cairo_move_to(cr, tipX, tipY);
    cairo_line_to(cr, bx + nx * 9, by + ny * 9);
    cairo_line_to(cr, bx - nx * 9, by - ny * 9);
    cairo_close_path(cr);
    setColor(cr, palette::gold);
    cairo_fill_preserve(cr);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void paintTurnDevice(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2;
    drawPanel(c, 4, 4, w - 8, h - 8, kFrame, 0);
    const double art = 22 + kPhoneLong / 2;  // the middle of the phones' row
    phone(cr, cx - 92 - kPhoneShort / 2, art - kPhoneLong / 2, kPhoneShort, kPhoneLong);
    phone(cr, cx + 70 - kPhoneLong / 2, art - kPhoneShort / 2, kPhoneLong, kPhoneShort);
    turnArrow(cr, cx - 12, art + 14, 30, -M_PI * 0.92, -M_PI * 0.12);
    drawText(cr, words("turn.ask"), cx, h - 52,
             {19, palette::white, rgb(150, 70, 10), 3.4, true, Align::center, w - 28});
    drawText(cr, words("turn.paused"), cx, h - 26,
             {14, rgb(110, 60, 20), palette::white, 0, true, Align::center, w - 28});
}

}  // namespace

std::vector<PictureSpec> turnDevicePictures() { return {worded("turnDevice.png", 360, 170, paintTurnDevice)}; }

}  // namespace assetgen::ui
