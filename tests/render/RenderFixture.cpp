/*
 * Puts the engine's shared objects into a known state around each drawing test, and writes
 * pictures, draws and compares colours for it. Pictures go as PNGs into the folder that SetUp
 * makes the only search root, so a test can load them by the name it gave. Drawing goes through
 * the fixture's frame step into its software renderer, whose pixels the test then compares using
 * near().
 */
#include "tests/render/RenderFixture.h"

#include <stb/stb_image_write.h>

#include <cstdlib>
#include <vector>

#include "engine/messagebox/MessageBox.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/ScratchDir.h"

namespace rendertest {

using namespace engine;

void RenderFixture::SetUp() {
    Director& director = Director::shared();
    director.resetForTesting();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    resources = scratchDir();
    FileUtils::shared().setSearchRoots({resources});
    TextureCache::shared().removeAllTextures();
    SpriteFrameCache::shared().removeAll();
    MessageBoxQueue::shared().clear();
    renderer.resize(1136, 640);
    // Needs the frame size and design resolution set above, because the viewport and scales are
    // read from the director here.
    renderer.setDesignMapping(director.viewportPixels(), director.scaleX(), director.scaleY());
}

void RenderFixture::TearDown() {
    Director::shared().resetForTesting();
    SpriteFrameCache::shared().removeAll();
    TextureCache::shared().removeAllTextures();
    MessageBoxQueue::shared().clear();
    // Drained last, so that whatever the calls above leave in the pool goes before the next test.
    ReleasePool::shared().drain();
}

std::string RenderFixture::writePicture(const std::string& name, int width, int height, const PixelFunction& pixel) {
    std::vector<uint8_t> rgba(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color4B c = pixel(x, y);
            // Rows are packed from the top with 4 bytes a pixel: in a picture 3 wide, pixel (1, 2)
            // starts at (2 * 3 + 1) * 4 = 28.
            uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    const auto path = resources / name;
    // The name may contain subfolders, which the PNG writer would not create itself.
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4));
    return name;
}

std::string RenderFixture::writeSolidPicture(const std::string& name, int width, int height, Color4B color) {
    return writePicture(name, width, height, [color](int, int) { return color; });
}

void RenderFixture::copyData(const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(RENDER_TEST_DATA) / name, resources / name,
                               std::filesystem::copy_options::overwrite_existing);
}

void RenderFixture::draw(Node* root, Color4B background) {
    // The list belongs to the frame step, so it may still hold what an earlier drawDirector()
    // recorded.
    list.clear();
    root->visit(list, AffineTransform::identity());
    FrameStep::present(renderer, list, background);
}

void RenderFixture::drawDirector() {
    frame.record();
    frame.present(renderer, kBlack);
    // RENDER_TEST_DUMP=folder keeps each director frame as a PNG, for looking at.
    if (const char* folder = std::getenv("RENDER_TEST_DUMP")) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Counts across all tests of the process, so two dumps in one run never share a file name.
        // It hides the member of the same name inside this block.
        static int frame = 0;
        std::string error;
        EXPECT_TRUE(renderer.writePng(std::string(folder) + "/" + test->name() + "_" + std::to_string(++frame) + ".png", error))
            << error;
    }
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    // The limit itself still passes: with tolerance 2, 100 matches 102 but not 103.
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << ") want (" << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
