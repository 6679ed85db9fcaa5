// Seconds and notes floating up over the play screen.
#include "Classes/play/PlayPopUps.h"

#include <cstdlib>

#include "addon/kinds/CKNumberLabel.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/sprite/Sprite.h"

namespace play {

namespace {

// The map runs without gaps in character order, '+' being 43 and '9' 57, which makes 57 - 43 + 1 =
// 15 cells.
constexpr unsigned kSignedCells = 15;  // '+' to '9'
constexpr float kRiseSeconds = 0.7f;
constexpr float kHoldSeconds = 0.35f;
constexpr float kFadeSeconds = 0.35f;

// The steps run one after another, 0.7 + 0.35 + 0.35 = 1.4 seconds in all, and then the node
// removes itself from its parent. A caller that keeps the returned pointer longer needs a
// reference of its own, as PictureEffects holds through RefPtr.
engine::Node* floatUp(engine::Node& parent, engine::Node* popUp, const PopUpPlace& place) {
    popUp->setPosition(place.at);
    parent.addChild(popUp, place.z, place.tag);
    popUp->runAction(engine::Sequence::create({
        engine::MoveBy::create(kRiseSeconds, {0, place.rise}),
        engine::DelayTime::create(kHoldSeconds),
        engine::FadeOut::create(kFadeSeconds),
        engine::RemoveSelf::create(),
    }));
    return popUp;
}

}  // namespace

engine::Node* floatSeconds(engine::Node& parent, int seconds, const PopUpPlace& place) {
    if (seconds == 0) return nullptr;
    const bool gained = seconds > 0;
    // The sign is written separately and the digits come from the absolute value, so -10 gives
    // "-10" and not a doubled minus.
    const std::string text = (gained ? "+" : "-") + std::to_string(std::abs(seconds));
    CKNumberLabel* digits =
        CKNumberLabel::create(text, gained ? kSecondsGainedDigits : kSecondsLostDigits, kSignedCells, '+');
    engine::Sprite* unit = engine::Sprite::create(gained ? kSecondsGainedUnit : kSecondsLostUnit);
    // Both pieces are checked before anything is added, so a number never floats up without its
    // unit.
    if (!digits || !unit) return nullptr;
    engine::Node* popUp = engine::Node::create();
    const float digitsWidth = digits->contentSize().width;
    // Digits and unit are centred as one run about the pop-up's origin: widths 60 and 20 give a
    // left edge of -40, the unit starting at 20 and ending at 40.
    const float left = -(digitsWidth + unit->contentSize().width) / 2;
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition({left, 0});
    unit->setAnchorPoint({0, 0.5f});
    unit->setPosition({left + digitsWidth, 0});
    popUp->addChild(digits);
    popUp->addChild(unit);
    return floatUp(parent, popUp, place);
}

engine::Node* floatPicture(engine::Node& parent, const std::string& file, const PopUpPlace& place) {
    engine::Sprite* picture = engine::Sprite::create(file);
    return picture ? floatUp(parent, picture, place) : nullptr;
}

}  // namespace play
