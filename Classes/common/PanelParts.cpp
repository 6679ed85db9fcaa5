/*
 * Builds the pieces that panels share and places them for the current window. Each piece is added
 * as a child under a fixed tag, and the placing helpers find it again by that tag, so the same
 * code serves both the first layout and a later change of shape. The coin counter is the
 * exception: the panel keeps the pointer it was given and passes it back in. Nothing is stored
 * here between calls.
 */
#include "Classes/common/PanelParts.h"

#include <algorithm>

#include "Classes/common/NumberFit.h"

#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace PanelParts {

namespace {
constexpr unsigned kDigitCount = 10;

// The uniform scale that makes a picture cover the window: by width when the
// picture is narrower than the window's aspect, else by height.
float coverScale(engine::Size picture, engine::Size window) {
    // A picture or window without a size would lead to a division by zero, so it keeps its natural
    // scale.
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) return 1;
    float windowAspect = std::max(window.width, window.height) / std::min(window.width, window.height);
    // A 1024 by 768 picture has an aspect of 1.33; in a 1280 by 720 window (1.78) it is scaled by
    // width, 1280 / 1024 = 1.25, and stands 960 high, more than the 720 needed.
    return picture.width / picture.height < windowAspect ? window.width / picture.width : window.height / picture.height;
}

constexpr float kCentreX = 512, kCentreY = 384;
constexpr float kSignX = 840, kSignY = 720, kCounterX = 870, kCounterY = 700;
constexpr float kBackXPercent = 10, kBackYPercent = 90;
// How far the coin counter's digits keep from the window's right edge, in points.
constexpr float kCounterEdgeMargin = 4;

// Either child may be absent because its picture failed to load; the other is still placed.
void placeBackdrop(engine::Node& panel) {
    if (engine::Node* front = panel.getChildByTag(kBackdropTag)) front->setPosition(designPoint(kCentreX, kCentreY));
    if (engine::Node* cover = panel.getChildByTag(kBackdropCoverTag)) {
        cover->setPosition(designPoint(kCentreX, kCentreY));
        cover->setScale(coverScale(cover->contentSize(), engine::Director::shared().winSize()));
    }
}

// The result is only right once the counter has its position. Standing at x 870 in a window 1024
// wide, with its anchor at the left, it has 1024 - 4 - 870 = 150 points.
float counterRoom(const CKNumberLabel& counter) {
    return roomBetween(counter, 0, engine::Director::shared().winSize().width - kCounterEdgeMargin);
}

void placeCoinCounter(engine::Node& panel, CKNumberLabel* counter) {
    if (engine::Node* sign = panel.getChildByTag(kCoinSignTag)) sign->setPosition(heldPoint(kSignX, kSignY, HeldTo::Right));
    // The counter holds to the top right corner.
    if (!counter) return;
    counter->setPosition(heldPoint(kCounterX, kCounterY, HeldTo::Right));
    // Fitting comes after placing because the room is measured from the new position. It starts
    // from full scale again, so a number shrunk in a narrow window grows back in a wider one.
    fitNumberIn(*counter, counterRoom(*counter));
}

// The button is a child of the menu, not of the panel, so it takes two lookups by tag.
void placeBackButton(engine::Node& panel) {
    engine::Node* menu = panel.getChildByTag(kBackMenuTag);
    if (engine::Node* back = menu ? menu->getChildByTag(kBackTag) : nullptr)
        back->setPosition(heldPercentPoint(kBackXPercent, kBackYPercent, HeldTo::Left));
}
}  // namespace

void addBackdrop(engine::Node& panel, const std::string& picture) {
    if (engine::Sprite* front = engine::Sprite::create(picture)) panel.addChild(front, 0, kBackdropTag);
    if (engine::Sprite* cover = engine::Sprite::create("coverbg.png")) panel.addChild(cover, -1, kBackdropCoverTag);
    // The children must already be added, since placing looks them up by tag.
    placeBackdrop(panel);
}

CKNumberLabel* addNumberLabel(engine::Node& panel, const std::string& digits, int number, float x, float y) {
    // The label starts as "0" and takes its real number below; the digit picture is read as ten
    // glyphs beginning at '0'.
    CKNumberLabel* label = CKNumberLabel::create("0", digits, kDigitCount, '0');
    if (!label) return nullptr;
    label->setPosition(designPoint(x, y));
    label->setNumber(number);
    panel.addChild(label, 20);
    return label;
}

CKNumberLabel* addCoinCounter(engine::Node& panel, int coins) {
    if (engine::Sprite* sign = engine::Sprite::create("coinjia.png")) panel.addChild(sign, 1, kCoinSignTag);
    CKNumberLabel* label = addNumberLabel(panel, kCoinDigits, coins, kCounterX, kCounterY);
    // This has to precede the placing, which measures the room from the anchor set here.
    if (label) scaleAboutMiddleLine(*label);
    placeCoinCounter(panel, label);
    return label;
}

void showCoins(CKNumberLabel* counter, int coins) {
    if (counter) showNumberIn(*counter, coins, counterRoom(*counter));
}

CKImageItem* makeButton(const std::string& picture, CKImageItem::Handler handler) {
    return CKImageItem::create(picture, picture, picture, kButtonSound, std::move(handler));
}

void addBackButton(engine::Node& panel, CKImageItem::Handler handler) {
    CKImageItem* back = makeButton("comeback.png", std::move(handler));
    if (!back) return;
    // Without the tag the button could not be found again when the window changes shape.
    back->setTag(kBackTag);
    engine::Menu* menu = engine::Menu::create({back});
    // With the menu at the origin, the button's position inside it is also its position in the
    // panel.
    menu->setPosition({0, 0});
    panel.addChild(menu, 2, kBackMenuTag);
    placeBackButton(panel);
}

// Moves existing pieces and adds none, so it can run on every change of shape.
void followNewShape(engine::Node& panel, CKNumberLabel* counter) {
    placeBackdrop(panel);
    placeCoinCounter(panel, counter);
    placeBackButton(panel);
}

void dropUnusedTextures() {
    engine::TextureCache::shared().removeUnusedTextures();
    engine::TextureCache::shared().removeUnusedTextures();
}

}  // namespace PanelParts
