// A season file with broken entries: a pair whose pictures cannot be loaded is
// skipped for the next variant, and a pair with fewer readable differences
// than the mode shows shows those it has; both are logged, nothing crashes,
// and every difference laid out can be found.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/play/PlayTestSupport.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built assets, linked one by one, with season 1's file edited by `edit`.
fs::path assetsWithSeasonOne(const std::function<void(std::string&)>& edit) {
    const fs::path folder = scratchDir("assets");
    for (const fs::directory_entry& entry : fs::directory_iterator(FINDIFF_ASSETS_DIR))
        if (entry.path().filename() != "resources1.plist")
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    std::string season = readText(fs::path(FINDIFF_ASSETS_DIR) / "resources1.plist");
    edit(season);
    writeFile(folder / "resources1.plist", season);
    return folder;
}

// Replaces the value of "different<n>" inside the entry `key`.
void breakDifference(std::string& season, const std::string& key, int n, const std::string& value) {
    const std::size_t entry = season.find("<key>" + key + "</key>");
    const std::size_t diff = season.find("<key>different" + std::to_string(n) + "</key>", entry);
    const std::size_t open = season.find("<string>", diff) + 8;
    season.replace(open, season.find("</string>", open) - open, value);
}

class BrokenData : public PlayScenario {
protected:
    HarnessOptions options() const override {
        HarnessOptions broken;
        broken.assetsFolder = assetsWithSeasonOne([](std::string& season) {
            const std::string picture = "<string>1_1.png</string>";
            season.replace(season.find(picture), picture.size(), "<string>missing.png</string>");
            const char* unreadable[] = {"", "12,abc", "1,2,3", "0,0,0,40", "-20,0,30,30", "390,470,40,40"};
            for (int n = 3; n <= 8; ++n) breakDifference(season, "leftImage1_2", n, unreadable[n - 3]);
        });
        return broken;
    }
};

TEST_F(BrokenData, UnloadablePairsAreSkippedAndShortPairsShowWhatTheyHave) {
    SessionHelper::sharedInstance()->pictureIndex = 3;  // the next level's first pair is variant 1
    LogCapture log;
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log.anyContains("the pair leftImage1_1 of season 1 cannot be shown"));
    EXPECT_EQ(layer->round().variant(), 2);
    ASSERT_EQ(diffCount(), 2u);
    EXPECT_TRUE(log.anyContains("has 2 readable differences; the pair shows 2"));
    EXPECT_EQ(layer->getChildByTag(FindDiffGameHelper::kLightTagBase + 2), nullptr);
    EXPECT_EQ(layer->getChildByTag(FindDiffGameHelper::kPatchTagBase + 2), nullptr);
    tapDiff(0);
    tapDiff(1, true);
    EXPECT_TRUE(diff(0)->found && diff(1)->found);
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
    EXPECT_EQ(layer->round().variant(), 3);
    EXPECT_EQ(diffCount(), 5u);
}

// Season 1 whose level 1 has no pair that can be shown: its base picture is missing.
class UnplayableLevel : public PlayScenario {
protected:
    HarnessOptions options() const override {
        HarnessOptions broken;
        broken.assetsFolder = assetsWithSeasonOne([](std::string& season) {
            const std::string base = "<string>1.png</string>";
            for (std::size_t at = season.find(base); at != std::string::npos; at = season.find(base, at))
                season.replace(at, base.size(), "<string>missing.png</string>");
        });
        return broken;
    }
};

TEST_F(UnplayableLevel, ALevelWithNoPairToShowSaysSoUsesNoToolsAndLeadsBackToTheLevelGrid) {
    engine::UserDefault::shared().setInteger("magnNum", 3);
    engine::UserDefault::shared().setInteger("timeNum", 3);
    SessionHelper* session = SessionHelper::sharedInstance();
    session->levelResult = -7;
    LogCapture log;
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log.anyContains("no pair of season 1 can be shown"));
    EXPECT_EQ(diffCount(), 0u);
    EXPECT_EQ(layer->leftPicture, nullptr);
    ASSERT_TRUE(layer->unplayable.shown());
    ASSERT_NE(layer->unplayable.backButton, nullptr);

    const int seconds = layer->round().remainingSeconds();
    tapDesign({float(layer->winWidth) / 4, float(layer->winHeight) / 2});
    game->tap(game->windowPixelsOf(engine::Vec2{0, 0}));
    EXPECT_EQ(childrenTagged(FindDiffGameHelper::kCrossTag), 0u);
    layer->menuActionHelpFind(nullptr);
    layer->menuActionAddTime(nullptr);
    EXPECT_EQ(engine::UserDefault::shared().getInteger("magnNum"), 3);
    EXPECT_EQ(engine::UserDefault::shared().getInteger("timeNum"), 3);

    // No countdown runs out on a level that could not be played: the notice waits for its button.
    game->step(300);
    EXPECT_EQ(layer->round().remainingSeconds(), seconds);
    EXPECT_TRUE(screensOpened(log).empty());
    game->tap(game->windowPixelsOf(*layer->unplayable.backButton));
    game->settle();
    EXPECT_EQ(screensOpened(log), std::vector<std::string>{"LevelLayer"});
    EXPECT_EQ(session->levelResult, -7);
}

// In the test language the notice's lines wrap and its panel grows: its
// button stays on the panel's foot, inside the window.
TEST_F(UnplayableLevel, TheNoticeAtTwoWindowShapesAndInTheTestLanguage) {
    const fs::path folder = fs::path(FINDIFF_SCREENSHOT_DIR) / "notes";
    fs::create_directories(folder);
    struct Shot {
        engine::Size window;
        std::string language;
    };
    std::vector<Shot> shots = {{{1136, 640}, ""}, {{1024, 768}, ""}};
    if (!GameHarness::pseudoLanguageOverlay().empty()) shots.push_back({{1024, 768}, "qps"});
    for (const Shot& shot : shots) {
        HarnessOptions shaped = options();
        shaped.windowSize = shot.window;
        shaped.language = shot.language;
        if (!shot.language.empty()) shaped.assetsOverlay = GameHarness::pseudoLanguageOverlay();
        game.reset();
        game = std::make_unique<GameHarness>(shaped);
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->unplayable.backButton, nullptr);
        std::string name = std::to_string(int(shot.window.width)) + "x" + std::to_string(int(shot.window.height));
        if (!shot.language.empty()) name += "_" + shot.language;
        EXPECT_TRUE(game->screenshot(folder / ("unplayable-" + name + ".png")));
        const engine::Rect panel = layer->unplayable.panel->children().front()->boundingBox();
        const engine::Rect button = layer->unplayable.backButton->boundingBox();
        EXPECT_TRUE(panel.contains({button.midX(), button.minY()})) << name;
        EXPECT_GT(button.minY(), 0) << name;
        EXPECT_GT(panel.minY(), 0) << name;
    }
}

// Season 1 with no base picture at all: no mode can show a pair of it.
class UnplayableSeason : public PlayScenario {
protected:
    HarnessOptions options() const override {
        HarnessOptions broken;
        broken.assetsFolder = assetsWithSeasonOne([](std::string& season) {
            season = std::regex_replace(season, std::regex("<string>[0-9]+\\.png</string>"), "<string>missing.png</string>");
        });
        return broken;
    }
};

// The modes that go straight to play lead back to the mode menu, where they were chosen.
TEST_F(UnplayableSeason, AnUnplayableRandomModeLeadsBackToTheModeMenu) {
    LogCapture log;
    FindDiffGameHelper* layer = start({GameModeUnless, 1, 1, 1});
    ASSERT_TRUE(layer->unplayable.shown());
    game->tap(game->windowPixelsOf(*layer->unplayable.backButton));
    game->settle();
    EXPECT_EQ(screensOpened(log), std::vector<std::string>{"MenuLayer"});
}

}  // namespace
