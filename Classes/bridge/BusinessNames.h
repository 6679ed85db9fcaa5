// The notification names the business bridge posts and observes.
#pragma once

inline constexpr const char* kProductPurchased = "ProductPurchased";
inline constexpr const char* kProductPurchaseFailed = "ProductPurchaseFailed";
inline constexpr const char* kGetMoneyFromWall = "GetMoneyFromWall";
inline constexpr const char* kGetOnlineParam = "GetOnlineParam";
