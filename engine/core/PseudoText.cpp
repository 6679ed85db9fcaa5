// Pseudo-translation (see PseudoText.h).
#include "engine/core/PseudoText.h"

#include <cstddef>

namespace engine {
namespace {

// The accented stand-in of a plain ASCII letter, or nullptr to keep it.
const char* accented(char c) {
    // Works on single bytes, which suits UTF-8: no ASCII letter occurs inside a multi-byte
    // character, so letters already accented pass through unchanged.
    switch (c) {
    case 'a': return "á";
    case 'e': return "é";
    case 'i': return "í";
    case 'o': return "ö";
    case 'u': return "ü";
    case 'c': return "ç";
    case 'n': return "ñ";
    case 'y': return "ý";
    case 'A': return "Å";
    case 'E': return "É";
    case 'I': return "Î";
    case 'O': return "Ø";
    case 'U': return "Ü";
    case 'C': return "Ç";
    case 'N': return "Ñ";
    case 'S': return "Š";
    case 'Z': return "Ž";
    default: return nullptr;
    }
}

bool startsPlaceholder(std::string_view text, std::size_t i) {
    // compare() shortens the range at the end of the text, so a lone final brace simply does not
    // match.
    if (text.compare(i, 2, "{}") == 0) return true;
    return text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's' || text[i + 1] == '%');
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string pseudoText(std::string_view text) {
    // Without this, empty text would come back as a single space.
    if (text.empty()) return {};
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsPlaceholder(text, i)) {
            out.append(text.substr(i, 2));
            // Taking both bytes keeps the second sign of "%%" from starting another placeholder
            // with the letter after it.
            ++i;
            characters += 2;
            continue;
        }
        if (const char* stand = accented(text[i])) out += stand;
        else out += text[i];
        if (!isContinuationByte(text[i])) ++characters;
    }
    // About 40 % more characters, as a long translation would have.
    const std::size_t extra = (characters * 2 + 4) / 5;
    // The space is the first extra character, so the loop starts at 1. "Play" has 4 characters,
    // extra is (8 + 4) / 5 = 2, and the result is "Pláý ŵ".
    out += ' ';
    for (std::size_t i = 1; i < extra; ++i) out += i % 2 ? "ŵ" : "ĥ";
    return out;
}

}  // namespace engine
