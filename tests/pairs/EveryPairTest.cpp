// Every picture pair (4 seasons x 90 level keys x 3 variants) laid out by the
// real play scene with all eight of its differences, plain and mirrored. Each
// difference must lie inside its picture on both sides, be found by a touch
// at its centre on either picture (through the window's touch path, and no
// other difference with it), and really differ there from the base picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Classes/common/BoxedInt.h"
#include "Classes/data/DataReader.h"
#include "Classes/data/DiffDef.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/PairChoice.h"
#include "Classes/rules/Levels.h"
#include "Classes/session/SessionHelper.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/PixelDensity.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/GameHarness.h"

#ifndef FINDIFF_LEVEL_KEY_STRIDE
#define FINDIFF_LEVEL_KEY_STRIDE 1
#endif

namespace {

constexpr int kAllDiffs = DataReader::kDiffsPerEntry;
constexpr int kLevelKeys = rules::kStagesPerSeason * rules::kLevelsPerStage;
// A difference changes at least this share of its pixels by more than kChannelStep in some channel.
constexpr double kLeastChangedShare = 0.05;
constexpr int kChannelStep = 24;

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

DiffDef* diffAt(const FindDiffGameHelper& play, std::size_t i) { return play.round().diff(i); }

// The share of a difference's pixels where the changed picture differs from the base one.
double changedShare(const engine::Texture& changed, const engine::Texture& base, const engine::Rect& points) {
    const int x0 = int(points.minX() * engine::kPixelsPerPoint), y0 = int(points.minY() * engine::kPixelsPerPoint);
    const int x1 = int(points.maxX() * engine::kPixelsPerPoint), y1 = int(points.maxY() * engine::kPixelsPerPoint);
    int differing = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const engine::Color4B a = changed.pixelAt(x, y), b = base.pixelAt(x, y);
            differing += std::abs(a.r - b.r) > kChannelStep || std::abs(a.g - b.g) > kChannelStep ||
                         std::abs(a.b - b.b) > kChannelStep;
        }
    return all ? double(differing) / all : 0;
}

class EveryPair : public testing::Test {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        game = std::make_unique<GameHarness>();
    }
    void TearDown() override { game.reset(); }

    // A play scene of `mode` in `season`, past its "go" so that it takes touches.
    FindDiffGameHelper* open(GameMode mode, int season) {
        game->openPlay<FindDiffGameHelper>({mode, season, 1, 1});
        game->step(92);
        auto* play = dynamic_cast<FindDiffGameHelper*>(game->screen());
        if (play) {
            EXPECT_TRUE(play->isTouchEnabled());
        }
        return play;
    }

    // Lays out the pair of `levelKey` and `variant` again, with all eight differences.
    static void layOutAllEight(FindDiffGameHelper& play, int levelKey, int variant) {
        for (int tag : {FindDiffGameHelper::kLeftPictureTag, FindDiffGameHelper::kRightPictureTag}) play.removeChildByTag(tag);
        for (int i = 0; i < kAllDiffs; ++i) {
            play.removeChildByTag(FindDiffGameHelper::kPatchTagBase + i);
            play.removeChildByTag(FindDiffGameHelper::kLightTagBase + i);
        }
        SessionHelper::sharedInstance()->stageId = (levelKey - 1) / rules::kLevelsPerStage + 1;
        play.round().setLevelNumber((levelKey - 1) % rules::kLevelsPerStage + 1);
        play.round().setVariant(variant);
        play.initDiffImage(kAllDiffs);
    }

    // A touch at a layer point, down and up through the window's touch path; true when it found only `index`.
    bool touchFinds(FindDiffGameHelper& play, engine::Vec2 point, std::size_t index) {
        engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
        const engine::Vec2 pixels = game->windowPixelsOf(play.convertToWorldSpace(point));
        touches.handleWindowTouch(engine::TouchPhase::Began, 0, pixels);
        touches.handleWindowTouch(engine::TouchPhase::Ended, 0, pixels);
        bool onlyIt = true;
        for (std::size_t i = 0; i < play.round().diffCount(); ++i) onlyIt = onlyIt && diffAt(play, i)->found == (i == index);
        play.round().undoFinds();
        return onlyIt;
    }

    // Checks every pair of `season` in `mode`; returns how many were checked.
    int checkSeason(GameMode mode, int season) {
        FindDiffGameHelper* play = open(mode, season);
        if (!play) {
            ADD_FAILURE() << "no play scene for season " << season;
            return 0;
        }
        const std::string directory = play::pictureDirectory(season);
        int pairs = 0;
        for (int levelKey = 1; levelKey <= kLevelKeys; levelKey += FINDIFF_LEVEL_KEY_STRIDE)
            for (int variant = 1; variant <= play::kVariantsPerLevel; ++variant, ++pairs) {
                SCOPED_TRACE("season " + std::to_string(season) + " leftImage" + std::to_string(levelKey) + "_" +
                             std::to_string(variant) + (play->round().settings().mirrored ? " mirrored" : ""));
                layOutAllEight(*play, levelKey, variant);
                EXPECT_EQ(play->round().variant(), variant) << "the pair could not be shown";
                if (play->round().variant() == variant) checkPair(*play, directory, levelKey, variant);
                game->step();  // lets the release pool take what the layout let go
            }
        return pairs;
    }

    void checkPair(FindDiffGameHelper& play, const std::string& directory, int levelKey, int variant) {
        ASSERT_EQ(play.round().diffCount(), std::size_t(kAllDiffs));
        std::set<int> numbers;
        for (std::size_t i = 0; i < play.chosenDiffNumbers->size(); ++i)
            numbers.insert(static_cast<BoxedInt*>(play.chosenDiffNumbers->at(i))->id());
        EXPECT_EQ(numbers.size(), std::size_t(kAllDiffs)) << "every difference is laid out once";
        engine::Dictionary* entry = DataReader::sharedInstance()->getDiff(levelKey, variant);
        ASSERT_NE(entry, nullptr);
        engine::TextureCache& cache = engine::TextureCache::shared();
        engine::Texture* changed = cache.addImage(directory + entry->getAs<engine::String>("Image")->str());
        engine::Texture* base = cache.addImage(directory + entry->getAs<engine::String>("Image1")->str());
        ASSERT_TRUE(changed && base);
        for (std::size_t i = 0; i < play.round().diffCount(); ++i) {
            const int n = static_cast<BoxedInt*>(play.chosenDiffNumbers->at(i))->id();
            SCOPED_TRACE("different" + std::to_string(n));
            const DiffDef& diff = *diffAt(play, i);
            EXPECT_TRUE(inside(diff.rightRect, play.rightPicture->boundingBox()));
            EXPECT_TRUE(inside(diff.leftRect, play.leftPicture->boundingBox()));
            EXPECT_TRUE(touchFinds(play, {diff.rightRect.midX(), diff.rightRect.midY()}, i)) << "a touch on the right picture";
            EXPECT_TRUE(touchFinds(play, {diff.leftRect.midX(), diff.leftRect.midY()}, i)) << "a touch on the left picture";
            if (!play.round().settings().mirrored) {
                EXPECT_GE(changedShare(*changed, *base, *DataReader::getDiffRectFrom(entry, n)), kLeastChangedShare)
                    << "the changed picture hardly differs from the base one there";
            }
        }
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(EveryPair, EachOfTheEightDifferencesIsFoundAtItsCentreOnEitherPictureAndDiffers) {
    int pairs = 0;
    for (int season = 1; season <= rules::kSeasonCount; ++season) pairs += checkSeason(GameModeClassic, season);
    EXPECT_EQ(pairs, rules::kSeasonCount * ((kLevelKeys - 1) / FINDIFF_LEVEL_KEY_STRIDE + 1) * play::kVariantsPerLevel);
}

TEST_F(EveryPair, OnTheMirroredPictureToo) {
    for (int season = 1; season <= rules::kSeasonCount; ++season) checkSeason(GameModeMirror, season);
}

}  // namespace
