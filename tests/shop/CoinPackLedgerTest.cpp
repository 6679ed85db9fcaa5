// The coin-pack ledger on its own: every reported purchase of a known pack is
// credited once to the stored balance and flushed; an unknown one is logged.
#include <cstring>
#include <memory>

#include "Classes/common/GameHelper.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/shop/CoinPackLedger.h"
#include "engine/app/Application.h"
#include "engine/base/NotificationCenter.h"
#include "tests/shop/ShopTestSupport.h"

namespace {

class CoinPackLedgerTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        CoinPackLedger::listen();
        engine::NotificationCenter::shared().addObserver(
            this, [this](engine::Ref* object) { settled_.push_back(dynamic_cast<engine::String*>(object)->str()); },
            CoinPackLedger::kCoinPackSettled);
    }
    void TearDown() override {
        engine::NotificationCenter::shared().removeAllObservers(this);
        PanelTest::TearDown();
    }
    std::vector<std::string> settled_;
};

TEST_F(CoinPackLedgerTest, EveryPackIsCreditedToTheStoredBalanceAndFlushed) {
    for (const rules::CoinPack& pack : rules::coinPacks()) {
        GameHelper::saveCoin(7);
        reportPurchase(pack.productId);
        EXPECT_EQ(storedCoins(), 7 + pack.coins) << pack.productId;
        EXPECT_EQ(fileCoins(), 7 + pack.coins) << pack.productId;
    }
    EXPECT_EQ(settled_, (std::vector<std::string>{"200coins", "500coins", "1500coins", "3000coins"}));
}

TEST_F(CoinPackLedgerTest, EachResultIsCreditedExactlyOnceHoweverOftenTheLedgerListens) {
    GameHelper::saveCoin(10);
    CoinPackLedger::listen();
    CoinPackLedger::purchase("1500coins");  // no Java side here: only the request goes nowhere
    CoinPackLedger::purchase("1500coins");
    EXPECT_EQ(engine::NotificationCenter::shared().observerCount(kProductPurchased), 1u);
    reportPurchase("1500coins");
    reportPurchase("1500coins");
    EXPECT_EQ(fileCoins(), 3010);
    EXPECT_EQ(settled_.size(), 2u);
}

TEST_F(CoinPackLedgerTest, AnUnknownIdentifierCreditsNothingAndIsLogged) {
    GameHelper::saveCoin(42);
    LogCapture log;
    for (const char* productId : {"100coins", "1500coins ", "1500COINS", "-"}) {
        EXPECT_EQ(CoinPackLedger::settle(productId), 0) << productId;
        EXPECT_TRUE(log.anyContains(std::string("unknown product identifier \"") + productId + "\"")) << productId;
    }
    EXPECT_EQ(storedCoins(), 42);
    EXPECT_EQ(settled_.size(), 4u);  // an open shop still hears of the payment
}

TEST_F(CoinPackLedgerTest, APayloadThatIsNotTextCreditsNothing) {
    GameHelper::saveCoin(5);
    engine::NotificationCenter::shared().post(kProductPurchased, nullptr);
    EXPECT_EQ(storedCoins(), 5);
}

// A phone's store may answer as soon as the library is loaded, before the
// game has launched and before any saved progress is open.
TEST(CoinPackLedgerBeforeLaunch, ResultsAreKeptInOrderAndSettledOnceAtLaunch) {
    const std::filesystem::path data = scratchDir("data");
    CoinPackLedger::listen();           // a launch earlier in the process changes nothing of what follows
    CoinPackLedger::keepUntilLaunch();  // as the library's load does
    LogCapture log;
    for (const char* productId : {"500coins", "3000coins", "nothing"})
        postJavaPayload(productId, static_cast<long long>(std::strlen(productId)), "Java Native ProductPurchased",
                        kProductPurchased);
    EXPECT_TRUE(log.anyContains("\"3000coins\" arrived before the game launched; it is settled at launch"));

    engine::Director::shared().resetForTesting();
    engine::LaunchOptions options;
    options.assetsFolder = FINDIFF_ASSETS_DIR;
    options.dataFolder = data;
    options.windowSize = {1136, 640};
    options.headless = true;
    std::string error;
    std::unique_ptr<engine::Application> game = engine::launchApplication(options, error);
    ASSERT_TRUE(game) << error;
    EXPECT_EQ(log.startingWith("ProductId:"),
              (std::vector<std::string>{"ProductId:500coins", "ProductId:3000coins", "ProductId:nothing"}));
    EXPECT_EQ(engine::UserDefault::shared().getInteger("coinNumber"), 3500);
    engine::RefPtr<engine::Dictionary> saved = readSavedFile(data / "UserDefault.xml");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved->string("coinNumber"), "3500");

    // Settled once: a later launch and a later result go on from there.
    CoinPackLedger::listen();
    postJavaPayload("200coins", 8, "Java Native ProductPurchased", kProductPurchased);
    EXPECT_EQ(engine::UserDefault::shared().getInteger("coinNumber"), 3700);
    game.reset();
    engine::Director::shared().resetForTesting();
}

}  // namespace
