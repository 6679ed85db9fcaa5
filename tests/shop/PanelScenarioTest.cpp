// The two panels in the real game, headless: pressed at window pixels like a
// player would, with screenshots of both panels and both shop tabs left in
// the test's scratch folder to look at.
#include <gtest/gtest.h>

#include "Classes/common/GameHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScratchDir.h"

namespace {

// A scene holding only `panel` (which it takes over).
template <class Panel>
Panel* showAlone(GameHarness& game, Panel* panel) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(panel);
    panel->release();
    game.show(scene);
    return panel;
}

engine::Node* findTag(const engine::Node& node, int tag) {
    for (engine::Node* child : node.children()) {
        if (child->tag() == tag) return child;
        if (engine::Node* found = findTag(*child, tag)) return found;
    }
    return nullptr;
}

void tapTag(GameHarness& game, const engine::Node& panel, int tag) {
    engine::Node* button = findTag(panel, tag);
    ASSERT_NE(button, nullptr) << tag;
    game.tap(game.windowPixelsOf(*button));
}

TEST(ShopScenario, BothTabsAtWindowPixels) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP();
    GameHarness game;
    const std::filesystem::path pictures = scratchDir();
    GameHelper::saveCoin(250);
    ShopLayer* shop = showAlone(game, new ShopLayer());
    EXPECT_TRUE(game.screenshot(pictures / "shop-tools.png"));

    tapTag(game, *shop, 1004);  // 200 coins for 30 magnifiers
    ASSERT_EQ(game.messageBoxes().size(), 1u);
    EXPECT_EQ(game.messageBoxes().front().text, "恭喜您成功兑换了30个放大镜！");
    game.tapMessageBoxOk();
    EXPECT_EQ(game.savedInt("coinNumber"), 50);

    tapTag(game, *shop, ShopLayer::kCoinsTabTag);
    EXPECT_TRUE(shop->packsMenu()->isVisible());
    EXPECT_TRUE(game.screenshot(pictures / "shop-coins.png"));
    tapTag(game, *shop, ShopLayer::kToolsTabTag);
    EXPECT_TRUE(shop->toolsMenu()->isVisible());
}

TEST(SkillScenario, UpgradeAtWindowPixels) {
    if (!GameHarness::assetsBuilt()) GTEST_SKIP();
    GameHarness game;
    const std::filesystem::path pictures = scratchDir();
    GameHelper::saveCoin(1000);
    GameHelper::addSkill(2, 6);
    SkillLayer* panel = showAlone(game, new SkillLayer());
    EXPECT_TRUE(game.screenshot(pictures / "skills.png"));
    tapTag(game, *panel, 1);
    ASSERT_EQ(game.messageBoxes().size(), 1u);
    EXPECT_EQ(game.messageBoxes().front().text, "亲，升级成功了哦");
    game.tapMessageBoxOk();
    EXPECT_EQ(game.savedInt("coinNumber"), 940);
    EXPECT_EQ(game.savedInt("Skill1"), 1);
    EXPECT_TRUE(game.screenshot(pictures / "skills-upgraded.png"));
}

}  // namespace
