// The skills panel built on the real assets: prices and effects by level,
// upgrades, refusals and what is stored.
#include <filesystem>

#include "Classes/common/GameHelper.h"
#include "Classes/shop/CoinPackLedger.h"
#include "Classes/skills/SkillLayer.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/sprite/Sprite.h"
#include "tests/shop/ShopTestSupport.h"

namespace {

// Tests seed coins and levels through GameHelper before opening a panel, then compare what its
// labels and stars show with what reached the backing file.
class SkillLayerTest : public PanelTest {
protected:
    // The returned pointer is what keeps the panel open: a test closes it by leaving the scope or
    // assigning nullptr.
    engine::RefPtr<SkillLayer> openPanel() { return engine::RefPtr<SkillLayer>::adopt(new SkillLayer()); }
    static std::string price(const SkillLayer& panel, int skill) { return panel.priceLabel(skill)->string(); }
    static std::string effect(const SkillLayer& panel, int skill) { return panel.effectLabel(skill)->string(); }
    static std::string coinLabel(const SkillLayer& panel) { return panel.coinLabel()->string(); }
    // Filled stars drawn on the star row of `skill` (the rows of 1 and 2 are at y 490, 3 and 4 at 330, 5 and 6 at 170).
    static int filledStars(const SkillLayer& panel, int skill) {
        // Integer division pairs the skills into rows: 1 and 2 give 0, 5 and 6 give 2, so skill 5
        // looks at 490 - 320 = 170.
        float rowY = designPoint(0, 490.0f - 160.0f * static_cast<float>((skill - 1) / 2)).y;
        // Odd skills have their stars in the left column and even ones in the right, so x tells
        // apart the two skills that share a row.
        float firstX = designPoint(skill % 2 == 1 ? 250 : 660, 0).x;
        float lastX = designPoint(skill % 2 == 1 ? 370 : 780, 0).x;
        int count = 0;
        for (engine::Node* child : panel.children()) {
            auto* star = dynamic_cast<engine::Sprite*>(child);
            // Only the file name is compared, so the folder the texture was loaded from does not
            // matter.
            if (!star || std::filesystem::path(star->texture()->path()).filename() != "skillStar.png") continue;
            engine::Vec2 at = star->position();
            // Half a point of slack absorbs float rounding in the positions without reaching a
            // neighbouring row or column.
            if (std::abs(at.y - rowY) < 0.5f && at.x > firstX - 0.5f && at.x < lastX + 0.5f) ++count;
        }
        return count;
    }
    // Reads the file rather than GameHelper, so a level that was never written out fails the test.
    // An absent key reads as 0.
    int storedSkill(int skill) const { return std::atoi(valueInBackingFile("Skill" + std::to_string(skill)).c_str()); }
};

// Each level doubles a skill's first price: skill 3 at level 4 costs 50 * 16 = 800, and skill 5 at
// level 5 shows 60 * 32 = 1920. Effects grow by a fixed step per level, 10 for skill 1 and 5 for
// skill 5, while skill 6 starts from 1 instead of 0.
TEST_F(SkillLayerTest, OpensWithThePricesAndEffectsOfTheStoredLevels) {
    auto fresh = openPanel();
    const char* freshPrices[] = {"60", "60", "50", "60", "60", "80"};
    for (int skill = 1; skill <= 6; ++skill) {
        EXPECT_EQ(price(*fresh, skill), freshPrices[skill - 1]) << skill;
        EXPECT_EQ(effect(*fresh, skill), skill == 6 ? "1" : "0") << skill;
        EXPECT_EQ(filledStars(*fresh, skill), 0) << skill;
    }
    const int levels[] = {3, 1, 4, 2, 5, 2};
    // The level is the first argument and the skill the second; swapping them still compiles.
    for (int skill = 1; skill <= 6; ++skill) GameHelper::addSkill(levels[skill - 1], skill);
    GameHelper::saveCoin(4321);
    auto raised = openPanel();
    const char* prices[] = {"480", "120", "800", "240", "1920", "320"};
    const char* effects[] = {"30", "1", "4", "2", "25", "3"};
    for (int skill = 1; skill <= 6; ++skill) {
        EXPECT_EQ(price(*raised, skill), prices[skill - 1]) << skill;
        EXPECT_EQ(effect(*raised, skill), effects[skill - 1]) << skill;
        EXPECT_EQ(filledStars(*raised, skill), levels[skill - 1]) << skill;
    }
    EXPECT_EQ(raised->coinBalance(), 4321);
}

TEST_F(SkillLayerTest, AnUpgradeSpendsTheCoinsAndStoresTheLevel) {
    // Exactly the first price, so the upgrade must leave 0 coins.
    GameHelper::saveCoin(60);
    auto panel = openPanel();
    press(*panel, 1);
    // Comparing the whole list also proves that no second box was queued.
    EXPECT_EQ(messages(), std::vector<std::string>{"亲，升级成功了哦 / 提示"});
    EXPECT_EQ(fileCoins(), 0);
    EXPECT_EQ(storedSkill(1), 1);
    EXPECT_EQ(filledStars(*panel, 1), 1);
    EXPECT_EQ(price(*panel, 1), "120");
    EXPECT_EQ(effect(*panel, 1), "10");
    // Skill 2 shares the star row with skill 1, so a star drawn in the wrong column would show
    // here.
    EXPECT_EQ(filledStars(*panel, 2), 0);
    EXPECT_EQ(audioEffects("sound/StarDing.wav"), 1);
}

// Tests both sides of the limit for skill 3, whose first price is 50: 49 coins are refused and
// change nothing, 50 are accepted and leave 0.
TEST_F(SkillLayerTest, AnUpgradeNeedsTheWholePrice) {
    GameHelper::saveCoin(49);
    auto poor = openPanel();
    press(*poor, 3);
    EXPECT_EQ(messages(), std::vector<std::string>{"亲，金币不够了哦 / 提示"});
    EXPECT_EQ(poor->coinBalance(), 49);
    EXPECT_EQ(GameHelper::getSkill(3), 0);
    EXPECT_EQ(price(*poor, 3), "50");
    EXPECT_EQ(filledStars(*poor, 3), 0);

    GameHelper::saveCoin(50);
    auto enough = openPanel();
    press(*enough, 3);
    EXPECT_EQ(enough->coinBalance(), 0);
    EXPECT_EQ(storedSkill(3), 1);
    EXPECT_EQ(price(*enough, 3), "100");
}

// Level 2 costs 80 * 4 = 320, so 1000 coins drop to 680, and level 3 asks for 640 and shows an
// effect of 4.
TEST_F(SkillLayerTest, TheClearRewardFromLevelTwo) {
    GameHelper::addSkill(2, 6);
    GameHelper::saveCoin(1000);
    auto panel = openPanel();
    EXPECT_EQ(price(*panel, 6), "320");
    press(*panel, 6);
    EXPECT_EQ(price(*panel, 6), "640");
    EXPECT_EQ(effect(*panel, 6), "4");
    EXPECT_EQ(filledStars(*panel, 6), 3);
    EXPECT_EQ(fileCoins(), 680);
}

// The prices add up to 60 + 120 + 240 + 480 + 960 = 1860, which leaves 140 of the 2000 coins.
TEST_F(SkillLayerTest, FiveUpgradesCostEighteenSixtyAndTheSixthIsRefused) {
    GameHelper::saveCoin(2000);
    auto panel = openPanel();
    for (int i = 0; i < 5; ++i) press(*panel, 5);
    EXPECT_EQ(fileCoins(), 140);
    EXPECT_EQ(storedSkill(5), 5);
    EXPECT_EQ(filledStars(*panel, 5), 5);
    // Drops the five success boxes so that the next comparison sees the refusal alone.
    engine::MessageBoxQueue::shared().clear();
    press(*panel, 5);
    // 140 coins would not pay the 1920 on the label either, so this message shows that the level
    // is checked before the coins.
    EXPECT_EQ(messages(), std::vector<std::string>{"已经升到最高级别 / 提示"});
    EXPECT_EQ(fileCoins(), 140);
    EXPECT_EQ(storedSkill(5), 5);
    EXPECT_FALSE(panel->priceLabel(5)->isVisible());
}

TEST_F(SkillLayerTest, TheRefusalAtTheTopLevelHidesOnlyThatSkillsPrice) {
    GameHelper::addSkill(5, 4);
    // More than the 1920 shown, so a refusal can only come from the level.
    GameHelper::saveCoin(5000);
    auto panel = openPanel();
    EXPECT_EQ(price(*panel, 4), "1920");  // shown until the button is pressed
    press(*panel, 4);
    EXPECT_EQ(messages(), std::vector<std::string>{"已经升到最高级别 / 提示"});
    for (int skill = 1; skill <= 6; ++skill) EXPECT_EQ(panel->priceLabel(skill)->isVisible(), skill != 4) << skill;
    EXPECT_EQ(panel->coinBalance(), 5000);
    EXPECT_EQ(GameHelper::getSkill(4), 5);
}

TEST_F(SkillLayerTest, ReopeningShowsTheReducedBalanceAndTheNewLevel) {
    GameHelper::saveCoin(200);
    {
        // The inner scope closes the first panel, so the second must get 200 - 60 = 140 from what
        // was stored.
        auto panel = openPanel();
        press(*panel, 2);
    }
    auto again = openPanel();
    EXPECT_EQ(again->coinBalance(), 140);
    EXPECT_EQ(filledStars(*again, 2), 1);
    EXPECT_EQ(price(*again, 2), "120");
    EXPECT_EQ(effect(*again, 2), "1");
}

// A level of -3 is priced as level 0, and 9 is drawn as five stars and refused like level 5, with
// no coins taken.
TEST_F(SkillLayerTest, ADamagedLevelIsShownAndPricedWithinZeroToFive) {
    GameHelper::addSkill(-3, 1);
    GameHelper::addSkill(9, 2);
    GameHelper::saveCoin(100);
    auto panel = openPanel();
    EXPECT_EQ(price(*panel, 1), "60");
    EXPECT_EQ(filledStars(*panel, 2), 5);
    press(*panel, 2);
    EXPECT_EQ(lastMessage(), "已经升到最高级别");
    EXPECT_EQ(panel->coinBalance(), 100);
}

// A pack bought in the shop may be reported while the skills panel is open:
// its coins show at once and the next upgrade spends from them, never from
// the balance the panel read when it opened.
TEST_F(SkillLayerTest, CoinsCreditedWhileOpenAreShownAndNeverOverwritten) {
    // SetUp does not start the ledger, and the reported purchases need it to be credited.
    CoinPackLedger::listen();  // as the game does at launch
    GameHelper::saveCoin(100);
    auto panel = openPanel();
    reportPurchase("500coins");
    EXPECT_EQ(panel->coinBalance(), 600);
    EXPECT_EQ(coinLabel(*panel), "600");
    press(*panel, 1);
    // 600 - 60. An upgrade reckoned from the opening balance of 100 would store 40 and lose the
    // pack.
    EXPECT_EQ(fileCoins(), 540);
    EXPECT_EQ(coinLabel(*panel), "540");
    panel = nullptr;
    reportPurchase("200coins");  // a closed panel hears nothing
    // The credit does not depend on an open panel: 540 + 200 = 740.
    EXPECT_EQ(fileCoins(), 740);
}

}  // namespace
