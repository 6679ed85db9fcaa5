// MenuLayer: the mode menu.
#include "Classes/menus/MenuLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/menus/ModeLocks.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "Classes/rules/Unlocks.h"
#include "Classes/session/SessionHelper.h"
#include "addon/GameLanguage.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"

CK_REGISTER_CLASS(MenuLayer);

namespace {
constexpr int kStarsLabelTag = 4;
constexpr const char* kReturnButton = "5-1";
}  // namespace

void MenuLayer::initResource() {
    if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(kReturnButton)))
        item->setTarget(this, &MenuLayer::menuActionReturn);
    // Each mode's button enters it, as its menuActionPlay... operation does.
    for (const rules::Mode& mode : rules::modes())
        if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(mode.menuButton)))
            item->setHandler([this, number = mode.number](engine::Ref*) { enter(number); });
    seasonStars_ = GameHelper::getTotalStar(SessionHelper::sharedInstance()->seasonId);
    if (auto* stars = dynamic_cast<CKNumberLabel*>(getChildByTag(kStarsLabelTag))) stars->setNumber(seasonStars_);
    ModeLocks::show(*this, seasonStars_);
    GameHelper::playMenuMusic();
}

void MenuLayer::menuActionReturn(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("ChooseSeason"); }

void MenuLayer::menuActionPlayClassic(engine::Ref* /*sender*/) { enter(GameModeClassic); }

void MenuLayer::menuActionPlayMirror(engine::Ref* /*sender*/) { enter(GameModeMirror); }

void MenuLayer::menuActionPlayUnless(engine::Ref* /*sender*/) { enter(GameModeUnless); }

void MenuLayer::menuActionPlayVS(engine::Ref* /*sender*/) { enter(GameModeVs); }

void MenuLayer::menuActionPlayFree(engine::Ref* /*sender*/) { enter(GameModeFree); }

bool MenuLayer::modeAllowed(GameMode mode) const {
    if (rules::modeOpen(mode, seasonStars_)) return true;
    engine::messageBox(gameText("unlock.refused." + std::to_string(mode)), gameText("unlock.messageTitle"));
    return false;
}

void MenuLayer::enter(GameMode mode) {
    if (!modeAllowed(mode)) return;
    SessionHelper::sharedInstance()->mode = mode;
    if (rules::modeFor(mode).wayIn == rules::WayIn::StageChooser)
        GameHelper::replaceSceneEffect1("ChooseGuanka");
    else
        enterPlayScene();
}
