// A coin pack bought end to end: the real game on its title screen, the
// embedded JVM with the business jar as the desktop program starts it, and
// the desktop sandbox store completing the purchase on a later frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/menus/CoverLayer.h"
#include "Classes/shop/ShopLayer.h"
#include "addon/kinds/CKNumberLabel.h"
#include "apps/findiff/JavaSide.h"
#include "engine/nodes/menu/Menu.h"
#include "tests/shop/FindTag.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

namespace {

std::string shownBalance(const ShopLayer& shop) {
    for (engine::Node* child : shop.children())
        if (auto* label = dynamic_cast<CKNumberLabel*>(child)) return label->string();
    return "<no label>";
}

TEST(ShopPurchaseWithTheJavaSide, TheFiveHundredCoinPackReachesTheLabelAndTheSavedFile) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP();
    GameHarness game;
    ASSERT_EQ(game.screenClass(), "CoverLayer");
    ASSERT_TRUE(startJavaSide(builtBusinessJar()));

    game.tap("4-4");
    game.stepSeconds(0.2f);  // the shop slides in
    auto* cover = dynamic_cast<CoverLayer*>(game.screen());
    ASSERT_NE(cover, nullptr);
    auto* shop = dynamic_cast<ShopLayer*>(cover->shopLayer());
    ASSERT_NE(shop, nullptr);
    const int before = shop->coinBalance();

    game.tap(game.windowPixelsOf(*findTag(*shop, ShopLayer::kCoinsTabTag)));
    LogCapture log;
    game.tap(game.windowPixelsOf(*findTag(*shop->packsMenu(), 2002)));
    game.step(2);

    // The press stores and logs first; the store's answer comes through the purchase entry point after it.
    const auto& lines = log.lines();
    auto pressed = std::find(lines.begin(), lines.end(), "MagnNum:" + std::to_string(game.savedInt("magnNum")));
    auto answered = std::find(lines.begin(), lines.end(), "Java Native ProductPurchased");
    ASSERT_NE(pressed, lines.end());
    ASSERT_NE(answered, lines.end());
    EXPECT_LT(pressed - lines.begin(), answered - lines.begin());
    EXPECT_TRUE(log.contains("ProductId:500coins"));

    EXPECT_EQ(shop->coinBalance(), before + 500);
    EXPECT_EQ(shownBalance(*shop), std::to_string(before + 500));
    EXPECT_EQ(game.savedInt("coinNumber"), before + 500);
    ASSERT_EQ(game.messageBoxes().size(), 1u);
    EXPECT_EQ(game.messageBoxes().front().text, "支付成功");
    EXPECT_EQ(game.messageBoxes().front().title, "恭喜");
}

}  // namespace
