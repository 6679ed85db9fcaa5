// Every screen of the game reached the way a player reaches it: from a fresh
// data folder and the title screen, by taps at window pixels, the Back key and
// waiting only. On every stop the journey checks the screen, the music that
// plays there, that the two audio switches (muted at the start) still hold,
// that the Menu key changes nothing, and leaves a picture of it; every screen
// change it makes through a button checks that it fades. It ends by pressing
// exit, and nothing in the log may look like a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/data/DiffDef.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/Pause.h"
#include "Classes/session/SessionHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "addon/PointForms.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "tests/shop/FindTag.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/ScratchDir.h"

namespace {

enum class Music { Menu, Play, None };

// A window size in pixels, printed as "1136x640" in test names.
struct WindowShape {
    int width;
    int height;
};
std::string shapeName(const WindowShape& shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }
void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shapeName(shape); }

constexpr const char* kMenuMusic = "sound/cover.mp3";
constexpr const char* kPlayMusicPrefix = "sound/gamebg";
constexpr unsigned kGoFrames = 92;               // "go" before the countdown and the taps start
constexpr unsigned kNextPairFrames = 60 + 30 + 2;  // after a pair's last find: the next pair is up
constexpr int kSkillsBackTag = 2000;
constexpr int kShopBackTag = 2000;

// Every place the journey must reach: the screens, the panels and tabs, the
// message boxes and the play scene in each mode.
const std::set<std::string> kEveryPlace = {
    "title", "skills", "skills: upgrade box", "shop: tools", "shop: exchange box", "shop: coins",
    "season chooser", "mode menu", "refused: Mirror", "refused: Unless", "refused: Free",
    "stage chooser", "level grid", "play: Classic", "play: Mirror", "play: Unless", "play: Free", "play: Vs",
    "pause", "ClassicClear", "unlocked: 10 stars", "unlocked: 30 stars", "unlocked: 60 stars",
    "ClassicTimeOut", "UnlessTimeOut", "VsTimeOut",
};

// Log lines that would mean something went wrong on the way.
const std::vector<std::string> kFaultWords = {"cannot", "Assert", "assert", "warning", "error", "fail", "skipped",
                                              "unknown", "no scene", "no screen", "no node", "no description",
                                              "is not", "too small", "not enough memory"};

class WholeGame : public testing::TestWithParam<WindowShape> {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        shots_ = scratchDir(shapeName(GetParam()));
        HarnessOptions options;
        options.windowSize = engine::Size{float(GetParam().width), float(GetParam().height)};
        game_.emplace(options);
        engine::Audio::shared().setBackend(std::make_unique<RecordingAudioBackend>(audioCalls_));
    }
    void TearDown() override {
        game_.reset();
        engine::Audio::shared().setBackend(nullptr);
    }

    // ----- where the player is

    // Lets the fade end, then checks the stop: its screen, its music, the muted
    // switches, the Menu key doing nothing; takes its picture.
    void arrive(const std::string& screenClass, Music music, const std::string& place) {
        game_->settle();
        ASSERT_EQ(game_->screenClass(), screenClass) << "on the way to " << place;
        places_.insert(place);
        expectMusic(music, place);
        const engine::Audio& audio = engine::Audio::shared();
        EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f) << place << ": the music switch is off";
        EXPECT_EQ(audio.effectsVolume(), 0.0f) << place << ": the effects switch is off";
        if (game_->messageBoxes().empty()) {
            game_->pressMenu();
            EXPECT_EQ(game_->screenClass(), screenClass) << place << ": the Menu key changes nothing";
        }
        std::ostringstream name;
        name << std::setw(3) << std::setfill('0') << ++shotNumber_ << "-" << place << ".png";
        std::string file = name.str();
        std::replace(file.begin(), file.end(), ' ', '_');
        std::replace(file.begin(), file.end(), ':', '_');
        game_->screenshot(shots_ / file);
    }
    void expectMusic(Music music, const std::string& place) const {
        const engine::Audio& audio = engine::Audio::shared();
        switch (music) {
            case Music::Menu:
                EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << place;
                EXPECT_EQ(audio.currentMusic(), kMenuMusic) << place;
                break;
            case Music::Play:
                EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << place;
                EXPECT_EQ(audio.currentMusic().rfind(kPlayMusicPrefix, 0), 0u) << place << ": " << audio.currentMusic();
                break;
            case Music::None: EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << place << ": " << audio.currentMusic(); break;
        }
    }
    // How often the menu music has been started from the beginning so far.
    std::size_t menuMusicStarts() const {
        return std::count_if(audioCalls_.begin(), audioCalls_.end(), [](const std::string& call) {
            return call.rfind("music ", 0) == 0 && call.find(kMenuMusic) != std::string::npos;
        });
    }

    // ----- taps

    // Taps a button that changes the screen and checks that the change fades.
    void tapAway(const std::string& tagPath) { tapAway(game_->node(tagPath), tagPath); }
    void tapAway(engine::Vec2 windowPixels, const std::string& what) {
        game_->tap(windowPixels);
        expectFade(what);
    }
    void tapAway(const engine::Node* button, const std::string& what) {
        ASSERT_NE(button, nullptr) << what << " on " << game_->screenClass();
        tapAway(game_->windowPixelsOf(*button), what);
    }
    void expectFade(const std::string& what) const {
        auto* fade = dynamic_cast<engine::TransitionFade*>(game_->runningScene());
        ASSERT_NE(fade, nullptr) << what << ": the screen changes through a fade";
        EXPECT_FLOAT_EQ(fade->duration(), 0.5f) << what;
    }
    void tapAt(const engine::Node* node, const std::string& what) {
        ASSERT_NE(node, nullptr) << what << " on " << game_->screenClass();
        game_->tap(game_->windowPixelsOf(*node));
    }
    void tapDesign(float x, float y) { game_->tap(game_->windowPixelsOf(designPoint(x, y))); }
    engine::Vec2 windowCentre() const {
        const engine::Size design = engine::Director::shared().winSize();
        return game_->windowPixelsOf(engine::Vec2{design.width / 2, design.height / 2});
    }
    // A message box shows `text`; OK closes it.
    void answerBox(const std::string& text, const std::string& place, const std::string& screenClass, Music music) {
        ASSERT_EQ(game_->messageBoxes().size(), 1u) << place;
        EXPECT_EQ(game_->messageBoxes().front().text, text) << place;
        arrive(screenClass, music, place);
        game_->tapMessageBoxOk();
        EXPECT_TRUE(game_->messageBoxes().empty()) << place;
    }

    // ----- the title's panels

    CoverLayer* cover() const { return dynamic_cast<CoverLayer*>(game_->screen()); }
    void openPanel(const char* button) {
        game_->tap(button);
        game_->stepSeconds(0.2f);  // the slide in
    }
    void tapInPanel(engine::Layer* panel, int tag, const std::string& what) {
        ASSERT_NE(panel, nullptr) << what;
        tapAt(findTag(*panel, tag), what);
    }

    // ----- play

    FindDiffGameHelper* play() const { return dynamic_cast<FindDiffGameHelper*>(game_->screen()); }
    DiffDef* difference(std::size_t index) const {
        FindDiffGameHelper* layer = play();
        return layer && layer->round().diffs() && index < layer->round().diffs()->size() ? dynamic_cast<DiffDef*>(layer->round().diffs()->at(index)) : nullptr;
    }
    // Taps the middle of a difference over the right-hand (or the left-hand) picture.
    void tapDifference(std::size_t index, bool onLeft = false) {
        const DiffDef* found = difference(index);
        ASSERT_NE(found, nullptr) << "no difference " << index;
        const engine::Rect& place = onLeft ? found->leftRect : found->rightRect;
        game_->tap(game_->windowPixelsOf(engine::Vec2{place.midX(), place.midY()}));
    }
    // Taps every difference of the pair not found yet.
    void findEveryDifference() {
        ASSERT_TRUE(play() && play()->round().diffs());
        for (std::size_t i = 0; i < play()->round().diffs()->size(); ++i)
            if (!difference(i)->found) tapDifference(i);
    }
    // Waits (at most `seconds`) until the play scene leaves for another screen.
    void waitForTheEnd(int seconds) {
        for (int half = 0; half < 2 * seconds && game_->screenClass() == "FindDiffGameHelper"; ++half) game_->step(30);
    }
    // Finds the three pairs of a Classic or Mirror level from "go" on, and waits for its end.
    void clearTheLevel() {
        game_->step(kGoFrames);
        for (int pair = 1; pair <= 3; ++pair) {
            findEveryDifference();
            if (pair < 3) game_->step(kNextPairFrames);
        }
        waitForTheEnd(5);
    }
    void tapPauseButton() {
        tapDesign(950, 720);
        game_->step(8);  // the slide in
    }
    const engine::Node* pauseButton(int tag) const {
        Pause* pause = play() ? play()->pauseLayer : nullptr;
        if (!pause) return nullptr;
        for (engine::Node* child : pause->children())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (engine::Node* button = menu->getChildByTag(tag)) return button;
        return nullptr;
    }
    const engine::Node* levelButton(int level) const {
        auto* grid = dynamic_cast<LevelLayer*>(game_->screen());
        if (!grid) return nullptr;
        for (LevelPage* page : grid->pages())
            for (Level* button : page->levels())
                if (button->tag() == level) return button;
        return nullptr;
    }

    // ----- the legs of the journey

    // Classic from the mode menu: stage 1 of the chosen season, its grid, `level` into play.
    void classicLevelFromTheModeMenu(int level) {
        tapAway("5-2");
        arrive("ChooseGuanka", Music::Menu, "stage chooser");
        tapAway(windowCentre(), "stage 1");
        arrive("LevelLayer", Music::Menu, "level grid");
        tapAway(levelButton(level), "level " + std::to_string(level));
        arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    }
    // On the level-cleared screen: lets the stars land and answers the unlock message it may show then.
    void answerAnUnlockMessage() {
        game_->stepSeconds(1.5f);
        static const std::vector<std::pair<std::string, std::string>> kUnlocks = {
            {"恭喜您获得10颗星！挑战模式已经开启了有木有！", "unlocked: 10 stars"},
            {"恭喜您获得30颗星！镜面模式已经开启了有木有！", "unlocked: 30 stars"},
            {"恭喜您获得60颗星！休闲模式已经开启了有木有！", "unlocked: 60 stars"},
        };
        if (game_->messageBoxes().empty()) return;
        const std::string text = game_->messageBoxes().front().text;
        for (const auto& [message, place] : kUnlocks)
            if (text == message) return answerBox(message, place, "ClassicClear", Music::None);
        ADD_FAILURE() << "an unexpected message on the level-cleared screen: " << text;
        game_->tapMessageBoxOk();
    }

    LogCapture log_;
    std::vector<std::string> audioCalls_;
    std::optional<GameHarness> game_;
    std::filesystem::path shots_;
    std::set<std::string> places_;
    int shotNumber_ = 0;
};

TEST_P(WholeGame, EveryScreenIsReachedByTapsFromTheTitleAndLeftAgain) {
    GameHarness& game = *game_;
    SessionHelper& session = *SessionHelper::sharedInstance();
    engine::Audio& audio = engine::Audio::shared();

    // The title: both switches off first; they must hold on every screen from here on.
    ASSERT_EQ(game.screenClass(), "CoverLayer");
    expectMusic(Music::Menu, "the first title");
    game.tap("4-9997");
    game.tap("4-9996");
    EXPECT_EQ(game.savedValue("BackgroundMusicMute"), "1");
    EXPECT_EQ(game.savedValue("SoundEffectsMute"), "1");
    arrive("CoverLayer", Music::Menu, "title");
    const std::size_t menuStarts = menuMusicStarts();

    // The two panels open over the title and close with their back buttons.
    openPanel("4-3");
    arrive("CoverLayer", Music::Menu, "skills");
    tapInPanel(cover()->skillLayer(), kSkillsBackTag, "skills: back");
    EXPECT_EQ(cover()->skillLayer(), nullptr);
    openPanel("4-4");
    arrive("CoverLayer", Music::Menu, "shop: tools");
    tapInPanel(cover()->shopLayer(), ShopLayer::kCoinsTabTag, "shop: the coins tab");
    arrive("CoverLayer", Music::Menu, "shop: coins");
    tapInPanel(cover()->shopLayer(), kShopBackTag, "shop: back");
    EXPECT_EQ(cover()->shopLayer(), nullptr);

    // Start, Back, start again: the season chooser; spring leads to the mode menu.
    tapAway("4-1");
    arrive("ChooseSeason", Music::Menu, "season chooser");
    game.pressBack();
    expectFade("Back on the season chooser");
    arrive("CoverLayer", Music::Menu, "title");
    tapAway("4-1");
    arrive("ChooseSeason", Music::Menu, "season chooser");
    tapAway(windowCentre(), "the spring card");
    arrive("MenuLayer", Music::Menu, "mode menu");
    EXPECT_EQ(session.seasonId, 1);
    game.pressBack();
    expectFade("Back on the mode menu");
    arrive("ChooseSeason", Music::Menu, "season chooser");
    tapAway(windowCentre(), "the spring card");
    arrive("MenuLayer", Music::Menu, "mode menu");
    EXPECT_EQ(menuMusicStarts(), menuStarts) << "the menu music plays on from the title";

    // A fresh season refuses Mirror, Unless and Free.
    game.tap("5-3");
    answerBox("获得30颗星,镜面模式才能开启！", "refused: Mirror", "MenuLayer", Music::Menu);
    game.tap("5-4");
    answerBox("获得10颗星,挑战模式才能开启！", "refused: Unless", "MenuLayer", Music::Menu);
    game.tap("5-6");
    answerBox("获得60颗星!休闲模式才能开启！", "refused: Free", "MenuLayer", Music::Menu);

    // Vs at once: five pairs left to run out, then the Vs result and back to the mode menu.
    tapAway("5-5");
    arrive("FindDiffGameHelper", Music::Play, "play: Vs");
    game.step(kGoFrames);
    waitForTheEnd(5 * (60 + 2) + 10);  // each pair runs out and shows what was missed
    arrive("VsTimeOut", Music::None, "VsTimeOut");
    game.pressBack();
    EXPECT_EQ(game.screenClass(), "VsTimeOut") << "the result screens take no keys";
    tapAway("5-2");
    arrive("MenuLayer", Music::Menu, "mode menu");
    EXPECT_EQ(menuMusicStarts(), menuStarts + 1) << "the menu music starts afresh after a result";

    // Classic: the stage chooser and back, then level 1 of stage 1 into play.
    tapAway("5-2");
    arrive("ChooseGuanka", Music::Menu, "stage chooser");
    game.pressBack();
    expectFade("Back on the stage chooser");
    arrive("MenuLayer", Music::Menu, "mode menu");
    classicLevelFromTheModeMenu(1);
    EXPECT_EQ(menuMusicStarts(), menuStarts + 1) << "the menu music played on into the grid";

    // The pause screen: continue, then restart (which does not fade), then the level is cleared.
    game.step(kGoFrames);
    tapPauseButton();
    arrive("FindDiffGameHelper", Music::Play, "pause");
    ASSERT_NE(play()->pauseLayer, nullptr);
    tapAt(pauseButton(Pause::kContinueTag), "continue");
    game.step(20);
    EXPECT_EQ(play()->pauseLayer, nullptr);
    tapPauseButton();
    tapAt(pauseButton(Pause::kRestartTag), "restart");
    EXPECT_FALSE(game.inTransition()) << "the restart replaces the scene at once";
    arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    clearTheLevel();
    arrive("ClassicClear", Music::None, "ClassicClear");
    game.pressBack();
    EXPECT_EQ(game.screenClass(), "ClassicClear") << "the result screens take no keys";

    // The menu button, and the grid again with level 2 open; level 2 is played again with retry.
    tapAway("4-2");
    arrive("MenuLayer", Music::Menu, "mode menu");
    classicLevelFromTheModeMenu(2);
    clearTheLevel();
    arrive("ClassicClear", Music::None, "ClassicClear");
    tapAway("4-1");
    arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    EXPECT_EQ(session.levelId, 2);
    clearTheLevel();

    // Level after level with the next button, up to 60 stars: the three unlock messages on the way.
    for (int level = 3; level <= 20; ++level) {
        arrive("ClassicClear", Music::None, "ClassicClear");
        answerAnUnlockMessage();
        tapAway("4-3");
        arrive("FindDiffGameHelper", Music::Play, "play: Classic");
        EXPECT_EQ(session.levelId, level);
        clearTheLevel();
    }
    arrive("ClassicClear", Music::None, "ClassicClear");
    answerAnUnlockMessage();
    EXPECT_EQ(GameHelper::getTotalStar(1), 60);

    // Level 21 runs out of time; retry, then Back from play and from the pause screen to the grid.
    tapAway("4-3");
    arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    game.step(kGoFrames);
    waitForTheEnd(180 + 10);
    arrive("ClassicTimeOut", Music::None, "ClassicTimeOut");
    game.pressBack();
    EXPECT_EQ(game.screenClass(), "ClassicTimeOut") << "the result screens take no keys";
    tapAway("4-1");
    arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    game.step(kGoFrames);
    game.pressBack();
    expectFade("Back in play");
    arrive("LevelLayer", Music::Menu, "level grid");
    tapAway(levelButton(21), "level 21");
    arrive("FindDiffGameHelper", Music::Play, "play: Classic");
    tapPauseButton();
    game.pressBack();
    expectFade("Back on the pause screen");
    arrive("LevelLayer", Music::Menu, "level grid");

    // Back through the grid and the stage chooser; Mirror is open now.
    game.pressBack();
    expectFade("Back on the level grid");
    arrive("ChooseGuanka", Music::Menu, "stage chooser");
    tapAway("3-1");
    arrive("MenuLayer", Music::Menu, "mode menu");
    tapAway("5-3");
    arrive("ChooseGuanka", Music::Menu, "stage chooser");
    tapAway(windowCentre(), "stage 1");
    arrive("LevelLayer", Music::Menu, "level grid");
    tapAway(levelButton(1), "Mirror level 1");
    arrive("FindDiffGameHelper", Music::Play, "play: Mirror");
    EXPECT_TRUE(play()->round().settings().mirrored);
    game.step(kGoFrames);
    tapDifference(0, true);
    EXPECT_TRUE(difference(0)->found) << "found on the mirrored picture";
    tapPauseButton();
    tapAway(pauseButton(Pause::kModeMenuTag), "the pause screen's mode menu");
    arrive("MenuLayer", Music::Menu, "mode menu");

    // Unless: one find, the minute runs out; the result, retry, and the mode menu.
    tapAway("5-4");
    arrive("FindDiffGameHelper", Music::Play, "play: Unless");
    game.step(kGoFrames);
    findEveryDifference();
    game.step(kNextPairFrames);
    waitForTheEnd(60 + 10);
    arrive("UnlessTimeOut", Music::None, "UnlessTimeOut");
    game.pressBack();
    EXPECT_EQ(game.screenClass(), "UnlessTimeOut") << "the result screens take no keys";
    tapAway("4-1");
    arrive("FindDiffGameHelper", Music::Play, "play: Unless");
    game.step(kGoFrames);
    waitForTheEnd(60 + 10);
    arrive("UnlessTimeOut", Music::None, "UnlessTimeOut");
    tapAway("4-2");
    arrive("MenuLayer", Music::Menu, "mode menu");

    // Free: a pair found, then Back to a level grid and on back to the mode menu.
    tapAway("5-6");
    arrive("FindDiffGameHelper", Music::Play, "play: Free");
    game.step(kGoFrames);
    findEveryDifference();
    game.step(kNextPairFrames);
    game.pressBack();
    expectFade("Back in Free");
    arrive("LevelLayer", Music::Menu, "level grid");
    tapAway("5-1");
    arrive("ChooseGuanka", Music::Menu, "stage chooser");
    game.pressBack();
    arrive("MenuLayer", Music::Menu, "mode menu");

    // Back to the title, a trip to the background, the panels with coins to spend.
    tapAway("5-1");
    arrive("ChooseSeason", Music::Menu, "season chooser");
    tapAway("3-1");
    arrive("CoverLayer", Music::Menu, "title");
    engine::Application::shared()->applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "the music pauses in the background";
    engine::Application::shared()->applicationWillEnterForeground();
    arrive("CoverLayer", Music::Menu, "title");

    openPanel("4-3");
    const int coinsForSkills = GameHelper::getCoin();
    tapInPanel(cover()->skillLayer(), 1, "skills: upgrade the time limit");
    answerBox(coinsForSkills >= 60 ? "亲，升级成功了哦" : "亲，金币不够了哦", "skills: upgrade box", "CoverLayer", Music::Menu);
    tapInPanel(cover()->skillLayer(), kSkillsBackTag, "skills: back");
    openPanel("4-4");
    const int coinsForShop = GameHelper::getCoin();
    tapInPanel(cover()->shopLayer(), 1001, "shop: five extra-time tools");
    answerBox(coinsForShop >= 50 ? "恭喜您成功兑换了5个加时器！" : "亲，您的金币不够了哦！", "shop: exchange box", "CoverLayer",
              Music::Menu);
    tapInPanel(cover()->shopLayer(), ShopLayer::kCoinsTabTag, "shop: the coins tab");
    tapInPanel(cover()->shopLayer(), ShopLayer::kToolsTabTag, "shop: the tools tab");
    tapInPanel(cover()->shopLayer(), kShopBackTag, "shop: back");
    EXPECT_EQ(cover()->shopLayer(), nullptr);

    // Both switches on again, and the exit button ends the game.
    game.tap("4-9997");
    game.tap("4-9996");
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    expectMusic(Music::Menu, "the last title");
    game.tap("4-2");
    EXPECT_TRUE(game.gameEnded());

    for (const std::string& place : kEveryPlace) EXPECT_TRUE(places_.count(place)) << "never reached: " << place;
    for (const std::string& line : log_.lines())
        for (const std::string& word : kFaultWords) EXPECT_EQ(line.find(word), std::string::npos) << "in the log: " << line;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, WholeGame,
                         testing::Values(WindowShape{1136, 640}, WindowShape{1024, 768}, WindowShape{2520, 1080}),
                         [](const testing::TestParamInfo<WindowShape>& info) { return shapeName(info.param); });

}  // namespace
