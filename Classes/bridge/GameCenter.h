// Leaderboards and achievements on the Java side.
#pragma once

#include "Classes/bridge/BusinessSingleton.h"

class GameCenter : public BusinessSingleton<GameCenter> {
public:
    void login();
    void submit(int, const char*) {}                     // accepted and dropped
    void reportAchievementWithID(const char*, float) {}  // accepted and dropped
    void showLeaderBoard();
    void showAchievements();

private:
    friend class Singleton<GameCenter>;
    GameCenter() = default;
};

extern template class Singleton<GameCenter>;
