// CoverLayer: the title screen.
#include "Classes/menus/CoverLayer.h"

#include <algorithm>

#include "Classes/GameApplication.h"
#include "Classes/common/AudioSwitches.h"
#include "Classes/common/GameHelper.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"
#include "addon/GameLanguage.h"
#include "addon/NodeServices.h"
#include "addon/kinds/CKMenuItems.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/storage/AssetPackages.h"

// Runs the title screen: binds the scene's buttons to handlers by tag path, starts the menu music
// and moves the title out from under the corner buttons. The handlers leave for another scene, end
// the application, flip a switch or open a panel. Both panels take the same path: openPanel
// disables the button menu, stores the panel in its slot and slides it in; the panel later reports
// a code through its opener, and closePanel enables the menu again and removes the panel.
CK_REGISTER_CLASS(CoverLayer);

namespace {
constexpr int kButtonsTag = 4;
constexpr int kTitleTag = 30;
constexpr float kTitleGap = 4;  // points kept between the title and the corner buttons above it
constexpr int kPanelZOrder = 120;
constexpr float kPanelSlideSeconds = 0.1f;
constexpr const char* kStartPath = "4-1";
constexpr const char* kExitPath = "4-2";
constexpr const char* kSkillsPath = "4-3";
constexpr const char* kShopPath = "4-4";
constexpr const char* kMusicSwitchPath = "4-9997";
constexpr const char* kEffectsSwitchPath = "4-9996";
constexpr const char* kLanguageSwitchPath = "4-5";
}  // namespace

void CoverLayer::initResource() {
    GameHelper::preloadSoundResource();
    auto wire = [this](const char* path, void (CoverLayer::*action)(engine::Ref*)) {
        // A path with no menu item behind it is passed over, and the other buttons still get their
        // handlers.
        if (auto* item = dynamic_cast<engine::MenuItem*>(getChildByTagPath(path))) item->setTarget(this, action);
    };
    wire(kStartPath, &CoverLayer::menuActionGoMenu);
    wire(kExitPath, &CoverLayer::menuActionExit);
    wire(kSkillsPath, &CoverLayer::initSkillUI);
    wire(kShopPath, &CoverLayer::initShopUI);
    wire(kMusicSwitchPath, &CoverLayer::menuActionSwitchAudio);
    wire(kEffectsSwitchPath, &CoverLayer::menuActionSwitchAudio);
    wire(kLanguageSwitchPath, &CoverLayer::menuActionSwitchLanguage);
    GameHelper::playMenuMusic();
    clearTitleOfCorners();
}

// On a narrow window the centred title reaches under the corner buttons; it steps down below them.
void CoverLayer::clearTitleOfCorners() {
    engine::Node* title = getChildByTag(kTitleTag);
    if (!title) return;
    const engine::Rect box = NodeServices::worldBoundingBox(*title);
    // Starts at the height that needs no move, so down comes out as 0 when no button shares the
    // title's horizontal span.
    float lowest = box.maxY() + kTitleGap;
    for (const char* path : {kExitPath, kMusicSwitchPath, kEffectsSwitchPath, kLanguageSwitchPath})
        if (engine::Node* button = getChildByTagPath(path)) {
            const engine::Rect corner = NodeServices::worldBoundingBox(*button);
            // Buttons wholly to the left or right of the title don't count. With the title's top
            // at 500 and an overlapping button's bottom at 480, lowest is 480 and down is 500 + 4
            // - 480 = 24, which leaves the title 4 points below the button.
            if (corner.maxX() > box.minX() && corner.minX() < box.maxX()) lowest = std::min(lowest, corner.minY());
        }
    const float down = box.maxY() + kTitleGap - lowest;
    if (down > 0) title->setPosition(title->position() - engine::Vec2{0, down});
}

engine::Node* CoverLayer::startButton() const { return getChildByTagPath(kStartPath); }

void CoverLayer::menuActionGoMenu(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("ChooseSeason"); }

void CoverLayer::menuActionExit(engine::Ref* /*sender*/) { engine::Director::shared().end(); }

void CoverLayer::initSkillUI(engine::Ref* /*sender*/) {
    auto* panel = new SkillLayer();
    panel->setOpener([this](int code) { skillAction(code); });
    openPanel(panel, skillLayer_);
    panel->release();  // the screen's tree holds it from now on
}

void CoverLayer::initShopUI(engine::Ref* /*sender*/) {
    auto* shop = new ShopLayer();
    shop->setOpener([this](int code) { shopAction(code); });
    openPanel(shop, shopLayer_);
    // Gives up the reference that came with new; it has to follow openPanel, whose addChild keeps
    // the shop alive.
    shop->release();
}

void CoverLayer::menuActionSwitchAudio(engine::Ref* sender) { AudioSwitches::toggle(sender); }

void CoverLayer::menuActionSwitchLanguage(engine::Ref* /*sender*/) {
    GameLanguage& language = *GameLanguage::sharedInstance();
    // With any language but English in use, the switch goes to English.
    const std::string next = language.code() == GameLanguage::kEnglish ? GameLanguage::kChinese : GameLanguage::kEnglish;
    // A browser fetches the new language's pictures first (with its progress bar); elsewhere they are at hand.
    engine::AssetPackages::shared().require(GameLanguage::picturePackages(next, {"title", "interface"}), [next] {
        // The choice is stored and put in use before the scene is replaced, so the new title
        // screen is built in it. The callback holds its own copy of next and no pointer to this
        // screen, so it may run after the method has returned.
        GameLanguage::storeChoice(next);
        GameLanguage::sharedInstance()->use(next);
        GameHelper::replaceSceneEffect1("CoverLayer");
    });
}

void CoverLayer::skillAction(int code) {
    if (code == kSkillsClosedCode) closePanel(skillLayer_);
}

void CoverLayer::shopAction(int code) {
    if (code == kShopClosedCode) closePanel(shopLayer_);
}

void CoverLayer::openPanel(engine::Layer* panel, engine::Layer*& slot) {
    if (!panel) return;
    setButtonsEnabled(false);
    slot = panel;
    addChild(panel, kPanelZOrder);
    // Starts one window height below its place, out of sight, and slides up to the origin.
    panel->setPosition({0, -engine::Director::shared().winSize().height});
    panel->runAction(engine::MoveTo::create(kPanelSlideSeconds, {0, 0}));
}

void CoverLayer::closePanel(engine::Layer*& slot) {
    if (!slot) return;
    setButtonsEnabled(true);
    engine::Director::shared().resume();
    removeChild(slot, true);
    // slot refers to skillLayer_ or shopLayer_ itself, so this clears the member, and a second
    // close returns at the check above.
    slot = nullptr;
}

void CoverLayer::setButtonsEnabled(bool enabled) {
    if (auto* buttons = dynamic_cast<engine::Menu*>(getChildByTag(kButtonsTag))) buttons->setEnabled(enabled);
}
