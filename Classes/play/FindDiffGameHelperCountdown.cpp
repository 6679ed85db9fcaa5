// FindDiffGameHelper: the countdown: its number, the bar that darkens as time
// runs out, the tick once a second, the "3, 2, 1" warning and the "great"
// shown when a pair is cleared.
#include "Classes/play/FindDiffGameHelper.h"

#include "Classes/data/DiffDef.h"
#include "Classes/play/MissedReveal.h"
#include "addon/NodeServices.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/progress/ProgressTimer.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {

// The countdown runs on two clocks: a tick that asks the round once a second what happened, and a
// bar animation that runs by itself over the seconds it was given. timerProgress sets the number
// and starts the bar, scheduleTick starts the counting, and stepTime either shows the new second
// or stops the tick and leads on through revealMissedThen. That method parks the step to come in
// afterReveal_ while the missed differences show, and endReveal then runs it.
constexpr float kTickSeconds = 1.0f;
constexpr int kRevealZ = 11;  // above the found ones' outlines
constexpr const char* kWarningSound = "sound/321.wav";
constexpr const char* kGreatSound = "sound/PassGreat.wav";

// The warning's picture for the seconds left, or null.
const char* warningPicture(int seconds) {
    switch (seconds) {
    case 3: return "three.png";
    case 2: return "two.png";
    case 1: return "one.png";
    default: return nullptr;
    }
}

}  // namespace

void FindDiffGameHelper::setTimer(int seconds) {
    round_.setRemainingSeconds(seconds);
    if (timeLabel) timeLabel->setNumber(seconds);
}

void FindDiffGameHelper::timerProgress(float seconds, float fromPercent, float toPercent) {
    // A negative time leaves the number, frame and bar as they are.
    if (seconds < 0) return;
    // The number drops any fraction while the bar keeps it: 12.5 shows 12, and the bar runs for
    // 12.5 seconds.
    setTimer(static_cast<int>(seconds));
    // This runs again for each pair in modes with a time per picture, so the former frame and bar
    // go first or they would pile up.
    removeChildByTag(kTimerFrameTag);
    removeChildByTag(kTimeBarTag);
    const engine::Vec2 centre{winWidth / 2, winHeight / 2};
    addSprite("proTimer.png", centre, 6, kTimerFrameTag);
    // The old bar has just been removed, so its pointer must not outlive it if the picture is
    // missing; layOut tests it for null.
    timeBar = nullptr;
    engine::Sprite* black = engine::Sprite::create("proTimeBlack.png");
    if (!black) return;
    timeBar = engine::ProgressTimer::create(black);
    timeBar->setType(engine::ProgressTimerType::Bar);
    timeBar->setMidpoint({0, 1});
    timeBar->setBarChangeRate({0, 1});
    timeBar->setPosition(centre);
    addChild(timeBar, 6, kTimeBarTag);
    timeBar->runAction(engine::ProgressFromTo::create(seconds, fromPercent, toPercent));
}

void FindDiffGameHelper::scheduleTick() { schedule([this](float dt) { stepTime(dt); }, kTickKey, kTickSeconds); }
void FindDiffGameHelper::unscheduleTick() { unschedule(kTickKey); }

void FindDiffGameHelper::stepTime(float /*dt*/) {
    const play::TickOutcome tick = round_.tick();
    if (tick.next == play::TickOutcome::Counted) {
        if (timeLabel) timeLabel->setNumber(tick.secondsLeft);
        if (tick.warn) effectLastThreeSecond(tick.secondsLeft);
        return;
    }
    // The tick stops before the reveal, so no second time-out can arrive while it shows.
    // initNextImageFinished schedules it again for the next pair.
    unscheduleTick();
    if (tick.next == play::TickOutcome::NextPair)
        revealMissedThen([this] { resetImage(); });
    else
        revealMissedThen([this] { over(); });
}

// The differences the countdown left unfound show for a moment (a tap ends it
// sooner); the tools rest meanwhile.
void FindDiffGameHelper::revealMissedThen(std::function<void()> next) {
    std::vector<engine::Rect> outlines = missedOutlines();
    // With the scene already leaving, `next` still runs, but resetImage and over both return at
    // once then.
    if (outlines.empty() || leaving) return next();
    if (toolMenu) toolMenu->setTouchEnabled(false);
    missedReveal = MissedReveal::create(std::move(outlines));
    addChild(missedReveal, kRevealZ);
    afterReveal_ = std::move(next);
    NodeServices::call(*this, [this] { endReveal(); }, MissedReveal::kSeconds);
}

// Each difference still unfound, on both pictures.
std::vector<engine::Rect> FindDiffGameHelper::missedOutlines() const {
    std::vector<engine::Rect> outlines;
    for (std::size_t index : round_.liveDiffs()) {
        const DiffDef* diff = round_.diff(index);
        // The rectangles hold places on the layer, so placePictures asks for this list again after
        // it moves the pictures. Two unfound differences give four outlines.
        outlines.push_back(diff->rightRect);
        outlines.push_back(diff->leftRect);
    }
    return outlines;
}

void FindDiffGameHelper::endReveal() {
    // The first call takes the reveal down; a later one for the same reveal finds null here, so
    // the parked step runs only once.
    if (!missedReveal) return;
    removeChild(missedReveal, true);
    missedReveal = nullptr;
    // The member is emptied before the call, so whatever `next` stores there is not wiped
    // afterwards.
    const std::function<void()> next = std::move(afterReveal_);
    afterReveal_ = nullptr;
    if (next) next();
}

void FindDiffGameHelper::effectLastThreeSecond(int seconds) {
    const char* picture = warningPicture(seconds);
    if (!picture) return;
    // The sound starts at a single value of the seconds, not again with each digit.
    if (seconds == play::kLastSecondsWarned) engine::Audio::shared().playEffect(kWarningSound);
    if (engine::Sprite* digit = addSprite(picture, windowPercentPoint(50, 50), 12)) {
        digit->setScale(0);
        // A digit is gone after 0.8 seconds, before the next tick can bring another.
        digit->runAction(engine::Sequence::create({engine::ScaleTo::create(0.8f, 1.0f), engine::RemoveSelf::create()}));
    }
}

void FindDiffGameHelper::effectPassedSmallLevel() {
    engine::Audio::shared().playEffect(kGreatSound);
    if (engine::Sprite* great = addSprite("great.png", designPoint(512, 384), 12)) {
        great->setScale(0);
        great->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.0f), engine::RemoveSelf::create()}));
    }
}
