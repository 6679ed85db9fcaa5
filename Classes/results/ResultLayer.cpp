// ResultLayer: the sound and the two buttons the result screens share.
#include "Classes/results/ResultLayer.h"

#include "Classes/common/GameHelper.h"
#include "Classes/common/NumberFit.h"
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
// A panel's row band ends 24 points in from the panel's sides; its number
// keeps clear of the band's round end by 6 more.
constexpr float kPanelRowInset = 30;
// How far a number keeps from the window's right edge, in points.
constexpr float kWindowEdgeMargin = 4;
}  // namespace

void ResultLayer::initCommonResource(int menuTag) {
    engine::Audio::shared().playEffect(kEndOfGameSound);
    menuTag_ = menuTag;
    if (auto* retry = dynamic_cast<engine::MenuItem*>(retryButton())) retry->setTarget(this, &ResultLayer::menuActionRetry);
    if (auto* goMenu = dynamic_cast<engine::MenuItem*>(modeMenuButton()))
        goMenu->setTarget(this, &ResultLayer::menuActionGoMenu);
    holdButtonRow();
}

void ResultLayer::followNewShape() {
    holdButtonRow();
    for (const auto& [labelTag, span] : numberSpans_) fitNumber(labelTag, span);
}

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

void ResultLayer::showNumber(int labelTag, int number, NumberSpan span) {
    auto* label = dynamic_cast<CKNumberLabel*>(getChildByTag(labelTag));
    if (!label) {
        engine::log("%s: no number label with tag %d", nodeName().c_str(), labelTag);
        return;
    }
    label->setNumber(number);
    numberSpans_.emplace_back(labelTag, std::move(span));
    fitNumber(labelTag, numberSpans_.back().second);
}

void ResultLayer::fitNumber(int labelTag, const NumberSpan& span) {
    auto* label = dynamic_cast<CKNumberLabel*>(getChildByTag(labelTag));
    if (!label || !span) return;
    const RowSpan within = span();
    fitNumberIn(*label, roomBetween(*label, within.minX, within.maxX));
}

ResultLayer::NumberSpan ResultLayer::panelRow(int panelTag) const { return insideChild(panelTag, kPanelRowInset); }

ResultLayer::NumberSpan ResultLayer::upToWindowEdge() {
    return [] { return RowSpan{0, engine::Director::shared().winSize().width - kWindowEdgeMargin}; };
}

ResultLayer::NumberSpan ResultLayer::insideChild(int childTag, float inset) const {
    return [this, childTag, inset] {
        const engine::Node* child = getChildByTag(childTag);
        if (!child) return RowSpan{0, engine::Director::shared().winSize().width};
        const engine::Rect box = child->boundingBox();
        const float side = inset * child->scaleX();
        return RowSpan{box.minX() + side, box.maxX() - side};
    };
}

void ResultLayer::menuActionRetry(engine::Ref* /*sender*/) { openPlayScene(); }

void ResultLayer::menuActionGoMenu(engine::Ref* /*sender*/) { GameHelper::replaceSceneEffect1("MenuLayer"); }

// The music is already off (play stops it before it opens a result screen).
void ResultLayer::openPlayScene() { enterPlayScene(); }
