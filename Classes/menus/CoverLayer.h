// CoverLayer: the title screen: start, exit, the skills and shop panels, the
// music and effects switches, and the language switch.
#pragma once

#include "Classes/common/ScreenLayout.h"

#include "Classes/menus/MenuScreen.h"
#include "Classes/shop/ShopLayer.h"
#include "Classes/skills/SkillLayer.h"

namespace engine {
class Layer;
}

class CoverLayer : public MenuScreen, public ShapeFollower {
public:
    CK_DECLARE_CLASS();
    static constexpr int kSkillsClosedCode = SkillLayer::kClosedCode;  // skillAction: the skills panel closes itself
    static constexpr int kShopClosedCode = ShopLayer::kClosedCode;     // shopAction: the shop panel closes itself

    static CoverLayer* createNode() { return createLayer<CoverLayer>(); }
    void initResource() override;
    void followNewShape() override { clearTitleOfCorners(); }

    void menuActionGoMenu(engine::Ref* sender);
    void menuActionExit(engine::Ref* sender);
    void initSkillUI(engine::Ref* sender);
    void initShopUI(engine::Ref* sender);
    // The switches tagged 9997 (music) and 9996 (effects): flip the saved switch, apply it now.
    void menuActionSwitchAudio(engine::Ref* sender);
    // The language switch (tag 5, "4-5"): the next language, stored and flushed; the title screen opens again in it.
    void menuActionSwitchLanguage(engine::Ref* sender);
    // Called by the open panels through the opener each is given; only each panel's own code closes it.
    void skillAction(int code);
    void shopAction(int code);

    engine::Node* startButton() const;
    engine::Layer* skillLayer() const { return skillLayer_; }
    engine::Layer* shopLayer() const { return shopLayer_; }

protected:
    CoverLayer() = default;
    friend class CKLayer;

    void backKeyAction() override { menuActionExit(nullptr); }
    // Slides `panel` up over the screen and keeps it in `slot` while open; the
    // buttons wait. The screen's tree holds the panel.
    void openPanel(engine::Layer* panel, engine::Layer*& slot);
    void closePanel(engine::Layer*& slot);

    engine::Layer* skillLayer_ = nullptr;  // a child while open
    engine::Layer* shopLayer_ = nullptr;   // a child while open

private:
    void clearTitleOfCorners();
    void setButtonsEnabled(bool enabled);
};
