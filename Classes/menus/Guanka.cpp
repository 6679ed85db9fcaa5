// Guanka: a stage card.
#include "Classes/menus/Guanka.h"

#include <cstddef>
#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/CardButton.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CreateNode.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"

namespace {
// Every stage card shows the same picture; the number and the stars tell them apart.
constexpr const char* kStagePicture = "stage1.png";
constexpr const char* kStageNumberDigits = "levelnumber.png";
constexpr const char* kStarSumDigits = "sbtn.png";
constexpr unsigned kDigitCount = 10;
constexpr int kStarSumZOrder = 2;

// A number on the card, its bottom at percentY; from percentX on, centred on
// it, or ending where two digits from percentX end: the card paints what
// follows ("/90") past two digits, so a one-digit number closes up to it.
enum class Across { From, CentredOn, EndsAsTwoDigitsFrom };
constexpr std::size_t kDigitsBeforeFollower = 2;
void addNumber(engine::Node& item, int number, const char* digits, float percentX, float percentY, Across across,
               int zOrder, int tag) {
    CKNumberLabel* label = CKNumberLabel::create(std::to_string(number), digits, kDigitCount, '0');
    if (!label) return;
    if (across == Across::CentredOn) label->setAnchorPoint({0.5f, label->anchorPoint().y});
    label->setPosition(sizePercentPoint(item.contentSize(), percentX, percentY));
    const std::size_t shown = label->string().size();
    if (across == Across::EndsAsTwoDigitsFrom && shown > 0 && shown < kDigitsBeforeFollower) {
        const float digit = label->boundingBox().size.width / float(shown);
        label->setPosition(label->position() + engine::Vec2{digit * float(kDigitsBeforeFollower - shown), 0});
    }
    item.addChild(label, zOrder, tag);
}
}  // namespace

Guanka* Guanka::create(int stageId) {
    return addon::createNode(new Guanka(), [stageId](Guanka& card) { return card.initWithSeasonId(stageId); });
}

bool Guanka::initWithSeasonId(int stageId) {
    cardId_ = stageId;
    CKImageItem* item = addCardButton(*this, kStagePicture, stageId, this, &Guanka::menuActionPlay);
    if (!item) return false;
    addNumber(*item, stageId, kStageNumberDigits, 50, 40, Across::CentredOn, 0, kNumberLabelTag);
    const SessionHelper& session = *SessionHelper::sharedInstance();
    const int stars = GameHelper::getGuanKaTotalStar(session.mode, session.seasonId, stageId);
    addNumber(*item, stars, kStarSumDigits, 40, 20, Across::EndsAsTwoDigitsFrom, kStarSumZOrder, kStarSumLabelTag);
    return true;
}

void Guanka::menuActionPlay(engine::Ref* /*sender*/) {
    SessionHelper::sharedInstance()->stageId = cardId_;
    GameHelper::replaceSceneEffect1("LevelLayer");
}
