// MenuLayer: the mode menu.
#include "Classes/menus/MenuLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "Classes/rules/Unlocks.h"
#include "Classes/session/SessionHelper.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/MenuItem.h"

CK_REGISTER_CLASS(MenuLayer);

namespace {
constexpr int kStarsLabelTag = 4;
}  // namespace

void MenuLayer::initResource() {
    using Action = void (MenuLayer::*)(engine::Ref*);
    const struct {
        const char* path;
        Action action;
    } buttons[] = {
        {"5-1", &MenuLayer::menuActionReturn},     {"5-2", &MenuLayer::menuActionPlayClassic},
        {"5-3", &MenuLayer::menuActionPlayMirror}, {"5-4", &MenuLayer::menuActionPlayUnless},
        {"5-5", &MenuLayer::menuActionPlayVS},     {"5-6", &MenuLayer::menuActionPlayFree},
    };
    for (const auto& button : buttons)
        if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(button.path)))
            item->setTarget(this, button.action);
    seasonStars_ = GameHelper::getTotalStar(SessionHelper::sharedInstance()->seasonId);
    if (auto* stars = dynamic_cast<CKNumberLabel*>(getChildByTag(kStarsLabelTag))) stars->setNumber(seasonStars_);
    GameHelper::playMenuMusic();
}

void MenuLayer::menuActionReturn(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("ChooseSeason"); }

void MenuLayer::menuActionPlayClassic(engine::Ref* /*sender*/) { chooseStage(GameModeClassic); }

void MenuLayer::menuActionPlayMirror(engine::Ref* /*sender*/) { chooseStage(GameModeMirror); }

void MenuLayer::menuActionPlayUnless(engine::Ref* /*sender*/) { play(GameModeUnless); }

void MenuLayer::menuActionPlayVS(engine::Ref* /*sender*/) { play(GameModeVs); }

void MenuLayer::menuActionPlayFree(engine::Ref* /*sender*/) { play(GameModeFree); }

bool MenuLayer::modeAllowed(GameMode mode) const {
    if (rules::modeOpen(mode, seasonStars_)) return true;
    engine::messageBox(rules::unlockFor(mode)->refusedMessage, rules::kUnlockMessageTitle);
    return false;
}

void MenuLayer::chooseStage(GameMode mode) {
    if (!modeAllowed(mode)) return;
    SessionHelper::sharedInstance()->mode = mode;
    GameHelper::replaceSceneEffect1("ChooseGuanka");
}

void MenuLayer::play(GameMode mode) {
    if (!modeAllowed(mode)) return;
    SessionHelper::sharedInstance()->mode = mode;
    enterPlayScene();
}
