// Sprites and number labels of the play screen.
#include "Classes/play/PlayNodes.h"

#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/sprite/Sprite.h"

namespace play {

namespace {
constexpr unsigned kDigits = 10;
}

engine::Sprite* addSprite(engine::Node& parent, const std::string& file, engine::Vec2 position, int z, int tag) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // Leaving before the parent is touched keeps a missing picture from adding a child; the caller
    // has to check for null.
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent.addChild(sprite, z, tag);
    return sprite;
}

CKNumberLabel* addNumberLabel(engine::Node& parent, const std::string& charMap, int number, engine::Vec2 position, int z) {
    // The "0" is only a starting text. The real count goes in through setNumber, after the null
    // check and before the label joins the parent.
    CKNumberLabel* label = CKNumberLabel::create("0", charMap, kDigits, '0');
    if (!label) return nullptr;
    label->setNumber(number);
    label->setPosition(position);
    parent.addChild(label, z);
    return label;
}

}  // namespace play
