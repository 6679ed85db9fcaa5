// The play screen's tools.
#include "Classes/play/ToolButtons.h"

#include "Classes/play/PlayNodes.h"
#include "Classes/play/PlayScoring.h"
#include "addon/PointForms.h"
#include "addon/kinds/CKMenuItems.h"
#include "addon/kinds/CKNumberLabel.h"
#include "engine/nodes/menu/Menu.h"

namespace {

constexpr const char* kDigits = "starnumber.png";
constexpr const char* kButtonSound = "sound/button.wav";
constexpr int kToolZ = 6;

// One picture for all three states and the button sound, at `place` in `menu`; null when the picture is missing.
engine::MenuItem* addButton(engine::Menu& menu, const char* picture, engine::Vec2 place,
                            engine::MenuItem::Handler handler) {
    CKImageItem* button = CKImageItem::create(picture, picture, picture, kButtonSound, std::move(handler));
    if (!button) return nullptr;
    button->setPosition(place);
    menu.addChild(button, kToolZ);
    return button;
}

}  // namespace

void ToolButtons::build(engine::Node& layer, engine::Menu& menu, int magnifiers, int addTimes,
                        engine::MenuItem::Handler onMagnifier, engine::MenuItem::Handler onAddTime) {
    magnifierLabel = play::addNumberLabel(layer, kDigits, magnifiers, designPoint(930, 30), kToolZ);
    showMagnifiers(magnifiers);
    magnifierButton = addButton(menu, "find.png", designPoint(900, 60), std::move(onMagnifier));
    addTimeLabel = play::addNumberLabel(layer, kDigits, addTimes, designPoint(80, 30), kToolZ);
    addTimeButton = addButton(menu, "clock.png", designPoint(60, 60), std::move(onAddTime));
}

void ToolButtons::showMagnifiers(int count) {
    if (!magnifierLabel) return;
    magnifierLabel->setNumber(count);
    magnifierLabel->setScale(play::toolCountLabelScale(count));
}

void ToolButtons::showAddTimes(int count) {
    if (addTimeLabel) addTimeLabel->setNumber(count);
}
