// Counters at the longest values a save can hold (2,147,483,647 coins, points
// and best points; a Vs side at −2,147,483,648; every skill at its dearest):
// on the shop, the skills panel and each result screen, at 4:3, 16:9 and
// 21:9 and in both languages, each counter shows its whole, true number
// inside its box, and the screen's layout check passes. The window changes
// shape with the screen open, so the counters fit again on each new shape.
// Screenshots are left in the test's scratch folder to look at.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/common/GameHelper.h"
#include "Classes/common/PanelParts.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/rules/GameMode.h"
#include "Classes/session/SessionHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "tests/shop/FindTag.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScratchDir.h"

namespace {

const engine::Size kShapes[] = {{1024, 768}, {1136, 640}, {2520, 1080}};

// One counter of the screen: the label, the text it must show, and the box
// (world points) its digits must stay in; both read after each new shape.
struct Counter {
    std::string name;
    std::function<const engine::Node*()> label;
    std::string text;
    std::function<engine::Rect()> box;
};

engine::Rect worldBox(const engine::Node* node) { return node ? NodeServices::worldBoundingBox(*node) : engine::Rect{}; }

engine::Rect window() { return {{0, 0}, engine::Director::shared().winSize()}; }

// From `left`'s right side to the window's right edge, the window's height.
engine::Rect rightOf(const engine::Node* left) {
    const float from = worldBox(left).maxX();
    return {{from, 0}, {window().size.width - from, window().size.height}};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

class LongCounts : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!GameHarness::assetsBuilt()) GTEST_SKIP() << "no built asset set";
        HarnessOptions options;
        options.language = GetParam();
        game_ = std::make_unique<GameHarness>(options);
        shots_ = scratchDir("shots");
        auto& storage = engine::UserDefault::shared();
        storage.setInteger("coinNumber", INT_MAX);
        storage.setInteger("magnNum", INT_MAX);
        storage.setInteger("timeNum", INT_MAX);
        for (int skill = 1; skill <= 6; ++skill) storage.setInteger("Skill" + std::to_string(skill), 5);
    }
    void TearDown() override {
        if (game_) engine::Director::shared().setFrameSize({1136, 640});
        game_.reset();
    }

    // At every shape: each counter's text and box, the layout check, a screenshot.
    void checkAtEveryShape(const std::string& screen, const std::vector<Counter>& counters) {
        for (engine::Size size : kShapes) {
            engine::Director::shared().setFrameSize(size);
            game_->step(1);
            const std::string shape = std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
            SCOPED_TRACE(screen + " at " + shape);
            for (const Counter& counter : counters) {
                const auto* label = dynamic_cast<const CKNumberLabel*>(counter.label());
                ASSERT_NE(label, nullptr) << counter.name;
                EXPECT_EQ(label->string(), counter.text) << counter.name;
                const engine::Rect digits = worldBox(label), box = counter.box();
                EXPECT_TRUE(inside(digits, box)) << counter.name << " [" << digits.minX() << ".." << digits.maxX()
                                                 << "] runs out of [" << box.minX() << ".." << box.maxX() << "]";
            }
            for (const std::string& fault : screenLayoutFaults(*game_->runningScene())) ADD_FAILURE() << fault;
            EXPECT_TRUE(game_->screenshot(shots_ / (screen + "-" + shape + ".png")));
        }
    }
    CoverLayer* cover() const { return dynamic_cast<CoverLayer*>(game_->screen()); }
    const engine::Node* child(int tag) const { return game_->screen() ? game_->screen()->getChildByTag(tag) : nullptr; }
    // A counter that is a direct child of the screen, with the box another child gives.
    Counter screenCounter(const std::string& name, int labelTag, int value, std::function<engine::Rect()> box) const {
        return {name, [this, labelTag] { return child(labelTag); }, std::to_string(value), std::move(box)};
    }

    std::unique_ptr<GameHarness> game_;
    std::filesystem::path shots_;
};

TEST_P(LongCounts, TheShopsAndTheSkillsPanelsCoinCounterStaysInTheCorner) {
    // The counter in the top right corner, right of its coin sign.
    const auto panelCoins = [](std::function<const engine::Node*()> counter, std::function<engine::Node*()> panel) {
        return Counter{"coin counter", std::move(counter), std::to_string(INT_MAX),
                       [panel] { return rightOf(panel()->getChildByTag(PanelParts::kCoinSignTag)); }};
    };
    game_->open("CoverLayer");
    game_->tap("4-4");
    game_->stepSeconds(0.3f);
    const auto shop = [this] { return dynamic_cast<ShopLayer*>(cover()->shopLayer()); };
    ASSERT_NE(shop(), nullptr);
    const auto shopCoins = panelCoins([shop] { return shop()->coinLabel(); }, shop);
    checkAtEveryShape("shop-tools", {shopCoins});
    game_->tap(game_->windowPixelsOf(*findTag(*shop(), ShopLayer::kCoinsTabTag)));
    game_->step(10);
    checkAtEveryShape("shop-coins", {shopCoins});
    game_->tap(game_->windowPixelsOf(*findTag(*shop(), PanelParts::kBackTag)));
    game_->step(10);

    game_->tap("4-3");
    game_->stepSeconds(0.3f);
    const auto skills = [this] { return dynamic_cast<SkillLayer*>(cover()->skillLayer()); };
    ASSERT_NE(skills(), nullptr);
    checkAtEveryShape("skills", {panelCoins([skills] { return skills()->coinLabel(); }, skills)});
}

TEST_P(LongCounts, EachResultScreensNumbersStayInTheirRowsAndCards) {
    SessionHelper& session = *SessionHelper::sharedInstance();
    constexpr int kPanelTag = 5;
    const auto panel = [this] { return worldBox(child(kPanelTag)); };

    game_->setSession({GameModeClassic, 1, 1, 3});
    session.levelResult = INT_MAX;
    game_->open("ClassicClear");
    game_->stepSeconds(2);
    checkAtEveryShape("classic-clear", {screenCounter("score", 6, INT_MAX, panel),
                                        screenCounter("coins earned", 7, 18, panel),
                                        screenCounter("balance", 8, INT_MAX, [this] { return rightOf(child(40)); })});

    game_->setSession({GameModeUnless, 1, 1, 1});
    session.unlessResult = INT_MAX;
    game_->open("UnlessTimeOut");
    game_->step(30);
    checkAtEveryShape("unless-time-out",
                      {screenCounter("points", 6, INT_MAX, panel), screenCounter("best", 7, INT_MAX, panel)});

    game_->setSession({GameModeVs, 1, 1, 1});
    session.vsLeftScore = INT_MAX;
    session.vsRightScore = INT_MIN;
    game_->open("VsTimeOut");
    game_->step(30);
    checkAtEveryShape("vs-time-out", {screenCounter("left points", 6, INT_MAX, [this] { return worldBox(child(10)); }),
                                      screenCounter("right points", 8, INT_MIN, [this] { return worldBox(child(11)); })});
}

// "": the default language, Chinese.
INSTANTIATE_TEST_SUITE_P(Languages, LongCounts, testing::Values("", "en"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "zh");
                         });

}  // namespace
