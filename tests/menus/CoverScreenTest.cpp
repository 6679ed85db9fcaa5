// The title screen on the real game: where its buttons lead, its two audio
// switches, its keys and its panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/menus/CoverLayer.h"
#include "addon/GameLanguage.h"
#include "engine/storage/AssetPackages.h"
#include "engine/storage/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/LogCapture.h"

namespace {

// Exercises the title screen by tapping its buttons by tag path and pressing the device keys, then
// checks the screen, the saved values and the audio state that follow. The audio, language and
// package objects are shared and outlive a single game, so tests reset what they changed in them.
// A restart is played by ending one harness and starting another on the same data folder.
// Downloads are imitated by a fetcher that keeps the callback until the test calls it.
TEST(CoverScreen, BuildsWithItsSoundsAndMusicAndStartLeadsToTheSeasons) {
    engine::Audio& audio = engine::Audio::shared();
    GameHarness game;  // launched on the configured first scene
    ASSERT_EQ(game.screenClass(), "CoverLayer");
    const std::vector<std::string> effects = {
        "sound/button.wav", "sound/JigSawCorrectSound.wav", "sound/ClickError.wav", "sound/Letusgo.wav",
        "sound/321.wav",    "sound/PassGreat.wav",          "sound/PassStage.wav",  "sound/PassLevelSound.wav"};
    // Guards the step back by eight from the end. Just the tail is compared, because the shared
    // audio object may already list sounds preloaded earlier.
    ASSERT_GE(audio.preloaded().size(), effects.size());
    EXPECT_EQ(std::vector<std::string>(audio.preloaded().end() - 8, audio.preloaded().end()), effects);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "sound/cover.mp3");

    game.tap("4-1");
    game.settle();
    EXPECT_EQ(game.screenClass(), "ChooseSeason");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Back on the title: the effects are preloaded again, the music plays on untouched.
    std::vector<std::string> calls;
    // Set right before Back, so `calls` holds only what the return to the title causes. The
    // recorder writes into this local vector and is taken out again before the vector goes away.
    audio.setBackend(std::make_unique<RecordingAudioBackend>(calls));
    game.pressBack();
    game.settle();
    audio.setBackend(nullptr);
    EXPECT_EQ(game.screenClass(), "CoverLayer");
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("preload ", 0) == 0; }), 8);
    // No start is recorded although the music is playing: the title leaves a running track alone
    // instead of beginning it again.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.rfind("music ", 0) == 0; }), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST(CoverScreen, TheSwitchesSaveFlipApplyAtOnceAndSurviveARestart) {
    engine::Audio& audio = engine::Audio::shared();
    std::filesystem::path data;
    {
        GameHarness game;
        data = game.dataFolder();
        game.tap("4-9997");
        EXPECT_EQ(game.savedValue("BackgroundMusicMute"), "1");  // flushed at once
        EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
        // The two switches are independent: muting the music leaves the effects at full volume.
        EXPECT_EQ(audio.effectsVolume(), 1.0f);
        game.tap("4-9996");
        EXPECT_EQ(game.savedValue("SoundEffectsMute"), "1");
        EXPECT_EQ(audio.effectsVolume(), 0.0f);
        game.tap("4-9996");
        EXPECT_EQ(game.savedValue("SoundEffectsMute"), "0");
        EXPECT_EQ(audio.effectsVolume(), 1.0f);
    }
    // The shared audio still has volume 0 from the first run. Raised to 1 here, it can be 0 below
    // only if the new game applied the saved switch.
    audio.setBackgroundMusicVolume(1);
    HarnessOptions restart;
    restart.dataFolder = data;
    GameHarness game(restart);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
    auto* music = game.node<engine::MenuItemToggle>("4-9997");
    auto* effects = game.node<engine::MenuItemToggle>("4-9996");
    ASSERT_TRUE(music && effects);
    // Index 1 is the muted face of a switch and 0 the sounding one; the effects were muted and
    // then turned on again, so theirs is back at 0.
    EXPECT_EQ(music->selectedIndex(), 1u);
    EXPECT_EQ(effects->selectedIndex(), 0u);
    game.tap("4-9997");
    EXPECT_EQ(game.savedValue("BackgroundMusicMute"), "0");
    EXPECT_EQ(music->selectedIndex(), 0u);
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
}

TEST(CoverScreen, ExitAndTheBackKeyEndTheGameTheMenuKeyOnlyLogs) {
    {
        GameHarness game;
        game.tap("4-2");
        EXPECT_TRUE(game.gameEnded());
        EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
    }
    LogCapture log;
    GameHarness game;
    game.pressMenu();
    EXPECT_TRUE(log.contains("Android- keyMenuClicked!"));
    EXPECT_FALSE(game.gameEnded());
    game.pressBack();
    EXPECT_TRUE(log.contains("Android- KeyBackClicked!"));
    EXPECT_TRUE(game.gameEnded());
}

// The title screen with its panel slots open to the test.
class PanelCover : public CoverLayer {
public:
    void openShop(engine::Layer* panel) { openPanel(panel, shopLayer_); }
    void openSkills(engine::Layer* panel) { openPanel(panel, skillLayer_); }
};

TEST(CoverScreen, APanelSlidesUpWhileTheButtonsWaitAndClosesOnlyWithItsOwnCode) {
    GameHarness game;
    auto* cover = CKLayer::createLayer<PanelCover>();
    ASSERT_TRUE(cover && cover->initWithName("CoverLayer"));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(cover, 0, 1);
    game.show(scene);
    // Path "4" is the menu that holds the title's buttons; disabling it blocks them all together
    // while a panel is open.
    auto* buttons = game.node<engine::Menu>("4");
    ASSERT_NE(buttons, nullptr);

    for (bool shop : {true, false}) {
        // This reference keeps the panel alive after the cover lets go of it, so its parent can
        // still be read once it is closed.
        engine::RefPtr<engine::Layer> panel(engine::Layer::create());
        shop ? cover->openShop(panel.get()) : cover->openSkills(panel.get());
        EXPECT_FALSE(buttons->isEnabled());
        EXPECT_EQ(panel->parent(), cover);
        // The slide starts one full screen height below the resting place at y 0, so the panel is
        // out of sight at first.
        EXPECT_EQ(panel->position().y, -engine::Director::shared().winSize().height);
        game.stepSeconds(0.2f);
        EXPECT_EQ(panel->position().y, 0);

        const int own = shop ? CoverLayer::kShopClosedCode : CoverLayer::kSkillsClosedCode;
        const int other = shop ? CoverLayer::kSkillsClosedCode : CoverLayer::kShopClosedCode;
        // Codes 1 and 3 and the other panel's closing code all reach the handler while the panel
        // is open, and none may close it.
        for (int code : {1, 3, other}) shop ? cover->shopAction(code) : cover->skillAction(code);
        EXPECT_EQ(panel->parent(), cover) << "closed by another code";
        // Paused by hand so that the check below proves that closing a panel resumes the director.
        engine::Director::shared().pause();
        shop ? cover->shopAction(own) : cover->skillAction(own);
        EXPECT_EQ(shop ? cover->shopLayer() : cover->skillLayer(), nullptr);
        EXPECT_EQ(panel->parent(), nullptr);
        EXPECT_TRUE(buttons->isEnabled());
        EXPECT_FALSE(engine::Director::shared().isPaused());
    }
}

// The language switch: the choice is flushed at once, the title screen opens
// again with the other language's pictures, the choice outlives a restart,
// and a run's own choice wins without being stored.
TEST(CoverScreen, TheLanguageSwitchStoresTheChoiceAndReopensTheTitleInIt) {
    engine::FileUtils& files = engine::FileUtils::shared();
    // Looks the path up anew on each call, because the same file name leads to a different folder
    // once the language changes.
    auto startPicture = [&files] { return files.fullPath("btnStart.png"); };
    std::filesystem::path data;
    {
        GameHarness game;
        data = game.dataFolder();
        ASSERT_EQ(GameLanguage::sharedInstance()->code(), "zh");
        EXPECT_EQ(startPicture().find("lang/en/"), std::string::npos);
        // Kept for its address alone: a different address later shows that the title was built
        // again, even though its class name is the same.
        const engine::Node* before = game.screen();
        game.tap("4-5");
        EXPECT_EQ(game.savedValue("language"), "en");  // flushed at once
        game.settle();
        EXPECT_EQ(game.screenClass(), "CoverLayer");
        EXPECT_NE(game.screen(), before);
        EXPECT_EQ(GameLanguage::sharedInstance()->code(), "en");
        EXPECT_NE(startPicture().find("lang/en/btnStart.png"), std::string::npos) << startPicture();
        EXPECT_EQ(gameText("shop.messageTitle"), "Shop");
    }
    {
        HarnessOptions options;
        options.dataFolder = data;
        GameHarness game(options);
        EXPECT_EQ(GameLanguage::sharedInstance()->code(), "en");
        game.tap("4-5");
        game.settle();
        EXPECT_EQ(game.savedValue("language"), "zh");
        EXPECT_EQ(GameLanguage::sharedInstance()->code(), "zh");
        EXPECT_EQ(startPicture().find("lang/en/"), std::string::npos);
    }
    {
        HarnessOptions options;
        options.dataFolder = data;
        // The folder has "zh" saved by the run before, so English here can come only from this
        // option, and the saved value must stay "zh".
        options.language = "en";
        GameHarness game(options);
        EXPECT_EQ(GameLanguage::sharedInstance()->code(), "en");
        EXPECT_EQ(game.savedValue("language"), "zh");
    }
    // The last run left the shared language object in English; later tests in this process expect
    // Chinese.
    GameLanguage::sharedInstance()->use("zh");
}

// Where pictures are downloaded, the switch waits for the new language's own
// pictures: nothing is stored or changed before they are there (a player who
// leaves the download keeps the old language); afterwards the other screens
// ask for that language's copies beside the shared ones. Chinese needs none.
TEST(CoverScreen, TheLanguageSwitchChangesNothingUntilTheLanguagesPicturesAreAtHand) {
    GameHarness game;
    std::vector<std::vector<std::string>> asked;
    engine::AssetPackages::Ready ready;
    // Restores the fetcher and the language even when an ASSERT leaves the test early. Declared
    // after the game, `asked` and `ready`, it is destroyed before them, so the fetcher is gone
    // while the variables it refers to still exist.
    struct AtHandAgain {
        ~AtHandAgain() {
            engine::AssetPackages::shared().setFetcher(nullptr);
            GameLanguage::sharedInstance()->use("zh");
        }
    } atHandAgain;
    // Answers no request by itself: each one is noted in order, and its callback waits in `ready`
    // until the test calls it.
    engine::AssetPackages::shared().setFetcher([&](const std::vector<std::string>& packages, engine::AssetPackages::Ready done) {
        asked.push_back(packages);
        ready = std::move(done);
    });
    const engine::Node* before = game.screen();
    game.tap("4-5");
    game.settle();
    ASSERT_EQ(asked, (std::vector<std::vector<std::string>>{{"title_en", "interface_en"}}));
    EXPECT_EQ(game.screen(), before);
    EXPECT_EQ(GameLanguage::sharedInstance()->code(), "zh");
    // An empty result means that no language has been written to the data folder at all, not even
    // the current one.
    EXPECT_FALSE(game.savedValue("language"));

    ASSERT_TRUE(ready);
    // Empties `ready` before the call, because the callback reopens the title, which sends a new
    // request and fills `ready` again while the first callback is still running.
    std::exchange(ready, nullptr)();
    EXPECT_EQ(game.savedValue("language"), "en");
    EXPECT_EQ(GameLanguage::sharedInstance()->code(), "en");
    ASSERT_EQ(asked.back(), (std::vector<std::string>{"interface", "interface_en"}));  // the title reopens after the screens'
    // Completes that second request; until then the reopened title is still waiting for its
    // pictures.
    std::exchange(ready, nullptr)();
    game.settle();
    EXPECT_NE(game.screen(), before);

    // Forgets the two earlier requests, so the comparison below also proves that switching back
    // sends exactly one.
    asked.clear();
    game.tap("4-5");
    game.settle();
    ASSERT_EQ(asked, (std::vector<std::vector<std::string>>{{"interface"}}));  // back to Chinese: nothing of its own
    std::exchange(ready, nullptr)();
    game.settle();
    EXPECT_EQ(GameLanguage::sharedInstance()->code(), "zh");
}

}  // namespace
