// The time-out screens of Classic, Unless and Free, the Vs result, and what
// every result screen shares: the Back and Menu keys do nothing, and the
// mode-menu button leads to the mode menu.
#include "tests/results/ResultsFixture.h"

#include "Classes/probe/Probe.h"
#include "addon/PointForms.h"
#include "engine/audio/Audio.h"

namespace {

// Each helper fills the session the way a finished game would and then opens the result screen, so
// a test can reach any score without playing.
class EndOfGameTest : public ResultsFixture {
protected:
    // Unless (mode 2) and Free (mode 1) share this screen and the same points field; only the mode
    // tells them apart.
    void endRun(int mode, int points, int season = 1, int stage = 0) {
        session().mode = mode;
        session().seasonId = season;
        session().stageId = stage;
        session().unlessResult = points;
        game().open("UnlessTimeOut");
    }
    void endVs(int left, int right) {
        session().mode = 3;
        session().vsLeftScore = left;
        session().vsRightScore = right;
        game().open("VsTimeOut");
    }
};

// The session holds a score worth three stars, so a time-out screen that stored results as the
// cleared screen does would change the file.
TEST_F(EndOfGameTest, AClassicTimeOutStoresNothing) {
    session().mode = 5;
    session().seasonId = 2;
    session().stageId = 1;
    session().levelId = 4;
    session().levelResult = 150;  // left over from an earlier clear
    storage().flush();
    game().open("ClassicTimeOut");
    // Writes out anything the screen may have left in memory, so the comparison would notice it.
    storage().flush();
    EXPECT_EQ(savedFile(), firstLaunchKeys());
    EXPECT_NE(game().node("4-1"), nullptr);
    EXPECT_NE(game().node("4-2"), nullptr);
}

// Label 6 shows the run just ended and label 7 the best for its mode, season and stage. The season
// sum adds up the bests, not the runs: 42 for stage 0 and 20 for stage 3 give 62, and the 17 adds
// nothing.
TEST_F(EndOfGameTest, TheBestOfAnUnlessRunIsKeptPerStage) {
    endRun(2, 42);  // no stage chosen yet in this run: stage 0
    EXPECT_EQ(labelText(6), "42");
    EXPECT_EQ(labelText(7), "42");
    endRun(2, 17);  // a lower run keeps the higher best
    EXPECT_EQ(labelText(6), "17");
    EXPECT_EQ(labelText(7), "42");
    endRun(2, 20, 1, 3);  // another stage value has its own best, and the season sum grows
    EXPECT_EQ(labelText(7), "20");
    EXPECT_EQ(savedFile(), with(firstLaunchKeys(), {{"score_2_1_0_1", "42"}, {"score_2_1_3_1", "20"},
                                                    {"SCORE_THEME1_MODE2", "62"}}));
}

// Season and stage are the same for both modes, so only the mode in the key separates them. Free's
// 12 is below the 30 of Unless yet is still its own best. The later 55 replaces the 12 in the sum
// as well, which ends at 55 and not 67.
TEST_F(EndOfGameTest, FreeKeepsItsBestApartFromUnless) {
    endRun(2, 30, 4, 2);
    endRun(1, 12, 4, 2);
    EXPECT_EQ(labelText(7), "12");
    endRun(1, 55, 4, 2);
    EXPECT_EQ(labelText(7), "55");
    EXPECT_EQ(savedFile(), with(firstLaunchKeys(), {{"score_2_4_2_1", "30"}, {"SCORE_THEME4_MODE2", "30"},
                                                    {"score_1_4_2_1", "55"}, {"SCORE_THEME4_MODE1", "55"}}));
}

// Tag 3 must sit on the winner's side and tag 4 on the loser's. A draw goes to the left, as 2:2
// shows, and the scores compare with their sign, so -1 on the right beats -2.
TEST_F(EndOfGameTest, TheVsWinnerBadgeGoesToTheWinningSide) {
    struct Case { int left, right; bool leftWins; };
    for (Case c : {Case{5, 3, true}, Case{2, 2, true}, Case{1, 4, false}, Case{-2, -1, false}}) {
        endVs(c.left, c.right);
        const engine::Vec2 left = designPoint(240, 480), right = designPoint(780, 480);
        EXPECT_EQ(screen()->getChildByTag(3)->position(), c.leftWins ? left : right) << c.left << ":" << c.right;
        EXPECT_EQ(screen()->getChildByTag(4)->position(), c.leftWins ? right : left) << c.left << ":" << c.right;
    }
}

// Each side's minus badge depends on its own score alone, whoever wins, and zero counts as not
// negative. The label text keeps its sign too, so -3 reads "-3" beside a visible badge.
TEST_F(EndOfGameTest, NegativeVsPointsShowTheirMinusBadges) {
    struct Case { int left, right; bool leftMinus, rightMinus; };
    for (Case c : {Case{3, 1, false, false}, Case{-3, 1, true, false}, Case{0, -1, false, true}, Case{-4, -2, true, true}}) {
        endVs(c.left, c.right);
        EXPECT_EQ(labelText(6), std::to_string(c.left));
        EXPECT_EQ(labelText(8), std::to_string(c.right));
        EXPECT_EQ(screen()->getChildByTag(7)->isVisible(), c.leftMinus) << c.left;
        EXPECT_EQ(screen()->getChildByTag(9)->isVisible(), c.rightMinus) << c.right;
    }
    // Without this, a value the Vs screen had set but not yet written could escape the comparison.
    storage().flush();
    EXPECT_EQ(savedFile(), firstLaunchKeys());
}

TEST_F(EndOfGameTest, ResultScreensIgnoreBackAndMenu) {
    session().mode = 5;
    session().seasonId = 1;
    session().stageId = 1;
    session().levelId = 3;
    session().levelResult = 120;
    for (const char* name : {"ClassicClear", "ClassicTimeOut", "UnlessTimeOut", "VsTimeOut"}) {
        game().open(name);
        // Remembered before the keys are pressed: finding the same node afterwards means that no
        // other screen has taken its place.
        engine::Node* shown = screen();
        game().pressBack();
        game().pressMenu();
        game().step(40);  // longer than a scene change
        EXPECT_EQ(screen(), shown) << name;
        EXPECT_FALSE(game().inTransition()) << name;
    }
}

TEST_F(EndOfGameTest, EveryResultScreenPlaysTheEndSound) {
    for (const char* name : {"ClassicClear", "ClassicTimeOut", "UnlessTimeOut", "VsTimeOut"}) {
        // Empties the history first, so the front entry is the first effect this screen played and
        // not one left by the screen before.
        engine::Audio::shared().clearHistory();
        game().open(name);
        EXPECT_EQ(engine::Audio::shared().effectHistory().front(), "sound/PassLevelSound.wav") << name;
    }
}

// The probe (and so the bot) asks the screen for its buttons: each role finds
// the described item, and a role the screen lacks finds nothing.
TEST_F(EndOfGameTest, EachScreenHandsOutItsButtonsByRole) {
    using probe::Role;
    // A null path means that the screen must not offer the role at all.
    struct Case { const char* screen; int level; Role role; const char* path; };
    // The level matters for the cleared screen, where level 30 is the last and so has no next
    // button while Retry stays.
    const Case cases[] = {
        {"ClassicClear", 3, Role::Retry, "4-1"},      {"ClassicClear", 3, Role::ModeMenu, "4-2"},
        {"ClassicClear", 3, Role::NextLevel, "4-3"},  {"ClassicClear", 30, Role::NextLevel, nullptr},
        {"ClassicClear", 30, Role::Retry, "4-1"},     {"ClassicTimeOut", 3, Role::Retry, "4-1"},
        {"ClassicTimeOut", 3, Role::ModeMenu, "4-2"}, {"ClassicTimeOut", 3, Role::NextLevel, nullptr},
        {"UnlessTimeOut", 1, Role::Retry, "4-1"},     {"UnlessTimeOut", 1, Role::ModeMenu, "4-2"},
        {"VsTimeOut", 1, Role::Retry, "5-1"},         {"VsTimeOut", 1, Role::ModeMenu, "5-2"},
        {"VsTimeOut", 1, Role::NextLevel, nullptr},   {"CoverLayer", 1, Role::Start, "4-1"},
        {"CoverLayer", 1, Role::Retry, nullptr},
    };
    for (const Case& c : cases) {
        session().mode = 5;
        session().levelId = c.level;
        game().open(c.screen);
        engine::Node* expected = c.path ? game().node(c.path) : nullptr;
        if (c.path) {
            // Stops the test if the path finds no node; otherwise a null here would equal a null
            // from the probe and the case would pass without any button.
            ASSERT_NE(expected, nullptr) << c.screen << " " << c.path;
        }
        EXPECT_EQ(probe::button(*screen(), c.role), expected) << c.screen << " level " << c.level << " role " << int(c.role);
    }
}

// Vs names its menu button 5-2 where the other three screens use 4-2, hence the pairs.
TEST_F(EndOfGameTest, TheMenuButtonLeadsToTheModeMenu) {
    const std::pair<const char*, const char*> screens[] = {
        {"ClassicClear", "4-2"}, {"ClassicTimeOut", "4-2"}, {"UnlessTimeOut", "4-2"}, {"VsTimeOut", "5-2"}};
    for (auto [name, button] : screens) {
        // No points earn no star, so the cleared screen opens without star animations.
        session().levelResult = 0;
        game().open(name);
        // With the music silenced first, finding it playing at the end shows that going to the
        // menu started it.
        engine::Audio::shared().stopBackgroundMusic();  // as play leaves it
        game().tap(button);
        game().settle();
        EXPECT_EQ(game().screenClass(), "MenuLayer") << name;
        EXPECT_TRUE(engine::Audio::shared().isBackgroundMusicPlaying()) << name;
    }
}

}  // namespace
