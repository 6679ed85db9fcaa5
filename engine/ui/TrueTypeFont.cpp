/*
 * Turns UTF-8 text into measured widths, wrapped lines and a texture, working on one font whose
 * file bytes stay in memory. Loading checks the tables before stb_truetype is handed the data, and
 * the other methods rely on the face it sets up. Text is decoded to code points, each code point
 * is mapped to a glyph, and a pen moves right by advance and kerning. The drawing code repeats the
 * pen steps of the measuring code, so a change to one must be made in the other or lines will not
 * fit their texture.
 */
#include "engine/ui/TrueTypeFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/ui/FontTables.h"

namespace engine {

// Defined here so that the header needs no stb type. The info keeps a raw pointer into bytes_, so
// those bytes must stay unchanged for as long as the face is used.
struct TrueTypeFont::Face {
    stbtt_fontinfo info{};
};

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) { out.push_back(0xFFFD); ++i; continue; }
        // The mask keeps the lead byte's payload. For E2 82 AC the length is 3, the mask is 0x0F
        // and the code grows 0x2, 0x82, 0x20AC.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a valid character that begins inside
        // it is still found.
        i += valid ? length : 1;
    }
    return out;
}

namespace {
// Encodes the half-open range from..to, so equal bounds give an empty string.
std::string encodeUtf8(const std::vector<char32_t>& codes, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const char32_t c = codes[i];
        if (c < 0x80) out += char(c);
        else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
        else { out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
    }
    return out;
}
}  // namespace

std::unique_ptr<TrueTypeFont> TrueTypeFont::load(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont);
    font->bytes_.assign(std::istreambuf_iterator<char>(in), {});
    std::string why;
    if (!checkFontTables(font->bytes_, why)) {
        log("font %s is damaged and not used: %s", fullPath.c_str(), why.c_str());
        return nullptr;
    }
    font->face_ = std::make_unique<Face>();
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset)) return nullptr;
    return font;
}

// Must be defined where Face is complete, because destroying face_ needs its full type.
TrueTypeFont::~TrueTypeFont() = default;

int TrueTypeFont::glyphOf(char32_t code) const {
    const int glyph = stbtt_FindGlyphIndex(&face_->info, int(code));
    // A character map may name glyphs the font does not have; those draw as the missing glyph.
    return glyph < face_->info.numGlyphs ? glyph : 0;
}

float TrueTypeFont::lineHeight(float pixelHeight) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    // The descent is normally negative, so subtracting it adds to the height. With ascent 800,
    // descent -200, gap 90 and 20 pixels, the scale is 0.02 and 21.8 rounds up to 22.
    return std::ceil((ascent - descent + gap) * stbtt_ScaleForPixelHeight(&face_->info, pixelHeight));
}

float TrueTypeFont::measure(std::string_view text, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    float width = 0;
    int previous = 0;
    for (char32_t c : decodeUtf8(text)) {
        const int glyph = glyphOf(c);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
        // Kerning belongs to the pair, so it is added before this glyph's advance. A previous of 0
        // means the line's start or the missing glyph, and neither is kerned.
        if (previous) width += stbtt_GetGlyphKernAdvance(&face_->info, previous, glyph) * scale;
        width += advance * scale;
        previous = glyph;
    }
    return width;
}

std::vector<std::string> TrueTypeFont::wrap(std::string_view text, float pixelHeight, float maxWidth) const {
    std::vector<std::string> lines;
    const std::vector<char32_t> codes = decodeUtf8(text);
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    std::size_t start = 0, lastSpace = std::string::npos;
    float width = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == U'\n') {
            lines.push_back(encodeUtf8(codes, start, i));
            start = i + 1; width = 0; lastSpace = std::string::npos;
            continue;
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyphOf(codes[i]), &advance, &bearing);
        width += advance * scale;
        if (codes[i] == U' ') lastSpace = i;
        // A character that alone exceeds the width stays on its line; breaking before it would
        // emit an empty line.
        if (width <= maxWidth || i == start) continue;
        // A space at the line's very start does not count as a break point, since cutting there
        // would also leave an empty line.
        const std::size_t end = lastSpace != std::string::npos && lastSpace > start ? lastSpace : i;
        lines.push_back(encodeUtf8(codes, start, end));
        // The space at the break is dropped, while a character at a break without a space opens
        // the next line.
        start = end == lastSpace ? end + 1 : end;
        lastSpace = std::string::npos;
        // Characters after the break were already passed and now belong to the new line. When "ab
        // cd" overflows at d, "ab" is emitted and the width restarts as that of "cd".
        width = measure(encodeUtf8(codes, start, i + 1), pixelHeight);
    }
    // Added unconditionally, so empty text gives one empty line and a trailing newline gives a
    // last empty one.
    lines.push_back(encodeUtf8(codes, start, codes.size()));
    return lines;
}

RefPtr<Texture> TrueTypeFont::render(const std::vector<std::string>& lines, float pixelHeight, bool centred) const {
    const stbtt_fontinfo& info = face_->info;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const int lineStep = int(lineHeight(pixelHeight));
    // Starting at 1, like counting at least one row below, keeps the texture from being empty when
    // there are no lines.
    float widest = 1;
    for (const std::string& line : lines) widest = std::max(widest, measure(line, pixelHeight));
    // Even sizes, as every picture of the engine has.
    const int width = (int(std::ceil(widest)) + 3) & ~1;
    const int height = (std::max(1, int(lines.size())) * lineStep + 1) & ~1;
    std::vector<uint8_t> coverage(std::size_t(width) * height, 0);
    std::vector<uint8_t> glyphPixels;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int baseline = int(row) * lineStep + int(std::round(ascent * scale));
        float x = centred ? (width - measure(lines[row], pixelHeight)) / 2 : 1;
        int previous = 0;
        for (char32_t c : decodeUtf8(lines[row])) {
            const int glyph = glyphOf(c);
            if (previous) x += stbtt_GetGlyphKernAdvance(&info, previous, glyph) * scale;
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            // A glyph without an outline, such as a space, has an empty box and only moves the
            // pen.
            if (gw > 0 && gh > 0) {
                glyphPixels.assign(std::size_t(gw) * gh, 0);
                stbtt_MakeGlyphBitmap(&info, glyphPixels.data(), gw, gh, gw, scale, scale, glyph);
                // The box is relative to the pen on the baseline with y growing downwards, so y0
                // is usually negative.
                const int left = int(std::round(x)) + x0, top = baseline + y0;
                for (int gy = 0; gy < gh; ++gy)
                    for (int gx = 0; gx < gw; ++gx) {
                        const int px = left + gx, py = top + gy;
                        // Parts of a glyph that reach past its advance or the line height may fall
                        // outside the texture and are cut off.
                        if (px < 0 || py < 0 || px >= width || py >= height) continue;
                        uint8_t& cell = coverage[std::size_t(py) * width + px];
                        // Boxes of neighbouring glyphs can overlap; taking the larger value stops
                        // one glyph's blank corner from erasing another's ink.
                        cell = std::max(cell, glyphPixels[std::size_t(gy) * gw + gx]);
                    }
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            x += advance * scale;
            previous = glyph;
        }
    }
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    return Texture::fromPixels(width, height, std::move(rgba), "text");
}

}  // namespace engine
