// GameHelper's progress operations, over Progress (the one owner of the save).
#include "Classes/common/GameHelper.h"

#include "Classes/progress/Progress.h"

int GameHelper::getCoin() { return Progress::coins(); }

// The value goes on unchanged: no addition or range check happens here, so the caller works out
// the new amount itself.
void GameHelper::saveCoin(int coins) { Progress::setCoins(coins); }

int GameHelper::getSkill(int skillId) { return Progress::skillLevel(skillId); }

// Despite its name this adds nothing: the level is passed on as the value to set. The arguments
// also swap places, level first here and skill first in Progress; both are ints, so the compiler
// accepts a mix-up silently.
void GameHelper::addSkill(int level, int skillId) { Progress::setSkillLevel(skillId, level); }

int GameHelper::getPassedLevel(int mode, int season, int stage) { return Progress::passedLevel(mode, season, stage); }

// The value comes first and the place it belongs to after it, as in the star and score setters
// below.
void GameHelper::unlockLevel(int level, int mode, int season, int stage) {
    Progress::raisePassedLevel(level, mode, season, stage);
}

int GameHelper::getLevelStar(int mode, int season, int level, int stage) {
    return Progress::levelStars(mode, season, level, stage);
}

// A single level's stars go through a raise call, while the stage total below goes through a plain
// set.
void GameHelper::setLevelStar(int stars, int mode, int season, int level, int stage) {
    Progress::raiseLevelStars(stars, mode, season, level, stage);
}

int GameHelper::getGuanKaTotalStar(int mode, int season, int stage) { return Progress::stageStars(mode, season, stage); }

void GameHelper::setGuanKaTotalStar(int total, int mode, int season, int stage) {
    Progress::setStageStars(total, mode, season, stage);
}

int GameHelper::getTotalStar(int season) { return Progress::seasonStars(season); }

int GameHelper::getLevelScore(int mode, int season, int level, int stage) {
    return Progress::levelScore(mode, season, level, stage);
}

// As with stars, the level's score is raised while the season total is set as given, so the caller
// has to supply a complete total.
void GameHelper::setLevelScore(int score, int mode, int season, int level, int stage) {
    Progress::raiseLevelScore(score, mode, season, level, stage);
}

int GameHelper::getTotalScore(int mode, int season) { return Progress::seasonScore(mode, season); }

void GameHelper::setTotalScore(int total, int mode, int season) { Progress::setSeasonScore(total, mode, season); }

int GameHelper::getPageNo(int mode, int season, int stage) { return Progress::levelPage(mode, season, stage); }

// The page sits third, between season and stage, unlike the other setters, which take their value
// first.
void GameHelper::setPageNo(int mode, int season, int page, int stage) {
    Progress::setLevelPage(mode, season, page, stage);
}
