// FindDiffGameHelper: the magnifier and add-time tools, and the pause screen
// that slides in, stops the game's clock and hands back restart, continue or
// the mode menu.
#include "Classes/play/FindDiffGameHelper.h"

#include "Classes/data/DiffDef.h"
#include "Classes/play/Countdown.h"
#include "Classes/play/Pause.h"
#include "Classes/play/PlayGeometry.h"
#include "Classes/play/PlayPopUps.h"
#include "Classes/progress/Progress.h"
#include "addon/NodeServices.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"

namespace {

constexpr const char* kToolSound = "sound/PassStage.wav";
constexpr const char* kButtonSound = "sound/button.wav";
constexpr engine::Vec2 kPauseHidden{0, -320};
constexpr float kSlideInSeconds = 0.1f;
constexpr float kSlideOutSeconds = 0.2f;
constexpr int kPauseZ = 120;
constexpr engine::Vec2 kNoteAboveTool{40, 44};

}  // namespace

// Neither tool is used up while no pair could be shown. The saved counts are
// the ones used: the shop may have changed them since the scene was built.
void FindDiffGameHelper::menuActionHelpFind(engine::Ref* /*sender*/) {
    const play::RevealOutcome reveal = round_.useMagnifier(Progress::toolCount(rules::Tool::Magnifier));
    if (!reveal.used) return;
    updateLight(true);
    Progress::setToolCount(rules::Tool::Magnifier, round_.magnifierCount(), ProgressWrite::ToolSpent);
    tools.showMagnifiers(round_.magnifierCount());
    if (const DiffDef* diff = reveal.revealed >= 0 ? round_.diff(std::size_t(reveal.revealed)) : nullptr) {
        effectHelpFind(play::centreOf(diff->rightRect));
        effectHelpFind(play::centreOf(diff->leftRect));
        showScore();
    }
    engine::Audio::shared().playEffect(kToolSound);
}

// A tool that would add nothing (the count at or past the limit) stays unused
// and says so; one that adds less than its 30 seconds shows what it added.
void FindDiffGameHelper::menuActionAddTime(engine::Ref* /*sender*/) {
    const play::AddTimeOutcome outcome = round_.useAddTime(Progress::toolCount(rules::Tool::AddTime));
    if (outcome.result == play::AddTimeOutcome::Unavailable) return;
    if (outcome.result == play::AddTimeOutcome::TimeFull) {
        if (tools.addTimeButton)
            play::floatPicture(*this, play::kTimeFullPicture, {tools.addTimeButton->position() + kNoteAboveTool, 24, 200, kFlyingTag});
        return;
    }
    engine::Audio::shared().playEffect(kToolSound);
    Progress::setToolCount(rules::Tool::AddTime, round_.addTimeCount(), ProgressWrite::ToolSpent);
    tools.showAddTimes(round_.addTimeCount());
    timerProgress(float(outcome.restart.seconds), float(outcome.restart.fromPercent), 100);
    floatSecondsAtClock(outcome.secondsAdded);
}

// The tool buttons lie under the pause screen, so they rest while it is up;
// the coins and time bonuses in flight, drawn above everything, hide until play goes on.
void FindDiffGameHelper::menuActionPause(engine::Ref* /*sender*/) {
    if (pausedFlag || leaving) return;
    pausedFlag = true;
    engine::Audio::shared().playEffect(kButtonSound);
    initPauseUI();
    setTouchEnabled(false);
    if (toolMenu) toolMenu->setTouchEnabled(false);
    showFlyingPictures(false);
}

void FindDiffGameHelper::showFlyingPictures(bool show) {
    for (engine::Node* child : children())
        if (child->tag() == kFlyingTag) child->setVisible(show);
}

void FindDiffGameHelper::initPauseUI() {
    pauseLayer = Pause::create();
    if (!pauseLayer) return;
    addChild(pauseLayer, kPauseZ);
    pauseLayer->setPosition(kPauseHidden);
    pauseLayer->owner = this;
    pauseLayer->runAction(engine::Sequence::create({engine::MoveTo::create(kSlideInSeconds, {0, 0}),
                                                    engine::CallFunc::create(this, &FindDiffGameHelper::pushPauseLayer)}));
}

// Only a pause screen still wanted stops the clock: one that was continued or
// left during its slide-in must not freeze the director.
void FindDiffGameHelper::pushPauseLayer() {
    engine::Director& director = engine::Director::shared();
    if (director.isPaused()) {
        director.resume();
    } else if (pausedFlag && !leaving) {
        director.pause();
        pauseShown = true;
    }
}

// Coming back from the background resumes the director, also under the pause
// screen; the first frame after that pauses it again so the countdown stays put.
bool FindDiffGameHelper::holdPause() {
    if (!pauseShown) return false;
    engine::Director::shared().pause();
    return true;
}

void FindDiffGameHelper::pauseAction(int action) {
    engine::Director& director = engine::Director::shared();
    switch (action) {
    case Pause::kRestartTag:
        if (leaving) return;
        leaving = true;
        pauseShown = false;
        director.resume();
        removePauseLayer();
        director.replaceScene(scene());
        return;
    case Pause::kContinueTag: {
        if (!pausedFlag) return;
        pausedFlag = false;
        pauseShown = false;
        director.resume();
        engine::Audio::shared().resumeBackgroundMusic();
        Pause* sliding = pauseLayer;
        pauseLayer = nullptr;
        if (sliding) {
            sliding->stopAllActions();
            sliding->runAction(engine::Sequence::create(
                {engine::MoveTo::create(kSlideOutSeconds, kPauseHidden), engine::RemoveSelf::create()}));
        }
        // The buttons answer again at once, during "go" too; the pictures wait
        // for a pair in play (the tick runs once "go" has played).
        if (toolMenu) toolMenu->setTouchEnabled(true);
        if (isScheduled(kTickKey)) setTouchEnabled(true);
        showFlyingPictures(true);
        return;
    }
    case Pause::kModeMenuTag:
        pauseShown = false;
        director.resume();
        removePauseLayer();
        leaveFor("MenuLayer");
        return;
    default: return;
    }
}

void FindDiffGameHelper::removePauseLayer() {
    if (!pauseLayer) return;
    removeChild(pauseLayer, true);
    pauseLayer = nullptr;
}
