// Text from a TrueType or OpenType font (or the first face of a collection)
// through stb_truetype: measuring, wrapping to a width and rasterising lines
// into a texture (white, coverage in alpha; tint it with the vertex colour).
// Sizes are in pixels.
//
// Does not: lay out the game's screens (they use picture labels); it serves
// the message boxes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TrueTypeFont {
public:
    // Null when the file cannot be read or holds no usable font; a damaged
    // one (FontTables.h) is logged with what is wrong.
    static std::unique_ptr<TrueTypeFont> load(const std::string& fullPath);
    ~TrueTypeFont();

    float lineHeight(float pixelHeight) const;
    float measure(std::string_view text, float pixelHeight) const;
    // Breaks at newlines, then wherever a line would pass `maxWidth`: at the last
    // space when the line has one, else between characters (as CJK text wraps).
    std::vector<std::string> wrap(std::string_view text, float pixelHeight, float maxWidth) const;
    // One texture holding the lines, left-aligned or centred in the widest line.
    RefPtr<Texture> render(const std::vector<std::string>& lines, float pixelHeight, bool centred = false) const;

private:
    struct Face;
    TrueTypeFont() = default;
    int glyphOf(char32_t code) const;
    std::string bytes_;
    std::unique_ptr<Face> face_;
};

// The code points of a UTF-8 text; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine
