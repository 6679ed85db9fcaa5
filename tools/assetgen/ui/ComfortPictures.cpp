// Pictures of the play screen's notes: the seconds that float up where time
// is added ("+30秒", green like the find bonus) or taken ("-10秒", red like the
// wrong-tap cross), and the note the add-time tool shows when the count is full.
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

}  // namespace

std::vector<PictureSpec> comfortPictures() {
    return {
        signedStrip("secondsPlus.png", kGainedTop, kGainedBottom, kGainedStroke),
        signedStrip("secondsMinus.png", kLostTop, kLostBottom, kLostStroke),
        unit("secondsPlusUnit.png", kGainedBottom, kGainedStroke),
        unit("secondsMinusUnit.png", kLostBottom, kLostStroke),
        worded("timeFull.png", 84, 24, [](Canvas& c, const Words& w) {
            drawText(c.cr(), w("play.timeFull"), c.width() / 2, c.height() / 2, {16, rgb(255, 245, 170), rgb(110, 50, 0), 3.2, true});
        }),
    };
}

}  // namespace assetgen::ui
