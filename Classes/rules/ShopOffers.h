// What the shop sells: tools for coins (tools tab) and coin packs for money
// (coins tab), in the order of their buttons, with the button tags, the
// tools they add and the messages. Node-free.
#pragma once

#include <array>
#include <string_view>

#include "Classes/rules/Tools.h"

namespace rules {

struct ToolExchange {
    int tag;                     // the button's tag
    int price;                   // coins
    Tool tool;                   // the tool whose count it raises
    int amount;                  // tools added
    const char* successMessage;  // shown titled kShopMessageTitle
};

struct CoinPack {
    int tag;                // the button's tag
    const char* productId;  // the identifier sent to the purchase bridge
    int coins;              // coins credited when the purchase is reported
};

constexpr const char* kShopMessageTitle = "提示";
constexpr const char* kNotEnoughCoinsMessage = "亲，您的金币不够了哦！";
constexpr const char* kPurchaseSucceededMessage = "支付成功";
constexpr const char* kPurchaseSucceededTitle = "恭喜";
constexpr const char* kPurchaseFailedMessage = "支付失败";
constexpr const char* kPurchaseFailedTitle = "抱歉";

// The four exchanges, top button first (tags 1001 to 1004).
const std::array<ToolExchange, 4>& shopExchanges();
// The four packs, top button first (tags 2001 to 2004).
const std::array<CoinPack, 4>& coinPacks();
// The exchange or pack of a button tag, or null for any other tag.
const ToolExchange* exchangeForTag(int tag);
const CoinPack* coinPackForTag(int tag);
// The first pack with this product identifier, or null when none has it.
const CoinPack* coinPackForProduct(std::string_view productId);
// True when a balance pays a price (an equal balance does).
bool canAfford(int balance, int price);

}  // namespace rules
