// The two panels on the real title screen, headless: opened with "4-4" and
// "4-3", pressed at window pixels like a player would, closed with their back
// buttons. Screenshots of both panels and both shop tabs are left in each
// test's scratch folder to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "tests/shop/FindTag.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScratchDir.h"

namespace {

class CoverPanels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP();
        pictures_ = scratchDir();
        game_.emplace();
    }
    CoverLayer* cover() const { return dynamic_cast<CoverLayer*>(game_->screen()); }
    // Opens a panel with its title-screen button and lets it slide in.
    template <class Panel>
    Panel* open(const char* button) {
        game_->tap(button);
        game_->stepSeconds(0.2f);  // the 0.1 s slide
        return cover() ? dynamic_cast<Panel*>(button == std::string("4-4") ? cover()->shopLayer() : cover()->skillLayer())
                       : nullptr;
    }
    void tapTag(const engine::Node& panel, int tag) {
        engine::Node* button = findTag(panel, tag);
        ASSERT_NE(button, nullptr) << tag;
        game_->tap(game_->windowPixelsOf(*button));
    }
    void screenshot(const char* name) { EXPECT_TRUE(game_->screenshot(pictures_ / name)); }
    bool titleButtonsEnabled() const {
        auto* buttons = game_->node<engine::Menu>("4");
        return buttons && buttons->isEnabled();
    }

    std::filesystem::path pictures_;
    std::optional<GameHarness> game_;
};

TEST_F(CoverPanels, TheShopSlidesInSellsAndGoesWithItsBackButton) {
    GameHelper::saveCoin(250);
    auto* shop = open<ShopLayer>("4-4");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->position().y, 0);
    EXPECT_FALSE(titleButtonsEnabled());
    screenshot("shop-tools.png");

    tapTag(*shop, 1004);  // 200 coins for 30 magnifiers
    ASSERT_EQ(game_->messageBoxes().size(), 1u);
    EXPECT_EQ(game_->messageBoxes().front().text, "恭喜您成功兑换了30个放大镜！");
    game_->tapMessageBoxOk();
    EXPECT_EQ(game_->savedInt("coinNumber"), 50);

    tapTag(*shop, ShopLayer::kCoinsTabTag);
    EXPECT_TRUE(shop->packsMenu()->isVisible());
    screenshot("shop-coins.png");

    // The back press stores the balance and flushes before the title screen removes the shop.
    GameHelper::saveCoin(0);
    std::filesystem::remove(engine::UserDefault::shared().path());
    tapTag(*shop, 2000);
    EXPECT_EQ(cover()->shopLayer(), nullptr);
    EXPECT_EQ(game_->savedInt("coinNumber"), 50);
    EXPECT_TRUE(titleButtonsEnabled());
}

TEST_F(CoverPanels, TheSkillsPanelSlidesInUpgradesAndGoesWithItsBackButton) {
    GameHelper::saveCoin(1000);
    GameHelper::addSkill(2, 6);
    auto* panel = open<SkillLayer>("4-3");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(titleButtonsEnabled());
    screenshot("skills.png");

    tapTag(*panel, 1);
    ASSERT_EQ(game_->messageBoxes().size(), 1u);
    EXPECT_EQ(game_->messageBoxes().front().text, "亲，升级成功了哦");
    game_->tapMessageBoxOk();
    EXPECT_EQ(game_->savedInt("coinNumber"), 940);
    EXPECT_EQ(game_->savedInt("Skill1"), 1);
    screenshot("skills-upgraded.png");

    tapTag(*panel, 2000);
    EXPECT_EQ(cover()->skillLayer(), nullptr);
    EXPECT_TRUE(titleButtonsEnabled());
    auto* again = open<SkillLayer>("4-3");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->coinBalance(), 940);
    EXPECT_EQ(again->priceLabel(1)->string(), "120");
}

TEST_F(CoverPanels, EachPriceWearsACoinThatGoesWithItAndTheBoxesWearTheGamesPanels) {
    GameHelper::saveCoin(1000);
    GameHelper::addSkill(5, 2);  // at the top: its next press says so and hides its price
    auto* panel = open<SkillLayer>("4-3");
    ASSERT_NE(panel, nullptr);
    for (int skill = 1; skill <= 6; ++skill) {
        SCOPED_TRACE(skill);
        CKNumberLabel* price = panel->priceLabel(skill);
        ASSERT_NE(price, nullptr);
        ASSERT_EQ(price->children().size(), 1u);
        auto* coin = dynamic_cast<engine::Sprite*>(price->children().front());
        ASSERT_TRUE(coin && coin->texture());
        EXPECT_NE(coin->texture()->path().find("coinSmall.png"), std::string::npos);
        EXPECT_LT(coin->boundingBox().maxX(), 0.5f);  // left of the digits
        EXPECT_TRUE(coin->isVisible());
    }
    tapTag(*panel, 2);
    ASSERT_EQ(game_->messageBoxes().size(), 1u);
    // The box is the game's: its OK button is the green button picture, and a tap on it dismisses.
    const engine::MessageBoxOverlay& overlay = engine::MessageBoxOverlay::shared();
    EXPECT_EQ(overlay.style().panelPicture, "msgboxPanel.png");
    EXPECT_EQ(engine::MessageBoxOverlay::shared().okButtonRect().size, (engine::Size{84, 30}));
    game_->tapMessageBoxOk();
    EXPECT_TRUE(game_->messageBoxes().empty());
    EXPECT_FALSE(panel->priceLabel(2)->isVisible());  // and its coin with it
    screenshot("skills-coins.png");
}

// At 4:3 and 21:9 the buttons still take their taps; the pictures show how the panels spread.
TEST(CoverPanelShapes, ButtonsWorkAtEveryWindowShape) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP();
    const std::filesystem::path pictures = scratchDir();
    for (engine::Size window : {engine::Size{1024, 768}, engine::Size{1512, 648}}) {
        const std::string shape = std::to_string(int(window.width)) + "x" + std::to_string(int(window.height));
        SCOPED_TRACE(shape);
        HarnessOptions options;
        options.windowSize = window;
        GameHarness game(options);
        GameHelper::saveCoin(110);
        auto* cover = dynamic_cast<CoverLayer*>(game.screen());
        ASSERT_NE(cover, nullptr);
        auto press = [&](const engine::Node& panel, int tag) { game.tap(game.windowPixelsOf(*findTag(panel, tag))); };

        game.tap("4-4");
        game.stepSeconds(0.2f);
        auto* shop = dynamic_cast<ShopLayer*>(cover->shopLayer());
        ASSERT_NE(shop, nullptr);
        press(*shop, 1001);
        game.tapMessageBoxOk();
        EXPECT_EQ(game.savedInt("coinNumber"), 60);
        EXPECT_TRUE(game.screenshot(pictures / ("shop-" + shape + ".png")));
        press(*shop, 2000);

        game.tap("4-3");
        game.stepSeconds(0.2f);
        auto* skills = dynamic_cast<SkillLayer*>(cover->skillLayer());
        ASSERT_NE(skills, nullptr);
        press(*skills, 6);
        game.tapMessageBoxOk();
        EXPECT_EQ(game.savedInt("Skill6"), 0);  // 60 coins do not buy an 80-coin level
        press(*skills, 5);
        game.tapMessageBoxOk();
        EXPECT_EQ(game.savedInt("Skill5"), 1);
        // The new star lands on its unlit one, and the left column's button keeps clear of the
        // divider in the middle and of its star row (tags: stars 1000/2000 + 10 skill + star, menu 100).
        const engine::Node* lit = skills->getChildByTag(2050);
        const engine::Node* unlit = skills->getChildByTag(1050);
        const engine::Node* lastStar = skills->getChildByTag(1054);
        const engine::Node* upgrade = skills->getChildByTag(100) ? skills->getChildByTag(100)->getChildByTag(5) : nullptr;
        ASSERT_TRUE(lit && unlit && lastStar && upgrade);
        EXPECT_FLOAT_EQ(lit->position().x, unlit->position().x);
        EXPECT_FLOAT_EQ(lit->position().y, unlit->position().y);
        EXPECT_LE(upgrade->boundingBox().maxX(), engine::Director::shared().winSize().width / 2 - 6 + 0.01f);
        EXPECT_GE(upgrade->boundingBox().minX() - lastStar->boundingBox().maxX(), 6 - 0.01f);
        EXPECT_TRUE(game.screenshot(pictures / ("skills-" + shape + ".png")));
    }
}

TEST_F(CoverPanels, AnUpgradeOfTheTimeLimitReachesPlay) {
    GameHelper::saveCoin(60);
    auto* panel = open<SkillLayer>("4-3");
    ASSERT_NE(panel, nullptr);
    tapTag(*panel, 1);
    game_->tapMessageBoxOk();
    tapTag(*panel, 2000);
    ASSERT_EQ(game_->savedInt("Skill1"), 1);

    game_->openPlay<FindDiffGameHelper>({GameModeClassic, 1, 1, 1});
    auto* play = dynamic_cast<FindDiffGameHelper*>(game_->screen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->round().timeLimit(), 190);
    EXPECT_EQ(play->round().remainingSeconds(), 190);
    ASSERT_NE(play->timeLabel, nullptr);
    EXPECT_EQ(play->timeLabel->string(), "190");
}

}  // namespace
