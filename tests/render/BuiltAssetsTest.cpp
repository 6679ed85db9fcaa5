// The asset tool's own frames sheet, particle file and font, loaded and drawn
// by the engine. Skipped when the assets were not built (FINDIFF_BUILD_ASSETS
// off); RENDER_TEST_ASSETS names another built set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/render/RenderFixture.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/particles/ParticleSystem.h"
#include "engine/plist/Plist.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/messagebox/MessageBoxOverlay.h"

namespace rendertest {
namespace {

using namespace engine;

// Loads a built asset set through the engine and draws it on the test renderer. The fixture picks
// the asset folder and makes it the search root, so the tests name files relative to it. One test
// walks the sheet's own frame list, the other steps a particle scene and then draws a message box.
class BuiltAssetsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const char* chosen = std::getenv("RENDER_TEST_ASSETS");
        assets_ = chosen ? chosen : FINDIFF_ASSETS_DIR;
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the search root
        // changes only when the sheet is there.
        if (!std::filesystem::exists(assets_ / "uisheet.plist")) GTEST_SKIP() << "no built assets in " << assets_;
        FileUtils::shared().setSearchRoots({assets_});
    }
    std::filesystem::path assets_;
};

TEST_F(BuiltAssetsTest, EveryFrameOfTheSheetDraws) {
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("uisheet.plist"));
    RefPtr<Dictionary> sheet = readPlistDictionary("uisheet.plist");
    ASSERT_TRUE(sheet);
    auto* frames = sheet->getAs<Dictionary>("frames");
    // An empty frame list would let the loop below pass without drawing anything.
    ASSERT_TRUE(frames && !frames->empty());
    for (const auto& [name, value] : *frames) {
        SCOPED_TRACE(name);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_TRUE(sprite);
        sprite->setPosition({284, 160});
        // On a fully transparent background, alpha above 0 can only come from the sprite, so a
        // single covered pixel proves that the frame shows.
        draw(sprite.get(), {0, 0, 0, 0});
        long covered = 0;
        for (int y = 0; y < renderer.height(); ++y)
            for (int x = 0; x < renderer.width(); ++x) covered += renderer.pixel(x, y).a > 0;
        EXPECT_GT(covered, 0);
    }
}

TEST_F(BuiltAssetsTest, StarParticlesRunAndTheFontDrawsMessages) {
    RefPtr<ParticleSystem> stars = ParticleSystem::create("star.plist");
    ASSERT_TRUE(stars);
    ASSERT_TRUE(stars->texture());
    RefPtr<Scene> scene = Scene::create();
    stars->setPosition({284, 160});
    scene->addChild(stars.get());
    Director::shared().runWithScene(scene.get());
    // Twenty steps of 1/60 s give the system a third of a second to emit its first particles.
    for (int i = 0; i < 20; ++i) Director::shared().step(1.0f / 60);
    EXPECT_GT(stars->particleCount(), 0u);

    MessageBoxOverlay::shared().attach();
    messageBox("恭喜你解锁了新模式！", "提示");
    drawDirector();
    const Rect ok = MessageBoxOverlay::shared().okButtonRect();
    EXPECT_GT(ok.size.width, 0);
    MessageBoxOverlay::shared().detach();
}

}  // namespace
}  // namespace rendertest
