// The Java calls of the business bridge: one C-linkage function per static
// method of the helper classes in com/quenlark/business. Each does nothing
// when a text argument is missing or the method cannot be found (no Java VM,
// no such class), so callers never need to check.
#pragma once

extern "C" {

void businessJavaExitApp();
void businessJavaPurchaseProduct(const char* productId);
void businessJavaShowAdBanner();
void businessJavaHideAdBanner();
void businessJavaConsumeScoreWall();
void businessJavaShowScoreWall(const char* text);
void businessJavaLoginGameCenter();
void businessJavaShowLeaderBoard();
void businessJavaShowAchievements();
void businessJavaEvent(const char* eventId, const char* label);
void businessJavaUpdateOnlineParams();

}
