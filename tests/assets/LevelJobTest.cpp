// A real scene job: same bytes on every run, no time stamps in the pictures,
// fair differences in what it wrote, rectangle texts read back as written, and
// recipes that carry the level sources' digest.
#include "tools/assetgen/Check.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/levels/LevelJobs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace assetgen {
namespace {

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. After a
// failed read the test goes on with whatever content holds.
std::string bytesOf(const std::filesystem::path& file) {
    std::string content;
    EXPECT_TRUE(readTextFile(file, content)) << file;
    return content;
}

// The job is run twice before the first test of the suite, and the tests share the two resulting
// folders: index 0 is "first", index 1 is "second".
class SceneJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"first", "second"}) {
            // One folder per process: ctest runs each test of the suite in its own process, maybe at once.
            const auto folder = std::filesystem::temp_directory_path() /
                                ("assetgen-scene-" + std::to_string(getpid()) + "-" + name);
            // Clears what an earlier process with the same id may have left, so old files cannot
            // pass for new output.
            std::filesystem::remove_all(folder);
            std::string error;
            ASSERT_TRUE(makeSceneJob(3, 77).make(folder, error)) << error;
            folders().push_back(folder);
        }
    }
    static void TearDownTestSuite() {
        for (const auto& folder : folders()) std::filesystem::remove_all(folder);
    }
    // A static inside the function needs no separate definition outside the class, and the list is
    // built on first use, in time for the suite's set-up.
    static std::vector<std::filesystem::path>& folders() {
        static std::vector<std::filesystem::path> list;
        return list;
    }
};

// The output paths are relative to the job's folder, so one list serves both runs.
TEST_F(SceneJobTest, MakesTheSameBytesEveryRunWithoutTimeStamps) {
    for (const auto& output : makeSceneJob(3, 77).outputs) {
        const std::string first = bytesOf(folders()[0] / output), second = bytesOf(folders()[1] / output);
        // Two unreadable files would both give empty text and compare equal, so emptiness is ruled
        // out first.
        EXPECT_FALSE(first.empty()) << output;
        EXPECT_EQ(first, second) << output;
        // tIME is the type name of the PNG chunk for the last modification time; it stands as
        // plain ASCII in the file, so a byte search finds it.
        EXPECT_EQ(first.find("tIME"), std::string::npos) << output;
    }
}

// The job's last output is a text record with one line per variant: the variant's number, then
// pairs of a change name and a rectangle text. The test takes the rectangles from there and holds
// them against the pictures the same run wrote.
TEST_F(SceneJobTest, EveryVariantIsFairAndTheVariantsChangeDifferentPlaces) {
    std::istringstream record(bytesOf(folders()[0] / makeSceneJob(3, 77).outputs.back()));
    Picture base;
    std::string error;
    ASSERT_TRUE(loadPicture(folders()[0] / "imageResource3/77.png", base, error)) << error;
    EXPECT_EQ(base.width, 400);
    EXPECT_EQ(base.height, 480);
    std::vector<std::vector<PixelRect>> variants;
    std::string line;
    while (std::getline(record, line)) {
        std::istringstream words(line);
        int variant = 0;
        words >> variant;
        std::vector<PixelRect> rects;
        std::string change, text;
        // Stops at the end of the line, when no further pair can be read. The change name is read
        // just to step over it.
        while (words >> change >> text) {
            PixelRect rect;
            ASSERT_TRUE(parseRectText(text, rect)) << text;
            rects.push_back(rect);
        }
        Picture changed;
        ASSERT_TRUE(loadPicture(folders()[0] / ("imageResource3/77_" + std::to_string(variant) + ".png"), changed, error));
        const auto problems = checkFairness(base, changed, rects);
        EXPECT_TRUE(problems.empty()) << "variant " << variant << ": " << problems.front();
        variants.push_back(rects);
    }
    // The size must be asserted before indexing. Variants are compared as whole rectangle lists,
    // so two that share some rectangles still count as different.
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_NE(variants[0], variants[1]);
    EXPECT_NE(variants[1], variants[2]);
}

// Builds one season entry for level 77. The difference keys count from 1, so rects[0] goes under
// "different1". Values are inserted without XML escaping, so they must hold no markup characters.
std::string entryXml(int variant, const std::string& image, const std::vector<std::string>& rects) {
    std::string xml = "<key>leftImage77_" + std::to_string(variant) + "</key><dict><key>Image</key><string>" + image +
                      "</string><key>Image1</key><string>77.png</string>";
    for (size_t i = 0; i < rects.size(); ++i)
        xml += "<key>different" + std::to_string(i + 1) + "</key><string>" + rects[i] + "</string>";
    return xml + "</dict>";
}

// Writes a season file with three entries that reuse the first variant's rectangles: one intact,
// one with a moved rectangle and one whose image does not exist. The checker must blame the last
// two, report what is absent, and leave the intact one alone.
TEST_F(SceneJobTest, CheckNamesEachBrokenEntryOfASeasonFile) {
    std::istringstream record(bytesOf(folders()[0] / makeSceneJob(3, 77).outputs.back()));
    std::string line, change, rect;
    std::getline(record, line);
    // Drops the one-digit variant number and the blank after it, so the rest reads as pairs of
    // change name and rectangle.
    std::istringstream words(line.substr(2));
    std::vector<std::string> rects;
    while (words >> change >> rect) rects.push_back(rect);
    std::vector<std::string> shifted = rects;
    // Needs at least three rectangles in the record. The side of 48 is the smallest the fairness
    // check accepts, so the rectangle is not refused for its size.
    shifted[2] = "0,0,48,48";   // no longer covers its change

    std::string error;
    ASSERT_TRUE(writeTextFile(folders()[0] / "resources3.plist",
                              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entryXml(1, "77_1.png", rects) +
                                  entryXml(2, "77_1.png", shifted) + entryXml(3, "gone.png", rects) + "</dict></plist>",
                              error));
    const auto problems = checkSeason(folders()[0], 3, 2);
    // True when at least one problem contains the part. Other problems may be present too, as they
    // are here with most of the season absent.
    auto reported = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(reported("resources3.plist: 3 entries instead of 270"));
    EXPECT_TRUE(reported("leftImage1_1: missing entry"));
    EXPECT_TRUE(reported("leftImage77_2: ") && reported("outside every rectangle"));
    EXPECT_TRUE(reported("leftImage77_3: missing ") && reported("gone.png"));
    // The colon after the key ties the search to messages about this very entry.
    EXPECT_FALSE(reported("leftImage77_1:")) << "the intact entry is fair";
}

// rfind with start position 0 can match only at the beginning, so this is a prefix test that does
// not scan the rest. A recipe with the digest in front changes whenever the digest does.
TEST(LevelRecipes, StartWithTheLevelSourcesDigest) {
    std::vector<Job> jobs;
    addLevelJobs(jobs);
    for (const Job& job : jobs) EXPECT_EQ(job.recipe.rfind(digests::kLevels, 0), 0u) << job.recipe;
}

// Blanks after the commas are accepted. Too few numbers, letters, a fifth number and empty text
// are refused. The expected rectangles stand in parentheses because the macro would otherwise
// split them at their commas.
TEST(RectText, ReadsTheFormsTheSeasonFilesUse) {
    PixelRect rect;
    ASSERT_TRUE(parseRectText("412,96,58,40", rect));
    EXPECT_EQ(rect, (PixelRect{412, 96, 58, 40}));
    ASSERT_TRUE(parseRectText("8, 4, 2, 6", rect));
    EXPECT_EQ(rect, (PixelRect{8, 4, 2, 6}));
    for (const char* broken : {"1,2,3", "a,b,c,d", "1,2,3,4,5", ""}) EXPECT_FALSE(parseRectText(broken, rect)) << broken;
}

}  // namespace
}  // namespace assetgen
