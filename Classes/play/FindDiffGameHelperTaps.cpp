// FindDiffGameHelper: what a tap does: finds with their lights, sparkles,
// time bonus and coins, misses with their cross and cost, and the Vs counters.
#include "Classes/play/FindDiffGameHelper.h"

#include <cstdio>

#include "Classes/common/NumberFit.h"
#include "Classes/progress/Progress.h"
#include "Classes/data/DiffDef.h"
#include "Classes/data/TextHelpers.h"
#include "Classes/play/CoinRoll.h"
#include "Classes/play/Countdown.h"
#include "Classes/play/PlayGeometry.h"
#include "Classes/play/PlayPopUps.h"
#include "Classes/play/PlayScoring.h"
#include "Classes/play/TapJudge.h"
#include "Classes/rules/Modes.h"
#include "Classes/session/SessionHelper.h"
#include "addon/NodeServices.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/sprite/Animation.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Turns a tap into a change of the round, then shows what the round answered. onTouchBegan gets a
// verdict from play::judgeTap and passes a new find or a wrong tap on, and round_ does the
// counting before a label, light or picture is touched. The find's result stays in findOutcome_,
// from which clickRightAt takes the seconds and coins, so round_.find has to run first. Pictures
// made at the tap also go to pictureEffects with the side they belong to.
constexpr const char* kFindSound = "sound/JigSawCorrectSound.wav";
constexpr const char* kMissSound = "sound/ClickError.wav";
constexpr const char* kLightOff = "light.png";
constexpr const char* kLeftLight = "leftTap.png";
constexpr const char* kRightLight = "rightTap.png";
constexpr float kCoinStagger = 0.3f;
constexpr float kCoinFlight = 0.5f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kBonusRise = 40;
constexpr float kCostAboveCross = 26;
constexpr float kNoteRise = 36;
constexpr float kClockNoteRise = 10;
constexpr float kFrameDelay = 0.1f;
constexpr float kSparkleFrameDelay = 0.2f;
constexpr int kCoinFrames = 6;
constexpr int kSparkleFrames = 8;
constexpr int kTapBonusPictures = 5;  // tapright1.png to tapright5.png
constexpr float kCoinSignGap = 2;      // points between the coin count and the coin box's coin

// A picture that is not there gives a default Rect, so onTouchBegan can ask for both boxes without
// testing the pointers.
engine::Rect boxOf(const engine::Sprite* picture) { return picture ? picture->boundingBox() : engine::Rect{}; }

}  // namespace

void FindDiffGameHelper::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
}

bool FindDiffGameHelper::onTouchBegan(engine::Touch* touch) {
    // The tap that ends the reveal is used up by it: it returns before judging, so it can neither
    // find nor cost anything.
    if (missedReveal) {
        endReveal();
        return true;
    }
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    // This test must stay ahead of judgeTap, whose arguments dereference round_.diffs().
    if (!pairShown()) return true;
    const play::TapVerdict verdict =
        play::judgeTap(*round_.diffs(), point, round_.settings().versus, boxOf(leftPicture), boxOf(rightPicture));
    // A verdict of another kind falls through both tests: no sound, no cost, no change to the
    // round.
    if (verdict.kind == play::TapKind::NewFind) findDifference(verdict.index, verdict.onRight, point);
    if (verdict.kind == play::TapKind::Wrong) missDifference(verdict.onRight, point);
    return true;
}

void FindDiffGameHelper::findDifference(int index, bool onRight, engine::Vec2 point) {
    const DiffDef* diff = round_.diff(static_cast<std::size_t>(index));
    // The round counts the find before anything is shown, because the light, the Vs counts, the
    // score and clickRightAt below all read its new state. updateLight, for one, takes lightsLit()
    // - 1: with three lights lit it changes the one at index 2.
    findOutcome_ = round_.find(index, onRight, do_lrand48());
    firstFindHint.found();
    const play::FindOutcome& found = findOutcome_;
    updateLight(found.leftLight);
    // Vs refreshes the two players' counts here; the other modes sparkle at the difference on both
    // pictures, whichever one was tapped.
    if (round_.settings().versus) {
        showVsCounts();
    } else {
        effectHelpFind(play::centreOf(diff->rightRect));
        effectHelpFind(play::centreOf(diff->leftRect));
    }
    showScore();
    clickRightAt(point);
    engine::Audio::shared().playEffect(kFindSound);
}

void FindDiffGameHelper::missDifference(bool onRight, engine::Vec2 point) {
    // The round sets the price of the miss; the lines below only show it. The bar restarts from
    // the seconds and percentage it hands back.
    const play::MissOutcome missed = round_.miss(onRight);
    timerProgress(float(missed.secondsLeft), float(missed.barFromPercent), 100);
    clickWrongAt(point);
    // The charge is negated to show as a loss: 5 seconds charged float up as -5, starting 26
    // points above the cross so that the two stay apart.
    pictureEffects.add(
        play::floatSeconds(*this, -missed.secondsCharged, {point + engine::Vec2{0, kCostAboveCross}, kNoteRise, 200, kFlyingTag}),
        pictureSideOf(point));
    if (round_.settings().versus) showVsCounts();
}

// Copies the round's points into the shared session first, then feeds both counters from that
// copy, so the session and the screen show the same numbers.
void FindDiffGameHelper::showVsCounts() {
    SessionHelper* session = SessionHelper::sharedInstance();
    session->vsLeftScore = round_.vsLeftScore();
    session->vsRightScore = round_.vsRightScore();
    setLeftNum(session->vsLeftScore);
    setRightNum(session->vsRightScore);
}

void FindDiffGameHelper::showScore() {
    if (!scoreLabel) return;
    scoreLabel->setNumber(round_.score());
    scoreLabel->setScale(play::scoreLabelScale(round_.score()));
    // More digits take more of the top bar: its row fits itself again.
    layOutTopRow();
}

// The time bonus and the coins of the find the round has just counted; the
// bonus shows what it added, at the tap and at the clock (nothing past its cap).
void FindDiffGameHelper::clickRightAt(engine::Vec2 point) {
    const int added = findOutcome_.secondsAdded;
    // Bonus pictures are named for 1 to 5 seconds only: 3 shows tapright3.png, while 0 or 6 shows
    // none here. The range also keeps the name well inside the 32 characters. The clock note below
    // gets the number either way.
    if (added > 0 && added <= kTapBonusPictures) {
        char file[32];
        std::snprintf(file, sizeof file, "tapright%d.png", added);
        if (engine::Sprite* bonus = addSprite(file, point, 200, kFlyingTag)) {
            bonus->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, point + engine::Vec2{0, kBonusRise}),
                                                       engine::FadeOut::create(kFadeSeconds),
                                                       engine::RemoveSelf::create()}));
            pictureEffects.add(bonus, pictureSideOf(point));
        }
    }
    floatSecondsAtClock(added);
    const int award = findOutcome_.coinsAwarded;
    if (award <= 0) return;
    // The whole award is added to the saved progress once, before a coin moves. The loop below is
    // for show and for the round's own count, so it must not add to Progress again.
    Progress::addCoins(award);
    for (int k = 0; k < award; ++k) {
        engine::Sprite* coin = addSprite("jinbi1.png", point, 200, kFlyingTag);
        if (!coin) continue;
        pictureEffects.add(coin, pictureSideOf(point));
        // Coins leave 0.3 seconds apart and take 0.5 to reach the box: with an award of 3 they
        // start at 0, 0.3 and 0.6 seconds, and the last arrives at 1.1. Each one fades and removes
        // itself, so nothing else has to clear it away.
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(kCoinStagger * float(k)),
            engine::Spawn::create({
                engine::MoveTo::create(kCoinFlight, &FindDiffGameHelper::coinBoxTarget),
                engine::Animate::create(NodeServices::createWithFileName("jinbi", kFrameDelay, kCoinFrames, 1, false)),
                engine::CallFunc::create(this, &FindDiffGameHelper::coinLabShow),
            }),
            engine::FadeOut::create(kFadeSeconds),
            engine::RemoveSelf::create(),
        }));
    }
}

engine::Vec2 FindDiffGameHelper::coinBoxTarget() { return heldPoint(755, 725, HeldTo::Right); }

PictureEffects::Side FindDiffGameHelper::pictureSideOf(engine::Vec2 point) const {
    // A point exactly on the middle counts as right: in a window 1024 wide, 511 is left and 512 is
    // right.
    return point.x < winWidth / 2 ? PictureEffects::Side::Left : PictureEffects::Side::Right;
}

void FindDiffGameHelper::coinLabShow() {
    // The round counts the coin even without a label, and before showCoins reads the new total.
    round_.coinLanded();
    if (!coinLabel) return;
    const float scale = showCoins();
    // The pulse is relative to the scale showCoins returned. A long count shrunk to 0.8 swells to
    // 0.96 and settles at 0.8 again; ending at a fixed 1 would undo the fit.
    coinLabel->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.2f * scale), engine::ScaleTo::create(0.2f, scale)}));
}

// The coins on the coin box, left of its coin sign (a round coin as wide as
// the box is high); a count too long for that room shrinks into it.
float FindDiffGameHelper::showCoins() {
    if (!coinLabel) return 1;
    float room = 0;
    if (coinIcon) {
        const engine::Rect box = coinIcon->boundingBox();
        // The sign's width is taken from the box's height: with a right edge at 800 and a height
        // of 40, the digits must end by 800 - 40 - 2 = 758.
        room = roomBetween(*coinLabel, 0, box.maxX() - box.size.height - kCoinSignGap);
    }
    return showNumberIn(*coinLabel, round_.coins(), room);
}

void FindDiffGameHelper::clickWrongAt(engine::Vec2 point) {
    engine::Audio::shared().playEffect(kMissSound);
    // The cross scales to 0.8 in 0.3 seconds, fades for another 0.3 and then removes itself.
    if (engine::Sprite* cross = addSprite("x3.png", point, 8, kCrossTag)) {
        cross->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 0.8f), engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
        pictureEffects.add(cross, pictureSideOf(point));
    }
}

void FindDiffGameHelper::effectHelpFind(engine::Vec2 point) {
    if (engine::Sprite* sparkle = addSprite("gx1.png", point, 12, kSparkleTag)) {
        sparkle->runAction(engine::Sequence::create(
            {engine::Animate::create(NodeServices::createWithFileName("gx", kSparkleFrameDelay, kSparkleFrames, 1, false)),
             engine::RemoveSelf::create()}));
        pictureEffects.add(sparkle, pictureSideOf(point));
    }
}

void FindDiffGameHelper::setLight(int count) {
    for (int i = 0; i < count; ++i) {
        const rules::LightPlace place = rules::lightPlace(rules::modeFor(round_.mode()), i);
        // The tag ties a light to its index: showLight finds it again by kLightTagBase + i, so
        // both must count from the same base.
        addSprite(kLightOff, heldPoint(float(place.x), float(place.y), HeldTo::Centre), 6, kLightTagBase + i);
    }
    layOutTopRow();
}

// The light of the round's latest find.
void FindDiffGameHelper::updateLight(bool left) { showLight(round_.lightsLit() - 1, left); }

void FindDiffGameHelper::showLight(int index, bool left) {
    // A missing child, or one that is not a sprite, makes the cast null and the change is skipped.
    if (auto* light = dynamic_cast<engine::Sprite*>(getChildByTag(kLightTagBase + index)))
        NodeServices::setTextureByFile(*light, left ? kLeftLight : kRightLight);
}

// A count with more digits may need the row fitted again.
void FindDiffGameHelper::setLeftNum(int count) {
    vsCounters.showLeftPoints(count);
    layOutTopRow();
}
void FindDiffGameHelper::setRightNum(int count) {
    vsCounters.showRightPoints(count);
    layOutTopRow();
}

// Seconds added, just under the clock (Vs has none: its pairs' countdown is the
// bar); a new one takes the place of the one still floating there.
void FindDiffGameHelper::floatSecondsAtClock(int seconds) {
    if (!timeLabel || seconds == 0) return;
    // A note whose flight is over may already have left its parent, so only one still attached is
    // removed.
    if (clockNote_ && clockNote_->parent()) clockNote_->removeFromParent();
    clockNote_ = play::floatSeconds(*this, seconds, {heldPoint(150, 668, HeldTo::Left), kClockNoteRise, 200, kFlyingTag});
}
