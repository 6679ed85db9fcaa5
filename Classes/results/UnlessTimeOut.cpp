// UnlessTimeOut: the end-of-run screen of Unless and Free.
#include "Classes/results/UnlessTimeOut.h"

#include "Classes/common/GameHelper.h"
#include "Classes/session/SessionHelper.h"

CK_REGISTER_CLASS(UnlessTimeOut);

namespace {
constexpr int kMenuTag = 4;
constexpr int kPointsLabelTag = 6;
constexpr int kBestLabelTag = 7;
constexpr int kPanelTag = 5;
// The endless modes keep their best under the stage's first level.
constexpr int kBestScoreLevel = 1;
}  // namespace

void UnlessTimeOut::initResource() {
    const SessionHelper& session = *SessionHelper::sharedInstance();
    initCommonResource(kMenuTag);
    int points = session.unlessResult;
    showNumber(kPointsLabelTag, points, panelRow(kPanelTag));
    GameHelper::setLevelScore(points, session.mode, session.seasonId, kBestScoreLevel, session.stageId);
    showNumber(kBestLabelTag, GameHelper::getLevelScore(session.mode, session.seasonId, kBestScoreLevel, session.stageId),
               panelRow(kPanelTag));
}
