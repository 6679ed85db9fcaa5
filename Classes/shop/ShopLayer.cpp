// ShopLayer: the shop panel: tools for coins on one tab, coin packs for money on the other.
#include "Classes/shop/ShopLayer.h"

#include <algorithm>
#include <string_view>

#include "Classes/bridge/BusinessNames.h"
#include "Classes/common/PanelParts.h"
#include "Classes/common/GameHelper.h"
#include "Classes/progress/Progress.h"
#include "Classes/rules/Counts.h"
#include "Classes/rules/ShopOffers.h"
#include "Classes/shop/CoinPackLedger.h"
#include "addon/GameLanguage.h"
#include "addon/NodeServices.h"
#include "Classes/common/RowFit.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/messagebox/MessageBox.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {
constexpr float kPanelX = 309, kPanelY = 345;
// The offer panels' width in points: a language whose offers need more room
// widens them to the right, and the buttons move right by as much.
constexpr float kPanelWidth = 330;
constexpr float kOfferX = 489;
constexpr float kOfferTopY = 540;
constexpr float kOfferStepY = 100;
constexpr float kToolsTabX = 370, kCoinsTabX = 660, kTabY = 670;
constexpr int kOffersZ = 30;
constexpr float kTabGap = 4;

// The panel holds to the left on windows up to 16:9; on a wider one it keeps
// its 16:9 distance from the window's middle, so it does not leave the right
// half empty.
float panelShift() { return std::max(0.0f, heldShift(HeldTo::Centre)); }
engine::Vec2 panelPoint(float x, float y) { return heldPoint(x, y, HeldTo::Left) + engine::Vec2{panelShift(), 0}; }
}  // namespace

ShopLayer::ShopLayer() {
    init();
    PanelParts::addBackdrop(*this, "black2.png");
    panel_ = engine::Sprite::create("itemtiao1.png");
    if (panel_) addChild(panel_, 0);
    coins_ = GameHelper::getCoin();
    coinLabel_ = PanelParts::addCoinCounter(*this, 0);
    PanelParts::addBackButton(*this, [this](engine::Ref* sender) { changeView(sender); });

    toolsTab_ = CKImageItem::create("item1.png", "", "", PanelParts::kButtonSound, this, &ShopLayer::changeView);
    coinsTab_ = CKImageItem::create("shop1.png", "", "", PanelParts::kButtonSound, this, &ShopLayer::changeView);
    engine::Menu* tabs = engine::Menu::create({toolsTab_, coinsTab_});
    tabs->setPosition({0, 0});
    if (toolsTab_) {
        toolsTab_->setTag(kToolsTabTag);
        toolsTab_->setEnabled(false);
    }
    if (coinsTab_) coinsTab_->setTag(kCoinsTabTag);
    addChild(tabs, 2);

    showShop();
    showTool();
    placePieces();
    setTabOverlay("shop2.png", coinsTab_);
    packsMenu_->setVisible(false);
    toolsMenu_->setVisible(true);

    magnifiers_ = Progress::toolCount(rules::Tool::Magnifier);
    extraTime_ = Progress::toolCount(rules::Tool::AddTime);
    showBalance();

    // Settled packs reach the shop for as long as it lives, however many are in flight.
    CoinPackLedger::listen();
    auto& center = engine::NotificationCenter::shared();
    center.addObserver(this, [this](engine::Ref* object) { productPurchased(object); }, CoinPackLedger::kCoinPackSettled);
    center.addObserver(this, [this](engine::Ref* object) { productPurchaseFailed(object); }, kProductPurchaseFailed);
}

ShopLayer::~ShopLayer() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    // The shop's own pictures are held by its children; let them go first so the clean-up can drop them.
    removeAllChildren();
    PanelParts::dropUnusedTextures();
}

void ShopLayer::showShop() { packsMenu_ = addOffersMenu("toolBtn2.png", rules::coinPacks().front().tag); }

void ShopLayer::showTool() { toolsMenu_ = addOffersMenu("toolBtn1.png", rules::shopExchanges().front().tag); }

engine::Menu* ShopLayer::addOffersMenu(const char* picture, int firstTag) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    for (int row = 0; row < 4; ++row) {
        CKImageItem* button = PanelParts::makeButton(picture, [this](engine::Ref* sender) { changeView(sender); });
        if (!button) continue;
        button->setTag(firstTag + row);
        menu->addChild(button);
    }
    addChild(menu, kOffersZ);
    return menu;
}

float ShopLayer::panelWidening() const { return panel_ ? panel_->contentSize().width - kPanelWidth : 0; }

void ShopLayer::placeOffers(engine::Menu* offers) {
    if (!offers) return;
    int row = 0;
    const engine::Vec2 widening{panelWidening(), 0};
    for (engine::Node* button : offers->children())
        button->setPosition(panelPoint(kOfferX, kOfferTopY - kOfferStepY * static_cast<float>(row++)) + widening);
}

// The offers move with their panel, so every button stays on it.
void ShopLayer::placePieces() {
    const engine::Vec2 overCentre{panelWidening() / 2, 0};
    if (panel_) panel_->setPosition(panelPoint(kPanelX, kPanelY) + overCentre);
    if (toolsTab_) toolsTab_->setPosition(heldPoint(kToolsTabX, kTabY, HeldTo::Left) + overCentre);
    if (coinsTab_) coinsTab_->setPosition(heldPoint(kCoinsTabX, kTabY, HeldTo::Left) + overCentre);
    fitTabs();
    placeOffers(toolsMenu_);
    placeOffers(packsMenu_);
}

void ShopLayer::followNewShape() {
    PanelParts::followNewShape(*this, coinLabel_);
    placePieces();
    // The overlay covers the tab that can be pressed.
    if (engine::Node* overlay = getChildByTag(kTabOverlayTag))
        if (const engine::Node* covered = toolsTab_ && toolsTab_->isEnabled() ? toolsTab_ : coinsTab_)
            overlay->setPosition(covered->position());
}

void ShopLayer::changeView(engine::Ref* sender) {
    engine::Audio::shared().playEffect(PanelParts::kChangeSound);
    auto* node = dynamic_cast<engine::Node*>(sender);
    int tag = node ? node->tag() : 0;
    if (tag == kToolsTabTag) {
        showToolsTab();
    } else if (tag == kCoinsTabTag) {
        showCoinsTab();
    } else if (rules::exchangeForTag(tag)) {
        exchange(tag);
    } else if (const rules::CoinPack* pack = rules::coinPackForTag(tag)) {
        CoinPackLedger::purchase(pack->productId);
    }
    storeAfterPress();
    if (tag == PanelParts::kBackTag) PanelParts::callOpener(opener_, kClosedCode);  // destroys this shop
}

void ShopLayer::showToolsTab() {
    setTabOverlay("shop2.png", coinsTab_);
    if (toolsTab_) toolsTab_->setEnabled(false);
    if (coinsTab_) coinsTab_->setEnabled(true);
    toolsMenu_->setVisible(true);
    packsMenu_->setVisible(false);
    if (panel_) NodeServices::setTextureByFile(*panel_, "itemtiao1.png");
}

void ShopLayer::showCoinsTab() {
    setTabOverlay("item2.png", toolsTab_);
    if (toolsTab_) toolsTab_->setEnabled(true);
    if (coinsTab_) coinsTab_->setEnabled(false);
    packsMenu_->setVisible(true);
    toolsMenu_->setVisible(false);
    if (panel_) NodeServices::setTextureByFile(*panel_, "itemtiao2.png");
}

// One sprite with the overlay tag covers the inactive tab's button.
void ShopLayer::setTabOverlay(const char* picture, const engine::Node* tab) {
    removeChildByTag(kTabOverlayTag);
    engine::Sprite* overlay = engine::Sprite::create(picture);
    if (!overlay || !tab) return;
    overlay->setPosition(tab->position());
    addChild(overlay, kOffersZ, kTabOverlayTag);
}

// The tabs stand over the panel; where the coin counter in the corner would
// cover the second one (a narrow window), both slide left, clear of it. At
// 16:9 the second tab reaches past the panel's right edge; on a wider window
// the panel moves right under the tabs and their reach past it shrinks by as
// much again, until they stand wholly on it.
void ShopLayer::fitTabs() {
    float counterLeft = coinLabel_ ? coinLabel_->boundingBox().minX() : longSide();
    if (const engine::Node* sign = getChildByTag(PanelParts::kCoinSignTag))
        counterLeft = std::min(counterLeft, sign->boundingBox().minX());
    float rightEnd = counterLeft - kTabGap;
    if (panel_ && coinsTab_ && panelShift() > 0) {
        const float panelRight = panel_->boundingBox().maxX() - kTabGap;
        rightEnd = std::min(rightEnd, std::max(panelRight, coinsTab_->boundingBox().maxX() - panelShift()));
    }
    fitClusters({{toolsTab_}, {coinsTab_}}, 0, rightEnd, kTabGap);
}

void ShopLayer::exchange(int tag) {
    const rules::ToolExchange& offer = *rules::exchangeForTag(tag);
    if (!rules::canAfford(coins_, offer.price)) {
        engine::messageBox(gameText("shop.notEnoughCoins"), gameText("shop.messageTitle"));
        return;
    }
    coins_ -= offer.price;
    int& count = offer.tool == rules::Tool::Magnifier ? magnifiers_ : extraTime_;
    count = rules::addHeld(count, offer.amount);
    Progress::setToolCount(offer.tool, count, ProgressWrite::ToolBought);
    engine::messageBox(gameText("shop.exchanged." + std::to_string(offer.tag)), gameText("shop.messageTitle"));
    showBalance();
}

void ShopLayer::storeAfterPress() {
    engine::log("MagnNum:%d", magnifiers_);
    Progress::saveShopBalance(coins_);
    engine::log("MagnNum:%d", Progress::toolCount(rules::Tool::Magnifier));
}

void ShopLayer::productPurchased(engine::Ref* /*object*/) {
    coins_ = GameHelper::getCoin();
    engine::messageBox(gameText("shop.purchaseSucceeded"), gameText("shop.purchaseSucceededTitle"));
    showBalance();
}

void ShopLayer::productPurchaseFailed(engine::Ref* /*object*/) {
    engine::messageBox(gameText("shop.purchaseFailed"), gameText("shop.purchaseFailedTitle"));
}

void ShopLayer::showBalance() {
    PanelParts::showCoins(coinLabel_, coins_);
}
