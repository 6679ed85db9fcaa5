// ResultLayer: the sound and the two buttons the result screens share.
#include "Classes/results/ResultLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/nodes/menu/MenuItem.h"

namespace {
constexpr const char* kEndOfGameSound = "sound/PassLevelSound.wav";
constexpr int kRetryItemTag = 1;
constexpr int kMenuItemTag = 2;
}  // namespace

void ResultLayer::initCommonResource(int menuTag) {
    engine::Audio::shared().playEffect(kEndOfGameSound);
    menuTag_ = menuTag;
    if (auto* retry = dynamic_cast<engine::MenuItem*>(retryButton())) retry->setTarget(this, &ResultLayer::menuActionRetry);
    if (auto* goMenu = dynamic_cast<engine::MenuItem*>(modeMenuButton()))
        goMenu->setTarget(this, &ResultLayer::menuActionGoMenu);
}

engine::Node* ResultLayer::retryButton() const { return menuItem(kRetryItemTag); }
engine::Node* ResultLayer::modeMenuButton() const { return menuItem(kMenuItemTag); }

// The item "<menuTag>-<itemTag>".
engine::Node* ResultLayer::menuItem(int itemTag) const {
    return getChildByTagPath(std::to_string(menuTag_) + "-" + std::to_string(itemTag));
}

void ResultLayer::showNumber(int labelTag, int number) {
    if (auto* label = dynamic_cast<CKNumberLabel*>(getChildByTag(labelTag)))
        label->setNumber(number);
    else
        engine::log("%s: no number label with tag %d", nodeName().c_str(), labelTag);
}

void ResultLayer::menuActionRetry(engine::Ref* /*sender*/) { openPlayScene(); }

void ResultLayer::menuActionGoMenu(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("MenuLayer"); }

// The music is already off (play stops it before it opens a result screen).
void ResultLayer::openPlayScene() { enterPlayScene(); }
