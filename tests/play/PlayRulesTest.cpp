// The play scene's node-free rules: layout and mirroring, tap judging,
// countdown arithmetic, the coin roll, points, pair choice and --play.
#include <gtest/gtest.h>

#include <deque>

#include "Classes/data/DiffDef.h"
#include "Classes/play/CoinRoll.h"
#include "Classes/play/Countdown.h"
#include "Classes/play/PairChoice.h"
#include "Classes/play/PlayGeometry.h"
#include "Classes/play/PlayRequest.h"
#include "Classes/play/PlayScoring.h"
#include "Classes/play/TapJudge.h"
#include "Classes/rules/Modes.h"

namespace {

using engine::Rect;
using engine::Vec2;

Vec2 lightAt(GameMode mode, int index) {
    const rules::LightPlace place = rules::lightPlace(rules::modeFor(mode), index);
    return {float(place.x), float(place.y)};
}

TEST(PlayGeometry, PatchesLieOverTheRightPictureAndMapToTheLeft) {
    // A 568 × 320 window, a 200 × 240 picture: the right picture spans x 326 to 526, y 40 to 280.
    const engine::Size picture{200, 240};
    const Rect diff{10, 20, 30, 40};
    const Vec2 centre = play::patchCentre(568, 320, picture, diff);
    EXPECT_FLOAT_EQ(centre.x, 326 + 10 + 15);
    EXPECT_FLOAT_EQ(centre.y, 280 - 20 - 20);
    const Rect right = play::rightRectFor(568, 320, picture, diff);
    EXPECT_EQ(right, (Rect{336, 220, 30, 40}));
    EXPECT_EQ(play::leftRectFor(right, 568), (Rect{52, 220, 30, 40}));
    // Flipped left picture: the same place of the picture seen in a mirror.
    EXPECT_EQ(play::mirroredLeftRectFor(right, 568), (Rect{568 - 336 - 30, 220, 30, 40}));
}

// The pictures stand about the centre line, a half-window apart up to the
// 16:9 reference's distance (284 points), never further: the gutter between
// them grows no wider on a wide window. A place over the right picture maps to
// the left one by that distance, or mirrored about the centre line.
TEST(PlayGeometry, ThePicturesStandAboutTheCentreNoFurtherApartThanOnTheReference) {
    struct Case {
        float width, leftX, rightX, plainLeftOf500;
    };
    for (const Case& c : {Case{568, 142, 426, 216}, Case{426, 106.5f, 319.5f, 287}, Case{800, 258, 542, 216},
                          Case{746, 231, 515, 216}}) {
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(play::leftPictureX(c.width), c.leftX);
        EXPECT_FLOAT_EQ(play::rightPictureX(c.width), c.rightX);
        const Rect right{500, 100, 20, 10};
        EXPECT_FLOAT_EQ(play::leftRectFor(right, c.width).origin.x, c.plainLeftOf500);
        EXPECT_FLOAT_EQ(play::mirroredLeftRectFor(right, c.width).origin.x, c.width - 520);
    }
}

TEST(PlayGeometry, OnlyDifferencesOnThePictureCanBeShown) {
    const engine::Size picture{200, 240};
    EXPECT_TRUE(play::diffFitsPicture({0, 0, 200, 240}, picture));
    EXPECT_TRUE(play::diffFitsPicture({30, 24, 29, 20}, picture));
    EXPECT_FALSE(play::diffFitsPicture({30, 24, 0, 20}, picture));
    EXPECT_FALSE(play::diffFitsPicture({-1, 24, 10, 20}, picture));
    EXPECT_FALSE(play::diffFitsPicture({195, 24, 10, 20}, picture));
    EXPECT_FALSE(play::diffFitsPicture({30, 230, 10, 20}, picture));
}

TEST(PlayGeometry, LightsPerModeAndTheCoverScale) {
    EXPECT_EQ(lightAt(GameModeClassic, 2), (Vec2{580, 716}));
    EXPECT_EQ(lightAt(GameModeMirror, 0), (Vec2{480, 716}));
    EXPECT_EQ(lightAt(GameModeUnless, 1), (Vec2{570, 716}));
    EXPECT_EQ(lightAt(GameModeFree, 4), (Vec2{720, 716}));
    EXPECT_EQ(lightAt(GameModeVs, 4), (Vec2{621, 710}));
    // An 800 × 320 picture on a 16:9 window is wider than the window: fit the height.
    EXPECT_FLOAT_EQ(play::coverScale({568, 320}, {800, 320}), 1.0f);
    // On 21:9 (2.37) the picture (2.5) is still the wider: fit the height.
    EXPECT_FLOAT_EQ(play::coverScale({758, 320}, {800, 320}), 1.0f);
    // A 4:3 picture on a 16:9 window: fit the width.
    EXPECT_FLOAT_EQ(play::coverScale({568, 320}, {400, 300}), 568.0f / 400);
}

engine::RefPtr<engine::Array> pairOf(std::initializer_list<std::pair<Rect, Rect>> rects) {
    auto diffs = engine::makeRef<engine::Array>();
    for (const auto& [right, left] : rects) diffs->add(DiffDef::defWithRect(right, left, false));
    return diffs;
}

TEST(TapJudge, FindsOnEitherPictureEdgesIncludedFirstRecordFirst) {
    const Rect leftPicture{42, 40, 200, 240}, rightPicture{326, 40, 200, 240};
    auto diffs = pairOf({{{400, 100, 20, 20}, {116, 100, 20, 20}}, {{410, 110, 20, 20}, {126, 110, 20, 20}}});
    const struct {
        Vec2 point;
        play::TapKind kind;
        int index;
    } cases[] = {
        {{410, 110}, play::TapKind::NewFind, 0},  // inside both records: the first in the list
        {{420, 120}, play::TapKind::NewFind, 0},  // the top-right corner, exactly on the edge
        {{400, 100}, play::TapKind::NewFind, 0},  // the bottom-left corner
        {{126, 110}, play::TapKind::NewFind, 0},  // over the left picture
        {{430, 130}, play::TapKind::NewFind, 1},
        {{430.5f, 130}, play::TapKind::Wrong, -1},
        {{100, 200}, play::TapKind::Wrong, -1},
        {{284, 160}, play::TapKind::Outside, -1},  // between the pictures
        {{400, 20}, play::TapKind::Outside, -1},   // below them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const play::TapVerdict verdict = play::judgeTap(*diffs, c.point, false, leftPicture, rightPicture);
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_EQ(verdict.index, c.index);
    }
    static_cast<DiffDef*>(diffs->at(0))->found = true;
    EXPECT_EQ(play::judgeTap(*diffs, {410, 110}, false, leftPicture, rightPicture).kind, play::TapKind::FoundBefore);
    EXPECT_EQ(play::judgeTap(*diffs, {430, 130}, false, leftPicture, rightPicture).index, 1);
}

TEST(TapJudge, VsSaysWhichPlayerFoundOrMissed) {
    const Rect leftPicture{42, 40, 200, 240}, rightPicture{326, 40, 200, 240};
    auto diffs = pairOf({{{400, 100, 20, 20}, {116, 100, 20, 20}}});
    EXPECT_TRUE(play::judgeTap(*diffs, {410, 110}, true, leftPicture, rightPicture).onRight);
    EXPECT_FALSE(play::judgeTap(*diffs, {126, 110}, true, leftPicture, rightPicture).onRight);
    const play::TapVerdict rightMiss = play::judgeTap(*diffs, {500, 250}, true, leftPicture, rightPicture);
    EXPECT_EQ(rightMiss.kind, play::TapKind::Wrong);
    EXPECT_TRUE(rightMiss.onRight);
    EXPECT_FALSE(play::judgeTap(*diffs, {50, 250}, true, leftPicture, rightPicture).onRight);
}

TEST(Countdown, BarShareTicksAndAddTime) {
    EXPECT_EQ(play::spentPercent(50, 180), 73);
    EXPECT_EQ(play::spentPercent(0, 180), 100);
    EXPECT_EQ(play::spentPercent(180, 180), 0);
    EXPECT_EQ(play::spentPercent(230, 180), 0);  // above the limit after time bonuses: the bar is full
    EXPECT_EQ(play::spentPercent(5, 0), 100);

    // The warning shows on reaching 3, 2, 1 and 0 (which shows nothing); a tick at 0 ends the countdown.
    for (int left : {4, 3, 2, 1}) {
        const play::Tick tick = play::tick(left);
        EXPECT_EQ(tick.secondsLeft, left - 1);
        EXPECT_TRUE(tick.warn);
        EXPECT_FALSE(tick.timeUp);
    }
    EXPECT_FALSE(play::tick(5).warn);
    EXPECT_TRUE(play::tick(0).timeUp);

    // A 60-second count ends 61 ticks after it starts.
    int left = 60, ticks = 0;
    for (;; ++ticks)
        if (play::Tick t = play::tick(left); t.timeUp) break; else left = t.secondsLeft;
    EXPECT_EQ(ticks + 1, 61);

    EXPECT_EQ(play::afterAddTime(170, 180).seconds, 180);
    EXPECT_EQ(play::afterAddTime(170, 180).fromPercent, 0);
    EXPECT_EQ(play::afterAddTime(150, 180).seconds, 180);
    EXPECT_EQ(play::afterAddTime(100, 180).seconds, 130);
    EXPECT_EQ(play::afterAddTime(100, 180).fromPercent, 28);
    // Time bonuses took the count past the limit: the tool keeps it there, full.
    EXPECT_EQ(play::afterAddTime(200, 180).seconds, 200);
    EXPECT_EQ(play::afterAddTime(200, 180).fromPercent, 0);
}

TEST(CoinRoll, TheChanceAndTheAwardFollowSkillsFiveAndFour) {
    // lrand48 draws of 0 to 2^31 − 1 make rolls of 1 to 100 (worked out in long
    // long: a long is 32 bits on ARMv7, where 1L << 31 overflows).
    const long roll20 = 19 * (1LL << 31) / 100 + 1;   // the roll 20
    const long roll21 = 20 * (1LL << 31) / 100 + 1;   // the roll 21
    const long roll30 = 29 * (1LL << 31) / 100 + 1;
    const long roll31 = 30 * (1LL << 31) / 100 + 1;
    EXPECT_EQ(play::coinsForFind(0, 0, 0), 1);
    EXPECT_EQ(play::coinsForFind(roll20, 0, 0), 1);
    EXPECT_EQ(play::coinsForFind(roll21, 0, 0), 0);
    EXPECT_EQ(play::coinsForFind(roll30, 2, 2), 3);
    EXPECT_EQ(play::coinsForFind(roll31, 2, 2), 0);
    EXPECT_EQ(play::coinsForFind((1LL << 31) - 1, 5, 0), 0);
}

TEST(PlayScoring, LabelScalesAndSignedCounts) {
    EXPECT_FLOAT_EQ(play::scoreLabelScale(99), 1.0f);
    EXPECT_FLOAT_EQ(play::scoreLabelScale(100), 0.85f);
    EXPECT_FLOAT_EQ(play::scoreLabelScale(999), 0.85f);
    EXPECT_FLOAT_EQ(play::scoreLabelScale(1000), 0.65f);
    EXPECT_FLOAT_EQ(play::toolCountLabelScale(1000), 1.0f);
    EXPECT_FLOAT_EQ(play::toolCountLabelScale(1001), 0.85f);
    EXPECT_EQ(play::signedCount(-50).digits, 50);
    EXPECT_TRUE(play::signedCount(-50).minus);
    EXPECT_FALSE(play::signedCount(0).minus);
    EXPECT_EQ(play::signedCount(300).digits, 300);
}

TEST(PairChoice, VariantsCycleAndKeysFollowTheMode) {
    EXPECT_EQ(play::nextVariant(1, 3), 2);
    EXPECT_EQ(play::nextVariant(2, 1), 3);
    EXPECT_EQ(play::nextVariant(3, 2), 1);
    EXPECT_EQ(play::nextVariant(-1, 2), 2);
    EXPECT_EQ(play::nextVariant(0, 3), 3);
    EXPECT_EQ(play::nextVariant(4, 1), 1);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeClassic), 2, 7), 37);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeMirror), 3, 30), 90);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeVs), 3, 20), 80);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeUnless), 0, 12), 12);
    EXPECT_EQ(rules::levelKey(rules::modeFor(GameModeFree), 2, 12), 12);
    EXPECT_EQ(play::pictureDirectory(1), "imageResource/");
    EXPECT_EQ(play::pictureDirectory(4), "imageResource4/");
    EXPECT_EQ(play::pictureDirectory(5), "");
}

// The packages a play may read pictures from: named as the browser's packer names them.
TEST(PairChoice, PlayPackagesHoldEveryPictureTheModeCanShow) {
    const struct {
        GameMode mode;
        int stage, level;
        std::size_t count;
        const char* last;
    } cases[] = {
        {GameModeClassic, 2, 7, 2, "season3-37"}, {GameModeMirror, 3, 30, 2, "season3-90"},
        {GameModeUnless, 2, 0, 21, "season3-20"}, {GameModeFree, 1, 0, 21, "season3-20"},
        {GameModeVs, 0, 0, 61, "season3-80"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> packages = play::playPackages(rules::modeFor(c.mode), 3, c.stage, c.level);
        ASSERT_EQ(packages.size(), c.count) << c.mode;
        EXPECT_EQ(packages.front(), "season3") << c.mode;
        EXPECT_EQ(packages.back(), c.last) << c.mode;
    }
    EXPECT_EQ(play::playPackages(rules::modeFor(GameModeVs), 1, 0, 0)[21], "season1-31");
}

TEST(PairChoice, DistinctNumbersTakeFromAShrinkingPool) {
    std::deque<std::uint32_t> draws{7, 0, 5, 100};
    auto next = [&] {
        std::uint32_t d = draws.front();
        draws.pop_front();
        return d;
    };
    // Pool 1..8: index 7 → 8; pool 1..7: index 0 → 1; pool 2..7: index 5 → 7; pool 2..6: 100 % 5 = 0 → 2.
    EXPECT_EQ(play::distinctNumbers(4, 8, next), (std::vector<int>{8, 1, 7, 2}));
    std::uint32_t counter = 0;
    std::vector<int> all = play::distinctNumbers(25, 20, [&] { return counter++ * 7919u; });
    ASSERT_EQ(all.size(), 20u);
    std::sort(all.begin(), all.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(all[std::size_t(i)], i + 1);
}

TEST(PairChoice, TheMusicTrackDiffersFromTheLastOne) {
    // Draws that make track 2, 2, then 3.
    std::deque<long> draws{(1LL << 31) / 2, (1LL << 31) / 2, (1LL << 31) - 1};
    auto next = [&] {
        long d = draws.front();
        draws.pop_front();
        return d;
    };
    EXPECT_EQ(play::drawMusicTrack(2, next), 3);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(play::musicFile(3), "sound/gamebg3.mp3");
}

TEST(PlayRequest, ParsesModesByNameOrNumberAndChecksRanges) {
    std::string error;
    auto full = play::parsePlayRequest("classic:2:3:7", error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->mode, GameModeClassic);
    EXPECT_EQ(full->season, 2);
    EXPECT_EQ(full->stage, 3);
    EXPECT_EQ(full->level, 7);
    auto shortest = play::parsePlayRequest("VS", error);
    ASSERT_TRUE(shortest);
    EXPECT_EQ(shortest->mode, GameModeVs);
    EXPECT_EQ(shortest->season, 1);
    EXPECT_EQ(shortest->stage, 1);
    EXPECT_EQ(shortest->level, 1);
    EXPECT_EQ(play::parsePlayRequest("4:1", error)->mode, GameModeMirror);
    EXPECT_EQ(play::parsePlayRequest("1", error)->mode, GameModeFree);

    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"chess", "classic, mirror, unless, free or vs, or 1 to 5"},
        {"6", "1 to 5"},
        {"classic:5", "the season must be 1 to 4"},
        {"classic:0", "the season must be 1 to 4"},
        {"classic:1:4", "the stage must be 1 to 3"},
        {"classic:1:1:31", "the level must be 1 to 30"},
        {"classic:1:1:x", "the level must be 1 to 30"},
        {"classic:1:1:", "the level must be 1 to 30"},
        {"classic:1:1:1:1", "MODE[:SEASON[:STAGE[:LEVEL]]]"},
        {"", "1 to 5"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        error.clear();
        EXPECT_FALSE(play::parsePlayRequest(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
