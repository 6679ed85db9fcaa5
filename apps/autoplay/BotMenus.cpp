// The bot through the menus and the result screens: the way to its next
// level by the described buttons and swipes, and what each level's end shows.
#include "apps/autoplay/Bot.h"

#include "Classes/probe/Probe.h"
#include "Classes/rules/Counts.h"
#include "Classes/rules/Levels.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Modes.h"
#include "Classes/rules/Skills.h"
#include "Classes/rules/Stars.h"
#include "Classes/rules/Unlocks.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/messagebox/MessageBoxOverlay.h"
#include "engine/scene/Director.h"

namespace autoplay {

namespace {

// When the mode is refused again after these, the next refusal adds another batch.
constexpr int kCatchUpLevels = 5;
// The fourth loss of the same level ends the run, so a level the bot cannot win does not hold it
// for good.
constexpr int kTriesPerLevel = 4;

// A Classic or Mirror level ended on its mode's cleared screen, or lost on its time-out.
bool endedCleared(GameMode mode, const std::string& result) {
    // Null for an endless mode, which has no cleared screen, so it is tested before the
    // comparison: comparing a string with a null pointer is undefined.
    const char* cleared = rules::modeFor(mode).results.cleared;
    return pickedByLevel(mode) && cleared && result == cleared;
}
bool endedLost(GameMode mode, const std::string& result) {
    return pickedByLevel(mode) && result == rules::modeFor(mode).results.timedOut;
}

// The level after `t` in the same season: with 30 levels a stage, 1:30 is followed by 2:1. After
// the last stage it returns a stage that does not exist, and the caller has to test for that, as
// catchUpClassic does.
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

// Closes the box in front by tapping its OK button, after checking what it says. A box that comes
// on the mode menu after routeMenu asked for a mode is taken as that mode's refusal: a right
// refusal queues more Classic levels, a wrong one is a problem.
void Bot::answerMessageBox() {
    const engine::MessageBoxRequest* box = engine::MessageBoxQueue::shared().front();
    if (box && box->title == "Assert error") problem("an \"Assert error\" box: " + box->text);
    if (box && modeAsked_ && probe::screenKind(screen_) == probe::Screen::ModeMenu) {
        const rules::ModeUnlock* unlock = rules::unlockFor(refusedMode_);
        const int stars = probe::seasonStars(*screen_);
        // The refusal is right only when the mode has an unlock rule, the text is that rule's own
        // message and the season's stars really do not open the mode yet.
        if (!unlock || box->text != unlock->refusedMessage || rules::modeOpen(refusedMode_, stars))
            problem("the mode menu refused " + std::string(modeName(refusedMode_)) + " with " + std::to_string(stars) +
                    " season stars: \"" + box->text + "\"");
        else
            catchUpClassic(probe::sessionLevel().season);
        // The refusal is dealt with; a later box on this menu must not queue the catch-up levels
        // again.
        modeAsked_ = false;
    }
    const engine::Rect ok = engine::MessageBoxOverlay::shared().okButtonRect();
    tapAt({ok.midX(), ok.midY()});
    waitFrames(20, 40);
}

// A closed mode: first more Classic levels of the season, whose stars open it.
void Bot::catchUpClassic(int season) {
    // With nothing recorded for the season, the catch-up starts at its first level.
    Target from = nextClassic_.count(season) ? nextClassic_[season] : Target{GameModeClassic, season, 1, 1};
    std::vector<Target> more;
    // Stops early at the end of the season: with three stages of 30 levels, a start at 3:28 adds
    // 3:28, 3:29 and 3:30, and then stage 4 ends the loop.
    for (int i = 0; i < kCatchUpLevels && from.stage <= rules::kStagesPerSeason; ++i, from = following(from))
        more.push_back(from);
    // Without a level to add, the closed mode would stay next in the tour and be refused again and
    // again.
    if (more.empty()) {
        fatal("season " + std::to_string(season) + " has no Classic level left to open a mode with");
        return;
    }
    // The levels go in front of the refused target and nextTarget_ stays, so they are played first
    // and the mode is asked for again after them. The insertion may move the tour's storage: a
    // reference to one of its targets does not survive this call.
    tour_.insert(tour_.begin() + std::ptrdiff_t(nextTarget_), more.begin(), more.end());
}

// Takes one step towards the next target. It keeps no plan: each call compares the session's mode,
// season and stage with the target and either goes on or presses back, so a catch-up or a retry
// put into the tour needs no special care here.
void Bot::route(engine::Node& screen) {
    if (level_) return;  // a result screen still waiting for its look
    if (noTargetLeft()) {
        done_ = true;
        return;
    }
    const Target& target = tour_[nextTarget_];
    const Target session = probe::sessionLevel();
    // Set before the switch, so that each step below is followed by a pause.
    waitFrames(18, 40);
    switch (probe::screenKind(&screen)) {
    case probe::Screen::Cover: tapButton(screen, probe::button(screen, probe::Role::Start), "start"); return;
    case probe::Screen::Seasons: routePages(screen, target.season); return;
    case probe::Screen::ModeMenu: routeMenu(screen); return;
    case probe::Screen::Stages:
        // The stages belong to the mode and season already picked; when either is not the
        // target's, no page here leads to it.
        if (session.mode != target.mode || session.season != target.season)
            pressBack();
        else
            routePages(screen, target.stage);
        return;
    case probe::Screen::LevelGrid: routeLevelGrid(screen); return;
    case probe::Screen::Result: leaveResult(screen, probe::screenName(screen)); return;
    default: fatal("the bot does not know the screen " + probe::screenName(screen));
    }
}

void Bot::routeMenu(engine::Node& menu) {
    const Target& target = tour_[nextTarget_];
    if (probe::sessionLevel().season != target.season) {
        pressBack();
        return;
    }
    // Noted before the tap, because a closed mode answers with a message box and answerMessageBox
    // needs to know which mode was refused. The target itself is not used up: nextTarget_ moves on
    // only in beginLevel.
    refusedMode_ = target.mode;
    modeAsked_ = true;
    tapButton(menu, probe::modeButton(menu, target.mode), std::string(modeName(target.mode)) + " mode");
}

// A card per page: swipe to the wanted page, then tap the card at the centre.
void Bot::routePages(engine::Node& layer, int wantedPage) {
    // One swipe a call, and the page is read afresh each time. From page 1 to page 3 that is two
    // calls that swipe towards the later page and a third that taps.
    const int page = probe::currentPage(layer);
    if (page != wantedPage) {
        swipe(page < wantedPage);
        return;
    }
    const engine::Size window = engine::Director::shared().winSize();
    tapAt({window.width / 2, window.height / 2});
}

void Bot::routeLevelGrid(engine::Node& grid) {
    const Target& target = tour_[nextTarget_];
    const Target session = probe::sessionLevel();
    // The grid shows one stage, so the stage has to match as well as the mode and season.
    if (session.mode != target.mode || session.season != target.season || session.stage != target.stage) {
        pressBack();
        return;
    }
    // The order of the checks matters: the node may be null, the page must be the shown one before
    // a tap can reach the button, and a locked level ends the run, since tapping it would lead
    // nowhere.
    const probe::LevelButton button = probe::levelButton(grid, target.level);
    const int page = probe::currentPage(grid);
    if (!button.node)
        fatal("the level grid has no button for " + describe(target));
    else if (page != button.page)
        swipe(page < button.page);
    else if (!button.enabled)
        fatal("level " + describe(target) + " is locked on the level grid");
    else
        tapNode(*button.node);
}

// ----- results

void Bot::finishLevel(engine::Node& screen, const std::string& result) {
    // watchPlay commits a pair when the next one appears; the last pair has no next, so it is
    // added here, before checkResult compares the number of cleared pairs.
    commitPair();
    level_->result = result;
    if (probe::screenKind(&screen) != probe::Screen::Result) problem("play ended on " + result + ", not on a result screen");
    // Fills in the coins, stars, points and problems, so it has to come before the line is written
    // and the failure counted.
    checkResult(result);
    writeLevelLine(out_, *level_, options_.measure);
    summary_.levels += 1;
    if (!level_->ok()) summary_.failed += 1;
    // Saved values grow in number as progress is stored, so they are taken out to leave a figure
    // that can be compared between levels: 5200 objects with 140 stored keys count as 5060.
    const std::size_t objects = level_->liveObjects - level_->storedKeys;
    if (summary_.levels == 10) {
        summary_.objectsAtLevel10 = objects;
        summary_.residentKbAtLevel10 = level_->residentKb;
    }
    summary_.objectsAtLast = objects;
    summary_.residentKbAtLast = level_->residentKb;
    const Target played = level_->target;
    if (endedCleared(played.mode, result)) nextClassic_[played.season] = following(played);
    if (endedLost(played.mode, result)) {  // a lost level is tried again: the ones after it are still closed
        // beginLevel has already moved nextTarget_ past this level, so inserting it there makes it
        // the next one again. The first three losses do that; the fourth is fatal.
        if (++losses_[describe(played)] >= kTriesPerLevel)
            fatal("level " + describe(played) + " was lost " + std::to_string(kTriesPerLevel) + " times");
        else
            tour_.insert(tour_.begin() + std::ptrdiff_t(nextTarget_), played);
    }
    // route does nothing while a level is held, so this is what lets the bot leave the result
    // screen.
    level_.reset();
    play_ = nullptr;
    waitFrames(40, 80);  // a person looks at the result
}

// The screens a level may end on are its mode's (rules/Modes); each says what must hold.
void Bot::checkResult(const std::string& result) {
    LevelReport& r = *level_;
    const probe::Result session = probe::result();
    const GameMode mode = r.target.mode;
    const rules::Mode& row = rules::modeFor(mode);
    const rules::ModeSettings settings = rules::modeSettings(mode, probe::savedSkillLevel(rules::SkillId::TimeLimit));
    r.coinsAfter = probe::savedCoins();
    // The last count seen in play; a cleared level replaces it below with the seconds the session
    // recorded.
    r.secondsLeft = secondsSeen_;
    // Notes a broken rule and goes on, so one level can list several problems.
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) r.problems.push_back(what);
    };
    const bool cleared = endedCleared(mode, result), timedOut = result == row.results.timedOut;
    if (!cleared && !timedOut) {
        expect(false, "a " + std::string(modeName(mode)) + " level ended on " + result);
    } else if (row.play.versus) {
        // A versus level is judged by the pairs shown, not by the pairs counted as cleared.
        expect(pairsShown_ == settings.picturesPerLevel, result + " came on pair " + std::to_string(pairsShown_) +
                                                             " of " + std::to_string(settings.picturesPerLevel));
        r.points = session.vsLeftScore - session.vsRightScore;
    } else if (cleared) {
        expect(r.pairsCleared == settings.picturesPerLevel,
               result + " came after " + std::to_string(r.pairsCleared) + " cleared pairs, not " +
                   std::to_string(settings.picturesPerLevel));
        r.secondsLeft = session.levelResult;
        r.stars = rules::starsForScore(session.levelResult);
        const int stored = probe::savedStars(r.target);
        // At least, not exactly: a better earlier result may be stored, so 3 stored stars are
        // right for a replay that earned 2.
        expect(stored >= r.stars, "the level stored " + std::to_string(stored) + " stars for " +
                                      std::to_string(session.levelResult) + " seconds left");
        const int reward = rules::coinsForClear(r.stars, probe::savedSkillLevel(rules::SkillId::ClearReward));
        // coinsSeen_ is the balance at the last look at play, so the difference is the clear
        // reward alone, and it must already be paid when this check runs.
        expect(r.coinsAfter >= 0 && r.coinsAfter == rules::addHeld(coinsSeen_, reward), "coins went from " + std::to_string(coinsSeen_) + " to " +
                                                        std::to_string(r.coinsAfter) + " for a reward of " +
                                                        std::to_string(reward));
        // A later level of the stage may have been passed before, so a higher number is right too.
        expect(probe::savedPassedLevel(r.target) >= r.target.level,
               "the cleared level was not stored as passed");
    } else {
        // Every pair may be cleared: the count can run out in the frames before a cleared level ends.
        expect(secondsSeen_ == 0, result + " came with " + std::to_string(secondsSeen_) + " seconds left");
        if (!row.results.cleared) {  // an endless run: its points
            expect(session.unlessResult == scoreSeen_, "the run's points are " + std::to_string(session.unlessResult) +
                                                           ", the play scene counted " + std::to_string(scoreSeen_));
            r.points = session.unlessResult;
        }
    }
}

// Picks the button that leads to the next target. That target is already the one after the level
// just played, or the same level again when finishLevel put a lost one back.
void Bot::leaveResult(engine::Node& screen, const std::string& result) {
    const Target here = probe::sessionLevel();
    const Target& target = tour_[nextTarget_];
    // The next-level button serves only within a stage: after 1:30 the way to 2:1 goes through the
    // mode menu. A second run of a drawn mode in the same season counts as the same level and
    // takes the retry button.
    if (endedCleared(here.mode, result) && rules::hasNextLevel(here.level) && target == following(here))
        tapButton(screen, probe::button(screen, probe::Role::NextLevel), "next-level");
    else if (sameLevel(target, here))
        tapButton(screen, probe::button(screen, probe::Role::Retry), "retry");
    else
        tapButton(screen, probe::button(screen, probe::Role::ModeMenu), "mode-menu");
}

}  // namespace autoplay
