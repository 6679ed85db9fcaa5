// The bot through the menus and the result screens: the way to its next
// level by the described buttons and swipes, and what each level's end shows.
#include "apps/autoplay/Bot.h"

#include "Classes/common/GameHelper.h"
#include "Classes/menus/ChooseGuanka.h"
#include "Classes/menus/ChooseSeason.h"
#include "Classes/menus/CoverLayer.h"
#include "Classes/menus/Level.h"
#include "Classes/menus/LevelLayer.h"
#include "Classes/menus/LevelPage.h"
#include "Classes/menus/MenuLayer.h"
#include "Classes/results/ClassicClear.h"
#include "Classes/results/ClassicTimeOut.h"
#include "Classes/results/UnlessTimeOut.h"
#include "Classes/results/VsTimeOut.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Stars.h"
#include "Classes/rules/Unlocks.h"
#include "Classes/session/SessionHelper.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/scene/Director.h"

namespace autoplay {

namespace {

// The described buttons the bot taps, by screen.
constexpr const char* kCoverStart = "4-1";
constexpr const char* kModeButtons[] = {nullptr, "5-6", "5-4", "5-5", "5-3", "5-2"};  // by GameMode
constexpr const char* kNextLevel = "4-3";
constexpr int kResultMenu = 4;  // ClassicClear, ClassicTimeOut, UnlessTimeOut: "4-1" retry, "4-2" mode menu
constexpr int kVsMenu = 5;              // VsTimeOut: "5-1" retry, "5-2" mode menu
constexpr int kCatchUpLevels = 5;
constexpr int kTriesPerLevel = 4;

Target following(const Target& t) {
    Target next = t;
    if (rules::hasNextLevel(t.level)) {
        next.level += 1;
    } else {
        next.level = 1;
        next.stage += 1;
    }
    return next;
}

}  // namespace

void Bot::answerMessageBox() {
    const engine::MessageBoxRequest* box = engine::MessageBoxQueue::shared().front();
    if (box && box->title == "Assert error") problem("an \"Assert error\" box: " + box->text);
    if (box && modeAsked_ && dynamic_cast<MenuLayer*>(screen_)) {
        const rules::ModeUnlock* unlock = rules::unlockFor(refusedMode_);
        const int stars = static_cast<MenuLayer*>(screen_)->seasonStars();
        if (!unlock || box->text != unlock->refusedMessage || rules::modeOpen(refusedMode_, stars))
            problem("the mode menu refused " + std::string(modeName(refusedMode_)) + " with " + std::to_string(stars) +
                    " season stars: \"" + box->text + "\"");
        else
            catchUpClassic(SessionHelper::sharedInstance()->seasonId);
        modeAsked_ = false;
    }
    const engine::Rect ok = engine::MessageBoxOverlay::shared().okButtonRect();
    tapAt({ok.midX(), ok.midY()});
    waitFrames(20, 40);
}

// A closed mode: first more Classic levels of the season, whose stars open it.
void Bot::catchUpClassic(int season) {
    Target from = nextClassic_.count(season) ? nextClassic_[season] : Target{GameModeClassic, season, 1, 1};
    std::vector<Target> more;
    for (int i = 0; i < kCatchUpLevels && from.stage <= rules::kStagesPerSeason; ++i, from = following(from))
        more.push_back(from);
    if (more.empty()) {
        fatal("season " + std::to_string(season) + " has no Classic level left to open a mode with");
        return;
    }
    tour_.insert(tour_.begin() + std::ptrdiff_t(nextTarget_), more.begin(), more.end());
}

void Bot::route(engine::Node& screen) {
    if (level_) return;  // a result screen still waiting for its look
    if (noTargetLeft()) {
        done_ = true;
        return;
    }
    const Target& target = tour_[nextTarget_];
    const SessionHelper& session = *SessionHelper::sharedInstance();
    waitFrames(18, 40);
    if (dynamic_cast<CoverLayer*>(&screen)) {
        tapPath(screen, kCoverStart);
    } else if (auto* seasons = dynamic_cast<ChooseSeason*>(&screen)) {
        routePages(*seasons, target.season);
    } else if (auto* menu = dynamic_cast<MenuLayer*>(&screen)) {
        routeMenu(*menu);
    } else if (auto* stages = dynamic_cast<ChooseGuanka*>(&screen)) {
        if (session.mode != target.mode || session.seasonId != target.season)
            pressBack();
        else
            routePages(*stages, target.stage);
    } else if (auto* grid = dynamic_cast<LevelLayer*>(&screen)) {
        routeLevelGrid(*grid);
    } else if (dynamic_cast<ResultLayer*>(&screen)) {
        leaveResult(screen, screenName(screen));
    } else {
        fatal("the bot does not know the screen " + screenName(screen));
    }
}

void Bot::routeMenu(MenuLayer& menu) {
    const Target& target = tour_[nextTarget_];
    if (SessionHelper::sharedInstance()->seasonId != target.season) {
        pressBack();
        return;
    }
    refusedMode_ = target.mode;
    modeAsked_ = true;
    tapPath(menu, kModeButtons[target.mode]);
}

// A card per page: swipe to the wanted page, then tap the card at the centre.
void Bot::routePages(PagedLayer& layer, int wantedPage) {
    const int page = layer.currentPage();
    if (page != wantedPage) {
        swipe(page < wantedPage);
        return;
    }
    const engine::Size window = engine::Director::shared().winSize();
    tapAt({window.width / 2, window.height / 2});
}

void Bot::routeLevelGrid(LevelLayer& grid) {
    const Target& target = tour_[nextTarget_];
    const SessionHelper& session = *SessionHelper::sharedInstance();
    if (session.mode != target.mode || session.seasonId != target.season || session.stageId != target.stage) {
        pressBack();
        return;
    }
    for (std::size_t page = 0; page < grid.pages().size(); ++page)
        for (Level* button : grid.pages()[page]->levels()) {
            if (button->tag() != target.level) continue;
            if (grid.currentPage() != int(page) + 1) {
                swipe(grid.currentPage() < int(page) + 1);
            } else if (!button->isEnabled()) {
                fatal("level " + describe(target) + " is locked on the level grid");
            } else {
                tapNode(*button);
            }
            return;
        }
    fatal("the level grid has no button for " + describe(target));
}

// ----- results

void Bot::finishLevel(engine::Node& screen, const std::string& result) {
    commitPair();
    level_->result = result;
    if (!dynamic_cast<ResultLayer*>(&screen)) problem("play ended on " + result + ", not on a result screen");
    checkResult(result);
    writeLevelLine(out_, *level_, options_.measure);
    summary_.levels += 1;
    if (!level_->ok()) summary_.failed += 1;
    const std::size_t objects = level_->liveObjects - level_->storedKeys;
    if (summary_.levels == 10) {
        summary_.objectsAtLevel10 = objects;
        summary_.residentKbAtLevel10 = level_->residentKb;
    }
    summary_.objectsAtLast = objects;
    summary_.residentKbAtLast = level_->residentKb;
    const Target played = level_->target;
    if (result == "ClassicClear") nextClassic_[played.season] = following(played);
    if (result == "ClassicTimeOut") {  // a lost level is tried again: the ones after it are still closed
        if (++losses_[describe(played)] >= kTriesPerLevel)
            fatal("level " + describe(played) + " was lost " + std::to_string(kTriesPerLevel) + " times");
        else
            tour_.insert(tour_.begin() + std::ptrdiff_t(nextTarget_), played);
    }
    level_.reset();
    play_ = nullptr;
    waitFrames(40, 80);  // a person looks at the result
}

void Bot::checkResult(const std::string& result) {
    LevelReport& r = *level_;
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const GameMode mode = r.target.mode;
    const rules::ModeSettings settings =
        rules::modeSettings(mode, GameHelper::getSkill(rules::skillNumber(rules::SkillId::TimeLimit)));
    r.coinsAfter = GameHelper::getCoin();
    r.secondsLeft = secondsSeen_;
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) r.problems.push_back(what);
    };
    if (result == "ClassicClear") {
        expect(pickedByLevel(mode), "a " + std::string(modeName(mode)) + " level ended on ClassicClear");
        expect(r.pairsCleared == settings.picturesPerLevel,
               "ClassicClear came after " + std::to_string(r.pairsCleared) + " cleared pairs, not " +
                   std::to_string(settings.picturesPerLevel));
        r.secondsLeft = session.levelResult;
        r.stars = rules::starsForScore(session.levelResult);
        const int stored = GameHelper::getLevelStar(mode, r.target.season, r.target.level, r.target.stage);
        expect(stored >= r.stars, "the level stored " + std::to_string(stored) + " stars for " +
                                      std::to_string(session.levelResult) + " seconds left");
        const int reward = rules::coinsForClear(r.stars, GameHelper::getSkill(rules::skillNumber(rules::SkillId::ClearReward)));
        expect(r.coinsAfter == coinsSeen_ + reward, "coins went from " + std::to_string(coinsSeen_) + " to " +
                                                        std::to_string(r.coinsAfter) + " for a reward of " +
                                                        std::to_string(reward));
        expect(GameHelper::getPassedLevel(mode, r.target.season, r.target.stage) >= r.target.level,
               "the cleared level was not stored as passed");
    } else if (result == "ClassicTimeOut") {
        expect(pickedByLevel(mode), "a " + std::string(modeName(mode)) + " level ended on ClassicTimeOut");
        // Every pair may be cleared: the count can run out in the frames before a cleared level ends.
        expect(secondsSeen_ == 0, "ClassicTimeOut came with " + std::to_string(secondsSeen_) + " seconds left");
    } else if (result == "UnlessTimeOut") {
        expect(mode == GameModeUnless || mode == GameModeFree, "a " + std::string(modeName(mode)) + " level ended on UnlessTimeOut");
        expect(secondsSeen_ == 0, "UnlessTimeOut came with " + std::to_string(secondsSeen_) + " seconds left");
        expect(session.unlessResult == scoreSeen_, "the run's points are " + std::to_string(session.unlessResult) +
                                                       ", the play scene counted " + std::to_string(scoreSeen_));
        r.points = session.unlessResult;
    } else if (result == "VsTimeOut") {
        expect(mode == GameModeVs, "a " + std::string(modeName(mode)) + " level ended on VsTimeOut");
        expect(pairsShown_ == settings.picturesPerLevel,
               "VsTimeOut came on pair " + std::to_string(pairsShown_) + " of " + std::to_string(settings.picturesPerLevel));
        r.points = session.vsLeftScore - session.vsRightScore;
    }
}

void Bot::leaveResult(engine::Node& screen, const std::string& result) {
    const int menuTag = result == "VsTimeOut" ? kVsMenu : kResultMenu;
    const std::string retry = std::to_string(menuTag) + "-1", modeMenu = std::to_string(menuTag) + "-2";
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const Target here{static_cast<GameMode>(session.mode), session.seasonId, session.stageId, session.levelId};
    const Target& target = tour_[nextTarget_];
    if (result == "ClassicClear" && rules::hasNextLevel(here.level) && target == following(here))
        tapPath(screen, kNextLevel);
    else if (sameLevel(target, here))
        tapPath(screen, retry.c_str());
    else
        tapPath(screen, modeMenu.c_str());
}

}  // namespace autoplay
