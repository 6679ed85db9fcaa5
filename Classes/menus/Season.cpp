// Season: a season card.
#include "Classes/menus/Season.h"

#include <string>

#include "Classes/common/GameHelper.h"
#include "Classes/menus/CardButton.h"
#include "Classes/session/SessionHelper.h"
#include "addon/CreateNode.h"

Season* Season::create(int seasonId) {
    return addon::createNode(new Season(), [seasonId](Season& card) { return card.initWithSeasonId(seasonId); });
}

bool Season::initWithSeasonId(int seasonId) {
    cardId_ = seasonId;
    return addCardButton(*this, "season" + std::to_string(seasonId) + ".png", seasonId, this, &Season::menuActionPlay) !=
           nullptr;
}

void Season::menuActionPlay(engine::Ref* /*sender*/) {
    SessionHelper::sharedInstance()->seasonId = cardId_;
    GameHelper::replaceSceneEffect1("MenuLayer");
}
