// Round: the state of one level in play, without nodes or frames: the mode's
// settings and the skill levels it was built with, the pair in play and its
// differences, the countdown, the points, the coins shown, the tools owned and
// used, the Vs counts, and how the level ended. Its events (a find, a miss, a
// tick, a tool, the next pair, a frame after a cleared pair) change it and say
// what the screen has to show; the play scene is the view that shows it.
//
//   play::Round round({GameModeClassic, skillLevels, /*level*/ 7, coins, magnifiers, extraTime});
//   round.beginPair(variant);  round.showPair(diffs);
//   round.find(index, onRight, lrand48Draw);   round.miss(onRight);   round.tick();
//   if (round.ended()) ... round.result() ...
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "Classes/rules/GameMode.h"
#include "Classes/play/Countdown.h"
#include "Classes/rules/Counts.h"
#include "Classes/rules/ModeSettings.h"
#include "Classes/rules/Skills.h"
#include "engine/core/Value.h"

class DiffDef;

namespace play {

struct RoundSetup {
    GameMode mode = GameModeClassic;
    std::array<int, rules::kSkillCount> skillLevels{};  // skills 1 to 6, each held within 0 to 5 by the round
    int levelNumber = 0;   // the level chosen (Classic and Mirror play it)
    int coins = 0;         // the saved coins when play starts
    int magnifiers = 0;    // magnifiers owned
    int addTimes = 0;      // add-time tools owned
};

// How a level ended: its pairs cleared (Classic, Mirror), or its countdown or
// its pairs run out (every mode; Vs always ends so).
enum class RoundEnd { None, Cleared, TimeUp };

struct RoundResult {
    RoundEnd end = RoundEnd::None;
    int secondsLeft = 0;  // Cleared: the seconds that make the stars
    int score = 0;        // the random-picture modes' points
    int vsLeftScore = 0;
    int vsRightScore = 0;
};

// A new find (it lights the next light): its side, the seconds it added, the coins it won.
struct FindOutcome {
    bool leftLight = true;   // false: a Vs find by the right-hand player
    int secondsAdded = 0;    // by the find-bonus skill; 0 past its cap or without it
    int coinsAwarded = 0;
};

// The add-time tool pressed: not used without a pair or a tool, nor when it
// would add nothing (the count stands at or past the limit); else the seconds
// it added and how the countdown restarts.
struct AddTimeOutcome {
    enum Result { Unavailable, TimeFull, Added } result = Unavailable;
    int secondsAdded = 0;
    Restart restart;
};

// A miss: the seconds it cost, the seconds left and where the countdown's bar restarts.
struct MissOutcome {
    int secondsCharged = 0;
    int secondsLeft = 0;
    int barFromPercent = 0;
};

// One tick of the countdown and what it leads to.
struct TickOutcome {
    enum Next { Counted, NextPair, TimeUp } next = Counted;
    int secondsLeft = 0;
    bool warn = false;  // show the "3, 2, 1" warning for `secondsLeft`
};

// A frame after every difference of the pair was found.
enum class ClearedStep {
    Wait,          // counting frames
    NextPair,      // "great", then the next pair
    LevelCleared,  // "great", then the level's cleared screen
    MatchOver,     // Vs: the match's last pair ends it
};

// The magnifier used (it lights the next light, even on a cleared pair): the
// difference it revealed (-1: none left to reveal).
struct RevealOutcome {
    bool used = false;  // false: none owned or no pair shown
    int revealed = -1;
};

class Round {
public:
    // Frames after the pair's last find before the level ends or "great" shows.
    static constexpr int kLastPairStopFrame = 35;
    static constexpr int kNextPairFrame = 60;

    Round() = default;
    explicit Round(const RoundSetup& setup);

    // ----- what the round plays
    GameMode mode() const { return mode_; }
    const rules::ModeSettings& settings() const { return settings_; }
    int skillLevel(rules::SkillId skill) const { return skillLevels_[rules::skillNumber(skill) - 1]; }
    const std::array<int, rules::kSkillCount>& skillLevels() const { return skillLevels_; }
    int levelNumber() const { return levelNumber_; }
    int timeLimit() const { return settings_.timeLimit; }
    int picturesPerLevel() const { return settings_.picturesPerLevel; }
    int diffsPerPicture() const { return settings_.diffsPerPicture; }

    // ----- the pair in play
    int pictureCounter() const { return pictureCounter_; }  // pairs set up so far: the current pair's number
    int variant() const { return variant_; }
    // The current pair's DiffDef records; null between pairs.
    const engine::Array* diffs() const { return diffs_.get(); }
    engine::Array* diffs() { return diffs_.get(); }
    DiffDef* diff(std::size_t index) const;
    std::size_t diffCount() const { return diffs_ ? diffs_->size() : 0; }
    std::size_t foundCount() const;
    // The indices of the differences not yet found, in list order.
    std::vector<std::size_t> liveDiffs() const;
    // A pair is on the screen: false only when no entry of the season could be shown.
    bool pairShown() const { return diffs_ && !diffs_->empty(); }
    bool pairCleared() const { return pairShown() && foundCount() == diffCount(); }
    int lightsLit() const { return lightsLit_; }
    int framesSinceCleared() const { return framesSinceCleared_; }
    bool lastPair() const { return pictureCounter_ == settings_.picturesPerLevel && settings_.pairsRunOut(); }

    // ----- the random-picture modes' shuffled pictures
    const std::vector<int>& pictureSequence() const { return pictureSequence_; }
    int sequencePosition() const { return sequencePosition_; }

    // ----- counts
    int remainingSeconds() const { return remainingSeconds_; }
    int score() const { return score_; }
    int coins() const { return coins_; }  // the count the coin label shows
    int magnifierCount() const { return magnifierCount_; }
    int addTimeCount() const { return addTimeCount_; }
    int toolsUsed() const { return toolsUsed_; }
    int vsLeftScore() const { return vsLeftScore_; }
    int vsRightScore() const { return vsRightScore_; }

    // ----- the end
    bool ended() const { return result_.end != RoundEnd::None; }
    const RoundResult& result() const { return result_; }

    // ----- events
    // The next pair is set up: its number, its variant, no light lit.
    void beginPair(int variant);
    void setVariant(int variant) { variant_ = variant; }
    // The picture of the next pair in the random modes; a used-up sequence is
    // replaced at once by `redraw`.
    int takePicture(const std::function<std::vector<int>()>& redraw);
    void setPictureSequence(std::vector<int> sequence);
    // The pair's differences as laid out (DiffDef records), or an empty list when none could be shown.
    void showPair(engine::RefPtr<engine::Array> diffs);
    // The pair leaves the screen.
    void clearPair();
    // A new find of record `index` (by the right-hand player when `onRight` in
    // Vs); `coinDraw` is the lrand48 draw of its coin roll.
    FindOutcome find(int index, bool onRight, long coinDraw);
    // A wrong tap on the right (or left) picture.
    MissOutcome miss(bool onRight);
    // One tick of the countdown; the count's end ends the round unless a Vs
    // match has pairs left.
    TickOutcome tick();
    // The countdown set (the timer restarted, or a test's shortcut).
    void setRemainingSeconds(int seconds) { remainingSeconds_ = seconds; }
    // The level whose pictures the next pair shows (Classic, Mirror).
    void setLevelNumber(int level) { levelNumber_ = level; }
    // Every find of the pair undone and its lights put out; the counts stay.
    void undoFinds();
    // A frame after the pair was cleared.
    ClearedStep frameAfterClear();
    // The magnifier, with `owned` in the saved progress: the first live difference found.
    RevealOutcome useMagnifier(int owned);
    // The add-time tool, with `owned` saved.
    AddTimeOutcome useAddTime(int owned);
    // A flying coin reached the coin label.
    void coinLanded() { coins_ = rules::addHeld(coins_, 1); }
    // The countdown or the match ran out.
    void timeUp();

private:
    GameMode mode_ = GameModeClassic;
    rules::ModeSettings settings_;
    std::array<int, rules::kSkillCount> skillLevels_{};
    int levelNumber_ = 0;
    int pictureCounter_ = 0;
    int variant_ = 1;
    engine::RefPtr<engine::Array> diffs_;
    int lightsLit_ = 0;
    int framesSinceCleared_ = 0;
    std::vector<int> pictureSequence_;
    int sequencePosition_ = 0;
    int remainingSeconds_ = 0;
    int score_ = 0;
    int coins_ = 0;
    int magnifierCount_ = 0;
    int addTimeCount_ = 0;
    int toolsUsed_ = 0;
    int vsLeftScore_ = 0;
    int vsRightScore_ = 0;
    RoundResult result_;
};

}  // namespace play
