#include "Classes/common/PanelParts.h"

#include <algorithm>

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
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0) return 1;
    float windowAspect = std::max(window.width, window.height) / std::min(window.width, window.height);
    return picture.width / picture.height < windowAspect ? window.width / picture.width : window.height / picture.height;
}
}  // namespace

void addBackdrop(engine::Node& panel, const std::string& picture) {
    engine::Vec2 centre = designPoint(512, 384);
    if (engine::Sprite* front = engine::Sprite::create(picture)) {
        front->setPosition(centre);
        panel.addChild(front, 0);
    }
    if (engine::Sprite* cover = engine::Sprite::create("coverbg.png")) {
        cover->setPosition(centre);
        cover->setScale(coverScale(cover->contentSize(), engine::Director::shared().winSize()));
        panel.addChild(cover, -1);
    }
}

CKNumberLabel* addNumberLabel(engine::Node& panel, const std::string& digits, int number, float x, float y) {
    CKNumberLabel* label = CKNumberLabel::create("0", digits, kDigitCount, '0');
    if (!label) return nullptr;
    label->setPosition(designPoint(x, y));
    label->setNumber(number);
    panel.addChild(label, 20);
    return label;
}

CKNumberLabel* addCoinCounter(engine::Node& panel, int coins) {
    if (engine::Sprite* sign = engine::Sprite::create("coinjia.png")) {
        sign->setPosition(heldPoint(840, 720, HeldTo::Right));
        panel.addChild(sign, 1, kCoinSignTag);
    }
    // The counter holds to the top right corner.
    CKNumberLabel* label = addNumberLabel(panel, kCoinDigits, coins, 870, 700);
    if (label) label->setPosition(heldPoint(870, 700, HeldTo::Right));
    return label;
}

CKImageItem* makeButton(const std::string& picture, CKImageItem::Handler handler) {
    return CKImageItem::create(picture, picture, picture, kButtonSound, std::move(handler));
}

void addBackButton(engine::Node& panel, CKImageItem::Handler handler) {
    CKImageItem* back = makeButton("comeback.png", std::move(handler));
    if (!back) return;
    back->setPosition(heldPercentPoint(10, 90, HeldTo::Left));
    back->setTag(kBackTag);
    engine::Menu* menu = engine::Menu::create({back});
    menu->setPosition({0, 0});
    panel.addChild(menu, 2);
}

void dropUnusedTextures() {
    engine::TextureCache::shared().removeUnusedTextures();
    engine::TextureCache::shared().removeUnusedTextures();
}

}  // namespace PanelParts
