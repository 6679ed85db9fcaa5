/*
 * Hands login, leaderboard and achievement requests to the Java calls; no result comes back here.
 */
#include "Classes/bridge/GameCenter.h"



#include "Classes/bridge/BusinessJni.h"

void GameCenter::login() { businessJavaLoginGameCenter(); }
void GameCenter::showLeaderBoard() { businessJavaShowLeaderBoard(); }
void GameCenter::showAchievements() { businessJavaShowAchievements(); }

template class Singleton<GameCenter>;
