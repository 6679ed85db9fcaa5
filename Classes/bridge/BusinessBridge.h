// The business facade: the only way the rest of the game reaches the
// purchase, banner, offer-wall, leaderboard and analytics services of the
// Java side. Every function that forwards to a service gets it through its
// `shareInstance`, so the first such call makes that service.
//
// Texts are C strings; a missing (null) text makes the Java call a no-op.
#pragma once

#include <string>

#include "engine/base/NotificationCenter.h"

using BBHandler = engine::NotificationCenter::Handler;

void BBBusinessLoad();
void BBBusinessEnterBackground();
void BBBusinessShutdown();
void BBBusinessResignActive();
void BBBusinessBecomeActive();

// Registers `target` for "ProductPurchased" with `success` and for
// "ProductPurchaseFailed" with `failure`, then asks the Java side to buy
// `productId`. The result arrives later as a "ProductPurchased" notification
// whose object is a string holding the product identifier.
void BBPurchaseProduct(const void* target, BBHandler success, BBHandler failure, const char* productId);

// The same with member handlers, e.g. BBPurchaseProduct(this, &Shop::productPurchased, &Shop::productPurchaseFailed, "500coins").
template <class Target>
void BBPurchaseProduct(Target* target, void (Target::*success)(engine::Ref*), void (Target::*failure)(engine::Ref*),
                       const char* productId) {
    BBPurchaseProduct(static_cast<const void*>(target),
                      success ? BBHandler([target, success](engine::Ref* object) { (target->*success)(object); }) : BBHandler(),
                      failure ? BBHandler([target, failure](engine::Ref* object) { (target->*failure)(object); }) : BBHandler(),
                      productId);
}

void BBRestoreProducts();
void BBStartAdBanner(const char* text);
void BBShowAdBanner();
void BBHideAdBanner();
void BBConsumeScoreWall();
void BBShowScoreWall(const char* text);
void BBLoginGameCenter();
void BBSubmitScore(int score, const char* text);
void BBShowLeaderboard();
void BBShowAchievements();
void BBReportAchievementWithID(const char* achievementId, float value);
void BBUpdateOnlineParams();
void BBClickStart();
std::string BBGetOnlineString(const char* key);
void BBEvent(const char* eventId, const char* label);
void BBExitApp();
