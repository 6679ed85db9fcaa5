// Checks a TrueType or OpenType font (or the first face of a collection)
// against its own size before stb_truetype reads it. stb_truetype trusts
// every offset and count in the file, so a damaged byte in a glyph, the
// character map, the metrics or the kerning sends it reading outside the file.
// This walks every place it reads when measuring and drawing text: the table
// directory; head, maxp, hhea and hmtx; loca and every glyph's outline
// (contours, instructions, flags, coordinates, composite parts and their
// nesting); the character maps it may choose; the kern table and the GPOS
// pair adjustments.
//
// Does not: judge what the glyphs look like, or check tables stb_truetype
// never reads (names, hinting programs, vertical metrics).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when stb_truetype can read the font's first face within `bytes`; else
// false with `why` naming the table and what is wrong in it.
bool checkFontTables(std::string_view bytes, std::string& why);

}  // namespace engine
