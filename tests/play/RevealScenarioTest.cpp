// A pair's time-out shows the differences still unfound before play moves on,
// in every mode, through real taps and frames: outlined on both pictures for
// 1.5 s (a tap ends it sooner), the result screen or the next Vs pair after it,
// and nothing stored changes meanwhile.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/play/MissedReveal.h"
#include "tests/play/PlayTestSupport.h"

namespace {

class RevealPlay : public PlayScenario {
protected:
    // The saved file's bytes, as the last flush left them.
    std::string savedBytes() const {
        std::ostringstream bytes;
        for (const auto& entry : std::filesystem::directory_iterator(game->dataFolder()))
            bytes << entry.path().filename() << ':' << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        return bytes.str();
    }
    // The rectangles a reveal of the live differences outlines, right then left of each.
    std::vector<engine::Rect> liveOutlines() const {
        std::vector<engine::Rect> outlines;
        for (std::size_t i : round().liveDiffs()) {
            outlines.push_back(diff(i)->rightRect);
            outlines.push_back(diff(i)->leftRect);
        }
        return outlines;
    }
    // Finds one difference, lets the countdown run out up to the frame of its
    // tick at 0 and returns the outlines a reveal should show.
    std::vector<engine::Rect> findOneAndRunOut() {
        tapDiff(0);
        play()->round().setRemainingSeconds(0);
        const std::vector<engine::Rect> expected = liveOutlines();
        for (int frame = 0; frame < 61 && !play()->missedReveal; ++frame) game->step();
        return expected;
    }
};

TEST_F(RevealPlay, ATimedOutPairShowsWhatWasMissedThenMovesOn) {
    const struct {
        GameMode mode;
        const char* next;  // the screen after the reveal; null: the next Vs pair
    } cases[] = {{GameModeClassic, "ClassicTimeOut"}, {GameModeMirror, "ClassicTimeOut"},
                 {GameModeUnless, "UnlessTimeOut"},   {GameModeFree, "UnlessTimeOut"},
                 {GameModeVs, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // The first find ever marks itself; that mark is no part of what the reveal leaves alone.
        engine::UserDefault::shared().setBool("FirstFindDone", true);
        FindDiffGameHelper* layer = start({c.mode, 1, 1, 1});
        engine::UserDefault::shared().flush();
        const std::string stored = savedBytes();
        LogCapture log;
        const std::vector<engine::Rect> expected = findOneAndRunOut();
        ASSERT_NE(layer->missedReveal, nullptr);
        EXPECT_EQ(layer->missedReveal->outlines(), expected);
        EXPECT_EQ(expected.size(), 2 * (diffCount() - 1));
        EXPECT_FALSE(layer->toolMenu->isTouchEnabled()) << "no pause nor tool during the reveal";
        game->step(80);  // still showing after 1.3 s
        EXPECT_EQ(play(), layer);
        EXPECT_NE(layer->missedReveal, nullptr);
        EXPECT_TRUE(screensOpened(log).empty());
        EXPECT_EQ(savedBytes(), stored);
        game->step(12);
        if (c.next) {
            game->settle();
            EXPECT_EQ(screensOpened(log), std::vector<std::string>{c.next});
        } else {
            EXPECT_EQ(layer->missedReveal, nullptr);
            EXPECT_EQ(layer->round().pictureCounter(), 2);
            EXPECT_TRUE(layer->toolMenu->isTouchEnabled());
            EXPECT_TRUE(screensOpened(log).empty());
        }
    }
}

TEST_F(RevealPlay, ATapEndsTheRevealAtOnceAndFindsNothing) {
    for (GameMode mode : {GameModeClassic, GameModeVs}) {
        SCOPED_TRACE(mode);
        FindDiffGameHelper* layer = start({mode, 1, 1, 1});
        LogCapture log;
        findOneAndRunOut();
        ASSERT_NE(layer->missedReveal, nullptr);
        const std::size_t finds = effectCount("sound/JigSawCorrectSound.wav");
        tapDiff(round().liveDiffs().front());
        EXPECT_EQ(effectCount("sound/JigSawCorrectSound.wav"), finds) << "the skipping tap is no find";
        if (mode == GameModeVs) {
            EXPECT_EQ(layer->missedReveal, nullptr);
            EXPECT_EQ(layer->round().pictureCounter(), 2);
            EXPECT_EQ(layer->round().vsLeftScore() + layer->round().vsRightScore(), 150) << "the one find before";
            continue;
        }
        game->settle();
        EXPECT_EQ(screensOpened(log), std::vector<std::string>{"ClassicTimeOut"});
    }
}

// Found ones keep their red outline beside the reveal; a cleared pair has nothing to reveal.
TEST_F(RevealPlay, OnlyTimeOutsWithDifferencesLeftReveal) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    clearPair();
    game->step(kNextPairFrames);
    EXPECT_EQ(layer->missedReveal, nullptr);
    EXPECT_EQ(layer->round().pictureCounter(), 2);
    LogCapture log;
    clearPair();
    layer->round().setRemainingSeconds(0);
    game->step(61);  // the pair was cleared before its tick at 0
    EXPECT_EQ(layer->missedReveal, nullptr);
}

}  // namespace
