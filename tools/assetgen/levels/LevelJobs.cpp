// Jobs of the level family and the season files they produce.
#include "tools/assetgen/levels/LevelJobs.h"

#include "tools/assetgen/Output.h"
#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/levels/Compose.h"
#include "tools/assetgen/levels/Variants.h"

#include <cstdio>
#include <sstream>

namespace assetgen {
namespace {

// Turns each level into files in two steps. A scene job draws a base picture and its changed
// variants, writes them as PNG files and notes the changed rectangles in a text record. A season
// job then reads the records of its levels and lists pictures and rectangles in one property list.
// The record is the only link between the steps, so recordLine and recordedDifferences must agree
// on its layout, and the scene jobs must have run before the season job. The name functions serve
// the declared outputs, the written files and the property list alike, which keeps all three in
// step.
std::string rectText(const PixelRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," + std::to_string(r.height);
}

// One line per variant: "<variant> <change> x,y,w,h <change> x,y,w,h ...".
std::string recordLine(int variant, const Variant& v) {
    // Words are parted by single spaces and the reader splits on whitespace, so neither a change
    // name nor a rectangle may contain a space.
    std::string line = std::to_string(variant);
    for (const auto& d : v.differences) line += std::string(" ") + changeName(d.change) + " " + rectText(d.rect);
    return line + "\n";
}

bool makeScene(int season, int levelKey, const std::filesystem::path& out, std::string& error) {
    // The base is composed and drawn once, outside the loop, so both attempts start from the same
    // scene and picture.
    const Scene base = composeScene(season, levelKey);
    const PixelRect whole{0, 0, kPictureWidth, kPictureHeight};
    const SurfacePtr baseSurface = drawRegion(base, whole);
    const Picture basePicture = pictureOf(baseSurface.get());
    const std::string folder = seasonPictureFolder(season);
    if (!writePng(baseSurface.get(), out / (folder + basePictureName(levelKey)), error)) return false;
    // When the curve's choices leave too little for a later variant, the scene is made again without it.
    for (bool followCurve : {true, false}) {
        // Both containers start empty in each attempt, so items taken by a failed first attempt do
        // not limit the second.
        std::set<int> usedItems;
        std::vector<Variant> variants(kVariants);
        bool made = true;
        // Variants are numbered from 1 but stored from 0, and the loop stops at the first one that
        // fails.
        for (int variant = 1; variant <= kVariants && made; ++variant)
            made = makeVariant(base, basePicture, levelKey, variant, followCurve, usedItems,
                               variants[static_cast<size_t>(variant - 1)], error);
        if (!made) continue;
        // Nothing of the variants is written until all of them exist, so a failed attempt leaves
        // no changed pictures behind.
        std::string record;
        for (int variant = 1; variant <= kVariants; ++variant) {
            const Variant& v = variants[static_cast<size_t>(variant - 1)];
            if (!writePng(v.picture.get(), out / (folder + changedPictureName(levelKey, variant)), error)) return false;
            record += recordLine(variant, v);
        }
        return writeTextFile(out / recordName(season, levelKey), record, error);
    }
    // Reached only after both attempts failed; the season is put in front of the message already
    // held in error.
    error = "season " + std::to_string(season) + ": " + error;
    return false;
}

bool makeSeasonFile(int season, const std::filesystem::path& out, std::string& error) {
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (int levelKey = 1; levelKey <= kLevelsPerSeason; ++levelKey) {
        std::string record;
        // The records come from the scene jobs, so one absent record fails the whole season file.
        if (!readTextFile(out / recordName(season, levelKey), record)) {
            error = "missing " + recordName(season, levelKey);
            return false;
        }
        for (int variant = 1; variant <= kVariants; ++variant) {
            std::vector<RecordedDifference> differences = recordedDifferences(record, variant);
            // Exactly eight rectangles are accepted. A variant without a line yields an empty list
            // and ends here too.
            if (differences.size() != 8) {
                error = "broken record " + recordName(season, levelKey);
                return false;
            }
            // Level 12, variant 3 gets the key leftImage12_3.
            plist += "\t<key>leftImage" + std::to_string(levelKey) + "_" + std::to_string(variant) + "</key>\n\t<dict>\n";
            plist += "\t\t<key>Image</key>\n\t\t<string>" + changedPictureName(levelKey, variant) + "</string>\n";
            plist += "\t\t<key>Image1</key>\n\t\t<string>" + basePictureName(levelKey) + "</string>\n";
            for (size_t i = 0; i < differences.size(); ++i)
                plist += "\t\t<key>different" + std::to_string(i + 1) + "</key>\n\t\t<string>" + differences[i].rect +
                         "</string>\n";
            plist += "\t</dict>\n";
        }
    }
    plist += "</dict>\n</plist>\n";
    return writeTextFile(out / seasonFileName(season), plist, error);
}

}  // namespace

std::string recordName(int season, int levelKey) {
    return ".assetgen/levels/season" + std::to_string(season) + "/" + std::to_string(levelKey) + ".txt";
}

// Scans for the line whose first number equals the variant and reads the rest as pairs. "2 a
// 1,2,3,4 b 5,6,7,8" asked for variant 2 gives two entries.
std::vector<RecordedDifference> recordedDifferences(const std::string& record, int variant) {
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int number = 0;
        // Blank lines and lines that do not start with a number are skipped.
        if (!(words >> number) || number != variant) continue;
        // Both words of a pair must be read before it is stored, so a lone last word is dropped.
        std::vector<RecordedDifference> differences;
        RecordedDifference difference;
        while (words >> difference.change >> difference.rect) differences.push_back(difference);
        return differences;
    }
    return {};
}

std::string seasonPictureFolder(int season) {
    return season == 1 ? "imageResource/" : "imageResource" + std::to_string(season) + "/";
}

std::string seasonFileName(int season) { return "resources" + std::to_string(season) + ".plist"; }

std::string basePictureName(int levelKey) { return std::to_string(levelKey) + ".png"; }

std::string changedPictureName(int levelKey, int variant) {
    return std::to_string(levelKey) + "_" + std::to_string(variant) + ".png";
}

Job makeSceneJob(int season, int levelKey) {
    Job job;
    const std::string folder = seasonPictureFolder(season);
    job.outputs.push_back(folder + basePictureName(levelKey));
    for (int variant = 1; variant <= kVariants; ++variant) job.outputs.push_back(folder + changedPictureName(levelKey, variant));
    job.outputs.push_back(recordName(season, levelKey));
    // Season and level are part of the recipe, so no two scene jobs share one.
    job.recipe = std::string(digests::kLevels) + " scene season=" + std::to_string(season) + " level=" + std::to_string(levelKey);
    // The numbers are captured by value because the function runs after this call has returned.
    job.make = [season, levelKey](const std::filesystem::path& out, std::string& error) {
        return makeScene(season, levelKey, out, error);
    };
    return job;
}

Job makeSeasonFileJob(int season) {
    Job job;
    job.outputs = {seasonFileName(season)};
    job.recipe = std::string(digests::kLevels) + " season file " + std::to_string(season);
    job.make = [season](const std::filesystem::path& out, std::string& error) { return makeSeasonFile(season, out, error); };
    // The later stage belongs with the dependency in makeSeasonFile, which needs the records of
    // the scene jobs.
    job.stage = 1;
    return job;
}

void addLevelJobs(std::vector<Job>& jobs) {
    for (int season = 1; season <= kSeasons; ++season) {
        for (int levelKey = 1; levelKey <= kLevelsPerSeason; ++levelKey) jobs.push_back(makeSceneJob(season, levelKey));
        jobs.push_back(makeSeasonFileJob(season));
    }
}

}  // namespace assetgen
