// The software renderer and the GL renderer draw the same scenes alike: each
// scene is stepped by the director, recorded once into a draw list, and drawn
// by both backends; the frames must agree within rounding.
#include <cctype>
#include <functional>

#include "tests/desktop/DesktopTestSupport.h"
#include "engine/app/FrameStep.h"
#include "engine/nodes/layer/LayerColor.h"
#include "engine/nodes/particles/ParticleSystem.h"
#include "engine/nodes/primitives/Primitives.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/render/DrawList.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/messagebox/MessageBoxOverlay.h"

namespace {

using namespace engine;
using desktoptest::GlContext;

// One row of the table below. The test sets the frame size and design resolution first, then calls
// build on an empty scene, runs that scene and steps it.
struct SceneCase {
    const char* name;
    // With the 568 x 320 design area fitted by ShowAll, 1136 x 640 gives exactly 2 pixels per
    // point; 1000 x 700 gives about 1.76 and leaves bars above and below.
    Size window;     // pixels
    unsigned steps;  // frames of 1/60 s before the picture is taken
    // The test holds the picture in a RefPtr while the scene is in use, so a builder takes a plain
    // pointer.
    std::function<void(Scene* scene, Texture* picture)> build;
};

// The sprite comes back already placed and added, so a caller can chain one more setter or keep
// the pointer for several.
Sprite* addSprite(Node* parent, Texture* picture, Vec2 position) {
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Opaque, so that whatever is blended over it meets a known colour.
void addBackdrop(Scene* scene) { scene->addChild(LayerColor::create({40, 60, 90, 255})); }

// Each name serves twice: as the label handed to the frame comparison and, reduced to letters and
// digits, as the test's name. Two names must therefore differ in more than spaces and punctuation.
const SceneCase kScenes[] = {
    {"sprites with alpha, scaled and rotated", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         addSprite(scene, picture, {80, 80});
         addSprite(scene, picture, {200, 160})->setScale(1.7f);
         addSprite(scene, picture, {380, 200})->setRotation(33);
         Sprite* faint = addSprite(scene, picture, {480, 90});
         faint->setOpacity(110);
         faint->setScaleX(0.6f);
     }},
    {"additive blend over a colour layer", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         scene->addChild(LayerColor::create({90, 20, 20, 255}));
         // The x positions are 120, 142, 164, 186 and 208, close enough for the glows to overlap,
         // so added light piles up on added light.
         for (int i = 0; i < 5; ++i) {
             Sprite* glow = addSprite(scene, picture, {120.0f + i * 22, 160});
             glow->setBlendFunc(BlendFunc::additive());
         }
         Sprite* premultiplied = addSprite(scene, picture, {400, 160});
         premultiplied->setBlendFunc(BlendFunc::premultiplied());
     }},
    {"flipped sprites", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         addSprite(scene, picture, {100, 160});
         addSprite(scene, picture, {220, 160})->setFlipX(true);
         addSprite(scene, picture, {340, 160})->setFlipY(true);
         // Both flips together amount to a half turn, which neither flip alone would show.
         Sprite* both = addSprite(scene, picture, {460, 160});
         both->setFlipX(true);
         both->setFlipY(true);
     }},
    {"translucent colour layers", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         addSprite(scene, picture, {284, 160})->setScale(3);
         // The veil spans x 40 to 340 and y 40 to 240, the shade x 300 to 500 and y 150 to 270.
         // Where they cross, x 300 to 340 and y 150 to 240, two translucent layers are blended in
         // turn and their rounding adds up.
         LayerColor* veil = LayerColor::create({255, 255, 255, 96}, 300, 200);
         veil->setPosition({40, 40});
         scene->addChild(veil);
         LayerColor* shade = LayerColor::create({0, 0, 0, 160}, 200, 120);
         shade->setPosition({300, 150});
         scene->addChild(shade);
     }},
    {"lines and polygon outlines", {1136, 640}, 1,
     [](Scene* scene, Texture*) {
         addBackdrop(scene);
         DrawNode* shapes = DrawNode::create();
         shapes->drawSegment({20, 20}, {540, 300}, 1, {255, 255, 0, 255});
         shapes->drawSegment({20, 300}, {300, 40}, 3, {0, 255, 255, 255});
         shapes->drawSegment({60, 160}, {520, 160}, 6, {255, 80, 80, 200});
         shapes->drawPolygonOutline({{350, 60}, {520, 90}, {480, 260}, {330, 220}}, 2, {255, 255, 255, 255});
         scene->addChild(shapes);
     }},
    {"progress timers, radial and bar", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         ProgressTimer* radial = ProgressTimer::create(Sprite::createWithTexture(picture));
         radial->setType(ProgressTimerType::Radial);
         // 37 percent of a full turn is 133.2 degrees, so the cut runs aslant through the picture
         // instead of along an axis or a diagonal.
         radial->setPercentage(37);
         radial->setPosition({150, 160});
         radial->setScale(2);
         scene->addChild(radial);
         ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(picture));
         bar->setType(ProgressTimerType::Bar);
         bar->setMidpoint({0, 1});
         // The change rate has no x part: the percentage acts on the bar's height and leaves its
         // width whole.
         bar->setBarChangeRate({0, 1});
         bar->setPercentage(60);
         bar->setPosition({400, 160});
         bar->setScale(2);
         scene->addChild(bar);
     }},
    {"particles, additive", {1136, 640}, 40,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         // After 40 frames, two thirds of a second, 120 particles a second make about 80, which is
         // below the limit of 120 and within the life of 1 second. The picture is therefore taken
         // with the system still filling up. Random directions do no harm, because both backends
         // draw the one recorded list.
         ParticleSystem* sparks = ParticleSystem::createWithTotalParticles(120);
         sparks->setTexture(picture);
         sparks->setBlendAdditive(true);
         auto& settings = sparks->settings();
         settings.emissionRate = 120;
         settings.life = 1;
         settings.speed = 120;
         settings.angleVariance = 180;
         settings.startSize = 24;
         settings.endSize = 4;
         settings.startColor = {1, 0.7f, 0.3f, 1};
         settings.endColor = {0.2f, 0.4f, 1, 0};
         sparks->setPosition({284, 160});
         scene->addChild(sparks);
     }},
    // Edges that fall exactly on pixel centres (x.25 points at 2 pixels per point) cover the same rows and columns.
    {"edges on pixel centres", {1136, 640}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         // At 2 pixels per point a left edge at 10.25 lands on pixel 20.5 and the right edge at
         // 10.25 + 540.5 = 550.75 on 1101.5, both pixel centres. The last row ends at y 160.75 and
         // the columns start at 170.25, so rows and columns don't hide each other's edges.
         for (int i = 0; i < 8; ++i) {
             LayerColor* row = LayerColor::create({230, 200, 60, 255}, 540.5f, 10.5f);
             row->setPosition({10.25f, 10.25f + 20 * i});
             scene->addChild(row);
             LayerColor* column = LayerColor::create({60, 200, 230, 255}, 10.5f, 140.5f);
             column->setPosition({20.25f + 30 * i, 170.25f});
             scene->addChild(column);
         }
         addSprite(scene, picture, {400.25f, 240.25f});
     }},
    {"letterboxed window", {1000, 700}, 1,
     [](Scene* scene, Texture* picture) {
         addBackdrop(scene);
         // This sprite and the next are centred on opposite corners of the design area, so parts
         // of them reach past it towards the bars. Both backends must treat that overhang alike.
         addSprite(scene, picture, {0, 0});
         addSprite(scene, picture, {568, 320});
         addSprite(scene, picture, {284, 160})->setRotation(-20);
     }},
};

// Holds what the GL tests share. The director, the message box queue and its overlay are
// singletons, so each test has to leave them as it found them.
class GlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once and the test body is not run, but TearDown still is,
        // so TearDown can't rely on anything done below.
        if (!GlContext::shared().ok()) GTEST_SKIP() << "no GL context: " << GlContext::shared().error();
        Director::shared().resetForTesting();
    }
    void TearDown() override {
        // The message box test ends with its box still showing; the box and its overlay go before
        // the director is reset.
        MessageBoxQueue::shared().clear();
        MessageBoxOverlay::shared().detach();
        Director::shared().resetForTesting();
    }

    // Draws `list` through both backends into frames of the director's size.
    void drawBoth(const DrawList& list, std::vector<uint8_t>& software, std::vector<uint8_t>& gl) {
        // ASSERT_TRUE can only stand in a function returning void, which is why the two frames
        // come back through the parameters.
        SoftwareRenderer cpu;
        ASSERT_TRUE(FrameStep::present(cpu, list));
        // Four bytes per pixel. The copy is needed because the renderer and its pixels go away
        // when this function returns.
        software.assign(cpu.pixels(), cpu.pixels() + std::size_t(cpu.width()) * cpu.height() * 4);

        // The GL renderer is shared by the tests, unlike the software one, and keeps its draw call
        // count for the caller to read afterwards.
        GlRenderer& gpu = GlContext::shared().renderer();
        ASSERT_TRUE(FrameStep::present(gpu, list));
        gpu.readPixels(gl);
    }
};

class BackendsAgree : public GlFixture, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(BackendsAgree, SameFrameWithinRounding) {
    const SceneCase& scene = GetParam();
    Director& director = Director::shared();
    director.setFrameSize(scene.window);
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    RefPtr<Texture> picture = desktoptest::makeTestPicture(64, 64);
    Scene* root = Scene::create();
    scene.build(root, picture.get());
    director.runWithScene(root);
    // Scenes that stand still need one step; the particles need 40 to spread out.
    for (unsigned i = 0; i < scene.steps; ++i) director.step(1.0f / 60);

    FrameStep frame;
    const DrawList& list = frame.record();
    // Two empty frames would agree perfectly, so make sure that there is something to draw.
    ASSERT_FALSE(list.commands().empty());
    std::vector<uint8_t> software, gl;
    drawBoth(list, software, gl);
    desktoptest::expectFramesAgree(software, gl, int(scene.window.width), int(scene.window.height), scene.name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackendsAgree, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name: "particles, additive" becomes "particlesadditive".
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// A fade between two scenes, halfway: the outgoing scene under the colour.
TEST_F(GlFixture, FadeTransitionHalfway) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    RefPtr<Texture> picture = desktoptest::makeTestPicture(64, 64);
    Scene* first = Scene::create();
    addBackdrop(first);
    addSprite(first, picture.get(), {284, 160})->setScale(2);
    director.runWithScene(first);
    // Gives the first scene a frame of its own before it is replaced.
    director.step(1.0f / 60);
    Scene* second = Scene::create();
    second->addChild(LayerColor::create({200, 200, 40, 255}));
    director.replaceScene(TransitionFade::create(1.0f, second, {42, 184, 210}));
    // 20 frames are a third of the one-second fade. The incoming scene takes over at the middle,
    // so here the colour still lies over the outgoing one.
    for (int i = 0; i < 20; ++i) director.step(1.0f / 60);

    FrameStep frame;
    const DrawList& list = frame.record();
    std::vector<uint8_t> software, gl;
    drawBoth(list, software, gl);
    desktoptest::expectFramesAgree(software, gl, 1136, 640, "fade");
}

// A message box over a scene: dimmed screen, panel, text from a font texture.
TEST_F(GlFixture, MessageBoxOverTheScene) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    RefPtr<Texture> picture = desktoptest::makeTestPicture(64, 64);
    Scene* scene = Scene::create();
    addBackdrop(scene);
    addSprite(scene, picture.get(), {284, 160})->setScale(3);
    director.runWithScene(scene);
    MessageBoxOverlay::shared().attach();
    // The escapes are UTF-8 bytes outside ASCII, so the font texture has to hold more than Latin
    // letters.
    messageBox("Nothing to find here. \xe6\x89\xbe\xe4\xb8\x8d\xe5\x90\x8c", "Assert error");
    director.step(1.0f / 60);

    FrameStep frame;
    const DrawList& list = frame.record();
    // Without the box both backends would draw the bare scene, agree, and prove nothing.
    ASSERT_TRUE(MessageBoxOverlay::shared().isShowing());
    std::vector<uint8_t> software, gl;
    drawBoth(list, software, gl);
    desktoptest::expectFramesAgree(software, gl, 1136, 640, "message box");
}

// Consecutive quads of one texture and blend mode are one draw call.
TEST_F(GlFixture, OneDrawCallPerRunOfOneTextureAndBlend) {
    Director& director = Director::shared();
    director.setFrameSize({1136, 640});
    director.setDesignResolution({568, 320}, ResolutionPolicy::ShowAll);
    RefPtr<Texture> picture = desktoptest::makeTestPicture(32, 32);
    Scene* scene = Scene::create();
    // 50 quads with the default blend, then 10 of the same texture with the additive one. Only the
    // change of blend mode breaks the run, hence 2 draw calls for 60 sprites. There is no
    // backdrop, so that the count concerns the sprites alone.
    for (int i = 0; i < 50; ++i) addSprite(scene, picture.get(), {10.0f + i * 10, 100});
    for (int i = 0; i < 10; ++i) addSprite(scene, picture.get(), {10.0f + i * 10, 200})->setBlendFunc(BlendFunc::additive());
    director.runWithScene(scene);
    director.step(1.0f / 60);
    FrameStep frame;
    const DrawList& list = frame.record();
    std::vector<uint8_t> software, gl;
    drawBoth(list, software, gl);
    EXPECT_EQ(GlContext::shared().renderer().drawCalls(), 2u);
}

}  // namespace
