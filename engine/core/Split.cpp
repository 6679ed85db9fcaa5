/*
 * Cuts a text at each separator and copies out the pieces; what follows the last separator, even
 * nothing, becomes the final piece.
 */
#include "engine/core/Split.h"

namespace engine {

std::vector<std::string> splitEvery(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace engine
