/*
 * Gives the desktop tests their frame check, a generated picture and the one GL window they share.
 * The frame check measures both frames once and tests two limits on the result. The GL window is
 * built on first use, and a failed setup leaves a false flag and an error text instead of
 * throwing, so a test must look at ok() before it draws.
 */
#include "tests/desktop/DesktopTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace desktoptest {

void expectFramesAgree(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual, int width,
                       int height, const std::string& what) {
    FrameDifference difference = compareFrames(expected, actual, width, height, kFrameThreshold);
    // EXPECT rather than ASSERT, so a frame that breaks both limits reports both.
    EXPECT_LE(difference.differingShare, kMostDiffering)
        << what << ": " << difference.differingShare * 100 << "% of pixels differ by more than " << kFrameThreshold
        << ", " << difference.where;
    EXPECT_LE(difference.meanDifference, kLargestMean) << what << ": mean difference " << difference.meanDifference;
}

engine::RefPtr<engine::Texture> makeTestPicture(int width, int height) {
    std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            // The divisor makes the last column reach 255, and max keeps a picture one pixel wide
            // from dividing by zero.
            p[0] = uint8_t(255 * x / std::max(width - 1, 1));
            p[1] = uint8_t(255 * y / std::max(height - 1, 1));
            // Cells of 8 pixels alternate: x=8, y=0 sums to 1 and gives 220, while x=8, y=8 sums
            // to 2 and gives 40.
            p[2] = uint8_t((x / 8 + y / 8) % 2 ? 220 : 40);
            // A disc: opaque inside, a soft rim, transparent corners.
            float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Alpha is full up to r = 0.4 and zero from r = 0.5; at 0.45 it is about half.
            p[3] = uint8_t(std::clamp((0.5f - r) / 0.1f, 0.0f, 1.0f) * 255);
        }
    }
    return engine::Texture::fromPixels(width, height, std::move(rgba), "test picture");
}

GlContext& GlContext::shared() {
    // Constructed once, so a failed setup is not tried again in the same run.
    static GlContext context;
    return context;
}

GlContext::GlContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    desktop::WindowSettings settings;
    settings.title = "desktop tests";
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    // The test runs once on the ES context a player gets and once on desktop GL.
    const char* kind = std::getenv("FINDIFF_TEST_GL");
    // The null test comes first because a std::string cannot be built from a null pointer; unset
    // or any other value gives false.
    settings.desktopGlOnly = kind && std::string(kind) == "desktop";
    if (!window_.open(settings, error_)) return;
    ok_ = renderer_.initialize(desktop::GlWindow::loadFunction, error_);
    if (ok_) std::printf("drawing with %s\n", renderer_.contextVersion().c_str());
}

}  // namespace desktoptest
