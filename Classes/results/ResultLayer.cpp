// ResultLayer: the sound and the two buttons the result screens share.
#include "Classes/results/ResultLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/menus/PlaySceneEntry.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/nodes/menu/MenuItem.h"
#include "engine/scene/Director.h"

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
    holdButtonRow();
}

void ResultLayer::followNewShape() { holdButtonRow(); }

// The buttons are described in percent of the window; the row is a middle
// piece, so it keeps its 16:9 spacing about the window's middle and stays on
// the panel's foot on wide windows as on narrow ones.
void ResultLayer::holdButtonRow() {
    engine::Node* menu = getChildByTag(menuTag_);
    const engine::Size window = engine::Director::shared().winSize();
    if (!menu || window.width <= window.height || window.width == kReferenceDesignWidth) return;
    const float middle = window.width / 2 - menu->position().x;
    for (engine::Node* button : menu->children()) {
        const float fromMiddle = (button->position().x - middle) * kReferenceDesignWidth / window.width;
        button->setPosition({middle + fromMiddle, button->position().y});
    }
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
