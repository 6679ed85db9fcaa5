// GameHelper: the static helpers every screen shares: saved progress (kept by
// Classes/progress/Progress, which owns the user storage), the one fading scene
// change, the sounds the title screen preloads and the menu screens' music rule.
//
// Implemented in two files beside this one:
//   GameHelperProgress.cpp  coins, skills, cleared levels, stars, scores, pages (over Progress)
//   GameHelperScenes.cpp    replaceSceneEffect1, preloadSoundResource, playMenuMusic
//
// Callers always pass the mode before the season, and the level before the
// stage; each key is filled in its own field order. The writes of stars,
// scores, cleared levels, pages and skills flush the storage at once; the
// coin balance does not and reaches the file with the next flush (the rule of
// each write: progressWriteRules() in Classes/progress/Progress.h).
#pragma once

#include <string>

namespace engine {
class Scene;
}

class GameHelper {
public:
    GameHelper() = delete;

    // ----- coins and skills
    static int getCoin();
    static void saveCoin(int coins);
    static int getSkill(int skillId);
    // Sets the skill's level (it does not add to it).
    static void addSkill(int level, int skillId);

    // ----- cleared levels: the highest level number cleared in a stage, which only grows
    static int getPassedLevel(int mode, int season, int stage);
    static void unlockLevel(int level, int mode, int season, int stage);

    // ----- stars: a level's best only grows, and the stage sum follows it
    static int getLevelStar(int mode, int season, int level, int stage);
    static void setLevelStar(int stars, int mode, int season, int level, int stage);
    static int getGuanKaTotalStar(int mode, int season, int stage);
    static void setGuanKaTotalStar(int total, int mode, int season, int stage);
    // The stage sums of Classic and Mirror over the season's three stages.
    static int getTotalStar(int season);

    // ----- scores: a level's best only grows, and the season sum follows it
    static int getLevelScore(int mode, int season, int level, int stage);
    static void setLevelScore(int score, int mode, int season, int level, int stage);
    static int getTotalScore(int mode, int season);
    static void setTotalScore(int total, int mode, int season);

    // ----- the level grid's page, 1 when never paged
    static int getPageNo(int mode, int season, int stage);
    static void setPageNo(int mode, int season, int page, int stage);

    // ----- scene changes and sounds
    // Replaces the running scene through a 0.5 s fade via the colour (42, 184, 210).
    static void replaceSceneEffect1(engine::Scene* scene);
    // The same with the scene built for a screen name, once the screens'
    // pictures are at hand (at once but in a browser still fetching them).
    static void replaceSceneEffect1(const char* name);
    static void preloadSoundResource();
    // The menu screens' rule: start "sound/cover.mp3" looping unless music already plays.
    static void playMenuMusic();
};
