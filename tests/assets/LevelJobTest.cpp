// A real scene job: same bytes on every run, no time stamps in the pictures,
// fair differences in what it wrote, and rectangle texts read back as written.
#include "Check.h"
#include "Output.h"
#include "levels/LevelJobs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace assetgen {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::string content;
    EXPECT_TRUE(readTextFile(file, content)) << file;
    return content;
}

class SceneJobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"first", "second"}) {
            const auto folder = std::filesystem::temp_directory_path() / (std::string("assetgen-scene-") + name);
            std::filesystem::remove_all(folder);
            std::string error;
            ASSERT_TRUE(makeSceneJob(3, 77).make(folder, error)) << error;
            folders().push_back(folder);
        }
    }
    static void TearDownTestSuite() {
        for (const auto& folder : folders()) std::filesystem::remove_all(folder);
    }
    static std::vector<std::filesystem::path>& folders() {
        static std::vector<std::filesystem::path> list;
        return list;
    }
};

TEST_F(SceneJobTest, MakesTheSameBytesEveryRunWithoutTimeStamps) {
    for (const auto& output : makeSceneJob(3, 77).outputs) {
        const std::string first = bytesOf(folders()[0] / output), second = bytesOf(folders()[1] / output);
        EXPECT_FALSE(first.empty()) << output;
        EXPECT_EQ(first, second) << output;
        EXPECT_EQ(first.find("tIME"), std::string::npos) << output;
    }
}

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
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_NE(variants[0], variants[1]);
    EXPECT_NE(variants[1], variants[2]);
}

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
