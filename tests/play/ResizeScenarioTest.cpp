// The window changing size in the middle of a level: the design size follows
// the new shape and the level goes on from where it was (pair, finds,
// countdown, points, tools); taps at the new size still find differences.
// The screen lays itself out again for each shape, as it would have been
// built there: the layout check holds and the pictures stand about the centre.
#include <optional>
#include <set>

#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/storage/UserDefault.h"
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

// The play layer's sprites tagged `tag`.
std::set<engine::Node*> spritesNow(const FindDiffGameHelper& layer, int tag) {
    std::set<engine::Node*> sprites;
    for (engine::Node* child : layer.children())
        if (dynamic_cast<engine::Sprite*>(child) && child->tag() == tag) sprites.insert(child);
    return sprites;
}

// The sprites that came since `before`, kept alive to look at after they have finished.
std::vector<engine::RefPtr<engine::Node>> newcomers(const std::set<engine::Node*>& before,
                                                    const std::set<engine::Node*>& after) {
    std::vector<engine::RefPtr<engine::Node>> added;
    for (engine::Node* node : after)
        if (!before.contains(node)) added.emplace_back(node);
    return added;
}

// What a find and a miss set off is still showing when the window changes
// shape (the pictures draw together at 4:3 and apart again): each effect goes
// with its picture (the sparkles stay on the difference, the bonus rises over
// it, the cross stays where the tap was) and every coin, in the air or still
// waiting to leave, lands on the coin box where it stands now.
TEST_F(ResizedPlay, EffectsStillShowingGoWithTheirPicturesAndCoinsLandOnTheCoinBox) {
    setSkill(4, 2);  // three coins an award: two wait while the first flies
    setSkill(5, 5);  // a 45 in 100 chance of an award
    setSkill(2, 1);  // a find adds seconds: the bonus picture rises over it
    FindDiffGameHelper* layer = start({GameModeClassic, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    engine::UserDefault& storage = engine::UserDefault::shared();
    std::optional<std::size_t> awarded;
    std::vector<engine::RefPtr<engine::Node>> sparkles, flying;
    for (int pair = 0; pair < 3 && !awarded; ++pair) {
        for (std::size_t i = 0; i < diffCount() && !awarded; ++i) {
            const int coins = storage.getInteger("coinNumber");
            const auto sparklesBefore = spritesNow(*layer, FindDiffGameHelper::kSparkleTag);
            const auto flyingBefore = spritesNow(*layer, FindDiffGameHelper::kFlyingTag);
            tapDiff(i);
            if (storage.getInteger("coinNumber") == coins) continue;
            awarded = i;
            sparkles = newcomers(sparklesBefore, spritesNow(*layer, FindDiffGameHelper::kSparkleTag));
            flying = newcomers(flyingBefore, spritesNow(*layer, FindDiffGameHelper::kFlyingTag));
        }
        if (!awarded) game->step(kNextPairFrames);
    }
    ASSERT_TRUE(awarded) << "no coin award in three pairs";
    ASSERT_EQ(sparkles.size(), 2u);
    ASSERT_EQ(flying.size(), 4u) << "three coins and the bonus picture";

    engine::Director::shared().setFrameSize({1024, 768});
    game->step(2);
    const DiffDef& found = *diff(*awarded);
    for (const auto& sparkle : sparkles) {
        ASSERT_NE(sparkle->parent(), nullptr) << "still showing";
        const engine::Vec2 at = sparkle->position();
        EXPECT_TRUE(at == centre(found.rightRect) || at == centre(found.leftRect)) << at.x << "," << at.y;
    }
    game->stepSeconds(2);
    const engine::Vec2 coinBox = heldPoint(755, 725, HeldTo::Right);
    const engine::Vec2 overTheFind = centre(found.rightRect) + engine::Vec2{0, 40};
    int coinsLanded = 0;
    for (const auto& piece : flying) {
        EXPECT_EQ(piece->parent(), nullptr) << "done and gone";
        const engine::Vec2 at = piece->position();
        coinsLanded += at == coinBox;
        EXPECT_TRUE(at == coinBox || at == overTheFind) << at.x << "," << at.y;
    }
    EXPECT_EQ(coinsLanded, 3);

    // A miss on the left picture, then a shape that moves that picture the other way.
    if (layer->round().pairCleared()) game->step(kNextPairFrames);
    const engine::Vec2 miss = missOnLeft();
    const engine::Vec2 leftBefore = layer->leftPicture->position();
    tapDesign(miss);
    const std::vector<engine::RefPtr<engine::Node>> crosses =
        newcomers({}, spritesNow(*layer, FindDiffGameHelper::kCrossTag));
    ASSERT_EQ(crosses.size(), 1u);
    engine::Director::shared().setFrameSize({2520, 1080});
    game->step(2);
    EXPECT_EQ(crosses.front()->position(), miss + (layer->leftPicture->position() - leftBefore));
    EXPECT_NE(layer->leftPicture->position(), leftBefore);
}

// The Vs pair count is a number and a "/5" badge: at every shape the badge's
// "/5" starts where the number's digit cell ends and stands on its line.
TEST_F(ResizedPlay, TheVsPairCountReadsAsOneAtEveryShape) {
    FindDiffGameHelper* layer = start({GameModeVs, 1, 1, 1});
    ASSERT_NE(layer, nullptr);
    const CKNumberLabel* number = layer->vsCounters.pictureLabel;
    const engine::Sprite* badge = layer->vsCounters.pairBadge;
    ASSERT_TRUE(number && badge);
    for (engine::Size size : {engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        engine::Director::shared().setFrameSize(size);
        game->step(1);
        const engine::Rect digits = number->boundingBox(), box = badge->boundingBox(), ink = badge->inkBox();
        EXPECT_NEAR(box.minX() + ink.minX() * badge->scaleX(), digits.maxX(), 0.01f) << "no gap before the slash";
        EXPECT_NEAR(box.minY() + ink.minY() * badge->scaleY(), digits.minY(), 0.01f) << "on the number's line";
        EXPECT_LT(ink.size.width, box.size.width) << "the badge has a clear margin to leave out";
    }
}

}  // namespace
