// ShopLayer: the shop panel: tools for coins on one tab, coin packs for money on the other.
//
// Built in code; only the title screen makes it, slides it in over itself and
// removes it when its back button (tag 2000) reports to the opener it was
// given (the title screen's `shopAction`).
// Bought packs are credited by CoinPackLedger, which outlives the shop; the
// open shop takes every credited balance from it, so its working balance is
// never stale when a press writes it back.
#pragma once

#include "Classes/common/PanelParts.h"
#include "Classes/common/ScreenLayout.h"
#include "engine/scene/Layer.h"

class CKImageItem;
class CKNumberLabel;
namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class ShopLayer : public engine::Layer, public ShapeFollower {
public:
    static constexpr int kToolsTabTag = 1;
    static constexpr int kCoinsTabTag = 2;
    static constexpr int kTabOverlayTag = 100;
    static constexpr int kClosedCode = 2000;  // what the back button reports to the opener

    // Builds the whole shop on the tools tab; the caller holds the one reference.
    ShopLayer();
    ~ShopLayer() override;

    void setOpener(PanelParts::Opener opener) { opener_ = std::move(opener); }

    // The one handler of every button, by the sender's tag.
    void changeView(engine::Ref* sender);
    // A coin pack was settled: the stored balance is the shop's, shown with "支付成功".
    void productPurchased(engine::Ref* object);
    void productPurchaseFailed(engine::Ref* object);

    // A new window shape: every piece to where it stands when the shop opens at that shape.
    void followNewShape() override;

    int coinBalance() const { return coins_; }
    engine::Menu* toolsMenu() const { return toolsMenu_; }
    engine::Menu* packsMenu() const { return packsMenu_; }
    CKNumberLabel* coinLabel() const { return coinLabel_; }

private:
    void showShop();
    void showTool();
    engine::Menu* addOffersMenu(const char* picture, int firstTag);
    void showToolsTab();
    void showCoinsTab();
    void setTabOverlay(const char* picture, const engine::Node* tab);
    void fitTabs();
    void placePieces();
    void placeOffers(engine::Menu* offers);
    // How much wider than in Chinese the offer panels are (a language with longer offers).
    float panelWidening() const;
    void exchange(int tag);
    void storeAfterPress();
    void showBalance();

    PanelParts::Opener opener_;
    int coins_ = 0;
    int extraTime_ = 0;
    int magnifiers_ = 0;
    // Children of the layer.
    engine::Menu* toolsMenu_ = nullptr;
    engine::Menu* packsMenu_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    CKNumberLabel* coinLabel_ = nullptr;
    CKImageItem* toolsTab_ = nullptr;
    CKImageItem* coinsTab_ = nullptr;
};
