// Particle systems running on the director, and frames sheets and particle
// files written the way common tools write them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/render/RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/sprite/Animation.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/nodes/sprite/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace rendertest {
namespace {

using namespace engine;

// Steps particle systems and frame animations through the director, and loads sprite sheets and
// particle files from the fixture's resources folder. A test first writes or copies its files
// there, then builds nodes from them, lets time pass with advance and samples pixels or counts.
// The sheet tests build on the same fixture and run once per format number. Sheets with unusable
// numbers are written as text inside the test, and the log lines they cause are compared in full.
class ParticleAndFilesTest : public RenderFixture {
protected:
    void runScene(Node* content) {
        scene_ = Scene::create();
        scene_->addChild(content);
        Director::shared().runWithScene(scene_.get());
    }
    void advance(float seconds) {
        // Time passes in whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so a
        // product such as 17.9999 still gives 18 frames and not 17.
        for (int frames = int(seconds * 60 + 0.5f); frames > 0; --frames) Director::shared().step(1.0f / 60);
    }
    RefPtr<Scene> scene_;
};

TEST_F(ParticleAndFilesTest, SystemEmitsThenFinishesAndRemovesItself) {
    writeSolidPicture("dot.png", 8, 8, {255, 255, 255, 255});
    // The test holds its own reference because the system leaves its parent when it finishes, and
    // it is still examined after that.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithTotalParticles(10);
    ASSERT_TRUE(system);
    system->setTexture(TextureCache::shared().addImage("dot.png"));
    auto& s = system->settings();
    s.life = 0.2f;
    // 50 a second with a life of 0.2 s keeps about 10 alive, which is also the most this system
    // may hold.
    s.emissionRate = 50;
    s.duration = 0.3f;
    s.startColor = {1, 0.5f, 0, 1};
    s.endColor = {1, 0.5f, 0, 1};
    s.startSize = s.endSize = 6;
    system->setBlendAdditive(true);
    system->setAutoRemoveOnFinish(true);
    system->setPosition({100, 100});
    // The grey is not black so that additive drawing can be told from plain drawing: the colour
    // underneath has to remain part of the sum.
    LayerColor* background = LayerColor::create({40, 40, 40, 255});
    background->addChild(system.get());
    runScene(background);

    advance(0.1f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_LE(system->particleCount(), 10u);
    drawDirector();
    // Additive over the grey: particles at one spot add up, blue stays the background's.
    const Color4B lit = at(100, 100);
    EXPECT_EQ(lit.r, 255);
    // One particle adds about 128 to the grey's 40, which gives 168, and overlapping ones add
    // more. Red passes 255 and is cut off there, while blue gains nothing.
    EXPECT_GE(lit.g, 168);
    EXPECT_NEAR(lit.b, 40, 2);

    // 0.35 s have now passed, more than the 0.3 s duration, so emission has ended although the
    // last particles may still be alive.
    advance(0.25f);
    EXPECT_FALSE(system->isActive());
    // Another 0.3 s outlasts the 0.2 s life of the last particle, and only then may the system
    // remove itself.
    advance(0.3f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleAndFilesTest, StoppedUpdateHoldsTheSystemUntilRescheduledAndReset) {
    writeSolidPicture("dot.png", 8, 8, {255, 255, 255, 255});
    copyData("ring_radius.plist");
    RefPtr<ParticleSystem> system = ParticleSystem::create("ring_radius.plist");
    ASSERT_TRUE(system);
    // This comes before the scene runs, so entering the scene must not start the updates again by
    // itself.
    system->unscheduleUpdate();
    runScene(system.get());
    advance(0.5f);
    EXPECT_EQ(system->particleCount(), 0u);

    system->resetSystem();
    system->scheduleUpdate(1);
    advance(0.2f);
    EXPECT_GT(system->particleCount(), 0u);
    // Stopping ends emission but leaves the living particles to age, so from here the count can
    // fall but not rise.
    system->stopSystem();
    const std::size_t living = system->particleCount();
    advance(1.0f / 60);
    EXPECT_LE(system->particleCount(), living);
}

TEST_F(ParticleAndFilesTest, ParticleFilesLoadTheirKeysAndPictures) {
    writeSolidPicture("dot.png", 8, 8, {255, 255, 255, 255});
    copyData("sparks_embedded.plist");
    copyData("ring_radius.plist");

    // Gravity mode, picture embedded as gzip + base64, additive factors.
    RefPtr<ParticleSystem> sparks = ParticleSystem::create("sparks_embedded.plist");
    ASSERT_TRUE(sparks);
    ASSERT_TRUE(sparks->texture());
    EXPECT_EQ(sparks->texture()->pixelWidth(), 8);
    EXPECT_TRUE(sparks->isBlendAdditive());
    EXPECT_EQ(sparks->totalParticles(), 20u);
    // The expected rate is the particle count divided by the life: 20 / 0.4 s = 50 a second.
    EXPECT_FLOAT_EQ(sparks->settings().emissionRate, 20 / 0.4f);
    EXPECT_EQ(sparks->settings().mode, EmitterMode::Gravity);
    EXPECT_EQ(sparks->settings().gravity, (Vec2{0, -50}));
    EXPECT_EQ(sparks->position(), (Vec2{160, 240}));

    // Radius mode, picture beside the file, premultiplied factors read for straight pixels.
    RefPtr<ParticleSystem> ring = ParticleSystem::create("ring_radius.plist");
    ASSERT_TRUE(ring);
    // Comparing pointers shows that the file's picture came through the cache and was not loaded a
    // second time.
    EXPECT_EQ(ring->texture(), TextureCache::shared().addImage("dot.png"));
    EXPECT_EQ(ring->settings().mode, EmitterMode::Radius);
    EXPECT_FLOAT_EQ(ring->settings().startRadius, 40);
    EXPECT_EQ(ring->blendFunc(), BlendFunc::alphaBlend());

    RefPtr<Node> root = Node::create();
    root->addChild(sparks.get());
    root->addChild(ring.get());
    runScene(root.get());
    // 18 frames stay inside the 0.5 s in which the sparks emit, so both systems have particles
    // when the frame is drawn.
    advance(0.3f);
    EXPECT_GT(sparks->particleCount(), 0u);
    EXPECT_GT(ring->particleCount(), 0u);
    drawDirector();
    EXPECT_GT(list.commands().size(), 0u);
    advance(1.5f);  // sparks last 0.5 s, then live out their particles
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_GT(ring->particleCount(), 0u);  // the ring runs for ever

    // A file that cannot be found gives null and not an empty system, so callers have to check the
    // result.
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
}

// Adds the format number as a parameter to the fixture above, so the sheet tests share its scene
// and its helpers.
class FramesSheetTest : public ParticleAndFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(FramesSheetTest, SheetFramesLoadAndDraw) {
    const int format = GetParam();
    // Red 32 x 32 at the origin, a rotated 8 x 16 region (yellow over cyan), a blue 16 x 16.
    const auto sheetPixel = [](int x, int y) {
        if (x < 32) return kRed;
        if (x >= 40 && x < 48 && y < 16) return y < 8 ? kYellow : kCyan;
        return x < 48 && y >= 16 ? kBlue : Color4B{0, 0, 0, 0};
    };
    writePicture("sheet.png", 64, 32, sheetPixel);
    // With no name in the sheet, the picture is found by the sheet's own name with the ending
    // .png.
    writePicture("sheet_format0.png", 64, 32, sheetPixel);  // format 0 names no picture
    const std::string plist = "sheet_format" + std::to_string(format) + ".plist";
    copyData(plist);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(plist));

    RefPtr<Node> root = Node::create();
    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    Sprite* blue = Sprite::createWithSpriteFrameName("blue_trimmed.png");
    ASSERT_TRUE(red && blue);
    EXPECT_EQ(red->contentSize(), (Size{16, 16}));
    // The blue region is only 16 x 16 pixels, or 8 x 8 points. The sprite still reports the size
    // before trimming, so trimmed and whole pictures are placed alike.
    EXPECT_EQ(blue->contentSize(), (Size{16, 16}));
    red->setPosition({50, 50});
    blue->setPosition({100, 50});
    root->addChild(red);
    root->addChild(blue);
    if (format >= 2) {
        Sprite* arrow = Sprite::createWithSpriteFrameName("arrow.png");
        ASSERT_TRUE(arrow);
        // The region is stored as 8 x 16 pixels on its side. Turned upright it is 16 x 8 pixels,
        // which is 8 x 4 points.
        EXPECT_EQ(arrow->contentSize(), (Size{8, 4}));
        arrow->setPosition({150, 50});
        root->addChild(arrow);
    }
    if (format == 3) {
        EXPECT_TRUE(SpriteFrameCache::shared().spriteFrameByName("blue_alias.png"));
    }
    draw(root.get());
    EXPECT_TRUE(near(at(50, 50), kRed));
    EXPECT_TRUE(near(at(102, 48), kBlue));  // trimmed: offset (2, -2) points from the centre
    // The trimmed picture covers 98..106 x 44..52 around its shifted centre. This point is outside
    // that but inside the sprite's 16 x 16 box, so it must stay black.
    EXPECT_TRUE(near(at(95, 53), kBlack));
    if (format >= 2) {
        // The upright arrow covers x = 146..154. The upper half of the stored region becomes its
        // left half, so yellow ends and cyan begins at 150.
        EXPECT_TRUE(near(at(148, 50), kYellow));
        EXPECT_TRUE(near(at(152, 50), kCyan));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FramesSheetTest, ::testing::Values(0, 1, 2, 3));

// Frames whose numbers no picture can have are skipped, each with a log line
// naming the sheet and the frame; the sound frames beside them still load.
TEST_F(ParticleAndFilesTest, FramesWithUnusableNumbersAreSkippedByName) {
    writeSolidPicture("odd.png", 64, 32, kRed);
    // Builds one frame entry of the sheet. The defaults are sound, so each bad entry below differs
    // from a good one in a single number.
    auto frame = [](const char* name, const char* rect, const char* offset = "{0,0}", const char* source = "{8,8}") {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>sourceSize</key><string>" + source +
               "</string></dict>";
    };
    // The additions bind tighter than the stream operator, so the whole text is joined first. The
    // temporary stream closes at the end of the statement, and the file is complete before it is
    // loaded.
    std::ofstream(resources / "odd.plist")
        << "<plist><dict><key>frames</key><dict>" + frame("good.png", "{{0,0},{8,8}}", "{-2,3}") +
               frame("nan.png", "{{nan,0},{8,8}}") + frame("inf.png", "{{0,0},{inf,8}}") +
               frame("negative.png", "{{0,-4},{8,8}}") + frame("huge.png", "{{0,0},{1e30,8}}") +
               frame("huge_offset.png", "{{0,0},{8,8}}", "{-1e30,0}") + frame("nan_source.png", "{{0,0},{8,8}}", "{0,0}", "{8,nan}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>odd.png</string></dict></dict></plist>";
    // Held by pointer so that the capture can end at a chosen point: the lines are copied out,
    // then reset stops the capture before the checks run.
    auto log = std::make_unique<LogCapture>();
    // Skipping frames is not a failure of the sheet, so the call still reports success.
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("odd.plist"));
    std::vector<std::string> lines = log->lines();
    log.reset();

    ASSERT_TRUE(SpriteFrameCache::shared().spriteFrameByName("good.png"));
    // The 8 x 8 pixels of the file become 4 x 4 points.
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("good.png")->rect(), (Rect{0, 0, 4, 4}));
    std::vector<std::string> expected;
    // The names follow the order in the file, because the whole list of lines is compared: a
    // missing, extra or reordered line fails the test.
    for (const char* name : {"nan.png", "inf.png", "negative.png", "huge.png", "huge_offset.png", "nan_source.png"}) {
        EXPECT_FALSE(SpriteFrameCache::shared().spriteFrameByName(name)) << name;
        expected.push_back(std::string("SpriteFrameCache: odd.plist: frame ") + name +
                           " has a NaN, infinite, negative or huge number; skipped");
    }
    EXPECT_EQ(lines, expected);

    lines.clear();
    // 1e20 does not fit an int, so the format has to be rejected without converting it; the log
    // then names it as -1.
    std::ofstream(resources / "odd_format.plist")
        << "<plist><dict><key>frames</key><dict>" + frame("a.png", "{{0,0},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><real>1e20</real></dict></dict></plist>";
    log = std::make_unique<LogCapture>();
    // The picture is passed in because this sheet names none. That leaves the format as the only
    // reason to refuse it.
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile("odd_format.plist", TextureCache::shared().addImage("odd.png")));
    lines = log->lines();
    log.reset();
    EXPECT_EQ(lines, std::vector<std::string>{"SpriteFrameCache: unsupported frames sheet format -1"});
}

TEST_F(ParticleAndFilesTest, AnimateShowsEachFrameAndRestoresTheFirst) {
    writeSolidPicture("base.png", 8, 8, kWhite);
    writeSolidPicture("gx1.png", 8, 8, kRed);
    writeSolidPicture("gx2.png", 8, 8, kGreen);
    Animation* animation = Animation::create();
    ASSERT_TRUE(animation->addSpriteFrameWithFileName("gx1.png"));
    ASSERT_TRUE(animation->addSpriteFrameWithFileName("gx2.png"));
    // A picture that cannot be loaded is refused and adds no frame, so the animation keeps two
    // frames and lasts 0.4 s.
    EXPECT_FALSE(animation->addSpriteFrameWithFileName("gx3.png"));
    animation->setDelayPerUnit(0.2f);
    animation->setRestoreOriginalFrame(true);

    RefPtr<Sprite> sprite = Sprite::create("base.png");
    sprite->setPosition({50, 50});
    runScene(sprite.get());
    sprite->runAction(Animate::create(animation));
    // The samples fall at 0.1, 0.3 and 0.5 s: inside the first frame, inside the second, and after
    // the end, where the sprite must show base.png again.
    advance(0.1f);
    draw(sprite.get());
    EXPECT_TRUE(near(at(50, 50), kRed));
    advance(0.2f);
    draw(sprite.get());
    EXPECT_TRUE(near(at(50, 50), kGreen));
    advance(0.2f);
    draw(sprite.get());
    EXPECT_TRUE(near(at(50, 50), kWhite));
}

}  // namespace
}  // namespace rendertest
