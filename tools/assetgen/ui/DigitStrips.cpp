// The number strips that number labels cut into equal cells: "0" to "9" for
// the strips the game's code names, and a strip starting at "-" for the
// result labels that may show negative points.
#include <cmath>

#include "tools/assetgen/ui/Pictures.h"

namespace assetgen::ui {

// Paints rows of single characters in equal cells and lists the number pictures made that way.
// digitPictures names each file with its characters and style, strip turns these into a picture
// size and a painter, and paintDigitStrip does the drawing when that painter runs. Cell i starts
// at i * cellWidth, so the order of the characters is the order in which a label finds them.
void paintDigitStrip(Canvas& canvas, const std::string& characters, const DigitStripStyle& style) {
    cairo_t* cr = canvas.cr();
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, style.fontSize);
    const double strokeWidth = std::max(1.5, style.fontSize * 0.16);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // One byte per cell: a character of several UTF-8 bytes would be torn apart here and make
        // the strip too wide.
        const std::string glyph(1, characters[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph.c_str(), &e);
        const double cellX = static_cast<double>(i) * style.cellWidth;
        // Leaves space for half the outline on either side plus a quarter point. Size 16 in a
        // 12-point cell has a 2.56 outline and 8.94 of room, so ink 10 wide is squeezed to 0.894.
        const double room = style.cellWidth - strokeWidth - 0.5;
        const double squeeze = e.width > room ? room / e.width : 1.0;
        cairo_save(cr);
        cairo_rectangle(cr, cellX, 0, style.cellWidth, style.cellHeight);
        cairo_clip(cr);
        cairo_translate(cr, cellX + style.cellWidth / 2.0, style.cellHeight / 2.0);
        cairo_scale(cr, squeeze, 1);
        cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
        cairo_text_path(cr, glyph.c_str());
        // The path outlives the restore but the squeeze does not, so the outline keeps an even
        // width on narrowed characters.
        cairo_restore(cr);
        cairo_save(cr);
        setColor(cr, style.stroke);
        cairo_set_line_width(cr, strokeWidth);
        cairo_stroke_preserve(cr);
        fillVertical(cr, style.top, style.bottom, 1, style.cellHeight - 1);
        cairo_restore(cr);
    }
}

namespace {
PictureSpec strip(std::string file, std::string characters, DigitStripStyle style) {
    const int width = style.cellWidth * static_cast<int>(characters.size());
    return {std::move(file), width, style.cellHeight,
            [characters, style](Canvas& c) { paintDigitStrip(c, characters, style); }};
}
}  // namespace

std::vector<PictureSpec> digitPictures() {
    const std::string digits = "0123456789";
    return {
        strip("starnumber.png", digits, {12, 16, rgb(255, 255, 255), rgb(255, 230, 150), rgb(90, 30, 10), 16}),
        strip("coinshowNum.png", digits, {11, 15, rgb(255, 245, 150), rgb(255, 170, 20), rgb(110, 50, 0), 15}),
        strip("levelnumber.png", digits, {20, 26, rgb(255, 255, 255), rgb(255, 236, 190), palette::outline, 26}),
        strip("sbtn.png", digits, {12, 16, rgb(255, 240, 120), rgb(255, 150, 30), rgb(120, 50, 10), 16}),
        strip("skillNum.png", digits, {10, 14, rgb(220, 255, 170), rgb(90, 200, 60), rgb(20, 80, 20), 14}),
        // Starts at '-' (followed by '.' and '/') so that negative numbers show their sign.
        strip("resultnum.png", "-./0123456789", {18, 24, rgb(255, 255, 255), rgb(255, 220, 120), palette::outline, 24}),
    };
}

}  // namespace assetgen::ui
