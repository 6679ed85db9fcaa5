// The table of interface pictures: each entry names a file, its size in
// points and the function that paints it. Families of pictures live in their
// own source files and hand their entries to the job list (UiJobs.cpp).
// A picture with words is painted once per language, from the words table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/ui/Painter.h"
#include "tools/assetgen/ui/Words.h"

namespace assetgen::ui {

struct PictureSpec {
    std::string file;  // relative to the output folder
    int width = 0;     // points; the file is twice as many pixels
    int height = 0;
    std::function<void(Canvas&)> paint;                           // a picture without words
    std::function<void(Canvas&, const Words&)> paintWords = {};   // a picture with words, in one language
};

// A picture with words.
PictureSpec worded(std::string file, int width, int height, std::function<void(Canvas&, const Words&)> paint);

// Paints a picture with words in `language` (its face, its words) onto `canvas`.
void paintWorded(const PictureSpec& picture, const PaintedLanguage& language, Canvas& canvas);

std::vector<PictureSpec> playPictures();    // bars, timer, tools, lights, effects of the play screen
std::vector<PictureSpec> menuPictures();    // backgrounds, titles, buttons and cards of the menu screens
std::vector<PictureSpec> panelPictures();   // pause, shop and skills panels, result panels
std::vector<PictureSpec> digitPictures();   // the number strips
std::vector<PictureSpec> comfortPictures(); // play's floating notes, the reveal, locks, arrows, hints
std::vector<PictureSpec> iconPictures();    // the game's icon for an installed web page
std::vector<PictureSpec> guidePictures();   // message box, first hint, small coin
std::vector<PictureSpec> turnDevicePictures();  // the browser's "turn your device" picture

// A padlock about `size` points high centred on (cx, cy).
void drawPadlock(cairo_t* cr, double cx, double cy, double size);

// A strip of equal cells holding `characters` left to right, for number labels.
struct DigitStripStyle {
    int cellWidth, cellHeight;  // points
    Color top, bottom;          // fill gradient of the glyphs
    Color stroke;
    double fontSize;
};
void paintDigitStrip(Canvas& canvas, const std::string& characters, const DigitStripStyle& style);

}  // namespace assetgen::ui
