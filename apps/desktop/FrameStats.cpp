/*
 * Averages frame times over half a second and draws them as text made of small rectangles.
 * addFrame() gathers totals and now and then turns them into the figures that draw() prints,
 * whether or not the overlay is shown, so they are current as soon as it is toggled on. Text is
 * built from the glyph table, one quad for each set cell, so no font is needed.
 */
#include "apps/desktop/FrameStats.h"

#include <cstdio>

namespace desktop {
namespace {

using engine::Color4B;
using engine::DrawList;
using engine::DrawVertex;

// Each glyph is a 3 × 5 grid of cells, one bit per cell, top row first.
struct Glyph {
    char character;
    // Bit 14 is the top-left cell and bit 0 the bottom-right. '1' reads 010, 110, 010, 010, 111
    // from top to bottom.
    uint16_t cells;
};
constexpr Glyph kGlyphs[] = {
    {'0', 0b111101101101111}, {'1', 0b010110010010111}, {'2', 0b111001111100111},
    {'3', 0b111001111001111}, {'4', 0b101101111001001}, {'5', 0b111100111001111},
    {'6', 0b111100111101111}, {'7', 0b111001001001001}, {'8', 0b111101111101111},
    {'9', 0b111101111001111}, {'.', 0b000000000000010}, {'F', 0b111100110100100},
    {'P', 0b111101111100100}, {'S', 0b111100111001111}, {'M', 0b101111111101101},
    {'D', 0b110101101101110}, {'C', 0b111100100100111}, {' ', 0},
};

// x and y are the lower-left corner, with y growing upwards. The corners go bottom left, bottom
// right, top left, top right.
void addRect(DrawList& list, float x, float y, float w, float h, Color4B color) {
    const DrawVertex corners[4] = {{x, y, 0, 0, color}, {x + w, y, 0, 0, color},
                                   {x, y + h, 0, 0, color}, {x + w, y + h, 0, 0, color}};
    list.addQuad(nullptr, engine::BlendFunc::alphaBlend(), corners);
}

void addText(DrawList& list, const char* text, float x, float top, float cell) {
    // A character takes four cells, three for the glyph and one as a gap. One without a glyph
    // draws nothing but still takes its space.
    for (const char* c = text; *c; ++c, x += 4 * cell) {
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.character != *c) continue;
            for (int bit = 0; bit < 15; ++bit) {
                if (!(glyph.cells & (1 << (14 - bit)))) continue;
                int row = bit / 3, column = bit % 3;
                // `top` is the upper edge of the text, so row 0 lies just below it: with top 100
                // and cell 1.5 it spans 98.5 to 100.
                addRect(list, x + column * cell, top - (row + 1) * cell, cell, cell, {255, 255, 255, 255});
            }
        }
    }
}

}  // namespace

void FrameStats::addFrame(double intervalSeconds, double workSeconds, unsigned drawCalls) {
    elapsed_ += intervalSeconds;
    working_ += workSeconds;
    ++frames_;
    drawCalls_ = drawCalls;
    // Sixteen frames of 1/32 s reach 0.5 s and give 32 FPS; with 8 ms of work each, frameMs_ is 8.
    // Then the totals start again from zero.
    if (elapsed_ >= 0.5) {
        fps_ = frames_ / elapsed_;
        frameMs_ = working_ * 1000 / frames_;
        elapsed_ = working_ = 0;
        frames_ = 0;
    }
}

void FrameStats::draw(DrawList& list, engine::Size designSize) const {
    if (!shown_) return;
    char lines[3][32];
    std::snprintf(lines[0], sizeof lines[0], "FPS %.1f", fps_);
    std::snprintf(lines[1], sizeof lines[1], "MS %.2f", frameMs_);
    std::snprintf(lines[2], sizeof lines[2], "DC %u", drawCalls_);
    // A line is 9 units high, five cells of glyph and one of gap, so the panel is 35 high. On a
    // design 640 high it starts at 605, and the lines have their tops at 636, 627 and 618.
    const float cell = 1.5f, lineHeight = 6 * cell, margin = 4;
    addRect(list, 0, designSize.height - 3 * lineHeight - 2 * margin, 90, 3 * lineHeight + 2 * margin, {0, 0, 0, 160});
    for (int i = 0; i < 3; ++i) addText(list, lines[i], margin, designSize.height - margin - i * lineHeight, cell);
}

}  // namespace desktop
