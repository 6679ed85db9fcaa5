// Differences that a colour-vision deficiency cannot see: the simulation on
// known colours, the fairness rule on pairs each deficiency misses, and
// `--check` refusing a small season that holds such a pair.
#include "tools/assetgen/Check.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/levels/ColourVision.h"
#include "tools/assetgen/levels/Fairness.h"
#include "tools/assetgen/levels/LevelJobs.h"
#include "tools/assetgen/levels/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace assetgen {
namespace {

// Tests the colour-vision simulation first, then the fairness rule on plain pictures, and last the
// season check on files. kUnseen supplies before and after colours that one deficiency confuses.
// The fairness test paints each pair in memory, while the season test writes the deuteranopia pair
// to disk among seven easily seen differences and expects exactly that one to be reported.
TEST(ColourVision, KeepsGreysAndLosesTheRedGreenBushChangeUnderDeuteranopia) {
    // Greys should look the same to every vision, a half-transparent one included. The allowance
    // of 1 per colour leaves room for rounding.
    for (Vision vision : kVisions)
        for (uint32_t grey : {0xFF000000u, 0xFF606060u, 0xFFFFFFFFu, 0x80404040u})
            EXPECT_LE(channelDelta(seenWith(vision, grey), grey), 1) << visionName(vision) << " " << std::hex << grey;
    const uint32_t green = 0xFF73C74Du, red = 0xFFED4242u;   // a spring bush and the red it was turned into
    EXPECT_GE(channelDelta(green, red), 100);
    // The same limit of 40 is used from both sides. Deuteranopia falls below it and tritanopia
    // does not, so the loss belongs to one deficiency and is no general flattening of colours.
    EXPECT_LT(channelDelta(seenWith(Vision::Deuteranopia, green), seenWith(Vision::Deuteranopia, red)), 40);
    EXPECT_GE(channelDelta(seenWith(Vision::Tritanopia, green), seenWith(Vision::Tritanopia, red)), 40);
}

TEST(ColourVision, ReadsEveryVisionByName) {
    for (Vision vision : kVisions) {
        // Starting from Normal means that a lookup which never sets read fails the comparison for
        // each deficiency.
        Vision read = Vision::Normal;
        EXPECT_TRUE(visionNamed(visionName(vision), read));
        EXPECT_EQ(read, vision);
    }
    Vision read;
    EXPECT_FALSE(visionNamed("colourblind", read));
}

// A block that differs plainly in normal vision but not for one deficiency.
struct UnseenCase {
    Vision vision;
    // Colours are 0xAARRGGBB, opaque in these cases.
    uint32_t before, after;
};

// The order matters: the season test takes index 1 as its deuteranopia pair.
const UnseenCase kUnseen[] = {
    {Vision::Protanopia, 0xFF606060u, 0xFFF80060u},
    {Vision::Deuteranopia, 0xFF808080u, 0xFFC80090u},
    {Vision::Tritanopia, 0xFF808080u, 0xFF8850E0u},
};

constexpr PixelRect kRect{10, 10, 50, 50};

void pairFor(const UnseenCase& c, int width, int height, Picture& base, Picture& changed) {
    base = {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, c.before)};
    changed = base;
    // The block leaves a margin of 10 pixels inside kRect, so 30 * 30 of its 50 * 50 pixels
    // change.
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 50; ++x) changed.pixels[static_cast<size_t>(y) * width + x] = c.after;
}

TEST(ColourVisionFairness, ADifferenceOneDeficiencyMissesIsTooFaintUnderThatDeficiency) {
    for (const UnseenCase& c : kUnseen) {
        SCOPED_TRACE(visionName(c.vision));
        Picture base, changed;
        pairFor(c, 100, 100, base, changed);
        const SharesByVision shares = clearShares(base, changed, kRect, FairnessRules{}.clearDelta);
        // 900 of 2500 pixels differ clearly in normal vision, which is 0.36. The shares are
        // indexed by the vision's number.
        EXPECT_DOUBLE_EQ(shares[static_cast<size_t>(Vision::Normal)], 0.36);
        EXPECT_EQ(shares[static_cast<size_t>(c.vision)], 0.0);
        EXPECT_EQ(faintestVision(shares), c.vision);
        FairnessRules rules;
        // The list below holds one rectangle, so the expected count is set to match and faintness
        // remains the single problem.
        rules.differenceCount = 1;
        const auto problems = checkFairness(base, changed, {kRect}, rules);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems.front().find(std::string("too faint under ") + visionName(c.vision)), std::string::npos)
            << problems.front();
    }
}

bool writePicture(const Picture& picture, const std::filesystem::path& file, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    // Cairo requires a flush before its pixels are touched directly, and a mark_dirty afterwards
    // so that it notices the change.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // A cairo row can be longer than width * 4 bytes, so rows are copied one by one, each starting
    // at a multiple of the stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.pixels[static_cast<size_t>(y) * picture.width], picture.width,
                    reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride));
    cairo_surface_mark_dirty(surface);
    const bool ok = writePng(surface, file, error);
    cairo_surface_destroy(surface);
    return ok;
}

TEST(ColourVisionCheck, ASeasonWithAPairOnlyDeuteranopiaMissesFailsTheCheck) {
    // Eight differences: the first one deuteranopia cannot see, the others black blocks everyone sees.
    const UnseenCase& unseen = kUnseen[1];
    Picture base{kPictureWidth, kPictureHeight,
                 std::vector<uint32_t>(static_cast<size_t>(kPictureWidth) * kPictureHeight, unseen.before)};
    Picture changed = base;
    // The entry's dict is left open here. The loop adds the differences, and the closing tag
    // follows when the file is written.
    std::string entry = "<key>leftImage1_1</key><dict><key>Image</key><string>1_1.png</string>"
                        "<key>Image1</key><string>1.png</string>";
    for (int n = 0; n < 8; ++n) {
        // The rectangles form two rows of four, 90 pixels apart: n = 5 gives x = 100 and y = 100.
        // The last column ends at 330 and the second row at 150, so the picture must be at least
        // that large.
        const PixelRect rect{10 + n % 4 * 90, 10 + n / 4 * 90, 50, 50};
        for (int y = rect.y + 10; y < rect.y + 40; ++y)
            for (int x = rect.x + 10; x < rect.x + 40; ++x)
                changed.pixels[static_cast<size_t>(y) * kPictureWidth + x] = n == 0 ? unseen.after : 0xFF000000u;
        // Keys count from 1 while n counts from 0, so the unseen block at n = 0 is reported as
        // difference 1.
        entry += "<key>different" + std::to_string(n + 1) + "</key><string>" + std::to_string(rect.x) + "," +
                 std::to_string(rect.y) + ",50,50</string>";
    }
    // The process id keeps test runs at the same time apart, and leftovers under the same name are
    // removed first.
    const auto folder = std::filesystem::temp_directory_path() / ("assetgen-colour-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(writePicture(base, folder / "imageResource/1.png", error)) << error;
    ASSERT_TRUE(writePicture(changed, folder / "imageResource/1_1.png", error)) << error;
    ASSERT_TRUE(writeTextFile(folder / "resources1.plist",
                              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entry + "</dict></dict></plist>", error));

    const auto problems = checkSeason(folder, 1, 2);
    // The folder is removed before the assertions, so a failed one does not leave it behind.
    std::filesystem::remove_all(folder);
    std::vector<std::string> ofTheEntry;
    // The check may report other things about so small a season, so only messages about this entry
    // are kept.
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(ofTheEntry),
                 [](const std::string& p) { return p.find("leftImage1_1:") != std::string::npos; });
    ASSERT_EQ(ofTheEntry.size(), 1u) << (ofTheEntry.empty() ? "no problem found" : ofTheEntry.back());
    // rfind with position 0 looks at the very start, so a result of 0 means the message begins
    // with this text. What follows it is left open.
    EXPECT_EQ(ofTheEntry.front().rfind("resources1.plist leftImage1_1: difference 1 (10,10,50,50) is too faint under "
                                       "deuteranopia: 0% of its pixels differ clearly", 0),
              0u)
        << ofTheEntry.front();
}

}  // namespace
}  // namespace assetgen
