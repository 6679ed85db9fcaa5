// The level in play without nodes or frames: sequences of finds, misses,
// ticks, tools and frames after a cleared pair, and what they leave in the round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/DiffDef.h"
#include "Classes/play/Round.h"

namespace {

using play::ClearedStep;
using play::Round;
using play::RoundEnd;
using play::TickOutcome;

// find() takes the coin roll's draw as an argument, so a test decides whether a find can pay out
// instead of depending on a random source. The sequences about time, score and lights pass the
// losing draw to keep coins out of them.
constexpr long kLosingDraw = 2147483647L;  // the coin roll's 100: no award at any chance
constexpr long kWinningDraw = 0;           // the roll's 1: an award at any chance

// A round of `mode` with skills 1 to 6 at `skills`, its first pair showing `diffs` differences.
Round roundOf(GameMode mode, std::array<int, rules::kSkillCount> skills = {}, int diffs = 0) {
    // The tables below count on these amounts: two magnifiers let "ggg" work twice, one add-time
    // lets "aa" work once, level 4 is the picture Classic takes, and the ten coins grow to 13
    // after an award of three.
    play::RoundSetup setup;
    setup.mode = mode;
    setup.skillLevels = skills;
    setup.levelNumber = 4;
    setup.coins = 10;
    setup.magnifiers = 2;
    setup.addTimes = 1;
    Round round(setup);
    // The round comes back already at pair 1, so a test that wants pair n calls beginPair n - 1
    // more times. The argument does not set the pair's position: repeated calls with 1 still move
    // on.
    round.beginPair(1);
    auto list = engine::makeRef<engine::Array>();
    // Passing 0 for diffs means the mode's own number per picture.
    const int shown = diffs ? diffs : round.diffsPerPicture();
    for (int i = 0; i < shown; ++i) {
        // Boxes 10 wide at steps of 20 never overlap. The first pair of boxes starts at x 300 on
        // the right and 16 on the left, the third at 340 and 56.
        const engine::Rect right{float(300 + 20 * i), 100, 10, 10};
        list->add(DiffDef::defWithRect(right, {right.origin.x - 284, 100, 10, 10}, false));
    }
    round.showPair(list);
    return round;
}

// One event of a sequence: f finds the first live difference (F: by the
// right-hand player), m misses on the left (M: on the right), t ticks, g uses
// the magnifier, a the add-time tool.
void apply(Round& round, char event) {
    // Both letters take the lowest live difference, so a sequence need not name indices; the
    // capital only changes whose find it is. On a cleared pair the assertion fails and returns
    // from apply alone, so the caller's loop carries on with the next event.
    switch (event) {
    case 'f':
    case 'F': {
        const std::vector<std::size_t> live = round.liveDiffs();
        ASSERT_FALSE(live.empty());
        round.find(int(live.front()), event == 'F', kLosingDraw);
        return;
    }
    case 'm': round.miss(false); return;
    case 'M': round.miss(true); return;
    case 't': round.tick(); return;
    // Both tools are handed the saved count by the caller. Here it is the round's own count, so
    // the two agree; ToolsDoNothingWithoutAPairAndUseTheSavedCounts covers the case where they
    // differ.
    case 'g': round.useMagnifier(round.magnifierCount()); return;
    case 'a': round.useAddTime(round.addTimeCount()); return;
    default: FAIL() << "no event " << event;
    }
}

// Each row runs its events on a fresh round and compares the whole state, so it also proves what
// an event must leave alone. For example, "mmM" in Vs takes 3 x 10 s from 60, leaving 30, and puts
// the left side at -100 and the right at -50: side scores may go below zero. "fFF" gives 150 to
// the left, 300 to the right and 3 x 100 to the common score.
TEST(Round, SequencesOfEventsLeaveTheirCounts) {
    const struct Case {
        const char* name;
        GameMode mode;
        // Indexed from 0, so the 3 in {0, 3, 0, 0, 0, 0} is the level of skill 2: two finds add 2
        // x 3 s to 100, giving 106. The 4 in third place makes a miss cost 6 s, so two take 60
        // down to 48.
        std::array<int, rules::kSkillCount> skills;
        // Two ceilings apply in Classic. Add-time stops at the level's limit, so 170 + 30 becomes
        // 180, while the find bonus may go on to 230, so 228 + 3 becomes 230. A clock already at
        // or past 180 refuses add-time, and the tool is not spent.
        int startSeconds;
        const char* events;
        // lights may exceed the number of differences: in "fffg" three finds clear the pair, then
        // the magnifier lights a fourth light while the score stays at 300. toolsUsed counts
        // successful uses, so a refused tool leaves it unchanged.
        int seconds, score, vsLeft, vsRight, lights, toolsUsed;
        RoundEnd end;
    } cases[] = {
        {"Classic finds count no points", GameModeClassic, {}, 100, "ff", 100, 0, 0, 0, 2, 0, RoundEnd::None},
        {"the find bonus adds 1 s a level", GameModeClassic, {0, 3, 0, 0, 0, 0}, 100, "ff", 106, 0, 0, 0, 2, 0, RoundEnd::None},
        {"the find bonus stops at 230", GameModeClassic, {0, 3, 0, 0, 0, 0}, 228, "f", 230, 0, 0, 0, 1, 0, RoundEnd::None},
        {"a miss costs 10 s", GameModeClassic, {}, 60, "m", 50, 0, 0, 0, 0, 0, RoundEnd::None},
        {"the wrong-tap skill lowers the cost", GameModeClassic, {0, 0, 4, 0, 0, 0}, 60, "mm", 48, 0, 0, 0, 0, 0, RoundEnd::None},
        {"a miss never goes below 0", GameModeMirror, {}, 4, "m", 0, 0, 0, 0, 0, 0, RoundEnd::None},
        {"the tick at 0 ends the level", GameModeClassic, {}, 1, "tt", 0, 0, 0, 0, 0, 0, RoundEnd::TimeUp},
        {"ticks count down once each", GameModeFree, {}, 999, "ttt", 996, 0, 0, 0, 0, 0, RoundEnd::None},
        {"Unless finds count 100", GameModeUnless, {}, 60, "ff", 60, 200, 0, 0, 2, 0, RoundEnd::None},
        {"the magnifier counts as a find", GameModeFree, {}, 999, "fg", 999, 200, 0, 0, 2, 1, RoundEnd::None},
        {"a magnifier on a cleared pair lights a light", GameModeUnless, {}, 60, "fffg", 60, 300, 0, 0, 4, 1, RoundEnd::None},
        {"the magnifier runs out", GameModeClassic, {}, 100, "ggg", 100, 0, 0, 0, 2, 2, RoundEnd::None},
        {"add-time adds 30 s", GameModeClassic, {}, 100, "a", 130, 0, 0, 0, 0, 1, RoundEnd::None},
        {"add-time fills up to the limit", GameModeClassic, {}, 170, "a", 180, 0, 0, 0, 0, 1, RoundEnd::None},
        {"only one add-time is owned", GameModeClassic, {}, 100, "aa", 130, 0, 0, 0, 0, 1, RoundEnd::None},
        {"add-time past the limit is kept", GameModeClassic, {}, 199, "a", 199, 0, 0, 0, 0, 0, RoundEnd::None},
        {"add-time at the limit is kept", GameModeClassic, {}, 180, "a", 180, 0, 0, 0, 0, 0, RoundEnd::None},
        {"Free's finds add nothing past the cap", GameModeFree, {0, 3, 0, 0, 0, 0}, 999, "ff", 999, 200, 0, 0, 2, 0, RoundEnd::None},
        {"Vs finds score for their side", GameModeVs, {}, 60, "fFF", 60, 300, 150, 300, 3, 0, RoundEnd::None},
        {"Vs misses cost their side 50", GameModeVs, {}, 60, "mmM", 30, 0, -100, -50, 0, 0, RoundEnd::None},
        {"a Vs pair's time-out is no end", GameModeVs, {}, 0, "t", 0, 0, 0, 0, 0, 0, RoundEnd::None},
        {"finds after the end change nothing", GameModeUnless, {}, 0, "tf", 0, 0, 0, 0, 0, 0, RoundEnd::TimeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Round round = roundOf(c.mode, c.skills);
        // Replaces the limit the mode started with. A start at 0 is valid: time runs out on the
        // tick that finds the clock at 0, not on the one that brings it there, which is why the
        // row starting at 1 needs "tt".
        round.setRemainingSeconds(c.startSeconds);
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'f' && round.ended()) {  // a find after the end: a live difference tapped anyway
                // Index 0 is passed directly, without asking liveDiffs as apply does, so the row
                // tests that find itself refuses once the round has ended.
                round.find(0, false, kLosingDraw);
                continue;
            }
            apply(round, *e);
        }
        EXPECT_EQ(round.remainingSeconds(), c.seconds);
        EXPECT_EQ(round.score(), c.score);
        EXPECT_EQ(round.vsLeftScore(), c.vsLeft);
        EXPECT_EQ(round.vsRightScore(), c.vsRight);
        EXPECT_EQ(round.lightsLit(), c.lights);
        EXPECT_EQ(round.toolsUsed(), c.toolsUsed);
        EXPECT_EQ(round.result().end, c.end);
    }
}

// The frames after a pair's last find: the next pair at the 60th, the level's
// end at the 35th of its last pair; endless modes never end so.
TEST(Round, AClearedPairLeadsToTheNextPairOrTheLevelsEnd) {
    const struct {
        GameMode mode;
        int pair;  // the pair cleared
        int frame;
        ClearedStep step;
    } cases[] = {
        {GameModeClassic, 1, 60, ClearedStep::NextPair},   {GameModeClassic, 3, 35, ClearedStep::LevelCleared},
        {GameModeMirror, 2, 60, ClearedStep::NextPair},    {GameModeMirror, 3, 35, ClearedStep::LevelCleared},
        {GameModeVs, 4, 60, ClearedStep::NextPair},        {GameModeVs, 5, 35, ClearedStep::MatchOver},
        {GameModeUnless, 1, 60, ClearedStep::NextPair},    {GameModeFree, 1, 60, ClearedStep::NextPair},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", pair " << c.pair);
        Round round = roundOf(c.mode);
        // roundOf has begun pair 1, so reaching pair 3 takes two more calls.
        for (int pair = 1; pair < c.pair; ++pair) round.beginPair(1);
        EXPECT_EQ(round.frameAfterClear(), ClearedStep::Wait) << "an uncleared pair counts no frames";
        for (std::size_t i = 0; i < round.diffCount(); ++i) round.find(int(i), false, kLosingDraw);
        ASSERT_TRUE(round.pairCleared());
        // Set after the finds so that nothing they do to the clock can disturb it; the result of a
        // finished level must carry this same number.
        round.setRemainingSeconds(42);
        // For a step due at frame 60 this loop takes 59 waits, and the call after it is the 60th;
        // for a level's end it takes 34 before the 35th.
        for (int frame = 1; frame < c.frame; ++frame) ASSERT_EQ(round.frameAfterClear(), ClearedStep::Wait) << frame;
        EXPECT_EQ(round.frameAfterClear(), c.step);
        const bool ends = c.step == ClearedStep::LevelCleared || c.step == ClearedStep::MatchOver;
        EXPECT_EQ(round.result().end, ends ? RoundEnd::Cleared : RoundEnd::None);
        if (ends) {
            EXPECT_EQ(round.result().secondsLeft, 42);
        }
        EXPECT_EQ(round.frameAfterClear(), ClearedStep::Wait) << "it happens once";
    }
}

// The one tick before the second pair tells the two kinds of mode apart: with a limit of 180, a
// restarted clock reads 180 again and a carried one 179. Without the tick both would read the
// same.
TEST(Round, TheCountdownRestartsWithEveryPairOnlyWhereTheModeSaysSo) {
    for (GameMode mode : {GameModeClassic, GameModeMirror, GameModeUnless, GameModeFree, GameModeVs}) {
        SCOPED_TRACE(mode);
        Round round = roundOf(mode);
        const int limit = round.timeLimit();
        EXPECT_EQ(round.remainingSeconds(), limit);
        round.tick();
        round.beginPair(2);
        EXPECT_EQ(round.remainingSeconds(), round.settings().timerPerPicture ? limit : limit - 1);
        EXPECT_EQ(round.pictureCounter(), 2);
        EXPECT_EQ(round.lightsLit(), 0);
    }
    // The last Vs pair's time-out ends the match; earlier ones move on.
    Round vs = roundOf(GameModeVs);
    vs.setRemainingSeconds(0);
    EXPECT_EQ(vs.tick().next, TickOutcome::NextPair);
    // tick() reports that the next pair is due but does not begin it; the caller does. Four calls
    // bring the match from pair 1 to pair 5, its last.
    for (int pair = 2; pair <= 5; ++pair) vs.beginPair(1);
    // Needed again, because beginning a pair can restart the clock.
    vs.setRemainingSeconds(0);
    EXPECT_EQ(vs.tick().next, TickOutcome::TimeUp);
    EXPECT_EQ(vs.result().end, RoundEnd::TimeUp);
}

TEST(Round, TheTickWarnsFromThreeSecondsOn) {
    Round round = roundOf(GameModeClassic);
    round.setRemainingSeconds(5);
    std::vector<bool> warned;
    // The five ticks leave 4, 3, 2, 1 and 0 on the clock, so the first gives no warning and the
    // other four do. The round is still running at 0; the sixth tick ends it.
    for (int i = 0; i < 5; ++i) warned.push_back(round.tick().warn);
    EXPECT_EQ(warned, (std::vector<bool>{false, true, true, true, true}));  // the screen has no picture for 0
    EXPECT_FALSE(round.ended());
    EXPECT_EQ(round.tick().next, TickOutcome::TimeUp);
}

TEST(Round, CoinsAreWonByTheRollAndShownAsTheyLand) {
    // Levels 2 and 5 belong to skills 4 and 5: the first makes an award three coins, the second
    // sets its chance.
    Round round = roundOf(GameModeFree, {0, 0, 0, 2, 5, 0});
    EXPECT_EQ(round.find(0, false, kLosingDraw).coinsAwarded, 0);
    EXPECT_EQ(round.find(1, false, kWinningDraw).coinsAwarded, 3);
    EXPECT_EQ(round.coins(), 10) << "the label counts the coins as they land";
    // find() only reports the award. Each coinLanded() adds one coin to the round's count, so
    // three calls take it from 10 to 13.
    for (int coin = 0; coin < 3; ++coin) round.coinLanded();
    EXPECT_EQ(round.coins(), 13);
}

TEST(Round, ToolsDoNothingWithoutAPairAndUseTheSavedCounts) {
    play::RoundSetup setup;
    setup.mode = GameModeClassic;
    Round empty(setup);
    empty.beginPair(1);
    // Five are owned according to the saved count, yet nothing is used, because no pair has been
    // shown. A pair shown with an empty list must refuse in the same way.
    EXPECT_FALSE(empty.useMagnifier(5).used);
    EXPECT_EQ(empty.useAddTime(5).result, play::AddTimeOutcome::Unavailable);
    empty.showPair(engine::makeRef<engine::Array>());  // no entry of the season could be shown
    EXPECT_FALSE(empty.useMagnifier(5).used);
    EXPECT_EQ(empty.toolsUsed(), 0);

    Round round = roundOf(GameModeClassic);
    // The round began with 2 magnifiers, but the count passed in wins: 7 - 1 leaves 6. In the same
    // way a saved count of 0 refuses the tool below, although the round still holds 6.
    const play::RevealOutcome reveal = round.useMagnifier(7);  // the shop sold more since the round began
    EXPECT_TRUE(reveal.used);
    EXPECT_EQ(reveal.revealed, 0);
    EXPECT_EQ(round.magnifierCount(), 6);
    EXPECT_FALSE(round.useMagnifier(0).used);
}

TEST(Round, RandomModesTakeTheirPicturesFromTheSequenceAndDrawANewOneWhenItIsUsedUp) {
    Round unless = roundOf(GameModeUnless);
    unless.setPictureSequence({7, 3});
    int redraws = 0;
    // The comma counts the call and then returns the new sequence.
    auto redraw = [&] { return ++redraws, std::vector<int>{9, 8}; };
    EXPECT_EQ(unless.takePicture(redraw), 7);
    // Taking the last picture of {7, 3} draws the new sequence at once, not on the next call. The
    // position is therefore back at 0, and the next picture is the 9 of {9, 8}.
    EXPECT_EQ(unless.takePicture(redraw), 3);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(unless.sequencePosition(), 0);
    EXPECT_EQ(unless.takePicture(redraw), 9);

    Round classic = roundOf(GameModeClassic);
    EXPECT_EQ(classic.takePicture(redraw), 4) << "Classic shows its level";
    // roundOf asked for level 4, but a mode with random pictures has no level and reports 0.
    EXPECT_EQ(unless.levelNumber(), 0);
}

}  // namespace
