#include "bridge/GameCenter.h"

#include "bridge/BusinessSingletonImpl.h"

#include "bridge/BusinessJni.h"

void GameCenter::login() { businessJavaLoginGameCenter(); }
void GameCenter::showLeaderBoard() { businessJavaShowLeaderBoard(); }
void GameCenter::showAchievements() { businessJavaShowAchievements(); }

template class BusinessSingleton<GameCenter>;
