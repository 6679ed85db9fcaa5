// `assetgen --check DIR`: validates a built asset set and lists every problem.
#pragma once

#include "tools/assetgen/levels/Fairness.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Decodes a PNG (or JPEG) file; false with a message when it is missing or broken.
bool loadPicture(const std::filesystem::path& file, Picture& picture, std::string& error);

// Reads a rectangle text "x,y,width,height" (blanks before numbers allowed).
bool parseRectText(const std::string& text, PixelRect& rect);

// Problems of one season: its file, its 270 entries, their pictures and their fairness.
// `rules` are the fairness rules the pairs must keep.
std::vector<std::string> checkSeason(const std::filesystem::path& folder, int season, unsigned threads,
                                     const FairnessRules& rules = {});

// Problems of the other files: those the UI family requires and those the screen descriptions name.
std::vector<std::string> checkNamedFiles(const std::filesystem::path& folder);

// Everything; empty when the set is complete and fair.
std::vector<std::string> checkAssetSet(const std::filesystem::path& folder, unsigned threads,
                                       const FairnessRules& rules = {});

}  // namespace assetgen
