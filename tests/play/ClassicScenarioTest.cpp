// Classic and Mirror through real taps: pairs cleared one by one, the variant
// cycle, the level's result and its one scene change, time-outs and wrong taps.
#include "Classes/data/DataReader.h"
#include "tests/play/PlayTestSupport.h"

namespace {

using ClassicPlay = PlayScenario;

// The rectangle sizes of an entry's differences, halved as the reader reads them.
std::vector<engine::Size> entrySizes(int levelKey, int variant) {
    std::vector<engine::Size> sizes;
    engine::Dictionary* entry = DataReader::sharedInstance()->getDiff(levelKey, variant);
    // The differences are numbered from 1, hence the inclusive bound. A null rectangle is skipped,
    // so the result may hold fewer than kDiffsPerEntry sizes.
    for (int n = 1; n <= DataReader::kDiffsPerEntry; ++n)
        if (auto r = DataReader::getDiffRectFrom(entry, n)) sizes.push_back(r->size);
    return sizes;
}

TEST_F(ClassicPlay, ALevelClearsPairByPairAndLeavesItsSecondsForTheClearedScreen) {
    SessionHelper* session = SessionHelper::sharedInstance();
    // The session outlives a single level, so the result is zeroed here. Otherwise the later check
    // that it is still 0 just before the level ends could fail on an old value.
    session->levelResult = 0;
    FindDiffGameHelper* layer = start({GameModeClassic, 2, 2, 7});
    ASSERT_NE(layer, nullptr);
    // 180 s is the limit with no time skill set; level 3 of skill 1 makes it 210 in the countdown
    // test below.
    EXPECT_EQ(layer->round().timeLimit(), 180);
    EXPECT_TRUE(effectPlayed("sound/Letusgo.wav"));

    std::vector<int> variants;
    for (int pair = 1; pair <= 3; ++pair) {
        SCOPED_TRACE(pair);
        layer = play();
        ASSERT_EQ(layer->round().pictureCounter(), pair);
        ASSERT_EQ(diffCount(), 5u);
        EXPECT_EQ(layer->getChildByTag(FindDiffGameHelper::kLeftPictureTag), static_cast<engine::Node*>(layer->leftPicture));
        variants.push_back(layer->round().variant());
        // Level 7 of stage 2 is the level key 37: the patches are that entry's differences.
        const std::vector<engine::Size> sizes = entrySizes(37, layer->round().variant());
        // Only sizes are compared, and in no fixed order, so this shows that the patches belong to
        // the right entry, not where they lie.
        for (std::size_t i = 0; i < diffCount(); ++i)
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), diff(i)->rightRect.size), sizes.end());
        for (std::size_t i = 0; i < diffCount(); ++i) {
            // Odd indexes tap the left picture and even ones the right, so each pair is cleared by
            // taps on both.
            tapDiff(i, i % 2 == 1);  // either picture finds it
            EXPECT_TRUE(diff(i)->found);
            EXPECT_EQ(layer->round().lightsLit(), int(i) + 1);
        }
        // The sound history runs on across the pairs, so the count goes 5, 10, 15.
        EXPECT_EQ(effectCount("sound/JigSawCorrectSound.wav"), std::size_t(5 * pair));
        // No frames are stepped after the third pair, because the delay from the last find to the
        // stored result is counted frame by frame below.
        if (pair < 3) {
            game->step(kNextPairFrames);
            EXPECT_EQ(session->pictureIndex, variants.back());
        }
    }
    // The cycle is 1, 2, 3, then 1 again, as 3 % 3 + 1 = 1. The first variant is not assumed, so
    // only the steps between pairs are checked.
    EXPECT_EQ(variants[1], variants[0] % 3 + 1);
    EXPECT_EQ(variants[2], variants[1] % 3 + 1);

    // The last tap's down and up took 3 frames since the find.
    LogCapture log;
    const int secondsAtLastFind = layer->round().remainingSeconds();
    // With the 3 frames already spent by the tap this makes 34, one short of the frame that stores
    // the result.
    game->step(31);
    EXPECT_EQ(session->levelResult, 0);
    EXPECT_TRUE(screensOpened(log).empty());
    game->step(1);  // the 35th frame after the last find
    EXPECT_EQ(session->levelResult, layer->round().remainingSeconds());
    // The clock may tick once within these 32 frames, so the stored result can be one second below
    // the count read at the last find.
    EXPECT_GE(session->levelResult, secondsAtLastFind - 1);
    EXPECT_TRUE(screensOpened(log).empty());
    // The result is stored before the scene changes, so the cleared screen can read it. Comparing
    // the whole list of opened screens also fails if the change happens twice.
    game->step(31);
    game->settle();
    EXPECT_EQ(screensOpened(log), std::vector<std::string>{"ClassicClear"});
    EXPECT_FALSE(engine::Audio::shared().isBackgroundMusicPlaying());
    // The level keeps the second pair's variant; the next level's first pair follows it.
    EXPECT_EQ(session->pictureIndex, variants[1]);
    layer = start({GameModeClassic, 2, 2, 8});
    // If the pairs showed 2, 3 and 1, the session keeps 3 and the next level opens with 3 % 3 + 1
    // = 1, the variant number the third pair had.
    EXPECT_EQ(layer->round().variant(), variants[1] % 3 + 1);
}

TEST_F(ClassicPlay, LeavingPlayReleasesThePairsPicturesFoundPatchesAndAll) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    layer = play();
    // The path is copied while the layer is alive, because the layer and its pictures must not be
    // touched after the menu opens.
    const std::string base = layer->leftPicture->texture()->path();
    for (std::size_t i = 0; i < diffCount(); ++i) tapDiff(i);  // the found patches hold the changed picture
    game->step(kNextPairFrames);
    // The first pair's texture is still cached after the second pair comes in. Without this check
    // the null expected below could pass for a texture dropped earlier.
    ASSERT_NE(engine::TextureCache::shared().textureForKey(base), nullptr);

    game->open("Layer-MenuLayer");
    game->step(2);
    EXPECT_EQ(engine::TextureCache::shared().textureForKey(base), nullptr);
}

TEST_F(ClassicPlay, TheCountdownRunsFromGoAndEndsTheLevelOnTheTickAfterZero) {
    // Level 3 adds 30 s to the 180, giving the 210 expected below.
    setSkill(1, 3);
    // The false argument leaves the level before its "go", while touches are still off and the
    // clock stands.
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1}, false);
    EXPECT_EQ(layer->round().remainingSeconds(), 210);
    EXPECT_FALSE(layer->isTouchEnabled());
    // Only the 60 frames after "go" count as a tick, so 210 becomes 209 however long the opening
    // takes.
    game->step(kGoFrames + 60);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->round().remainingSeconds(), 209);

    layer->round().setRemainingSeconds(4);
    LogCapture log;
    game->step(60);
    EXPECT_EQ(layer->round().remainingSeconds(), 3);
    EXPECT_TRUE(effectPlayed("sound/321.wav"));
    // Three ticks take the count from 3 to 0. Reaching 0 does not end the level; that takes one
    // more tick, and then the reveal runs before the screen changes.
    game->step(180);
    EXPECT_EQ(layer->round().remainingSeconds(), 0);
    EXPECT_TRUE(screensOpened(log).empty());
    game->step(60 + kRevealFrames);
    game->settle();
    EXPECT_EQ(screensOpened(log), std::vector<std::string>{"ClassicTimeOut"});
}

TEST_F(ClassicPlay, WrongTapsCostSecondsByTheWrongTapSkillAndShowACross) {
    // A wrong tap costs 10 seconds less the skill level and stops at 0: 60 becomes 50 at level 0
    // and 54 at level 4, while 4 becomes 0 at either. The bar shows the share of the 180 s used
    // up: 50 s left gives about 72, within 2 of the 73 listed, and 54 s left gives 70.
    const struct {
        int skill3, before, after, barFrom;
    } cases[] = {{0, 60, 50, 73}, {4, 60, 54, 70}, {0, 4, 0, 100}, {4, 4, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill 3 at " << c.skill3 << ", " << c.before << " s");
        setSkill(3, c.skill3);
        // Each case starts its own level, so the single cross expected below can only come from
        // this case's tap.
        FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 2});
        layer->round().setRemainingSeconds(c.before);
        tapDesign(missOnLeft());
        EXPECT_EQ(layer->round().remainingSeconds(), c.after);
        EXPECT_EQ(childrenTagged(FindDiffGameHelper::kCrossTag), 1u);
        EXPECT_TRUE(effectPlayed("sound/ClickError.wav"));
        ASSERT_NE(layer->timeBar, nullptr);
        EXPECT_NEAR(layer->timeBar->percentage(), c.barFrom, 2.0);
        for (std::size_t i = 0; i < diffCount(); ++i) EXPECT_FALSE(diff(i)->found);
        if (c.after == 0) {  // the next tick ends the level
            LogCapture log;
            game->step(61 + kRevealFrames);
            game->settle();
            EXPECT_EQ(screensOpened(log), std::vector<std::string>{"ClassicTimeOut"});
        }
    }
}

TEST_F(ClassicPlay, TapsOffThePicturesAndOnFoundDifferencesChangeNothing) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 3});
    const int before = layer->round().remainingSeconds();
    tapDesign({float(layer->winWidth) / 2, float(layer->winHeight) / 2});
    tapDiff(0);
    // The same difference is tapped again, now on the left picture. It must not light a second
    // lamp, repeat the sound or count as a wrong tap.
    tapDiff(0, true);
    EXPECT_EQ(layer->round().remainingSeconds(), before);
    EXPECT_EQ(layer->round().lightsLit(), 1);
    EXPECT_EQ(childrenTagged(FindDiffGameHelper::kCrossTag), 0u);
    EXPECT_EQ(effectCount("sound/JigSawCorrectSound.wav"), 1u);
}

TEST_F(ClassicPlay, TheFindBonusStopsAt230) {
    setSkill(2, 3);
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 4});
    // Level 3 would add 3 s, but 228 + 3 passes the cap, so only 2 are added. From 100 the full 3
    // fit.
    layer->round().setRemainingSeconds(228);
    tapDiff(0);
    EXPECT_EQ(layer->round().remainingSeconds(), 230);
    // Coin sprites carry the same tag, so the number of flying nodes is only bounded from below.
    EXPECT_GE(childrenTagged(FindDiffGameHelper::kFlyingTag), 1u);
    layer->round().setRemainingSeconds(100);
    tapDiff(1);
    EXPECT_EQ(layer->round().remainingSeconds(), 103);
}

TEST_F(ClassicPlay, MirrorFindsOnTheFlippedPicture) {
    FindDiffGameHelper* layer = start({GameModeMirror, 1, 1, 5});
    ASSERT_NE(layer->leftPicture, nullptr);
    EXPECT_TRUE(layer->leftPicture->isFlipX());
    EXPECT_FALSE(layer->rightPicture->isFlipX());
    for (std::size_t i = 0; i < diffCount(); ++i) {
        const engine::Rect right = diff(i)->rightRect, left = diff(i)->leftRect;
        // The flip maps a rectangle to its distance from the other edge. In a window 1136 wide, a
        // right rectangle at x 700 with width 60 gives a left one at 1136 - 700 - 60 = 376. Its
        // height on the screen stays the same.
        EXPECT_FLOAT_EQ(left.origin.x, float(layer->winWidth) - right.origin.x - right.size.width);
        EXPECT_FLOAT_EQ(left.origin.y, right.origin.y);
    }
    tapDiff(2, true);
    EXPECT_TRUE(diff(2)->found);
    EXPECT_EQ(layer->round().lightsLit(), 1);
}

}  // namespace
