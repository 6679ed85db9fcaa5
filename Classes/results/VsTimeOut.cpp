// VsTimeOut: the end-of-game screen of Vs.
#include "Classes/results/VsTimeOut.h"

#include "Classes/common/RowFit.h"
#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"
#include "engine/scene/Director.h"

// Shows the result of a Vs game from the two scores in the session. initResource fills the labels,
// decides the winner once and keeps it in leftWon_, then places the badges and fits the cards.
// followNewShape repeats those last two steps from leftWon_ without reading the session again.
// Badges are placed before the fitting, because fitCards groups each one with the card it stands
// on.
CK_REGISTER_CLASS(VsTimeOut);

namespace {
constexpr int kMenuTag = 5;
constexpr int kLeftPointsLabelTag = 6;
constexpr int kRightPointsLabelTag = 8;
constexpr int kWinnerBadgeTag = 3;
constexpr int kLoserBadgeTag = 4;
constexpr int kLeftMinusTag = 7;
constexpr int kRightMinusTag = 9;
constexpr float kLeftSideX = 240, kRightSideX = 780, kBadgeY = 480;  // reference layout
constexpr int kLeftCardTag = 10, kRightCardTag = 11, kEmblemTag = 12, kLeftBadgeTag = 13, kRightBadgeTag = 14;
constexpr float kCardGap = 2;
// A card's score slot ends 20 points in from the card's sides; the points keep 6 more clear.
constexpr float kScoreSlotInset = 26;
}  // namespace

void VsTimeOut::initResource() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    initCommonResource(kMenuTag);
    int left = session.vsLeftScore;
    int right = session.vsRightScore;
    showNumber(kLeftPointsLabelTag, left, insideChild(kLeftCardTag, kScoreSlotInset));
    showNumber(kRightPointsLabelTag, right, insideChild(kRightCardTag, kScoreSlotInset));
    leftWon_ = leftWins(left, right);
    placeBadges(leftWon_);
    showWhenNegative(kLeftMinusTag, left);
    showWhenNegative(kRightMinusTag, right);
    fitCards(leftWon_);
}

void VsTimeOut::followNewShape() {
    // The base refits the numbers first, so the cards are then fitted around the points at their
    // new size.
    ResultLayer::followNewShape();
    placeBadges(leftWon_);
    fitCards(leftWon_);
}

// The two cards and the emblem between them keep clear of each other and of
// the window's sides, each card with what stands on it.
void VsTimeOut::fitCards(bool leftWon) {
    const auto nodes = [this](std::initializer_list<int> tags) {
        std::vector<engine::Node*> found;
        for (int tag : tags) found.push_back(getChildByTag(tag));
        return found;
    };
    // The badges change sides with the result. At 30 to 45 leftWon is false, so the loser's badge,
    // tag 4, belongs to the left card's cluster and the winner's, tag 3, to the right one.
    const int leftBadge = leftWon ? kWinnerBadgeTag : kLoserBadgeTag;
    const int rightBadge = leftWon ? kLoserBadgeTag : kWinnerBadgeTag;
    fitClusters({nodes({kLeftCardTag, kLeftBadgeTag, kLeftPointsLabelTag, kLeftMinusTag, leftBadge}),
                 nodes({kEmblemTag}),
                 nodes({kRightCardTag, kRightBadgeTag, kRightPointsLabelTag, kRightMinusTag, rightBadge})},
                0, engine::Director::shared().winSize().width, kCardGap);
}

void VsTimeOut::placeBadges(bool leftWon) {
    engine::Vec2 left = designPoint(kLeftSideX, kBadgeY);
    engine::Vec2 right = designPoint(kRightSideX, kBadgeY);
    // Each badge is moved only if it exists, independently of the other.
    if (engine::Node* winner = getChildByTag(kWinnerBadgeTag)) winner->setPosition(leftWon ? left : right);
    if (engine::Node* loser = getChildByTag(kLoserBadgeTag)) loser->setPosition(leftWon ? right : left);
}

void VsTimeOut::showWhenNegative(int nodeTag, int points) {
    // Set both ways, so a score of 0 or more hides the minus; -5 shows it.
    if (engine::Node* minus = getChildByTag(nodeTag)) minus->setVisible(points < 0);
}
