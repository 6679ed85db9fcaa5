// The game's icon for the browser's web app manifest (an installed page's
// icon): the cover's sky and hills, two framed pictures side by side and a
// magnifier over the right one. The whole square is painted, so a platform
// may cut it to any shape.
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/Scenery.h"

namespace assetgen::ui {
namespace {

using namespace scenery;

// One of the two pictures: a framed meadow with a sun; `changed` moves the sun and adds a flower.
void framedPicture(cairo_t* cr, double x, double y, double w, double h, bool changed) {
    roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 5);
    setColor(cr, palette::white);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    sky(cr, x, y, w, h, rgb(90, 190, 230), rgb(200, 240, 250));
    hills(cr, x, w, y + h, y + h * 0.62, h * 0.06, changed ? 1.3 : 0.4, rgb(150, 215, 120), rgb(80, 165, 70));
    sun(cr, x + w * (changed ? 0.3 : 0.72), y + h * 0.28, w * 0.12);
    if (changed) {
        setColor(cr, palette::coral);
        cairo_arc(cr, x + w * 0.7, y + h * 0.8, w * 0.07, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void magnifier(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::outline);
    cairo_set_line_width(cr, r * 0.42);
    cairo_move_to(cr, cx + r * 0.7, cy + r * 0.7);
    cairo_line_to(cr, cx + r * 1.55, cy + r * 1.55);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, rgb(255, 255, 255, 0.35));
    cairo_fill_preserve(cr);
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, r * 0.26);
    cairo_stroke(cr);
}

void paintIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double s = c.width();  // square; every length below is a share of it
    sky(cr, 0, 0, s, s, palette::sky, rgb(190, 238, 245));
    hills(cr, 0, s, s, s * 0.78, s * 0.03, 2.1, rgb(120, 200, 90), palette::grass);
    const double w = s * 0.34, h = s * 0.42, y = s * 0.26;
    framedPicture(cr, s * 0.13, y, w, h, false);
    framedPicture(cr, s * 0.53, y, w, h, true);
    magnifier(cr, s * 0.7, s * 0.62, s * 0.11);
}

}  // namespace

std::vector<PictureSpec> iconPictures() {
    // Points; the files are twice as many pixels: 192 and 512.
    return {{"icons/icon-192.png", 96, 96, paintIcon}, {"icons/icon-512.png", 256, 256, paintIcon}};
}

}  // namespace assetgen::ui
