// Level: a level button.
#include "Classes/menus/Level.h"

#include <string>

#include "addon/CreateNode.h"
#include "addon/NodeServices.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/sprite/Sprite.h"

namespace {
// Draws one level button and switches it between open and closed. After create, initInfo adds the
// number and the stars, all hidden, and disables the button. updateInfo finds those children again
// by tag, so it can show them only once initInfo has run. It may be called repeatedly, as each
// call sets the pictures, visibility and enabled state anew.
constexpr const char* kOpenPicture = "levelShow.png";
constexpr const char* kLockPicture = "levelLock.png";
constexpr const char* kLitStar = "levelStar.png";
constexpr const char* kUnlitStar = "levelStar0.png";
constexpr const char* kDigits = "levelnumber.png";
constexpr unsigned kDigitCount = 10;
constexpr int kStarZOrder = 1;

void showPicture(engine::Node* image, const char* picture) {
    // The cast gives null both for a missing image and for one that is no sprite, and either is
    // left alone.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) NodeServices::setTextureByFile(*sprite, picture);
}
}  // namespace

Level* Level::create(engine::Sprite* normal, engine::Sprite* selected, Handler handler) {
    return addon::createNode(new Level(), [&](Level& button) {
        return button.initWithNormalSprite(normal, selected, nullptr, std::move(handler));
    });
}

void Level::initInfo(int level) {
    const engine::Size size = normalImage() ? normalImage()->contentSize() : engine::Size{};
    if (CKNumberLabel* number = CKNumberLabel::create(std::to_string(level), kDigits, kDigitCount, '0')) {
        // A longer number starts further left to make room for its second digit: level 9 starts at
        // 30 percent of the width, level 10 at 10.
        number->setPosition(sizePercentPoint(size, level < 10 ? 30 : 10, 40));
        number->setVisible(false);
        addChild(number, 0, kNumberLabelTag);
    }
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = engine::Sprite::create(kLitStar);
        if (!star) continue;
        // The stars land at 20, 50 and 80 percent of the width.
        star->setPosition(sizePercentPoint(size, 20 + 30 * float(i), 25));
        star->setScale(1);
        star->setVisible(false);
        addChild(star, kStarZOrder, kFirstStarTag + i);
    }
    setEnabled(false);
}

void Level::updateInfo(int stars, bool open) {
    const char* picture = open ? kOpenPicture : kLockPicture;
    showPicture(normalImage(), picture);
    showPicture(selectedImage(), picture);
    if (engine::Node* number = getChildByTag(kNumberLabelTag)) number->setVisible(open);
    for (int i = 0; i < kStarCount; ++i) {
        engine::Node* star = getChildByTag(kFirstStarTag + i);
        if (!star) continue;
        star->setVisible(open);
        // With stars at 2, indexes 0 and 1 get the lit picture and index 2 the unlit one.
        showPicture(star, i < stars ? kLitStar : kUnlitStar);
    }
    setEnabled(open);
}
