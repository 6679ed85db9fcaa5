// FindDiffGameHelper: the play scene of all five modes: two pictures side by
// side, patches of a changed picture over the right one, a countdown, taps
// judged as finds or misses, the tools and the pause screen.
//
// The mode, season, stage and level come from the session; the pairs' data from
// DataReader; skills, coins and tools from saved progress. What happens in the
// level (finds, misses, the countdown, points, tools) is its play::Round; the
// layer shows it. The scene leaves its result in the session and opens a result
// screen by name.
//
// Implemented by concern:
//   FindDiffGameHelper.cpp           construction, the screen, music, "go", keys, teardown
//   FindDiffGameHelperFlow.cpp       laying out pairs, the per-frame check, level end
//   FindDiffGameHelperTaps.cpp       judging taps, finds, misses, coins, lights, Vs counters
//   FindDiffGameHelperCountdown.cpp  the countdown, its bar, the warning and "great"
//   FindDiffGameHelperTools.cpp      magnifier, add-time, pause
// The node-free state and rules it uses are beside it (Round, TapJudge,
// Countdown, CoinRoll, PlayScoring, PairChoice, PlayGeometry) and in Classes/rules
// (Modes, ModeSettings, Skills); its screen parts too (VsCounters, ToolButtons,
// DrawRect, Pause).
// The bot and the tests' harness look at it through Classes/probe.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/rules/GameMode.h"
#include "Classes/play/FirstFindHint.h"
#include "Classes/play/PictureEffects.h"
#include "Classes/play/PlayNodes.h"
#include "Classes/play/Round.h"
#include "Classes/play/ToolButtons.h"
#include "Classes/play/UnplayableNotice.h"
#include "Classes/play/VsCounters.h"
#include "Classes/rules/Skills.h"
#include "engine/core/Value.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Menu;
class MenuItem;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine
class CKImageItem;
class CKNumberLabel;
class DrawRect;
class MissedReveal;
class Pause;

class FindDiffGameHelper : public engine::Layer {
public:
    // ----- tags of the play layer's children
    static constexpr int kLeftPictureTag = 2001;
    static constexpr int kRightPictureTag = 2002;
    static constexpr int kTimerFrameTag = 2004;
    static constexpr int kTimeBarTag = 2005;
    static constexpr int kPatchTagBase = 1000;  // + index of the difference
    static constexpr int kLightTagBase = 121;   // + index of the light
    static constexpr int kCrossTag = 100;       // the wrong-tap cross
    static constexpr int kSparkleTag = 101;     // a find's sparkle
    static constexpr int kFlyingTag = 11;       // flying coins and time-bonus pictures

    // A new scene holding one new play layer, built for the session's mode and level.
    static engine::Scene* scene();
    static FindDiffGameHelper* create();
    ~FindDiffGameHelper() override;

    // ----- set-up and level flow
    virtual void initVariables(int mode);
    virtual void initMusic();
    virtual void readySetGo();
    void initUI(int mode);
    void initNextImage();
    void initNextImageFinished();
    void initDiffImage(int count);
    void resetImage();
    void stepNextImageOrLevel(float dt);
    void levelClear();
    void over();
    // n distinct numbers of 1 to count in random order, as BoxedInt.
    engine::RefPtr<engine::Array> randifferentNumber(int n, int count) const;
    engine::Rect getRectFromRect(const engine::Rect& rect) const;
    engine::Rect getRectFromRectForMirror(const engine::Rect& rect) const;

    // ----- taps and marks
    virtual void clickRightAt(engine::Vec2 point);
    virtual void clickWrongAt(engine::Vec2 point);
    virtual void effectHelpFind(engine::Vec2 point);
    void setLight(int count);
    void updateLight(bool left);
    void showLight(int index, bool left);
    void coinLabShow();
    void setLeftNum(int count);
    void setRightNum(int count);

    // ----- countdown and effects
    virtual void effectPassedSmallLevel();
    virtual void effectLastThreeSecond(int seconds);
    void setTimer(int seconds);
    void timerProgress(float seconds, float fromPercent, float toPercent);
    void stepTime(float dt);
    // Shows the pair's unfound differences for a moment, then runs `next`
    // (at once when none is left unfound).
    void revealMissedThen(std::function<void()> next);
    void endReveal();

    // ----- tools and pause
    virtual void menuActionAddTime(engine::Ref* sender);
    virtual void menuActionHelpFind(engine::Ref* sender);
    void menuActionPause(engine::Ref* sender);
    void initPauseUI();
    void pushPauseLayer();
    void pauseAction(int action);
    void removePauseLayer();

    // ----- layout
    // Places every piece for the window's size now (the layout rule of
    // addon/PointForms): once the screen is built, after each new pair, and
    // whenever the window changes shape (the level goes on as it was).
    void layOut();

    // ----- layer hooks
    void onEnterTransitionDidFinish() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // ----- the level in play: pairs, differences, countdown, points, coins, tools
    const play::Round& round() const { return round_; }
    // The round to change directly: a test's shortcut to a moment of the level.
    play::Round& round() { return round_; }

    // ----- the screen's parts
    bool pausedFlag = false;
    float winWidth = 0, winHeight = 0;  // the design size in points
    engine::Menu* toolMenu = nullptr;
    engine::MenuItem* pauseButton = nullptr;
    Pause* pauseLayer = nullptr;
    engine::Sprite* leftPicture = nullptr;
    engine::Sprite* rightPicture = nullptr;
    ToolButtons tools;  // the magnifier and add-time buttons and counts; empty where the mode has none
    CKNumberLabel* timeLabel = nullptr;   // null in Vs
    CKNumberLabel* scoreLabel = nullptr;  // Unless and Free only
    CKNumberLabel* pairLabel = nullptr;   // "1/3": Classic and Mirror only
    engine::ProgressTimer* timeBar = nullptr;
    DrawRect* markLayer = nullptr;
    FirstFindHint firstFindHint;  // until the player's first find ever
    UnplayableNotice unplayable;  // shown when no pair of the level can be laid out
    MissedReveal* missedReveal = nullptr;  // shown while a pair's time-out shows what was missed
    PictureEffects pictureEffects;  // what a tap or a tool set off on a picture, still showing
    VsCounters vsCounters;  // Vs: the pair's number and the players' points
    engine::RefPtr<engine::Array> chosenDiffNumbers;  // BoxedInt 1 to 8 of the current pair
    CKNumberLabel* coinLabel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    // A scene change has been asked for (level end, Back, the pause screen's
    // buttons); every later one is ignored, so the scene leaves once.
    bool leaving = false;
    // The pause screen has slid in and stopped the director.
    bool pauseShown = false;
    // The countdown's tick, scheduled every second while a pair is in play.
    static constexpr const char* kTickKey = "stepTime";

    int skillLevel(rules::SkillId skill) const { return round_.skillLevel(skill); }
    bool pairShown() const { return round_.pairShown(); }

protected:
    FindDiffGameHelper() = default;
    bool init() override;

private:
    // ----- set-up
    void buildCountdownDisplay();
    void buildTools();
    void buildModeCounters();
    // ----- layout
    void listenForNewShapes();
    void layOutTopRow();
    void layOutTools();
    // A cluster of the top bar that has no room there, to the middle of the bottom bar.
    void moveToBottomMiddle(const std::vector<play::HudPiece>& cluster);
    void placePictures();
    std::vector<engine::Rect> missedOutlines() const;
    // The picture a point of the layer is on (the nearer one).
    PictureEffects::Side pictureSideOf(engine::Vec2 point) const;
    // Shows the round's coins on the coin box; returns the scale the count took.
    float showCoins();
    // The place a coin won flies to: the coin box, wherever it stands now.
    static engine::Vec2 coinBoxTarget();
    engine::LayerColor* backdrop = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::Sprite* bottomBar = nullptr;
    engine::Sprite* timeFrame = nullptr;   // null in Vs
    engine::Sprite* scoreBadge = nullptr;  // Unless and Free only
    // ----- pairs
    int nextPictureNumber();
    // A shuffled sequence of the random modes' pictures.
    static std::vector<int> drawPictureSequence();
    bool layOutPair(engine::Dictionary* entry, int count);
    void showUnplayable();
    void clearPair();
    // Opens a screen by name through the fading change, once.
    void leaveFor(const char* screen);
    // Runs `resetImage` after `delay` if the same pair is still on.
    void resetImageLater(float delay);
    // ----- taps
    void findDifference(int index, bool onRight, engine::Vec2 point);
    void missDifference(bool onRight, engine::Vec2 point);
    void showScore();
    void showPairNumber();
    void floatSecondsAtClock(int seconds);
    // ----- helpers
    // A sprite of `file` at `position` added at `z` (and `tag`), or null when the picture is missing.
    engine::Sprite* addSprite(const std::string& file, engine::Vec2 position, int z, int tag = engine::kNoTag) {
        return play::addSprite(*this, file, position, z, tag);
    }
    CKImageItem* imageButton(const char* picture, void (FindDiffGameHelper::*handler)(engine::Ref*));
    void showFlyingPictures(bool show);
    bool holdPause();
    void scheduleTick();
    void unscheduleTick();
    void showVsCounts();

    play::Round round_;
    play::FindOutcome findOutcome_;  // the find clickRightAt shows
    engine::RefPtr<engine::Node> clockNote_;
    std::function<void()> afterReveal_;  // what the reveal leads to  // the seconds last floated at the clock
};
