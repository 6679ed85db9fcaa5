// The shop built on the real assets: exchanges, tabs, coin packs and what
// reaches the stored balance whether the shop is open or gone.
#include "Classes/common/GameHelper.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/shop/CoinPackLedger.h"
#include "Classes/shop/ShopLayer.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/label/LabelAtlas.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "tests/shop/ShopTestSupport.h"

namespace {

// Opens a ShopLayer directly, presses its buttons by tag and compares what it shows with what is
// stored. Balances are read in three places: the label on screen, UserDefault in memory and the
// backing file, which changes only on a flush. A pack is not credited by the press that buys it:
// reportPurchase plays the store's answer, the ledger credits it, and a shop that is open then
// refreshes its label and queues a message. Tests store the balance before openShop, because the
// shop takes its starting value from there.
class ShopLayerTest : public PanelTest {
protected:
    // The returned pointer owns the shop, so leaving its scope destroys the layer; the tests about
    // closed shops depend on that.
    engine::RefPtr<ShopLayer> openShop() { return engine::RefPtr<ShopLayer>::adopt(new ShopLayer()); }
    int stored(const char* key) const { return storage().getInteger(key); }
    engine::UserDefault& storage() const { return engine::UserDefault::shared(); }
    // Reads the first LabelAtlas among the direct children, so another one added ahead of the
    // balance would be read in its place. Without any, the returned text matches no balance and
    // the comparison fails with a readable message.
    static std::string labelText(const ShopLayer& shop) {
        for (engine::Node* child : shop.children())
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) return label->string();
        return "<no label>";
    }
};

TEST_F(ShopLayerTest, OpensOnTheToolsTabWithTheStoredBalance) {
    GameHelper::saveCoin(321);
    auto shop = openShop();
    EXPECT_EQ(labelText(*shop), "321");
    EXPECT_TRUE(shop->toolsMenu()->isVisible());
    EXPECT_FALSE(shop->packsMenu()->isVisible());
    auto* toolsTab = dynamic_cast<engine::MenuItem*>(findTag(*shop, ShopLayer::kToolsTabTag));
    auto* coinsTab = dynamic_cast<engine::MenuItem*>(findTag(*shop, ShopLayer::kCoinsTabTag));
    ASSERT_TRUE(toolsTab && coinsTab);
    // The button of the tab on show is disabled, so only the other tab can be chosen.
    EXPECT_FALSE(toolsTab->isEnabled());
    EXPECT_TRUE(coinsTab->isEnabled());
    for (int tag = 1001; tag <= 1004; ++tag) EXPECT_NE(shop->toolsMenu()->getChildByTag(tag), nullptr) << tag;
    for (int tag = 2001; tag <= 2004; ++tag) EXPECT_NE(shop->packsMenu()->getChildByTag(tag), nullptr) << tag;
}

// Each exchange of the shop's table, at its price and one coin short of it.
TEST_F(ShopLayerTest, ExchangesAtAndBelowTheirPrice) {
    for (const rules::ToolExchange& offer : rules::shopExchanges()) {
        const char* key = offer.tool == rules::Tool::AddTime ? "timeNum" : "magnNum";
        const int before = offer.tool == rules::Tool::AddTime ? 3 : 4;
        for (const bool affordable : {true, false}) {
            // The exact price must be enough and leave 0; one coin less must be refused and leave
            // the balance as it was.
            const int balance = affordable ? offer.price : offer.price - 1;
            SCOPED_TRACE(testing::Message() << "tag " << offer.tag << " with " << balance << " coins");
            GameHelper::saveCoin(balance);
            storage().setInteger("timeNum", 3);
            storage().setInteger("magnNum", 4);
            // The queue is shared and outlives each shop, so messages from the previous round
            // would otherwise be compared as well.
            engine::MessageBoxQueue::shared().clear();
            auto shop = openShop();
            press(*shop, offer.tag);
            const std::string message = affordable ? offer.successMessage : "亲，您的金币不够了哦！";
            // Each entry joins the text and the title of a box with a slash, and exactly one box
            // is expected per press.
            EXPECT_EQ(messages(), std::vector<std::string>{message + " / 提示"});
            const int balanceAfter = affordable ? 0 : balance;
            EXPECT_EQ(fileCoins(), balanceAfter);
            EXPECT_EQ(labelText(*shop), std::to_string(balanceAfter));
            EXPECT_EQ(std::atoi(valueInBackingFile(key).c_str()), before + (affordable ? offer.amount : 0));
        }
    }
}

TEST_F(ShopLayerTest, TwoMagnifierExchangesFromAHundredCoinsThenNotEnough) {
    GameHelper::saveCoin(100);
    storage().setInteger("magnNum", 2);
    auto shop = openShop();
    // Capturing starts once the shop is open, so anything logged while it is built stays out of
    // the counts below.
    LogCapture log;
    press(*shop, 1003);
    press(*shop, 1003);
    // Each exchange costs 50 coins and adds 5: 2 + 5 + 5 = 12, with the balance going from 100 to
    // 50 to 0. The third press finds nothing to pay with and must change neither value.
    EXPECT_EQ(stored("magnNum"), 12);
    EXPECT_EQ(fileCoins(), 0);
    press(*shop, 1003);
    EXPECT_EQ(lastMessage(), "亲，您的金币不够了哦！");
    EXPECT_EQ(stored("magnNum"), 12);
    // Each press logs the working count and the stored one.
    std::vector<std::string> counts;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : log.lines())
        if (line.rfind("MagnNum:", 0) == 0) counts.push_back(line);
    // Three presses with two lines each; the refused one logs as well, with the count still at 12.
    EXPECT_EQ(counts, (std::vector<std::string>{"MagnNum:7", "MagnNum:7", "MagnNum:12", "MagnNum:12",
                                                     "MagnNum:12", "MagnNum:12"}));
}

TEST_F(ShopLayerTest, SwitchingTabsKeepsOneOverlayAndOneVisibleMenu) {
    auto shop = openShop();
    auto overlays = [&] {
        int count = 0;
        // The comparison adds 1 for each child with the overlay's tag. Looking one up by tag would
        // not reveal a second overlay left behind by a switch.
        for (engine::Node* child : shop->children()) count += child->tag() == ShopLayer::kTabOverlayTag;
        return count;
    };
    auto overlayPicture = [&] {
        auto* overlay = dynamic_cast<engine::Sprite*>(shop->getChildByTag(ShopLayer::kTabOverlayTag));
        return overlay ? std::filesystem::path(overlay->texture()->path()).filename().string() : "";
    };
    // Several rounds, because an overlay that was added without removing the old one would pile up
    // from switch to switch.
    for (int round = 0; round < 3; ++round) {
        press(*shop, ShopLayer::kCoinsTabTag);
        EXPECT_EQ(overlays(), 1);
        EXPECT_EQ(overlayPicture(), "item2.png");
        EXPECT_TRUE(shop->packsMenu()->isVisible());
        EXPECT_FALSE(shop->toolsMenu()->isVisible());
        press(*shop, ShopLayer::kCoinsTabTag);  // the active tab's button is disabled
        EXPECT_TRUE(shop->packsMenu()->isVisible());
        press(*shop, ShopLayer::kToolsTabTag);
        EXPECT_EQ(overlays(), 1);
        EXPECT_EQ(overlayPicture(), "shop2.png");
        EXPECT_TRUE(shop->toolsMenu()->isVisible());
        EXPECT_FALSE(shop->packsMenu()->isVisible());
    }
}

TEST_F(ShopLayerTest, EveryPressStoresTheBalanceAndFlushes) {
    GameHelper::saveCoin(77);
    auto shop = openShop();
    for (int tag : {ShopLayer::kCoinsTabTag, 2002, ShopLayer::kToolsTabTag, 2000}) {
        // With the file gone, a 77 read afterwards can only have been written by this very press.
        std::filesystem::remove(file_);
        press(*shop, tag);
        EXPECT_EQ(fileCoins(), 77) << tag;
    }
    // One sound for each of the four presses, the back button included.
    EXPECT_EQ(audioEffects("sound/StarDing.wav"), 4);
}

// ----- coin packs: the ledger credits, the open shop shows

TEST_F(ShopLayerTest, APackResultIsCreditedOnceAndShownWhileTheShopIsOpen) {
    GameHelper::saveCoin(100);
    auto shop = openShop();
    press(*shop, ShopLayer::kCoinsTabTag);
    press(*shop, 2003);
    press(*shop, 2003);  // two purchases in flight
    // Drops whatever the presses queued, so that the messages checked below come from the results
    // alone.
    engine::MessageBoxQueue::shared().clear();
    reportPurchase("1500coins");
    // 100 + 1500 = 1600, and the second result brings 3100. Two results for the same product are
    // two purchases, so they must not be merged.
    EXPECT_EQ(fileCoins(), 1600);
    EXPECT_EQ(labelText(*shop), "1600");
    EXPECT_EQ(messages(), std::vector<std::string>{"支付成功 / 恭喜"});
    reportPurchase("1500coins");
    EXPECT_EQ(fileCoins(), 3100);
    EXPECT_EQ(labelText(*shop), "3100");
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ShopLayerTest, APressAfterACreditNeverWritesTheOldBalanceBack) {
    GameHelper::saveCoin(60);
    auto shop = openShop();
    reportPurchase("500coins");
    press(*shop, 1001);
    // 60 + 500 - 50 = 510. A shop still working with the balance it opened with would store 60 -
    // 50 = 10 and lose the paid coins.
    EXPECT_EQ(fileCoins(), 510);
    EXPECT_EQ(labelText(*shop), "510");
}

TEST_F(ShopLayerTest, ResultsAreCreditedWithTheShopClosedOrOpenedAgainInAnyOrder) {
    GameHelper::saveCoin(0);
    {
        auto shop = openShop();
        press(*shop, 2003);
        press(*shop, 2001);
    }  // closed with both purchases in flight
    // The results arrive in a different order from the presses, and this one while no shop exists:
    // the credit must not depend on either.
    reportPurchase("200coins");
    EXPECT_EQ(fileCoins(), 200);
    auto reopened = openShop();
    EXPECT_EQ(labelText(*reopened), "200");
    reportPurchase("1500coins");
    EXPECT_EQ(fileCoins(), 1700);
    EXPECT_EQ(labelText(*reopened), "1700");
    press(*reopened, ShopLayer::kCoinsTabTag);
    // A press stores the shop's balance, so this shows that the reopened shop took over the 1700
    // and does not write back the 200 it started with.
    EXPECT_EQ(fileCoins(), 1700);
}

TEST_F(ShopLayerTest, AnUnknownProductCreditsNothingButTheOpenShopStillShowsThePayment) {
    GameHelper::saveCoin(30);
    auto shop = openShop();
    LogCapture log;
    reportPurchase("9999coins");
    EXPECT_EQ(fileCoins(), 0);  // nothing was flushed: nothing was credited
    // The 30 coins are in memory only, since saveCoin does not flush by itself; that is why memory
    // and file differ here.
    EXPECT_EQ(storedCoins(), 30);
    EXPECT_EQ(labelText(*shop), "30");
    EXPECT_EQ(messages(), std::vector<std::string>{"支付成功 / 恭喜"});
    EXPECT_TRUE(log.anyContains("9999coins"));
}

TEST_F(ShopLayerTest, ADestroyedShopIsReachedByNoNotification) {
    GameHelper::saveCoin(0);
    // Kept only as an identity for isObserving; the object is destroyed at the end of the block,
    // so it must not be dereferenced after that.
    const void* gone = nullptr;
    {
        auto shop = openShop();
        press(*shop, 2002);
        gone = shop.get();
        // Shows that the query can answer true for this shop, which gives the false answers after
        // its destruction their meaning.
        EXPECT_TRUE(engine::NotificationCenter::shared().isObserving(gone, CoinPackLedger::kCoinPackSettled));
    }
    auto& center = engine::NotificationCenter::shared();
    EXPECT_FALSE(center.isObserving(gone, CoinPackLedger::kCoinPackSettled));
    EXPECT_FALSE(center.isObserving(gone, kProductPurchaseFailed));
    EXPECT_FALSE(center.isObserving(gone, kProductPurchased));
    reportPurchase("500coins");
    center.post(kProductPurchaseFailed);
    // The ledger credits the pack without a shop, while the message boxes, which are the shop's
    // part, do not appear.
    EXPECT_EQ(fileCoins(), 500);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ShopLayerTest, AFailedPaymentIsShownAndChangesNothing) {
    GameHelper::saveCoin(9);
    auto shop = openShop();
    engine::NotificationCenter::shared().post(kProductPurchaseFailed);
    EXPECT_EQ(messages(), std::vector<std::string>{"支付失败 / 抱歉"});
    EXPECT_EQ(storedCoins(), 9);
}

}  // namespace

namespace {

// Saves edited by hand: what the shop shows and does with balances and counts
// at int's ends, below 0 and not numbers at all.
TEST_F(ShopLayerTest, HandEditedBalancesAndCountsNeitherWrapNorShowBelowZero) {
    // Listening again does not add a second observer, so a reported pack is still credited once.
    CoinPackLedger::listen();
    const rules::ToolExchange* magnifiers = nullptr;
    for (const rules::ToolExchange& offer : rules::shopExchanges())
        if (offer.tool == rules::Tool::Magnifier) magnifiers = &offer;
    ASSERT_NE(magnifiers, nullptr);
    // A balance of exactly one price pays for a single exchange and ends at 0, so the rows hold
    // whatever the table charges.
    const std::string price = std::to_string(magnifiers->price);
    // Sums stop at int's maximum: 2147483000 + 3000 would pass 2147483647, so the balance stays
    // there. A stored value below 0 counts as 0 when something is added, so -2992 and a 3000 pack
    // make 3000 and not 8. Opening the shop alone shows such a value as 0 but leaves the file's
    // text as it is.
    const struct {
        const char* what;
        std::string coins;        // the stored balance as the file holds it
        std::string magnifiers;   // the stored magnifier count
        const char* press;        // "exchange", "3000coins" (a paid pack) or "" (none)
        std::string shown;        // the balance the shop shows at the end
        std::string coinsAfter;   // the file's balance at the end
        std::string countAfter;   // the file's magnifier count at the end
    } cases[] = {
        {"an exchange onto a full count", price, "2147483646", "exchange", "0", "0", "2147483647"},
        {"an exchange onto a count below 0", price, "-8", "exchange", "0", "0", std::to_string(magnifiers->amount)},
        {"a pack onto a nearly full balance", "2147483000", "1", "3000coins", "2147483647", "2147483647", "1"},
        {"a pack onto a balance below 0", "-2992", "1", "3000coins", "3000", "3000", "1"},
        {"a balance below 0, untouched", "-2992", "1", "", "0", "-2992", "1"},
        {"a balance that is no number, untouched", "lots", "1", "", "0", "lots", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written as strings, so that text that is not a number can be stored too, and flushed so
        // that the file holds the row's starting values before the shop opens.
        storage().setString("coinNumber", c.coins);
        storage().setString("magnNum", c.magnifiers);
        storage().flush();
        engine::MessageBoxQueue::shared().clear();
        auto shop = openShop();
        // The field is a C string; without the conversion the comparison would be between
        // addresses and not text.
        if (std::string(c.press) == "exchange") press(*shop, magnifiers->tag);
        if (std::string(c.press) == "3000coins") reportPurchase(c.press);
        EXPECT_EQ(labelText(*shop), c.shown);
        EXPECT_EQ(valueInBackingFile("coinNumber"), c.coinsAfter);
        if (*c.press) storage().flush();  // the exchange leaves its count for the next flush
        EXPECT_EQ(valueInBackingFile("magnNum"), c.countAfter);
    }
}

}  // namespace
