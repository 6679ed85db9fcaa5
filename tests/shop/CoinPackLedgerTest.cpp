// The coin-pack ledger on its own: every reported purchase of a known pack is
// credited once to the stored balance and flushed; an unknown one is logged.
#include "Classes/common/GameHelper.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/shop/CoinPackLedger.h"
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

}  // namespace
