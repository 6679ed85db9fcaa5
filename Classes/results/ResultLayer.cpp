// ResultLayer: the sound and the two buttons the result screens share.
#include "Classes/results/ResultLayer.h"

#include "Classes/common/GameHelper.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/nodes/menu/MenuItem.h"

#if __has_include("Classes/play/FindDiffGameHelper.h")
#include "Classes/play/FindDiffGameHelper.h"
#define FINDIFF_HAVE_PLAY_SCENE 1
#endif

namespace {
constexpr const char* kEndOfGameSound = "sound/PassLevelSound.wav";
constexpr int kRetryItemTag = 1;
constexpr int kMenuItemTag = 2;
}  // namespace

void ResultLayer::initCommonResource(int menuTag) {
    engine::Audio::shared().playEffect(kEndOfGameSound);
    const std::string menu = std::to_string(menuTag) + "-";
    if (auto* retry = dynamic_cast<engine::MenuItem*>(getChildByTagPath(menu + std::to_string(kRetryItemTag))))
        retry->setTarget(this, &ResultLayer::menuActionRetry);
    if (auto* goMenu = dynamic_cast<engine::MenuItem*>(getChildByTagPath(menu + std::to_string(kMenuItemTag))))
        goMenu->setTarget(this, &ResultLayer::menuActionGoMenu);
}

void ResultLayer::showNumber(int labelTag, int number) {
    if (auto* label = dynamic_cast<CKNumberLabel*>(getChildByTag(labelTag)))
        label->setNumber(number);
    else
        engine::log("%s: no number label with tag %d", nodeName().c_str(), labelTag);
}

void ResultLayer::menuActionRetry(engine::Ref* /*sender*/) { openPlayScene(); }

void ResultLayer::menuActionGoMenu(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("MenuLayer"); }

void ResultLayer::openPlayScene() {
#ifdef FINDIFF_HAVE_PLAY_SCENE
    GameHelper::replaceSceneEffect1(FindDiffGameHelper::scene());
#else
    engine::log("ResultLayer: the play scene is not part of this build yet");
#endif
}
