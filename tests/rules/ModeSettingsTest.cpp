// The per-mode settings of the play scene.
#include <gtest/gtest.h>

#include "Classes/rules/ModeSettings.h"

namespace {

// Checks what rules::modeSettings gives for a mode and a time limit skill level. A table of
// ModeRow entries fixes the fields of the five modes at level 0, and the later tests vary the
// level and pass a number that is no mode.
struct ModeRow {
    GameMode mode;
    int pictures, diffs, seconds;
    bool mirrored, timerPerPicture, randomPictures, versus, toolsShown, runsOut;
};

TEST(ModeSettings, EachModeAtSkillLevelZero) {
    const ModeRow rows[] = {
        {GameModeClassic, 3, 5, 180, false, false, false, false, true, true},
        {GameModeMirror, 3, 5, 180, true, false, false, false, true, true},
        {GameModeUnless, 1, 3, 60, false, true, true, false, true, false},
        {GameModeFree, 1, 5, 999, false, false, true, false, true, false},
        {GameModeVs, 5, 5, 60, false, true, true, true, false, true},
    };
    for (const ModeRow& row : rows) {
        // Adds the mode's number to a failure, as the checks below are the same for each row.
        SCOPED_TRACE(static_cast<int>(row.mode));
        const rules::ModeSettings s = rules::modeSettings(row.mode, 0);
        EXPECT_EQ(s.picturesPerLevel, row.pictures);
        EXPECT_EQ(s.diffsPerPicture, row.diffs);
        EXPECT_EQ(s.timeLimit, row.seconds);
        EXPECT_EQ(s.mirrored, row.mirrored);
        EXPECT_EQ(s.timerPerPicture, row.timerPerPicture);
        EXPECT_EQ(s.randomPictures, row.randomPictures);
        EXPECT_EQ(s.versus, row.versus);
        EXPECT_EQ(s.toolsShown, row.toolsShown);
        // Expected true just for the rows with more than one picture per level (3, 3 and 5).
        EXPECT_EQ(s.pairsRunOut(), row.runsOut);
    }
}

// A level adds 10 seconds to the base of 180: level 3 gives 210 and level 5 gives 230. The other
// modes keep 60 or 999.
TEST(ModeSettings, TheTimeLimitSkillLengthensOnlyClassicAndMirror) {
    EXPECT_EQ(rules::modeSettings(GameModeClassic, 3).timeLimit, 210);
    EXPECT_EQ(rules::modeSettings(GameModeMirror, 5).timeLimit, 230);
    EXPECT_EQ(rules::modeSettings(GameModeUnless, 5).timeLimit, 60);
    EXPECT_EQ(rules::modeSettings(GameModeFree, 5).timeLimit, 999);
    EXPECT_EQ(rules::modeSettings(GameModeVs, 5).timeLimit, 60);
}

// The skill still counts in the fallback: 180 + 10 = 190 at level 1.
TEST(ModeSettings, ANumberThatIsNoModePlaysAsClassic) {
    const rules::ModeSettings s = rules::modeSettings(static_cast<GameMode>(0), 1);
    EXPECT_EQ(s.picturesPerLevel, 3);
    EXPECT_EQ(s.timeLimit, 190);
    EXPECT_FALSE(s.mirrored);
}

}  // namespace
