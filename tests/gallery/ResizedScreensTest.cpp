// Every screen follows the window's shape: opened at 1024 x 768, then the
// window goes to 21:9, 16:9 and 16:10; after each settle the screen fills the
// window with no bar and passes the layout check as if it had been opened at
// that shape.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/common/PanelParts.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/rules/GameMode.h"
#include "Classes/rules/Levels.h"
#include "Classes/session/SessionHelper.h"
#include "addon/NodeServices.h"
#include "addon/PointForms.h"
#include "engine/scene/Director.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/GameHarness.h"

namespace {

// Opens a screen or title panel in a GameHarness, changes the window through the shared Director,
// steps one frame and then measures the live scene. The tests over the screen table and the
// last-level test keep one screen open through a run of shapes, so a later shape starts from the
// layout the earlier one left. The panel fixture instead compares a resized panel with one freshly
// opened at the same shape, and the shop test measures against its own 16:9 placement. Without a
// built asset set the tests skip before a harness is made.
struct Screen {
    const char* name;
    // Takes the harness as an argument because the table is built before any test has a game.
    std::function<void(GameHarness&)> open;
};

const Screen kScreens[] = {
    {"title", [](GameHarness& game) { game.open("CoverLayer"); }},
    {"season-chooser", [](GameHarness& game) { game.open("ChooseSeason"); }},
    {"mode-menu",
     [](GameHarness& game) {
         // Session values go in before the open call, so they are there when the screen is built.
         SessionHelper::sharedInstance()->seasonId = 1;
         game.open("MenuLayer");
     }},
    {"stage-chooser",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 1});
         game.open("ChooseGuanka");
     }},
    {"level-grid",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 1});
         game.open("LevelLayer");
     }},
    {"classic-clear",
     [](GameHarness& game) {
         game.setSession({GameModeClassic, 1, 1, 3});
         SessionHelper::sharedInstance()->levelResult = 163;
         game.open("ClassicClear");
     }},
    {"vs-time-out",
     [](GameHarness& game) {
         game.setSession({GameModeVs, 1, 1, 1});
         SessionHelper::sharedInstance()->vsLeftScore = 450;
         // One negative score, so that a minus sign goes through the layout check too.
         SessionHelper::sharedInstance()->vsRightScore = -50;
         game.open("VsTimeOut");
     }},
};

class ResizedScreen : public testing::TestWithParam<Screen> {};

TEST_P(ResizedScreen, FollowsEveryNewShapeAtOnce) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
    HarnessOptions options;
    options.windowSize = {1024, 768};
    GameHarness game(options);
    GetParam().open(game);
    game.stepSeconds(2);
    engine::Director& director = engine::Director::shared();
    for (engine::Size size : {engine::Size{2520, 1080}, engine::Size{1136, 640}, engine::Size{1280, 800}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        // A single frame is all the screen gets: a layout that eased into place over several
        // frames would fail the checks below.
        game.step(1);
        // Bars would make the viewport smaller than the window on one axis: a 4:3 picture held in
        // 2520 x 1080 would be only 1440 wide. Both axes are compared, since bars can stand at the
        // sides or at top and bottom.
        EXPECT_NEAR(director.viewportPixels().size.width, size.width, 0.01f) << "no bars";
        EXPECT_NEAR(director.viewportPixels().size.height, size.height, 0.01f) << "no bars";
        for (const std::string& fault : screenLayoutFaults(*game.runningScene())) ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ResizedScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "mode-menu" becomes "modemenu". Names in the table must still
                             // differ once their hyphens are gone.
                             std::erase(name, '-');
                             return name;
                         });

// The last level's result has no "next": retry and the mode menu stand where
// the full row's outer pairs would stand around the middle (the row's 16:9
// spacing, 20 % of the reference width, held about the window's middle), when
// opened and after every new shape.
TEST(LastLevelClear, ItsTwoButtonsCloseTheNextButtonsGap) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
    HarnessOptions options;
    options.windowSize = {1024, 768};
    GameHarness game(options);
    game.setSession({GameModeClassic, 1, 1, rules::kLevelsPerStage});
    SessionHelper::sharedInstance()->levelResult = 163;
    game.open("ClassicClear");
    game.stepSeconds(2);
    engine::Director& director = engine::Director::shared();
    // The first size is the one the window already has, so the first round checks the layout as
    // opened; the later rounds check it after a change.
    for (engine::Size size : {engine::Size{1024, 768}, engine::Size{2520, 1080}, engine::Size{1136, 640},
                              engine::Size{2048, 1536}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        game.step(1);
        const engine::Node& screen = *game.screen();
        EXPECT_EQ(NodeServices::getChildByTagPath(screen, "4-3"), nullptr) << "no next level after the last";
        const engine::Node* retry = NodeServices::getChildByTagPath(screen, "4-1");
        const engine::Node* menu = NodeServices::getChildByTagPath(screen, "4-2");
        // Both pointers are dereferenced below, so a missing button has to end the test here.
        ASSERT_TRUE(retry && menu);
        // In world points, not window pixels. The middle moves with the window's shape while the
        // half step stays fixed: 10 % of the reference width to either side puts the buttons 20 %
        // apart.
        const float middle = director.winSize().width / 2, halfStep = kReferenceDesignWidth * 0.1f;
        // A position is relative to the node's parent, so the parent converts it before it is
        // compared with the window's middle.
        EXPECT_NEAR(retry->parent()->convertToWorldSpace(retry->position()).x, middle - halfStep, 0.5f);
        EXPECT_NEAR(menu->parent()->convertToWorldSpace(menu->position()).x, middle + halfStep, 0.5f);
        for (const std::string& fault : screenLayoutFaults(*game.runningScene())) ADD_FAILURE() << fault;
    }
}

// Every piece of a panel, depth first, at its place in its parent.
void collectPlaces(const engine::Node& node, std::vector<engine::Vec2>& places) {
    for (const engine::Node* child : node.children()) {
        places.push_back(child->position());
        collectPlaces(*child, places);
    }
}

std::vector<engine::Vec2> placesOf(const engine::Node& node) {
    std::vector<engine::Vec2> places;
    collectPlaces(node, places);
    return places;
}

// A panel of the title screen: the button that opens it, and the open panel.
struct Panel {
    const char* name;
    const char* button;
    // Fetches the panel and does not open it; the tap on the button does that. It is called on the
    // current cover as a member pointer.
    engine::Layer* (CoverLayer::*open)() const;
};

class ResizedPanel : public testing::TestWithParam<Panel> {
protected:
    engine::Node& openPanel() {
        game->tap(GetParam().button);
        game->stepSeconds(0.5f);
        engine::Layer* panel = (cover()->*GetParam().open)();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Finds the back button inside the panel and taps it where it stands now, so it also works
    // after the window has changed shape.
    void closePanel() {
        engine::Node* menu = (cover()->*GetParam().open)()->getChildByTag(PanelParts::kBackMenuTag);
        engine::Node* back = menu ? menu->getChildByTag(PanelParts::kBackTag) : nullptr;
        ASSERT_NE(back, nullptr);
        game->tap(game->windowPixelsOf(*back));
        game->stepSeconds(0.5f);
    }
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the helpers can
        // count on a game with the title screen open.
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        HarnessOptions options;
        options.windowSize = {1024, 768};
        game = std::make_unique<GameHarness>(options);
        game->open("CoverLayer");
        game->settle();
        ASSERT_NE(cover(), nullptr);
    }
    // Looked up anew on each call; null when the current screen is not the title screen.
    CoverLayer* cover() const { return dynamic_cast<CoverLayer*>(game->screen()); }
    std::unique_ptr<GameHarness> game;
};

// A panel open while the window changes shape ends where the panel opened at
// that shape stands, piece by piece, and passes the layout check.
TEST_P(ResizedPanel, StandsAsIfOpenedAtTheNewShape) {
    engine::Director& director = engine::Director::shared();
    for (engine::Size size : {engine::Size{2520, 1080}, engine::Size{1136, 640}, engine::Size{2048, 1536}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        openPanel();
        director.setFrameSize(size);
        game->step(1);
        // Copied by value before the panel closes, so the places outlast the change to the fresh
        // panel.
        const std::vector<engine::Vec2> resized = placesOf(*(cover()->*GetParam().open)());
        for (const std::string& fault : screenLayoutFaults(*game->runningScene())) ADD_FAILURE() << fault;
        closePanel();
        const std::vector<engine::Vec2> fresh = placesOf(openPanel());
        // The loop indexes both lists by the fresh one's length, so a differing count must stop
        // the test first.
        ASSERT_EQ(resized.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_NEAR(resized[i].x, fresh[i].x, 0.01f) << "piece " << i;
            EXPECT_NEAR(resized[i].y, fresh[i].y, 0.01f) << "piece " << i;
        }
        // Leaves the title screen uncovered for the next round's tap on the panel's button.
        closePanel();
    }
}

// The shop's panel and its two tabs as one group: at 16:9 where they have
// always stood; on a wider window the panel keeps its 16:9 distance from the
// middle (it leaves no empty right half) and both tabs stand over it, above
// its top.
TEST(ShopAtWideShapes, ThePanelKeepsItsPlaceAboutTheMiddleUnderItsTabs) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
    HarnessOptions options;
    options.windowSize = {1136, 640};
    GameHarness game(options);
    game.open("CoverLayer");
    game.settle();
    game.tap("4-4");
    game.stepSeconds(0.5f);
    engine::Director& director = engine::Director::shared();
    // Searches the running scene on each call, so a box always belongs to the current shape. The
    // first piece with that picture name counts; if there is none, the test is marked failed and
    // goes on with an empty box.
    const auto boxOf = [&](const std::string& picture) {
        for (const LayoutPiece& piece : layoutPieces(*game.runningScene(), director.winSize()))
            if (piece.name == picture) return piece.box;
        ADD_FAILURE() << picture << " not shown";
        return engine::Rect{};
    };
    const auto centreX = [](const engine::Rect& box) { return (box.minX() + box.maxX()) / 2; };
    EXPECT_NEAR(centreX(boxOf("itemtiao1.png")), designPoint(309, 345).x, 0.01f);
    EXPECT_NEAR(centreX(boxOf("item1.png")), designPoint(370, 670).x, 0.01f);
    EXPECT_NEAR(centreX(boxOf("shop2.png")), designPoint(660, 670).x, 0.01f);
    // Signed distance from the middle, taken while the window is still 16:9; the wider shapes
    // below are held to it.
    const float offsetFromMiddle = centreX(boxOf("itemtiao1.png")) - director.winSize().width / 2;
    for (engine::Size size : {engine::Size{2340, 1080}, engine::Size{2520, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        director.setFrameSize(size);
        game.step(1);
        const engine::Rect panel = boxOf("itemtiao1.png");
        EXPECT_NEAR(centreX(panel) - director.winSize().width / 2, offsetFromMiddle, 0.5f);
        for (const char* tab : {"item1.png", "shop2.png"}) {
            const engine::Rect box = boxOf(tab);
            EXPECT_GE(box.minX(), panel.minX()) << tab << " over the panel";
            EXPECT_LE(box.maxX(), panel.maxX()) << tab << " over the panel";
            // World y grows upward, so a tab is above the panel when its lower edge is at or over
            // the panel's upper edge.
            EXPECT_GE(box.minY(), panel.maxY()) << tab << " above the panel";
        }
        for (const std::string& fault : screenLayoutFaults(*game.runningScene())) ADD_FAILURE() << fault;
    }
}

// These names hold letters only, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(TitlePanels, ResizedPanel,
                         testing::Values(Panel{"shop", "4-4", &CoverLayer::shopLayer},
                                         Panel{"skills", "4-3", &CoverLayer::skillLayer}),
                         [](const testing::TestParamInfo<Panel>& info) { return std::string(info.param.name); });

}  // namespace
