// The Vs match's counters.
#include "Classes/play/VsCounters.h"

#include "Classes/common/NumberFit.h"
#include "Classes/play/PlayNodes.h"
#include "Classes/play/PlayScoring.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// Creates the Vs counters, then keeps their places in step with their changing widths and signs.
// Places are kept in reference units and turned into points by heldPoint(), while slides and
// measured widths are already in points. After build(), the layout takes the pieces from
// leftSide() and rightSide() and moves them, and keepSlides() must follow, because
// showLeftPoints() and showRightPoints() add the remembered slides to each new place. Nodes may be
// null, so the methods check them before use.
constexpr const char* kDigits = "starnumber.png";
constexpr float kLeftPointsX = 250, kRightPointsX = 770, kPointsY = 695;

constexpr float kLeftBadgeX = 180, kRightBadgeX = 700, kBadgeY = 710;
constexpr float kPairX = 20;
constexpr float kPointsPerReferenceUnit = kReferenceDesignWidth / 1024;  // across, for a held point

// Where a side's points stand: right of the minus sign when it shows.
float pointsX(float referenceX, const engine::Sprite* minusSign) {
    return referenceX + (minusSign && minusSign->isVisible() ? play::kMinusSignRoom : 0);
}

void showSignedCount(CKNumberLabel* label, engine::Sprite* minusSign, int count, float referenceX, float slide) {
    const play::SignedCount shown = play::signedCount(count);
    // The sign is switched before the digits are placed, because pointsX() reads its visibility to
    // decide whether they move right.
    if (minusSign) minusSign->setVisible(shown.minus);
    if (label) {
        label->setNumber(shown.digits);
        // The slide is added after heldPoint() because it is in points, not reference units.
        label->setPosition(heldPoint(pointsX(referenceX, minusSign), kPointsY, HeldTo::Centre) + engine::Vec2{slide, 0});
    }
}

}  // namespace

void VsCounters::build(engine::Node& layer, int pair) {
    pictureLabel = play::addNumberLabel(layer, kDigits, pair, heldPoint(kPairX, kPointsY, HeldTo::Left), 6);
    pairBadge = play::addSprite(layer, "showWhich.png", heldPoint(kPairX, kPointsY, HeldTo::Left), 6);
    // Needs both nodes to exist, since the badge's place is measured from the number's box.
    placePairCounter();
    leftScoreLabel = play::addNumberLabel(layer, kDigits, 0, heldPoint(kLeftPointsX, kPointsY, HeldTo::Centre), 6);
    rightScoreLabel = play::addNumberLabel(layer, kDigits, 0, heldPoint(kRightPointsX, kPointsY, HeldTo::Centre), 6);
    for (CKNumberLabel* points : {leftScoreLabel, rightScoreLabel})
        if (points) scaleAboutMiddleLine(*points);
    leftBadge = play::addSprite(layer, "red.png", heldPoint(kLeftBadgeX, kBadgeY, HeldTo::Centre), 6);
    rightBadge = play::addSprite(layer, "blue.png", heldPoint(kRightBadgeX, kBadgeY, HeldTo::Centre), 6);
    leftMinusSign = play::addSprite(layer, "scorefu.png", heldPoint(kLeftPointsX, kBadgeY, HeldTo::Centre), 6);
    rightMinusSign = play::addSprite(layer, "scorefu.png", heldPoint(kRightPointsX, kBadgeY, HeldTo::Centre), 6);
    for (engine::Sprite* sign : {leftMinusSign, rightMinusSign})
        if (sign) sign->setVisible(false);
}

void VsCounters::showPair(int pair) {
    if (pictureLabel) pictureLabel->setNumber(pair);
    // A number with more digits is wider, so the badge has to be placed again after each change.
    placePairCounter();
}

void VsCounters::showLeftPoints(int points) {
    showSignedCount(leftScoreLabel, leftMinusSign, points, kLeftPointsX, leftSlide_);
}
void VsCounters::showRightPoints(int points) {
    showSignedCount(rightScoreLabel, rightMinusSign, points, kRightPointsX, rightSlide_);
}

void VsCounters::showPointsWhole() {
    for (CKNumberLabel* points : {leftScoreLabel, rightScoreLabel})
        if (points) points->setScale(1);
}

// Both sides may take what they take now less `excess`: the longer points
// give up width first, and both end no longer than the room they share.
void VsCounters::shrinkPoints(float excess) {
    // Works from the widths as they stand, so a second call shrinks further; showPointsWhole()
    // brings back full size before a fresh measurement.
    if (!leftScoreLabel || !rightScoreLabel || excess <= 0) return;
    const float left = leftScoreLabel->boundingBox().size.width, right = rightScoreLabel->boundingBox().size.width;
    const float both = left + right - excess;
    // Widths 200 and 100 with an excess of 50 leave 250 to share: half is 125, the right side
    // needs only 100, so the room becomes 150 and only the left shrinks. With 120, 100 and 60,
    // both get 80. At most one of the two tests below applies, as the excess is above 0.
    float room = both / 2;
    if (left < room) room = both - left;
    if (right < room) room = both - right;
    for (CKNumberLabel* points : {leftScoreLabel, rightScoreLabel}) fitNumberIn(*points, room);
}

void VsCounters::placePairCounter() {
    for (const play::HudPiece& piece : pairCounter())
        if (piece.node) piece.node->setPosition(heldPoint(piece.x, piece.y, HeldTo::Left));
}

// The badge's "/5" starts where the number's last digit cell ends and stands
// on the number's line (the badge's clear margin reaches over the number), so
// the two read as one count, "1/5".
std::vector<play::HudPiece> VsCounters::pairCounter() const {
    // Without the number or the badge there is nothing to measure, and the badge's piece stays at
    // the number's own place.
    engine::Vec2 badge{kPairX, kPointsY};
    if (pictureLabel && pairBadge) {
        const engine::Rect number = pictureLabel->boundingBox(), box = pairBadge->boundingBox();
        const engine::Rect ink = pairBadge->inkBox();
        const engine::Vec2 fromNumber = engine::Vec2{number.maxX(), number.minY()} - pictureLabel->position();
        // Leads from the lower left corner of the badge's ink to the badge's position. If the
        // number ends 40 points right of its position, the badge's position is 30 from its box's
        // left edge and the ink starts 6 in, the badge goes 40 + 30 - 6 = 64 points right of the
        // number's position. Only offsets are used, so where the two stand now does not matter.
        const engine::Vec2 toInk = pairBadge->position() - engine::Vec2{box.minX(), box.minY()} -
                                   engine::Vec2{ink.minX() * pairBadge->scaleX(), ink.minY() * pairBadge->scaleY()};
        const engine::Vec2 points = fromNumber + toInk;
        const float pointsPerReferenceRow = engine::Director::shared().winSize().height / 768;
        // Back to reference units, across and up separately, because heldPoint() converts the
        // piece's place to points again.
        badge = badge + engine::Vec2{points.x / kPointsPerReferenceUnit, points.y / pointsPerReferenceRow};
    }
    return {{pictureLabel, kPairX, kPointsY}, {pairBadge, badge.x, badge.y}};
}

std::vector<play::HudPiece> VsCounters::leftSide() const {
    // The digits' place depends on whether the sign shows at the time of the call, so pieces taken
    // before a change of sign are out of date.
    return {{leftBadge, kLeftBadgeX, kBadgeY},
            {leftMinusSign, kLeftPointsX, kBadgeY},
            {leftScoreLabel, pointsX(kLeftPointsX, leftMinusSign), kPointsY}};
}

std::vector<play::HudPiece> VsCounters::rightSide() const {
    return {{rightBadge, kRightBadgeX, kBadgeY},
            {rightMinusSign, kRightPointsX, kBadgeY},
            {rightScoreLabel, pointsX(kRightPointsX, rightMinusSign), kPointsY}};
}

void VsCounters::keepSlides() {
    // The badge stands for its whole side, as its described place is fixed while the digits' place
    // changes with the sign. A badge moved from 90 to 84 points gives a slide of -6, which later
    // counts repeat. Without a badge the earlier slide stays.
    if (leftBadge) leftSlide_ = leftBadge->position().x - heldPoint(kLeftBadgeX, kBadgeY, HeldTo::Centre).x;
    if (rightBadge) rightSlide_ = rightBadge->position().x - heldPoint(kRightBadgeX, kBadgeY, HeldTo::Centre).x;
}
