// The bot in the play scene: it follows the pairs and their finds, taps a
// live difference on a random side, now and then a wrong place or a tool, and
// checks that each tap did what the rules say.
#include "apps/autoplay/Bot.h"

#include <algorithm>

#include "Classes/probe/Probe.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Skills.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"

namespace autoplay {

namespace {

// When no draw finds a free place, the turn passes without a tap.
constexpr int kWrongTapTries = 60;
constexpr float kMargin = 3;  // points kept clear of a difference or a button by a wrong tap

// Moves each edge out by `by`, or in when it is negative: a 100 by 50 box becomes 106 by 56 with
// 3, and 94 by 44 with -3.
engine::Rect grown(const engine::Rect& r, float by) {
    return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

}  // namespace

void Bot::beginLevel(engine::Node& play) {
    const Target here = probe::sessionLevel();
    // The test for a target left comes first, because it guards the index into the tour.
    if (noTargetLeft() || !sameLevel(tour_[nextTarget_], here)) {
        fatal("the play scene opened " + describe(here) +
              (noTargetLeft() ? std::string(" after the tour") : ", the bot asked for " + describe(tour_[nextTarget_])));
        return;
    }
    level_ = LevelReport{};
    // summary_.levels counts finished levels, so the first level gets index 1.
    level_->index = int(summary_.levels) + 1;
    // The target is used up here, when play really opens, and not when its button is tapped: a
    // refused or missed tap leaves it next.
    level_->target = tour_[nextTarget_++];
    if (pickedByLevel(here.mode)) level_->target = here;
    play_ = &play;
    measuredStart_ = false;
    // A pairSeen_ of 0 means no pair yet, and commitPair then adds nothing.
    pairSeen_ = foundInPair_ = pairsShown_ = 0;
    pairAllFound_ = false;
    lastTap_ = {};
    coinsSeen_ = probe::savedCoins();
    waitFrames(20, 40);
}

// Brings the bot's picture of the level up to date with the round. The values kept here are what
// finishLevel and checkResult work with once the play scene has gone.
void Bot::watchPlay(engine::Node& play, const play::Round& round) {
    if (&play != play_ || !level_) return;
    checkLastTap(play, round);
    // The totals of the old pair are still those of the last look, so they are committed before
    // the new pair overwrites them.
    if (round.pictureCounter() != pairSeen_) {
        commitPair();
        pairSeen_ = pairsShown_ = round.pictureCounter();
        const int shown = int(round.diffCount());
        if (shown != round.diffsPerPicture())
            problem("pair " + std::to_string(pairSeen_) + " shows " + std::to_string(shown) + " differences, not " +
                    std::to_string(round.diffsPerPicture()));
    }
    const int shown = int(round.diffCount());
    // Worked out afresh from what is still live, so looking twice counts nothing twice, and the
    // magnifier's finds count too: 5 shown with 2 live are 3 found.
    foundInPair_ = shown - int(round.liveDiffs().size());
    pairAllFound_ = shown > 0 && foundInPair_ == shown;
    secondsSeen_ = round.remainingSeconds();
    scoreSeen_ = round.score();
    const int coins = probe::savedCoins();
    if (coins < coinsSeen_ || coins < 0)  // play only awards: a smaller balance wrapped or went below 0
        problem("the balance went from " + std::to_string(coinsSeen_) + " to " + std::to_string(coins) + " in play");
    coinsSeen_ = coins;
    // Measured once a level, at the first look that finds the scene taking taps, so that levels
    // are compared at the same point.
    if (!measuredStart_ && probe::playView(play).takesTaps) {
        measuredStart_ = true;
        level_->liveObjects = engine::Ref::liveCount();
        level_->storedKeys = probe::storedKeyCount();
        if (options_.measure) level_->residentKb = residentKilobytes();
    }
}

// Adds the current pair to the level's totals and clears it, so a second call for the same pair
// adds nothing.
void Bot::commitPair() {
    if (!level_ || pairSeen_ == 0) return;
    level_->finds += foundInPair_;
    if (pairAllFound_) level_->pairsCleared += 1;
    foundInPair_ = 0;
    pairAllFound_ = false;
}

// What the tap of the last frame did: a find, or a miss that cost its seconds.
void Bot::checkLastTap(const engine::Node& play, const play::Round& round) {
    // Copied and cleared at once, so each tap is checked a single time. When the pair has changed
    // since, as after the find that completed it, there is nothing left to compare and the tap is
    // let go.
    const LastTap tap = lastTap_;
    lastTap_.kind = LastTap::None;
    if (tap.kind == LastTap::None || tap.pair != round.pictureCounter()) return;
    const std::string where = " on pair " + std::to_string(tap.pair);
    if (tap.kind == LastTap::Find) {
        const std::vector<probe::Difference> diffs = probe::differences(play);
        // Looked up by the index stored at the tap, not by place in the list.
        const auto diff = std::find_if(diffs.begin(), diffs.end(), [&](const auto& d) { return d.index == tap.diff; });
        if (diff == diffs.end() || !diff->found)
            problem("a tap at the centre of difference " + std::to_string(tap.diff + 1) + where + " did not find it");
        return;
    }
    // A tick of the countdown may fall between the tap and this look.
    const int seconds = round.remainingSeconds();
    // With 40 seconds expected, 40 and 39 pass; with 0 expected, only 0 does, as the count stops
    // there.
    if (seconds != tap.expectedSeconds && seconds != std::max(0, tap.expectedSeconds - 1))
        problem("a wrong tap" + where + " left " + std::to_string(seconds) + " of " +
                std::to_string(tap.secondsBefore) + " seconds, not " + std::to_string(tap.expectedSeconds));
}

// Makes one move in the level, or none while the scene is leaving or takes no taps.
void Bot::playTurn(engine::Node& play, const play::Round& round) {
    const probe::PlayView view = probe::playView(play);
    if (&play != play_ || !level_ || view.leaving) return;
    if (view.paused) {
        engine::Node* resume = probe::button(play, probe::Role::Continue);
        // The continue button is tapped only once the director is really paused; until then the
        // bot just waits and looks again.
        if (resume && engine::Director::shared().isPaused()) tapNode(*resume);
        waitFrames(20, 50);
        return;
    }
    // tapLiveDifference picks from the live ones and needs at least one.
    if (!view.takesTaps || round.liveDiffs().empty()) return;
    // The pairs of such a mode never run out, so after endlessPairs cleared pairs the bot burns
    // the remaining time with wrong taps.
    const bool givingUp = !round.settings().pairsRunOut() && level_->pairsCleared >= int(options_.endlessPairs);
    if (givingUp) {  // an endless run ends only when its time runs out
        tapWrongPlace(play, round);
        waitFrames(12, 24);
        return;
    }
    // One roll decides the move. With a wrongShare of 0.1 and a toolShare of 0.05, a roll below
    // 0.1 taps a wrong place, one from there to below 0.15 tries a tool, and the rest find a
    // difference. A tool turn with nothing to use becomes a find as well.
    const double roll = unit();
    if (roll < options_.wrongShare)
        tapWrongPlace(play, round);
    else if (roll >= options_.wrongShare + options_.toolShare || !useTool(play, round))
        tapLiveDifference(play, round);
    waitFrames(36, 84);
}

void Bot::tapLiveDifference(engine::Node& play, const play::Round& round) {
    const std::vector<probe::Difference> live = probe::liveDifferences(play);
    const probe::Difference& diff = live[std::size_t(between(0, int(live.size()) - 1))];
    const engine::Rect& rect = unit() < 0.5 ? diff.left : diff.right;
    tapAt(probe::toWorld(play, {rect.midX(), rect.midY()}));
    // The seconds stay 0 because checkLastTap reads them only for a wrong tap.
    lastTap_ = {LastTap::Find, diff.index, round.pictureCounter(), 0, 0};
}

// A place on one of the pictures that lies on no difference and no button.
void Bot::tapWrongPlace(engine::Node& play, const play::Round& round) {
    const probe::PlayView view = probe::playView(play);
    // A side is drawn at random; when that picture is missing, the other one is used.
    std::optional<engine::Rect> picture = unit() < 0.5 ? view.leftPicture : view.rightPicture;
    if (!picture) picture = view.leftPicture ? view.leftPicture : view.rightPicture;
    if (!picture) return;
    // Shrunk by the margin, so that the tap stays off the picture's edge.
    const engine::Rect box = grown(*picture, -kMargin);
    const std::vector<engine::Rect> buttons = probe::buttonBoxes(play);
    const std::vector<probe::Difference> diffs = probe::differences(play);
    for (int attempt = 0; attempt < kWrongTapTries; ++attempt) {
        const engine::Vec2 p{box.origin.x + float(unit()) * box.size.width, box.origin.y + float(unit()) * box.size.height};
        bool clear = true;
        // Differences already found are kept clear of too, as the list holds them all.
        for (std::size_t i = 0; clear && i < diffs.size(); ++i)
            clear = !grown(diffs[i].left, kMargin).contains(p) && !grown(diffs[i].right, kMargin).contains(p);
        // The differences are compared in the play scene's own coordinates, the buttons in world
        // coordinates, so the point is needed in both.
        const engine::Vec2 world = probe::toWorld(play, p);
        for (const engine::Rect& button : buttons) clear = clear && !grown(button, kMargin).contains(world);
        if (!clear) continue;
        tapAt(world);
        const int cost = round.skillLevel(rules::SkillId::WrongTapPenalty);
        // The expected count is worked out now, from the seconds before the tap takes effect;
        // checkLastTap compares it at a later look.
        lastTap_ = {LastTap::Wrong, 0, round.pictureCounter(), round.remainingSeconds(),
                    rules::secondsAfterWrongTap(round.remainingSeconds(), cost)};
        level_->wrongTaps += 1;
        return;
    }
}

// The magnifier, the added time or a pause, whichever the player has.
bool Bot::useTool(engine::Node& play, const play::Round& round) {
    std::vector<engine::Node*> tools;
    auto offer = [&](engine::Node* button) {
        if (button) tools.push_back(button);
    };
    // Real tools go into the list before the pause button, so toolCount separates them: with a
    // magnifier and a pause, pick 0 counts as a used tool and pick 1 does not.
    if (round.settings().toolsShown && round.magnifierCount() > 0) offer(probe::button(play, probe::Role::Magnifier));
    if (round.settings().toolsShown && round.addTimeCount() > 0) offer(probe::button(play, probe::Role::AddTime));
    const std::size_t toolCount = tools.size();
    offer(probe::button(play, probe::Role::Pause));
    if (tools.empty()) return false;
    const std::size_t pick = std::size_t(between(0, int(tools.size()) - 1));
    tapNode(*tools[pick]);
    if (pick < toolCount) level_->toolsUsed += 1;
    return true;
}

}  // namespace autoplay
