// The level family: one job per scene (its base picture and three changed ones)
// and one job per season gathering the scenes' rectangles into its season file.
#pragma once

#include "tools/assetgen/Job.h"

#include <filesystem>
#include <string>
#include <vector>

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

// A scene's record, under the output folder: one line per variant,
// "<variant> <change> x,y,w,h <change> x,y,w,h ...".
std::string recordName(int season, int levelKey);
struct RecordedDifference {
    std::string change;  // the kind of change
    std::string rect;    // x,y,w,h
};
// The differences a record notes for `variant`, in order; empty when it has no such line.
std::vector<RecordedDifference> recordedDifferences(const std::string& record, int variant);

// The job making one scene's four pictures and its rectangle record.
Job makeSceneJob(int season, int levelKey);
Job makeSeasonFileJob(int season);

}  // namespace assetgen
