// The tools, the pause screen and the keys through real taps: the magnifier and
// add-time with their stored counts, pause, continue, restart, the mode menu,
// Back and Menu; and coin awards stored at once.
#include "Classes/play/Pause.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "tests/play/PlayTestSupport.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScratchDir.h"

#include <climits>

namespace {

// Helpers for working the tool buttons and the pause screen the way a player does, by tapping
// window pixels, so a button that is covered or resting does not respond.
class ToolsPlay : public PlayScenario {
protected:
    // Opens the pause screen and lets it slide in.
    void pause() {
        press("pause.png");
        game->step(8);
    }
    // Looks for the tag in each menu of the open pause screen and taps the first match. A missing
    // screen or button fails the test but returns from this helper only, so the lines after the
    // call still run.
    void pressPauseButton(int tag) {
        Pause* pause = play()->pauseLayer;
        ASSERT_NE(pause, nullptr);
        for (engine::Node* child : pause->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (engine::Node* button = menu->getChildByTag(tag)) return game->tap(game->windowPixelsOf(*button));
        ADD_FAILURE() << "no pause button " << tag;
    }
    // Changes the value without asking for a flush. Call it before start() when the labels are to
    // show it.
    static void setStored(const char* key, int value) { engine::UserDefault::shared().setInteger(key, value); }
};

TEST_F(ToolsPlay, TheMagnifierRevealsTheFirstUnfoundDifferenceAndStoresTheCountAtOnce) {
    setStored("magnNum", 3);
    FindDiffGameHelper* layer = start({GameModeUnless, 1, 1, 1});
    EXPECT_EQ(layer->tools.magnifierLabel->string(), "3");
    tapDiff(0);
    press("find.png");
    // savedInt looks at what has been flushed, so this proves the use itself wrote the count out,
    // not just changed it in memory.
    EXPECT_EQ(game->savedInt("magnNum"), 2);
    EXPECT_EQ(layer->tools.magnifierLabel->string(), "2");
    // Difference 0 was found by tap, so the magnifier passes over it and takes 1, leaving 2 for
    // the next press.
    EXPECT_TRUE(diff(1)->found);
    EXPECT_FALSE(diff(2)->found);
    EXPECT_EQ(layer->round().lightsLit(), 2);
    EXPECT_EQ(layer->round().score(), 200);
    EXPECT_TRUE(effectPlayed("sound/PassStage.wav"));
    // The one find sound belongs to the tap; a reveal plays PassStage.wav instead.
    EXPECT_EQ(effectCount("sound/JigSawCorrectSound.wav"), 1u);

    // The last one is revealed; the cleared pair then rests the tool buttons.
    press("find.png");
    EXPECT_EQ(game->savedInt("magnNum"), 1);
    EXPECT_EQ(layer->round().score(), 300);
    // The pair is cleared and the buttons rest, so this press must not spend the last magnifier.
    // The action is called directly afterwards to get past the resting button.
    press("find.png");
    EXPECT_EQ(game->savedInt("magnNum"), 1);
    // With every difference found a magnifier is still used, lights a light and reveals nothing.
    layer->menuActionHelpFind(nullptr);
    // The count goes from 1 to 0 and the lights from 3 to 4, while the score stays at the 300 of
    // three differences.
    EXPECT_EQ(game->savedInt("magnNum"), 0);
    EXPECT_EQ(layer->round().lightsLit(), 4);
    EXPECT_EQ(layer->round().score(), 300);
    // None left: nothing happens, not even a sound.
    engine::Audio::shared().clearHistory();
    layer->menuActionHelpFind(nullptr);
    EXPECT_FALSE(effectPlayed("sound/PassStage.wav"));
    // Still 0, so a use with none left does not take the count below zero.
    EXPECT_EQ(engine::UserDefault::shared().getInteger("magnNum"), 0);
}

// The limit lies between 1001 and 1000: from 1002 the first use leaves 1001, still shrunk, and the
// second leaves 1000, back at full size. The scale must therefore be set again with each change,
// not just when the label is made.
TEST_F(ToolsPlay, TheMagnifierLabelShrinksAboveAThousand) {
    setStored("magnNum", 1002);
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    EXPECT_FLOAT_EQ(layer->tools.magnifierLabel->scale(), 0.85f);
    press("find.png");
    EXPECT_EQ(layer->tools.magnifierLabel->string(), "1001");
    EXPECT_FLOAT_EQ(layer->tools.magnifierLabel->scale(), 0.85f);
    press("find.png");
    EXPECT_EQ(layer->tools.magnifierLabel->string(), "1000");
    EXPECT_FLOAT_EQ(layer->tools.magnifierLabel->scale(), 1.0f);
}

// Counts as long as an int (a hand-edited save): each whole number shows,
// shrunk into its room (beside a tool's button, left of the coin box's coin,
// there on the middle line a short count stands on), inside the window and
// clear of the rest at every shape.
TEST_F(ToolsPlay, CountsAsLongAsAnIntShowWholeAndStayInTheirPlace) {
    // INT_MAX is 2147483647, the longest count an int can hold. One magnifier is used before the
    // checks, so its label must read one less while the other two stay at the maximum.
    setStored("magnNum", INT_MAX);
    setStored("timeNum", INT_MAX);
    setStored("coinNumber", INT_MAX);
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    const CKNumberLabel* magnifiers = layer->tools.magnifierLabel;
    const CKNumberLabel* addTimes = layer->tools.addTimeLabel;
    press("find.png");
    const std::filesystem::path shots = scratchDir("shots");  // left to look at
    for (engine::Size size : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        // The window changes shape under the running scene, and the frame after it lets the layout
        // follow before anything is measured. The same labels are checked each time, so they have
        // to adapt rather than be built anew.
        engine::Director::shared().setFrameSize(size);
        game->step(1);
        EXPECT_EQ(magnifiers->string(), "2147483646");
        EXPECT_EQ(addTimes->string(), "2147483647");
        EXPECT_EQ(layer->coinLabel->string(), "2147483647");
        // Compared with the button's middle, not its right edge, so the label may overlap the
        // button's right half.
        EXPECT_GT(magnifiers->boundingBox().minX(), layer->tools.magnifierButton->boundingBox().midX())
            << "still beside its button";
        const engine::Rect coinBox = layer->coinIcon->boundingBox();
        // The coin sits at the right end of its box and is taken to be as wide as the box is high.
        // In a box 200 wide and 50 high, the number would have to end 150 from the left edge.
        EXPECT_LE(layer->coinLabel->boundingBox().maxX(), coinBox.maxX() - coinBox.size.height) << "left of the coin";
        // contentSize leaves the scale out, so this is the middle the label would have at full
        // size. A label shrunk towards its bottom edge would sit lower and fail the check below.
        const float fullSizeMiddle = heldPoint(800, 695, HeldTo::Right).y + layer->coinLabel->contentSize().height / 2;
        EXPECT_LT(layer->coinLabel->scale(), 1.0f);
        EXPECT_NEAR(layer->coinLabel->boundingBox().midY(), fullSizeMiddle, 0.01f) << "on the full-size count's middle line";
        for (const std::string& fault : screenLayoutFaults(*game->runningScene())) ADD_FAILURE() << fault;
        EXPECT_TRUE(game->screenshot(shots / (std::to_string(int(size.width)) + "x" +
                                              std::to_string(int(size.height)) + ".png")));
    }
}

TEST_F(ToolsPlay, AddTimeFillsUpToTheLimitOrRestartsTheBarPartWay) {
    const struct {
        // barFrom is the share of the limit already gone, in percent. From 100 the tool gives 130,
        // so 50 of 180 s are gone, about 27.8, which is within 1 of 28. The other two rows reach
        // 180, one cut off from 200 and one exactly, so their bar starts at 0.
        int before, after, barFrom;
    } cases[] = {{170, 180, 0}, {150, 180, 0}, {100, 130, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Stored again for each row, since the row before spent one.
        setStored("timeNum", 2);
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
        layer->round().setRemainingSeconds(c.before);
        press("clock.png");
        EXPECT_EQ(layer->round().remainingSeconds(), c.after);
        EXPECT_NEAR(layer->timeBar->percentage(), c.barFrom, 1.0);
        EXPECT_EQ(game->savedInt("timeNum"), 1);
        EXPECT_EQ(layer->tools.addTimeLabel->string(), "1");
    }
    setStored("timeNum", 0);
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    engine::Audio::shared().clearHistory();
    // Far below the limit, so the empty count is the one reason left for the tool to refuse.
    layer->round().setRemainingSeconds(100);
    press("clock.png");
    EXPECT_EQ(layer->round().remainingSeconds(), 100);
    EXPECT_FALSE(effectPlayed("sound/PassStage.wav"));
}

TEST_F(ToolsPlay, PauseTwiceOpensOneScreenThatStopsTheClockAndContinueResumes) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    // The first press opens the screen, and the one inside pause() follows at once; the second
    // must not add another screen.
    press("pause.png");
    pause();
    std::size_t pauseScreens = 0;
    for (engine::Node* child : layer->children()) pauseScreens += dynamic_cast<Pause*>(child) != nullptr;
    EXPECT_EQ(pauseScreens, 1u);
    EXPECT_TRUE(layer->pausedFlag);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(layer->isTouchEnabled());
    const int seconds = layer->round().remainingSeconds();
    // Three seconds of frames, enough for several ticks if the clock were still running.
    game->step(180);
    EXPECT_EQ(layer->round().remainingSeconds(), seconds);

    // While paused the pictures take no taps.
    tapDiff(0);
    EXPECT_FALSE(diff(0)->found);

    pressPauseButton(Pause::kContinueTag);
    EXPECT_TRUE(effectPlayed("sound/StarDing.wav"));
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_FALSE(layer->pausedFlag);
    game->step(13);
    // The slide-out has to finish before the pointer is cleared. The children are counted again
    // because a cleared pointer alone would not show that the screen has left the layer.
    EXPECT_EQ(layer->pauseLayer, nullptr);
    pauseScreens = 0;
    for (engine::Node* child : layer->children()) pauseScreens += dynamic_cast<Pause*>(child) != nullptr;
    EXPECT_EQ(pauseScreens, 0u);
    tapDiff(0);
    EXPECT_TRUE(diff(0)->found);
    game->step(45);
    EXPECT_LT(layer->round().remainingSeconds(), seconds);
    // The 13 and 45 frames stepped since the pause make about a second, so a tick has come but no
    // more than two. A clock that caught up on the three paused seconds would fall below this
    // bound.
    EXPECT_GE(layer->round().remainingSeconds(), seconds - 2);
}

TEST_F(ToolsPlay, ThePauseHoldsWhenTheAppComesBackFromTheBackground) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    pause();
    const int seconds = layer->round().remainingSeconds();
    // Returning to the foreground must not resume a game the player had paused, so the director,
    // the clock and the closed pictures are all checked after three more seconds.
    engine::Application::shared()->applicationDidEnterBackground();
    engine::Application::shared()->applicationWillEnterForeground();
    game->step(180);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    // Leaves room for a single tick around the switch, but not for a clock running through the 180
    // frames.
    EXPECT_GE(layer->round().remainingSeconds(), seconds - 1);
    EXPECT_FALSE(layer->isTouchEnabled());
    pressPauseButton(Pause::kContinueTag);
    // A little over one second, so at least one tick falls due once play continues.
    game->step(70);
    EXPECT_LT(layer->round().remainingSeconds(), seconds);
}

TEST_F(ToolsPlay, PausesBeforeGoEndsKeepThePicturesClosedUntilGoHasPlayed) {
    // The false keeps start() from waiting for "go" to end, so the pauses fall while it plays.
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1}, false);
    game->step(5);  // "go" plays for a second
    pause();
    pressPauseButton(Pause::kContinueTag);
    // Continue normally opens the pictures again; here it must leave them closed, because opening
    // them is up to the end of "go".
    EXPECT_FALSE(layer->isTouchEnabled());
    tapDiff(0);
    EXPECT_FALSE(diff(0)->found);

    // The pause button answers again while "go" still plays, as it did before the first pause.
    game->step(13);  // the slide-out
    pause();
    // The countdown is not scheduled until "go" is over, so this confirms that the second pause
    // really fell within it. Otherwise the checks that follow would prove nothing.
    ASSERT_FALSE(layer->isScheduled(FindDiffGameHelper::kTickKey)) << "go has ended already";
    EXPECT_TRUE(layer->pausedFlag);
    EXPECT_NE(layer->pauseLayer, nullptr);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    pressPauseButton(Pause::kContinueTag);
    EXPECT_FALSE(layer->isTouchEnabled());
    // The whole length of "go", so it is surely over however much had played before the pauses.
    game->step(kGoFrames);
    EXPECT_TRUE(layer->isTouchEnabled());
    tapDiff(0);
    EXPECT_TRUE(diff(0)->found);
}

TEST_F(ToolsPlay, RestartStartsTheSameLevelAfreshWithANewGo) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 2, 3});
    clearPair();
    game->step(kNextPairFrames);
    // The level must be past its first pair, or the fresh round's counter of 1 would not show that
    // anything had restarted.
    ASSERT_EQ(layer->round().pictureCounter(), 2);
    pause();
    engine::Audio::shared().clearHistory();
    LogCapture log;
    pressPauseButton(Pause::kRestartTag);
    game->step();
    FindDiffGameHelper* fresh = play();
    ASSERT_NE(fresh, nullptr);
    // The old layer may be gone by now, so its address is compared and nothing is read through it.
    EXPECT_NE(fresh, layer);
    EXPECT_FALSE(game->inTransition());
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(fresh->round().pictureCounter(), 1);
    EXPECT_EQ(fresh->round().levelNumber(), 3);
    EXPECT_TRUE(effectPlayed("sound/Letusgo.wav"));
    // A restart replaces the play scene directly, after a single frame and without a transition,
    // and logs no other screen as opened.
    EXPECT_TRUE(screensOpened(log).empty());
}

TEST_F(ToolsPlay, TheMenuButtonAndTheKeysLeaveOnce) {
    {
        start({GameModeClassic, 1, 1, 1});
        pause();
        LogCapture log;
        pressPauseButton(Pause::kModeMenuTag);
        game->settle();
        EXPECT_FALSE(engine::Director::shared().isPaused());
        EXPECT_EQ(screensOpened(log), std::vector<std::string>{"MenuLayer"});
    }
    for (GameMode mode : {GameModeClassic, GameModeUnless, GameModeVs}) {
        SCOPED_TRACE(mode);
        start({mode, 1, 1, 1});
        LogCapture log;
        // The Menu key is logged and does nothing else; play goes on until Back.
        game->pressMenu();
        EXPECT_TRUE(log.contains("Android- keyMenuClicked!"));
        EXPECT_TRUE(screensOpened(log).empty());
        game->pressBack();
        // The second Back arrives while the first is still leaving, and must not open the level
        // screen twice.
        game->pressBack();
        game->settle();
        EXPECT_TRUE(log.contains("Android- KeyBackClicked!"));
        EXPECT_EQ(screensOpened(log), std::vector<std::string>{"LevelLayer"});
    }
    {
        start({GameModeFree, 1, 1, 1});
        pause();
        ASSERT_TRUE(engine::Director::shared().isPaused());
        LogCapture log;
        game->pressBack();
        // Back has to lift the pause at once, before the change of screen runs, and then leave as
        // it does from unpaused play.
        EXPECT_FALSE(engine::Director::shared().isPaused());
        game->settle();
        EXPECT_EQ(screensOpened(log), std::vector<std::string>{"LevelLayer"});
    }
}

TEST_F(ToolsPlay, CoinAwardsAreStoredAtOnceWhileTheCoinsStillFly) {
    setSkill(4, 2);  // three coins an award
    setSkill(5, 5);  // a 45 in 100 chance
    setStored("coinNumber", 10);
    FindDiffGameHelper* layer = start({GameModeFree, 1, 1, 1});
    // Counted from what the stored number does, not predicted, since the rolls decide which finds
    // pay.
    int awards = 0;
    for (int pair = 0; pair < 3; ++pair) {
        for (std::size_t i = 0; i < diffCount(); ++i) {
            const int before = engine::UserDefault::shared().getInteger("coinNumber");
            tapDiff(i);
            const int gained = engine::UserDefault::shared().getInteger("coinNumber") - before;
            // The stored count moves by the whole award within the tap, never by one or two, so
            // leaving play while coins fly loses none of them.
            EXPECT_TRUE(gained == 0 || gained == 3) << gained;
            if (gained == 3) {
                ++awards;
                EXPECT_GE(childrenTagged(FindDiffGameHelper::kFlyingTag), 1u);  // the coins are still on their way
            }
        }
        game->step(kNextPairFrames);
    }
    // With too few awards the totals below would pass without showing that several add up.
    ASSERT_GE(awards, 2);
    // The store, the round and the label reach the total by different routes: the first at the
    // find, the other two as coins land. By now all three must agree, with no coin left flying.
    EXPECT_EQ(engine::UserDefault::shared().getInteger("coinNumber"), 10 + 3 * awards);
    EXPECT_EQ(layer->round().coins(), 10 + 3 * awards);
    EXPECT_EQ(layer->coinLabel->string(), std::to_string(10 + 3 * awards));
    EXPECT_EQ(childrenTagged(FindDiffGameHelper::kFlyingTag), 0u);
    // Coin awards are not flushed by play; the scene's teardown flushes them and
    // lists what the texture cache still holds.
    EXPECT_NE(game->savedInt("coinNumber"), 10 + 3 * awards);
    LogCapture log;
    game->open("Layer-MenuLayer");
    game->step(2);
    // Opening another screen tears the play scene down, and that is what writes the awards out;
    // the same number was still missing from the saved file just before.
    EXPECT_EQ(game->savedInt("coinNumber"), 10 + 3 * awards);
    EXPECT_TRUE(log.anyContains("TextureCache: "));
}

}  // namespace
