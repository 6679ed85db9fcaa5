/*
 * Forwards the game's purchase, banner, offer-wall, leaderboard and analytics calls to one
 * singleton per service. Most services pass the request on to Java, while online strings are read
 * from saved progress. No state is kept here, and apart from those strings nothing is returned:
 * results from Java arrive later as notifications.
 */
#include "Classes/bridge/BusinessBridge.h"

#include "Classes/bridge/Advertise.h"
#include "Classes/bridge/Click.h"
#include "Classes/bridge/GameCenter.h"
#include "Classes/bridge/InApp.h"
#include "Classes/bridge/ScoreWall.h"

void BBBusinessLoad() {
    // shareInstance makes the service, whose init registers its observer, before consume calls
    // Java, so a reward reported during that call already finds its listener.
    BBConsumeScoreWall();
    BBLoginGameCenter();
    BBClickStart();
}

void BBBusinessEnterBackground() {}
void BBBusinessShutdown() {}
// The offer wall is consumed here as well as at load, so leaving the foreground asks Java again.
void BBBusinessResignActive() { BBConsumeScoreWall(); }
void BBBusinessBecomeActive() {}

void BBPurchaseProduct(const void* target, BBHandler success, BBHandler failure, const char* productId) {
    InApp::shareInstance()->purchaseProduct(target, std::move(success), std::move(failure), productId);
}

void BBRestoreProducts() { InApp::shareInstance()->restoreProducts(); }
void BBStartAdBanner(const char* text) { Advertise::shareInstance()->start(text); }
void BBShowAdBanner() { Advertise::shareInstance()->showBanner(); }
void BBHideAdBanner() { Advertise::shareInstance()->hideBanner(); }
void BBConsumeScoreWall() { ScoreWall::shareInstance()->consume(); }
void BBShowScoreWall(const char* text) { ScoreWall::shareInstance()->show(text); }
void BBLoginGameCenter() { GameCenter::shareInstance()->login(); }
void BBSubmitScore(int score, const char* text) { GameCenter::shareInstance()->submit(score, text); }
void BBShowLeaderboard() { GameCenter::shareInstance()->showLeaderBoard(); }
void BBShowAchievements() { GameCenter::shareInstance()->showAchievements(); }
void BBReportAchievementWithID(const char* achievementId, float value) {
    GameCenter::shareInstance()->reportAchievementWithID(achievementId, value);
}
void BBUpdateOnlineParams() { Click::shareInstance()->updateOnlineParams(); }
void BBClickStart() { Click::shareInstance()->start(); }
std::string BBGetOnlineString(const char* key) { return Click::shareInstance()->getOnlineString(key); }
void BBEvent(const char* eventId, const char* label) { Click::shareInstance()->event(eventId, label); }
void BBExitApp() { InApp::shareInstance()->exitApp(); }
