// The harness on the real game: input reaches the screen at the right place
// through the real touch and key path, scene changes settle, message boxes are
// modal, and the saved file holds only what the game flushed.
#include <gtest/gtest.h>

#include "Classes/common/GameHelper.h"
#include "addon/CreateNode.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

// The examples: the title screen, tapped like a player would.
TEST(GameHarnessExample, StartOnTheCoverOpensTheSeasonChooser) {
    GameHarness game;
    game.open("CoverLayer");
    ASSERT_EQ(game.screenClass(), "CoverLayer");
    game.tap("4-1");  // the start button
    game.settle();    // the 0.5 s fade
    EXPECT_EQ(game.screenClass(), "ChooseSeason");
}

TEST(GameHarnessExample, TappingTheMusicToggleOnTheCoverFlipsIt) {
    GameHarness game;
    game.open("Layer-CoverLayer");  // the "CoverLayer" description with the plain layer class
    // The typed lookup is a dynamic_cast, so it gives nullptr both when nothing stands at the path
    // and when the node there is of another class. The ASSERT below must come before the first use
    // of the pointer.
    auto* music = game.node<engine::MenuItemToggle>("4-9997");
    ASSERT_NE(music, nullptr);
    // Compared with the index after the tap, so the test holds whichever way the toggle starts.
    const std::size_t before = music->selectedIndex();
    game.tap("4-9997");
    EXPECT_NE(music->selectedIndex(), before);
    EXPECT_EQ(engine::Audio::shared().effectHistory().back(), "sound/button.wav");
}

// Records where the touches it claims land, in design points.
class TouchRecorder : public engine::Layer {
public:
    static TouchRecorder* create() {
        return addon::createNode(new TouchRecorder(), [](TouchRecorder& layer) {
            if (!layer.init()) return false;
            layer.setTouchEnabled(true);
            layer.setKeypadEnabled(true);
            return true;
        });
    }
    // Returning true claims the touch, which is what brings its moves and its end to this layer
    // too.
    bool onTouchBegan(engine::Touch* touch) override { return note('B', touch); }
    void onTouchMoved(engine::Touch* touch) override { note('M', touch); }
    void onTouchEnded(engine::Touch* touch) override { note('E', touch); }
    void keyBackClicked() override { keys += 'b'; }
    void keyMenuClicked() override { keys += 'm'; }

    // One letter for each touch callback, in order of arrival; `points` grows in step, so the
    // letter and the point at one index belong together. Keys are kept apart and add no point.
    std::string phases, keys;
    std::vector<engine::Vec2> points;

private:
    bool note(char phase, engine::Touch* touch) {
        phases += phase;
        points.push_back(touch->location());
        return true;
    }
};

TEST(GameHarness, InputArrivesInDesignPointsThroughTheRealPath) {
    // Two window shapes, about 1.78 and 1.33 wide to high, so a mapping that is right for only one
    // of them fails.
    for (engine::Size window : {engine::Size{1136, 640}, engine::Size{1024, 768}}) {
        HarnessOptions options;
        options.windowSize = window;
        GameHarness game(options);
        engine::Scene* scene = engine::Scene::create();
        TouchRecorder* recorder = TouchRecorder::create();
        scene->addChild(recorder);
        game.show(scene);
        // The scene has this one child, so it counts as the screen even without tag 1. The
        // expected text includes the namespace and must change if the class is renamed or moved.
        ASSERT_EQ(game.screenClass(), "(anonymous namespace)::TouchRecorder");

        const engine::Vec2 centre = game.windowPixelsOf(engine::Vec2{284, 160});
        game.tap(centre);
        game.swipe(centre, {centre.x + 100, centre.y}, 4);
        game.pressBack();
        game.pressMenu();

        // "BE" is the tap; "B", four "M" and "E" are the swipe with its 4 moves. So points.front()
        // is the tap's touch down and points.back() the swipe's touch up.
        EXPECT_EQ(recorder->phases, "BEBMMMME");
        EXPECT_EQ(recorder->keys, "bm");
        EXPECT_NEAR(recorder->points.front().x, 284, 0.01);
        EXPECT_NEAR(recorder->points.front().y, 160, 0.01);
        const float scale = engine::Director::shared().scaleX();
        // The swipe is 100 window pixels long, and dividing by the scale gives design points: at a
        // scale of 2 it ends at 284 + 50 = 334.
        EXPECT_NEAR(recorder->points.back().x, 284 + 100 / scale, 0.01);
        EXPECT_NEAR(recorder->points.back().y, 160, 0.01);
    }
}

TEST(GameHarness, SettleWaitsForTheFadeToTheNextScreen) {
    GameHarness game;
    game.open("Layer-CoverLayer");
    GameHelper::replaceSceneEffect1("Layer-MenuLayer");
    // One frame is 1/60 s of a fade that takes about 30, so the checks below look at its middle.
    game.step();
    EXPECT_TRUE(game.inTransition());
    EXPECT_EQ(game.screen(), nullptr);
    game.settle();
    EXPECT_FALSE(game.inTransition());
    // The "Layer-" prefix builds the description with the plain layer class, so the class name
    // can't tell which screen came; the node at "5-1" shows that its content was built.
    EXPECT_EQ(game.screenClass(), "CKLayer");
    EXPECT_NE(game.node("5-1"), nullptr);
}

TEST(GameHarness, MessageBoxesAreModalUntilOk) {
    GameHarness game;
    engine::Scene* scene = engine::Scene::create();
    TouchRecorder* recorder = TouchRecorder::create();
    scene->addChild(recorder);
    game.show(scene);
    engine::messageBox("亲，金币不够了哦", "提示");
    ASSERT_EQ(game.messageBoxes().size(), 1u);
    EXPECT_EQ(game.messageBoxes().front().text, "亲，金币不够了哦");
    EXPECT_EQ(game.messageBoxes().front().title, "提示");

    game.tap(10, 10);
    EXPECT_EQ(recorder->phases, "");
    EXPECT_EQ(game.messageBoxes().size(), 1u);
    game.tapMessageBoxOk();
    EXPECT_TRUE(game.messageBoxes().empty());
    // The same point as before the OK: now that it reaches the recorder, only the pending box can
    // have held back the first tap.
    game.tap(10, 10);
    EXPECT_EQ(recorder->phases, "BE");
}

TEST(GameHarness, TheGameStartsOnAnEmptyDataFolderAndTheFileHoldsOnlyFlushes) {
    GameHarness game;
    engine::UserDefault& storage = engine::UserDefault::shared();
    EXPECT_EQ(storage.getInteger("magnNum"), 5);  // the first-launch grant ran, unflushed
    EXPECT_FALSE(game.savedValue("magnNum"));
    GameHelper::saveCoin(40);
    GameHelper::addSkill(2, 6);  // flushes
    EXPECT_EQ(game.savedInt("coinNumber"), 40);
    // The amount comes first and the skill's number second: addSkill(2, 6) on an empty store
    // leaves 2 under "Skill6".
    EXPECT_EQ(game.savedInt("Skill6"), 2);
    EXPECT_EQ(game.savedInt("magnNum"), 5);
    // An exact count, so another key stored at first launch, or by these two calls, fails here.
    EXPECT_EQ(game.savedFile()->size(), 5u);  // with "timeNum" and "firstentergame"
}

TEST(GameHarness, ScreenshotsShowTheRunningScreen) {
    GameHarness game;
    game.open("Layer-CoverLayer");
    const std::filesystem::path file = game.dataFolder() / "cover.png";
    EXPECT_TRUE(game.screenshot(file));
    // file_size throws when the file is missing, which also fails the test. The bound only rules
    // out a nearly empty file; the picture itself is not compared.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
