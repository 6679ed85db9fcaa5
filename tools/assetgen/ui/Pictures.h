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

struct PictureSize {
    int width = 0, height = 0;  // points
};

// Measures words in a language's face (`measuring` has it selected) and gives
// the size a picture needs for them.
using SizeForWords = std::function<PictureSize(cairo_t* measuring, const Words&)>;

struct PictureSpec {
    std::string file;  // relative to the output folder
    int width = 0;     // points; the file is twice as many pixels
    int height = 0;
    std::function<void(Canvas&)> paint;                           // a picture without words
    std::function<void(Canvas&, const Words&)> paintWords = {};   // a picture with words, in one language
    // A picture whose art grows to its words: its size in a language. Unset: width × height in every language.
    SizeForWords sizeFor = {};
    // The digest of the sources that paint it, set by interfacePictures (see SourceDigests.h).
    std::string sourceDigest = {};
};

// A picture with words.
PictureSpec worded(std::string file, int width, int height, std::function<void(Canvas&, const Words&)> paint);
// A picture with words whose size follows them: `sizeFor` gives it per language
// (the painting reads it from the canvas); width × height is its size before
// any words are measured.
PictureSpec grownToWords(PictureSpec picture, SizeForWords sizeFor);
// The size `picture` is painted at in `language`.
PictureSize pictureSize(const PictureSpec& picture, const PaintedLanguage& language);

// Paints a picture with words in `language` (its face, its words) onto `canvas`.
void paintWorded(const PictureSpec& picture, const PaintedLanguage& language, Canvas& canvas);
// The smallest text painted on `canvas`; 0 when none.
double smallestTextSize(const Canvas& canvas);
// Every way the words painted on `canvas` do not fit: past an edge or a room,
// squeezed, or smaller than `smallestChinese`, the smallest of the Chinese painting.
std::vector<std::string> wordFitProblems(const Canvas& canvas, double smallestChinese);
// Paints `picture` in Chinese and gives its smallest text.
double smallestChineseTextSize(const PictureSpec& picture);

std::vector<PictureSpec> playPictures();    // bars, timer, tools, lights, effects of the play screen
std::vector<PictureSpec> menuPictures();    // backgrounds, titles, buttons and cards of the menu screens
std::vector<PictureSpec> panelPictures();   // pause, shop and skills panels, result panels
std::vector<PictureSpec> digitPictures();   // the number strips
std::vector<PictureSpec> comfortPictures(); // play's floating notes, the reveal, locks, arrows, hints
std::vector<PictureSpec> iconPictures();    // the game's icon for an installed web page
std::vector<PictureSpec> guidePictures();   // message box, first hint, small coin
std::vector<PictureSpec> turnDevicePictures();  // the browser's "turn your device" picture
// Every family above, each picture with its family's source digest.
std::vector<PictureSpec> interfacePictures();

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
