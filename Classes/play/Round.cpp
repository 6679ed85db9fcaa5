// The state of a level in play and its events.
#include "Classes/play/Round.h"

#include "Classes/data/DiffDef.h"
#include "Classes/play/CoinRoll.h"
#include "Classes/play/PlayScoring.h"

namespace play {

namespace {
std::array<int, rules::kSkillCount> heldSkillLevels(std::array<int, rules::kSkillCount> levels) {
    for (int& level : levels) level = rules::heldSkillLevel(level);
    return levels;
}
}  // namespace

// Members are initialised in the order the class declares them. settings_ has to stay declared
// before levelNumber_ and remainingSeconds_, which read it. Skill numbers start at 1, hence the -
// 1 for the array index.
Round::Round(const RoundSetup& setup)
    : mode_(setup.mode),
      settings_(rules::modeSettings(setup.mode, setup.skillLevels[rules::skillNumber(rules::SkillId::TimeLimit) - 1])),
      skillLevels_(heldSkillLevels(setup.skillLevels)),
      levelNumber_(settings_.randomPictures ? 0 : setup.levelNumber),
      remainingSeconds_(settings_.timeLimit),
      coins_(setup.coins),
      magnifierCount_(setup.magnifiers),
      addTimeCount_(setup.addTimes) {}

// Null without a list, past its end, or for an entry that is not a DiffDef. A negative index cast
// to size_t becomes huge and so falls past the end too.
DiffDef* Round::diff(std::size_t index) const {
    return diffs_ && index < diffs_->size() ? dynamic_cast<DiffDef*>(diffs_->at(index)) : nullptr;
}

std::size_t Round::foundCount() const {
    std::size_t found = 0;
    // An entry that is not a DiffDef counts as found, since nobody could find it and the pair
    // could otherwise never be cleared. liveDiffs leaves it out in turn, so the two counts add up
    // to diffCount.
    for (std::size_t i = 0; i < diffCount(); ++i)
        if (const DiffDef* d = diff(i); !d || d->found) found += 1;
    return found;
}

std::vector<std::size_t> Round::liveDiffs() const {
    std::vector<std::size_t> live;
    for (std::size_t i = 0; i < diffCount(); ++i)
        if (const DiffDef* d = diff(i); d && !d->found) live.push_back(i);
    return live;
}

void Round::beginPair(int variant) {
    lightsLit_ = 0;
    framesSinceCleared_ = 0;
    pictureCounter_ += 1;
    variant_ = variant;
    // Without a timer per picture the countdown carries over from pair to pair.
    if (settings_.timerPerPicture) remainingSeconds_ = settings_.timeLimit;
}

int Round::takePicture(const std::function<std::vector<int>()>& redraw) {
    if (!settings_.randomPictures) return levelNumber_;
    const std::size_t position = static_cast<std::size_t>(sequencePosition_);
    const int picture = position < pictureSequence_.size() ? pictureSequence_[position] : 1;
    sequencePosition_ += 1;
    // The new sequence is fetched as soon as the last picture is taken: with three pictures, the
    // third call returns the third and already installs the next sequence. An empty sequence gives
    // picture 1 and then redraws.
    if (static_cast<std::size_t>(sequencePosition_) >= pictureSequence_.size()) setPictureSequence(redraw());
    return picture;
}

void Round::setPictureSequence(std::vector<int> sequence) {
    pictureSequence_ = std::move(sequence);
    sequencePosition_ = 0;
}

void Round::showPair(engine::RefPtr<engine::Array> diffs) { diffs_ = std::move(diffs); }

void Round::undoFinds() {
    for (std::size_t i = 0; i < diffCount(); ++i)
        if (DiffDef* d = diff(i)) d->found = d->foundOnLeft = d->foundOnRight = false;
    lightsLit_ = 0;
    framesSinceCleared_ = 0;
}

void Round::clearPair() {
    // The array itself is emptied, so anyone else holding it sees no differences either.
    if (diffs_) diffs_->clear();
    diffs_ = nullptr;
}

FindOutcome Round::find(int index, bool onRight, long coinDraw) {
    FindOutcome outcome;
    DiffDef* found = diff(static_cast<std::size_t>(index));
    // A second find of the same difference, a bad index or a round already over returns the empty
    // outcome and changes no count.
    if (!found || found->found || ended()) return outcome;
    lightsLit_ += 1;
    if (settings_.versus && onRight) {
        outcome.leftLight = false;
        found->foundOnRight = true;
        vsRightScore_ += kVsPointsPerFind;
    } else if (settings_.versus) {
        found->foundOnLeft = true;
        vsLeftScore_ += kVsPointsPerFind;
    }
    if (settings_.randomPictures) score_ += kPointsPerFind;
    const int before = remainingSeconds_;
    remainingSeconds_ = rules::secondsAfterFind(remainingSeconds_, skillLevel(rules::SkillId::FindBonus));
    // Measured as the change in the countdown, so the screen shows what was really added.
    outcome.secondsAdded = remainingSeconds_ - before;
    outcome.coinsAwarded = coinsForFind(coinDraw, skillLevel(rules::SkillId::AwardChance),
                                        skillLevel(rules::SkillId::CoinsPerAward));
    found->found = true;
    return outcome;
}

MissOutcome Round::miss(bool onRight) {
    const int before = remainingSeconds_;
    remainingSeconds_ = rules::secondsAfterWrongTap(remainingSeconds_, skillLevel(rules::SkillId::WrongTapPenalty));
    // The score may fall below 0: a first wrong tap takes 0 to -50, which signedCount turns into
    // digits and a minus sign.
    if (settings_.versus) (onRight ? vsRightScore_ : vsLeftScore_) -= kVsWrongTapCost;
    return {before - remainingSeconds_, remainingSeconds_, spentPercent(remainingSeconds_, settings_.timeLimit)};
}

TickOutcome Round::tick() {
    // The qualified name is needed because the member tick hides the free function of the same
    // name.
    const Tick counted = play::tick(remainingSeconds_);
    if (!counted.timeUp) {
        remainingSeconds_ = counted.secondsLeft;
        return {TickOutcome::Counted, remainingSeconds_, counted.warn};
    }
    // With three pairs to a match, time running out on pair 1 or 2 asks for the next pair and
    // leaves the round open; on pair 3 it falls through and ends it.
    if (settings_.versus && pictureCounter_ != settings_.picturesPerLevel)
        return {TickOutcome::NextPair, remainingSeconds_, false};
    timeUp();
    return {TickOutcome::TimeUp, remainingSeconds_, false};
}

ClearedStep Round::frameAfterClear() {
    if (ended() || !pairCleared()) return ClearedStep::Wait;
    framesSinceCleared_ += 1;
    if (lastPair()) {
        // The frame is compared for equality, so the step is reported on one call only; this must
        // be called once a frame and its answer acted on at once. beginPair and undoFinds start
        // the count again.
        if (framesSinceCleared_ != kLastPairStopFrame) return ClearedStep::Wait;
        result_ = {RoundEnd::Cleared, remainingSeconds_, score_, vsLeftScore_, vsRightScore_};
        return settings_.versus ? ClearedStep::MatchOver : ClearedStep::LevelCleared;
    }
    return framesSinceCleared_ == kNextPairFrame ? ClearedStep::NextPair : ClearedStep::Wait;
}

RevealOutcome Round::useMagnifier(int owned) {
    RevealOutcome outcome;
    if (!pairShown()) return outcome;
    // The count is taken afresh from the saved progress on each use, replacing the one shown
    // before.
    magnifierCount_ = owned;
    if (magnifierCount_ <= 0) return outcome;
    magnifierCount_ -= 1;
    toolsUsed_ += 1;
    outcome.used = true;
    lightsLit_ += 1;
    const std::vector<std::size_t> live = liveDiffs();
    // On a cleared pair the magnifier is already spent by now: used is true while revealed stays
    // -1.
    if (live.empty()) return outcome;
    outcome.revealed = static_cast<int>(live.front());
    // A revealed difference brings neither seconds nor coins nor Vs points, unlike one found by a
    // tap.
    diff(live.front())->found = true;
    if (settings_.randomPictures) score_ += kPointsPerFind;
    return outcome;
}

AddTimeOutcome Round::useAddTime(int owned) {
    AddTimeOutcome outcome;
    if (!pairShown()) return outcome;
    addTimeCount_ = owned;
    if (addTimeCount_ < 1) return outcome;
    outcome.restart = afterAddTime(remainingSeconds_, settings_.timeLimit);
    outcome.secondsAdded = outcome.restart.seconds - remainingSeconds_;
    // Returning before the count is lowered lets the player keep the tool when the time is full.
    if (outcome.secondsAdded <= 0) {
        outcome.result = AddTimeOutcome::TimeFull;
        return outcome;
    }
    outcome.result = AddTimeOutcome::Added;
    addTimeCount_ -= 1;
    toolsUsed_ += 1;
    remainingSeconds_ = outcome.restart.seconds;
    return outcome;
}

void Round::timeUp() {
    // The first ending stands: a result already recorded is not overwritten.
    if (ended()) return;
    result_ = {RoundEnd::TimeUp, remainingSeconds_, score_, vsLeftScore_, vsRightScore_};
}

}  // namespace play
