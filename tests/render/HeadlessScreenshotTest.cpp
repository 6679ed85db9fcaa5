// The headless runner's screenshots: the frame at the window size, the design
// area letterboxed by the show-all policy.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/render/RenderFixture.h"
#include "apps/headless/HeadlessRunner.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/render/PngFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace rendertest {
namespace {

using namespace engine;

// Takes frames from the director to PNG files on disk and reads them back with stb_image. One test
// runs the headless runner on a letterboxed scene and samples the saved picture. The other two
// call writePngFile directly, first for byte-exact pixels and then for its error text, and the
// last also passes a failing path through the runner. All the files that should succeed go into
// the fixture's resources folder.
class HeadlessScreenshotTest : public RenderFixture {};

TEST_F(HeadlessScreenshotTest, WritesTheLetterboxedFrame) {
    Director& director = Director::shared();
    // The show-all scale is the smaller of 1024/568 = 1.80 and 768/320 = 2.4, so the width fits
    // exactly and the spare height becomes the bars.
    director.setFrameSize({1024, 768});  // 568 x 320 shows at 1.8 px per point: bars above and below
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({0, 200, 0, 255}));
    director.runWithScene(scene.get());

    headless::RunOptions options;
    options.frames = 3;
    const std::string file = (resources / "shot.png").string();
    // The second path lies in a folder that is not created, so one run has to count the good shot
    // and still report the bad one.
    options.screenshots = {{file, 2}, {(resources / "missing-folder" / "x.png").string(), 3}};
    options.writeScreenshot = headless::defaultScreenshotWriter();
    headless::RunResult result = headless::run(options);
    EXPECT_EQ(result.screenshotsWritten, 1u);
    EXPECT_NE(result.error.find("x.png"), std::string::npos);  // an unwritable file is reported

    int width = 0, height = 0, channels = 0;
    // The last argument asks for three bytes per pixel whatever the file holds, which is the
    // stride the pixel lambda relies on.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    auto pixel = [&](int x, int y) { const stbi_uc* p = pixels + (y * width + x) * 3; return Color4B{p[0], p[1], p[2], 255}; };
    // 320 * 1.8 = 576 rows of scene leave 192 for two bars. The exact scale is slightly above 1.8,
    // so the samples stay two pixels away from each edge instead of on it.
    const float barHeight = (768 - 320 * 1.8f) / 2;  // 96 pixels
    EXPECT_TRUE(near(pixel(512, int(barHeight) - 2), kBlack));
    EXPECT_TRUE(near(pixel(512, int(barHeight) + 2), {0, 200, 0, 255}));
    // The lower edge is at row 768 - 96 = 672, so row 670 is still scene and row 674 is bar.
    EXPECT_TRUE(near(pixel(512, 768 - int(barHeight) - 2), {0, 200, 0, 255}));
    EXPECT_TRUE(near(pixel(512, 768 - int(barHeight) + 2), kBlack));
    stbi_image_free(pixels);
}

// Every channel count comes back from a decoder as written, to the byte: odd
// widths, noise that no filter predicts, and flat runs.
TEST_F(HeadlessScreenshotTest, PicturesOfOneToFourChannelsReadBackExactly) {
    const int width = 7, height = 5;
    for (int channels = 1; channels <= 4; ++channels) {
        std::vector<uint8_t> pixels(std::size_t(width) * height * channels);
        uint32_t noise = 12345;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Unsigned arithmetic wraps by definition, so the same bytes come out on each run. The
            // top byte is used because the low bits of such a generator repeat quickly.
            noise = noise * 1103515245u + 12345u;
            // The second half cycles through 200, 201, 202. With three channels that is one flat
            // colour, with the other counts a short repeating pattern.
            pixels[i] = i < pixels.size() / 2 ? uint8_t(noise >> 24) : uint8_t(200 + i % 3);
        }
        const std::string file = (resources / ("c" + std::to_string(channels) + ".png")).string();
        std::string error;
        ASSERT_TRUE(writePngFile(file, width, height, channels, pixels.data(), error)) << error;
        int readWidth = 0, readHeight = 0, readChannels = 0;
        // Asking for the count that was written avoids any conversion, while readChannels still
        // reports the count stored in the file.
        stbi_uc* back = stbi_load(file.c_str(), &readWidth, &readHeight, &readChannels, channels);
        ASSERT_TRUE(back) << channels << " channels: " << stbi_failure_reason();
        EXPECT_EQ(readWidth, width);
        EXPECT_EQ(readHeight, height);
        EXPECT_EQ(readChannels, channels);
        EXPECT_EQ(std::vector<uint8_t>(back, back + pixels.size()), pixels) << channels << " channels";
        stbi_image_free(back);
    }
}

// A write that fails, at the first byte or at the close, is a failed
// screenshot, never one counted as written.
TEST_F(HeadlessScreenshotTest, AFailedWriteIsReportedWithItsReason) {
    const uint8_t pixels[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::string error;
    ASSERT_TRUE(writePngFile((resources / "ok.png").string(), 2, 2, 3, pixels, error)) << error;
    int width = 0, height = 0, channels = 0;
    stbi_uc* back = stbi_load((resources / "ok.png").c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 12), std::vector<uint8_t>(pixels, pixels + 12));
    stbi_image_free(back);

    // On Linux /dev/full opens normally and fails writes with ENOSPC, so the error has to be
    // noticed after a successful open.
    EXPECT_FALSE(writePngFile("/dev/full", 2, 2, 3, pixels, error));
    EXPECT_EQ(error, "cannot write /dev/full: " + std::string(std::strerror(ENOSPC)));
    // Here the open itself fails, because the folder does not exist. The same error string is
    // reused, so finding the ENOENT text shows that the earlier message was replaced.
    EXPECT_FALSE(writePngFile((resources / "none" / "x.png").string(), 2, 2, 3, pixels, error));
    EXPECT_NE(error.find(std::strerror(ENOENT)), std::string::npos) << error;

    Director::shared().runWithScene(Scene::create());
    headless::RunOptions options;
    options.frames = 2;
    options.screenshots = {{"/dev/full", 2}};
    options.writeScreenshot = headless::defaultScreenshotWriter();
    headless::RunResult result = headless::run(options);
    EXPECT_EQ(result.screenshotsWritten, 0u);
    // The path appears twice because the runner puts it in front of the writer's message, which
    // already names the file.
    EXPECT_EQ(result.error, "/dev/full: cannot write /dev/full: " + std::string(std::strerror(ENOSPC)));
}

}  // namespace
}  // namespace rendertest
