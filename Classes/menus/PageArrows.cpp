// The arrow buttons of the paged screens.
#include "Classes/menus/PageArrows.h"

#include <utility>

#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "engine/nodes/menu/Menu.h"
#include "engine/nodes/sprite/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// Puts a pair of arrow buttons beside the swipe hint and reports presses as steps of -1 or +1.
// build makes the buttons in a menu of their own and keeps them in left and right; place later
// works out the same positions again for a hint that has moved. Both measure from the hint's box,
// so the hint has to stand in its place first.
constexpr const char* kButtonSound = "sound/button.wav";
constexpr int kArrowsZ = 3;
constexpr float kGap = 10;  // between the hint and an arrow

// The hint is known by its texture pointer, not by a tag or name, and only direct children of the
// screen are searched. The match relies on addImage giving the same texture that the sprite holds.
const engine::Sprite* findHint(const engine::Node& screen) {
    engine::Texture* hint = engine::TextureCache::shared().addImage(PageArrows::kHintPicture);
    for (engine::Node* child : screen.children())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child); sprite && hint && sprite->texture() == hint)
            return sprite;
    return nullptr;
}

}  // namespace

void PageArrows::place(const engine::Node& screen) {
    const engine::Sprite* hint = findHint(screen);
    // Without a hint the box is a point of zero size, so the arrows stand either side of the
    // bottom centre, kGap from it.
    const engine::Rect box = hint ? hint->boundingBox() : engine::Rect{windowPercentPoint(50, 7), {0, 0}};
    for (auto [item, step] : {std::pair{left, -1}, std::pair{right, +1}}) {
        if (!item) continue;
        // Half the scaled width keeps kGap between the edges: with the hint's left edge at 400 and
        // an arrow 60 wide, the left arrow's x is 400 - 10 - 30 = 360.
        const float half = item->contentSize().width * item->scale() / 2;
        item->setPosition({step < 0 ? box.minX() - kGap - half : box.maxX() + kGap + half, box.midY()});
    }
}

void PageArrows::build(engine::Node& screen, std::function<void(int step)> turn) {
    const engine::Sprite* hint = findHint(screen);
    const engine::Rect box = hint ? hint->boundingBox() : engine::Rect{windowPercentPoint(50, 7), {0, 0}};
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    screen.addChild(menu, kArrowsZ);
    auto arrow = [&](const char* picture, int step) -> engine::MenuItem* {
        // turn is captured by copy because the button calls it long after build has returned.
        CKImageItem* item = CKImageItem::create(picture, picture, picture, kButtonSound,
                                                [turn, step](engine::Ref*) { turn(step); });
        if (!item) return nullptr;
        const float half = item->contentSize().width * item->scale() / 2;
        const float x = step < 0 ? box.minX() - kGap - half : box.maxX() + kGap + half;
        item->setPosition({x, box.midY()});
        menu->addChild(item);
        return item;
    };
    left = arrow(kLeftPicture, -1);
    right = arrow(kRightPicture, +1);
}
