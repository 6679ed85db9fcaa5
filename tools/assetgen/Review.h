// `assetgen --review DIR OUT`: contact sheets of picture pairs for people to judge.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

// Writes OUT/review_season1.png ... review_season4.png: several pairs per season,
// base and changed picture side by side with every difference outlined.
bool writeReviewSheets(const std::filesystem::path& assets, const std::filesystem::path& out, std::string& error);

}  // namespace assetgen
