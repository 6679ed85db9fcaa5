// The shop's exchanges and coin packs.
#include <gtest/gtest.h>

#include <string>

#include "Classes/rules/ShopOffers.h"

namespace {

// Checks the shop's two fixed tables, exchanges of coins for tools and packs of coins, and the
// price rule. Both table tests walk the entries by index, so their order matters as well as their
// contents, and then look each entry up again by its tag or product.
TEST(ShopOffers, ExchangesInButtonOrder) {
    const auto& exchanges = rules::shopExchanges();
    const struct {
        int tag, price;
        rules::Tool tool;
        int amount;
        const char* message;
    } expected[] = {
        {1001, 50, rules::Tool::AddTime, 5, "恭喜您成功兑换了5个加时器！"},
        {1002, 200, rules::Tool::AddTime, 30, "恭喜您成功兑换了30个加时器！"},
        {1003, 50, rules::Tool::Magnifier, 5, "恭喜您成功兑换了5个放大镜！"},
        {1004, 200, rules::Tool::Magnifier, 30, "恭喜您成功兑换了30个放大镜！"},
    };
    for (size_t i = 0; i < exchanges.size(); ++i) {
        EXPECT_EQ(exchanges[i].tag, expected[i].tag);
        EXPECT_EQ(exchanges[i].price, expected[i].price);
        EXPECT_EQ(exchanges[i].tool, expected[i].tool);
        EXPECT_EQ(exchanges[i].amount, expected[i].amount);
        // Made a std::string so that the characters are compared and not the pointers.
        EXPECT_EQ(std::string(exchanges[i].successMessage), expected[i].message);
        // The lookup has to return the address of the table's entry itself.
        EXPECT_EQ(rules::exchangeForTag(expected[i].tag), &exchanges[i]);
    }
    // 1000 lies just below the first tag, and 2001 is a coin pack's tag, which the exchange lookup
    // must not answer.
    EXPECT_EQ(rules::exchangeForTag(1000), nullptr);
    EXPECT_EQ(rules::exchangeForTag(2001), nullptr);
}

TEST(ShopOffers, CoinPacksByTagAndProduct) {
    const auto& packs = rules::coinPacks();
    const struct {
        int tag;
        const char* product;
        int coins;
    } expected[] = {{2001, "200coins", 200}, {2002, "500coins", 500}, {2003, "1500coins", 1500}, {2004, "3000coins", 3000}};
    for (size_t i = 0; i < packs.size(); ++i) {
        EXPECT_EQ(packs[i].tag, expected[i].tag);
        EXPECT_EQ(std::string(packs[i].productId), expected[i].product);
        EXPECT_EQ(packs[i].coins, expected[i].coins);
        EXPECT_EQ(rules::coinPackForTag(expected[i].tag), &packs[i]);
        EXPECT_EQ(rules::coinPackForProduct(expected[i].product), &packs[i]);
    }
    EXPECT_EQ(rules::coinPackForProduct("100coins"), nullptr);
    EXPECT_EQ(rules::coinPackForProduct(""), nullptr);
    EXPECT_EQ(rules::coinPackForTag(2000), nullptr);
}

// The balance comes first and the price second: 50 coins pay a price of 50, 49 do not.
TEST(ShopOffers, AnEqualBalancePays) {
    EXPECT_TRUE(rules::canAfford(50, 50));
    EXPECT_FALSE(rules::canAfford(49, 50));
    EXPECT_TRUE(rules::canAfford(201, 200));
}

}  // namespace
