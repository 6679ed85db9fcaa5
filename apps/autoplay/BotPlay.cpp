// The bot in the play scene: it follows the pairs and their finds, taps a
// live difference on a random side, now and then a wrong place or a tool, and
// checks that each tap did what the rules say.
#include "apps/autoplay/Bot.h"

#include <algorithm>

#include "Classes/common/GameHelper.h"
#include "Classes/data/DiffDef.h"
#include "Classes/play/FindDiffGameHelper.h"
#include "Classes/play/Pause.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Skills.h"
#include "Classes/session/SessionHelper.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/core/Ref.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"

namespace autoplay {

namespace {

constexpr int kWrongTapTries = 60;
constexpr float kMargin = 3;  // points kept clear of a difference or a button by a wrong tap

DiffDef* diffAt(const FindDiffGameHelper& play, std::size_t index) { return play.round().diff(index); }

std::vector<std::size_t> liveDiffs(const FindDiffGameHelper& play) { return play.round().liveDiffs(); }

rules::ModeSettings settingsOf(const FindDiffGameHelper& play) { return play.round().settings(); }

engine::Rect grown(const engine::Rect& r, float by) {
    return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

// The tool button nearest a node (the count beside it), or null.
engine::Node* buttonNear(const engine::Menu& menu, const engine::Node* beside) {
    if (!beside) return nullptr;
    const engine::Rect place = NodeServices::worldBoundingBox(*beside);
    engine::Node* nearest = nullptr;
    float best = 0;
    for (engine::Node* item : menu.children()) {
        const engine::Rect box = NodeServices::worldBoundingBox(*item);
        const float dx = box.midX() - place.midX(), dy = box.midY() - place.midY(), d = dx * dx + dy * dy;
        if (!nearest || d < best) nearest = item, best = d;
    }
    return nearest;
}

// The pause button: the tool button highest on the screen.
engine::Node* pauseButton(const engine::Menu& menu) {
    engine::Node* highest = nullptr;
    for (engine::Node* item : menu.children())
        if (!highest || NodeServices::worldBoundingBox(*item).midY() > NodeServices::worldBoundingBox(*highest).midY())
            highest = item;
    return highest;
}

engine::Node* descendantTagged(engine::Node& node, int tag) {
    for (engine::Node* child : node.children()) {
        if (child->tag() == tag && dynamic_cast<engine::MenuItem*>(child)) return child;
        if (engine::Node* found = descendantTagged(*child, tag)) return found;
    }
    return nullptr;
}

}  // namespace

void Bot::beginLevel(FindDiffGameHelper& play) {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const Target here{static_cast<GameMode>(session.mode), session.seasonId, session.stageId, session.levelId};
    if (noTargetLeft() || !sameLevel(tour_[nextTarget_], here)) {
        fatal("the play scene opened " + describe(here) +
              (noTargetLeft() ? std::string(" after the tour") : ", the bot asked for " + describe(tour_[nextTarget_])));
        return;
    }
    level_ = LevelReport{};
    level_->index = int(summary_.levels) + 1;
    level_->target = tour_[nextTarget_++];
    if (pickedByLevel(here.mode)) level_->target = here;
    play_ = &play;
    measuredStart_ = false;
    pairSeen_ = foundInPair_ = pairsShown_ = 0;
    pairAllFound_ = false;
    lastTap_ = {};
    coinsSeen_ = GameHelper::getCoin();
    waitFrames(20, 40);
}

void Bot::watchPlay(FindDiffGameHelper& play) {
    if (&play != play_ || !level_) return;
    checkLastTap(play);
    if (play.round().pictureCounter() != pairSeen_) {
        commitPair();
        pairSeen_ = pairsShown_ = play.round().pictureCounter();
        const int shown = int(play.round().diffCount());
        if (shown != settingsOf(play).diffsPerPicture)
            problem("pair " + std::to_string(pairSeen_) + " shows " + std::to_string(shown) + " differences, not " +
                    std::to_string(settingsOf(play).diffsPerPicture));
    }
    const int shown = int(play.round().diffCount());
    foundInPair_ = shown - int(liveDiffs(play).size());
    pairAllFound_ = shown > 0 && foundInPair_ == shown;
    secondsSeen_ = play.round().remainingSeconds();
    scoreSeen_ = play.round().score();
    coinsSeen_ = GameHelper::getCoin();
    if (!measuredStart_ && play.isTouchEnabled()) {
        measuredStart_ = true;
        level_->liveObjects = engine::Ref::liveCount();
        level_->storedKeys = engine::UserDefault::shared().keyCount();
        if (options_.measure) level_->residentKb = residentKilobytes();
    }
}

void Bot::commitPair() {
    if (!level_ || pairSeen_ == 0) return;
    level_->finds += foundInPair_;
    if (pairAllFound_) level_->pairsCleared += 1;
    foundInPair_ = 0;
    pairAllFound_ = false;
}

// What the tap of the last frame did: a find, or a miss that cost its seconds.
void Bot::checkLastTap(FindDiffGameHelper& play) {
    const LastTap tap = lastTap_;
    lastTap_.kind = LastTap::None;
    if (tap.kind == LastTap::None || tap.pair != play.round().pictureCounter()) return;
    const std::string where = " on pair " + std::to_string(tap.pair);
    if (tap.kind == LastTap::Find) {
        DiffDef* diff = diffAt(play, tap.diff);
        if (!diff || !diff->found)
            problem("a tap at the centre of difference " + std::to_string(tap.diff + 1) + where + " did not find it");
        return;
    }
    // A tick of the countdown may fall between the tap and this look.
    if (play.round().remainingSeconds() != tap.expectedSeconds && play.round().remainingSeconds() != std::max(0, tap.expectedSeconds - 1))
        problem("a wrong tap" + where + " left " + std::to_string(play.round().remainingSeconds()) + " of " +
                std::to_string(tap.secondsBefore) + " seconds, not " + std::to_string(tap.expectedSeconds));
}

void Bot::playTurn(FindDiffGameHelper& play) {
    if (&play != play_ || !level_ || play.leaving) return;
    if (play.pausedFlag) {
        engine::Node* resume = play.pauseLayer ? descendantTagged(*play.pauseLayer, Pause::kContinueTag) : nullptr;
        if (resume && engine::Director::shared().isPaused()) tapNode(*resume);
        waitFrames(20, 50);
        return;
    }
    if (!play.isTouchEnabled() || liveDiffs(play).empty()) return;
    const bool givingUp = !settingsOf(play).pairsRunOut() && level_->pairsCleared >= int(options_.endlessPairs);
    if (givingUp) {  // an endless run ends only when its time runs out
        tapWrongPlace(play);
        waitFrames(12, 24);
        return;
    }
    const double roll = unit();
    if (roll < options_.wrongShare)
        tapWrongPlace(play);
    else if (roll >= options_.wrongShare + options_.toolShare || !useTool(play))
        tapLiveDifference(play);
    waitFrames(36, 84);
}

void Bot::tapLiveDifference(FindDiffGameHelper& play) {
    const std::vector<std::size_t> live = liveDiffs(play);
    const std::size_t index = live[std::size_t(between(0, int(live.size()) - 1))];
    const DiffDef* diff = diffAt(play, index);
    const engine::Rect& rect = unit() < 0.5 ? diff->leftRect : diff->rightRect;
    tapAt(play.convertToWorldSpace({rect.midX(), rect.midY()}));
    lastTap_ = {LastTap::Find, index, play.round().pictureCounter(), 0, 0};
}

// A place on one of the pictures that lies on no difference and no button.
void Bot::tapWrongPlace(FindDiffGameHelper& play) {
    engine::Sprite* picture = unit() < 0.5 ? play.leftPicture : play.rightPicture;
    if (!picture) picture = play.leftPicture ? play.leftPicture : play.rightPicture;
    if (!picture) return;
    const engine::Rect box = grown(picture->boundingBox(), -kMargin);
    for (int attempt = 0; attempt < kWrongTapTries; ++attempt) {
        const engine::Vec2 p{box.origin.x + float(unit()) * box.size.width, box.origin.y + float(unit()) * box.size.height};
        bool clear = true;
        for (std::size_t i = 0; clear && i < play.round().diffCount(); ++i)
            if (const DiffDef* diff = diffAt(play, i))
                clear = !grown(diff->leftRect, kMargin).contains(p) && !grown(diff->rightRect, kMargin).contains(p);
        const engine::Vec2 world = play.convertToWorldSpace(p);
        for (engine::Node* item : play.toolMenu ? play.toolMenu->children() : std::vector<engine::Node*>{})
            clear = clear && !grown(NodeServices::worldBoundingBox(*item), kMargin).contains(world);
        if (!clear) continue;
        tapAt(world);
        const int cost = play.skillLevel(rules::SkillId::WrongTapPenalty);
        lastTap_ = {LastTap::Wrong, 0, play.round().pictureCounter(), play.round().remainingSeconds(),
                    rules::secondsAfterWrongTap(play.round().remainingSeconds(), cost)};
        level_->wrongTaps += 1;
        return;
    }
}

// The magnifier, the added time or a pause, whichever the player has.
bool Bot::useTool(FindDiffGameHelper& play) {
    if (!play.toolMenu) return false;
    std::vector<engine::Node*> tools;
    auto offer = [&](engine::Node* button) {
        if (button) tools.push_back(button);
    };
    if (play.round().settings().toolsShown && play.round().magnifierCount() > 0) offer(buttonNear(*play.toolMenu, play.magnifierLabel));
    if (play.round().settings().toolsShown && play.round().addTimeCount() > 0) offer(buttonNear(*play.toolMenu, play.addTimeLabel));
    const std::size_t toolCount = tools.size();
    offer(pauseButton(*play.toolMenu));
    if (tools.empty()) return false;
    const std::size_t pick = std::size_t(between(0, int(tools.size()) - 1));
    tapNode(*tools[pick]);
    if (pick < toolCount) level_->toolsUsed += 1;
    return true;
}

}  // namespace autoplay
