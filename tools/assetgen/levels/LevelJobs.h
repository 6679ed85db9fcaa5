// The level family: one job per scene (its base picture and three changed ones)
// and one job per season gathering the scenes' rectangles into its season file.
#pragma once

#include "Job.h"

#include <filesystem>
#include <string>

namespace assetgen {

constexpr int kSeasons = 4;
constexpr int kLevelsPerSeason = 90;
constexpr int kVariants = 3;

// "imageResource/" for season 1, "imageResource2/" ... for the others.
std::string seasonPictureFolder(int season);
// "resources1.plist" ... "resources4.plist".
std::string seasonFileName(int season);
std::string basePictureName(int levelKey);
std::string changedPictureName(int levelKey, int variant);

// The job making one scene's four pictures and its rectangle record.
Job makeSceneJob(int season, int levelKey);
Job makeSeasonFileJob(int season);

}  // namespace assetgen
