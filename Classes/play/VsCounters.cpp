// The Vs match's counters.
#include "Classes/play/VsCounters.h"

#include "Classes/play/PlayNodes.h"
#include "Classes/play/PlayScoring.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {

constexpr const char* kDigits = "starnumber.png";
constexpr float kLeftPointsX = 250, kRightPointsX = 770, kPointsY = 695;

void showSignedCount(CKNumberLabel* label, engine::Sprite* minusSign, int count, float referenceX) {
    const play::SignedCount shown = play::signedCount(count);
    if (label) {
        label->setNumber(shown.digits);
        label->setPosition(designPoint(referenceX + (shown.minus ? play::kMinusSignRoom : 0), kPointsY));
    }
    if (minusSign) minusSign->setVisible(shown.minus);
}

}  // namespace

void VsCounters::build(engine::Node& layer, int pair) {
    pictureLabel = play::addNumberLabel(layer, kDigits, pair, designPoint(20, kPointsY), 6);
    play::addSprite(layer, "showWhich.png", designPoint(90, 720), 6);
    leftScoreLabel = play::addNumberLabel(layer, kDigits, 0, designPoint(kLeftPointsX, kPointsY), 6);
    rightScoreLabel = play::addNumberLabel(layer, kDigits, 0, designPoint(kRightPointsX, kPointsY), 6);
    play::addSprite(layer, "red.png", designPoint(180, 710), 6);
    play::addSprite(layer, "blue.png", designPoint(700, 710), 6);
    leftMinusSign = play::addSprite(layer, "scorefu.png", designPoint(kLeftPointsX, 710), 6);
    rightMinusSign = play::addSprite(layer, "scorefu.png", designPoint(kRightPointsX, 710), 6);
    for (engine::Sprite* sign : {leftMinusSign, rightMinusSign})
        if (sign) sign->setVisible(false);
}

void VsCounters::showPair(int pair) {
    if (pictureLabel) pictureLabel->setNumber(pair);
}

void VsCounters::showLeftPoints(int points) { showSignedCount(leftScoreLabel, leftMinusSign, points, kLeftPointsX); }
void VsCounters::showRightPoints(int points) { showSignedCount(rightScoreLabel, rightMinusSign, points, kRightPointsX); }
