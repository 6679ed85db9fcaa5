// The window changing size in the middle of a level: the design size follows
// the new shape and the level goes on from where it was (pair, finds,
// countdown, points, tools); taps at the new size still find differences.
// The screen lays itself out again for each shape, as it would have been
// built there: the layout check holds and the pictures stand about the centre.
#include "Classes/session/SessionHelper.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "tests/play/PlayTestSupport.h"
#include "Classes/play/PlayGeometry.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScratchDir.h"

namespace {

using ResizedPlay = PlayScenario;

struct RoundState {
    int pair, found, lights, seconds, score, magnifiers, addTimes;
    bool operator==(const RoundState&) const = default;
};

RoundState stateOf(const play::Round& round) {
    return {round.pictureCounter(), int(round.foundCount()), round.lightsLit(), round.remainingSeconds(),
            round.score(), round.magnifierCount(), round.addTimeCount()};
}

TEST_F(ResizedPlay, ALevelKeepsItsWholeStateThroughEveryResizeAndPlaysOn) {
    FindDiffGameHelper* layer = start({GameModeClassic, 2, 1, 4});
    ASSERT_NE(layer, nullptr);
    tapDiff(0);
    tapDiff(1, true);
    int announced = 0;
    engine::NotificationCenter::shared().addObserver(&announced, [&announced](engine::Ref*) { ++announced; },
                                                     engine::Director::kDesignSizeChanged);
    const RoundState before = stateOf(layer->round());
    ASSERT_EQ(before.found, 2);

    engine::Director& director = engine::Director::shared();
    const std::filesystem::path shots = scratchDir("shots");
    const engine::Size sizes[] = {{1024, 768}, {2520, 1080}, {2048, 1536}, {1136, 640}};
    int step = 0;
    for (engine::Size size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        game->step(1);
        ++step;
        EXPECT_EQ(play(), layer) << "the same level, not a new one";
        EXPECT_EQ(director.winSize().height, 320);
        EXPECT_NEAR(director.winSize().width, 320 * size.width / size.height, 0.01f);
        EXPECT_NEAR(director.viewportPixels().size.width, size.width, 0.01f) << "no bars";
        EXPECT_NEAR(director.viewportPixels().size.height, size.height, 0.01f) << "no bars";
        EXPECT_EQ(announced, step);
        RoundState now = stateOf(layer->round());
        EXPECT_LE(before.seconds - now.seconds, 1) << "the countdown runs on, no more";
        now.seconds = before.seconds;
        EXPECT_EQ(now, before);
        for (const std::string& fault : screenLayoutFaults(*game->runningScene())) ADD_FAILURE() << fault;
        const float width = director.winSize().width;
        EXPECT_FLOAT_EQ(layer->leftPicture->position().x, play::leftPictureX(width));
        EXPECT_FLOAT_EQ(layer->rightPicture->position().x, play::rightPictureX(width));
        // Each difference's places moved with their pictures.
        for (std::size_t i = 0; i < diffCount(); ++i) {
            const engine::Rect right = layer->rightPicture->boundingBox(), left = layer->leftPicture->boundingBox();
            const engine::Rect& onRight = diff(i)->rightRect;
            const engine::Rect& onLeft = diff(i)->leftRect;
            EXPECT_TRUE(right.contains(onRight.origin) && right.contains({onRight.maxX(), onRight.maxY()})) << i;
            EXPECT_TRUE(left.contains(onLeft.origin) && left.contains({onLeft.maxX(), onLeft.maxY()})) << i;
        }
        // The two finds' sparkles, still playing, stay on their places.
        int sparkles = 0;
        for (engine::Node* child : layer->children())
            if (child->tag() == FindDiffGameHelper::kSparkleTag) {
                ++sparkles;
                const engine::Vec2 at = child->position();
                const auto on = [at](const engine::Rect& place) { return (centre(place) - at).length() < 0.01f; };
                EXPECT_TRUE(on(diff(0)->leftRect) || on(diff(0)->rightRect) || on(diff(1)->leftRect) ||
                            on(diff(1)->rightRect))
                    << at.x << "," << at.y;
            }
        EXPECT_EQ(sparkles, 4);
        // Left to look at: the level laid out again at each shape.
        EXPECT_TRUE(game->screenshot(shots / (std::to_string(int(size.width)) + "x" +
                                                     std::to_string(int(size.height)) + ".png")));
    }

    // At a wide shape the taps, mapped through the new design size, still find the rest.
    director.setFrameSize({2520, 1080});
    game->step(1);
    for (std::size_t i = 0; i < diffCount(); ++i)
        if (!diff(i)->found) {
            tapDiff(i);
            EXPECT_TRUE(diff(i)->found) << i;
        }
    EXPECT_TRUE(layer->round().pairCleared());
    game->step(kNextPairFrames);
    EXPECT_EQ(play()->round().pictureCounter(), before.pair + 1);
    engine::NotificationCenter::shared().removeAllObservers(&announced);
}

TEST_F(ResizedPlay, ThePausedLevelStaysPausedThroughAResize) {
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    press("pause.png");
    game->step(8);
    ASSERT_TRUE(layer->pauseShown);
    const int seconds = layer->round().remainingSeconds();
    engine::Director::shared().setFrameSize({1024, 768});
    game->step(120);
    EXPECT_TRUE(layer->pauseShown);
    for (const std::string& fault : screenLayoutFaults(*game->runningScene())) ADD_FAILURE() << fault;
    EXPECT_EQ(layer->round().remainingSeconds(), seconds) << "no time passes under the pause";
}

}  // namespace
