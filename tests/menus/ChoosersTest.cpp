// The season and stage choosers on the real game: the saved pages, swipes,
// card presses and what the stage cards show.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/Guanka.h"
#include "Classes/menus/PagedLayer.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/storage/AssetPackages.h"
#include "engine/storage/UserDefault.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using namespace menutest;

// Drives the season and stage choosers in a launched game and compares two results: where the page
// container stands and which page number is saved. A test stores its page or star sums before the
// chooser opens, then swipes or taps and steps frames until the slide or fade is over. The stage
// chooser also depends on the session's mode and season, so these are set before it opens. The
// position helper copes with a screen that isn't paged, so landing on the wrong screen shows as a
// failed comparison.
PagedLayer* pagedScreen(const GameHarness& game) { return dynamic_cast<PagedLayer*>(game.screen()); }

// Gives 1e9 when the screen isn't paged or has no container: no page stands there, so the caller's
// comparison fails instead of following a null pointer.
float containerX(const GameHarness& game) {
    PagedLayer* screen = pagedScreen(game);
    return screen && screen->pageContainer() ? screen->pageContainer()->position().x : 1e9f;
}

// Pages lie one long side apart and the container moves left to show a later one: page 1 is at 0,
// page 3 at minus two long sides.
float pageX(int page) { return -longSide() * float(page - 1); }

void openStages(GameHarness& game, int mode, int season) {
    SessionHelper::sharedInstance()->mode = mode;
    SessionHelper::sharedInstance()->seasonId = season;
    game.open("ChooseGuanka");
}

TEST(Choosers, OpenOnTheSavedPageAndTurnAMissingOrBrokenOneIntoPageOne) {
    // Saved page and expected page: 0 stands for nothing saved, 3 and 4 are kept, 5 lies past the
    // last page and -2 before the first.
    const std::pair<int, int> cases[] = {{0, 1}, {3, 3}, {4, 4}, {5, 1}, {-2, 1}};
    for (auto [saved, page] : cases) {
        SCOPED_TRACE("saved page " + std::to_string(saved));
        GameHarness game;
        if (saved != 0) engine::UserDefault::shared().setInteger("SeaPageNo1", saved);
        game.open("ChooseSeason");
        EXPECT_EQ(containerX(game), pageX(page));
        EXPECT_EQ(engine::UserDefault::shared().getInteger("SeaPageNo1"), page);
        if (page != saved) {
            EXPECT_EQ(game.savedInt("SeaPageNo1"), 1);  // stored and flushed
        }
    }
}

TEST(Choosers, OneSwipeTurnsOnePageStoredAtOnceAndTheEndsRefuse) {
    GameHarness game;
    game.open("ChooseSeason");
    swipeRight(game);  // on page 1
    EXPECT_EQ(containerX(game), pageX(1));
    EXPECT_EQ(game.savedInt("SeaPageNo1"), 1);

    game.swipe(bottomRight(game), bottomLeft(game), 20);  // one long swipe: one page
    EXPECT_EQ(game.savedInt("SeaPageNo1"), 2);            // stored while the slide is under way
    // x falls as the page number rises, so during the slide the container is below page 1's 0 and
    // above page 2's minus one long side.
    EXPECT_LT(containerX(game), pageX(1));
    EXPECT_GT(containerX(game), pageX(2));
    game.step(30);
    EXPECT_EQ(containerX(game), pageX(2));

    // From page 2, two swipes reach 3 and 4; the third is refused on the last page and leaves
    // position and saved number as they were.
    for (int page : {3, 4, 4}) {
        swipeLeft(game);
        EXPECT_EQ(game.savedInt("SeaPageNo1"), page);
        EXPECT_EQ(containerX(game), pageX(page));
    }
    swipeRight(game);
    EXPECT_EQ(game.savedInt("SeaPageNo1"), 3);
}

TEST(Choosers, ATouchThatBeginsOnACardPressesTheCardInsteadOfPaging) {
    GameHarness game;
    engine::UserDefault::shared().setInteger("SeaPageNo1", 3);
    game.open("ChooseSeason");
    game.swipe(centre(game), bottomLeft(game));
    // Long enough for a slide to show itself, had the swipe started one.
    game.step(40);
    EXPECT_EQ(containerX(game), pageX(3));
    EXPECT_EQ(game.screenClass(), "ChooseSeason");  // lifted away from the card: no press

    game.tap(centre(game));
    game.settle();
    EXPECT_EQ(game.screenClass(), "MenuLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->seasonId, 3);
}

TEST(Choosers, ASeasonOpensItsMenuOnlyOnceItsPicturesAreAtHand) {
    GameHarness game;
    engine::UserDefault::shared().setInteger("SeaPageNo1", 2);
    std::string asked;
    engine::AssetPackages::Ready ready;
    // Holds back the season's download: its callback is kept in `ready`, and the test decides when
    // the pictures arrive by calling it.
    engine::AssetPackages::shared().setFetcher([&](const std::vector<std::string>& packages, engine::AssetPackages::Ready done) {
        if (packages == std::vector<std::string>{"interface"}) return done();  // the screens' pictures: at hand
        asked = packages.front();
        ready = std::move(done);
    });
    // Differs from the season on page 2, so the checks can tell whether the press has already
    // changed it.
    SessionHelper::sharedInstance()->seasonId = 1;
    game.open("ChooseSeason");
    game.tap(centre(game));
    game.settle();
    EXPECT_EQ(asked, "season2");
    EXPECT_EQ(game.screenClass(), "ChooseSeason");  // still downloading
    EXPECT_EQ(SessionHelper::sharedInstance()->seasonId, 1);

    ASSERT_TRUE(ready);
    ready();
    game.settle();
    EXPECT_EQ(game.screenClass(), "MenuLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->seasonId, 2);
    engine::AssetPackages::shared().setFetcher(nullptr);
}

TEST(Choosers, TheStageChooserKeepsAPagePerSeasonAndModeAndShowsEachStagesStars) {
    GameHarness game;
    // The key names season and mode: M5 is Classic and M4 Mirror, so page 3 saved here must not
    // show when Mirror opens.
    engine::UserDefault::shared().setInteger("GankaPageNoS2M5", 3);
    GameHelper::setGuanKaTotalStar(41, GameModeClassic, 2, 2);
    // Another sum for the same stage in Mirror; card 2 shows 41 in Classic only if the modes are
    // kept apart.
    GameHelper::setGuanKaTotalStar(7, GameModeMirror, 2, 2);

    openStages(game, GameModeMirror, 2);
    EXPECT_EQ(containerX(game), pageX(1));
    EXPECT_EQ(game.savedInt("GankaPageNoS2M4"), 1);
    openStages(game, GameModeClassic, 2);
    EXPECT_EQ(containerX(game), pageX(3));

    engine::Node* container = pagedScreen(game)->pageContainer();
    ASSERT_EQ(container->children().size(), 3u);
    // Right edge of the previous card's star sum, empty for the first card, which has nothing to
    // compare with.
    std::optional<float> sumEnd;
    for (engine::Node* node : container->children()) {
        auto* card = dynamic_cast<Guanka*>(node);
        ASSERT_NE(card, nullptr);
        const int id = card->cardId();
        EXPECT_EQ(card->zOrder(), id == 1 ? 30 : 0);
        engine::Node* item = card->children().front()->getChildByTag(id);
        ASSERT_NE(item, nullptr);
        auto* number = dynamic_cast<engine::LabelAtlas*>(item->getChildByTag(Guanka::kNumberLabelTag));
        auto* stars = dynamic_cast<engine::LabelAtlas*>(item->getChildByTag(Guanka::kStarSumLabelTag));
        ASSERT_TRUE(number && stars);
        EXPECT_EQ(number->string(), std::to_string(id));
        EXPECT_EQ(stars->string(), id == 2 ? "41" : "0");
        // "0" closes up to the painted "/90" as "41" does: both end at the same place.
        if (sumEnd) {
            EXPECT_FLOAT_EQ(stars->boundingBox().maxX(), *sumEnd);
        }
        sumEnd = stars->boundingBox().maxX();
    }

    game.tap(centre(game));
    game.settle();
    EXPECT_EQ(game.screenClass(), "LevelLayer");
    EXPECT_EQ(SessionHelper::sharedInstance()->stageId, 3);
}

}  // namespace
