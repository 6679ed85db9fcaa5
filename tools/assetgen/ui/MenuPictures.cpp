// Pictures of the menu screens: the shared background, the title, the title
// screen's buttons, audio and language switches, the screen titles, the mode buttons,
// the season and stage cards, the level buttons and stars, and the round icon
// buttons shared by the pause and result screens.
#include <algorithm>
#include <cmath>

#include "Classes/rules/Unlocks.h"
#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/RuleTexts.h"
#include "tools/assetgen/ui/Scenery.h"

namespace assetgen::ui {

namespace {
using namespace scenery;

// Describes the menu screens' pictures as a list of specs, each a file name, a size in points and
// a painter that is run later. Pictures with words in them get a Words lookup, and those that may
// outgrow their usual size also carry a measuring function. Such a measuring function and its
// painter share the same style, margin and width helpers, so a change to one side has to reach the
// other or the text no longer fits the size reserved for it. The mode buttons go further: one
// table of modes drives the listing and also the common size of all their looks. The painters draw
// back to front, and the icon functions build a path that a shared routine then outlines and
// fills.
void coverBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    sky(cr, 0, 0, w, h, rgb(42, 170, 205), rgb(190, 238, 245));
    sun(cr, w * 0.78, 58, 26);
    cloud(cr, w * 0.14, 60, 90);
    cloud(cr, w * 0.45, 40, 70, 0.85);
    cloud(cr, w * 0.92, 95, 60, 0.8);
    hills(cr, 0, w, h, 215, 14, 0.4, rgb(150, 215, 120), rgb(90, 170, 80));
    // Four seasons along the far hills, spring on the left to winter on the right.
    for (int i = 0; i < 5; ++i) blossomTree(cr, 30 + i * 38, 232 - (i % 2) * 6, 34 + (i % 3) * 5, rgb(255, 170, 200));
    for (int i = 0; i < 4; ++i) blossomTree(cr, 230 + i * 40, 236 - (i % 2) * 5, 36, rgb(90, 190, 80));
    for (int i = 0; i < 4; ++i) blossomTree(cr, 420 + i * 40, 234 - (i % 2) * 6, 36, rgb(250, 140, 40));
    // A snowfield for winter on the right.
    cairo_save(cr);
    // A unit circle stretched to an ellipse with radii 150 and 42, so it covers x 550 to 850 and y
    // 220 to 304 and runs off the right edge of the 800-point picture. The transform is undone
    // before the fill, which keeps the gradient's 220 and 300 in picture coordinates.
    cairo_translate(cr, 700, 262);
    cairo_scale(cr, 150, 42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, rgb(252, 253, 255), rgb(205, 222, 242), 220, 300);
    for (int i = 0; i < 4; ++i) pineTree(cr, 620 + i * 44, 246 - (i % 2) * 6, 52, true);
    // The near hills come after the trees and the snowfield, so they lie in front of them; the
    // houses follow because they stand on these hills.
    hills(cr, 0, w, h, 268, 10, 2.7, rgb(120, 200, 90), rgb(60, 150, 60));
    house(cr, 120, 276, 30, rgb(255, 235, 200), rgb(230, 90, 70));
    house(cr, 690, 280, 28, rgb(240, 240, 250), rgb(90, 120, 200));
    scatter(cr, 0, 160, 180, 150, 18, Flake::petal, 11);
    scatter(cr, 420, 170, 160, 140, 14, Flake::leaf, 12);
    scatter(cr, 590, 120, 210, 200, 30, Flake::snow, 13);
}

// Margin kept around the title's ink, 6.38 points at size 58. coverTitleSize reserves it on both
// sides and gradientTitle adds it to the box it checks, while the headline style there repeats
// size * 0.11 as a literal; change both together.
double titleHalo(double size) { return size * 0.11; }

void gradientTitle(Canvas& c, const std::string& text, double size, double cy, Color top, Color bottom) {
    cairo_t* cr = c.cr();
    selectFace(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double halo = titleHalo(size);
    // The box handed to the check is the ink plus the halo on all four sides, not the bare
    // letters.
    checkTextBox(cr, text, size, c.width() / 2 - e.width / 2 - halo, cy - e.height / 2 - halo,
                 c.width() / 2 + e.width / 2 + halo, cy + e.height / 2 + halo);
    // Cairo places text by its baseline origin, so the bearings are taken out to centre the ink
    // itself. With a y bearing of -44 and a height of 50, the baseline lands 19 points below cy.
    cairo_move_to(cr, c.width() / 2 - (e.x_bearing + e.width / 2), cy - (e.y_bearing + e.height / 2));
    cairo_text_path(cr, text.c_str());
    // The gradient runs from the top to the bottom of the measured ink, so both end colours show
    // whatever the letters' height.
    paintHeadline(c, {3, 4, 0.45, size * 0.22, size * 0.11}, top, bottom, cy - e.height / 2, cy + e.height / 2);
}

// The title and its subtitle band: 340 x 100 points, wider when either needs it.
constexpr double kCoverTitleSize = 58, kSubtitleSize = 12;
// The band grows with a long subtitle.
double subtitleBand(cairo_t* cr, const std::string& subtitle) {
    // Text up to 116 points wide keeps the 140-point band. A longer one gets 12 points free at
    // each end, which is more than the 4 a side that coverTitle's text room leaves out.
    return std::max(140.0, textWidth(cr, subtitle, kSubtitleSize) + 24);
}

PictureSize coverTitleSize(cairo_t* cr, const Words& words) {
    const TextStyle title{kCoverTitleSize, palette::white, palette::outline, 0};
    // The style has no outline, so the halo is added by hand for both sides. Ink 400 wide needs
    // 412.76, and with the 2 spare points below the picture becomes 415 wide.
    const double titleWidth = inkWidth(cr, words("cover.title"), title) + 2 * titleHalo(kCoverTitleSize);
    const double width = std::max({340.0, titleWidth + 2, subtitleBand(cr, words("cover.subtitle")) + 2});
    return {static_cast<int>(std::ceil(width)), 100};
}

void coverTitle(Canvas& c, const Words& words) {
    gradientTitle(c, words("cover.title"), kCoverTitleSize, 42, rgb(255, 245, 140), rgb(255, 120, 40));
    cairo_t* cr = c.cr();
    const std::string subtitle = words("cover.subtitle");
    // Computed by the same function that coverTitleSize used, so the band painted here is the one
    // the picture's width was made for. Everything is centred on the width, so extra width is
    // shared by both sides.
    const double band = subtitleBand(cr, subtitle);
    roundedRect(cr, c.width() / 2 - band / 2, 78, band, 20, 10);
    setColor(cr, rgb(20, 100, 140, 0.75));
    cairo_fill(cr);
    drawText(cr, subtitle, c.width() / 2, 88, {kSubtitleSize, palette::white, rgb(10, 60, 90), 0, true, Align::center, band - 8});
}

void textButton(Canvas& c, const ButtonLook& look, const std::string& text, double size) {
    drawButtonBody(c, look, c.height() * 0.42);
    // A pressed button's text moves down one point with the body's pressed look.
    const double dy = look.pressed ? 1.0 : 0.0;
    drawText(c.cr(), text, c.width() / 2, c.height() / 2 - 1 + dy,
             {size, palette::white, look.bottom.darker(0.5), size * 0.2, true, Align::center, c.width() - 10});
}

// Round icon buttons.
using Icon = void (*)(cairo_t*, double cx, double cy, double r);

// Finishes an icon from the path its caller has built, and uses that path up. The white fill
// covers the inner half of the dark stroke, so half the line width stays visible as a rim. Callers
// pass only a share of their radius: at 0.35 the line is about 0.12 of the icon's radius and the
// rim about 0.06.
void iconStyle(cairo_t* cr, double r) {
    setColor(cr, rgb(40, 40, 60, 0.55));
    cairo_set_line_width(cr, r * 0.34);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void arrowLeft(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.75, cy);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.65);
    cairo_line_to(cr, cx - r * 0.05, cy - r * 0.28);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.28);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.28);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.28);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.65);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.35);
}

void playIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.4, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.62, cy);
    cairo_line_to(cr, cx - r * 0.4, cy + r * 0.6);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.35);
}

void nextIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.6, cy - r * 0.55);
    cairo_line_to(cr, cx + r * 0.25, cy);
    cairo_line_to(cr, cx - r * 0.6, cy + r * 0.55);
    cairo_close_path(cr);
    // The bar is added to the triangle's path before styling, so both parts get the same rim in
    // one pass.
    roundedRect(cr, cx + r * 0.3, cy - r * 0.55, r * 0.28, r * 1.1, r * 0.08);
    iconStyle(cr, r * 0.35);
}

void restartIcon(cairo_t* cr, double cx, double cy, double r) {
    // Three quarters of a ring ending in an arrow head, drawn as one outlined shape.
    const double outer = r * 0.68, inner = r * 0.36, start = -M_PI * 0.25, end = M_PI * 1.25;
    // Starts a fresh subpath, since cairo_arc would otherwise draw a line from a current point to
    // the start of the arc.
    cairo_new_sub_path(cr);
    // Angles grow clockwise on the picture. The ring runs from the upper right (-45 degrees) round
    // the bottom to the upper left (225 degrees), leaving a quarter open at the top; the inner arc
    // goes back the other way to close the band.
    cairo_arc(cr, cx, cy, outer, start, end);
    cairo_arc_negative(cr, cx, cy, inner, end, start);
    cairo_close_path(cr);
    // The arrow head is centred on the band, which is 0.32 r thick. It reaches 0.304 r to each
    // side of the middle, nearly twice the band's own half of 0.16 r, so it stands out as a head.
    const double mid = (outer + inner) / 2, half = (outer - inner) * 0.95;
    const double ax = cx + mid * std::cos(start), ay = cy + mid * std::sin(start);
    const double tx = std::cos(start + M_PI / 2), ty = std::sin(start + M_PI / 2);  // along the ring
    const double nx = std::cos(start), ny = std::sin(start);                         // outwards
    cairo_move_to(cr, ax + nx * half, ay + ny * half);
    cairo_line_to(cr, ax - nx * half, ay - ny * half);
    // The tip lies against the ring's drawing direction, so the head points from the upper right
    // end into the gap at the top.
    cairo_line_to(cr, ax - tx * half * 1.3, ay - ty * half * 1.3);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.3);
}

// One closed outline from the roof's peak round the house. The points at 0.14 r either side of the
// middle cut the doorway out from below, so the button's colour shows through it.
void homeIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.72, cy - r * 0.02);
    cairo_line_to(cr, cx + r * 0.48, cy - r * 0.02);
    cairo_line_to(cr, cx + r * 0.48, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.14, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.14, cy + r * 0.22);
    cairo_line_to(cr, cx - r * 0.14, cy + r * 0.22);
    cairo_line_to(cr, cx - r * 0.14, cy + r * 0.6);
    cairo_line_to(cr, cx - r * 0.48, cy + r * 0.6);
    cairo_line_to(cr, cx - r * 0.48, cy - r * 0.02);
    cairo_line_to(cr, cx - r * 0.72, cy - r * 0.02);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.3);
}

void powerIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, r * 0.2);
    cairo_new_sub_path(cr);
    // The arc runs from -54 to 234 degrees and so leaves a 72-degree gap at the top, through which
    // the upright bar passes.
    cairo_arc(cr, cx, cy + r * 0.05, r * 0.5, -M_PI * 0.3, M_PI * 1.3);
    cairo_move_to(cr, cx, cy - r * 0.65);
    cairo_line_to(cr, cx, cy - r * 0.05);
    // These are open lines, so iconStyle would fill the bowl of the arc. Instead the path is
    // stroked twice, and a copy is needed because the first cairo_stroke clears it. Widths 0.36 r
    // and 0.2 r leave a dark rim of 0.08 r each side. The copy belongs to this function and must
    // be destroyed.
    cairo_path_t* path = cairo_copy_path(cr);
    setColor(cr, rgb(40, 40, 60, 0.55));
    cairo_set_line_width(cr, r * 0.36);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void noteIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, cy + r * 0.42);
    // Only the building of the path is scaled. The restore comes before any stroke, so the
    // flattened note head still gets an even outline.
    cairo_scale(cr, r * 0.27, r * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Without a new subpath the second head would be joined to the first by a line.
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + r * 0.38, cy + r * 0.28);
    cairo_scale(cr, r * 0.27, r * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Each stem ends at the height of its head's centre and lines up with the head's right side.
    // Heads, stems and beam all turn the same way, so their overlaps stay solid under Cairo's
    // default winding rule and the white fill hides the outlines inside the note.
    cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.6, r * 0.1, r * 1.02);
    cairo_rectangle(cr, cx + r * 0.55, cy - r * 0.74, r * 0.1, r * 1.02);
    cairo_move_to(cr, cx - r * 0.12, cy - r * 0.6);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.76);
    cairo_line_to(cr, cx + r * 0.65, cy - r * 0.52);
    cairo_line_to(cr, cx - r * 0.12, cy - r * 0.36);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.25);
}

void speakerIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.65, cy - r * 0.22);
    cairo_line_to(cr, cx - r * 0.35, cy - r * 0.22);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.58);
    cairo_line_to(cr, cx + r * 0.05, cy + r * 0.58);
    cairo_line_to(cr, cx - r * 0.35, cy + r * 0.22);
    cairo_line_to(cr, cx - r * 0.65, cy + r * 0.22);
    cairo_close_path(cr);
    iconStyle(cr, r * 0.25);
    cairo_set_line_width(cr, r * 0.12);
    setColor(cr, palette::white);
    // Two sound waves centred on the cone's mouth, each reaching about 46 degrees up and down.
    // They are added after iconStyle has used up the speaker's path, because they are open lines
    // to be stroked and not filled. Each arc needs its own subpath, or a line would join them.
    for (double k : {0.32, 0.55}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.05, cy, r * k, -0.8, 0.8);
    }
    cairo_stroke(cr);
}

void offSlash(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.62, cy - r * 0.62);
    cairo_line_to(cr, cx + r * 0.62, cy + r * 0.62);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.3);
    // Keeps the path for the narrower red stroke, which leaves a white edge of 0.07 r on both
    // sides so that the slash stands out from the icon.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb(220, 40, 40));
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
}

// Puts an icon on a round button and sizes it from the button's width. At 34 points r is 13 and
// the icon gets 10.66; at 56 points r is 24 and the icon gets 19.68. The slash has a radius of its
// own, slightly smaller, and is painted last so that it crosses the icon. A pressed look lowers
// both by 0.8.
void roundIcon(Canvas& c, const ButtonLook& look, Icon icon, bool slashed = false) {
    drawRoundBody(c, look);
    const double cx = c.width() / 2, cy = c.height() / 2 - 0.8 + (look.pressed ? 0.8 : 0.0);
    const double r = c.width() / 2 - 4;
    icon(c.cr(), cx, cy, r * 0.82);
    if (slashed) offSlash(c.cr(), cx, cy, r * 0.8);
}

// The language switch beside the audio switches: the name of the language a tap
// turns to, in that language's own script and face.
void languageSwitch(Canvas& c, const Words& words) {
    drawRoundBody(c, looks::orange());
    const PaintedLanguage next = nextPaintedLanguage(words.language());
    // The face is changed only for this one text and put back below, so later drawing on the
    // canvas keeps the face it had.
    const std::string face = c.fontFamily();
    c.setFontFamily(next.fontFamily);
    // Looks the name up in the next language directly, because `words` answers in the language
    // being painted.
    drawText(c.cr(), paintedText("language.name", next), c.width() / 2, c.height() / 2 - 0.8,
             {12, palette::white, rgb(120, 50, 0), 2.4, true, Align::center, c.width() - 8});
    c.setFontFamily(face);
}

// A screen's title plaque: 190 x 40 points, wider when its text needs it.
constexpr double kPlaqueWidth = 190, kPlaqueHeight = 40, kPlaqueSides = 40;  // the ribbon tails and frame
// Everything follows the plaque's height: at 40 points the text is 20 high with a 3.6 outline.
// plaqueSize measures with the style that titlePlaque draws with, so the two agree.
TextStyle plaqueStyle(double height) { return {height * 0.5, palette::white, rgb(120, 30, 20), height * 0.09}; }

PictureSize plaqueSize(cairo_t* cr, const std::string& text) {
    // Ink up to 150 points wide keeps the 190-point plaque; ink of 170.2 gives 211. The painter
    // takes the same kPlaqueSides off again for its text room, so a measured title has at least
    // the room its ink needs.
    const double width = std::max(kPlaqueWidth, std::ceil(inkWidth(cr, text, plaqueStyle(kPlaqueHeight)) + kPlaqueSides));
    return {static_cast<int>(width), static_cast<int>(kPlaqueHeight)};
}

void titlePlaque(Canvas& c, const std::string& text) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Ribbon tails behind the plaque.
    for (int side : {-1, 1}) {
        // x0 is the outer end of a tail and x1 the inner. The tails reach 26 points in while the
        // plaque's body starts at 16, so the body, painted afterwards, covers their inner ends.
        const double x0 = side < 0 ? 2 : w - 2, x1 = side < 0 ? 26 : w - 26;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h * 0.92);
        cairo_line_to(cr, x0, h * 0.92);
        cairo_line_to(cr, x0 - side * -8, h * 0.61);
        cairo_close_path(cr);
        setColor(cr, rgb(200, 70, 50));
        cairo_fill(cr);
    }
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 16, 3, w - 32, h - 10, 8); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 16, 3, w - 32, h - 10, 8);
    fillVertical(cr, rgb(255, 120, 90), rgb(215, 60, 45), 3, h - 7, true);
    setColor(cr, rgb(130, 30, 20));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    roundedRect(cr, 20, 6, w - 40, h - 16, 6);
    setColor(cr, rgb(255, 220, 160, 0.8));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    TextStyle style = plaqueStyle(h);
    style.room = w - kPlaqueSides;
    drawText(cr, text, w / 2, h / 2 - 2, style);
}

void starBox(Canvas& c) {
    cairo_t* cr = c.cr();
    // The pill starts 10 points in, so the star centred at x 14 sticks out beyond its left end.
    roundedRect(cr, 10, 4, c.width() - 12, c.height() - 8, (c.height() - 8) / 2);
    setColor(cr, rgb(20, 60, 90, 0.6));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(255, 230, 150));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    drawStar(c, 14, c.height() / 2, 12, true);
}

// A mode button's note: a plain text, or (without one) the stars that open the mode.
struct ModeInfo {
    // `file` is the start of the picture names; `name` and `note` are keys for the words, not
    // texts to show.
    std::string file, name, note;
    GameMode mode;
    ButtonLook (*look)(bool);
};

// Declared ahead because the measuring code below walks the table that is defined after the
// painters.
std::vector<ModeInfo> modes();

// The five mode buttons share one size in a language: 112 x 56 points, wider
// when a text needs it, up to the width three of them take side by side on the
// narrowest window (4:3); past that a text wraps onto more lines and every
// button grows taller.
constexpr double kModeWidth = 112, kModeHeight = 56, kModeWidest = 132;
constexpr double kModeMargin = 10;   // the sides a text leaves free
constexpr double kPadlockRoom = 14;  // the locked look's name steps left of its padlock by half this
constexpr double kNameY = 22, kNoteY = 41, kLoneNameY = 27;  // centre lines on the 56-point button

// The look decides only the outline's colour, so the size functions may measure with the orange
// look on behalf of all the modes.
TextStyle modeNameStyle(const ButtonLook& look) {
    return {19, palette::white, look.bottom.darker(0.5), 3.6, true, Align::center};
}
TextStyle modeNoteStyle(const ButtonLook& look) {
    return {10, rgb(255, 250, 225), look.bottom.darker(0.45), 2.2, true, Align::center};
}

struct ModeTexts {
    std::string name, note;
};
ModeTexts modeTexts(const Words& words, const ModeInfo& mode, bool locked) {
    // A mode's own note wins in both looks. Without one, the locked look tells how to unlock the
    // mode and the open look has an empty note, which modeButton takes as the sign to set the name
    // lower on its own.
    return {words(mode.name), !mode.note.empty() ? words(mode.note) : locked ? unlockText(mode.mode, words) : ""};
}
// On the widest button, 132 points, an open name has 122 points and a locked one 108.
double nameRoom(double width, bool locked) { return width - kModeMargin - (locked ? kPadlockRoom : 0); }

// How much taller than 56 points a button's texts make it, wrapped at `width`.
double extraHeight(cairo_t* cr, const ModeTexts& texts, double width, bool locked) {
    const TextStyle name = modeNameStyle(looks::orange()), note = modeNoteStyle(looks::orange());
    // Counts only what the wrapped lines take beyond a single line, since the 56-point button
    // already has room for one line of each text.
    double extra = wrapText(cr, texts.name, name, nameRoom(width, locked)).height - name.size;
    if (!texts.note.empty()) extra += wrapText(cr, texts.note, note, width - kModeMargin).height - note.size;
    return extra;
}

// Every look of every mode button, open and locked.
template <typename Visit>
void eachModeLook(const Words& words, Visit visit) {
    for (const ModeInfo& mode : modes()) {
        // Visits the open look of each mode, and the locked one just where an unlock rule exists.
        // menuPictures lists locked pictures by the same test, so what is measured here matches
        // what is painted.
        visit(modeTexts(words, mode, false), false);
        if (rules::unlockFor(mode.mode)) visit(modeTexts(words, mode, true), true);
    }
}

// Takes two passes, because the wrapping depends on the final width: the first finds the width the
// longest text wants, capped at 132, the second the tallest result at that width. A locked name
// with 95 points of ink needs 119 and stays on one line. One with 120 would need 144, so it gets
// 132, has 108 points of room and wraps, and all the buttons grow taller with it.
PictureSize modeButtonSize(cairo_t* cr, const Words& words) {
    const TextStyle name = modeNameStyle(looks::orange()), note = modeNoteStyle(looks::orange());
    double width = kModeWidth;
    eachModeLook(words, [&](const ModeTexts& texts, bool locked) {
        width = std::max(width, inkWidth(cr, texts.name, name) + kModeMargin + (locked ? kPadlockRoom : 0));
        if (!texts.note.empty()) width = std::max(width, inkWidth(cr, texts.note, note) + kModeMargin);
    });
    width = std::min(std::ceil(width), kModeWidest);
    double extra = 0;
    eachModeLook(words, [&](const ModeTexts& texts, bool locked) {
        extra = std::max(extra, extraHeight(cr, texts, width, locked));
    });
    return {static_cast<int>(width), static_cast<int>(std::ceil(kModeHeight + extra))};
}

// A mode that stars open has two looks: open (its name alone) and locked (a
// padlock and the stars that open it, "<file>Locked.png"). The texts stand as
// on the 56-point button, lower by half of what the button grew beyond them.
void modeButton(Canvas& c, const Words& words, const ModeInfo& mode, bool pressed, bool locked) {
    const ButtonLook look = mode.look(pressed);
    drawButtonBody(c, look, 14);
    const double dy = pressed ? 1.0 : 0.0, w = c.width();
    cairo_t* cr = c.cr();
    const ModeTexts texts = modeTexts(words, mode, locked);
    TextStyle name = modeNameStyle(look), note = modeNoteStyle(look);
    name.room = nameRoom(w, locked);
    note.room = w - kModeMargin;
    // Wrapped here with the same style sizes and room as in extraHeight; a different room would
    // break the lines elsewhere and spoil the height worked out for the button.
    const TextLines nameLines = wrapText(cr, texts.name, name, name.room);
    name.height = nameLines.height;
    const double nameGrowth = nameLines.height - name.size;
    // The button is as tall as the neediest look requires, so a look with less text shares the
    // rest above and below. On a 78-point button, a look that needs 10 extra points moves down by
    // 6.
    const double down = (c.height() - kModeHeight - extraHeight(cr, texts, w, locked)) / 2 + dy;
    const double nameX = w / 2 - (locked ? kPadlockRoom / 2 : 0);  // clear of the padlock
    if (texts.note.empty()) {
        drawText(cr, texts.name, nameX, kLoneNameY + nameGrowth / 2 + down, name);
    } else {
        // Texts are placed by their centre, so a name that grew by 20 has its centre 10 lower,
        // which keeps its first line where it was.
        drawText(cr, texts.name, nameX, kNameY + nameGrowth / 2 + down, name);
        const TextLines noteLines = wrapText(cr, texts.note, note, note.room);
        note.height = noteLines.height;
        // The note moves down by the name's whole growth and by half of its own, so both texts may
        // wrap without running into each other.
        drawText(cr, texts.note, w / 2, kNoteY + nameGrowth + (noteLines.height - note.size) / 2 + down, note);
    }
    // Stays in the upper right corner however tall the button is. On a 132-point button its body
    // starts at x 115.4, while the shifted name's room ends at 113.
    if (locked) drawPadlock(cr, w - 11, 12 + dy, 14);
}

// The paging hint: a pill 150 x 18 points, longer with a long text.
constexpr double kHintWidth = 150, kHintHeight = 18;
TextStyle hintStyle() { return {11, palette::white, {}, 0, true, Align::center}; }

PictureSize swipeHintSize(cairo_t* cr, const Words& words) {
    // The pill's round ends take its height.
    const double width = std::max(kHintWidth, std::ceil(inkWidth(cr, words("hint.swipe"), hintStyle()) + kHintHeight));
    return {static_cast<int>(width), static_cast<int>(kHintHeight)};
}

void swipeHint(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, c.width(), c.height(), c.height() / 2);
    setColor(cr, rgb(0, 60, 90, 0.45));
    cairo_fill(cr);
    TextStyle style = hintStyle();
    // Takes off the same 18 points that swipeHintSize added for the round ends, so a text measured
    // there finds its room here.
    style.room = c.width() - c.height();
    drawText(cr, words("hint.swipe"), c.width() / 2, c.height() / 2, style);
}

// ----- season and stage cards

// The caption ribbon of the season cards: 130 points long, or as long as the
// longest season's name needs, the same on all four.
constexpr double kRibbonWidth = 130, kRibbonEnds = 12;
TextStyle ribbonStyle(const Color& ribbon) { return {20, palette::white, ribbon.darker(0.55), 3.6}; }

double ribbonWidth(cairo_t* cr, const Words& words) {
    double width = kRibbonWidth;
    // All four names are measured for each card, since a card is painted by itself and could not
    // otherwise know the longest one. The colour given to the style is empty because it has no
    // part in a width.
    for (int season = 1; season <= 4; ++season)
        width = std::max(width, std::ceil(inkWidth(cr, words("season." + std::to_string(season)), ribbonStyle({})) + kRibbonEnds));
    return width;
}

// Paints a card from the back forwards: shadow, cream body, scene, frame, gloss and caption
// ribbon. The scene gets a window of its own with the origin in its upper left corner. On a 280 x
// 210 card that window is 256 x 184 points at (12, 12), and the 34-point ribbon runs from y 162 to
// 196, level with the window's lower edge.
void cardFrame(Canvas& c, const std::function<void(cairo_t*, double w, double h)>& scene, const std::string& caption,
               const Color& ribbon, double ribbonLength) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 6;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, m, m, w - 2 * m, h - 2 * m - 2, 18); }, 0, 3, 5, rgb(0, 0, 0, 0.45));
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 2, 18);
    fillVertical(cr, rgb(255, 248, 225), rgb(240, 210, 150), m, h - m);
    cairo_save(cr);
    roundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 14, 13);
    // Clipping uses up the path, which is why the same rounded rectangle is built again for the
    // frame below. The restore has to come before that, or the clip would cut away the outer half
    // of the frame's line.
    cairo_clip(cr);
    cairo_translate(cr, m + 6, m + 6);
    scene(cr, w - 2 * m - 12, h - 2 * m - 14);
    cairo_restore(cr);
    roundedRect(cr, m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 14, 13);
    setColor(cr, rgb(160, 110, 50));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    drawGloss(cr, m + 6, m + 6, w - 2 * m - 12, (h - 2 * m) * 0.6, 13);
    // Caption ribbon at the bottom.
    const double rw = ribbonLength, rh = 34, rx = (w - rw) / 2, ry = h - m - rh - 8;
    softShadow(c, [&](cairo_t* s) { roundedRect(s, rx, ry, rw, rh, rh / 2); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, rx, ry, rw, rh, rh / 2);
    fillVertical(cr, ribbon.lighter(0.3), ribbon.darker(0.1), ry, ry + rh, true);
    setColor(cr, ribbon.darker(0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    TextStyle style = ribbonStyle(ribbon);
    style.room = rw - kRibbonEnds;
    drawText(cr, caption, w / 2, ry + rh / 2 - 1, style);
}

// The season scenes place things by shares of the window they are handed, but give many sizes in
// fixed points. A card of another size would therefore spread its trees and houses differently
// without scaling them.
void springScene(cairo_t* cr, double w, double h) {
    sky(cr, 0, 0, w, h, rgb(120, 200, 240), rgb(220, 245, 250));
    sun(cr, w * 0.82, h * 0.18, 16);
    cloud(cr, w * 0.25, h * 0.2, 70);
    hills(cr, 0, w, h, h * 0.58, 10, 1.0, rgb(170, 225, 120), rgb(110, 185, 80));
    blossomTree(cr, w * 0.2, h * 0.72, 70, rgb(255, 165, 200));
    blossomTree(cr, w * 0.72, h * 0.7, 56, rgb(255, 190, 215));
    house(cr, w * 0.48, h * 0.7, 32, rgb(255, 240, 210), rgb(235, 95, 80));
    hills(cr, 0, w, h, h * 0.8, 6, 3.0, rgb(130, 205, 90), rgb(80, 160, 60));
    scatter(cr, 0, 0, w, h * 0.75, 26, Flake::petal, 21);
}

void summerScene(cairo_t* cr, double w, double h) {
    sky(cr, 0, 0, w, h, rgb(30, 150, 230), rgb(160, 225, 250));
    sun(cr, w * 0.2, h * 0.2, 20);
    cloud(cr, w * 0.7, h * 0.16, 64);
    sea(cr, 0, w, h * 0.48, h * 0.72);
    // The sand's upper edge falls from 0.6 of the height on the right to 0.7 on the left, above
    // the sea's lower limit of 0.72, so no strip of sky shows between them.
    cairo_move_to(cr, 0, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * 0.62, w * 0.7, h * 0.66, w, h * 0.6);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillVertical(cr, rgb(255, 230, 160), rgb(235, 195, 120), h * 0.6, h);
    palmTree(cr, w * 0.78, h * 0.78, 80);
    // A beach umbrella.
    cairo_move_to(cr, w * 0.3, h * 0.8);
    cairo_line_to(cr, w * 0.32, h * 0.52);
    setColor(cr, rgb(120, 80, 50));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The canopy is the upper half of a circle, as angles from pi to 2 pi lie above the centre
    // when y points down. It is painted after the pole and covers its top end.
    cairo_arc(cr, w * 0.32, h * 0.56, 26, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillVertical(cr, rgb(255, 110, 90), rgb(230, 60, 60), h * 0.42, h * 0.56);
}

void autumnScene(cairo_t* cr, double w, double h) {
    sky(cr, 0, 0, w, h, rgb(250, 170, 90), rgb(255, 230, 170));
    sun(cr, w * 0.75, h * 0.3, 18);
    hills(cr, 0, w, h, h * 0.55, 12, 2.0, rgb(230, 170, 80), rgb(190, 120, 50));
    blossomTree(cr, w * 0.18, h * 0.74, 72, rgb(235, 90, 40));
    blossomTree(cr, w * 0.5, h * 0.7, 50, rgb(250, 170, 40));
    blossomTree(cr, w * 0.8, h * 0.74, 64, rgb(210, 60, 40));
    hills(cr, 0, w, h, h * 0.82, 5, 4.0, rgb(200, 140, 60), rgb(150, 95, 40));
    // The leaves come last, so they drift in front of the trees and the near hills.
    scatter(cr, 0, h * 0.1, w, h * 0.7, 22, Flake::leaf, 31);
}

void winterScene(cairo_t* cr, double w, double h) {
    sky(cr, 0, 0, w, h, rgb(110, 150, 210), rgb(210, 230, 250));
    cloud(cr, w * 0.3, h * 0.16, 80, 0.9);
    hills(cr, 0, w, h, h * 0.56, 10, 0.5, rgb(250, 252, 255), rgb(210, 225, 245));
    pineTree(cr, w * 0.15, h * 0.76, 80, true);
    pineTree(cr, w * 0.3, h * 0.7, 56, true);
    pineTree(cr, w * 0.82, h * 0.72, 70, true);
    snowman(cr, w * 0.57, h * 0.8, 58);
    // Scattered after the snowman and the pines, so the snow falls in front of them too.
    scatter(cr, 0, 0, w, h, 50, Flake::snow, 41);
}

void seasonCard(Canvas& c, const Words& words, int season) {
    const std::string caption = words("season." + std::to_string(season));
    const double ribbon = ribbonWidth(c.cr(), words);
    // Seasons run from 1 to 4; winter is the default branch, so any other number would get its
    // picture as well, with a caption looked up under that number.
    switch (season) {
    case 1: cardFrame(c, springScene, caption, rgb(250, 120, 160), ribbon); break;
    case 2: cardFrame(c, summerScene, caption, rgb(40, 160, 230), ribbon); break;
    case 3: cardFrame(c, autumnScene, caption, rgb(240, 120, 40), ribbon); break;
    default: cardFrame(c, winterScene, caption, rgb(90, 130, 210), ribbon); break;
    }
}

// The stage card: the stage number lands at 65 % across and 40 % up, the star sum
// at 40 % across and 20 % up (lower-left corners of the labels), so the card leaves
// those places plain and frames them.
void stageCard(Canvas& c, const Words& words) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 6, 6, w - 12, h - 14, 20); }, 0, 3, 5, rgb(0, 0, 0, 0.45));
    roundedRect(cr, 6, 6, w - 12, h - 14, 20);
    fillVertical(cr, rgb(255, 215, 110), rgb(245, 150, 50), 6, h - 8, true);
    setColor(cr, rgb(150, 80, 20));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundedRect(cr, 14, 14, w - 28, h - 30, 14);
    fillVertical(cr, rgb(255, 252, 238), rgb(255, 236, 195), 14, h - 16);
    drawGloss(cr, 6, 6, w - 12, h * 0.5, 20);
    drawText(cr, words("stage.heading"), w / 2, 34, {20, rgb(240, 110, 40), palette::white, 3, true, Align::center, w - 40});
    // Number row: "第 N 关" centred on the card, the number at 50 %.
    const double numberBaseY = h * 0.6;  // 40 % up from the bottom, in top-down coordinates
    // Turns the label's lower edge into the centre line used for drawing: on the 190-point card
    // the edge is at y 114 and the centre at 101.
    const double numberMidY = numberBaseY - 13;
    roundedRect(cr, w * 0.5 - 18, numberMidY - 17, 36, 34, 10);
    setColor(cr, rgb(240, 150, 60, 0.35));
    cairo_fill(cr);
    // The words either side of the number's plate: the one before ends short of it, the one after starts past it.
    const std::string before = words("stage.before"), after = words("stage.after");
    // On the 240-point card the plate spans x 102 to 138. The words stop at 94 and start again at
    // 146, and each side has 82 points of room, which keeps the row balanced.
    const double plateLeft = w * 0.5 - 18, plateRight = w * 0.5 + 18;
    drawText(cr, before, plateLeft - 8, numberMidY,
             {22, rgb(110, 60, 25), palette::white, 0, true, Align::right, plateLeft - 20});
    drawText(cr, after, plateRight + 8, numberMidY,
             {22, rgb(110, 60, 25), palette::white, 0, true, Align::left, w - 20 - plateRight});
    // Star sum row: a star before the number at 40 %.
    const double sumMidY = h * 0.8 - 8;
    roundedRect(cr, w * 0.22, sumMidY - 12, w * 0.56, 24, 12);
    setColor(cr, rgb(120, 70, 30, 0.18));
    cairo_fill(cr);
    // The star stands left of the sum's place, at x 76.8 against 96 on this card. "/90" begins at
    // 123, which leaves 27 points for the label's digits. It is part of the picture, so the label
    // supplies only the sum.
    drawStar(c, w * 0.32, sumMidY, 11, true);
    drawText(cr, "/90", w * 0.4 + 27, sumMidY, {13, rgb(120, 70, 30), palette::white, 0, true, Align::left});
}

// Level buttons: 52 × 60 points; the number sits from 40 % of the height up, the
// stars at 25 %.
void levelButton(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    softShadow(c, [&](cairo_t* s) { roundedRect(s, 3, 3, w - 6, h - 7, 11); }, 0, 2, 3, rgb(0, 0, 0, 0.4));
    roundedRect(cr, 3, 3, w - 6, h - 7, 11);
    // Both looks share one shape and differ in colours, the tray's strength and the padlock, so
    // open and locked buttons line up in a grid.
    if (open) fillVertical(cr, rgb(130, 215, 250), rgb(30, 135, 210), 3, h - 4, true);
    else fillVertical(cr, rgb(190, 185, 180), rgb(120, 115, 112), 3, h - 4, true);
    setColor(cr, open ? rgb(15, 70, 120) : rgb(70, 65, 60));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawGloss(cr, 3, 3, w - 6, h * 0.55, 11);
    // The star tray along the bottom.
    roundedRect(cr, 6, h * 0.75 - 8, w - 12, 16, 8);
    setColor(cr, rgb(0, 0, 0, open ? 0.2 : 0.12));
    cairo_fill(cr);
    if (!open) {
        // A padlock where the number goes.
        const double cx = w / 2, cy = h * 0.4;
        cairo_new_sub_path(cr);
        // The shackle is a half ring whose ends meet the top edge of the padlock's body, at y 20
        // on the 60-point button.
        cairo_arc(cr, cx, cy - 4, 7, M_PI, 2 * M_PI);
        setColor(cr, rgb(90, 80, 75));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundedRect(cr, cx - 10, cy - 4, 20, 16, 3);
        fillVertical(cr, rgb(255, 215, 90), rgb(220, 150, 30), cy - 4, cy + 12, true);
        setColor(cr, rgb(130, 80, 10));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy + 3, 2.2, 0, 2 * M_PI);
        setColor(cr, rgb(110, 60, 10));
        cairo_fill(cr);
    }
}

// The one table behind the mode buttons: it feeds the common size as well as the file list. A new
// row with a long name can therefore change the size of the existing buttons too.
std::vector<ModeInfo> modes() {
    return {
        {"modeClassic", "mode.classic", "mode.classic.note", GameModeClassic, looks::orange},
        {"modeMirror", "mode.mirror", "", GameModeMirror, looks::blue},
        {"modeUnless", "mode.unless", "", GameModeUnless, looks::red},
        {"modeVs", "mode.vs", "mode.vs.note", GameModeVs, looks::purple},
        {"modeFree", "mode.free", "", GameModeFree, looks::green},
    };
}

PictureSpec plaque(const std::string& file, const std::string& title) {
    // Painter and measuring function look up the same title key, so the plaque is sized for the
    // very text it shows. The key is captured by value because both run after this function has
    // returned.
    return grownToWords(worded(file, kPlaqueWidth, kPlaqueHeight, [title](Canvas& c, const Words& w) { titlePlaque(c, w(title)); }),
                        [title](cairo_t* cr, const Words& w) { return plaqueSize(cr, w(title)); });
}

void addButtonPair(std::vector<PictureSpec>& list, const std::string& base, int w, int h,
                   const std::function<void(Canvas&, bool pressed)>& paint) {
    // The normal picture takes the plain name and the pressed one adds "_p"; both come from one
    // painter, so they differ only in what it does with `pressed`.
    list.push_back({base + ".png", w, h, [paint](Canvas& c) { paint(c, false); }});
    list.push_back({base + "_p.png", w, h, [paint](Canvas& c) { paint(c, true); }});
}

void addWordedButtonPair(std::vector<PictureSpec>& list, const std::string& base, int w, int h,
                         const std::function<void(Canvas&, const Words&, bool pressed)>& paint) {
    list.push_back(worded(base + ".png", w, h, [paint](Canvas& c, const Words& words) { paint(c, words, false); }));
    list.push_back(worded(base + "_p.png", w, h, [paint](Canvas& c, const Words& words) { paint(c, words, true); }));
}

// A pair whose size follows its words; w x h before any are measured.
void addGrownButtonPair(std::vector<PictureSpec>& list, const std::string& base, int w, int h, const SizeForWords& size,
                        const std::function<void(Canvas&, const Words&, bool pressed)>& paint) {
    addWordedButtonPair(list, base, w, h, paint);
    // Relies on the call above having appended exactly two pictures at the end of the list. They
    // are replaced in place, which leaves the list's length and the iterators unchanged.
    for (auto picture = list.end() - 2; picture != list.end(); ++picture) *picture = grownToWords(*picture, size);
}

}  // namespace

std::vector<PictureSpec> menuPictures() {
    std::vector<PictureSpec> list = {
        {"coverbg.png", 800, 320, coverBackground},
        grownToWords(worded("covertitle.png", 340, 100, coverTitle), coverTitleSize),
        plaque("modetitle.png", "title.mode"),
        plaque("seasontitle.png", "title.season"),
        plaque("stagetitle.png", "title.stage"),
        {"starbox.png", 96, 30, starBox},
        grownToWords(worded("swipehint.png", kHintWidth, kHintHeight, swipeHint), swipeHintSize),
        {"comeback.png", 34, 34, [](Canvas& c) { roundIcon(c, looks::orange(), arrowLeft); }},
        {"menuIcon.png", 56, 56, [](Canvas& c) { roundIcon(c, looks::blue(), homeIcon); }},
        {"restart.png", 56, 56, [](Canvas& c) { roundIcon(c, looks::orange(), restartIcon); }},
        {"play.png", 56, 56, [](Canvas& c) { roundIcon(c, looks::green(), playIcon); }},
        {"nextIcon.png", 56, 56, [](Canvas& c) { roundIcon(c, looks::green(), nextIcon); }},
        {"musicOn.png", 34, 34, [](Canvas& c) { roundIcon(c, looks::blue(), noteIcon); }},
        {"musicOff.png", 34, 34, [](Canvas& c) { roundIcon(c, looks::grey(), noteIcon, true); }},
        {"soundOn.png", 34, 34, [](Canvas& c) { roundIcon(c, looks::blue(), speakerIcon); }},
        {"soundOff.png", 34, 34, [](Canvas& c) { roundIcon(c, looks::grey(), speakerIcon, true); }},
        worded("language.png", 34, 34, languageSwitch),
        worded("stage1.png", 240, 190, stageCard),
        {"levelLock.png", 52, 60, [](Canvas& c) { levelButton(c, false); }},
        {"levelShow.png", 52, 60, [](Canvas& c) { levelButton(c, true); }},
        {"levelStar.png", 14, 14, [](Canvas& c) { drawStar(c, 7, 7, 6.5, true); }},
        {"levelStar0.png", 14, 14, [](Canvas& c) { drawStar(c, 7, 7, 6.5, false); }},
        {"star0.png", 40, 40, [](Canvas& c) { drawStar(c, 20, 20.5, 18, false); }},
        {"star1.png", 40, 40, [](Canvas& c) { drawStar(c, 20, 20.5, 18, true); }},
        {"coinjia.png", 24, 24, [](Canvas& c) {
             // The coin sits left of the centre so that the green badge, painted after it, can
             // overlap its lower right edge.
             drawCoin(c, 11, 12, 10.5);
             cairo_t* cr = c.cr();
             cairo_arc(cr, 19, 18, 5, 0, 2 * M_PI);
             setColor(cr, palette::leaf.darker(0.1));
             cairo_fill_preserve(cr);
             setColor(cr, palette::white);
             cairo_set_line_width(cr, 1);
             cairo_stroke(cr);
             drawText(cr, "+", 19, 17.6, {9, palette::white, {}, 0, true});
         }},
    };
    for (int s = 1; s <= 4; ++s)
        list.push_back(worded("season" + std::to_string(s) + ".png", 280, 210,
                              [s](Canvas& c, const Words& w) { seasonCard(c, w, s); }));
    addWordedButtonPair(list, "btnStart", 150, 50, [](Canvas& c, const Words& w, bool p) {
        textButton(c, looks::orange(p), w("cover.start"), 22);
    });
    addWordedButtonPair(list, "btnSkill", 104, 40, [](Canvas& c, const Words& w, bool p) {
        textButton(c, looks::purple(p), w("cover.skills"), 18);
    });
    addWordedButtonPair(list, "btnShop", 104, 40, [](Canvas& c, const Words& w, bool p) {
        textButton(c, looks::green(p), w("cover.shop"), 18);
    });
    addButtonPair(list, "btnExit", 34, 34, [](Canvas& c, bool p) { roundIcon(c, looks::red(p), powerIcon); });
    // The painters keep their own copy of the mode, because the table returned here is gone once
    // the loop ends, before any picture is painted.
    for (const auto& mode : modes()) {
        // Each pair gets the same measuring function, so all the mode buttons come out equal in a
        // language. 112 x 56 is only the size before measuring.
        addGrownButtonPair(list, mode.file, kModeWidth, kModeHeight, modeButtonSize,
                           [mode](Canvas& c, const Words& w, bool p) { modeButton(c, w, mode, p, false); });
        // A mode with an unlock rule ends up with four files: open and locked, each normal and
        // pressed, such as "modeX.png", "modeX_p.png", "modeXLocked.png" and "modeXLocked_p.png".
        if (rules::unlockFor(mode.mode))
            addGrownButtonPair(list, mode.file + "Locked", kModeWidth, kModeHeight, modeButtonSize,
                               [mode](Canvas& c, const Words& w, bool p) { modeButton(c, w, mode, p, true); });
    }
    return list;
}

}  // namespace assetgen::ui
