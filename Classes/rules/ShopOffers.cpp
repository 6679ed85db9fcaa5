// The shop's exchange offers and coin packs.
#include "Classes/rules/ShopOffers.h"

namespace rules {

// Holds the shop's fixed offers in function-local static tables and finds rows by button tag or
// product identifier. The searches return pointers into those tables, which stay valid between
// calls, or null when nothing matches. Tags rise by one from row to row, and the shop's buttons
// rely on it, since they are numbered upward from the front row's tag.
const std::array<ToolExchange, 4>& shopExchanges() {
    static const std::array<ToolExchange, 4> exchanges = {{
        {1001, 50, Tool::AddTime, 5, "恭喜您成功兑换了5个加时器！"},
        {1002, 200, Tool::AddTime, 30, "恭喜您成功兑换了30个加时器！"},
        {1003, 50, Tool::Magnifier, 5, "恭喜您成功兑换了5个放大镜！"},
        {1004, 200, Tool::Magnifier, 30, "恭喜您成功兑换了30个放大镜！"},
    }};
    return exchanges;
}

const std::array<CoinPack, 4>& coinPacks() {
    static const std::array<CoinPack, 4> packs = {{
        {2001, "200coins", 200},
        {2002, "500coins", 500},
        {2003, "1500coins", 1500},
        {2004, "3000coins", 3000},
    }};
    return packs;
}

const ToolExchange* exchangeForTag(int tag) {
    for (const ToolExchange& exchange : shopExchanges())
        if (exchange.tag == tag) return &exchange;
    return nullptr;
}

const CoinPack* coinPackForTag(int tag) {
    for (const CoinPack& pack : coinPacks())
        if (pack.tag == tag) return &pack;
    return nullptr;
}

const CoinPack* coinPackForProduct(std::string_view productId) {
    // Comparing through string_view matches the text rather than the pointer, and case counts.
    for (const CoinPack& pack : coinPacks())
        if (productId == pack.productId) return &pack;
    return nullptr;
}

bool canAfford(int balance, int price) { return balance >= price; }

}  // namespace rules
