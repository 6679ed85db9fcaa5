// The mode menu on the real game: the season's stars, which modes they open,
// the refusals, the music and where each mode leads.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/common/ScreenLayout.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "addon/GameConfiguration.h"
#include "addon/NodeServices.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LayoutCheck.h"

namespace {

constexpr int kSeason = 2;

// `stars` for season 2, split over Classic stage 1 and Mirror stage 3, beside
// stars that never count: another season's and those of Unless, Free and Vs.
void earnSeasonStars(int stars) {
    GameHelper::setGuanKaTotalStar(stars / 2, GameModeClassic, kSeason, 1);
    GameHelper::setGuanKaTotalStar(stars - stars / 2, GameModeMirror, kSeason, 3);
    GameHelper::setGuanKaTotalStar(90, GameModeClassic, 3, 1);
    for (int mode : {GameModeFree, GameModeUnless, GameModeVs}) GameHelper::setGuanKaTotalStar(90, mode, kSeason, 2);
}

struct Button {
    const char* path;
    GameMode mode;
    const char* refusal;  // empty: the mode is always open
};

const Button kButtons[] = {
    {"5-2", GameModeClassic, ""},
    {"5-3", GameModeMirror, "获得30颗星,镜面模式才能开启！"},
    {"5-4", GameModeUnless, "获得10颗星,挑战模式才能开启！"},
    {"5-5", GameModeVs, ""},
    {"5-6", GameModeFree, "获得60颗星!休闲模式才能开启！"},
};

TEST(ModeMenu, SeasonStarsOpenExactlyTheirModesAndTheOthersSayWhy) {
    // The modes each total opens, by the initials Classic, Mirror, Unless, Vs, Free.
    const std::pair<int, std::string> cases[] = {{9, "CV"},    {10, "CUV"},   {29, "CUV"},
                                                 {30, "CMUV"}, {59, "CMUV"}, {60, "CMUVF"}};
    const std::string initials = "CMUVF";
    for (const auto& [stars, open] : cases) {
        GameHarness game;
        earnSeasonStars(stars);
        SessionHelper* session = SessionHelper::sharedInstance();
        session->seasonId = kSeason;
        for (std::size_t i = 0; i < std::size(kButtons); ++i) {
            const Button& button = kButtons[i];
            const bool opens = open.find(initials[i]) != std::string::npos;
            SCOPED_TRACE(std::to_string(stars) + " stars, button " + button.path);
            game.open("MenuLayer");
            auto* label = game.node<engine::LabelAtlas>("4");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->string(), std::to_string(stars));
            // A locked mode's button wears the padlock and the stars that open it, an open one neither.
            auto* item = game.node<engine::MenuItemSprite>(button.path);
            auto* picture = item ? dynamic_cast<engine::Sprite*>(item->normalImage()) : nullptr;
            ASSERT_TRUE(picture && picture->texture());
            EXPECT_EQ(picture->texture()->path().find("Locked") != std::string::npos, !opens) << picture->texture()->path();
            session->mode = 0;
            game.tap(button.path);
            if (opens) {
                EXPECT_TRUE(game.messageBoxes().empty());
                EXPECT_EQ(session->mode, button.mode);
            } else {
                ASSERT_EQ(game.messageBoxes().size(), 1u);
                EXPECT_EQ(game.messageBoxes().front().text, button.refusal);
                EXPECT_EQ(game.messageBoxes().front().title, "确认");
                EXPECT_EQ(session->mode, 0);
                game.tapMessageBoxOk();
                EXPECT_EQ(game.screenClass(), "MenuLayer");
            }
        }
    }
}

// Stage totals no stage can hold (a hand-edited save) count for nothing: the
// menu shows and opens by the others alone, and a sum past int never wraps.
TEST(ModeMenu, StageTotalsNoStageCanHoldAreIgnored) {
    const struct {
        int classicStage1, mirrorStage3;
        int shown;
        bool mirrorOpens;
    } cases[] = {{INT_MAX, 1, 1, false}, {INT_MAX, 30, 30, true}, {-1000, 30, 30, true}, {91, 29, 29, false},
                 {90, 90, 180, true}, {INT_MIN, INT_MIN, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.classicStage1) + " + " + std::to_string(c.mirrorStage3));
        GameHarness game;
        GameHelper::setGuanKaTotalStar(c.classicStage1, GameModeClassic, kSeason, 1);
        GameHelper::setGuanKaTotalStar(c.mirrorStage3, GameModeMirror, kSeason, 3);
        SessionHelper* session = SessionHelper::sharedInstance();
        session->seasonId = kSeason;
        game.open("MenuLayer");
        auto* label = game.node<engine::LabelAtlas>("4");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), std::to_string(c.shown));
        session->mode = 0;
        game.tap("5-3");
        EXPECT_EQ(session->mode == GameModeMirror, c.mirrorOpens);
        EXPECT_EQ(game.messageBoxes().empty(), c.mirrorOpens);
    }
}

TEST(ModeMenu, ClassicAndMirrorKeepTheMusicIntoTheStagesThePlayModesStopIt) {
    engine::Audio& audio = engine::Audio::shared();
    audio.stopBackgroundMusic();  // whatever an earlier test left playing: the title starts the menu music
    GameHarness game;
    earnSeasonStars(60);
    SessionHelper::sharedInstance()->seasonId = kSeason;
    for (const Button& button : kButtons) {
        SCOPED_TRACE(button.path);
        game.open("MenuLayer");
        ASSERT_TRUE(audio.isBackgroundMusicPlaying());
        game.tap(button.path);
        const bool choosesStage = button.mode == GameModeClassic || button.mode == GameModeMirror;
        // The play modes stop the menu music (the play scene starts its own).
        EXPECT_EQ(audio.isBackgroundMusicPlaying() && audio.currentMusic() == "sound/cover.mp3", choosesStage);
        game.settle();
        EXPECT_EQ(game.screenClass(), choosesStage ? "ChooseGuanka" : "FindDiffGameHelper");
    }
}

// Buttons that fit stand at their described points; the widest and tallest
// the asset tool paints for a long translation (132 x 90 points: three side by
// side on 4:3, names and notes on two lines) spread along their rows about the
// middle and move apart below the star box, at every window shape.
TEST(ModeMenu, ButtonsStandWhereDescribedAndWideOnesSpreadToFitEveryShape) {
    const engine::Size shapes[] = {{1024, 768}, {1136, 640}, {2520, 1080}};
    const engine::Size sizes[] = {{112, 56}, {132, 90}};
    HarnessOptions options;
    options.windowSize = shapes[0];
    GameHarness game(options);
    SessionHelper::sharedInstance()->seasonId = kSeason;
    for (engine::Size shape : shapes) {
        engine::Director::shared().setFrameSize(shape);
        for (engine::Size size : sizes) {
            SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << ", buttons of " << size.width
                                              << " x " << size.height);
            game.open("MenuLayer");
            for (const Button& button : kButtons) {
                auto* item = game.node<engine::MenuItemSprite>(button.path);
                ASSERT_NE(item, nullptr);
                item->setNormalImage(engine::Sprite::create("coverbg.png", {0, 0, size.width, size.height}));
            }
            layOutAgain(*game.runningScene());
            for (const std::string& fault : screenLayoutFaults(*game.runningScene())) ADD_FAILURE() << fault;
            const float middle = engine::Director::shared().winSize().width / 2;
            for (const auto& row : {std::vector<const char*>{"5-2", "5-3", "5-4"}, std::vector<const char*>{"5-5", "5-6"}}) {
                const engine::Rect first = game.node(row.front())->boundingBox(), last = game.node(row.back())->boundingBox();
                EXPECT_NEAR((first.minX() + last.maxX()) / 2, middle, 0.01f) << row.front();
            }
            if (size.width > 112) continue;
            for (const Button& button : kButtons) {
                engine::Node* item = game.node(button.path);
                const engine::Vec2 described = GameConfiguration::pointForDictionary(item->description(), "Position");
                EXPECT_EQ(item->position().x, described.x) << button.path;
                EXPECT_EQ(item->position().y, described.y) << button.path;
            }
        }
    }
}

}  // namespace
