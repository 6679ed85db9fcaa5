// The numbers the pictures paint come from the rule tables: one row per offer
// in the shop's order, a skill's step as its levels give it, a mode's stars.
#include <gtest/gtest.h>

#include <string>

#include "Classes/rules/Modes.h"
#include "Classes/rules/ShopOffers.h"
#include "tools/assetgen/ui/RuleTexts.h"

namespace {

using assetgen::ui::OfferText;

// The Chinese words, which these tests read the numbers in.
const assetgen::ui::Words& chinese() {
    static const assetgen::ui::Words words(assetgen::ui::paintedLanguages().front());
    return words;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(RuleTexts, ShopRowsShowEachOffersNumbersInTheShopsOrder) {
    const std::vector<OfferText> tools = assetgen::ui::toolOfferTexts(chinese());
    ASSERT_EQ(tools.size(), rules::shopExchanges().size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const rules::ToolExchange& exchange = rules::shopExchanges()[i];
        EXPECT_TRUE(contains(tools[i].title, "×" + std::to_string(exchange.amount))) << tools[i].title;
        EXPECT_EQ(tools[i].detail, std::to_string(exchange.price) + "金币兑换");
        // The success message names the same amount the row shows.
        EXPECT_TRUE(contains(exchange.successMessage, std::to_string(exchange.amount) + "个")) << i;
    }
    EXPECT_EQ(assetgen::ui::toolsFooterText(chinese()),
              "加时器：时间+" + std::to_string(rules::kAddTimeSeconds) + "秒    放大镜：找出一处不同");
    const std::vector<OfferText> packs = assetgen::ui::coinPackTexts(chinese());
    ASSERT_EQ(packs.size(), rules::coinPacks().size());
    for (std::size_t i = 0; i < packs.size(); ++i)
        EXPECT_EQ(packs[i].title, std::to_string(rules::coinPacks()[i].coins) + "金币");
}

TEST(RuleTexts, SkillStepsAndUnlockStarsAgreeWithTheRules) {
    for (rules::SkillId skill : rules::kAllSkills) {
        const std::string text = assetgen::ui::skillStepText(skill, chinese());
        // Every level adds the same step, the one the board names.
        for (int level = 0; level < rules::kMaxSkillLevel; ++level) {
            const int step = rules::skillEffect(skill, level + 1) - rules::skillEffect(skill, level);
            EXPECT_TRUE(contains(text, std::to_string(step))) << text << " at level " << level;
        }
    }
    EXPECT_EQ(assetgen::ui::skillStepText(rules::SkillId::TimeLimit, chinese()), "每级+10秒");
    for (const rules::Mode& mode : rules::modes()) {
        const std::string text = assetgen::ui::unlockText(mode.number, chinese());
        EXPECT_EQ(text, mode.unlock.stars > 0 ? std::to_string(mode.unlock.stars) + "颗星开启" : "") << mode.name;
    }
}

}  // namespace
