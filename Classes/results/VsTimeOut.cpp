// VsTimeOut: the end-of-game screen of Vs.
#include "Classes/results/VsTimeOut.h"

#include "Classes/session/SessionHelper.h"
#include "addon/PointForms.h"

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
}  // namespace

void VsTimeOut::initResource() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    initCommonResource(kMenuTag);
    int left = session.vsLeftScore;
    int right = session.vsRightScore;
    showNumber(kLeftPointsLabelTag, left);
    showNumber(kRightPointsLabelTag, right);
    placeBadges(leftWins(left, right));
    showWhenNegative(kLeftMinusTag, left);
    showWhenNegative(kRightMinusTag, right);
}

void VsTimeOut::placeBadges(bool leftWon) {
    engine::Vec2 left = designPoint(kLeftSideX, kBadgeY);
    engine::Vec2 right = designPoint(kRightSideX, kBadgeY);
    if (engine::Node* winner = getChildByTag(kWinnerBadgeTag)) winner->setPosition(leftWon ? left : right);
    if (engine::Node* loser = getChildByTag(kLoserBadgeTag)) loser->setPosition(leftWon ? right : left);
}

void VsTimeOut::showWhenNegative(int nodeTag, int points) {
    if (engine::Node* minus = getChildByTag(nodeTag)) minus->setVisible(points < 0);
}
