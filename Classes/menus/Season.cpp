// Season: a season card.
#include "Classes/menus/Season.h"

#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/CardButton.h"
#include "Classes/play/PairChoice.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CreateNode.h"
#include "engine/storage/AssetPackages.h"

Season* Season::create(int seasonId) {
    return addon::createNode(new Season(), [seasonId](Season& card) { return card.initWithSeasonId(seasonId); });
}

bool Season::initWithSeasonId(int seasonId) {
    cardId_ = seasonId;
    return addCardButton(*this, "season" + std::to_string(seasonId) + ".png", seasonId, this, &Season::menuActionPlay) !=
           nullptr;
}

// The season's pictures are at hand before its menu opens (at once where they
// are on disk; a browser downloads them first).
void Season::menuActionPlay(engine::Ref* /*sender*/) {
    const int seasonId = cardId_;
    engine::AssetPackages::shared().require(play::picturePackage(seasonId), [seasonId] {
        SessionHelper::sharedInstance()->seasonId = seasonId;
        GameHelper::replaceSceneEffect1("MenuLayer");
    });
}
