// Splitting text at a separator character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every piece between separators, left to right. Empty pieces stay: "a,,b,"
// gives "a", "", "b" and "", and an empty text gives one empty piece.
std::vector<std::string> splitEvery(std::string_view text, char separator);

}  // namespace engine
